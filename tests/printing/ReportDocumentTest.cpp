/*
 * Builds small report documents in memory and checks their layout through the recorded drawing
 * operations, without painting anything. A test fills a ReportDocument with paragraphs, tables or
 * direct drawing, looks an operation up by its text and compares its rectangle, font index or
 * flags with numbers worked out from a fixed page geometry. Boundary cases run as parameterised
 * suites, one body for a list of inputs. Lengths are in twips, a twentieth of a point. Line
 * heights are measured at run time, because they depend on the installed fonts.
 */
#include "printing/ReportDocument.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>

namespace aw::printing {

namespace {

// Paper 12000 × 10000 with margins of 1000: the printable area runs from 1000 to 9000 downwards.
PageSetup testSetup() {
    PageSetup setup;
    setup.paper = QSize(12000, 10000);
    setup.margins = QMargins(1000, 1000, 1000, 1000);
    return setup;
}

// Expected positions are sums of these values. The printable width appears in the tests as 10000,
// the paper's 12000 less a margin on either side, so a change to testSetup() must be carried into
// the constants and those literals.
constexpr int AreaLeft = 1000;
constexpr int AreaTop = 1000;
constexpr int AreaBottom = 9000;
// Gap between the edge of a row and its text, counted once above and once below: a row of 1000
// leaves 940 for the text.
constexpr int PaddingY = 30;

TableCell cell(const QString& text, int picture = -1) {
    TableCell result;
    result.text = text;
    result.picture = picture;
    return result;
}

// With minHeight at 0 the content alone sets the row's height. The paging tests pass heights far
// above one line of text, which keeps their arithmetic independent of the fonts.
TableRow row(const QStringList& texts, int minHeight = 0) {
    TableRow result;
    for (const QString& text : texts) {
        result.cells.push_back(cell(text));
    }
    result.minHeight = minHeight;
    return result;
}

// The text operations of a page that show text.
std::vector<const DrawOp*> textOps(const Page& page, const QString& text) {
    // The text must match as a whole, so a paragraph split over two pages is not found under its
    // full text. The pointers lead into page.ops and hold only until that page gets another
    // operation.
    std::vector<const DrawOp*> found;
    for (const DrawOp& op : page.ops) {
        if (op.kind == DrawOp::Kind::Text && op.text == text) {
            found.push_back(&op);
        }
    }
    return found;
}

// The page and the operation that show text; the page is -1 when no page shows it.
std::pair<int, const DrawOp*> findText(const ReportDocument& doc, const QString& text) {
    // The search stops at the first hit, so a text that repeats, such as a table header, is
    // reported for its earliest page only.
    for (int p = 0; p < doc.pageCount(); ++p) {
        const auto ops = textOps(doc.page(p), text);
        if (!ops.empty()) {
            return {p, ops.front()};
        }
    }
    return {-1, nullptr};
}

// Rounded up because rectangles hold whole units: a height of 275.2 counts as 276. The index must
// be valid, as a negative one would turn into a huge size_t.
int lineHeight(const ReportDocument& doc, int font) {
    return static_cast<int>(std::ceil(QFontMetricsF(doc.fonts()[static_cast<size_t>(font)]).height()));
}

// ---------------------------------------------------------------------------------------------
struct ColumnCase {
    QString format;
    std::vector<std::pair<int, bool>> columns;
};

class ColumnFormatTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnFormatTest, parsesWidthsAndRightAlignment) {
    const ColumnCase& c = GetParam();
    const std::vector<ColumnFormat> columns = parseColumnFormat(c.format);
    // Fatal on a difference, because the loop indexes both vectors with one counter.
    ASSERT_EQ(columns.size(), c.columns.size()) << c.format.toStdString();
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].width, c.columns[i].first) << c.format.toStdString() << " column " << i;
        EXPECT_EQ(columns[i].rightAligned, c.columns[i].second) << c.format.toStdString() << " column " << i;
    }
}

// Empty parts give no column, whether the bar is leading, doubled or trailing: "|1000||>200" has
// two columns. A part that has characters but no number keeps its place with width 0, so "x|>"
// also gives two, the second right-aligned.
INSTANTIATE_TEST_SUITE_P(Formats, ColumnFormatTest,
                         ::testing::Values(ColumnCase{">700|6000|400|",
                                                      {{700, true}, {6000, false}, {400, false}}},
                                           ColumnCase{"2500|>1700", {{2500, false}, {1700, true}}},
                                           ColumnCase{"", {}}, ColumnCase{"x|>", {{0, false}, {0, true}}},
                                           ColumnCase{"|1000||>200", {{1000, false}, {200, true}}}));

