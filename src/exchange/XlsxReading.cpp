/*
 * Reads an Office Open XML workbook from its archive and turns each cell into the text to be
 * shown. The relationships lead from the package to the workbook part and from there to the shared
 * strings, the styles and the sheets. Shared strings and styles are loaded into the reader first,
 * because cells refer to them by index; the sheets follow in workbook order. The parts that grow
 * with the cells go through XmlScanner and work on UTF-8 views, the small ones through
 * QXmlStreamReader. Anything that cannot be resolved ends the reading with a ReadFailure.
 */
#include "exchange/WorkbookReading.h"
#include "exchange/XmlScanner.h"
#include "exchange/ZipParts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

namespace aw::exchange::reading {

namespace {

// One entry of a .rels part. The type is a URI of which the callers compare only the end, so
// differing prefixes do not matter.
struct Relationship {
    QString type;
    QString target; // the part's name in the archive
};

// "B3" -> row 2, column 1. False when the text is no cell reference.
bool parseReference(std::string_view reference, int* row, int* column) {
    // The letters are digits of base 26 without a zero: "AB12" gives 1 * 26 + 2 = 28, so column
    // 27, and row 11. Only the form is checked here; the limits of the sheet are left to
    // checkCell.
    std::size_t i = 0;
    std::int64_t c = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i) {
        // At most four letters and, below, nine digits keep both results within an int.
        if (i >= 4) {
            return false;
        }
        c = c * 26 + (reference[i] - 'A' + 1);
    }
    if (i == 0 || i == reference.size()) {
        return false;
    }
    std::int64_t r = 0;
    for (std::size_t j = i; j < reference.size(); ++j) {
        if (reference[j] < '0' || reference[j] > '9' || j - i >= 9) {
            return false;
        }
        r = r * 10 + (reference[j] - '0');
    }
    *row = static_cast<int>(r - 1);
    *column = static_cast<int>(c - 1);
    // "A0" has the right form but names no row. The outputs have been set by then, so callers must
    // not use them after false.
    return r >= 1;
}

// The length is passed along because a view need not end in a null character.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The number as QString::toInt reads it (0 when it is none); the plain digits of almost every
// cell without making a QString first.
int toInt(std::string_view text, bool* ok = nullptr) {
    // An empty text counts as 0, so a cell without a style attribute gets style 0.
    if (text.empty()) {
        if (ok != nullptr) {
            *ok = false;
        }
        return 0;
    }
    // Nine digits reach at most 999,999,999, which fits an int without an overflow check. Signs,
    // spaces and longer numbers go to Qt below.
    if (text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int value = 0;
        for (const char c : text) {
            value = value * 10 + (c - '0');
        }
        if (ok != nullptr) {
            *ok = true;
        }
        return value;
    }
    return fromUtf8(text).toInt(ok);
}

// Whether the text is a plain decimal number: -?digits(.digits)?([eE][+-]?digits)?
bool isPlainNumber(std::string_view text) {
    std::size_t i = 0;
    // Moves i past a run of digits and tells whether there was at least one.
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        return i > start;
    };
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    if (!digits()) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        if (!digits()) {
            return false;
        }
    }
    return i == text.size();
}

// The number as QString::toDouble reads it; plain decimal numbers without making a QString.
// Numbers at the edges of double (out of range, subnormal) are left to Qt.
double toDouble(std::string_view text, bool* ok) {
    if (isPlainNumber(text)) {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // An out-of-range number sets error and falls through to Qt, as does a subnormal result.
        if (error == std::errc() && end == text.data() + text.size() &&
            std::fpclassify(value) != FP_SUBNORMAL) {
            *ok = true;
            return value;
        }
    }
    return fromUtf8(text).toDouble(ok);
}

// The length of UTF-8 text in UTF-16 code units, as a QString would count it.
qsizetype utf16Length(std::string_view text) {
    qsizetype units = 0;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Each byte that is not a continuation byte begins a character and counts one; a lead byte
        // from 0xF0 on counts one more for the surrogate pair. So C3 A4 gives 1 and F0 9F 98 80
        // gives 2. Since the lead byte carries the whole count, pieces can be counted separately
        // and added.
        units += ((b & 0xC0) != 0x80 ? 1 : 0) + (b >= 0xF0 ? 1 : 0);
    }
    return units;
}

