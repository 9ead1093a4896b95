/*
 * Opens an .xlsx archive with libzip, streams its XML parts through QXmlStreamReader and fills an
 * XlsxBook for tests to query. inspectXlsx drives the work: shared strings and styles come first,
 * then the workbook part names the sheets, and readSheet reads each sheet with its comments. The
 * strings must be loaded before the sheets, because a cell may store only an index into them. An
 * absent part reads as empty bytes and leaves its fields at their defaults.
 */
#include "XlsxInspect.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <array>
#include <memory>

namespace aw::test {

namespace {

struct ZipCloser {
    // zip_discard closes the archive without writing anything back. unique_ptr calls it on each
    // way out of inspectXlsx, but not for a null pointer.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

// The part's bytes; empty when the archive has no such part.
QByteArray readPart(zip_t* zip, const QString& name) {
    zip_file_t* file = zip_fopen(zip, name.toUtf8().constData(), 0);
    if (file == nullptr) {
        return {};
    }
    QByteArray data;
    char buffer[65536];
    zip_int64_t n = 0;
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
        data.append(buffer, static_cast<qsizetype>(n));
    }
    zip_fclose(file);
    return data;
}

QMap<QString, QString> attributesOf(const QXmlStreamReader& xml) {
    QMap<QString, QString> result;
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        result.insert(a.qualifiedName().toString(), a.value().toString());
    }
    return result;
}

// XML has two spellings for a true boolean, and programs differ in which they write. Anything else
// is false, including the empty value of a missing attribute.
bool isTrue(QStringView value) {
    return value == u"1" || value == u"true";
}

// Calls visit for every start element of the part.
template <typename Visit> void walk(const QByteArray& data, Visit visit) {
    QXmlStreamReader xml(data);
    // visit may read on inside its element, as textOf does, because the loop takes the next token
    // from wherever the reader stands. A parse error makes atEnd() true as well, so the walk then
    // ends with the elements seen so far.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            visit(xml);
        }
    }
}

// Relationship id -> target, resolved against the folder of the part that owns them.
QMap<QString, QString> readRelationships(zip_t* zip, const QString& part) {
    const int slash = static_cast<int>(part.lastIndexOf(QLatin1Char('/')));
    const QString folder = part.left(slash);
    // For xl/worksheets/sheet1.xml this gives xl/worksheets/_rels/sheet1.xml.rels.
    const QString relsName =
        folder + QStringLiteral("/_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
    QMap<QString, QString> result;
    walk(readPart(zip, relsName), [&](QXmlStreamReader& xml) {
        if (xml.name() == u"Relationship") {
            QString target = xml.attributes().value(QLatin1String("Target")).toString();
            // Both forms of target end as an archive name that readPart can look up:
            // /xl/comments1.xml loses its slash, and ../comments1.xml below xl/worksheets is
            // cleaned to xl/comments1.xml.
            target = target.startsWith(QLatin1Char('/'))
                         ? target.mid(1)
                         : QDir::cleanPath(folder + QLatin1Char('/') + target);
            result.insert(xml.attributes().value(QLatin1String("Id")).toString(), target);
        }
    });
    return result;
}

// The concatenated <t> texts inside the current element (rich text runs included).
QString textOf(QXmlStreamReader& xml) {
    // name() is only a view into the reader, so the name is copied before the loop moves on.
    const QString end = xml.name().toString();
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"t") {
            // readElementText stops on the closing t, so the next turn goes on with the following
            // run: the runs "Hel" and "lo" become "Hello".
            text += xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == u"rPh") {
            // rPh holds a phonetic reading with a t of its own; skipping it whole keeps that
            // reading out of the cell's text.
            xml.skipCurrentElement();
        } else if (xml.isEndElement() && xml.name() == end) {
            // Stopping on the element's own end tag leaves the tags around it for the caller's
            // loop, which in readSheet still has to meet the end of c.
            break;
        }
    }
    return text;
}

