/*
 * Covers a grid of cells that holds text, numbers, colours, pictures and alignments and tells its
 * listeners about changes through signals. Rows and columns must exist before their cells are
 * written, so the tests set the size first and then fill in content. Where signals matter, an
 * observer connects before the change under test, and its counters show whether the change was
 * announced at once or gathered into one reset by a batch. The last test lets a source answer for
 * a block of cells that the grid does not store until they are written to.
 */
#include "workspace/GridModel.h"

#include "base/Error.h"

#include <QColor>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace aw::workspace {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Returns 0 when f finishes without an error, so a call that is wrongly accepted fails the
// comparison with the expected number. Other exceptions pass through.
long errorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const aw::Error& e) {
        return e.number();
    }
    return 0;
}

// Counts every notification of a grid.
struct Notifications {
    explicit Notifications(GridModel& grid) {
        QObject::connect(&grid, &GridModel::cellsChanged, [this](int r1, int c1, int r2, int c2) {
            ++cells;
            lastCells = {r1, c1, r2, c2};
        });
        QObject::connect(&grid, &GridModel::aboutToReset, [this] { ++aboutToReset; });
        QObject::connect(&grid, &GridModel::reset, [this] { ++reset; });
        // Inserts and removals of rows and columns share one counter; only the row signals leave
        // their range behind, both ends inclusive.
        QObject::connect(&grid, &GridModel::rowsAboutToBeInserted, [this](int first, int last) {
            ++structure;
            lastRows = {first, last};
        });
        QObject::connect(&grid, &GridModel::rowsAboutToBeRemoved, [this](int first, int last) {
            ++structure;
            lastRows = {first, last};
        });
        QObject::connect(&grid, &GridModel::colsAboutToBeInserted, [this](int, int) { ++structure; });
        QObject::connect(&grid, &GridModel::colsAboutToBeRemoved, [this](int, int) { ++structure; });
        QObject::connect(&grid, &GridModel::geometryChanged, [this] { ++geometry; });
    }
    // A new counter belongs in this sum as well, because the batch test uses the total to show
    // that nothing else was signalled.
    int total() const { return cells + aboutToReset + reset + structure + geometry; }

    int cells = 0;
    int aboutToReset = 0;
    int reset = 0;
    int structure = 0;
    int geometry = 0;
    std::vector<int> lastCells;
    std::vector<int> lastRows;
};

// Each text names its cell, such as 1/0 for row 1, column 0, so a test can tell when contents have
// moved to another place.
void fill(GridModel& grid, int rows, int cols) {
    grid.setRows(rows);
    grid.setCols(cols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            grid.setText(r, c, QStringLiteral("%1/%2").arg(r).arg(c));
        }
    }
}

} // namespace

TEST(GridModel, wideningLeavesOnlyEmptyCellsInTheNewColumns) {
    for (const auto& [oldCols, newCols] : {std::pair{2, 3}, std::pair{3, 5}, std::pair{1, 9}}) {
        GridModel grid;
        fill(grid, 4, oldCols);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < oldCols; ++c) {
                // Both colours are built from the cell's position, so contents that slip into a
                // neighbour are noticed: cell (2,1) gets (2,1,7) behind and (1,2,9) for its text.
                grid.setBackColor(r, c, rgbColor(r, c, 7));
                grid.setForeColor(r, c, rgbColor(c, r, 9));
            }
        }
        grid.setCols(newCols);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < newCols; ++c) {
                const bool old = c < oldCols;
                EXPECT_EQ(grid.text(r, c), old ? QStringLiteral("%1/%2").arg(r).arg(c) : QString()) << r << c;
                EXPECT_EQ(grid.backColor(r, c), old ? rgbColor(r, c, 7) : DefaultColor) << r << c;
                EXPECT_EQ(grid.foreColor(r, c), old ? rgbColor(c, r, 9) : DefaultColor) << r << c;
            }
        }
    }
}

