/*
 * Runs workbooks through writeXlsx and checks what ends up on disk. A test builds Sheet values
 * with small helpers, writeAndRead writes them into the fixture's folder and reads the file back
 * with inspectXlsx, and the expectations look at the resulting XlsxBook. Indexes in the model
 * count from 0 while the file counts from 1, so row 2, column 1 is checked as B3. Tests for
 * refused input call writeXlsx directly and look at the message and the folder. The questionnaire
 * is checked twice by the same function: freshly written and as a stored file.
 */
#include "TestEnvironment.h"
#include "XlsxInspect.h"
#include "exchange/Workbook.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace aw::exchange {

namespace {

using test::cellReference;
using test::inspectXlsx;
using test::TestEnvironment;
using test::XlsxBook;
using test::XlsxSheet;

// The missing number is what marks the cell as text. An empty text with a format gives a blank
// formatted cell, which several tests use.
Cell textCell(int column, const QString& text, const CellFormat& format = {}) {
    return Cell{column, text, std::nullopt, format};
}

// The text stays empty and the number is set, so a 0 is still a value and not a blank cell.
Cell numberCell(int column, double number, const CellFormat& format = {}) {
    return Cell{column, QString(), number, format};
}

// index counts from 0, so index 9 is row 10 in the file. Without a height the row is expected to
// come back without customHeight.
Row makeRow(int index, std::vector<Cell> cells, std::optional<double> height = std::nullopt,
            bool hidden = false) {
    return Row{index, std::move(cells), height, hidden};
}

Sheet namedSheet(const QString& name) {
    Sheet sheet;
    sheet.name = name;
    return sheet;
}

// Gives each test its own TestEnvironment and one target path inside it. GoogleTest builds a new
// fixture for each test, so a file written by one test is not the starting point of the next.
class XlsxWriterTest : public ::testing::Test {
protected:
    // Writes the workbook and reads it back; fails the test when either does not work.
    XlsxBook writeAndRead(const Workbook& workbook) {
        // These are EXPECT checks because ASSERT needs a function that returns void. After a
        // failure the test therefore goes on with an incomplete book, and sheets.at(0) throws
        // instead of reading past the end.
        QString error;
        EXPECT_TRUE(writeXlsx(workbook, m_path, &error)) << error.toStdString();
        XlsxBook book = inspectXlsx(m_path);
        EXPECT_TRUE(book.ok) << book.error.toStdString();
        return book;
    }

