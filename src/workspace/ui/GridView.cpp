/*
 * Keeps the fixed rows and columns of a scrolled table in sight with three child views laid over
 * it, and lets the user drag column edges. Scrolling, resizing, new section sizes, a new model and
 * setFrozen all lead to updateFrozen, which works out from the grid's own sizes and scroll bars
 * where each child lies and whether it shows. Mouse events of the grid and its children pass
 * through one event filter, which holds the state of a drag and sends wheel events on to the grid.
 */
#include "workspace/ui/GridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

namespace aw::ui {

namespace {

// These index m_views and must keep the order that frozenView promises, because the layout code in
// GridItemModel.cpp passes plain numbers.
constexpr int RowsView = 0;
constexpr int ColsView = 1;
constexpr int CornerView = 2;
// How near to a column's edge (pixels) a press starts resizing it.
constexpr int EdgeGrip = 3;

} // namespace

GridView::GridView(QWidget* parent) : QTableView(parent) {
    // Without tracking, moves would arrive only with a button held, and the cursor could not
    // change over a column edge.
    viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);
    for (size_t i = 0; i < m_views.size(); ++i) {
        auto* v = new QTableView(this);
        // Keyboard focus stays with the grid, whose selection and current cell are the ones that
        // count.
        v->setFocusPolicy(Qt::NoFocus);
        v->setSelectionMode(QAbstractItemView::NoSelection);
        v->setFrameShape(QFrame::NoFrame);
        // The bars are not shown but still hold the scroll position, which is set through them.
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->viewport()->setMouseTracking(true);
        v->viewport()->installEventFilter(this);
        v->hide();
        // A click on a repeated cell is sent out as the grid's own; the index fits because all
        // views share one model.
        connect(v, &QAbstractItemView::clicked, this, &QAbstractItemView::clicked);
        m_views[i] = v;
    }
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_views[RowsView]->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_views[ColsView]->verticalScrollBar(),
            &QScrollBar::setValue);
    // Sizes change when the layout is applied or a column is dragged wider.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &GridView::updateFrozen);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &GridView::updateFrozen);
}

GridView::~GridView() = default;

void GridView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    for (QTableView* v : m_views) {
        v->setModel(model);
        // Scroll values are copied from the grid as plain numbers, so both sides must count in the
        // same unit, rows and columns or pixels. The modes are taken over only here; a later
        // change on the grid does not reach the frozen views.
        v->setHorizontalScrollMode(horizontalScrollMode());
        v->setVerticalScrollMode(verticalScrollMode());
        v->setShowGrid(showGrid());
        v->horizontalHeader()->hide();
        v->verticalHeader()->hide();
    }
    updateFrozen();
}

void GridView::setFrozen(int rows, int cols) {
    m_rows = std::max(0, rows);
    m_cols = std::max(0, cols);
    updateFrozen();
}

int GridView::frozenHeight() const {
    int height = 0;
    // The fixed count can exceed the model's, for example when the model is empty, so it is cut to
    // the rows that exist.
    const int rows = model() ? std::min(m_rows, model()->rowCount()) : 0;
    for (int r = 0; r < rows; ++r) {
        if (!isRowHidden(r)) {
            height += rowHeight(r);
        }
    }
    return height;
}

int GridView::frozenWidth() const {
    int width = 0;
    const int cols = model() ? std::min(m_cols, model()->columnCount()) : 0;
    for (int c = 0; c < cols; ++c) {
        if (!isColumnHidden(c)) {
            width += columnWidth(c);
        }
    }
    return width;
}

void GridView::updateFrozen() {
    // The frozen views are children of the grid and not of its viewport, so they need the
    // viewport's place within the grid, frame included.
    const QRect area = viewport()->geometry();
    const int height = std::min(frozenHeight(), area.height());
    const int width = std::min(frozenWidth(), area.width());
    const bool scrolledDown = verticalScrollBar()->value() > 0;
    const bool scrolledRight = horizontalScrollBar()->value() > 0;
    const std::array<QRect, 3> geometry{QRect(area.left(), area.top(), area.width(), height),
                                        QRect(area.left(), area.top(), width, area.height()),
                                        QRect(area.left(), area.top(), width, height)};
    // The corner needs scrolling both ways: when scrolled down only, the view of the fixed rows
    // still starts at column 0 and already covers the corner.
    const std::array<bool, 3> shown{height > 0 && scrolledDown, width > 0 && scrolledRight,
                                    height > 0 && width > 0 && scrolledDown && scrolledRight};
    for (size_t i = 0; i < m_views.size(); ++i) {
        QTableView* v = m_views[i];
        if (!shown[i]) {
            v->hide();
            continue;
        }
        v->setGeometry(geometry[i]);
        // Each view follows the grid in one direction at most and is held at 0 in the other; the
        // corner is held in both.
        v->horizontalScrollBar()->setValue(i == RowsView ? horizontalScrollBar()->value() : 0);
        v->verticalScrollBar()->setValue(i == ColsView ? verticalScrollBar()->value() : 0);
        v->show();
        // Raised in index order, so the corner ends up above the other two, which overlap there.
        v->raise();
    }
}