TEST(GridModel, resizingKeepsTheCellsThatRemain) {
    GridModel grid;
    EXPECT_EQ(grid.rows(), 0);
    EXPECT_EQ(grid.cols(), 0);
    fill(grid, 2, 2);
    grid.setBackColor(1, 1, rgbColor(1, 2, 3));

    grid.setCols(4);
    grid.setRows(3);
    EXPECT_EQ(grid.text(0, 0), s("0/0"));
    EXPECT_EQ(grid.text(0, 1), s("0/1"));
    EXPECT_EQ(grid.text(1, 1), s("1/1"));
    EXPECT_EQ(grid.backColor(1, 1), rgbColor(1, 2, 3));
    EXPECT_EQ(grid.text(0, 3), QString());
    EXPECT_EQ(grid.text(2, 0), QString());

    // The grid is 3 by 4 here. Shrinking it to 1 by 1 has to pull the fixed counts 2 and 3 down to
    // 1, as they may not exceed the size.
    grid.setFixedRows(2);
    grid.setFixedCols(3);
    grid.setCols(1);
    grid.setRows(1);
    EXPECT_EQ(grid.text(0, 0), s("0/0"));
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.fixedCols(), 1);

    grid.setCols(3);
    // The grid has three columns, so the fourth text is dropped without an error. The return value
    // is the index of the new row.
    EXPECT_EQ(grid.addRow({s("a"), s("b"), s("c"), s("beyond the last column")}), 1);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.text(1, 2), s("c"));
    EXPECT_EQ(grid.addRow(), 2);
    EXPECT_EQ(grid.text(2, 0), QString());
}

TEST(GridModel, clearEmptiesTheCellsAndKeepsSizesAndColumnSettings) {
    GridModel grid;
    fill(grid, 3, 3);
    grid.setFixedRows(1);
    grid.setNumber(1, 1, 2.5, 1);
    grid.setPicture(1, 2, s("imgPictures/Checked"));
    grid.setCellColors(2, 0, 2, rgbColor(224, 224, 224), rgbColor(0, 0, 0));
    grid.setAlignment(0, 0, CellAlignment::CenterCenter);
    grid.setBold(2, 2, true);
    grid.setRowHeight(1, 600);
    grid.setColWidth(0, 500);
    grid.setColData(2, 10);
    grid.setRowData(2, 7);
    grid.setColAlignment(0, CellAlignment::RightTop);

    grid.clear();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_TRUE(grid.text(r, c).isEmpty());
            EXPECT_FALSE(grid.number(r, c).has_value());
            EXPECT_TRUE(grid.picture(r, c).isEmpty());
            EXPECT_EQ(grid.backColor(r, c), DefaultColor);
            EXPECT_EQ(grid.foreColor(r, c), DefaultColor);
            EXPECT_FALSE(grid.cellAlignment(r, c).has_value());
            EXPECT_FALSE(grid.bold(r, c));
        }
    }
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.rowHeight(1), 600);
    EXPECT_EQ(grid.colWidth(0), 500);
    EXPECT_EQ(grid.colData(2), 10);
    EXPECT_EQ(grid.rowData(2), 7);
    EXPECT_EQ(grid.colAlignment(0), CellAlignment::RightTop);
}

TEST(GridModel, cellColorsColourOneBlockOfOneRow) {
    GridModel grid;
    fill(grid, 3, 5);
    Notifications seen(grid);
    grid.setCellColors(1, 1, 3, rgbColor(0, 0, 160), rgbColor(255, 255, 255));

    EXPECT_EQ(seen.cells, 1);
    // The columns given are inclusive, so 1 to 3 colours three cells, reported as one area from
    // (1,1) to (1,3).
    EXPECT_EQ(seen.lastCells, (std::vector<int>{1, 1, 1, 3}));
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 5; ++c) {
            const bool inBlock = r == 1 && c >= 1 && c <= 3;
            EXPECT_EQ(grid.backColor(r, c), inBlock ? rgbColor(0, 0, 160) : DefaultColor) << r << "," << c;
            EXPECT_EQ(grid.foreColor(r, c), inBlock ? rgbColor(255, 255, 255) : DefaultColor)
                << r << "," << c;
        }
    }
    grid.setBackColor(1, 2, DefaultColor);
    EXPECT_EQ(grid.backColor(1, 2), DefaultColor);
    EXPECT_EQ(grid.foreColor(1, 2), rgbColor(255, 255, 255));
}