    // The names in the target's folder: the written file and nothing left over.
    QStringList folderEntries() const {
        // Hidden files are listed too, so that a leftover temporary file with a leading dot would
        // show up. The filter leaves folders out.
        return QDir(m_env.root()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Must stay declared before m_path, whose initializer calls m_env.path(); members are
    // initialized in the order of their declaration.
    TestEnvironment m_env;
    QString m_path = m_env.path(QStringLiteral("Auswertung.xlsx"));
};

TEST_F(XlsxWriterTest, writesSheetsInOrderWithTextsAndNumbers) {
    Sheet first = namedSheet(QStringLiteral("Übersicht"));
    // The second text looks like a formula but is given as text, and the row ends with a negative
    // number and a zero. The zero shows whether the writer confuses it with an empty cell.
    first.rows.push_back(makeRow(0, {textCell(0, QStringLiteral("Größe der Anbieter")),
                                     textCell(1, QStringLiteral("=SUMME(A1:A3)")), numberCell(2, 42.5),
                                     numberCell(3, -3), numberCell(4, 0)}));
    // The 40000 characters exceed what a cell of this format can hold, 32767, and the expected
    // value below is cut to that length. Column 27 is the two-letter reference AB, and column
    // 16383 is XFD, the last one. Row index 1 is left out on purpose.
    first.rows.push_back(makeRow(2, {textCell(0, QString(40000, u'x')), textCell(27, QStringLiteral("AB")),
                                     textCell(16383, QStringLiteral("XFD"))}));
    Sheet second = namedSheet(QStringLiteral("Kriterien"));
    second.rows.push_back(makeRow(4, {textCell(1, QStringLiteral("äöüß €"))}));
    const XlsxBook book = writeAndRead(Workbook{{first, second}});

    EXPECT_EQ(book.sheetNames, (QStringList{QStringLiteral("Übersicht"), QStringLiteral("Kriterien")}));
    const XlsxSheet& s = book.sheets.at(0);
    EXPECT_EQ(s.cells.at("A1").value, QStringLiteral("Größe der Anbieter"));
    EXPECT_EQ(s.cells.at("B1").value, QStringLiteral("=SUMME(A1:A3)"));
    EXPECT_TRUE(s.cells.at("B1").formula.isEmpty());
    // Text may be stored in the shared table or inside the cell; the test accepts either and only
    // rules out other types such as a formula result.
    EXPECT_TRUE(s.cells.at("B1").type == u"s" || s.cells.at("B1").type == u"inlineStr");
    // Numbers carry no type attribute, so the type reads as an empty string.
    EXPECT_EQ(s.cells.at("C1").type, QString());
    EXPECT_DOUBLE_EQ(s.cells.at("C1").value.toDouble(), 42.5);
    EXPECT_DOUBLE_EQ(s.cells.at("D1").value.toDouble(), -3);
    EXPECT_EQ(s.cells.at("E1").value, QStringLiteral("0"));
    EXPECT_EQ(s.cells.at("A3").value, QString(32767, u'x'));
    EXPECT_EQ(s.cells.at("AB3").value, QStringLiteral("AB"));
    EXPECT_EQ(s.cells.at("XFD3").value, QStringLiteral("XFD"));
    // The row that was skipped in the model must not appear with a cell in the file.
    EXPECT_EQ(s.cells.count("A2"), 0u);
    EXPECT_EQ(book.sheets.at(1).cells.at("B5").value, QStringLiteral("äöüß €"));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Auswertung.xlsx")});
}

TEST_F(XlsxWriterTest, emptyCellsKeepOnlyANonDefaultFormat) {
    CellFormat green;
    green.fill = Fill::Green;
    Sheet sheet = namedSheet(QStringLiteral("Blatt"));
    // Both cells have an empty text. Only the green one has something to keep, so B1 must be
    // absent while A1 is written as a blank cell.
    sheet.rows.push_back(makeRow(0, {textCell(0, QString(), green), textCell(1, QString())}));
    const XlsxBook book = writeAndRead(Workbook{{sheet}});

    const XlsxSheet& s = book.sheets.at(0);
    // This has to be an ASSERT, because at("A1") on the next line would throw if the cell were
    // missing.
    ASSERT_EQ(s.cells.count("A1"), 1u);
    EXPECT_TRUE(s.cells.at("A1").value.isEmpty());
    EXPECT_EQ(book.style(s, QStringLiteral("A1")).fillRgb, QStringLiteral("FFCCFFCC"));
    EXPECT_EQ(s.cells.count("B1"), 0u);
}

TEST_F(XlsxWriterTest, everyFormatFieldReachesTheFile) {
    // One row of the table: the format given to the writer and the style the file must then
    // contain. The name appears in the trace of a failure.
    struct Case {
        const char* name;
        CellFormat format;
        test::XlsxStyle expected;
    };
    // Starts from a default CellFormat and applies one change, so that a case names only the field
    // it is about.
    auto with = [](auto change) {
        CellFormat f;
        change(f);
        return f;
    };
    // Builds the expected style the same way. The number format and fill pattern are set first
    // because a default XlsxStyle has empty strings there, while the default style read from a
    // file says General and none.
    auto style = [](auto change) {
        test::XlsxStyle s;
        s.numberFormat = QStringLiteral("General");
        s.fillPattern = QStringLiteral("none");
        change(s);
        return s;
    };
    const std::vector<Case> cases{
        {"default", CellFormat{}, style([](auto&) {})},
        {"bold", with([](CellFormat& f) { f.bold = true; }), style([](auto& s) { s.bold = true; })},
        {"wrap", with([](CellFormat& f) { f.wrap = true; }), style([](auto& s) { s.wrap = true; })},
        {"left", with([](CellFormat& f) { f.horizontal = HAlign::Left; }),
         style([](auto& s) { s.horizontal = QStringLiteral("left"); })},
        {"center", with([](CellFormat& f) { f.horizontal = HAlign::Center; }),
         style([](auto& s) { s.horizontal = QStringLiteral("center"); })},
        {"right", with([](CellFormat& f) { f.horizontal = HAlign::Right; }),
         style([](auto& s) { s.horizontal = QStringLiteral("right"); })},
        {"top", with([](CellFormat& f) { f.vertical = VAlign::Top; }),
         style([](auto& s) { s.vertical = QStringLiteral("top"); })},
        {"middle", with([](CellFormat& f) { f.vertical = VAlign::Center; }),
         style([](auto& s) { s.vertical = QStringLiteral("center"); })},
        {"upwards", with([](CellFormat& f) { f.rotation = 90; }), style([](auto& s) { s.rotation = 90; })},
        {"text", with([](CellFormat& f) { f.numberFormat = QStringLiteral("@"); }),
         style([](auto& s) { s.numberFormat = QStringLiteral("@"); })},
        {"integer", with([](CellFormat& f) { f.numberFormat = QStringLiteral("0"); }),
         style([](auto& s) { s.numberFormat = QStringLiteral("0"); })},
        {"one decimal", with([](CellFormat& f) { f.numberFormat = QStringLiteral("0.0"); }),
         style([](auto& s) { s.numberFormat = QStringLiteral("0.0"); })},
        {"percent", with([](CellFormat& f) { f.numberFormat = QStringLiteral("0%"); }),
         style([](auto& s) { s.numberFormat = QStringLiteral("0%"); })},
        {"green", with([](CellFormat& f) { f.fill = Fill::Green; }), style([](auto& s) {
             s.fillPattern = QStringLiteral("solid");
             s.fillRgb = QStringLiteral("FFCCFFCC");
         })},
        {"grey", with([](CellFormat& f) { f.fill = Fill::Grey; }), style([](auto& s) {
             s.fillPattern = QStringLiteral("solid");
             s.fillRgb = QStringLiteral("FFC0C0C0");
         })},
        {"border", with([](CellFormat& f) { f.border = true; }), style([](auto& s) {
             s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = QStringLiteral("thin");
         })},
        {"unlocked", with([](CellFormat& f) { f.locked = false; }), style([](auto& s) { s.locked = false; })},
        {"all at once", with([](CellFormat& f) {
             // Combines several fields in one format, to show that setting one does not drop
             // another. Its result must also stay distinct from the single-field styles above.
             f.bold = f.wrap = f.border = true;
             f.horizontal = HAlign::Center;
             f.vertical = VAlign::Top;
             f.fill = Fill::Grey;
             f.locked = false;
         }),
         style([](auto& s) {
             s.bold = s.wrap = true;
             s.horizontal = QStringLiteral("center");
             s.vertical = QStringLiteral("top");
             s.fillPattern = QStringLiteral("solid");
             s.fillRgb = QStringLiteral("FFC0C0C0");
             s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = QStringLiteral("thin");
             s.locked = false;
         })},
    };
    // Each format twice, so that equal formats share one style.
    Sheet sheet = namedSheet(QStringLiteral("Formate"));
    // Case i goes into row i, once as a number in column A and once as text in column B. With 18
    // cases that makes 36 cells.
    for (size_t i = 0; i < cases.size(); ++i) {
        sheet.rows.push_back(
            makeRow(static_cast<int>(i), {numberCell(0, 1.5, cases[i].format),
                                          textCell(1, QStringLiteral("x"), cases[i].format)}));
    }
    const XlsxBook book = writeAndRead(Workbook{{sheet}});
    const XlsxSheet& s = book.sheets.at(0);

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const int row = static_cast<int>(i);
        // Read through the number cell only; the last check of the loop shows that the text cell
        // has the same style index, so it needs no comparison of its own.
        const test::XlsxStyle actual = book.style(s, cellReference(row, 0));
        const test::XlsxStyle& expected = cases[i].expected;
        EXPECT_EQ(actual.bold, expected.bold);
        EXPECT_EQ(actual.wrap, expected.wrap);
        EXPECT_EQ(actual.horizontal, expected.horizontal);
        EXPECT_EQ(actual.vertical, expected.vertical);
        EXPECT_EQ(actual.rotation, expected.rotation);
        EXPECT_EQ(actual.numberFormat, expected.numberFormat);
        EXPECT_EQ(actual.fillPattern, expected.fillPattern);
        EXPECT_EQ(actual.fillRgb, expected.fillRgb);
        EXPECT_EQ(actual.borderLeft, expected.borderLeft);
        EXPECT_EQ(actual.borderRight, expected.borderRight);
        EXPECT_EQ(actual.borderTop, expected.borderTop);
        EXPECT_EQ(actual.borderBottom, expected.borderBottom);
        EXPECT_EQ(actual.locked, expected.locked);
        EXPECT_EQ(s.cells.at(cellReference(row, 0)).style, s.cells.at(cellReference(row, 1)).style);
    }
    // The default format plus one per other case.
    EXPECT_EQ(book.styles.size(), cases.size());
}

TEST_F(XlsxWriterTest, rowsAndColumnsKeepSizesAndHiddenState) {
    CellFormat unlocked;
    unlocked.locked = false;
    Sheet sheet = namedSheet(QStringLiteral("Blatt"));
    // First and last column count from 0 and are both included: 1 to 3 becomes min 2 and max 4 in
    // the file, and 255 becomes 256. The last field is an optional format for the whole column.
    sheet.columns = {Column{0, 0, 40.0, false, std::nullopt}, Column{1, 3, 12.5, false, unlocked},
                     Column{255, 255, 8.43, true, std::nullopt}};
    // The three rows differ in one thing each: a height of its own, the hidden flag, and neither
    // of them.
    sheet.rows.push_back(makeRow(0, {textCell(0, QStringLiteral("Kopf"))}, 30.0, false));
    sheet.rows.push_back(makeRow(1, {textCell(0, QStringLiteral("versteckt"))}, std::nullopt, true));
    sheet.rows.push_back(makeRow(2, {textCell(0, QStringLiteral("normal"))}));
    const XlsxBook book = writeAndRead(Workbook{{sheet}});
    const XlsxSheet& s = book.sheets.at(0);

    ASSERT_EQ(s.columns.size(), 3u);
    EXPECT_EQ(s.columns[0].min, 1);
    EXPECT_EQ(s.columns[0].max, 1);
    EXPECT_NEAR(s.columns[0].width, 40.71, 0.01); // the file counts the cell padding in
    EXPECT_FALSE(s.columns[0].hidden);
    EXPECT_EQ(s.columns[1].min, 2);
    EXPECT_EQ(s.columns[1].max, 4);
    // The numbers fit digits 7 pixels wide with 5 pixels of padding: 12.5 characters make 87.5,
    // rounded to 88, and 93 / 7 is 13.29. In the same way 40 characters give 285 / 7, which is
    // 40.71.
    EXPECT_NEAR(s.columns[1].width, 13.29, 0.01);
    // The column's format is checked through its style index, because no cell in B to D was
    // written that could carry it.
    EXPECT_FALSE(book.styles.at(static_cast<size_t>(s.columns[1].style)).locked);
    EXPECT_EQ(s.columns[2].min, 256);
    EXPECT_TRUE(s.columns[2].hidden);

    // The keys of rows count from 1, so at(1) is the row that was made with index 0.
    EXPECT_DOUBLE_EQ(s.rows.at(1).height, 30.0);
    EXPECT_TRUE(s.rows.at(1).customHeight);
    EXPECT_FALSE(s.rows.at(1).hidden);
    EXPECT_TRUE(s.rows.at(2).hidden);
    EXPECT_FALSE(s.rows.at(3).hidden);
    EXPECT_FALSE(s.rows.at(3).customHeight);
    // Hiding a row must not drop its contents.
    EXPECT_EQ(s.cells.at("A2").value, QStringLiteral("versteckt"));
}

TEST_F(XlsxWriterTest, listValidationsReadTheirEntriesFromTheSheet) {
    Sheet sheet = namedSheet(QStringLiteral("Fragen"));
    // The fields are first row, last row, column and source, counted from 0. Rows 2 to 40 in
    // column 3 become D3:D41, and the single row 5 in column 0 becomes A6 without a colon.
    sheet.validations = {ListValidation{2, 40, 3, QStringLiteral("=$IV$10:$IV$11")},
                         ListValidation{5, 5, 0, QStringLiteral("=$IV$1:$IV$4")}};
    // Column 255 is IV, so these two rows fill IV10 and IV11, the source of the first list. The
    // second list's source stays empty, as the validation itself is all that is checked for it.
    sheet.rows.push_back(makeRow(9, {textCell(255, QStringLiteral("ja"))}));
    sheet.rows.push_back(makeRow(10, {textCell(255, QStringLiteral("nein"))}));
    const XlsxBook book = writeAndRead(Workbook{{sheet}});
    const XlsxSheet& s = book.sheets.at(0);

    ASSERT_EQ(s.validations.size(), 2u);
    // The leading equals sign of the source is expected to be gone in the file. The two entries
    // are compared by position, so the writer must keep their order.
    const std::vector<std::pair<QString, QString>> expected{
        {QStringLiteral("D3:D41"), QStringLiteral("$IV$10:$IV$11")},
        {QStringLiteral("A6"), QStringLiteral("$IV$1:$IV$4")}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const test::XlsxValidation& v = s.validations[i];
        EXPECT_EQ(v.attributes.value(QStringLiteral("type")), QStringLiteral("list"));
        EXPECT_EQ(v.attributes.value(QStringLiteral("sqref")), expected[i].first);
        EXPECT_EQ(v.formula1, expected[i].second);
        EXPECT_EQ(v.attributes.value(QStringLiteral("allowBlank")), QStringLiteral("1"));
        EXPECT_EQ(v.attributes.value(QStringLiteral("showInputMessage")), QStringLiteral("1"));
        EXPECT_EQ(v.attributes.value(QStringLiteral("showErrorMessage")), QStringLiteral("1"));
        // Stop is the default error style; showDropDown="1" would hide the list.
        EXPECT_FALSE(v.attributes.contains(QStringLiteral("errorStyle")));
        EXPECT_FALSE(v.attributes.contains(QStringLiteral("showDropDown")));
        // No title for an error or a prompt was given, so the attributes must be absent and not
        // merely empty.
        EXPECT_FALSE(v.attributes.contains(QStringLiteral("errorTitle")));
        EXPECT_FALSE(v.attributes.contains(QStringLiteral("promptTitle")));
    }
    EXPECT_EQ(s.cells.at("IV10").value, QStringLiteral("ja"));
}

// One validation per list and column for a whole sheet, its rows joined into ranges, so that a
// spreadsheet program opens a large questionnaire quickly; every cell keeps its own list.
TEST_F(XlsxWriterTest, validationsOfOneListAreJoinedIntoOne) {
    Sheet sheet = namedSheet(QStringLiteral("Fragen"));
    const QString yesNo = QStringLiteral("=$IV$10:$IV$11");
    const QString marks = QStringLiteral("=$IV$40:$IV$45");
    // With 1 added, the rows are 2 to 4, 7 to 8 and 21. Neighbours join into a range and the gaps
    // start a new one, which gives C2:C4 C7:C8 C21.
    for (int row : {1, 2, 3, 6, 7, 20}) {
        sheet.validations.push_back(ListValidation{row, row, 2, yesNo});
    }
    // These rows lie in the gaps of the first list in the same column, so joining by column alone
    // would give cells the wrong list.
    sheet.validations.push_back(ListValidation{4, 5, 2, marks});
    sheet.validations.push_back(ListValidation{8, 8, 2, marks});
    // The same source as the first list but in another column, which must stay a validation of its
    // own: D10.
    sheet.validations.push_back(ListValidation{9, 9, 3, yesNo});
    // The second sheet has no validations; it shows that the ones joined for the first sheet do
    // not carry over.
    const XlsxBook book = writeAndRead(Workbook{{sheet, namedSheet(QStringLiteral("Leer"))}});
    const XlsxSheet& s = book.sheets.at(0);
    ASSERT_EQ(s.validations.size(), 3u);
    const std::vector<std::pair<QString, QString>> expected{
        {QStringLiteral("C2:C4 C7:C8 C21"), QStringLiteral("$IV$10:$IV$11")},
        {QStringLiteral("C5:C6 C9"), QStringLiteral("$IV$40:$IV$45")},
        {QStringLiteral("D10"), QStringLiteral("$IV$10:$IV$11")}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(s.validations[i].attributes.value(QStringLiteral("sqref")), expected[i].first) << i;
        EXPECT_EQ(s.validations[i].formula1, expected[i].second) << i;
    }
    EXPECT_TRUE(book.sheets.at(1).validations.empty());
}

TEST_F(XlsxWriterTest, commentProtectionAndFrozenPanes) {
    CellFormat unlocked;
    unlocked.locked = false;
    Sheet sheet = namedSheet(QStringLiteral("Fragen"));
    // The comment sits at row 0, column 2, which is C1, and the last field asks for it to be shown
    // permanently. The third sheet has the same with false.
    sheet.comment = Comment{0, 2, QStringLiteral("Bitte nur die grünen Zellen ausfüllen."), true};
    // The freeze values are counts as well as indexes: 3 rows and 2 columns stay fixed, and the
    // first cell that scrolls is row 3, column 2, or C4.
    sheet.freezeRow = 3;
    sheet.freezeColumn = 2;
    // The second field tells whether locked cells may be selected. The file states the opposite:
    // selectLockedCells="1" forbids it, so false here is expected as 1 below, and true on the
    // second sheet as no attribute.
    sheet.protection = Protection{QStringLiteral("geheim"), false};
    for (int r = 0; r < 5; ++r) {
        // Column D gets blank cells that exist only for their unlocked format, so that the sheet
        // has both kinds of cell to compare.
        sheet.rows.push_back(
            makeRow(r, {textCell(0, QStringLiteral("Frage")), textCell(3, QString(), unlocked)}));
    }
    Sheet open = namedSheet(QStringLiteral("Offen"));
    open.protection = Protection{QString(), true};
    open.freezeRow = 1;
    Sheet quiet = namedSheet(QStringLiteral("Leise"));
    quiet.comment = Comment{4, 0, QStringLiteral("verborgen"), false};
    const XlsxBook book = writeAndRead(Workbook{{sheet, open, quiet}});

    const XlsxSheet& s = book.sheets.at(0);
    EXPECT_EQ(s.comments.value(QStringLiteral("C1")),
              QStringLiteral("Bitte nur die grünen Zellen ausfüllen."));
    // Whether a comment is shown is part of the drawing and not of the comment's text, so it is
    // looked up in the VML.
    EXPECT_TRUE(s.commentShapes.contains(QStringLiteral("visibility:visible")));
    EXPECT_EQ(book.sheets.at(2).comments.value(QStringLiteral("A5")), QStringLiteral("verborgen"));
    EXPECT_TRUE(book.sheets.at(2).commentShapes.contains(QStringLiteral("visibility:hidden")));
    ASSERT_TRUE(s.protectedSheet);
    // The stored value is a hash, and here it only has to be present; expectQuestionnaire compares
    // it exactly.
    EXPECT_FALSE(s.protection.value(QStringLiteral("password")).isEmpty());
    EXPECT_EQ(s.protection.value(QStringLiteral("sheet")), QStringLiteral("1"));
    EXPECT_EQ(s.protection.value(QStringLiteral("selectLockedCells")), QStringLiteral("1"));
    EXPECT_FALSE(s.protection.contains(QStringLiteral("selectUnlockedCells")));
    EXPECT_FALSE(book.style(s, QStringLiteral("D2")).locked);
    EXPECT_TRUE(book.style(s, QStringLiteral("A2")).locked);
    EXPECT_EQ(s.pane.value(QStringLiteral("state")), QStringLiteral("frozen"));
    EXPECT_EQ(s.pane.value(QStringLiteral("xSplit")), QStringLiteral("2"));
    EXPECT_EQ(s.pane.value(QStringLiteral("ySplit")), QStringLiteral("3"));
    EXPECT_EQ(s.pane.value(QStringLiteral("topLeftCell")), QStringLiteral("C4"));

    // This sheet has no password, no comment and only a frozen row. Attributes for what was not
    // asked for must be absent, and the first scrolling cell is A2.
    const XlsxSheet& o = book.sheets.at(1);
    ASSERT_TRUE(o.protectedSheet);
    EXPECT_FALSE(o.protection.contains(QStringLiteral("password")));
    EXPECT_FALSE(o.protection.contains(QStringLiteral("selectLockedCells")));
    EXPECT_TRUE(o.comments.isEmpty());
    EXPECT_EQ(o.pane.value(QStringLiteral("ySplit")), QStringLiteral("1"));
    EXPECT_FALSE(o.pane.contains(QStringLiteral("xSplit")));
    EXPECT_EQ(o.pane.value(QStringLiteral("topLeftCell")), QStringLiteral("A2"));
}

TEST_F(XlsxWriterTest, mergedAreasKeepTheirFirstCellAndItsFormat) {
    CellFormat grey;
    grey.fill = Fill::Grey;
    grey.border = true;
    CellFormat green;
    green.fill = Fill::Green;
    Sheet sheet = namedSheet(QStringLiteral("Blatt"));
    // A merge over three rows whose middle row has cells of its own beside the area.
    sheet.merges = {Merge{0, 0, 0, 3}, Merge{2, 1, 4, 2}, Merge{6, 0, 6, 0}};
    sheet.rows.push_back(makeRow(0, {textCell(0, QStringLiteral("Kapitel"), grey)}));
    sheet.rows.push_back(makeRow(2, {numberCell(0, 7), textCell(1, QStringLiteral("Feld"), green)}));
    // The cell in column 2 lies inside B3:C5 and has a text of its own, while the one in column 0
    // lies outside. Both must survive.
    sheet.rows.push_back(
        makeRow(3, {textCell(0, QStringLiteral("daneben")), textCell(2, QStringLiteral("eigen"))}));
    sheet.rows.push_back(makeRow(6, {textCell(0, QStringLiteral("danach"))}));
    const XlsxBook book = writeAndRead(Workbook{{sheet}});
    const XlsxSheet& s = book.sheets.at(0);

    EXPECT_EQ(s.merges, (QStringList{QStringLiteral("A1:D1"), QStringLiteral("B3:C5")}));
    EXPECT_EQ(s.cells.at("A1").value, QStringLiteral("Kapitel"));
    // The model has no cells here. They must be written with the first cell's format, so that fill
    // and border cover the whole area.
    for (const char* reference : {"B1", "C1", "D1"}) {
        SCOPED_TRACE(reference);
        EXPECT_EQ(book.style(s, QString::fromLatin1(reference)).fillRgb, QStringLiteral("FFC0C0C0"));
        EXPECT_EQ(book.style(s, QString::fromLatin1(reference)).borderTop, QStringLiteral("thin"));
    }
    EXPECT_EQ(s.cells.at("B3").value, QStringLiteral("Feld"));
    EXPECT_DOUBLE_EQ(s.cells.at("A3").value.toDouble(), 7);
    // B5 and C5 belong to a row that the model does not have at all, so the writer has to create
    // it for the merge. C4 is left out of this list because it has its own cell.
    for (const char* reference : {"C3", "B4", "B5", "C5"}) {
        SCOPED_TRACE(reference);
        EXPECT_EQ(book.style(s, QString::fromLatin1(reference)).fillRgb, QStringLiteral("FFCCFFCC"));
    }
    EXPECT_EQ(s.cells.at("C4").value, QStringLiteral("eigen"));
    EXPECT_EQ(s.cells.at("A4").value, QStringLiteral("daneben"));
    EXPECT_EQ(s.cells.at("A7").value, QStringLiteral("danach"));
    // Column A of the created row is outside the area and must stay without a cell.
    EXPECT_EQ(s.cells.count("A5"), 0u);
}

TEST_F(XlsxWriterTest, pageSetupAndPrintTitles) {
    Sheet both = namedSheet(QStringLiteral("Kriterien Liste"));
    // The four numbers are first and last repeated row, then first and last repeated column,
    // counted from 0; -1 means none. The next sheet shows the order: 2, 2, -1, -1 repeats only row
    // 3.
    both.pageSetup = PageSetup{true, true, 0, 1, 0, 1};
    Sheet rows = namedSheet(QStringLiteral("Zeilen"));
    rows.pageSetup = PageSetup{true, true, 2, 2, -1, -1};
    Sheet plain = namedSheet(QStringLiteral("Hoch"));
    plain.pageSetup = PageSetup{false, false, -1, -1, -1, -1};
    plain.rows.push_back(makeRow(0, {textCell(0, QStringLiteral("x"))}));
    const XlsxBook book = writeAndRead(Workbook{{both, rows, plain}});

    // The number after @ is the sheet's position, counted from 0. Columns come before rows in the
    // text, and a sheet name with a space is quoted in both halves, while Zeilen needs no quotes.
    EXPECT_EQ(book.definedNames.value(QStringLiteral("_xlnm.Print_Titles@0")),
              QStringLiteral("'Kriterien Liste'!$A:$B,'Kriterien Liste'!$1:$2"));
    EXPECT_EQ(book.definedNames.value(QStringLiteral("_xlnm.Print_Titles@1")),
              QStringLiteral("Zeilen!$3:$3"));
    EXPECT_FALSE(book.definedNames.contains(QStringLiteral("_xlnm.Print_Titles@2")));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(book.sheets.at(i).pageSetup.value(QStringLiteral("orientation")),
                  QStringLiteral("landscape"));
        EXPECT_EQ(book.sheets.at(i).printOptions.value(QStringLiteral("gridLines")), QStringLiteral("1"));
    }
    EXPECT_EQ(book.sheets.at(2).pageSetup.value(QStringLiteral("orientation")), QStringLiteral("portrait"));
    // The attribute must be missing, since the third sheet did not ask for grid lines.
    EXPECT_FALSE(book.sheets.at(2).printOptions.contains(QStringLiteral("gridLines")));
}

TEST_F(XlsxWriterTest, rejectedSheetNamesLeaveTheExistingFileAlone) {
    struct Case {
        QString name;
        QString reason;
    };
    // One character more than the 31 that a sheet name may have.
    const QString tooLong(32, u'N');
    const std::vector<Case> cases{
        {tooLong, QStringLiteral("Der Name des Tabellenblatts „%1“ ist länger als 31 Zeichen.").arg(tooLong)},
        {QStringLiteral("Ja/Nein"),
         QStringLiteral("Der Name des Tabellenblatts „Ja/Nein“ enthält eines der Zeichen [ ] : * ? / \\.")},
        {QStringLiteral("'Zitat"),
         QStringLiteral("Der Name des Tabellenblatts „'Zitat“ beginnt oder endet mit einem Apostroph.")},
        {QStringLiteral("ERSTES"),
         QStringLiteral("Der Name des Tabellenblatts „ERSTES“ kommt mehrfach vor.")},
        {QString(), QStringLiteral("Ein Tabellenblatt hat keinen Namen.")},
    };
    // The target already exists with known contents, so the test can see whether a refused
    // workbook touches it.
    QFile existing(m_path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("bisher");
    existing.close();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The first sheet is valid and has a cell, so the refusal must come from the second one.
        // Its name also differs from ERSTES only in case, which has to count as a duplicate.
        Sheet first = namedSheet(QStringLiteral("Erstes"));
        first.rows.push_back(makeRow(0, {textCell(0, QStringLiteral("x"))}));
        QString error;
        EXPECT_FALSE(writeXlsx(Workbook{{first, namedSheet(c.name)}}, m_path, &error));
        // The message has two lines: the path that could not be written and the reason for this
        // case.
        EXPECT_EQ(error, QStringLiteral("Die Excel-Datei %1 konnte nicht geschrieben werden.\n").arg(m_path) +
                             c.reason);
        ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
        EXPECT_EQ(existing.readAll(), QByteArray("bisher"));
        existing.close();
        // Nothing but the old file may be left, so a temporary file must be gone after a refusal
        // too.
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Auswertung.xlsx")});
    }
}

TEST_F(XlsxWriterTest, cellsTheSheetCannotHoldAreReported) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
    };
    // Indexes count from 0, so column 16384 and row 1048576 are each one past the last. The other
    // two cases show that row indexes must rise strictly: neither going back nor repeating one is
    // accepted.
    const std::vector<Case> cases{
        {"column after XFD", {makeRow(0, {textCell(16384, QStringLiteral("x"))})}},
        {"row after the last", {makeRow(1048576, {textCell(0, QStringLiteral("x"))})}},
        {"rows out of order",
         {makeRow(5, {textCell(0, QStringLiteral("x"))}), makeRow(2, {numberCell(0, 1)})}},
        {"row twice", {makeRow(2, {textCell(0, QStringLiteral("x"))}), makeRow(2, {numberCell(1, 1)})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet sheet = namedSheet(QStringLiteral("Blatt"));
        sheet.rows = c.rows;
        QString error;
        EXPECT_FALSE(writeXlsx(Workbook{{sheet}}, m_path, &error));
        // Only the first line is fixed here; the reason after it may be worded freely and is
        // printed when the check fails.
        EXPECT_TRUE(error.startsWith(
            QStringLiteral("Die Excel-Datei %1 konnte nicht geschrieben werden.\n").arg(m_path)))
            << error.toStdString();
        // There was no file before, so the folder must be empty: a sheet that fails part of the
        // way leaves no partial file behind.
        EXPECT_TRUE(folderEntries().isEmpty());
    }
}

TEST_F(XlsxWriterTest, unwritableTargetIsReported) {
    // A folder that does not exist, and a "folder" that is a file (root may write anywhere else).
    QFile blocker(m_env.path(QStringLiteral("Datei")));
    // Creates an empty file whose name is then used as a folder. This fails on any account,
    // whereas a test based on permissions would not stop root.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const QString& folder : {m_env.path(QStringLiteral("fehlt")), blocker.fileName()}) {
        const QString path = folder + QStringLiteral("/Auswertung.xlsx");
        QString error;
        EXPECT_FALSE(writeXlsx(Workbook{{namedSheet(QStringLiteral("Blatt"))}}, path, &error));
        // The folder appears with the platform's separators, the file's path as it was passed in.
        // Both go through one arg() call, so a percent sign in the path is not taken for a
        // placeholder.
        EXPECT_EQ(error, QStringLiteral("Die Excel-Datei %1 konnte nicht geschrieben werden.\n"
                                        "Im Ordner %2 kann keine Datei angelegt werden.")
                             .arg(path, QDir::toNativeSeparators(folder)));
    }
    // Only the blocking file is there; neither attempt left an output or temporary file beside it.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Datei")});
}