// ---------------------------------------------------------------------------------------------
TEST(ReportDocumentTest, startsWithOnePageAndNormalStyle) {
    ReportDocument doc(testSetup());
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.currentPage(), 0);
    // The first page exists from the start with the cursor at its top, so content may be added
    // without calling newPage().
    EXPECT_EQ(doc.cursorTop(), AreaTop);
    EXPECT_EQ(doc.currentStyle(), QStringLiteral("Normal"));
    ASSERT_GE(doc.headerFont(), 0);
    const QFont& header = doc.fonts()[static_cast<size_t>(doc.headerFont())];
    EXPECT_EQ(header.pixelSize(), 240);
    EXPECT_TRUE(header.bold());
}

TEST(ReportDocumentTest, stylesGiveFontsInTwipsAndShareThem) {
    ReportDocument doc(testSetup());
    doc.defineStyle(QStringLiteral("Titel"), ParagraphStyle{QStringLiteral("Arial"), 14, true});
    doc.applyStyle(QStringLiteral("Titel"));
    doc.paragraph(QStringLiteral("Überschrift"));
    // An unknown name leaves the current style in force. The second paragraph must therefore get
    // the same font index as the first, not merely a font that looks equal.
    doc.applyStyle(QStringLiteral("Unbekannt"));
    EXPECT_EQ(doc.currentStyle(), QStringLiteral("Titel"));
    doc.paragraph(QStringLiteral("Noch eine"));
    const auto [page, first] = findText(doc, QStringLiteral("Überschrift"));
    const auto [page2, second] = findText(doc, QStringLiteral("Noch eine"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->font, second->font);
    const QFont& font = doc.fonts()[static_cast<size_t>(first->font)];
    // Points become twips: 14 × 20 = 280.
    EXPECT_EQ(font.pixelSize(), 280);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.hintingPreference(), QFont::PreferNoHinting);
    // Paragraphs follow each other without a gap. The lower edge is written as top() + height()
    // because QRect::bottom() gives one less.
    EXPECT_EQ(second->rect.top(), first->rect.top() + first->rect.height());
    EXPECT_EQ(doc.cursorTop(), second->rect.top() + second->rect.height());
}

TEST(ReportDocumentTest, paragraphIndentNarrowsTheText) {
    ReportDocument doc(testSetup());
    doc.paragraph(QStringLiteral("eingerückt"), 500);
    doc.paragraph(QString());
    doc.paragraph(QStringLiteral("bündig"));
    const DrawOp* indented = findText(doc, QStringLiteral("eingerückt")).second;
    const DrawOp* flush = findText(doc, QStringLiteral("bündig")).second;
    ASSERT_NE(indented, nullptr);
    ASSERT_NE(flush, nullptr);
    // The indent moves only the left edge: the width shrinks by the same 500, and the right edge
    // stays at 11000.
    EXPECT_EQ(indented->rect, QRect(AreaLeft + 500, AreaTop, 10000 - 500, lineHeight(doc, indented->font)));
    EXPECT_EQ(flush->rect.left(), AreaLeft);
    EXPECT_EQ(flush->rect.width(), 10000);
    // The empty paragraph is a blank line.
    EXPECT_EQ(flush->rect.top(), AreaTop + 2 * lineHeight(doc, flush->font));
    EXPECT_EQ(doc.page(0).ops.size(), 2U);
}

TEST(ReportDocumentTest, headerHoldsForCurrentAndLaterPages) {
    ReportDocument doc(testSetup());
    // A header applies to the page on which it is set and is carried along by newPage() until
    // another call replaces it. Page 1 shows that it can still be changed after the page has
    // begun, while page 0 keeps the earlier text.
    doc.setHeader(QStringLiteral("Links|Mitte|Rechts"));
    doc.newPage();
    doc.setHeader(QStringLiteral("A|B\nC|D"));
    doc.newPage();
    EXPECT_EQ(doc.page(0).header, QStringLiteral("Links|Mitte|Rechts"));
    EXPECT_EQ(doc.page(1).header, QStringLiteral("A|B\nC|D"));
    EXPECT_EQ(doc.page(2).header, QStringLiteral("A|B\nC|D"));
    EXPECT_EQ(doc.currentPage(), 2);
    EXPECT_EQ(doc.cursorTop(), AreaTop);
}