TEST(GridModel, colourNumbersKeepRedInTheLowByte) {
    // The entry grid's &HF0FFFF and the evaluation's RGB(255,255,240) are the same ivory.
    EXPECT_EQ(rgbColor(255, 255, 240), 0xF0FFFF);
    EXPECT_EQ(rgbColor(0, 0, 160), 0xA00000);
    EXPECT_EQ(toQColor(0xA00000), QColor(0, 0, 160));
    EXPECT_EQ(toQColor(0xE0E0E0), QColor(224, 224, 224));
    // Unset colours map to an invalid QColor and back, so black, the number 0, stays a colour of
    // its own.
    EXPECT_FALSE(toQColor(DefaultColor).isValid());
    EXPECT_EQ(colorNumber(QColor(255, 0, 0)), 0xFF);
    EXPECT_EQ(colorNumber(QColor()), DefaultColor);
}

TEST(GridModel, alignmentFallsBackFromCellToColumnToContent) {
    // The cell's own alignment comes first, then the column's, then the content: text that reads
    // as a number, with decimal comma too, goes right, other text and empty cells left. General is
    // a setting, not a gap: in the last case it skips the column's LeftTop and lets the content 7
    // decide.
    struct Case {
        std::optional<CellAlignment> column;
        std::optional<CellAlignment> own;
        const char* text;
        CellAlignment shown;
    } cases[] = {
        {CellAlignment::RightTop, std::nullopt, "Nr.", CellAlignment::RightTop},
        {CellAlignment::RightTop, CellAlignment::CenterCenter, "Nr.", CellAlignment::CenterCenter},
        {std::nullopt, CellAlignment::RightCenter, "Gesamtsumme ", CellAlignment::RightCenter},
        {std::nullopt, std::nullopt, "Merkmal", CellAlignment::LeftCenter},
        {std::nullopt, std::nullopt, "12,5", CellAlignment::RightCenter},
        {std::nullopt, std::nullopt, "", CellAlignment::LeftCenter},
        {CellAlignment::General, std::nullopt, "7", CellAlignment::RightCenter},
        {CellAlignment::LeftTop, CellAlignment::General, "7", CellAlignment::RightCenter},
    };
    for (const Case& c : cases) {
        GridModel grid;
        grid.setRows(1);
        grid.setCols(1);
        // Left uncalled for nullopt, because passing General would count as a setting.
        if (c.column) {
            grid.setColAlignment(0, *c.column);
        }
        if (c.own) {
            grid.setAlignment(0, 0, *c.own);
        }
        grid.setText(0, 0, s(c.text));
        EXPECT_EQ(grid.alignment(0, 0), c.shown) << c.text;
        EXPECT_EQ(grid.cellAlignment(0, 0), c.own) << c.text;
    }
}

TEST(GridModel, numbersAreWrittenWithDecimalCommaAndKeptBesideTheText) {
    GridModel grid;
    grid.setRows(1);
    grid.setCols(3);
    // The last argument is the number of decimals, so 12.0 with 1 gives 12,0. Without it the
    // number is written with the digits it needs, as 0,25 shows.
    grid.setNumber(0, 0, 1.5, 1);
    grid.setNumber(0, 1, 12.0, 1);
    grid.setNumber(0, 2, 0.25);
    EXPECT_EQ(grid.text(0, 0), s("1,5"));
    EXPECT_EQ(grid.text(0, 1), s("12,0"));
    EXPECT_EQ(grid.text(0, 2), s("0,25"));
    EXPECT_EQ(grid.number(0, 0), 1.5);
    EXPECT_EQ(grid.number(0, 2), 0.25);
    EXPECT_EQ(grid.alignment(0, 1), CellAlignment::RightCenter);

    grid.setNumber(0, 0, 2.46, 1);
    EXPECT_EQ(grid.text(0, 0), s("2,5"));
    // Only the text is rounded; the exact 2.46 stays available for calculations.
    EXPECT_EQ(grid.number(0, 0), 2.46);
    grid.setText(0, 0, s("[KO] 40%"));
    // setText() discards the number set before, even though this text contains digits.
    EXPECT_FALSE(grid.number(0, 0).has_value());
}

TEST(GridModel, picturesAreNamedByKey) {
    GridModel grid;
    grid.setRows(2);
    grid.setCols(2);
    grid.setPicture(0, 0, s("imgPictures/Checked"));
    grid.setPicture(0, 1, s("imgPictures/Unchecked"));
    grid.setPicture(1, 0, s("imgPictures/Checked"));
    EXPECT_EQ(grid.picture(0, 0), s("imgPictures/Checked"));
    EXPECT_EQ(grid.picture(0, 1), s("imgPictures/Unchecked"));
    EXPECT_EQ(grid.picture(1, 0), s("imgPictures/Checked"));
    EXPECT_TRUE(grid.picture(1, 1).isEmpty());
    grid.setPicture(0, 0, QString());
    EXPECT_TRUE(grid.picture(0, 0).isEmpty());
    EXPECT_TRUE(grid.text(0, 0).isEmpty());
}

