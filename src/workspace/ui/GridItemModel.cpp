/*
 * Shows a GridModel to Qt's table views and gives those views the grid's sizes and merged cells.
 * Signals of the grid are passed on as Qt's begin and end calls, and data() reads a cell from the
 * grid when a view asks, so no cell content is stored here. bindGridView joins a model and a view:
 * it sets model and delegates, lays out the whole grid, and does so again on resets, inserted
 * columns and geometry changes, while inserted rows are laid out alone. A GridView's frozen views
 * get the same layout, cut to the rows they show.
 */
#include "workspace/ui/GridItemModel.h"

#include "core/Twips.h"
#include "workspace/ui/GridView.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace aw::ui {

using workspace::CellAlignment;
using workspace::GridModel;

GridItemModel::GridItemModel(const GridModel* grid, PictureSource pictures, QObject* parent)
    : QAbstractTableModel(parent), m_grid(grid), m_pictures(std::move(pictures)) {
    if (m_grid) {
        connectGrid();
    }
}

// Insertions, removals and resets arrive as pairs of signals and are passed on as the matching
// begin and end calls. The first of a pair has to come while the grid still has its old counts,
// because outside a batch rowCount and columnCount read them live.
void GridItemModel::connectGrid() {
    connect(m_grid, &GridModel::cellsChanged, this,
            [this](int firstRow, int firstCol, int lastRow, int lastCol) {
                // Within a batch the indexes would be checked against the frozen counts, not the
                // grid's present ones; the reset at its end makes the views read everything again
                // anyway.
                if (!m_resetting) {
                    Q_EMIT dataChanged(index(firstRow, firstCol), index(lastRow, lastCol));
                }
            });
    connect(m_grid, &GridModel::aboutToReset, this, [this] {
        // The counts are taken before the flag goes up, since rowCount and columnCount answer with
        // them from then on: a grid that grows from 10 to 500 rows in a batch still reports 10
        // until the reset ends.
        m_frozenRows = m_grid->rows();
        m_frozenCols = m_grid->cols();
        m_resetting = true;
        beginResetModel();
    });
    connect(m_grid, &GridModel::reset, this, [this] {
        // Cleared before endResetModel, because the views ask for the counts during that call and
        // must get the new ones.
        m_resetting = false;
        endResetModel();
    });
    connect(m_grid, &GridModel::rowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(m_grid, &GridModel::rowsInserted, this, [this](int, int) { endInsertRows(); });
    connect(m_grid, &GridModel::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(m_grid, &GridModel::rowsRemoved, this, [this](int, int) { endRemoveRows(); });
    connect(m_grid, &GridModel::colsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertColumns(QModelIndex(), first, last); });
    connect(m_grid, &GridModel::colsInserted, this, [this](int, int) { endInsertColumns(); });
    connect(m_grid, &GridModel::colsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveColumns(QModelIndex(), first, last); });
    connect(m_grid, &GridModel::colsRemoved, this, [this](int, int) { endRemoveColumns(); });
    connect(m_grid, &GridModel::geometryChanged, this, &GridItemModel::gridGeometryChanged);
    connect(m_grid, &QObject::destroyed, this, [this] {
        beginResetModel();
        // Cleared between the two reset calls, so that views reacting to the end of the reset find
        // no rows and columns instead of reaching for a grid that is gone.
        m_grid = nullptr;
        m_resetting = false;
        endResetModel();
    });
}

void GridItemModel::setPictureSource(PictureSource pictures) {
    m_pictures = std::move(pictures);
    // An empty grid has no first and last cell to name, so there is nothing to announce. Otherwise
    // all cells are reported, but for their pictures alone.
    if (rowCount() > 0 && columnCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DecorationRole});
    }
}

int GridItemModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    if (parent.isValid() || !m_grid) {
        return 0;
    }
    return m_resetting ? m_frozenRows : m_grid->rows();
}

int GridItemModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_grid) {
        return 0;
    }
    return m_resetting ? m_frozenCols : m_grid->cols();
}

