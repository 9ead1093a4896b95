#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace aw::exchange {

// A workbook as a spreadsheet shows it: per sheet the displayed text of every cell that shows
// one. Rows and columns count from 0 (row 0 is the sheet's row 1, column 0 its column A).

struct ReadCell {
    int row = 0;
    int column = 0;
    QString text;
};

struct ReadSheet {
    QString name;
    int position = 0; // 0 for the first sheet of the workbook
    // Sorted by row, then column; no cell twice, no empty text.
    std::vector<ReadCell> cells;

    // The cell's text; empty for a cell that shows nothing.
    QString text(int row, int column) const;
    // One past the last row and column that have a cell (0 for an empty sheet).
    int rowCount() const;
    int columnCount() const;
};

struct ReadWorkbook {
    std::vector<ReadSheet> sheets;

    const ReadSheet* sheet(const QString& name) const;
};

// What a file may ask of the reader before it is refused as damaged or hostile.
struct ReadLimits {
    std::int64_t maxEntries = 100000;                   // parts of an .xlsx archive
    std::int64_t maxUnpackedSize = 500LL * 1024 * 1024; // bytes, all parts together
    std::int64_t maxCompressionRatio = 100;             // per part, unpacked : packed
    // Parts up to this size may be packed tighter: a short run of one character packs far
    // better than 100:1 and cannot blow up memory.
    std::int64_t ratioFreeSize = 1024 * 1024;
    // Cells that show a text, all sheets together: an .ods file may repeat one cell many times.
    std::int64_t maxCells = 5000000;
};

// Reads an .xlsx (Office Open XML), .ods (OpenDocument) or .xls (Excel 97-2003) file, told apart
// by its content.
// None with a German message in error when the file is not a workbook, is damaged or asks for
// more than the limits allow.
std::optional<ReadWorkbook> readWorkbook(const QString& path, QString* error);
std::optional<ReadWorkbook> readWorkbook(const QString& path, const ReadLimits& limits, QString* error);

// The number as a spreadsheet in a German locale shows it with the format code: "General",
// "0", "0.00", "#,##0.0", "0%", "0.0%"; "@" shows the raw text. Other codes show like General.
QString displayNumber(double value, const QString& formatCode, const QString& raw = QString());

} // namespace aw::exchange
