/*
 * Turns two small tables into a workbook, checks the cells in memory, writes them as .xlsx and
 * reads the file back. The in-memory half shows which texts became numbers; the half after writing
 * shows that titles, captions and values come back as the same text at the expected places.
 */
#include "exchange/PlainWorkbook.h"

#include "TestEnvironment.h"
#include "exchange/WorkbookReader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace aw::exchange {

TEST(PlainWorkbook, tablesLieOneBelowTheOtherWithTitlesCaptionsAndNumbers) {
    test::TestEnvironment env;
    const core::PlainTable weights{
        QStringLiteral("Gewicht der Kapitel"),
        {QStringLiteral("Nr."), QStringLiteral("Kapitel"), QStringLiteral("Gewicht")},
        {{QStringLiteral("1."), QStringLiteral("Vertrieb"), QStringLiteral("150 %")}}};
    const core::PlainTable ranking{
        QStringLiteral("Rangfolge"),
        {QStringLiteral("Platz"), QStringLiteral("Anbieter"), QStringLiteral("Punktzahl")},
        {{QStringLiteral("1"), QStringLiteral("O'Brien \"&\" <Söhne>"), QStringLiteral("1309,5")},
         {QStringLiteral("2"), QStringLiteral("Serviqo"), QStringLiteral("-2,0")}}};
    const Workbook book = plainWorkbook({weights, ranking}, QStringLiteral("Sensitivität: a/b [1]?"));
    // Points with a decimal comma are numbers in the workbook, other texts stay texts.
    const std::vector<Row>& rows = book.sheets.front().rows;
    // Looked up by its index, not by its place in the vector, so the check holds whether or not
    // blank rows are stored. The first table fills rows 0 to 2, row 3 is blank, the second has its
    // title in row 4, captions in 5 and vendors in 6 and 7.
    const auto row6 = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.index == 6; });
    ASSERT_NE(row6, rows.end());
    const Row& vendor = *row6;
    EXPECT_EQ(vendor.cells.at(2).number, 1309.5);
    // A rank without a decimal comma stays text, though it would parse as a number.
    EXPECT_EQ(vendor.cells.at(0).number, std::nullopt);
    EXPECT_EQ(vendor.cells.at(0).text, QStringLiteral("1"));
    const QString path = env.path(QStringLiteral("plain.xlsx"));
    QString error;
    ASSERT_TRUE(writeXlsx(book, path, &error)) << error.toStdString();

    const std::optional<ReadWorkbook> read = readWorkbook(path, &error);
    ASSERT_TRUE(read.has_value()) << error.toStdString();
    ASSERT_EQ(read->sheets.size(), 1u);
    const ReadSheet& sheet = read->sheets.front();
    // Characters no sheet name may hold become "_".
    EXPECT_EQ(sheet.name, QStringLiteral("Sensitivität_ a_b _1__"));
    const struct {
        int row;
        int column;
        const char* text;
    } cells[] = {
        {0, 0, "Gewicht der Kapitel"},
        {1, 0, "Nr."},
        {1, 2, "Gewicht"},
        {2, 1, "Vertrieb"},
        {2, 2, "150 %"},
        {4, 0, "Rangfolge"},
        {5, 1, "Anbieter"},
        {6, 1, "O'Brien \"&\" <Söhne>"},
        {6, 2, "1309,5"},
        {7, 2, "-2,0"},
    };
    for (const auto& c : cells) {
        // The numbers come back with their decimals: -2.0 has to read as "-2,0", not as "-2".
        EXPECT_EQ(sheet.text(c.row, c.column), QString::fromUtf8(c.text)) << c.row << ' ' << c.column;
    }
    EXPECT_EQ(sheet.rowCount(), 8);
}

} // namespace aw::exchange