// A text being read, as UTF-8; refused once it is longer than a cell may hold. Its length in
// UTF-16 code units is only counted when its bytes could exceed the limit.
class TextBuilder final {
public:
    void clear() {
        m_bytes.clear();
        m_units = -1;
    }
    void append(std::string_view piece) {
        m_bytes.append(piece);
        if (m_units >= 0) {
            // UTF-8 has at least as many bytes as UTF-16 has units, so up to 32,767 bytes need no
            // count. 20,000 times "ä" are 40,000 bytes but 20,000 units: counted here and
            // accepted. From then on only each new piece is counted.
            m_units += utf16Length(piece);
        } else if (static_cast<qsizetype>(m_bytes.size()) > maxTextLength) {
            m_units = utf16Length(m_bytes);
        }
        // An uncounted text is known to fit and is passed as 0.
        checkText(m_units >= 0 ? m_units : 0);
    }
    // The view is valid only until the next append or clear.
    std::string_view bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    qsizetype m_units = -1; // -1: not counted, the text is at most maxTextLength bytes long
};

// What the t attribute of a cell says its value is.
enum class CellType { Number, Shared, Boolean, Text };

// Without a type a cell is a number. Whatever is not listed here is kept as text, so an error
// value such as #DIV/0! appears as the file spells it.
CellType cellType(std::string_view t) {
    if (t.empty() || t == "n") {
        return CellType::Number;
    }
    if (t == "s") {
        return CellType::Shared;
    }
    return t == "b" ? CellType::Boolean : CellType::Text; // inlineStr, str, e, d
}

// Reads one workbook and is then used up: read appends to the shared strings and styles without
// clearing them. The archive is only referenced and must outlive the reader.
class XlsxReader final {
public:
    explicit XlsxReader(ZipParts& zip) : m_zip(zip) {}

    ReadWorkbook read();

private:
    // With required set to false the caller has to cope with an empty result, as readRelationships
    // does.
    QByteArray readPart(const QString& name, bool required = true);
    // The next token; throws on damaged XML and on document type or entity declarations.
    QXmlStreamReader::TokenType next(QXmlStreamReader& xml, const QString& part) const;
    QHash<QString, Relationship> readRelationships(const QString& part);
    void readSharedStrings(const QString& part);
    void readStyles(const QString& part);
    void readSheet(const QString& part, ReadSheet& sheet);
    void addCell(ReadSheet& sheet, int row, int column, CellType type, int style, std::string_view value);

    ZipParts& m_zip;
    // In the order of the si elements, because a cell names its text by position.
    QStringList m_sharedStrings;
    std::vector<NumberStyle> m_cellStyles; // by cellXfs index
};

ReadWorkbook XlsxReader::read() {
    // Used when the package relationships name no main document.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    // The empty part name stands for the package itself, whose relationships are in _rels/.rels.
    for (const Relationship& r : readRelationships(QString())) {
        if (r.type.endsWith(u"/officeDocument")) {
            workbookPart = r.target;
        }
    }
    const QByteArray workbookXml = readPart(workbookPart);
    const QHash<QString, Relationship> relationships = readRelationships(workbookPart);
    // Must be done before the first sheet is read, since addCell looks up both lists. The hash has
    // no fixed order, which does not matter because the two parts do not depend on each other.
    for (const Relationship& r : relationships) {
        if (r.type.endsWith(u"/sharedStrings")) {
            readSharedStrings(r.target);
        } else if (r.type.endsWith(u"/styles")) {
            readStyles(r.target);
        }
    }

    ReadWorkbook workbook;
    QXmlStreamReader xml(workbookXml);
    while (next(xml, workbookPart) != QXmlStreamReader::EndDocument) {
        if (xml.tokenType() != QXmlStreamReader::StartElement || xml.name() != u"sheet") {
            continue;
        }
        ReadSheet sheet;
        sheet.name = xml.attributes().value(QLatin1String("name")).toString();
        // Taken before the sheet is added, so the first sheet has position 0.
        sheet.position = static_cast<int>(workbook.sheets.size());
        QString id;
        // The relationship id is recognised by its local name and by having a namespace at all, so
        // the prefix the file chose for it does not matter.
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            if (a.name() == u"id" && !a.namespaceUri().isEmpty()) {
                id = a.value().toString();
            }
        }
        // The sheet's part is found through the relationship rather than by a file name, as the
        // numbering of the parts need not follow the order of the sheets.
        const auto target = relationships.constFind(id);
        if (target == relationships.cend()) {
            throw ReadFailure{QCoreApplication::translate(
                                  "XlsxReading", "Der Teil für das Tabellenblatt „%1“ ist nicht angegeben")
                                  .arg(sheet.name)};
        }
        readSheet(target->target, sheet);
        workbook.sheets.push_back(std::move(sheet));
    }
    if (workbook.sheets.empty()) {
        throw ReadFailure{
            QCoreApplication::translate("XlsxReading", "Die Arbeitsmappe enthält kein Tabellenblatt")};
    }
    return workbook;
}