TEST(ReportDocumentTest, longParagraphFlowsOntoTheNextPage) {
    ReportDocument doc(testSetup());
    QStringList lines;
    for (int i = 0; i < 50; ++i) {
        lines << QStringLiteral("Zeile %1").arg(i);
    }
    doc.paragraph(lines.join(QLatin1Char('\n')));
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.currentPage(), 1);
    ASSERT_EQ(doc.page(0).ops.size(), 1U);
    ASSERT_EQ(doc.page(1).ops.size(), 1U);
    const DrawOp& first = doc.page(0).ops.front();
    const DrawOp& second = doc.page(1).ops.front();
    EXPECT_TRUE(first.text.startsWith(QStringLiteral("Zeile 0\n")));
    EXPECT_TRUE(second.text.endsWith(QStringLiteral("Zeile 49")));
    // A piece of n lines has n - 1 line breaks, and the break at the page end belongs to neither
    // piece. Adding 2 to the breaks therefore gives the number of lines, and 50 means that none
    // was lost or doubled at the cut.
    EXPECT_EQ(first.text.count(QLatin1Char('\n')) + second.text.count(QLatin1Char('\n')) + 2, 50);
    EXPECT_LE(first.rect.top() + first.rect.height(), AreaBottom);
    EXPECT_EQ(second.rect.top(), AreaTop);
}

// ---------------------------------------------------------------------------------------------
// Header 1000 high and rows 1000 high: seven rows fill a page below the header.
Table tallRowsTable(int rowCount) {
    Table table;
    table.columnFormat = QStringLiteral("2000|>3000");
    table.header = row({QStringLiteral("Name"), QStringLiteral("Wert")}, 1000);
    // Numbering starts at 0, so "Zeile 7" is the eighth row and the first one of page 1.
    for (int i = 0; i < rowCount; ++i) {
        table.rows.push_back(row({QStringLiteral("Zeile %1").arg(i), QString::number(i)}, 1000));
    }
    return table;
}

struct PagingCase {
    int rows;
    int pages;
};

class TablePagingTest : public ::testing::TestWithParam<PagingCase> {};

TEST_P(TablePagingTest, tableSpreadsOverPages) {
    ReportDocument doc(testSetup());
    // The result holds the zero-based first and last page that the table covers.
    const auto [first, last] = doc.addTable(tallRowsTable(GetParam().rows));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, GetParam().pages - 1);
    EXPECT_EQ(doc.pageCount(), GetParam().pages);
}

// The pairs 7 and 8, 14 and 15 lie on both sides of a page end. They also depend on the repeated
// header: without it page 1 would hold eight rows, and 15 rows would need two pages instead of
// three.
INSTANTIATE_TEST_SUITE_P(RowCounts, TablePagingTest,
                         ::testing::Values(PagingCase{1, 1}, PagingCase{7, 1}, PagingCase{8, 2},
                                           PagingCase{14, 2}, PagingCase{15, 3}, PagingCase{20, 3}));

TEST(ReportTableTest, headerRowStartsEveryContinuationPage) {
    ReportDocument doc(testSetup());
    doc.setHeader(QStringLiteral("|Liste|"));
    doc.addTable(tallRowsTable(20));
    ASSERT_EQ(doc.pageCount(), 3);
    for (int p = 0; p < doc.pageCount(); ++p) {
        EXPECT_EQ(doc.page(p).header, QStringLiteral("|Liste|"));
        const auto names = textOps(doc.page(p), QStringLiteral("Name"));
        ASSERT_EQ(names.size(), 1U) << "page " << p;
        EXPECT_EQ(names.front()->rect.top(), AreaTop + PaddingY) << "page " << p;
        EXPECT_EQ(textOps(doc.page(p), QStringLiteral("Wert")).size(), 1U) << "page " << p;
    }
    // The first row of a continuation page sits right below the repeated header.
    for (const auto& [text, page] :
         {std::pair{QStringLiteral("Zeile 6"), 0}, std::pair{QStringLiteral("Zeile 7"), 1},
          std::pair{QStringLiteral("Zeile 14"), 2}}) {
        const auto [found, op] = findText(doc, text);
        EXPECT_EQ(found, page) << text.toStdString();
        ASSERT_NE(op, nullptr);
        if (text != QStringLiteral("Zeile 6")) {
            EXPECT_EQ(op->rect.top(), AreaTop + 1000 + PaddingY) << text.toStdString();
        }
    }
    EXPECT_EQ(doc.currentPage(), 2);
    // Page 2 holds the header and the rows 14 to 19, so the cursor ends at 1000 + 1000 + 6000 =
    // 8000, directly below the table.
    EXPECT_EQ(doc.cursorTop(), AreaTop + 1000 + 6 * 1000);
}

