#pragma once

#include "workspace/GridModel.h"

#include <QAbstractTableModel>
#include <QPixmap>

#include <functional>

class QTableView;

namespace aw::ui {

// Shows a workspace grid in a QTableView. The fixed rows and columns are ordinary cells of the
// grid; without colours of their own they are painted like buttons. The headers stay empty.
class GridItemModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridItemModel)

public:
    enum Role {
        FixedCellRole = Qt::UserRole + 1, // bool: a header cell of the grid
        PictureKeyRole,                   // QString: the cell's picture key, empty for none
    };
    // Turns a picture key of the grid into the image shown; a null pixmap shows none. Pixmaps keep
    // their own size, as the images of the program's image lists do.
    using PictureSource = std::function<QPixmap(const QString& key)>;

    // The grid is not owned; it must outlive the model or be destroyed first (the model then
    // shows nothing).
    explicit GridItemModel(const workspace::GridModel* grid, PictureSource pictures = {},
                           QObject* parent = nullptr);

    const workspace::GridModel* grid() const { return m_grid; }
    void setPictureSource(PictureSource pictures);
    // What the screen shows of a cell's text where it differs from the grid's (words of the
    // project named in the language of the interface); the grid keeps its text for printing.
    using TextSource = std::function<QString(int row, int col, const QString& text)>;
    void setShownText(TextSource shown) { m_shown = std::move(shown); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // Sizes, hidden rows or columns or merged cells of the grid changed.
    void gridGeometryChanged();

private:
    void connectGrid();

    const workspace::GridModel* m_grid = nullptr;
    PictureSource m_pictures;
    TextSource m_shown;
    // While the grid is in a batch the view keeps the counts it had when the batch began.
    bool m_resetting = false;
    int m_frozenRows = 0;
    int m_frozenCols = 0;
};

// Gives the view the grid's column widths and row heights (twips converted with the view's
// resolution; size 0 hides the row or column) and the spans of merged cells, and hides Qt's own
// headers. The view itself freezes nothing; a GridView keeps the fixed rows and columns in sight.
void applyGridLayout(QTableView* view, const workspace::GridModel& grid);

// Shows the model in the view, with pictures aligned like texts, and keeps the grid's layout
// applied after every reset, inserted row or column and change of sizes or merged cells; a
// GridView's frozen views and its fixed rows and columns follow along.
void bindGridView(QTableView* view, GridItemModel* model);

} // namespace aw::ui
