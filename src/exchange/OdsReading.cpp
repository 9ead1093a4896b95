/*
 * Reads an OpenDocument spreadsheet from the content.xml of its zip container into a ReadWorkbook,
 * in one pass over the XML. Start tags open sheets, rows and cells and note their attributes, text
 * collects in m_text, and end tags turn it into a displayed text. Cells wait in m_rowCells until
 * their row ends, where the repetitions of columns and rows are expanded into single cells. Table
 * and skip depths keep nested tables, comments and drawings out of the result. Empty cells and
 * rows are not stored but still move the position on.
 */
#include "exchange/WorkbookReading.h"
#include "exchange/XmlScanner.h"
#include "exchange/ZipParts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace aw::exchange::reading {

namespace {

const QString contentPart = QStringLiteral("content.xml");

// A repetition count of a row or a cell: at least 1, and no more than the sheet has rows or
// columns (anything beyond would stand outside the sheet).
std::int64_t repetitions(std::string_view text, std::int64_t most) {
    // A missing attribute means a single row or cell. "0" and "3x" also count as 1, and a number
    // too large for 64 bits becomes the upper bound.
    if (text.empty()) {
        return 1;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        return most;
    }
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        return 1;
    }
    return std::min(value, most);
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A cell that shows a text, with the number of columns it repeats.
struct PendingCell {
    // Holds the first column, counted from 0; a repeated cell is kept once here and multiplied in
    // endRow.
    int column = 0;
    std::int64_t repeated = 1;
    QString text;
};

// Reads the sheets of an OpenDocument spreadsheet from its content.xml. Each cell shows the text
// of its paragraphs, joined by line breaks; comments (annotations) and drawings in a cell are not
// part of it. Numbers are shown as a German spreadsheet shows them, with the decimals the file's
// own text shows, so that a file saved on any machine reads alike.
class OdsReader final {
public:
    explicit OdsReader(ZipParts& zip) : m_zip(zip) {}

    ReadWorkbook read();

private:
    void startElement(XmlScanner& xml);
    void endElement(XmlScanner& xml);
    void appendText(std::string_view text);
    void endCell();
    void endRow();
    QString displayedText() const;

    ZipParts& m_zip;
    ReadWorkbook m_book;
    ReadSheet* m_sheet = nullptr;
    // Runs on over all sheets, because the limit applies to the whole workbook.
    std::int64_t m_cells = 0;

    // 1 inside a sheet, 2 inside a table nested in a cell.
    int m_tableDepth = 0;
    int m_skipDepth = 0; // inside an annotation or a drawing of a cell
    std::int64_t m_row = 0;
    std::int64_t m_rowRepeated = 1;
    std::int64_t m_column = 0;
    std::vector<PendingCell> m_rowCells;

