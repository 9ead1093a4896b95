/*
 * Checks how a GridModel reaches a Qt table view: GridItemModel answers the view's questions about
 * cells through item roles, while applyGridLayout and bindGridView carry sizes, hidden sections
 * and spans over to the view. The tests write to the grid and read the result from the model, the
 * view or a grabbed image. The grid measures in twips and the view in pixels, so expected sizes
 * are converted with the view's own DPI. The model does not own the grid, which may be destroyed
 * first and then leaves the model empty.
 */
#include "workspace/ui/GridItemModel.h"

#include "core/Twips.h"
#include "workspace/GridModel.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPalette>
#include <QPixmap>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace aw::ui {

using workspace::CellAlignment;
using workspace::GridModel;
using workspace::rgbColor;

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Counts what a view learns from the model.
struct ViewNotifications {
    // The lambdas capture this, so the object must stay at its address and live for as long as the
    // model can emit these signals.
    explicit ViewNotifications(QAbstractItemModel& model) {
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                             ++changes;
                             lastTopLeft = topLeft;
                             lastBottomRight = bottomRight;
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) {
                             ++inserts;
                             insertedFirst = first;
                             insertedLast = last;
                         });
        QObject::connect(&model, &QAbstractItemModel::columnsInserted,
                         [this](const QModelIndex&, int, int) { ++inserts; });
    }
    int resets = 0;
    int changes = 0;
    int inserts = 0;
    // Row 0 is a valid position, so -1 marks that no insert has been seen.
    int insertedFirst = -1;
    int insertedLast = -1;
    // A plain QModelIndex is valid only until the model's structure changes, so compare these
    // before the next insert or reset.
    QModelIndex lastTopLeft;
    QModelIndex lastBottomRight;
};

// Serves as the picture source: one known key gives a solid red square, and other keys give a null
// pixmap, which the model must treat as no picture.
QPixmap redPixmap(const QString& key) {
    if (key != s("imgPictures/Checked")) {
        return {};
    }
    QPixmap pixmap(13, 13);
    pixmap.fill(Qt::red);
    return pixmap;
}

} // namespace