TEST(ReportTableTest, tableWithoutHeaderRepeatsNothing) {
    ReportDocument doc(testSetup());
    Table table = tallRowsTable(10);
    // A header row without cells counts as no header. The area then holds eight rows, 0 to 7, and
    // "Zeile 8" opens page 1 at the very top.
    table.header = TableRow();
    doc.addTable(table);
    ASSERT_EQ(doc.pageCount(), 2);
    const auto [page, op] = findText(doc, QStringLiteral("Zeile 8"));
    EXPECT_EQ(page, 1);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->rect.top(), AreaTop + PaddingY);
}

struct FitCase {
    int secondHeight;
    int page;
    // Top edge of the row itself; the test adds the padding to get to the text.
    int top;
};

class RowFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(RowFitTest, rowMovesWholeWhenItDoesNotFit) {
    ReportDocument doc(testSetup());
    Table table;
    table.columnFormat = QStringLiteral("3000");
    table.rows = {row({QStringLiteral("erste")}, 5000),
                  row({QStringLiteral("zweite")}, GetParam().secondHeight)};
    const auto [first, last] = doc.addTable(table);
    const auto [page, op] = findText(doc, QStringLiteral("zweite"));
    EXPECT_EQ(page, GetParam().page);
    EXPECT_EQ(last, GetParam().page);
    EXPECT_EQ(first, 0);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->rect.top(), GetParam().top + PaddingY);
    // The text rectangle spans the row's inner height, not just the lines of text; the alignment
    // flags place the text within it.
    EXPECT_EQ(op->rect.height(), GetParam().secondHeight - 2 * PaddingY);
    EXPECT_EQ(doc.cursorTop(), GetParam().top + GetParam().secondHeight);
}

// The first row leaves 8000 - 5000 = 3000. A row of exactly that height still fits, so touching
// the end of the area is allowed; one unit more moves the whole row to the top of page 1.
INSTANTIATE_TEST_SUITE_P(Boundary, RowFitTest,
                         ::testing::Values(FitCase{2999, 0, AreaTop + 5000}, FitCase{3000, 0, AreaTop + 5000},
                                           FitCase{3001, 1, AreaTop}));

TEST(ReportTableTest, tableBelowTextMovesWithItsHeaderWhenTheFirstRowDoesNotFit) {
    ReportDocument doc(testSetup());
    Table spacer;
    spacer.columnFormat = QStringLiteral("3000");
    spacer.rows = {row({QStringLiteral("Platz")}, 6500)};
    doc.addTable(spacer);
    // The spacer leaves 1500. The header alone would fit, but header and first row together need
    // 2000, so both move and no header is left behind on page 0. The first page returned is where
    // the table begins, not where the cursor stood.
    const auto [first, last] = doc.addTable(tallRowsTable(2));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(textOps(doc.page(0), QStringLiteral("Name")).empty());
    EXPECT_EQ(textOps(doc.page(1), QStringLiteral("Name")).size(), 1U);
}

TEST(ReportTableTest, wrappedTextMakesTheRowTaller) {
    ReportDocument doc(testSetup());
    Table table;
    // After 60 of padding on either side a column of 1500 leaves 1380 for the text, which forces
    // the long one to wrap.
    table.columnFormat = QStringLiteral("1500|1500");
    table.rows = {
        row({QStringLiteral("kurz"), QString()}),
        row({QStringLiteral("Ein langer Text, der in dieser schmalen Spalte mehrmals umbrechen muss"),
             QStringLiteral("kurz daneben")})};
    doc.addTable(table);
    const auto [page, shortOp] = findText(doc, QStringLiteral("kurz"));
    const auto [page2, longOp] = findText(doc, table.rows[1].cells[0].text);
    ASSERT_NE(shortOp, nullptr);
    ASSERT_NE(longOp, nullptr);
    const int line = lineHeight(doc, shortOp->font);
    EXPECT_EQ(shortOp->rect.height(), line);
    EXPECT_EQ(longOp->rect.top(), AreaTop + line + 2 * PaddingY + PaddingY);
    // The line height was rounded up by less than one unit, so three real lines may fall short of
    // it by up to 3.
    EXPECT_GE(longOp->rect.height(), 3 * line - 3);
    EXPECT_TRUE(longOp->flags & Qt::TextWordWrap);
    EXPECT_EQ(doc.cursorTop(), longOp->rect.top() + longOp->rect.height() + PaddingY);
    // The neighbour cell is centred in the taller row.
    const auto [page3, neighbour] = findText(doc, QStringLiteral("kurz daneben"));
    ASSERT_NE(neighbour, nullptr);
    EXPECT_EQ(neighbour->rect, longOp->rect.translated(1500, 0));
    EXPECT_EQ(neighbour->flags & Qt::AlignVertical_Mask, int(Qt::AlignVCenter));
}