// The format fixes the meaning of some ids, so the file need not declare a code for them. An id
// outside the table becomes a marker such as builtin:14, which makes a failed comparison readable.
QString builtinNumberFormat(int id) {
    static const QMap<int, QString> codes{{0, QStringLiteral("General")},  {1, QStringLiteral("0")},
                                          {2, QStringLiteral("0.00")},     {3, QStringLiteral("#,##0")},
                                          {4, QStringLiteral("#,##0.00")}, {9, QStringLiteral("0%")},
                                          {10, QStringLiteral("0.00%")},   {49, QStringLiteral("@")}};
    return codes.value(id, QStringLiteral("builtin:%1").arg(id));
}

// Collects number formats, fonts, fills and borders and resolves each xf of cellXfs against them,
// so that XlsxStyle holds plain values instead of ids. One pass is enough because the format puts
// those tables before cellXfs. Cells and columns refer to an xf by position, so styles must keep
// the file's order.
void readStyles(zip_t* zip, XlsxBook& book) {
    QMap<int, QString> numberFormats;
    std::vector<bool> bold;
    std::vector<std::pair<QString, QString>> fills; // pattern, rgb
    std::vector<std::array<QString, 4>> borders;
    QString section;
    QXmlStreamReader xml(readPart(zip, QStringLiteral("xl/styles.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        const auto name = xml.name();
        const auto attrs = xml.attributes();
        // The same element names occur in several sections: cellStyleXfs has xf elements, and dxfs
        // has fonts and fills. Remembering the section keeps those out of the tables, where an
        // extra entry would shift the indexes.
        if (name == u"numFmts" || name == u"fonts" || name == u"fills" || name == u"borders" ||
            name == u"cellXfs" || name == u"cellStyleXfs" || name == u"dxfs" || name == u"cellStyles") {
            section = name.toString();
        } else if (name == u"numFmt" && section == u"numFmts") {
            numberFormats.insert(attrs.value(QLatin1String("numFmtId")).toInt(),
                                 attrs.value(QLatin1String("formatCode")).toString());
        } else if (name == u"font" && section == u"fonts") {
            bold.push_back(false);
        } else if (name == u"b" && section == u"fonts" && !bold.empty()) {
            // A b element without val means bold; val="0" switches it off.
            bold.back() =
                !attrs.hasAttribute(QLatin1String("val")) || isTrue(attrs.value(QLatin1String("val")));
        } else if (name == u"fill" && section == u"fills") {
            fills.emplace_back();
        } else if (name == u"patternFill" && section == u"fills") {
            fills.back().first = attrs.value(QLatin1String("patternType")).toString();
        } else if (name == u"fgColor" && section == u"fills") {
            fills.back().second = attrs.value(QLatin1String("rgb")).toString();
        } else if (name == u"border" && section == u"borders") {
            borders.emplace_back();
        } else if (section == u"borders" && !borders.empty() &&
                   (name == u"left" || name == u"right" || name == u"top" || name == u"bottom")) {
            // The copy into XlsxStyle below relies on this order: 0 left, 1 right, 2 top, 3
            // bottom.
            const int edge = name == u"left" ? 0 : name == u"right" ? 1 : name == u"top" ? 2 : 3;
            borders.back()[edge] = attrs.value(QLatin1String("style")).toString();
        } else if (name == u"xf" && section == u"cellXfs") {
            XlsxStyle style;
            const int numFmtId = attrs.value(QLatin1String("numFmtId")).toInt();
            // A code declared in the file wins over the built-in one. A missing numFmtId reads as
            // 0, which falls back to General.
            style.numberFormat = numberFormats.value(numFmtId, builtinNumberFormat(numFmtId));
            // A negative id turns into a huge size_t, so the single comparison with size() catches
            // it too and the style keeps its default.
            const auto fontId = static_cast<size_t>(attrs.value(QLatin1String("fontId")).toInt());
            style.bold = fontId < bold.size() && bold[fontId];
            const auto fillId = static_cast<size_t>(attrs.value(QLatin1String("fillId")).toInt());
            if (fillId < fills.size()) {
                style.fillPattern = fills[fillId].first;
                style.fillRgb = fills[fillId].second;
            }
            const auto borderId = static_cast<size_t>(attrs.value(QLatin1String("borderId")).toInt());
            if (borderId < borders.size()) {
                style.borderLeft = borders[borderId][0];
                style.borderRight = borders[borderId][1];
                style.borderTop = borders[borderId][2];
                style.borderBottom = borders[borderId][3];
            }
            book.styles.push_back(style);
        } else if (name == u"alignment" && section == u"cellXfs" && !book.styles.empty()) {
            XlsxStyle& style = book.styles.back();
            style.horizontal = attrs.value(QLatin1String("horizontal")).toString();
            style.vertical = attrs.value(QLatin1String("vertical")).toString();
            style.rotation = attrs.value(QLatin1String("textRotation")).toInt();
            style.wrap = isTrue(attrs.value(QLatin1String("wrapText")));
        } else if (name == u"protection" && section == u"cellXfs" && !book.styles.empty()) {
            // Cells are locked unless the file says otherwise. Without this check, a protection
            // element that lacks the attribute would read as unlocked.
            if (attrs.hasAttribute(QLatin1String("locked"))) {
                book.styles.back().locked = isTrue(attrs.value(QLatin1String("locked")));
            }
        }
    }
}

// Reads the sheet's part in one pass, with inner loops for c and dataValidation, whose children
// matter. Comments live in other parts and are found afterwards through the sheet's relationships.
void readSheet(zip_t* zip, const QString& part, const QStringList& sharedStrings, XlsxSheet& sheet) {
    QXmlStreamReader xml(readPart(zip, part));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        const auto name = xml.name();
        const auto attrs = xml.attributes();
        if (name == u"row") {
            XlsxRow row;
            row.height = attrs.value(QLatin1String("ht")).toDouble();
            row.customHeight = isTrue(attrs.value(QLatin1String("customHeight")));
            row.hidden = isTrue(attrs.value(QLatin1String("hidden")));
            sheet.rows[attrs.value(QLatin1String("r")).toInt()] = row;
        } else if (name == u"c") {
            XlsxCell cell;
            const QString reference = attrs.value(QLatin1String("r")).toString();
            cell.type = attrs.value(QLatin1String("t")).toString();
            cell.style = attrs.value(QLatin1String("s")).toInt();
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"v") {
                    cell.value = xml.readElementText();
                } else if (xml.isStartElement() && xml.name() == u"f") {
                    cell.formula = xml.readElementText();
                } else if (xml.isStartElement() && xml.name() == u"is") {
                    cell.value = textOf(xml);
                } else if (xml.isEndElement() && xml.name() == u"c") {
                    break;
                }
            }
            if (cell.type == u"s") {
                // For type "s" the v element holds an index: 2 picks the third shared string, and
                // an index beyond the list gives an empty string. type stays "s", so a test can
                // still see how the text was stored.
                cell.value = sharedStrings.value(cell.value.toInt());
            }
            sheet.cells[reference] = cell;
        } else if (name == u"col") {
            XlsxColumn column;
            column.min = attrs.value(QLatin1String("min")).toInt();
            column.max = attrs.value(QLatin1String("max")).toInt();
            column.width = attrs.value(QLatin1String("width")).toDouble();
            column.hidden = isTrue(attrs.value(QLatin1String("hidden")));
            column.style = attrs.value(QLatin1String("style")).toInt();
            sheet.columns.push_back(column);
        } else if (name == u"pane") {
            sheet.pane = attributesOf(xml);
        } else if (name == u"mergeCell") {
            sheet.merges.append(attrs.value(QLatin1String("ref")).toString());
        } else if (name == u"dataValidation") {
            XlsxValidation validation;
            validation.attributes = attributesOf(xml);
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"formula1") {
                    validation.formula1 = xml.readElementText();
                } else if (xml.isEndElement() && xml.name() == u"dataValidation") {
                    break;
                }
            }
            sheet.validations.push_back(validation);
        } else if (name == u"sheetProtection") {
            sheet.protectedSheet = true;
            sheet.protection = attributesOf(xml);
        } else if (name == u"pageSetup") {
            sheet.pageSetup = attributesOf(xml);
        } else if (name == u"printOptions") {
            sheet.printOptions = attributesOf(xml);
        } else if (name == u"pageSetUpPr") {
            sheet.fitToPage = xmlFlag(attributesOf(xml), QStringLiteral("fitToPage"));
        } else if (name == u"oddFooter") {
            sheet.oddFooter = xml.readElementText();
        }
    }

    const QMap<QString, QString> relationships = readRelationships(zip, part);
    for (const QString& target : relationships) {
        if (target.endsWith(QStringLiteral(".vml"))) {
            sheet.commentShapes += QString::fromUtf8(readPart(zip, target));
        }
        if (!target.contains(QStringLiteral("comments"))) {
            continue;
        }
        walk(readPart(zip, target), [&](QXmlStreamReader& comments) {
            if (comments.name() == u"comment") {
                const QString reference = comments.attributes().value(QLatin1String("ref")).toString();
                sheet.comments.insert(reference, textOf(comments));
            }
        });
    }
}

} // namespace