TEST(Twips, convertAtTheWidgetBoundary) {
    // An inch has 1440 twips, so pixels = twips * dpi / 1440, brought to a whole number: 500 twips
    // at 96 DPI are 33.3 and become 33, while 1440 twips at 120 DPI are 120.
    struct Case {
        int twips;
        double dpi;
        int pixels;
    } cases[] = {{1440, 96, 96}, {15, 96, 1}, {500, 96, 33}, {4500, 96, 300}, {0, 96, 0}, {1440, 120, 120}};
    for (const Case& c : cases) {
        EXPECT_EQ(core::twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
    }
    EXPECT_EQ(core::pixelsToTwips(96), 1440);
    EXPECT_EQ(core::pixelsToTwips(13), 195);
    EXPECT_EQ(core::pixelsToTwips(120, 120), 1440);
}

TEST(GridItemModel, rolesShowTheCells) {
    GridModel grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setFixedRows(1);
    grid.setText(0, 1, s("Merkmal/Frage"));
    grid.setText(1, 0, s("1)"));
    grid.setText(1, 1, s("Schnittstellen"));
    grid.setColAlignment(0, CellAlignment::RightTop);
    grid.setAlignment(1, 1, CellAlignment::LeftTop);
    grid.setCellColors(1, 0, 1, rgbColor(255, 255, 240), rgbColor(0, 0, 0));
    // Red sits in the low byte, so 0xFF is pure red and replaces only the text colour of this
    // cell.
    grid.setForeColor(1, 1, 0xFF);
    grid.setPicture(1, 2, s("imgPictures/Checked"));
    grid.setPicture(2, 2, s("imgPictures/Unknown"));
    grid.setBold(2, 0, true);

    GridItemModel model(&grid, redPixmap);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 3);
    const auto at = [&](int row, int col, int role) { return model.index(row, col).data(role); };

    EXPECT_EQ(at(1, 1, Qt::DisplayRole).toString(), s("Schnittstellen"));
    EXPECT_EQ(at(2, 2, Qt::DisplayRole).toString(), QString());

    EXPECT_EQ(at(1, 0, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 240));
    EXPECT_EQ(at(1, 0, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 0));
    EXPECT_EQ(at(1, 1, Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_FALSE(at(2, 1, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(at(2, 1, Qt::ForegroundRole).isValid());
    // Header cells without colours of their own look like buttons.
    EXPECT_EQ(at(0, 1, Qt::BackgroundRole).value<QBrush>().color(),
              QGuiApplication::palette().button().color());
    EXPECT_EQ(at(0, 1, Qt::ForegroundRole).value<QBrush>().color(),
              QGuiApplication::palette().buttonText().color());
    EXPECT_TRUE(at(0, 1, GridItemModel::FixedCellRole).toBool());
    EXPECT_FALSE(at(1, 1, GridItemModel::FixedCellRole).toBool());

    EXPECT_EQ(at(1, 0, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignTop));
    EXPECT_EQ(at(1, 1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignTop));
    // This cell is empty and has no alignment of its own or from its column, so it falls back to
    // left and vertically centred.
    EXPECT_EQ(at(2, 1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));

    const QPixmap picture = at(1, 2, Qt::DecorationRole).value<QPixmap>();
    EXPECT_EQ(picture.size(), QSize(13, 13));
    EXPECT_EQ(picture.toImage().pixelColor(6, 6), QColor(Qt::red));
    EXPECT_EQ(at(1, 2, GridItemModel::PictureKeyRole).toString(), s("imgPictures/Checked"));
    EXPECT_FALSE(at(2, 2, Qt::DecorationRole).isValid()) << "a key without image shows nothing";
    EXPECT_FALSE(at(0, 0, Qt::DecorationRole).isValid());

    EXPECT_TRUE(at(2, 0, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(at(2, 1, Qt::FontRole).isValid());

    // Headings are ordinary cells in the fixed rows, so Qt's own headers have nothing to show.
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.headerData(1, Qt::Vertical, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.flags(model.index(1, 1)).testFlag(Qt::ItemIsEditable));

    const struct {
        CellAlignment grid;
        Qt::Alignment qt;
    } alignments[] = {
        {CellAlignment::LeftTop, Qt::AlignLeft | Qt::AlignTop},
        {CellAlignment::LeftCenter, Qt::AlignLeft | Qt::AlignVCenter},
        {CellAlignment::LeftBottom, Qt::AlignLeft | Qt::AlignBottom},
        {CellAlignment::CenterTop, Qt::AlignHCenter | Qt::AlignTop},
        {CellAlignment::CenterCenter, Qt::AlignHCenter | Qt::AlignVCenter},
        {CellAlignment::CenterBottom, Qt::AlignHCenter | Qt::AlignBottom},
        {CellAlignment::RightTop, Qt::AlignRight | Qt::AlignTop},
        {CellAlignment::RightCenter, Qt::AlignRight | Qt::AlignVCenter},
        {CellAlignment::RightBottom, Qt::AlignRight | Qt::AlignBottom},
    };
    for (const auto& a : alignments) {
        EXPECT_EQ(workspace::toQtAlignment(a.grid), a.qt) << int(a.grid);
    }
}

TEST(GridItemModel, followsTheGridsChanges) {
    GridModel grid;
    GridItemModel model(&grid);
    ViewNotifications seen(model);
    {
        // Until the batch is destroyed the model keeps its old counts and the view hears nothing.
        // Setting up 500 rows then costs it one reset instead of a notification for each step.
        GridModel::Batch batch(grid);
        grid.setCols(4);
        for (int r = 0; r < 500; ++r) {
            grid.addRow({QString::number(r)});
            grid.setRowHeight(r, 300);
        }
        grid.setFixedRows(1);
        // A view that paints during the batch still sees the counts it knew.
        EXPECT_EQ(model.rowCount(), 0);
    }
    EXPECT_EQ(seen.resets, 1);
    EXPECT_EQ(seen.changes + seen.inserts, 0);
    EXPECT_EQ(model.rowCount(), 500);
    EXPECT_EQ(model.columnCount(), 4);

    // Outside a batch a change is passed on at once, and here the changed area is this one cell.
    grid.setText(3, 2, s("x"));
    EXPECT_EQ(seen.changes, 1);
    EXPECT_EQ(seen.lastTopLeft, model.index(3, 2));
    EXPECT_EQ(seen.lastBottomRight, model.index(3, 2));
    EXPECT_EQ(model.index(3, 2).data().toString(), s("x"));

    grid.addRow({s("neu")});
    EXPECT_EQ(seen.inserts, 1);
    EXPECT_EQ(seen.insertedFirst, 500);
    EXPECT_EQ(seen.insertedLast, 500);
    EXPECT_EQ(model.rowCount(), 501);
    EXPECT_EQ(seen.resets, 1);
}

TEST(GridItemModel, showsNothingOnceTheGridIsGone) {
    auto grid = std::make_unique<GridModel>();
    grid->setRows(2);
    grid->setCols(2);
    GridItemModel model(grid.get());
    ViewNotifications seen(model);
    // The model outlives the grid here: it must drop its pointer and reset, so that views let go
    // of indexes into the vanished cells.
    grid.reset();
    EXPECT_EQ(seen.resets, 1);
    EXPECT_EQ(model.grid(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.index(0, 0).isValid());
}

TEST(GridItemModel, layoutComesFromTheGridsTwips) {
    GridModel grid;
    grid.setRows(4);
    grid.setCols(4);
    grid.setColWidth(0, 500);
    grid.setColWidth(1, 4500);
    grid.setColWidth(2, 0);
    grid.setRowHeight(1, 600);
    grid.setRowHeight(2, 0);
    grid.setFixedRows(1);
    grid.setMergeCells(true);
    grid.setMergeRow(0, true);
    grid.setText(0, 0, s("Leistungsprofil"));
    grid.setText(0, 1, s("Leistungsprofil"));
    grid.setText(0, 2, s("Meier"));
    grid.setText(0, 3, s("Meier"));

    GridItemModel model(&grid);
    QTableView view;
    view.setModel(&model);
    // The model has to be set first, because rows and columns to size or span exist in the view
    // only then.
    applyGridLayout(&view, grid);
    const double dpiX = view.logicalDpiX();
    const double dpiY = view.logicalDpiY();

    // The view is never shown, so plain isVisible() would be false in any case; isVisibleTo() asks
    // whether the header itself was hidden.
    EXPECT_FALSE(view.horizontalHeader()->isVisibleTo(&view));
    EXPECT_FALSE(view.verticalHeader()->isVisibleTo(&view));
    EXPECT_EQ(view.columnWidth(0), core::twipsToPixels(500, dpiX));
    EXPECT_EQ(view.columnWidth(1), core::twipsToPixels(4500, dpiX));
    EXPECT_EQ(view.columnWidth(3), core::twipsToPixels(GridModel::StandardColWidth, dpiX));
    EXPECT_TRUE(view.isColumnHidden(2));
    EXPECT_FALSE(view.isColumnHidden(1));
    EXPECT_EQ(view.rowHeight(1), core::twipsToPixels(600, dpiY));
    EXPECT_EQ(view.rowHeight(0), core::twipsToPixels(GridModel::StandardRowHeight, dpiY));
    EXPECT_TRUE(view.isRowHidden(2));
    // Row 0 holds two pairs of equal texts, so the spans start at columns 0 and 2, each two wide.
    // Column 2 keeps its span although it is hidden. Row 1 is not marked for merging.
    EXPECT_EQ(view.columnSpan(0, 0), 2);
    EXPECT_EQ(view.columnSpan(0, 2), 2);
    EXPECT_EQ(view.columnSpan(1, 0), 1);

    // Shown again when the size comes back; spans follow the texts.
    grid.setColWidth(2, 1100);
    grid.setText(0, 1, s("Nr."));
    // This view is not bound, so the layout must be applied again. That also has to undo the old
    // span at column 0, since its neighbour now reads differently.
    applyGridLayout(&view, grid);
    EXPECT_FALSE(view.isColumnHidden(2));
    EXPECT_EQ(view.columnWidth(2), core::twipsToPixels(1100, dpiX));
    EXPECT_EQ(view.columnSpan(0, 0), 1);
    EXPECT_EQ(view.columnSpan(0, 2), 2);
}

TEST(GridItemModel, aBoundViewKeepsTheLayoutAfterEveryChange) {
    GridModel grid;
    GridItemModel model(&grid);
    QTableView view;
    // Binding sets the model as well and then keeps the layout current, so this test never calls
    // applyGridLayout itself.
    bindGridView(&view, &model);
    const double dpiX = view.logicalDpiX();
    const double dpiY = view.logicalDpiY();
    {
        GridModel::Batch batch(grid);
        grid.setCols(5);
        grid.setRows(2);
        grid.setFixedRows(2);
        grid.setMergeCells(true);
        grid.setMergeRow(0, true);
        for (int col = 0; col < 3; ++col) {
            grid.setText(0, col, s("Leistungsprofil"));
        }
        grid.setColWidth(3, 0);
        grid.setColWidth(4, 1100);
    }
    EXPECT_EQ(view.model(), &model);
    EXPECT_TRUE(view.isColumnHidden(3));
    EXPECT_EQ(view.columnWidth(4), core::twipsToPixels(1100, dpiX));
    EXPECT_EQ(view.columnSpan(0, 0), 3);

    grid.setColWidth(3, 550);
    EXPECT_FALSE(view.isColumnHidden(3));
    EXPECT_EQ(view.columnWidth(3), core::twipsToPixels(550, dpiX));

    const int row = grid.addRow({s("Gesamtsumme ")});
    EXPECT_EQ(view.rowHeight(row), core::twipsToPixels(GridModel::StandardRowHeight, dpiY));
    grid.setRowHeight(row, 0);
    EXPECT_TRUE(view.isRowHidden(row));
}

TEST(GridItemModel, aPictureAloneStandsWhereItsAlignmentSays) {
    GridModel grid;
    grid.setRows(1);
    grid.setCols(3);
    for (int col = 0; col < 3; ++col) {
        // At 96 DPI 1500 twips are 100 pixels and the 900 twips of height are 60, which leaves
        // plenty of cell around the 13-pixel square, and all three columns fit into the 400 pixels
        // of the view.
        grid.setColWidth(col, 1500);
        grid.setPicture(0, col, s("imgPictures/Checked"));
    }
    grid.setRowHeight(0, 900);
    grid.setAlignment(0, 0, CellAlignment::CenterTop);
    grid.setAlignment(0, 1, CellAlignment::CenterCenter);
    grid.setAlignment(0, 2, CellAlignment::RightTop);
    GridItemModel model(&grid, redPixmap);
    QTableView view;
    view.resize(400, 200);
    bindGridView(&view, &model);
    // With no current cell, no focus or selection drawing can change the sampled colours.
    view.setCurrentIndex(QModelIndex());
    const QImage image = view.viewport()->grab().toImage();

    const auto red = [&](QPoint p) { return image.pixelColor(p) == QColor(Qt::red); };
    const QRect top = view.visualRect(model.index(0, 0));
    // Four pixels from an edge lie inside a 13-pixel square aligned to that edge and outside one
    // aligned elsewhere, so three samples tell top centre from top left and from a lower position.
    EXPECT_TRUE(red(QPoint(top.center().x(), top.top() + 4)));
    EXPECT_FALSE(red(QPoint(top.left() + 4, top.top() + 4)));
    EXPECT_FALSE(red(QPoint(top.center().x(), top.bottom() - 4)));
    const QRect centre = view.visualRect(model.index(0, 1));
    EXPECT_TRUE(red(centre.center()));
    EXPECT_FALSE(red(QPoint(centre.center().x(), centre.top() + 4)));
    const QRect right = view.visualRect(model.index(0, 2));
    EXPECT_TRUE(red(QPoint(right.right() - 6, right.top() + 6)));
    EXPECT_FALSE(red(QPoint(right.left() + 6, right.top() + 6)));
}

} // namespace aw::ui