TEST(ReportTableTest, rowTallerThanAPageStartsAFreshPageAndIsCut) {
    ReportDocument doc(testSetup());
    Table table = tallRowsTable(1);
    // No page can hold 20000. The row still moves once, to a page of its own, and is then cut to
    // the space below the repeated header: it runs from 2000 to 9000, its text from 2030 to 8970.
    table.rows.push_back(row({QStringLiteral("riesig"), QStringLiteral("x")}, 20000));
    table.rows.push_back(row({QStringLiteral("danach"), QStringLiteral("y")}, 1000));
    const auto [first, last] = doc.addTable(table);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);
    const auto [page, tall] = findText(doc, QStringLiteral("riesig"));
    EXPECT_EQ(page, 1);
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->rect.top(), AreaTop + 1000 + PaddingY);
    EXPECT_EQ(tall->rect.top() + tall->rect.height(), AreaBottom - PaddingY);
    // Top alignment replaces the usual vertical centring, so that a text longer than the cut row
    // keeps its beginning.
    EXPECT_EQ(tall->flags & Qt::AlignVertical_Mask, int(Qt::AlignTop));
    for (const DrawOp& op : doc.page(1).ops) {
        EXPECT_LE(op.rect.top() + op.rect.height(), AreaBottom);
    }
    const auto [after, next] = findText(doc, QStringLiteral("danach"));
    EXPECT_EQ(after, 2);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->rect.top(), AreaTop + 1000 + PaddingY);
}

