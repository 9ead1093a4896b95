#pragma once

#include <QTableView>

#include <array>
#include <functional>

namespace aw::ui {

// The table view of a workspace grid whose fixed rows and columns stay in view: three views over
// the same model lie on top of it, one for the fixed rows (following the horizontal scrolling),
// one for the fixed columns (following the vertical scrolling) and one for the corner where both
// meet. Each is shown only while the grid is scrolled away from the cells it repeats, so that
// unscrolled the grid's own cells (and what lies on them) are what the user sees.
//
// While columnsResizable says yes, dragging the right edge of a column in the fixed rows asks
// for a new width through columnResizeRequested.
class GridView final : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridView)

public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    // The number of fixed rows and columns; the grid's layout sets them.
    void setFrozen(int rows, int cols);
    int frozenRows() const { return m_rows; }
    int frozenCols() const { return m_cols; }

    // 0 the fixed rows, 1 the fixed columns, 2 the corner.
    QTableView* frozenView(int index) const { return m_views.at(static_cast<size_t>(index)); }

    void setModel(QAbstractItemModel* model) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    std::function<bool()> columnsResizable;

    // Lays the frozen views out again (after sizes or the model changed).
    void updateFrozen();

Q_SIGNALS:
    void columnResizeRequested(int column, int pixels);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int frozenHeight() const;
    int frozenWidth() const;
    // The column whose right edge lies at x (viewport coordinates of the view v), or -1.
    int resizeColumnAt(const QTableView* v, int x) const;
    bool inFixedRows(const QTableView* v, const QPoint& pos) const;

    std::array<QTableView*, 3> m_views{};
    int m_rows = 0;
    int m_cols = 0;
    int m_dragColumn = -1;
    int m_dragStartX = 0;
    int m_dragStartWidth = 0;
};

} // namespace aw::ui