QVariant GridItemModel::data(const QModelIndex& index, int role) const {
    if (!m_grid || !index.isValid()) {
        return {};
    }
    const int row = index.row();
    const int col = index.column();
    // A view may paint while a batch changes the grid under it.
    if (row >= m_grid->rows() || col >= m_grid->cols()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        // The replacement text is worked out on each request and never written back to the grid.
        return m_shown ? m_shown(row, col, m_grid->text(row, col)) : m_grid->text(row, col);
    case Qt::DecorationRole: {
        const QString key = m_grid->picture(row, col);
        if (key.isEmpty() || !m_pictures) {
            return {};
        }
        const QPixmap pixmap = m_pictures(key);
        // A null pixmap becomes an empty variant, which tells the delegate that the cell has no
        // picture at all.
        return pixmap.isNull() ? QVariant() : QVariant(pixmap);
    }
    case Qt::BackgroundRole: {
        const qint64 color = m_grid->backColor(row, col);
        // Any value from 0 up is a colour of the cell's own and wins even in a fixed cell; a
        // negative one means none, which leaves fixed cells to the palette's button colour and the
        // others to the view.
        if (color >= 0) {
            return QBrush(workspace::toQColor(color));
        }
        if (m_grid->isFixed(row, col)) {
            return QApplication::palette().button();
        }
        return {};
    }
    case Qt::ForegroundRole: {
        const qint64 color = m_grid->foreColor(row, col);
        if (color >= 0) {
            return QBrush(workspace::toQColor(color));
        }
        if (m_grid->isFixed(row, col)) {
            return QApplication::palette().buttonText();
        }
        return {};
    }
    case Qt::TextAlignmentRole:
        return int(workspace::toQtAlignment(m_grid->alignment(row, col)));
    case Qt::FontRole:
        if (m_grid->bold(row, col)) {
            // Only the weight is set, so the delegate fills in family and size from the view's
            // font.
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case FixedCellRole:
        return m_grid->isFixed(row, col);
    case PictureKeyRole:
        return m_grid->picture(row, col);
    default:
        return {};
    }
}

// The headers serve only to hold the section sizes; prepareHeaders hides them, so no section has a
// value for any role.
QVariant GridItemModel::headerData(int, Qt::Orientation, int) const {
    return {};
}

Qt::ItemFlags GridItemModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // Cells are edited through the workspace's own text box, never by the view.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

namespace {

// The grid aligns a picture that stands alone in its cell like text (check boxes centred at the
// top, symbols centred); Qt's own delegate keeps every picture at the left edge.
class GridItemDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Cells with text, or without a picture, go to Qt's own painting. For a picture alone the
    // style first draws the empty item, with its background and selection, and the picture is then
    // placed on top by the cell's alignment.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (opt.icon.isNull() || !opt.text.isEmpty()) {
            // The untouched option is handed on, because the base class fills in its own copy from
            // the index.
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QIcon icon = opt.icon;
        // The picture is taken out of the option before the style draws, or it would also appear
        // at the left edge.
        opt.icon = QIcon();
        opt.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect area = opt.rect.adjusted(1, 1, -1, -1);
        // For a cell of 100 x 20 at (0, 0) the area is 98 x 18 at (1, 1); a 16 x 16 picture
        // aligned to the centre and top then lands at x = 1 + 49 - 8 = 42, y = 1.
        const QRect target =
            QStyle::alignedRect(opt.direction, opt.displayAlignment, opt.decorationSize, area);
        icon.paint(painter, target);
    }
};

// Only what differs is touched, so re-applying the layout to a large grid stays cheap.
void applySection(QHeaderView* header, int section, int pixels, bool hidden) {
    // Visibility is settled first, since a hidden section reports size 0 and could not be compared
    // with the wanted size. A section that stays hidden keeps its stored size.
    if (header->isSectionHidden(section) != hidden) {
        header->setSectionHidden(section, hidden);
    }
    if (!hidden && header->sectionSize(section) != pixels) {
        header->resizeSection(section, pixels);
    }
}