TEST(ReportTableTest, cellsTakeColumnOrOwnAlignment) {
    ReportDocument doc(testSetup());
    Table table;
    table.columnFormat = QStringLiteral("2000|>2000");
    TableRow first = row({QStringLiteral("links"), QStringLiteral("rechts")});
    first.cells[0].bold = true;
    TableRow second = row({QStringLiteral("mitte"), QStringLiteral("oben")});
    // An alignment set on a cell replaces the column's completely. Cells without one take left or
    // right from the column format and are centred vertically.
    second.cells[0].alignment = Qt::AlignCenter;
    second.cells[1].alignment = Qt::AlignLeft | Qt::AlignTop;
    table.rows = {first, second};
    doc.addTable(table);
    // Word wrap is masked out to compare the alignment alone. The pointer from findText() is used
    // without a check, so pass only texts that the table contains.
    const auto flagsOf = [&](const QString& text) {
        return findText(doc, text).second->flags & ~int(Qt::TextWordWrap);
    };
    EXPECT_EQ(flagsOf(QStringLiteral("links")), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(flagsOf(QStringLiteral("rechts")), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(flagsOf(QStringLiteral("mitte")), int(Qt::AlignCenter));
    EXPECT_EQ(flagsOf(QStringLiteral("oben")), int(Qt::AlignLeft | Qt::AlignTop));
    const DrawOp* bold = findText(doc, QStringLiteral("links")).second;
    const DrawOp* plain = findText(doc, QStringLiteral("rechts")).second;
    EXPECT_TRUE(doc.fonts()[static_cast<size_t>(bold->font)].bold());
    EXPECT_FALSE(doc.fonts()[static_cast<size_t>(plain->font)].bold());
    // The horizontal padding is 60 on either side, which leaves 2000 - 120 = 1880 for the text.
    EXPECT_EQ(bold->rect.left(), AreaLeft + 60);
    EXPECT_EQ(plain->rect.left(), AreaLeft + 2000 + 60);
    EXPECT_EQ(plain->rect.width(), 2000 - 120);
}

TEST(ReportTableTest, backgroundsBordersIndentAndLinks) {
    ReportDocument doc(testSetup());
    Table table;
    table.columnFormat = QStringLiteral("2000|3000");
    table.indent = 500;
    // A target may lie beyond the existing pages: this document has only page 0, and the link
    // keeps its 4.
    table.linkTarget = 4;
    TableRow first = row({QStringLiteral("a"), QStringLiteral("b")}, 800);
    first.cells[1].background = QColor(Qt::yellow);
    table.rows = {first, row({QStringLiteral("c"), QStringLiteral("d")}, 700)};
    doc.addTable(table);
    const Page& page = doc.page(0);
    int fills = 0;
    int verticals = 0;
    int horizontals = 0;
    for (const DrawOp& op : page.ops) {
        if (op.kind != DrawOp::Kind::Box) {
            continue;
        }
        // Backgrounds and rules are both boxes. A valid fill marks a background; otherwise zero
        // width means a vertical rule and zero height a horizontal one. Two columns and two rows
        // have three edges each way, and a vertical rule runs through both rows in one piece: 800
        // + 700 = 1500.
        if (op.fill.isValid()) {
            ++fills;
            EXPECT_EQ(op.fill, QColor(Qt::yellow));
            EXPECT_EQ(op.rect, QRect(1000 + 500 + 2000, AreaTop, 3000, 800));
        } else if (op.rect.width() == 0) {
            ++verticals;
            EXPECT_EQ(op.rect.top(), AreaTop);
            EXPECT_EQ(op.rect.height(), 1500);
        } else if (op.rect.height() == 0) {
            ++horizontals;
            EXPECT_EQ(op.rect.left(), 1500);
            EXPECT_EQ(op.rect.width(), 5000);
        }
    }
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(verticals, 3);
    EXPECT_EQ(horizontals, 3);
    ASSERT_EQ(page.links.size(), 2U);
    EXPECT_EQ(page.links[0].rect, QRect(1500, AreaTop, 5000, 800));
    EXPECT_EQ(page.links[1].rect, QRect(1500, AreaTop + 800, 5000, 700));
    EXPECT_EQ(page.links[1].targetPage, 4);

    ReportDocument plain(testSetup());
    table.borders = false;
    plain.addTable(table);
    for (const DrawOp& op : plain.page(0).ops) {
        // The yellow background stays without borders, so the check is for a line colour and not
        // for boxes as such.
        EXPECT_FALSE(op.kind == DrawOp::Kind::Box && op.color.isValid());
    }
}

// Fitted columns widen to their widest line (the header to its longest word), the stretched column
// takes what is left of the printable width, and an upright label makes its row as high as it is
// long.
TEST(ReportTableTest, columnsFitTheirTextsAndTheTextColumnFillsThePage) {
    ReportDocument doc(testSetup());
    Table table;
    table.columnFormat = QStringLiteral(">300|2000|300|>500");
    // Column 2 is neither fitted nor stretched and keeps its 300. The stretched column depends on
    // the others, since it can only take what their final widths leave.
    table.fitColumns = {0, 3};
    table.stretchColumn = 1;
    table.header = row({QStringLiteral("Nr."), QStringLiteral("Text"), QStringLiteral("sehr wichtig"),
                        QStringLiteral("Kundenkartenverwaltung Plus")});
    table.header.cells[2].upright = true;
    table.rows.push_back(
        row({QStringLiteral("1.2.3.4."), QStringLiteral("Frage"), QString(), QStringLiteral("1")}));
    table.rows.push_back(
        row({QStringLiteral("1."), QStringLiteral("Frage"), QString(), QStringLiteral("1475,0")}));
    doc.addTable(table);

    const QFontMetricsF metrics(
        doc.fonts()[static_cast<size_t>(findText(doc, QStringLiteral("1.2.3.4.")).second->font)]);
    // Four columns have five edges, given in page coordinates from left to right. The 120 in the
    // comparisons below is the padding on both sides of a cell.
    const std::vector<int>& x = doc.lastTableColumns();
    ASSERT_EQ(x.size(), 5u);
    EXPECT_EQ(x.front(), AreaLeft);
    EXPECT_EQ(x.back(), AreaLeft + 10000);
    // The number fits on one line; the header's long word fits, its blank may break it.
    EXPECT_GE(x[1] - x[0], metrics.horizontalAdvance(QStringLiteral("1.2.3.4.")) + 120);
    EXPECT_GE(x[4] - x[3], metrics.horizontalAdvance(QStringLiteral("Kundenkartenverwaltung")) + 120);
    EXPECT_LT(x[4] - x[3], metrics.horizontalAdvance(QStringLiteral("Kundenkartenverwaltung Plus")));
    EXPECT_EQ(x[3] - x[2], 300);
    EXPECT_EQ(findText(doc, QStringLiteral("1.2.3.4.")).second->rect.height(),
              findText(doc, QStringLiteral("1.")).second->rect.height());

    const DrawOp* upright = findText(doc, QStringLiteral("sehr wichtig")).second;
    ASSERT_NE(upright, nullptr);
    EXPECT_EQ(upright->rotation, 90);
    // The rectangle is measured on the page, so the length of an upright label counts against its
    // height and not its width.
    EXPECT_GE(upright->rect.height(), metrics.horizontalAdvance(QStringLiteral("sehr wichtig")));

    // Without room the stretched column keeps the width of its format.
    Table wide = table;
    // The other formats now add up to 9600, which would leave column 1 only 400. Its format width
    // acts as a lower limit.
    wide.columnFormat = QStringLiteral(">300|2000|300|>9000");
    ReportDocument narrow(testSetup());
    narrow.addTable(wide);
    EXPECT_EQ(narrow.lastTableColumns()[2] - narrow.lastTableColumns()[1], 2000);
}

TEST(ReportTableTest, picturesSitCentredOrBeforeTheText) {
    ReportDocument doc(testSetup());
    // The printed size depends on the resolution as well as the pixels: 100 × 15 = 1500 wide and
    // 50 × 15 = 750 high. That is more than a line of text, so the picture sets the height of the
    // row.
    QImage image(100, 50, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dpi: 15 twips a pixel
    image.setDotsPerMeterY(3780);
    const int picture = doc.addPicture(image);
    Table table;
    table.columnFormat = QStringLiteral("3000|4000");
    TableRow first;
    first.cells = {cell(QString(), picture), cell(QStringLiteral("Bild"), picture)};
    table.rows = {first};
    doc.addTable(table);
    std::vector<QRect> pictures;
    for (const DrawOp& op : doc.page(0).ops) {
        if (op.kind == DrawOp::Kind::Picture) {
            EXPECT_EQ(op.picture, picture);
            pictures.push_back(op.rect);
        }
    }
    ASSERT_EQ(pictures.size(), 2U);
    const int rowHeight = 750 + 2 * PaddingY;
    EXPECT_EQ(doc.cursorTop(), AreaTop + rowHeight);
    // A picture alone is centred in its column: (3000 - 1500) / 2 = 750. Next to a text it moves
    // to the left padding, and the text follows after another gap of 60.
    EXPECT_EQ(pictures[0], QRect(1000 + 750, AreaTop + PaddingY, 1500, 750));
    EXPECT_EQ(pictures[1], QRect(1000 + 3000 + 60, AreaTop + PaddingY, 1500, 750));
    const DrawOp* text = findText(doc, QStringLiteral("Bild")).second;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->rect.left(), 1000 + 3000 + 60 + 1500 + 60);
}

// ---------------------------------------------------------------------------------------------
TEST(ReportDocumentTest, tagsRecordWhereTheyWereWritten) {
    ReportDocument doc(testSetup());
    doc.paragraph(QStringLiteral("Einleitung"));
    const int top = doc.cursorTop();
    doc.addTag(QStringLiteral("K1:Einleitung"));
    doc.newPage();
    doc.addTag(QStringLiteral("K2:Auswertung"));
    doc.addTag(QStringLiteral("K2:Anhang"));
    ASSERT_EQ(doc.tags().size(), 3U);
    const auto k1 = doc.findTag(QStringLiteral("K1"));
    ASSERT_TRUE(k1);
    EXPECT_EQ(k1->page, 0);
    EXPECT_EQ(k1->top, top);
    EXPECT_GT(top, AreaTop);
    // findTag() compares the beginning of a tag and returns the earliest one written. "K2"
    // therefore gives Auswertung and not Anhang, and the shorter "K" gives the tag on page 0.
    const auto k2 = doc.findTag(QStringLiteral("K2"));
    ASSERT_TRUE(k2);
    EXPECT_EQ(k2->tag, QStringLiteral("K2:Auswertung"));
    EXPECT_EQ(k2->page, 1);
    EXPECT_EQ(k2->top, AreaTop);
    EXPECT_EQ(doc.findTag(QStringLiteral("K"))->tag, QStringLiteral("K1:Einleitung"));
    EXPECT_FALSE(doc.findTag(QStringLiteral("K3")));
}

TEST(ReportDocumentTest, movedPagesTakeTheirLinksTagsAndOutline) {
    ReportDocument doc(testSetup());
    for (int p = 0; p < 5; ++p) {
        if (p > 0) {
            doc.newPage();
        }
        doc.paragraph(QStringLiteral("Seite %1").arg(p));
        doc.addTag(QStringLiteral("T%1").arg(p));
        doc.addOutline(QStringLiteral("Kapitel %1").arg(p), 1, p, AreaTop);
    }
    // The links cross in both directions: from a page that stays behind to a moved one, and the
    // reverse. The page that holds a link and its target page both get new numbers, while the
    // height on the target page is kept.
    doc.addLink(0, QRect(1000, 1000, 500, 200), 3, 1200);
    doc.addLink(4, QRect(1000, 1000, 500, 200), 1);
    doc.movePagesToFront(3, 4);
    // Indexed by new position, with the old page number as value. newPageOf below is the inverse:
    // old page 3 comes first, so expected[0] is 3 and newPageOf[3] is 0.
    const int expected[] = {3, 4, 0, 1, 2};
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(doc.page(p).ops.front().text, QStringLiteral("Seite %1").arg(expected[p]));
    }
    ASSERT_EQ(doc.page(2).links.size(), 1U);
    EXPECT_EQ(doc.page(2).links[0].targetPage, 0);
    EXPECT_EQ(doc.page(2).links[0].targetTop, 1200);
    ASSERT_EQ(doc.page(1).links.size(), 1U);
    EXPECT_EQ(doc.page(1).links[0].targetPage, 3);
    const int newPageOf[] = {2, 3, 4, 0, 1};
    for (int p = 0; p < 5; ++p) {
        // The list keeps the order of writing; only the page inside an entry changes.
        EXPECT_EQ(doc.tags()[static_cast<size_t>(p)].tag, QStringLiteral("T%1").arg(p));
        EXPECT_EQ(doc.tags()[static_cast<size_t>(p)].page, newPageOf[p]);
        EXPECT_EQ(doc.outline()[static_cast<size_t>(p)].page, newPageOf[p]);
    }
    EXPECT_EQ(doc.findTag(QStringLiteral("T4"))->page, 1);
    // The current page moves along: it was page 4 and is now page 1.
    EXPECT_EQ(doc.currentPage(), 1);
}

TEST(ReportDocumentTest, invalidPageMovesChangeNothing) {
    ReportDocument doc(testSetup());
    doc.paragraph(QStringLiteral("Seite 0"));
    doc.newPage();
    doc.paragraph(QStringLiteral("Seite 1"));
    // With pages 0 and 1 the ranges are, in turn, already at the front, past the last page, before
    // the first page and reversed.
    for (const auto& [first, last] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{-1, 0}, std::pair{1, 0}}) {
        doc.movePagesToFront(first, last);
        EXPECT_EQ(doc.page(0).ops.front().text, QStringLiteral("Seite 0"));
    }
}