TEST(GridModel, mergedSpansJoinEqualNonEmptyNeighbours) {
    struct Case {
        const char* name;
        std::vector<const char*> texts;
        bool mergeCells;
        bool mergeRow;
        int fixedCols;
        // The first column of a run holds its length, columns covered by it hold 0, and a cell on
        // its own holds 1. The spans of A, A, B and an empty cell are therefore 2, 0, 1, 1.
        std::vector<int> spans;
    } cases[] = {
        {"equal texts", {"A", "A", "B", ""}, true, true, 0, {2, 0, 1, 1}},
        {"empty cells never merge", {"", "", "X", "X"}, true, true, 0, {1, 1, 2, 0}},
        {"merging off", {"A", "A", "B", "B"}, false, true, 0, {1, 1, 1, 1}},
        {"row not marked", {"A", "A", "B", "B"}, true, false, 0, {1, 1, 1, 1}},
        {"not across the fixed columns", {"A", "A", "A", "A"}, true, true, 2, {2, 0, 2, 0}},
        {"evaluation header",
         {"Leistungsprofil", "Leistungsprofil", "Leistungsprofil", "Meier", "Meier", "Schulz", "Schulz"},
         true,
         true,
         3,
         {3, 0, 0, 2, 0, 2, 0}},
    };
    for (const Case& c : cases) {
        GridModel grid;
        grid.setRows(2);
        grid.setCols(int(c.texts.size()));
        for (int col = 0; col < grid.cols(); ++col) {
            grid.setText(0, col, s(c.texts[std::size_t(col)]));
            grid.setText(1, col, s(c.texts[std::size_t(col)]));
        }
        // The boundary of the fixed columns breaks a run: four equal texts with two fixed columns
        // give 2, 0, 2, 0.
        grid.setFixedCols(c.fixedCols);
        grid.setMergeCells(c.mergeCells);
        grid.setMergeRow(0, c.mergeRow);
        std::vector<int> spans;
        for (int col = 0; col < grid.cols(); ++col) {
            spans.push_back(grid.mergedSpan(0, col));
            EXPECT_EQ(grid.mergedSpan(1, col), 1) << c.name << ": a row not marked";
        }
        EXPECT_EQ(spans, c.spans) << c.name;
    }
}

TEST(GridModel, sizeZeroHidesRowsAndColumns) {
    GridModel grid;
    grid.setRows(3);
    grid.setCols(3);
    EXPECT_EQ(grid.rowHeight(0), GridModel::StandardRowHeight);
    EXPECT_EQ(grid.colWidth(0), GridModel::StandardColWidth);

    grid.setRowHeight(1, 0);
    grid.setColWidth(2, 0);
    grid.setRowHeight(2, 5850);
    EXPECT_TRUE(grid.isRowHidden(1));
    EXPECT_TRUE(grid.isColHidden(2));
    EXPECT_FALSE(grid.isRowHidden(0));
    EXPECT_FALSE(grid.isColHidden(0));

    // A new default reaches only sizes that were not set: row 0 follows to 300, while the hidden
    // row 1 and the 5850 of row 2 stay.
    grid.setDefaultRowHeight(300);
    grid.setDefaultColWidth(1100);
    EXPECT_EQ(grid.rowHeight(0), 300);
    EXPECT_EQ(grid.rowHeight(1), 0);
    EXPECT_EQ(grid.rowHeight(2), 5850);
    EXPECT_EQ(grid.colWidth(1), 1100);

    // -1 gives up the own size, so a hidden row or column comes back with the current default.
    grid.setRowHeight(1, -1);
    grid.setColWidth(2, -1);
    EXPECT_EQ(grid.rowHeight(1), 300);
    EXPECT_EQ(grid.colWidth(2), 1100);
}