TEST_F(XlsxWriterTest, replacesAnExistingFile) {
    QFile existing(m_path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // These bytes are no valid archive, so writeAndRead can succeed only if the old contents are
    // replaced as a whole.
    existing.write("alt");
    existing.close();
    Sheet sheet = namedSheet(QStringLiteral("Neu"));
    sheet.rows.push_back(makeRow(0, {textCell(0, QStringLiteral("neu"))}));
    const XlsxBook book = writeAndRead(Workbook{{sheet}});
    EXPECT_EQ(book.sheets.at(0).cells.at("A1").value, QStringLiteral("neu"));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Auswertung.xlsx")});
}

TEST_F(XlsxWriterTest, largeSheetIsWrittenRowByRow) {
    // The references below depend on these two numbers: the last row is 50000 and the last column
    // E. Changing them means changing the expected cells as well.
    constexpr int rowCount = 50000;
    constexpr int columnCount = 5;
    CellFormat green;
    green.fill = Fill::Green;
    green.locked = false;
    Sheet sheet = namedSheet(QStringLiteral("Groß"));
    sheet.rows.reserve(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        Row row = makeRow(r, {});
        for (int c = 0; c < columnCount; ++c) {
            // Columns A, C and E get green, unlocked text and B and D plain numbers, so each row
            // mixes both kinds of cell and two formats.
            if (c % 2 == 0) {
                row.cells.push_back(textCell(c, QStringLiteral("Text %1/%2").arg(r).arg(c), green));
            } else {
                // The value encodes its position. Row index 49999 and column 3 give 499990 + 3,
                // the 499993 expected in D50000.
                row.cells.push_back(numberCell(c, r * 10.0 + c));
            }
        }
        sheet.rows.push_back(std::move(row));
    }
    const XlsxBook book = writeAndRead(Workbook{{sheet}});
    const XlsxSheet& s = book.sheets.at(0);

    EXPECT_EQ(s.cells.size(), static_cast<size_t>(rowCount * columnCount));
    EXPECT_EQ(s.rows.size(), static_cast<size_t>(rowCount));
    EXPECT_EQ(s.cells.at("A1").value, QStringLiteral("Text 0/0"));
    EXPECT_EQ(s.cells.at("E50000").value, QStringLiteral("Text 49999/4"));
    EXPECT_DOUBLE_EQ(s.cells.at("D50000").value.toDouble(), 499993.0);
    // A cell from the middle of the sheet, to show that formats hold beyond the first and last
    // rows.
    EXPECT_FALSE(book.style(s, QStringLiteral("C25000")).locked);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Auswertung.xlsx")});
}

// A questionnaire sheet: locked questions, unlocked answer cells with a drop-down list, a hidden
// column and a password. tests/exchange/data/questionnaire-libreoffice.xlsx is this workbook
// after LibreOffice Calc opened and saved it again.
Workbook questionnaire() {
    // Both questionnaire tests share one set of expectations, so a change to this workbook also
    // needs the stored file to be saved again from the new output.
    CellFormat answer;
    answer.fill = Fill::Green;
    answer.locked = false;
    answer.border = true;
    CellFormat question;
    question.bold = true;
    question.wrap = true;
    Sheet sheet = namedSheet(QStringLiteral("Fragebogen"));
    sheet.columns = {Column{0, 0, 40.0, false, std::nullopt}, Column{1, 1, 12.0, false, std::nullopt},
                     Column{2, 2, 20.0, true, std::nullopt}};
    // Rows 1 to 3 in column 1 are B2:B4, the same cells that the loop below fills with blank
    // unlocked answers.
    sheet.validations = {ListValidation{1, 3, 1, QStringLiteral("=$IV$10:$IV$11")}};
    sheet.protection = Protection{QStringLiteral("geheim"), false};
    sheet.rows.push_back(makeRow(0, {textCell(0, QStringLiteral("Frage"), question),
                                     textCell(1, QStringLiteral("Antwort"), question),
                                     textCell(2, QStringLiteral("intern"))}));
    for (int r = 1; r <= 3; ++r) {
        // Each row has a locked question in A, a blank answer in B that exists only for its
        // format, and the row's number in the hidden column C.
        sheet.rows.push_back(
            makeRow(r, {textCell(0, QStringLiteral("Frage %1: Gibt es eine Schnittstelle?").arg(r), question),
                        textCell(1, QString(), answer), numberCell(2, r)}));
    }
    sheet.rows.push_back(makeRow(9, {textCell(255, QStringLiteral("ja"))}));
    sheet.rows.push_back(makeRow(10, {textCell(255, QStringLiteral("nein"))}));
    return Workbook{{sheet}};
}

// What must survive a round trip through another spreadsheet program.
void expectQuestionnaire(const XlsxBook& book) {
    // ASSERT works here because the function returns void, but it leaves only this function. It
    // protects the accesses below, which need a sheet and a validation to exist.
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    ASSERT_EQ(book.sheetNames, QStringList{QStringLiteral("Fragebogen")});
    const XlsxSheet& s = book.sheets.at(0);

    ASSERT_EQ(s.validations.size(), 1u);
    EXPECT_EQ(s.validations[0].attributes.value(QStringLiteral("type")), QStringLiteral("list"));
    EXPECT_EQ(s.validations[0].attributes.value(QStringLiteral("sqref")), QStringLiteral("B2:B4"));
    EXPECT_EQ(s.validations[0].formula1, QStringLiteral("$IV$10:$IV$11"));
    // Another program may write the attribute with a false value where writeXlsx leaves it out, so
    // the check only excludes 1, which would hide the list's arrow.
    EXPECT_NE(s.validations[0].attributes.value(QStringLiteral("showDropDown")), QStringLiteral("1"));

    // Takes a column counted from 1 and looks for the range that contains it. Ranges are searched
    // instead of indexed because another program may group the columns differently; a column in no
    // range counts as visible.
    auto hidden = [&](int column) {
        for (const test::XlsxColumn& c : s.columns) {
            if (c.min <= column && column <= c.max) {
                return c.hidden;
            }
        }
        return false;
    };
    EXPECT_FALSE(hidden(1));
    EXPECT_FALSE(hidden(2));
    EXPECT_TRUE(hidden(3));
    // The value in the hidden column must still be there. It is compared as text, so a number
    // written as 1.0 would not match.
    EXPECT_EQ(s.cells.at("C2").value, QStringLiteral("1"));

    ASSERT_TRUE(s.protectedSheet);
    // xmlFlag accepts both 1 and true, so the check does not depend on how the saving program
    // spells booleans.
    EXPECT_TRUE(test::xmlFlag(s.protection, QStringLiteral("sheet")));
    EXPECT_TRUE(test::xmlFlag(s.protection, QStringLiteral("selectLockedCells")));
    EXPECT_FALSE(test::xmlFlag(s.protection, QStringLiteral("selectUnlockedCells")));
    // The same password: the hash of "geheim".
    EXPECT_EQ(s.protection.value(QStringLiteral("password")).toUpper(), QStringLiteral("DC67"));
    for (const char* reference : {"A1", "A2", "C2"}) {
        SCOPED_TRACE(reference);
        EXPECT_TRUE(book.style(s, QString::fromLatin1(reference)).locked);
    }
    // The answer cells have no value, so their fill and unlocked state show that the blank cells
    // survived with their format.
    for (const char* reference : {"B2", "B3", "B4"}) {
        SCOPED_TRACE(reference);
        EXPECT_FALSE(book.style(s, QString::fromLatin1(reference)).locked);
        EXPECT_EQ(book.style(s, QString::fromLatin1(reference)).fillRgb, QStringLiteral("FFCCFFCC"));
    }
    EXPECT_EQ(s.cells.at("A2").value, QStringLiteral("Frage 1: Gibt es eine Schnittstelle?"));
    EXPECT_EQ(s.cells.at("IV11").value, QStringLiteral("nein"));
}

TEST_F(XlsxWriterTest, questionnaireHasItsListsHiddenColumnAndProtection) {
    expectQuestionnaire(writeAndRead(questionnaire()));
}

// A plain TEST without the fixture, since it only reads a stored file and needs no folder of its
// own. AW_EXCHANGE_DATA_DIR must expand to a string literal, because it is joined with the file
// name at compile time.
TEST(XlsxPeerFileTest, questionnaireSavedByLibreOfficeKeepsItsListsHiddenColumnAndProtection) {
    expectQuestionnaire(inspectXlsx(QStringLiteral(AW_EXCHANGE_DATA_DIR "/questionnaire-libreoffice.xlsx")));
}

} // namespace

} // namespace aw::exchange
