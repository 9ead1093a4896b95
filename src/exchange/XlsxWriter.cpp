#include "exchange/Workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QTemporaryFile>

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>
#include <unordered_map>

namespace aw::exchange {

namespace {

struct FormatHash {
    size_t operator()(const CellFormat& f) const {
        return qHashMulti(0, f.bold, f.wrap, static_cast<int>(f.horizontal), static_cast<int>(f.vertical),
                          f.rotation, f.numberFormat, static_cast<int>(f.fill), f.border, f.locked);
    }
};

// The spreadsheet's limit for the text of one cell.
constexpr qsizetype maxTextLength = 32767;

lxw_color_t fillColour(Fill fill) {
    switch (fill) {
    case Fill::Green:
        return 0xCCFFCC;
    case Fill::Grey:
        return 0xC0C0C0;
    case Fill::None:
        break;
    }
    return LXW_COLOR_UNSET;
}

uint8_t horizontalAlignment(HAlign align) {
    switch (align) {
    case HAlign::Left:
        return LXW_ALIGN_LEFT;
    case HAlign::Center:
        return LXW_ALIGN_CENTER;
    case HAlign::Right:
        return LXW_ALIGN_RIGHT;
    case HAlign::General:
        break;
    }
    return LXW_ALIGN_NONE;
}

// Cuts a text to the spreadsheet's limit without splitting a surrogate pair.
QByteArray cellText(const QString& text) {
    if (text.size() <= maxTextLength) {
        return text.toUtf8();
    }
    qsizetype length = maxTextLength;
    if (text.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return text.left(length).toUtf8();
}

QString sheetNameProblem(lxw_error error, const QString& name) {
    switch (error) {
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
        return QCoreApplication::translate("XlsxWriter",
                                           "Der Name des Tabellenblatts „%1“ ist länger als 31 Zeichen.")
            .arg(name);
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
        return QCoreApplication::translate(
                   "XlsxWriter", "Der Name des Tabellenblatts „%1“ enthält eines der Zeichen [ ] : * ? / \\.")
            .arg(name);
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
        return QCoreApplication::translate(
                   "XlsxWriter", "Der Name des Tabellenblatts „%1“ beginnt oder endet mit einem Apostroph.")
            .arg(name);
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return QCoreApplication::translate("XlsxWriter",
                                           "Der Name des Tabellenblatts „%1“ kommt mehrfach vor.")
            .arg(name);
    default:
        return QCoreApplication::translate("XlsxWriter", "Der Name des Tabellenblatts „%1“ ist ungültig.")
            .arg(name);
    }
}

// A cell range as the file writes it: "C5", or "C5:C9".
QByteArray rangeText(int firstRow, int lastRow, int column) {
    char first[LXW_MAX_CELL_NAME_LENGTH];
    char last[LXW_MAX_CELL_NAME_LENGTH];
    lxw_rowcol_to_cell(first, static_cast<lxw_row_t>(firstRow), static_cast<lxw_col_t>(column));
    if (firstRow == lastRow) {
        return QByteArray(first);
    }
    lxw_rowcol_to_cell(last, static_cast<lxw_row_t>(lastRow), static_cast<lxw_col_t>(column));
    return QByteArray(first) + ':' + QByteArray(last);
}

// A list validation that stands for more ranges than the library writes into one: the range it
// was written with and all of them, to be joined in its sqref once the file is complete.
struct JoinedRanges {
    QByteArray written;
    QByteArray all;
};

// Joins the ranges of each sheet's validations in the written file (one validation per list for a
// whole sheet: a spreadsheet program opens thousands of single validations slowly).
bool joinValidationRanges(const QByteArray& fileName, const std::vector<std::vector<JoinedRanges>>& sheets) {
    if (std::all_of(sheets.begin(), sheets.end(), [](const auto& s) { return s.empty(); })) {
        return true;
    }
    int errorCode = 0;
    zip_t* zip = zip_open(fileName.constData(), 0, &errorCode);
    if (zip == nullptr) {
        return false;
    }
    std::vector<QByteArray> parts; // kept until the archive is closed
    bool ok = true;
    for (size_t i = 0; i < sheets.size() && ok; ++i) {
        if (sheets[i].empty()) {
            continue;
        }
        const QByteArray name =
            "xl/worksheets/sheet" + QByteArray::number(static_cast<qulonglong>(i + 1)) + ".xml";
        zip_stat_t stat;
        zip_file_t* file =
            zip_stat(zip, name.constData(), 0, &stat) == 0 ? zip_fopen(zip, name.constData(), 0) : nullptr;
        if (file == nullptr) {
            ok = false;
            break;
        }
        QByteArray xml(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, xml.data(), stat.size);
        zip_fclose(file);
        if (read != static_cast<zip_int64_t>(stat.size)) {
            ok = false;
            break;
        }
        for (const JoinedRanges& ranges : sheets[i]) {
            const QByteArray from = "sqref=\"" + ranges.written + '"';
            const qsizetype validations = xml.indexOf("<dataValidations");
            const qsizetype at = validations < 0 ? -1 : xml.indexOf(from, validations);
            if (at < 0) {
                ok = false;
                break;
            }
            xml.replace(at, from.size(), "sqref=\"" + ranges.all + '"');
        }
        parts.push_back(std::move(xml));
        zip_source_t* source = zip_source_buffer(zip, parts.back().constData(),
                                                 static_cast<zip_uint64_t>(parts.back().size()), 0);
        // The sheet is compressed a second time: quickly, it has been waited for once already. A
        // replaced entry keeps the slowest level, so the old one goes and the new one is added.
        const zip_int64_t old = zip_name_locate(zip, name.constData(), 0);
        const zip_int64_t index =
            source == nullptr || old < 0 || zip_delete(zip, static_cast<zip_uint64_t>(old)) != 0
                ? -1
                : zip_file_add(zip, name.constData(), source, 0);
        if (index < 0) {
            zip_source_free(source);
            ok = false;
        } else {
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
        }
    }
    if (!ok) {
        zip_discard(zip);
        return false;
    }
    return zip_close(zip) == 0;
}

// Writes the sheets of one workbook into an open libxlsxwriter workbook; the first problem ends it.
class SheetWriter final {
public:
    explicit SheetWriter(lxw_workbook* book) : m_book(book) {}

    // An empty text when the sheet was written, otherwise the reason.
    QString write(const Sheet& sheet);
    // Per sheet written, the validations whose ranges are still to be joined.
    const std::vector<std::vector<JoinedRanges>>& joinedRanges() const { return m_joined; }

private:
    lxw_format* format(const CellFormat& cellFormat);
    lxw_error writeSheetSettings(lxw_worksheet* ws, const Sheet& sheet);
    lxw_error writeRows(lxw_worksheet* ws, const Sheet& sheet);
    lxw_error writeCell(lxw_worksheet* ws, int row, const Cell& cell);

    lxw_workbook* m_book;
    std::unordered_map<CellFormat, lxw_format*, FormatHash> m_formats;
    std::vector<std::vector<JoinedRanges>> m_joined;
};

lxw_format* SheetWriter::format(const CellFormat& cellFormat) {
    if (cellFormat == CellFormat{}) {
        return nullptr;
    }
    auto found = m_formats.find(cellFormat);
    if (found != m_formats.end()) {
        return found->second;
    }
    lxw_format* f = workbook_add_format(m_book);
    if (cellFormat.bold) {
        format_set_bold(f);
    }
    if (cellFormat.wrap) {
        format_set_text_wrap(f);
    }
    if (cellFormat.horizontal != HAlign::General) {
        format_set_align(f, horizontalAlignment(cellFormat.horizontal));
    }
    if (cellFormat.vertical == VAlign::Top) {
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    } else if (cellFormat.vertical == VAlign::Center) {
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    }
    if (cellFormat.rotation != 0) {
        format_set_rotation(f, static_cast<int16_t>(cellFormat.rotation));
    }
    if (!cellFormat.numberFormat.isEmpty()) {
        format_set_num_format(f, cellFormat.numberFormat.toUtf8().constData());
    }
    if (cellFormat.fill != Fill::None) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, fillColour(cellFormat.fill));
    }
    if (cellFormat.border) {
        format_set_border(f, LXW_BORDER_THIN);
    }
    if (!cellFormat.locked) {
        format_set_unlocked(f);
    }
    m_formats.emplace(cellFormat, f);
    return f;
}

// Everything that is not a row. In constant-memory mode a row is written out as soon as a later
// row is begun; from then on the library refuses comments, merged areas, row settings and cells
// in the rows already written. So all of this is set before the first row.
lxw_error SheetWriter::writeSheetSettings(lxw_worksheet* ws, const Sheet& sheet) {
    for (const Column& column : sheet.columns) {
        lxw_row_col_options options{};
        options.hidden = column.hidden ? LXW_TRUE : LXW_FALSE;
        lxw_format* f = column.format ? format(*column.format) : nullptr;
        if (lxw_error err =
                worksheet_set_column_opt(ws, static_cast<lxw_col_t>(column.first),
                                         static_cast<lxw_col_t>(column.last), column.width, f, &options)) {
            return err;
        }
    }
    // One validation per list and column: its first range goes through the library, the others
    // are joined to it in the file. Neighbouring rows form one range.
    // In the order the lists first appear.
    std::vector<std::pair<std::pair<QString, int>, std::vector<std::pair<int, int>>>> lists;
    std::map<std::pair<QString, int>, size_t> listIndex;
    for (const ListValidation& validation : sheet.validations) {
        const std::pair<QString, int> key{validation.source, validation.column};
        const auto [found, added] = listIndex.emplace(key, lists.size());
        if (added) {
            lists.emplace_back(key, std::vector<std::pair<int, int>>{});
        }
        std::vector<std::pair<int, int>>& ranges = lists[found->second].second;
        if (!ranges.empty() && validation.firstRow <= ranges.back().second + 1 &&
            validation.firstRow >= ranges.back().first) {
            ranges.back().second = std::max(ranges.back().second, validation.lastRow);
        } else {
            ranges.emplace_back(validation.firstRow, validation.lastRow);
        }
    }
    std::vector<JoinedRanges>& joined = m_joined.emplace_back();
    for (const auto& [list, ranges] : lists) {
        const auto& [text, column] = list;
        const ListValidation validation{ranges.front().first, ranges.front().second, column, text};
        if (ranges.size() > 1) {
            QByteArray all;
            for (const auto& [first, last] : ranges) {
                all += (all.isEmpty() ? QByteArray() : QByteArray(" ")) + rangeText(first, last, column);
            }
            joined.push_back({rangeText(validation.firstRow, validation.lastRow, column), all});
        }
        QByteArray source = validation.source.toUtf8();
        lxw_data_validation dv{};
        dv.validate = LXW_VALIDATION_TYPE_LIST_FORMULA;
        dv.criteria = LXW_VALIDATION_CRITERIA_BETWEEN;
        dv.ignore_blank = LXW_VALIDATION_ON;
        dv.show_input = LXW_VALIDATION_ON;
        dv.show_error = LXW_VALIDATION_ON;
        dv.error_type = LXW_VALIDATION_ERROR_TYPE_STOP;
        dv.dropdown = LXW_VALIDATION_ON;
        dv.value_formula = source.data();
        if (lxw_error err = worksheet_data_validation_range(
                ws, static_cast<lxw_row_t>(validation.firstRow), static_cast<lxw_col_t>(validation.column),
                static_cast<lxw_row_t>(validation.lastRow), static_cast<lxw_col_t>(validation.column), &dv)) {
            return err;
        }
    }
    // Only the range is recorded here: with an empty text and no format the library writes no
    // cell. With a text it would write the area's blank cells at once, moving on to its last row
    // before the rows in between were written; so the cells of the area follow with their rows
    // (see writeRows). The spreadsheet does not merge a cell with itself.
    for (const Merge& merge : sheet.merges) {
        if (merge.firstRow == merge.lastRow && merge.firstColumn == merge.lastColumn) {
            continue;
        }
        if (lxw_error err = worksheet_merge_range(ws, static_cast<lxw_row_t>(merge.firstRow),
                                                  static_cast<lxw_col_t>(merge.firstColumn),
                                                  static_cast<lxw_row_t>(merge.lastRow),
                                                  static_cast<lxw_col_t>(merge.lastColumn), "", nullptr)) {
            return err;
        }
    }
    if (sheet.comment) {
        QByteArray text = cellText(sheet.comment->text);
        lxw_comment_options options{};
        options.visible = sheet.comment->visible ? LXW_COMMENT_DISPLAY_VISIBLE : LXW_COMMENT_DISPLAY_HIDDEN;
        if (lxw_error err = worksheet_write_comment_opt(ws, static_cast<lxw_row_t>(sheet.comment->row),
                                                        static_cast<lxw_col_t>(sheet.comment->column),
                                                        text.constData(), &options)) {
            return err;
        }
    }
    if (sheet.protection) {
        lxw_protection options{};
        options.no_select_locked_cells = sheet.protection->selectLockedCells ? LXW_FALSE : LXW_TRUE;
        options.no_select_unlocked_cells = LXW_FALSE;
        QByteArray password = sheet.protection->password.toUtf8();
        worksheet_protect(ws, password.isEmpty() ? nullptr : password.constData(), &options);
    }
    if (sheet.freezeRow > 0 || sheet.freezeColumn > 0) {
        worksheet_freeze_panes(ws, static_cast<lxw_row_t>(sheet.freezeRow),
                               static_cast<lxw_col_t>(sheet.freezeColumn));
    }
    const PageSetup& page = sheet.pageSetup;
    if (page.landscape) {
        worksheet_set_landscape(ws);
    } else {
        worksheet_set_portrait(ws);
    }
    worksheet_gridlines(ws, page.gridlines ? LXW_SHOW_ALL_GRIDLINES : LXW_SHOW_SCREEN_GRIDLINES);
    if (page.titleFirstRow >= 0) {
        if (lxw_error err = worksheet_repeat_rows(
                ws, static_cast<lxw_row_t>(page.titleFirstRow),
                static_cast<lxw_row_t>(std::max(page.titleFirstRow, page.titleLastRow)))) {
            return err;
        }
    }
    if (page.titleFirstColumn >= 0) {
        if (lxw_error err = worksheet_repeat_columns(
                ws, static_cast<lxw_col_t>(page.titleFirstColumn),
                static_cast<lxw_col_t>(std::max(page.titleFirstColumn, page.titleLastColumn)))) {
            return err;
        }
    }
    if (page.fitToWidth > 0) {
        worksheet_fit_to_pages(ws, static_cast<uint16_t>(page.fitToWidth), 0);
    }
    if (page.printLastColumn >= 0) {
        int lastRow = 0;
        for (const Row& row : sheet.rows) {
            lastRow = std::max(lastRow, row.index);
        }
        if (lxw_error err = worksheet_print_area(ws, 0, 0, static_cast<lxw_row_t>(lastRow),
                                                 static_cast<lxw_col_t>(page.printLastColumn))) {
            return err;
        }
    }
    if (!page.footer.isEmpty()) {
        if (lxw_error err = worksheet_set_footer(ws, page.footer.toUtf8().constData())) {
            return err;
        }
    }
    return LXW_NO_ERROR;
}

lxw_error SheetWriter::writeCell(lxw_worksheet* ws, int row, const Cell& cell) {
    const auto r = static_cast<lxw_row_t>(row);
    const auto c = static_cast<lxw_col_t>(cell.column);
    lxw_format* f = format(cell.format);
    if (cell.number && std::isfinite(*cell.number)) {
        return worksheet_write_number(ws, r, c, *cell.number, f);
    }
    if (!cell.text.isEmpty()) {
        // Always a string, also when it looks like a formula.
        return worksheet_write_string(ws, r, c, cellText(cell.text).constData(), f);
    }
    if (f != nullptr) {
        return worksheet_write_blank(ws, r, c, f);
    }
    return LXW_NO_ERROR;
}

// The rows in increasing order, each complete (height, hidden, cells) before the next begins. The
// other cells of a merged area get the format of its first cell where the sheet has no cell of
// its own there, as the spreadsheet does when cells are merged.
lxw_error SheetWriter::writeRows(lxw_worksheet* ws, const Sheet& sheet) {
    // A row after a later one could no longer be written.
    if (std::adjacent_find(sheet.rows.begin(), sheet.rows.end(), [](const Row& a, const Row& b) {
            return a.index >= b.index;
        }) != sheet.rows.end()) {
        return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    }
    std::map<int, std::vector<Cell>> areaCells;
    for (const Merge& merge : sheet.merges) {
        auto row = std::lower_bound(sheet.rows.begin(), sheet.rows.end(), merge.firstRow,
                                    [](const Row& r, int index) { return r.index < index; });
        if (row == sheet.rows.end() || row->index != merge.firstRow) {
            continue;
        }
        auto first = std::find_if(row->cells.begin(), row->cells.end(),
                                  [&](const Cell& c) { return c.column == merge.firstColumn; });
        if (first == row->cells.end() || first->format == CellFormat{}) {
            continue;
        }
        for (int r = merge.firstRow; r <= merge.lastRow; ++r) {
            for (int c = merge.firstColumn; c <= merge.lastColumn; ++c) {
                if (r != merge.firstRow || c != merge.firstColumn) {
                    areaCells[r].push_back(Cell{c, {}, {}, first->format});
                }
            }
        }
    }

    static const std::vector<Cell> none;
    auto row = sheet.rows.begin();
    auto area = areaCells.begin();
    while (row != sheet.rows.end() || area != areaCells.end()) {
        const bool takeRow =
            row != sheet.rows.end() && (area == areaCells.end() || row->index <= area->first);
        const bool takeArea =
            area != areaCells.end() && (row == sheet.rows.end() || area->first <= row->index);
        const int index = takeRow ? row->index : area->first;
        const std::vector<Cell>& cells = takeRow ? row->cells : none;
        const std::vector<Cell>& padding = takeArea ? area->second : none;

        if (takeRow && (row->height || row->hidden)) {
            lxw_row_col_options options{};
            options.hidden = row->hidden ? LXW_TRUE : LXW_FALSE;
            if (lxw_error err =
                    worksheet_set_row_opt(ws, static_cast<lxw_row_t>(index),
                                          row->height.value_or(LXW_DEF_ROW_HEIGHT), nullptr, &options)) {
                return err;
            }
        }
        for (const Cell& cell : cells) {
            if (lxw_error err = writeCell(ws, index, cell)) {
                return err;
            }
        }
        for (const Cell& cell : padding) {
            const bool own = std::any_of(cells.begin(), cells.end(),
                                         [&](const Cell& c) { return c.column == cell.column; });
            if (!own) {
                if (lxw_error err = writeCell(ws, index, cell)) {
                    return err;
                }
            }
        }
        if (takeRow) {
            ++row;
        }
        if (takeArea) {
            ++area;
        }
    }
    return LXW_NO_ERROR;
}

QString SheetWriter::write(const Sheet& sheet) {
    QByteArray name = sheet.name.toUtf8();
    if (name.isEmpty()) {
        return QCoreApplication::translate("XlsxWriter", "Ein Tabellenblatt hat keinen Namen.");
    }
    if (lxw_error err = workbook_validate_sheet_name(m_book, name.constData())) {
        return sheetNameProblem(err, sheet.name);
    }
    lxw_worksheet* ws = workbook_add_worksheet(m_book, name.constData());
    if (ws == nullptr) {
        return sheetNameProblem(LXW_ERROR_PARAMETER_VALIDATION, sheet.name);
    }
    lxw_error err = writeSheetSettings(ws, sheet);
    if (err == LXW_NO_ERROR) {
        err = writeRows(ws, sheet);
    }
    return err == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(err));
}

} // namespace