// Qt's own scrolling counts the whole viewport as visible and knows nothing of the part covered by
// the frozen views, so the position is corrected afterwards.
void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    if (!index.isValid()) {
        return;
    }
    // A cell that ended up under the fixed rows or columns is brought out from under them.
    if (index.row() >= m_rows) {
        QScrollBar* bar = verticalScrollBar();
        // The position is read again after every step, as a step may be a row or a pixel. With 40
        // pixels frozen and a row at 20, one step over a 20 pixel row brings it to 40 and ends the
        // loop; value 0 ends it in any case.
        while (bar->value() > 0 && rowViewportPosition(index.row()) < frozenHeight()) {
            bar->setValue(bar->value() - 1);
        }
    }
    if (index.column() >= m_cols) {
        QScrollBar* bar = horizontalScrollBar();
        while (bar->value() > 0 && columnViewportPosition(index.column()) < frozenWidth()) {
            bar->setValue(bar->value() - 1);
        }
    }
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    updateFrozen();
}

void GridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // Needed on every scroll, since leaving or reaching position 0 shows or hides the frozen
    // views.
    updateFrozen();
}

bool GridView::inFixedRows(const QTableView* v, const QPoint& pos) const {
    const int row = v->rowAt(pos.y());
    return row >= 0 && row < m_rows;
}

// The first column that fits wins. With two columns of 100 pixels, x from 97 to 103 gives column 0
// and 197 to 203 column 1. The model must not be null; eventFilter checks that beforehand.
int GridView::resizeColumnAt(const QTableView* v, int x) const {
    for (int c = 0; c < model()->columnCount(); ++c) {
        if (!v->isColumnHidden(c) &&
            std::abs(x - (v->columnViewportPosition(c) + v->columnWidth(c))) <= EdgeGrip) {
            return c;
        }
    }
    return -1;
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    auto* port = qobject_cast<QWidget*>(watched);
    const bool own = watched == viewport();
    const bool frozen = !own && std::any_of(m_views.begin(), m_views.end(),
                                            [&](QTableView* v) { return v->viewport() == watched; });
    if (!port || (!own && !frozen)) {
        return QTableView::eventFilter(watched, event);
    }
    if (frozen && event->type() == QEvent::Wheel) {
        // The frozen views scroll with the grid, never on their own.
        QApplication::sendEvent(viewport(), event);
        return true;
    }
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                       event->type() == QEvent::MouseButtonRelease;
    if (!mouse) {
        return QTableView::eventFilter(watched, event);
    }
    auto* e = static_cast<QMouseEvent*>(event);
    // Columns are measured in the view that was pressed: the corner and the fixed columns do not
    // follow the horizontal scrolling.
    const auto* v = static_cast<const QTableView*>(port->parentWidget());
    const QPoint pos = e->position().toPoint();
    // While a drag runs, presses, moves and releases are kept from the views, so that no cells get
    // selected.
    if (m_dragColumn >= 0) {
        if (event->type() == QEvent::MouseMove) {
            // Reckoned from the start of the drag, so nothing adds up between moves: a width of 80
            // pressed at 200 gives 110 at 230, and 1 at 100. The width is only asked for; this
            // class does not set it.
            Q_EMIT columnResizeRequested(m_dragColumn,
                                         std::max(1, m_dragStartWidth + pos.x() - m_dragStartX));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_dragColumn = -1;
            port->unsetCursor();
        }
        return true;
    }
    // The callback is tested before it is called, because calling an empty std::function throws.
    const bool allowed = columnsResizable && columnsResizable() && model();
    const int column = allowed && inFixedRows(v, pos) ? resizeColumnAt(v, pos.x()) : -1;
    if (event->type() == QEvent::MouseMove && e->buttons() == Qt::NoButton) {
        if (column >= 0) {
            port->setCursor(Qt::SplitHCursor);
        } else {
            port->unsetCursor();
        }
    } else if (event->type() == QEvent::MouseButtonPress && e->button() == Qt::LeftButton && column >= 0) {
        m_dragColumn = column;
        m_dragStartX = pos.x();
        m_dragStartWidth = columnWidth(column);
        // The press is used up here, so the view does not select the cell under the edge.
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace aw::ui
