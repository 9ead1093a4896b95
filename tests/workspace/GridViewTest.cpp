#include "workspace/ui/GridView.h"

#include "workspace/GridModel.h"
#include "workspace/ui/GridItemModel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace aw::ui {

namespace {

using workspace::GridModel;

// An evaluation-like grid: two fixed rows with the column titles, three fixed columns, many
// profile columns and rows enough to scroll in both directions.
class GridViewTest : public ::testing::Test {
protected:
    GridViewTest() {
        grid.setCols(23);
        grid.setRows(2);
        grid.setColWidth(0, 500);
        grid.setColWidth(1, 4500);
        grid.setColWidth(2, 550);
        for (int c = 3; c < grid.cols(); ++c) {
            grid.setColWidth(c, 1100);
            grid.setText(0, c, QStringLiteral("Anbieter %1").arg(c));
            grid.setText(1, c, QStringLiteral("Punktzahl"));
        }
        grid.setText(1, 0, QStringLiteral("Nr."));
        grid.setText(1, 1, QStringLiteral("Merkmal/Frage"));
        grid.setText(1, 2, QStringLiteral("Max."));
        for (int r = 0; r < 200; ++r) {
            grid.addRow({QString::number(r + 1), QStringLiteral("Zeile %1").arg(r + 1)});
        }
        grid.setFixedRows(2);
        grid.setFixedCols(3);
        bindGridView(&view, &model);
        view.resize(700, 400);
        view.show();
        QApplication::processEvents();
    }

    // The text that a frozen view shows at a point of the main view's viewport.
    QString shownAt(int index, QPoint inViewport) const {
        QTableView* v = view.frozenView(index);
        const QPoint p = v->viewport()->mapFromGlobal(view.viewport()->mapToGlobal(inViewport));
        return v->indexAt(p).data().toString();
    }

    GridModel grid;
    GridItemModel model{&grid};
    GridView view;
};

} // namespace

TEST_F(GridViewTest, fixedRowsAndColumnsStayInViewWhileScrolling) {
    // Unscrolled the grid's own header cells are seen; nothing lies over them.
    EXPECT_EQ(view.frozenRows(), 2);
    EXPECT_EQ(view.frozenCols(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(view.frozenView(i)->isVisible()) << i;
    }

    // After scrolling to the bottom the header rows lie over the top of the grid.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QApplication::processEvents();
    QTableView* rows = view.frozenView(0);
    ASSERT_TRUE(rows->isVisible());
    EXPECT_GT(view.rowAt(0), 100);
    EXPECT_EQ(rows->geometry().topLeft(), view.viewport()->geometry().topLeft());
    EXPECT_EQ(rows->width(), view.viewport()->width());
    EXPECT_EQ(rows->height(), view.rowHeight(0) + view.rowHeight(1));
    EXPECT_EQ(shownAt(0, QPoint(5, 2)), QString());
    EXPECT_EQ(shownAt(0, QPoint(5, view.rowHeight(0) + 2)), QStringLiteral("Nr."));
    const int nameColumn = view.columnViewportPosition(3) + 5;
    EXPECT_EQ(shownAt(0, QPoint(nameColumn, 2)), QStringLiteral("Anbieter 3"));
    EXPECT_EQ(shownAt(0, QPoint(nameColumn, view.rowHeight(0) + 2)), QStringLiteral("Punktzahl"));
    // The columns are where they are in the grid below.
    for (int c = 0; c < grid.cols(); ++c) {
        EXPECT_EQ(rows->columnWidth(c), view.columnWidth(c)) << c;
    }
    EXPECT_FALSE(view.frozenView(1)->isVisible());

    // Scrolled to the right as well: the header follows, the fixed columns and the corner stay.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(rows->horizontalScrollBar()->value(), view.horizontalScrollBar()->value());
    const int lastColumn = view.columnViewportPosition(grid.cols() - 1) + 5;
    EXPECT_EQ(shownAt(0, QPoint(lastColumn, 2)), QStringLiteral("Anbieter %1").arg(grid.cols() - 1));
    QTableView* cols = view.frozenView(1);
    QTableView* corner = view.frozenView(2);
    ASSERT_TRUE(cols->isVisible());
    ASSERT_TRUE(corner->isVisible());
    EXPECT_EQ(cols->width(), view.columnWidth(0) + view.columnWidth(1) + view.columnWidth(2));
    EXPECT_EQ(cols->verticalScrollBar()->value(), view.verticalScrollBar()->value());
    const int belowHeader = rows->height() + 2;
    EXPECT_EQ(shownAt(1, QPoint(5, belowHeader)), QString::number(view.rowAt(belowHeader) - 1));
    EXPECT_EQ(shownAt(2, QPoint(5, view.rowHeight(0) + 2)), QStringLiteral("Nr."));

    // A wider column reaches every view at once.
    grid.setColWidth(5, 2000);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view.frozenView(i)->columnWidth(5), view.columnWidth(5)) << i;
    }

    // Back at the top the grid's own rows show again.
    view.verticalScrollBar()->setValue(0);
    view.horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(view.frozenView(i)->isVisible()) << i;
    }
}

TEST_F(GridViewTest, aCellBroughtIntoViewIsNotHiddenUnderTheFixedRows) {
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QModelIndex target = model.index(60, 4);
    view.scrollTo(target);
    EXPECT_GE(view.rowViewportPosition(60), view.frozenView(0)->height());
    EXPECT_LT(view.rowViewportPosition(60), view.viewport()->height());
}

TEST_F(GridViewTest, columnsAreResizedInTheFixedRowsOnlyWhenAllowed) {
    QList<std::pair<int, int>> requests;
    QObject::connect(&view, &GridView::columnResizeRequested, [&](int column, int pixels) {
        requests.append({column, pixels});
    });
    const int edge = view.columnViewportPosition(4) + view.columnWidth(4);
    const auto drag = [&](int y) {
        QWidget* port = view.viewport();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(edge, y), port->mapToGlobal(QPointF(edge, y)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(edge + 40, y), port->mapToGlobal(QPointF(edge + 40, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(edge + 40, y),
                            port->mapToGlobal(QPointF(edge + 40, y)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(port, &release);
    };
    const int width = view.columnWidth(4);

    // Forbidden (the entry modes): nothing is asked.
    bool allowed = false;
    view.columnsResizable = [&] { return allowed; };
    drag(2);
    EXPECT_TRUE(requests.isEmpty());

    // Allowed (the evaluation): a drag on the edge in a header row asks for the new width ...
    allowed = true;
    drag(2);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.at(0), std::make_pair(4, width + 40));
    // ... but not in the rows below.
    drag(view.rowViewportPosition(10) + 2);
    EXPECT_EQ(requests.size(), 1);
}

} // namespace aw::ui