TEST(GridModel, changesNotifyAtOnceOutsideABatch) {
    GridModel grid;
    fill(grid, 2, 2);
    Notifications seen(grid);

    grid.setText(1, 0, s("x"));
    EXPECT_EQ(seen.cells, 1);
    EXPECT_EQ(seen.lastCells, (std::vector<int>{1, 0, 1, 0}));

    // Growing from 2 to 5 inserts rows 2 to 4; shrinking to 3 then removes rows 3 and 4; the added
    // row goes to index 3.
    grid.setRows(5);
    EXPECT_EQ(seen.structure, 1);
    EXPECT_EQ(seen.lastRows, (std::vector<int>{2, 4}));
    grid.setRows(3);
    EXPECT_EQ(seen.lastRows, (std::vector<int>{3, 4}));
    grid.addRow({s("neu")});
    EXPECT_EQ(seen.lastRows, (std::vector<int>{3, 3}));

    grid.setColWidth(0, 500);
    EXPECT_EQ(seen.geometry, 1);
    // Texts of a merged row decide its spans.
    grid.setMergeCells(true);
    grid.setMergeRow(0, true);
    // The merge settings above may have raised the counter, so the check starts from its present
    // value. The new text equals the one in (0,0), which makes a span, and that has to be
    // announced as geometry too.
    const int geometry = seen.geometry;
    grid.setText(0, 1, s("0/0"));
    EXPECT_EQ(seen.geometry, geometry + 1);
    EXPECT_EQ(seen.aboutToReset + seen.reset, 0);
}

TEST(GridModel, aBatchAnnouncesOneResetWhateverItChanges) {
    GridModel grid;
    Notifications seen(grid);
    {
        GridModel::Batch batch(grid);
        grid.setCols(8);
        grid.setFixedRows(0);
        for (int r = 0; r < 2000; ++r) {
            const int row = grid.addRow({QString::number(r), s("Merkmal")});
            grid.setCellColors(row, 0, 1, rgbColor(224, 224, 224), 0);
            grid.setRowHeight(row, 400);
        }
        // Updates nest: the inner endUpdate() leaves the grid updating, because the surrounding
        // batch is still open.
        grid.beginUpdate(); // nested
        grid.setColWidth(1, 4500);
        grid.setFixedRows(1);
        grid.endUpdate();
        EXPECT_TRUE(grid.isUpdating());
    }
    EXPECT_FALSE(grid.isUpdating());
    EXPECT_EQ(seen.aboutToReset, 1);
    EXPECT_EQ(seen.reset, 1);
    // The two reset signals are the whole total, so none of the thousands of changes was announced
    // by itself.
    EXPECT_EQ(seen.total(), 2);
    EXPECT_EQ(grid.rows(), 2000);
    EXPECT_EQ(grid.text(1999, 0), s("1999"));
}

TEST(GridModel, invalidIndexesAreErrors) {
    GridModel grid;
    grid.setRows(2);
    grid.setCols(3);
    // Rows out of range raise 30009 and columns 30010. Row counts follow the same rule, as
    // setFixedRows(3) on two rows and setRows(-1) show.
    EXPECT_EQ(errorNumberOf([&] { grid.text(2, 0); }), 30009);
    EXPECT_EQ(errorNumberOf([&] { grid.setText(-1, 0, s("x")); }), 30009);
    EXPECT_EQ(errorNumberOf([&] { grid.text(0, 3); }), 30010);
    // The last column is inclusive, so 3 is already outside a grid with columns 0 to 2.
    EXPECT_EQ(errorNumberOf([&] { grid.setCellColors(0, 1, 3, 0, 0); }), 30010);
    EXPECT_EQ(errorNumberOf([&] { grid.setFixedRows(3); }), 30009);
    EXPECT_EQ(errorNumberOf([&] { grid.setRows(-1); }), 30009);
    EXPECT_EQ(errorNumberOf([&] { grid.rowHeight(5); }), 30009);
    EXPECT_EQ(errorNumberOf([&] { grid.colData(3); }), 30010);
}

namespace {

// Numbers row*10+col in the block; row 3 grey with a picture in column 4.
class NumberSource final : public CellSource {
public:
    // Fills in number and decimals; where the text stays empty the grid writes the number out, so
    // (1,2) reads 12,0. Where text is given, as in (3,4), it is shown and the number 34 stays
    // beside it.
    void cell(int row, int col, Cell& out) const override {
        ++reads;
        out.number = row * 10 + col;
        out.decimals = 1;
        if (row == 3) {
            out.back = rgbColor(224, 224, 224);
            if (col == 4) {
                out.text = QStringLiteral("x");
                out.picture = QStringLiteral("symbol2");
                out.alignment = CellAlignment::CenterTop;
            }
        }
    }
    mutable int reads = 0;
};

} // namespace