TEST(ReportDocumentTest, finishedPagesTakeTextBoxesAndPictures) {
    ReportDocument doc(testSetup());
    doc.paragraph(QStringLiteral("Inhalt"));
    doc.newPage();
    const QRect footer(1000, 9200, 10000, 400);
    doc.drawText(0, footer, QStringLiteral("Seite 1 von 2"), QStringLiteral("Normal"),
                 Qt::AlignRight | Qt::AlignBottom, Qt::darkGray);
    doc.drawBox(0, QRect(1000, 9100, 10000, 50), Qt::lightGray, QColor());
    doc.drawPicture(0, QRect(0, 0, 100, 100), doc.addPicture(QImage(4, 4, QImage::Format_RGB32)));
    // Index 0 is the paragraph, and the drawn operations follow in the order of the calls. These
    // references stay usable to the end because the later calls add nothing to page 0.
    const DrawOp& text = doc.page(0).ops[1];
    EXPECT_EQ(text.kind, DrawOp::Kind::Text);
    EXPECT_EQ(text.rect, footer);
    EXPECT_EQ(text.flags, int(Qt::AlignRight | Qt::AlignBottom) | Qt::TextWordWrap);
    EXPECT_EQ(text.color, QColor(Qt::darkGray));
    EXPECT_EQ(text.font, doc.page(0).ops[0].font);
    const DrawOp& box = doc.page(0).ops[2];
    EXPECT_EQ(box.kind, DrawOp::Kind::Box);
    EXPECT_EQ(box.fill, QColor(Qt::lightGray));
    EXPECT_FALSE(box.color.isValid());
    EXPECT_EQ(doc.page(0).ops[3].kind, DrawOp::Kind::Picture);
    EXPECT_TRUE(doc.page(1).ops.empty());

    // Unknown styles take the current one; pages and pictures that do not exist are left alone.
    doc.drawText(1, footer, QStringLiteral("x"), QStringLiteral("Gibt es nicht"));
    EXPECT_EQ(doc.page(1).ops.back().font, text.font);
    // Only pages 0 and 1 exist and only one picture was added, so each of these five calls names
    // something out of range. The unchanged counts below show that they recorded nothing.
    doc.drawText(2, footer, QStringLiteral("x"), QStringLiteral("Normal"));
    doc.drawBox(-1, footer, Qt::red);
    doc.drawPicture(1, footer, 7);
    doc.addLink(5, footer, 0);
    doc.addOutline(QStringLiteral("Nirgends"), 1, 2, 0);
    EXPECT_TRUE(doc.outline().empty());
    EXPECT_EQ(doc.page(0).ops.size(), 4U);
    EXPECT_EQ(doc.page(1).ops.size(), 1U);
    EXPECT_TRUE(doc.page(1).links.empty());
}

} // namespace

} // namespace aw::printing
