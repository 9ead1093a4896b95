/*
 * Lays a list of plain tables out on one sheet and returns it as a workbook in memory. A running
 * row index places titles, captions and data rows, and a list of column widths grows as cells are
 * added. The tables share their columns, so the column settings are built only after the last
 * table.
 */
#include "exchange/PlainWorkbook.h"

#include <QRegularExpression>

#include <algorithm>

namespace aw::exchange {

Workbook plainWorkbook(const std::vector<core::PlainTable>& tables, const QString& sheetName) {
    // Exactly one digit must follow the comma: "12,5" becomes a number, "12" and "12,50" stay
    // texts.
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+,\\d$"));
    Sheet sheet;
    // Sheet names hold at most 31 characters and none of []:*?/\.
    static const QRegularExpression unsafe(QStringLiteral("[\\[\\]:*?/\\\\]"));
    sheet.name = QString(sheetName).replace(unsafe, QStringLiteral("_")).left(31);
    int row = 0;
    std::vector<int> widths;
    const auto fit = [&widths](int column, const QString& text) {
        if (static_cast<size_t>(column) >= widths.size()) {
            widths.resize(static_cast<size_t>(column) + 1, 8);
        }
        // The present width is the lower bound, so a column never shrinks: 4 characters keep the
        // initial 8, 20 give 22, 100 stop at 60.
        widths[static_cast<size_t>(column)] =
            std::clamp(static_cast<int>(text.size()) + 2, widths[static_cast<size_t>(column)], 60);
    };
    for (const core::PlainTable& table : tables) {
        if (!table.title.isEmpty()) {
            Cell title;
            title.text = table.title;
            title.format.bold = true;
            // The title does not go through fit, so a long one leaves column 0 as narrow as its
            // other cells allow.
            sheet.rows.push_back({row++, {title}, std::nullopt, false});
        }
        Row captions{row++, {}, std::nullopt, false};
        for (int c = 0; c < table.captions.size(); ++c) {
            Cell cell;
            cell.column = c;
            cell.text = table.captions.at(c);
            cell.format.bold = true;
            cell.format.fill = Fill::Grey;
            cell.format.border = true;
            captions.cells.push_back(cell);
            fit(c, cell.text);
        }
        sheet.rows.push_back(std::move(captions));
        for (const QStringList& texts : table.rows) {
            Row line{row++, {}, std::nullopt, false};
            for (int c = 0; c < texts.size(); ++c) {
                Cell cell;
                cell.column = c;
                cell.format.border = true;
                const QString& text = texts.at(c);
                if (decimal.match(text).hasMatch()) {
                    cell.number = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
                    cell.format.numberFormat = QStringLiteral("0.0");
                } else {
                    cell.text = text;
                }
                line.cells.push_back(cell);
                fit(c, text);
            }
            sheet.rows.push_back(std::move(line));
        }
        // Skips an index without storing a row: a titled table with two rows takes 0 to 3 and the
        // next starts at 5.
        ++row;
    }
    for (size_t c = 0; c < widths.size(); ++c) {
        Column column;
        column.first = column.last = static_cast<int>(c);
        column.width = widths[c];
        sheet.columns.push_back(column);
    }
    Workbook book;
    book.sheets.push_back(std::move(sheet));
    return book;
}

} // namespace aw::exchange