QByteArray XlsxReader::readPart(const QString& name, bool required) {
    return m_zip.read(name, required);
}

QXmlStreamReader::TokenType XlsxReader::next(QXmlStreamReader& xml, const QString& part) const {
    const QXmlStreamReader::TokenType token = xml.readNext();
    // The predefined entities arrive as ordinary characters, so escaped text does not end up here.
    if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
        throw ReadFailure{
            QCoreApplication::translate(
                "XlsxReading",
                "Der Teil %1 enthält eine Dokumenttyp- oder Entity-Deklaration, die nicht erlaubt ist")
                .arg(part)};
    }
    // The callers loop until EndDocument, which damaged or cut-off XML does not reach; without
    // this throw they would go on forever.
    if (token == QXmlStreamReader::Invalid) {
        throw ReadFailure{QCoreApplication::translate(
                              "XlsxReading", "Der Teil %1 ist kein gültiges XML (Zeile %2, Spalte %3)")
                              .arg(part)
                              .arg(xml.lineNumber())
                              .arg(xml.columnNumber())};
    }
    return token;
}

// Returns the relationships of a part by their id; an empty hash when it has none. The .rels part
// lies in a _rels folder beside the part: "xl/workbook.xml" leads to "xl/_rels/workbook.xml.rels".
QHash<QString, Relationship> XlsxReader::readRelationships(const QString& part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : part.left(slash);
    const QString relsPart = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) +
                             QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
    const QByteArray data = readPart(relsPart, false);
    QHash<QString, Relationship> result;
    if (data.isEmpty()) {
        return result;
    }
    QXmlStreamReader xml(data);
    while (next(xml, relsPart) != QXmlStreamReader::EndDocument) {
        // An external target is a link to something outside the archive, so it names no part.
        if (xml.tokenType() != QXmlStreamReader::StartElement || xml.name() != u"Relationship" ||
            xml.attributes().value(QLatin1String("TargetMode")) == u"External") {
            continue;
        }
        // Targets are relative to the folder of the part: "worksheets/sheet1.xml" in "xl" becomes
        // "xl/worksheets/sheet1.xml". One that begins with a slash counts from the root of the
        // archive.
        QString target = xml.attributes().value(QLatin1String("Target")).toString();
        target = target.startsWith(QLatin1Char('/')) ? target.mid(1)
                                                     : QDir::cleanPath(folder + QLatin1Char('/') + target);
        // With an empty folder the joined path begins with a slash, which the names in the archive
        // do not have.
        if (target.startsWith(QLatin1Char('/'))) {
            target.remove(0, 1);
        }
        result.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                      Relationship{xml.attributes().value(QLatin1String("Type")).toString(), target});
    }
    return result;
}