    bool m_inCell = false;
    std::int64_t m_cellRepeated = 1;
    std::string m_valueType;
    std::string m_value;
    std::string m_booleanValue;
    std::string m_stringValue;
    // Collected as UTF-8 bytes and converted when the cell ends.
    std::string m_text;
    int m_paragraphs = 0;
    int m_paragraphDepth = 0;
};

ReadWorkbook OdsReader::read() {
    const QByteArray content = m_zip.read(contentPart);
    XmlScanner xml(content, contentPart);
    for (XmlScanner::Token token = xml.next(); token != XmlScanner::Token::EndDocument; token = xml.next()) {
        switch (token) {
        case XmlScanner::Token::StartElement:
            startElement(xml);
            break;
        case XmlScanner::Token::EndElement:
            endElement(xml);
            break;
        case XmlScanner::Token::Characters:
            // Blanks and line breaks between the elements of a cell stand outside its paragraphs
            // and are left out.
            if (m_inCell && m_skipDepth == 0 && m_paragraphDepth > 0) {
                appendText(xml.text());
            }
            break;
        case XmlScanner::Token::EndDocument:
            break;
        }
    }
    if (m_book.sheets.empty()) {
        throw ReadFailure{
            QCoreApplication::translate("XlsxReading", "Die Arbeitsmappe enthält kein Tabellenblatt")};
    }
    for (ReadSheet& sheet : m_book.sheets) {
        finishSheet(sheet);
    }
    // A member is not moved by a plain return, hence the explicit move; the reader is spent
    // afterwards.
    return std::move(m_book);
}

void OdsReader::startElement(XmlScanner& xml) {
    const std::string_view name = xml.qualifiedName();
    if (m_skipDepth > 0) {
        // Counts each element opened inside the skipped one, so the depth returns to 0 exactly at
        // the end tag of the element that began it.
        ++m_skipDepth;
        return;
    }
    if (name == "table:table") {
        // A table inside a cell is no sheet of its own; its text is not the cell's either.
        if (++m_tableDepth == 1) {
            ReadSheet& sheet = m_book.sheets.emplace_back();
            sheet.name = fromUtf8(xml.attribute("table:name"));
            sheet.position = static_cast<int>(m_book.sheets.size()) - 1;
            // Points into the vector of sheets, which may move its elements when it grows; it is
            // therefore set anew right after each addition.
            m_sheet = &sheet;
            m_row = 0;
        } else {
            m_skipDepth = 1;
        }
        return;
    }
    if (m_tableDepth != 1) {
        return;
    }
    if (name == "table:table-row") {
        // The row's repetition is noted now and applied in endRow, when its cells are known.
        m_rowRepeated = repetitions(xml.attribute("table:number-rows-repeated"), maxRows);
        m_column = 0;
        m_rowCells.clear();
    } else if (name == "table:table-cell" || name == "table:covered-table-cell") {
        // Covered cells of a merged range are read like others, as they take up columns and those
        // behind them would otherwise move left.
        m_inCell = true;
        m_cellRepeated = repetitions(xml.attribute("table:number-columns-repeated"), maxColumns);
        // Copied into strings, since they are needed at the cell's end tag, when the scanner has
        // moved on.
        m_valueType = xml.attribute("office:value-type");
        m_value = xml.attribute("office:value");
        m_booleanValue = xml.attribute("office:boolean-value");
        m_stringValue = xml.attribute("office:string-value");
        m_text.clear();
        m_paragraphs = 0;
        m_paragraphDepth = 0;
    } else if (!m_inCell) {
        return;
    } else if (name == "office:annotation" || name.substr(0, 5) == "draw:") {
        m_skipDepth = 1;
    } else if (name == "text:p" || name == "text:h") {
        // The first paragraph gets no line break and each further one does: "A" and "B" become
        // "A", line break, "B". A paragraph nested in another is not counted.
        if (m_paragraphDepth++ == 0 && m_paragraphs++ > 0) {
            appendText("\n");
        }
    } else if (m_paragraphDepth == 0) {
        return;
    } else if (name == "text:s") {
        // One element stands for a run of blanks, a single one without a count. The bound of one
        // above the text limit still exceeds the limit in appendText but keeps the string small.
        const auto count = static_cast<std::size_t>(repetitions(xml.attribute("text:c"), maxTextLength + 1));
        appendText(std::string(count, ' '));
    } else if (name == "text:tab") {
        appendText("\t");
    } else if (name == "text:line-break") {
        appendText("\n");
    }
}

void OdsReader::endElement(XmlScanner& xml) {
    if (m_skipDepth > 0) {
        // A nested table raised both depths, so both are lowered at its end; a skipped comment or
        // drawing changed only the skip depth.
        if (--m_skipDepth == 0 && xml.qualifiedName() == "table:table") {
            --m_tableDepth;
        }
        return;
    }
    const std::string_view name = xml.qualifiedName();
    if (name == "table:table") {
        --m_tableDepth;
        m_sheet = nullptr;
    } else if (m_tableDepth != 1) {
        return;
    } else if (name == "table:table-row") {
        endRow();
    } else if (name == "table:table-cell" || name == "table:covered-table-cell") {
        endCell();
    } else if (m_inCell && (name == "text:p" || name == "text:h")) {
        --m_paragraphDepth;
    }
}

void OdsReader::appendText(std::string_view text) {
    m_text.append(text);
    // Bytes are at least as many as the characters they hold.
    if (static_cast<qsizetype>(m_text.size()) > maxTextLength) {
        // The conversion that gives the true length is made only once the bytes exceed the limit;
        // "ü" takes two bytes but is one character.
        checkText(fromUtf8(m_text).size());
    }
}

QString OdsReader::displayedText() const {
    QString text = fromUtf8(m_text);
    if (m_valueType == "boolean") {
        // Taken from the value attribute, so the language of the program that saved the file does
        // not matter.
        return m_booleanValue == "true" ? QStringLiteral("WAHR") : QStringLiteral("FALSCH");
    }
    if (m_valueType == "float") {
        // The file shows the number as its maker's locale does; show it as the .xlsx reader does,
        // with as many decimals as the file shows.
        static const QRegularExpression plain(QStringLiteral(R"(^-?\d+(?:[.,](\d+))?$)"));
        const QRegularExpressionMatch match = plain.match(text);
        bool ok = false;
        const double value = fromUtf8(m_value).toDouble(&ok);
        // A value of 3.5 shown as "3.50" has two digits behind the separator and is formatted with
        // two decimals; "12" gets none. A text with a unit or grouping does not match and stays as
        // the file shows it.
        if (match.hasMatch() && ok) {
            NumberStyle style;
            style.kind = NumberStyle::Kind::Fixed;
            style.decimals = static_cast<int>(match.capturedLength(1));
            return formatNumber(value, style);
        }
    }
    // A cell may carry its text only in the attribute, without a paragraph.
    if (text.isEmpty() && !m_stringValue.empty()) {
        text = fromUtf8(m_stringValue);
    }
    return text;
}

void OdsReader::endCell() {
    m_inCell = false;
    const QString text = displayedText();
    if (!text.isEmpty() && m_column < maxColumns) {
        checkText(text.size());
        m_rowCells.push_back(PendingCell{static_cast<int>(m_column), m_cellRepeated, text});
    }
    // Advances for empty cells too: after three empty ones from column 0, the next cell is in
    // column 3.
    m_column += m_cellRepeated;
}

void OdsReader::endRow() {
    if (m_sheet != nullptr && !m_rowCells.empty()) {
        for (const PendingCell& cell : m_rowCells) {
            // Counted before anything is expanded, so a short row with huge repetitions fails the
            // limit before it uses memory. Two cells of width 5 in a row repeated 10 times add
            // 100.
            m_cells += cell.repeated * m_rowRepeated;
        }
        if (m_cells > m_zip.limits().maxCells) {
            throw ReadFailure{
                QCoreApplication::translate("OdsReading", "Sie enthält mehr als %1 gefüllte Zellen")
                    .arg(QLocale(QLocale::German).toString(static_cast<qlonglong>(m_zip.limits().maxCells)))};
        }
        for (std::int64_t r = 0; r < m_rowRepeated; ++r) {
            for (const PendingCell& cell : m_rowCells) {
                for (std::int64_t c = 0; c < cell.repeated; ++c) {
                    const std::int64_t row = m_row + r;
                    const std::int64_t column = cell.column + c;
                    // Positions are 64 bits wide and may lie far outside the sheet; the minimum
                    // makes them fit an int while still showing checkCell that they are out of
                    // range, before the cell is stored.
                    checkCell(m_sheet->name, static_cast<int>(std::min<std::int64_t>(row, maxRows)),
                              static_cast<int>(std::min<std::int64_t>(column, maxColumns)));
                    m_sheet->cells.push_back(
                        ReadCell{static_cast<int>(row), static_cast<int>(column), cell.text});
                }
            }
        }
    }
    // Empty rows count as well, so a gap repeated 5 times from row 0 puts the next row at 5.
    m_row += m_rowRepeated;
    m_rowCells.clear();
}

} // namespace

bool isOpenDocument(ZipParts& zip) {
    // The mimetype entry decides when present; comparing only its beginning also admits
    // spreadsheet templates. Otherwise content.xml must exist without [Content_Types].xml, which
    // marks an Office Open XML package.
    if (zip.contains(QStringLiteral("mimetype"))) {
        return zip.read(QStringLiteral("mimetype"))
            .trimmed()
            .startsWith("application/vnd.oasis.opendocument.spreadsheet");
    }
    return zip.contains(contentPart) && !zip.contains(QStringLiteral("[Content_Types].xml"));
}

// Failures leave as exceptions such as ReadFailure, so the caller gets either the complete
// workbook or none.
ReadWorkbook readOds(ZipParts& zip) {
    return OdsReader(zip).read();
}

} // namespace aw::exchange::reading