TEST(GridModel, aCellSourceAnswersForItsBlockAndWrittenCellsBecomeTheGrids) {
    GridModel grid;
    grid.setRows(5);
    grid.setCols(2);
    grid.setText(0, 0, s("Kopf"));
    auto source = std::make_shared<NumberSource>();
    // The four numbers are first and last row, then first and last column. The block may reach
    // past the present two columns: the grid answers from it once setCols(6) has made room.
    grid.setCellSource(source, {1, 3, 2, 5});
    grid.setCols(6);
    grid.setText(0, 4, s("Profil"));
    // The source gives no alignment for column 2, so this setting applies to its cells inside the
    // block too.
    grid.setColAlignment(2, CellAlignment::RightTop);

    struct Case {
        int row;
        int col;
        const char* text;
        std::optional<double> number;
        qint64 back;
        const char* picture;
        CellAlignment alignment;
    } cases[] = {
        {1, 2, "12,0", 12.0, DefaultColor, "", CellAlignment::RightTop},
        {2, 5, "25,0", 25.0, DefaultColor, "", CellAlignment::RightCenter},
        {3, 3, "33,0", 33.0, rgbColor(224, 224, 224), "", CellAlignment::RightCenter},
        {3, 4, "x", 34.0, rgbColor(224, 224, 224), "symbol2", CellAlignment::CenterTop},
        // Outside the block: the grid's own cells.
        {0, 4, "Profil", std::nullopt, DefaultColor, "", CellAlignment::LeftCenter},
        {4, 2, "", std::nullopt, DefaultColor, "", CellAlignment::RightTop},
        {0, 0, "Kopf", std::nullopt, DefaultColor, "", CellAlignment::LeftCenter},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.text(c.row, c.col), s(c.text)) << c.row << "/" << c.col;
        EXPECT_EQ(grid.number(c.row, c.col), c.number) << c.row << "/" << c.col;
        EXPECT_EQ(grid.backColor(c.row, c.col), c.back) << c.row << "/" << c.col;
        EXPECT_EQ(grid.picture(c.row, c.col), s(c.picture)) << c.row << "/" << c.col;
        EXPECT_EQ(grid.alignment(c.row, c.col), c.alignment) << c.row << "/" << c.col;
        // Written out in UTF-8 as it reads.
        std::string written = "|";
        grid.appendText(c.row, c.col, written);
        EXPECT_EQ(written, "|" + std::string(c.text)) << c.row << "/" << c.col;
    }

    // Rows the grid no longer has are not read from the source.
    grid.setRows(3);
    EXPECT_EQ(errorNumberOf([&] { grid.text(3, 3); }), 30009);
    // Dropping rows does not shorten the block, so row 3 comes from the source again as soon as
    // the grid has it back.
    grid.setRows(5);
    EXPECT_EQ(grid.text(3, 3), s("33,0"));

    // A written cell of the block keeps what the source gave and what was written.
    grid.setForeColor(2, 3, 255);
    EXPECT_EQ(grid.text(2, 3), s("23,0"));
    EXPECT_EQ(grid.foreColor(2, 3), 255);
    const int reads = source->reads;
    EXPECT_EQ(grid.text(2, 3), s("23,0"));
    EXPECT_EQ(source->reads, reads);

    // Narrowing drops the columns; clear() ends the source and empties every cell.
    grid.setCols(4);
    EXPECT_EQ(grid.text(1, 3), s("13,0"));
    grid.clear();
    EXPECT_EQ(grid.cellSource(), nullptr);
    EXPECT_EQ(grid.text(1, 3), QString());
    EXPECT_EQ(grid.text(0, 0), QString());
    // Widening again must not revive the block: (1,2) lay in it and now reads empty.
    grid.setCols(6);
    grid.setText(4, 5, s("wieder"));
    EXPECT_EQ(grid.text(4, 5), s("wieder"));
    EXPECT_EQ(grid.text(1, 2), QString());
}

} // namespace aw::workspace