// Collects one text per si element. A formatted text is split into several runs, each with its own
// t; they are joined, so runs "Ab" and "c" give "Abc". Phonetic readings (rPh) hold t elements
// too, but are not part of the cell's text.
void XlsxReader::readSharedStrings(const QString& part) {
    const QByteArray data = readPart(part);
    XmlScanner xml(data, part);
    TextBuilder text;
    int depthInPhonetic = 0;
    bool inText = false;
    for (XmlScanner::Token token = xml.next(); token != XmlScanner::Token::EndDocument; token = xml.next()) {
        switch (token) {
        case XmlScanner::Token::StartElement:
            if (xml.nameIs("si")) {
                text.clear();
            } else if (xml.nameIs("rPh")) {
                ++depthInPhonetic;
            } else if (xml.nameIs("t")) {
                inText = depthInPhonetic == 0;
            }
            break;
        case XmlScanner::Token::Characters:
            if (inText) {
                text.append(xml.text());
            }
            break;
        case XmlScanner::Token::EndElement:
            if (xml.nameIs("si")) {
                // An empty text is added as well; leaving it out would shift the index of all the
                // texts behind it.
                m_sharedStrings.append(fromUtf8(text.bytes()));
            } else if (xml.nameIs("rPh")) {
                --depthInPhonetic;
            } else if (xml.nameIs("t")) {
                inText = false;
            }
            break;
        case XmlScanner::Token::EndDocument:
            break;
        }
    }
}

// Builds the list that the s attribute of a cell points into: one number style per xf, in file
// order.
void XlsxReader::readStyles(const QString& part) {
    const QByteArray data = readPart(part);
    QXmlStreamReader xml(data);
    QHash<int, NumberStyle> custom;
    bool inCellFormats = false;
    while (next(xml, part) != QXmlStreamReader::EndDocument) {
        if (xml.tokenType() == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes attributes = xml.attributes();
            if (xml.name() == u"numFmt") {
                custom.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                              numberStyle(attributes.value(QLatin1String("formatCode")).toString()));
            } else if (xml.name() == u"cellXfs") {
                // The xf elements of cellStyleXfs look the same but are counted separately; taking
                // them in would shift the indexes.
                inCellFormats = true;
            } else if (xml.name() == u"xf" && inCellFormats) {
                const int id = attributes.value(QLatin1String("numFmtId")).toInt();
                // The numFmt elements come before cellXfs in the part, so the workbook's own
                // formats are known here. They take precedence over a built-in format with the
                // same id.
                m_cellStyles.push_back(custom.contains(id) ? custom.value(id) : builtInNumberStyle(id));
            }
        } else if (xml.tokenType() == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") {
            inCellFormats = false;
        }
    }
}

// Walks through the sheet with a few flags: a c element sets position, style and type, its v or
// inline t elements fill the value, and the end of c hands it all to addCell. The value is a view
// into the builder, so addCell must be done with it before the next cell clears it.
void XlsxReader::readSheet(const QString& part, ReadSheet& sheet) {
    const QByteArray data = readPart(part);
    XmlScanner xml(data, part);
    enum class Collect { Nothing, Value, InlineText };
    Collect collect = Collect::Nothing;
    bool inSheetData = false; // the cells; everything else in the sheet is only checked
    bool inCell = false;
    bool inInline = false;
    int depthInPhonetic = 0;
    // One before the first row and column, so that elements without a reference can simply count
    // up from here.
    int row = -1;
    int column = -1;
    int style = 0;
    CellType type = CellType::Number;
    TextBuilder value;
    for (XmlScanner::Token token = xml.next(); token != XmlScanner::Token::EndDocument; token = xml.next()) {
        switch (token) {
        case XmlScanner::Token::StartElement: {
            if (!inSheetData) {
                inSheetData = xml.nameIs("sheetData");
            } else if (xml.nameIs("c")) {
                const std::string_view reference = xml.attribute("r");
                // The reference is optional; without it the cell follows the one before. A given
                // reference sets the row too, and later cells without one continue from there.
                if (reference.empty()) {
                    ++column;
                } else if (!parseReference(reference, &row, &column)) {
                    throw ReadFailure{
                        QCoreApplication::translate(
                            "XlsxReading", "Das Tabellenblatt „%1“ enthält den ungültigen Zellbezug „%2“")
                            .arg(sheet.name, fromUtf8(reference))};
                }
                checkCell(sheet.name, row, column);
                style = toInt(xml.attribute("s"));
                type = cellType(xml.attribute("t"));
                value.clear();
                inCell = true;
            } else if (xml.nameIs("row")) {
                const std::string_view index = xml.attribute("r");
                // Row numbers start at 1 in the file and at 0 here: "3" becomes 2. Without a
                // number the row follows the previous one.
                row = index.empty() ? row + 1 : toInt(index) - 1;
                // Makes the row's first cell without a reference land in column 0.
                column = -1;
                checkCell(sheet.name, row, 0);
            } else if (!inCell) {
                // Leaves the switch, not the loop: inside sheetData, elements outside a cell are
                // passed over.
                break;
            } else if (xml.nameIs("v")) {
                // A formula in an f element is not collected; the cell gets the result stored
                // beside it.
                collect = Collect::Value;
            } else if (xml.nameIs("is")) {
                inInline = true;
            } else if (xml.nameIs("rPh")) {
                ++depthInPhonetic;
            } else if (xml.nameIs("t") && inInline && depthInPhonetic == 0) {
                // An inline text may also consist of several runs. The value is not cleared
                // between them, so they are joined.
                collect = Collect::InlineText;
            }
            break;
        }
        case XmlScanner::Token::Characters:
            // A text may arrive in several pieces, so it is appended rather than assigned.
            if (collect != Collect::Nothing) {
                value.append(xml.text());
            }
            break;
        case XmlScanner::Token::EndElement: {
            if (!inSheetData) {
                break;
            }
            if (xml.nameIs("c")) {
                addCell(sheet, row, column, type, style, value.bytes());
                inCell = false;
                inInline = false;
            } else if (xml.nameIs("v") || xml.nameIs("t")) {
                collect = Collect::Nothing;
            } else if (xml.nameIs("rPh")) {
                --depthInPhonetic;
            } else if (xml.nameIs("sheetData")) {
                inSheetData = false;
            }
            break;
        }
        case XmlScanner::Token::EndDocument:
            break;
        }
    }
    // The references in the file may be out of order or repeated, so the cells are sorted and
    // duplicates settled only when all are there.
    finishSheet(sheet);
}