bool writeXlsx(const Workbook& workbook, const QString& path, QString* error) {
    const QString failed =
        QCoreApplication::translate("XlsxWriter", "Die Excel-Datei %1 konnte nicht geschrieben werden.")
            .arg(path);
    auto fail = [&](const QString& reason) {
        if (error != nullptr) {
            *error = reason.isEmpty() ? failed : failed + QLatin1Char('\n') + reason;
        }
        return false;
    };

    // Written beside the target and moved over it only when complete, so that a failure leaves an
    // existing file as it was.
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    QTemporaryFile temporary(QDir(folder).filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporary.open()) {
        return fail(
            QCoreApplication::translate("XlsxWriter", "Im Ordner %1 kann keine Datei angelegt werden.")
                .arg(QDir::toNativeSeparators(folder)));
    }
    temporary.close();

    const QByteArray fileName = QFile::encodeName(temporary.fileName());
    QByteArray tmpdir = QFile::encodeName(folder);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = workbook_new_opt(fileName.constData(), &options);
    if (book == nullptr) {
        return fail({});
    }

    QString problem;
    SheetWriter writer(book);
    for (const Sheet& sheet : workbook.sheets) {
        problem = writer.write(sheet);
        if (!problem.isEmpty()) {
            break;
        }
    }
    // Closing also frees the workbook, so it is closed after a failure too.
    const lxw_error closed = workbook_close(book);
    if (!problem.isEmpty()) {
        return fail(problem);
    }
    if (closed != LXW_NO_ERROR) {
        return fail(QString::fromUtf8(lxw_strerror(closed)));
    }
    if (!joinValidationRanges(fileName, writer.joinedRanges())) {
        return fail({});
    }

    std::error_code renameError;
    std::filesystem::rename(std::filesystem::path(fileName.toStdString()),
                            std::filesystem::path(QFile::encodeName(target.absoluteFilePath()).toStdString()),
                            renameError);
    if (renameError) {
        return fail(QString::fromLocal8Bit(renameError.message()));
    }
    return true;
}

} // namespace aw::exchange
