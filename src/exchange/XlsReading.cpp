#include "exchange/WorkbookReading.h"

#include <QFile>

#include <freexl.h>

namespace aw::exchange::reading {

namespace {

struct XlsCloser {
    const void* handle = nullptr;
    ~XlsCloser() {
        if (handle != nullptr) {
            freexl_close(handle);
        }
    }
};

ReadFailure damaged() {
    return ReadFailure{QStringLiteral("Die Arbeitsmappe im Format Excel 97-2003 ist beschädigt")};
}

QString cellText(const FreeXL_CellValue& value) {
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return formatNumber(value.value.double_value, NumberStyle{});
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return value.value.text_value != nullptr ? QString::fromUtf8(value.value.text_value) : QString();
    default:
        return {};
    }
}

} // namespace

ReadWorkbook readXls(const QString& path) {
    XlsCloser xls;
    if (freexl_open(QFile::encodeName(path).constData(), &xls.handle) != FREEXL_OK) {
        throw damaged();
    }
    unsigned int sheetCount = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) {
        throw damaged();
    }
    ReadWorkbook workbook;
    for (unsigned int index = 0; index < sheetCount; ++index) {
        const auto sheetIndex = static_cast<unsigned short>(index);
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls.handle, sheetIndex, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(xls.handle, sheetIndex) != FREEXL_OK) {
            throw damaged();
        }
        ReadSheet sheet;
        sheet.name = name != nullptr ? QString::fromUtf8(name) : QString();
        sheet.position = static_cast<int>(index);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(xls.handle, &rows, &columns) != FREEXL_OK) {
            throw damaged();
        }
        if (rows > 0 && columns > 0) {
            checkCell(sheet.name, static_cast<int>(std::min<unsigned int>(rows - 1, maxRows)), columns - 1);
        }
        for (unsigned int row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(xls.handle, row, column, &value) != FREEXL_OK) {
                    throw damaged();
                }
                QString text = cellText(value);
                checkText(text.size());
                if (!text.isEmpty()) {
                    sheet.cells.push_back(ReadCell{static_cast<int>(row), column, std::move(text)});
                }
            }
        }
        finishSheet(sheet);
        workbook.sheets.push_back(std::move(sheet));
    }
    if (workbook.sheets.empty()) {
        throw ReadFailure{QStringLiteral("Die Arbeitsmappe enthält kein Tabellenblatt")};
    }
    return workbook;
}

} // namespace aw::exchange::reading