// Turns the raw value into the text of the cell according to its type and adds it to the sheet.
void XlsxReader::addCell(ReadSheet& sheet, int row, int column, CellType type, int style,
                         std::string_view value) {
    // A cell that has only a format carries no value and is left out.
    if (value.empty()) {
        return;
    }
    // Returns the failure for the caller to throw. The position is given as a user counts it, from
    // 1.
    const auto badCell = [&](const QString& what) {
        return ReadFailure{QCoreApplication::translate(
                               "XlsxReading", "Die Zelle in Zeile %1, Spalte %2 des Tabellenblatts „%3“ %4")
                               .arg(row + 1)
                               .arg(column + 1)
                               .arg(sheet.name, what)};
    };
    QString text;
    if (type == CellType::Shared) {
        bool ok = false;
        const int index = toInt(value, &ok);
        // The index comes from the file, so it is checked against the list before it is used.
        if (!ok || index < 0 || index >= m_sharedStrings.size()) {
            throw badCell(QCoreApplication::translate("XlsxReading", "verweist auf einen fehlenden Text"));
        }
        text = m_sharedStrings.at(index);
    } else if (type == CellType::Boolean) {
        // The words a German spreadsheet shows for truth values; any value other than "1" and
        // "true" counts as false.
        text = value == "1" || value == "true" ? QStringLiteral("WAHR") : QStringLiteral("FALSCH");
    } else if (type == CellType::Text) {
        text = fromUtf8(value);
    } else {
        // A style index outside the list, as in a workbook without a styles part, falls back to
        // the general format.
        const NumberStyle number =
            style >= 0 && style < static_cast<int>(m_cellStyles.size()) ? m_cellStyles[style] : NumberStyle{};
        // A number in a cell formatted as text keeps the digits as the file spells them: "1e3"
        // stays "1e3" and is not checked for being a number.
        if (number.kind == NumberStyle::Kind::Text) {
            text = fromUtf8(value);
        } else {
            bool ok = false;
            const double d = toDouble(value, &ok);
            if (!ok) {
                throw badCell(QCoreApplication::translate("XlsxReading", "enthält keine gültige Zahl"));
            }
            text = formatNumber(d, number);
        }
    }
    sheet.cells.push_back(ReadCell{row, column, std::move(text)});
}

} // namespace

// A new reader for each call, so that no shared strings or styles carry over from one workbook to
// the next.
ReadWorkbook readXlsx(ZipParts& zip) {
    return XlsxReader(zip).read();
}

} // namespace aw::exchange::reading
