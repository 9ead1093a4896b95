#pragma once

#include "exchange/WorkbookReader.h"

#include <QString>

// Shared by the .xlsx and .xls readers; not for use outside src/exchange.
namespace aw::exchange::reading {

// The spreadsheet's limits: XFD1048576 is the last cell, a cell holds at most 32,767 characters.
constexpr int maxRows = 1048576;
constexpr int maxColumns = 16384;
constexpr qsizetype maxTextLength = 32767;

// Why a file cannot be read, as the German end of "... kann nicht gelesen werden: <reason>."
struct ReadFailure {
    QString reason;
};

// How a cell's number format shows numbers.
struct NumberStyle {
    enum class Kind { General, Fixed, Text };
    Kind kind = Kind::General;
    int decimals = 0;
    bool grouping = false;
    bool percent = false;
};

NumberStyle numberStyle(const QString& formatCode);
NumberStyle builtInNumberStyle(int id);
QString formatNumber(double value, const NumberStyle& style);

// Throw ReadFailure beyond the limits of the spreadsheet.
void checkCell(const QString& sheetName, int row, int column);
void checkText(qsizetype length);
// Sorts the cells by row and column; of two cells at one place the later wins.
void finishSheet(ReadSheet& sheet);

class ZipParts;

ReadWorkbook readXlsx(ZipParts& zip);
// An OpenDocument spreadsheet (.ods): the sheets of its content.xml.
ReadWorkbook readOds(ZipParts& zip);
// Whether the archive is an OpenDocument spreadsheet rather than an Office Open XML workbook.
bool isOpenDocument(ZipParts& zip);
ReadWorkbook readXls(const QString& path);

} // namespace aw::exchange::reading