bool xmlFlag(const QMap<QString, QString>& attributes, const QString& name) {
    return isTrue(attributes.value(name));
}

QString cellReference(int row, int column) {
    QString letters;
    // This is base 26 without a zero digit, hence the - 1 in both places. Column 27 starts with c
    // = 28: 27 % 26 = 1 gives B, then c = 27 / 26 = 1 gives A, and the letters are AB.
    for (int c = column + 1; c > 0; c = (c - 1) / 26) {
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    }
    return letters + QString::number(row + 1);
}

// The pointer refers into sheets, so it lasts only while the book lives and that vector is
// unchanged. The name must match exactly, case included; without a match the result is nullptr.
const XlsxSheet* XlsxBook::sheet(const QString& name) const {
    for (const XlsxSheet& s : sheets) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

XlsxStyle XlsxBook::style(const XlsxSheet& sheet, const QString& reference) const {
    auto cell = sheet.cells.find(reference);
    // A cell that is not in the file answers with style 0, so a test that cares whether the cell
    // exists must look in cells. XlsxStyle{} is left for an index beyond styles.
    const auto index = static_cast<size_t>(cell == sheet.cells.end() ? 0 : cell->second.style);
    return index < styles.size() ? styles[index] : XlsxStyle{};
}

// ok turns true only as the last step and each early return sets error, so callers check ok before
// they use sheets.
XlsxBook inspectXlsx(const QString& path) {
    XlsxBook book;
    int errorCode = 0;
    Zip zip(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &errorCode));
    if (!zip) {
        book.error = QStringLiteral("cannot open %1 (libzip error %2)").arg(path).arg(errorCode);
        return book;
    }

    QStringList sharedStrings;
    walk(readPart(zip.get(), QStringLiteral("xl/sharedStrings.xml")), [&](QXmlStreamReader& xml) {
        if (xml.name() == u"si") {
            sharedStrings.append(textOf(xml));
        }
    });
    readStyles(zip.get(), book);

    const QString workbookPart = QStringLiteral("xl/workbook.xml");
    const QMap<QString, QString> relationships = readRelationships(zip.get(), workbookPart);
    std::vector<QString> sheetParts;
    walk(readPart(zip.get(), workbookPart), [&](QXmlStreamReader& xml) {
        if (xml.name() == u"sheet") {
            book.sheetNames.append(xml.attributes().value(QLatin1String("name")).toString());
            // Grows in step with sheetNames, so that one index serves both in the loop below.
            sheetParts.push_back(
                relationships.value(xml.attributes().value(QLatin1String("r:id")).toString()));
        } else if (xml.name() == u"definedName") {
            // The sheet number keeps equal names of different sheets apart, as in
            // _xlnm.Print_Titles@0 and _xlnm.Print_Titles@1. A name without localSheetId gets a
            // key that ends in @.
            const QString key = xml.attributes().value(QLatin1String("name")).toString() + QLatin1Char('@') +
                                xml.attributes().value(QLatin1String("localSheetId")).toString();
            book.definedNames.insert(key, xml.readElementText());
        }
    });
    if (book.sheetNames.isEmpty()) {
        book.error = QStringLiteral("%1 has no sheets").arg(path);
        return book;
    }
    for (qsizetype i = 0; i < book.sheetNames.size(); ++i) {
        XlsxSheet sheet;
        sheet.name = book.sheetNames[i];
        readSheet(zip.get(), sheetParts[static_cast<size_t>(i)], sharedStrings, sheet);
        book.sheets.push_back(std::move(sheet));
    }
    book.ok = true;
    return book;
}

} // namespace aw::test