// Holds a header's updates back while its sections are resized one by one: each resize of a
// header on show repaints from the section's position, which walks the sections before it, so
// that a table's rows would cost time in the square of their number.
class HeldUpdates {
public:
    explicit HeldUpdates(QHeaderView* header) : m_header(header), m_enabled(header->updatesEnabled()) {
        m_header->setUpdatesEnabled(false);
    }
    // Puts back the state found at the start rather than plain true, so a header whose updates
    // were already off stays that way.
    ~HeldUpdates() { m_header->setUpdatesEnabled(m_enabled); }
    HeldUpdates(const HeldUpdates&) = delete;
    HeldUpdates& operator=(const HeldUpdates&) = delete;

private:
    QHeaderView* m_header;
    bool m_enabled;
};

// Sets the heights of the rows first to last, both included, so that callers can limit the work to
// new rows or to those a frozen view shows.
void applyRows(QTableView* view, const GridModel& grid, int first, int last) {
    const double dpi = view->logicalDpiY();
    QHeaderView* header = view->verticalHeader();
    const HeldUpdates held(header);
    // The range is cut to what both the grid and the header know: with last = 99, 50 grid rows and
    // 40 sections it ends at 39. If either is empty it ends at -1 and the loop does not run.
    last = std::min({last, grid.rows() - 1, header->count() - 1});
    for (int row = first; row <= last; ++row) {
        const int twips = grid.rowHeight(row);
        // Only a height of exactly 0 twips hides the row; a tiny height that converts to 0 pixels
        // still gets 1. At 96 dpi, 300 twips are 20 pixels.
        applySection(header, row, std::max(1, core::twipsToPixels(twips, dpi)), twips == 0);
    }
}

void applyCols(QTableView* view, const GridModel& grid) {
    const double dpi = view->logicalDpiX();
    QHeaderView* header = view->horizontalHeader();
    const HeldUpdates held(header);
    const int last = std::min(grid.cols(), header->count()) - 1;
    for (int col = 0; col <= last; ++col) {
        const int twips = grid.colWidth(col);
        applySection(header, col, std::max(1, core::twipsToPixels(twips, dpi)), twips == 0);
    }
}

// Merges cells within a row, never across rows. Spans are only added here, so a caller that lays
// out rows anew has to clear the old ones first.
void applySpans(QTableView* view, const GridModel& grid, int first, int last) {
    if (!grid.mergeCells()) {
        return;
    }
    last = std::min(last, grid.rows() - 1);
    for (int row = first; row <= last; ++row) {
        if (!grid.mergeRow(row)) {
            continue;
        }
        // Jumps from one merged run to the next: in five columns with a span of 3 at column 1, the
        // columns visited are 0, 1 and 4.
        for (int col = 0; col < grid.cols();) {
            const int span = grid.mergedSpan(row, col);
            if (span > 1) {
                view->setSpan(row, col, 1, span);
            }
            // At least one column is passed each time, or a span of 0 would keep the loop in place
            // forever.
            col += std::max(1, span);
        }
    }
}

void prepareHeaders(QTableView* view, const GridModel& grid) {
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    // Qt raises section sizes to the header's minimum, so without this narrow columns and low rows
    // would come out larger than the grid asks.
    view->horizontalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setMinimumSectionSize(1);
    // The defaults are set before applyCols and applyRows run, so that the sizes given one by one
    // have the last word.
    view->horizontalHeader()->setDefaultSectionSize(
        std::max(1, core::twipsToPixels(grid.defaultColWidth(), view->logicalDpiX())));
    view->verticalHeader()->setDefaultSectionSize(
        std::max(1, core::twipsToPixels(grid.defaultRowHeight(), view->logicalDpiY())));
}

} // namespace

void applyGridLayout(QTableView* view, const GridModel& grid) {
    prepareHeaders(view, grid);
    applyCols(view, grid);
    applyRows(view, grid, 0, grid.rows() - 1);
    // Spans of an earlier layout go first, since applySpans would leave them standing where cells
    // are no longer merged.
    view->clearSpans();
    applySpans(view, grid, 0, grid.rows() - 1);
}

