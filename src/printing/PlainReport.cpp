/*
 * Turns plain tables of strings into a finished report by driving ReportDocument. Each table's
 * columns are measured first and written as a width format, which addTable parses again when it
 * lays out the cells. The styles and the page header are set before the first table, since text
 * takes the style current when it is placed.
 */
#include "printing/PlainReport.h"

#include "printing/ReportPrinter.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <numeric>

namespace aw::printing {

namespace {

constexpr int TwipsPerPoint = 20;
// The padding of a cell on both sides, and the narrowest column.
constexpr int CellPadding = 240;
constexpr int NarrowestColumn = 600;

// Widths from the longest text of each column in Arial 10, shrunk in proportion when they
// together exceed the printable width.
QString columnFormat(const core::PlainTable& table, int printableWidth) {
    const QFontMetricsF metrics(QFont(QStringLiteral("Arial"), 10));
    // One width per caption, so cells beyond the captions are neither measured nor given a column.
    std::vector<double> widths(static_cast<size_t>(table.captions.size()), NarrowestColumn);
    const auto fit = [&](const QStringList& cells) {
        for (int c = 0; c < cells.size() && c < static_cast<int>(widths.size()); ++c) {
            // The font is sized in points, so its advance depends on the screen resolution: 100
            // pixels at 96 dpi give 100 * 20 * 72 / 96 = 1500 twips, 1740 with padding.
            const double width =
                metrics.horizontalAdvance(cells.at(c)) * TwipsPerPoint * 72.0 / metrics.fontDpi() +
                CellPadding;
            widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], width);
        }
    };
    fit(table.captions);
    for (const QStringList& row : table.rows) {
        fit(row);
    }
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    // Widths totalling 12000 on a 9000 wide page are scaled by 0.75, which can take a column below
    // NarrowestColumn. Cutting off the fractions keeps the sum within the page.
    const double scale = total > printableWidth ? printableWidth / total : 1.0;
    QStringList parts;
    for (const double width : widths) {
        parts << QString::number(static_cast<int>(width * scale));
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace

std::unique_ptr<ReportDocument> plainReport(const std::vector<core::PlainTable>& tables,
                                            const QString& header) {
    auto doc = std::make_unique<ReportDocument>();
    doc->defineStyle(ReportPrinter::Heading, {QStringLiteral("Arial"), 14, true});
    doc->defineStyle(ReportPrinter::Data, {QStringLiteral("Arial"), 10, false});
    doc->setHeader(header);
    for (const core::PlainTable& content : tables) {
        if (!content.title.isEmpty()) {
            doc->applyStyle(ReportPrinter::Heading);
            doc->paragraph(content.title);
        }
        doc->applyStyle(ReportPrinter::Data);
        Table table;
        table.columnFormat = columnFormat(content, doc->printableArea().width());
        for (const QString& caption : content.captions) {
            table.header.cells.push_back({caption, {}, QColor(0xE0, 0xE0, 0xE0), -1, true});
        }
        for (const QStringList& texts : content.rows) {
            TableRow row;
            for (const QString& text : texts) {
                // The invalid colour gives no background, and -1 means no picture.
                row.cells.push_back({text, {}, QColor(), -1, false});
            }
            table.rows.push_back(std::move(row));
        }
        doc->addTable(table);
        doc->paragraph(QString());
    }
    return doc;
}

} // namespace aw::printing