namespace {

// The rows that a frozen view needs: all of them for the fixed columns, which scroll along with
// the grid, only the fixed ones for the others; a view that has nothing to show gets nothing.
int frozenLastRow(int index, const GridModel& grid) {
    // With 100 rows, 2 of them fixed, and 1 fixed column, the last rows are 1 for view 0, 99 for
    // view 1 and 1 for view 2. Without fixed rows, views 0 and 2 get -1.
    if (index == 1) {
        return grid.fixedCols() > 0 ? grid.rows() - 1 : -1;
    }
    if (index == 2 && grid.fixedCols() == 0) {
        return -1;
    }
    return std::min(grid.fixedRows(), grid.rows()) - 1;
}

void applyFrozenLayout(GridView* view, const GridModel& grid) {
    for (int i = 0; i < 3; ++i) {
        QTableView* v = view->frozenView(i);
        const int last = frozenLastRow(i, grid);
        if (last < 0) {
            // Its old layout can stay: setFrozen below leaves a view without height or width
            // hidden.
            continue;
        }
        prepareHeaders(v, grid);
        applyCols(v, grid);
        applyRows(v, grid, 0, last);
        v->clearSpans();
        applySpans(v, grid, 0, last);
    }
    // Comes after the sizes, because it also sets the frozen views' scroll positions.
    view->setFrozen(grid.fixedRows(), grid.fixedCols());
}

} // namespace

// Meant to be called once for a view and model, since each call adds another set of connections.
// They use the view as context and so end when it is destroyed.
void bindGridView(QTableView* view, GridItemModel* model) {
    view->setModel(model);
    // A view does not own its delegate, so the view is made its parent to have it deleted along
    // with it.
    view->setItemDelegate(new GridItemDelegate(view));
    // The views that keep the fixed rows and columns in sight show the same cells alike.
    auto* gridView = qobject_cast<GridView*>(view);
    if (gridView) {
        for (int i = 0; i < 3; ++i) {
            gridView->frozenView(i)->setItemDelegate(new GridItemDelegate(gridView->frozenView(i)));
        }
    }
    // The grid is asked for anew each time, because the model drops it when it is destroyed and
    // the reset sent then runs this too.
    const auto applyAll = [view, gridView, model] {
        if (model->grid()) {
            applyGridLayout(view, *model->grid());
            if (gridView) {
                applyFrozenLayout(gridView, *model->grid());
            }
        }
    };
    applyAll();
    // Connected after the view's own handlers, so the headers know the new sections already.
    QObject::connect(model, &QAbstractItemModel::modelReset, view, applyAll);
    QObject::connect(model, &GridItemModel::gridGeometryChanged, view, applyAll);
    QObject::connect(model, &QAbstractItemModel::columnsInserted, view, applyAll);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view,
                     [view, gridView, model](const QModelIndex&, int first, int last) {
                         const GridModel* grid = model->grid();
                         if (!grid) {
                             return;
                         }
                         applyRows(view, *grid, first, last);
                         applySpans(view, *grid, first, last);
                         if (gridView) {
                             for (int i = 0; i < 3; ++i) {
                                 // When rows 1 to 3 are inserted into a grid with two fixed rows,
                                 // the views of the fixed rows and the corner lay out row 1 only,
                                 // the view of the fixed columns all three.
                                 const int frozenLast = std::min(last, frozenLastRow(i, *grid));
                                 if (first <= frozenLast) {
                                     applyRows(gridView->frozenView(i), *grid, first, frozenLast);
                                     applySpans(gridView->frozenView(i), *grid, first, frozenLast);
                                 }
                             }
                             // Called even if the counts are the same, as it also places the
                             // frozen views anew.
                             gridView->setFrozen(grid->fixedRows(), grid->fixedCols());
                         }
                     });
}

} // namespace aw::ui
