/*
 * Builds small workbook archives part by part, has them read and compares sheets, cells and error
 * messages. The XML helpers nest: rows go into a sheet, the sheet into a list of named parts,
 * which readParts() zips to m_path and reads; failed() wraps the reason of a refusal into the full
 * message for that path. Several tests are tables of cases run through one loop, so a new case is
 * a new row there. Rows and columns are zero-based in the cells read, but one-based in cell
 * references and in messages about cells. Some tests read stored files instead.
 */
#include "exchange/WorkbookReader.h"

#include "TestEnvironment.h"
#include "exchange/Workbook.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <zip.h>

#include <utility>
#include <vector>

namespace aw::exchange {

namespace {

using test::TestEnvironment;
using Parts = std::vector<std::pair<QString, QByteArray>>;

const QByteArray xmlHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

// A sheet's r:id is looked up in the relationships part, whose entry of the same Id gives the path
// of the sheet's own part; the two strings have to agree in a test.
QByteArray workbookXml(const QByteArray& sheets) {
    return xmlHead +
           R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
           R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)" +
           sheets + "</sheets></workbook>";
}

QByteArray relationshipsXml(const QByteArray& relationships) {
    return xmlHead +
           R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
           relationships + "</Relationships>";
}

// The type is the last word of the standard address, such as worksheet or styles. The target
// counts from the folder xl or, with a leading slash, from the root of the archive.
QByteArray relationship(const QByteArray& id, const QByteArray& type, const QByteArray& target) {
    return R"(<Relationship Id=")" + id +
           R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" + type +
           R"(" Target=")" + target + R"("/>)";
}

QByteArray sheetXml(const QByteArray& rows) {
    return xmlHead +
           R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
           rows + "</sheetData></worksheet>";
}

// A workbook of one sheet "Daten" whose part is the given document.
Parts oneSheetDocument(const QByteArray& document) {
    // The order is relied on: [0] is the workbook, [1] the relationships, [2] the sheet. Shared
    // texts replace the second part, and the cases with a missing part leave one out by its index.
    return {
        {QStringLiteral("xl/workbook.xml"), workbookXml(R"(<sheet name="Daten" sheetId="1" r:id="rId1"/>)")},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         relationshipsXml(relationship("rId1", "worksheet", "worksheets/sheet1.xml"))},
        {QStringLiteral("xl/worksheets/sheet1.xml"), document}};
}

// A workbook of one sheet "Daten" whose cells are the given rows.
Parts oneSheet(const QByteArray& rows) {
    return oneSheetDocument(sheetXml(rows));
}

// A workbook of one sheet "Daten" with the rows and the shared texts of sharedStrings.xml.
Parts oneSheetWithSharedStrings(const QByteArray& rows, const QByteArray& sharedStrings) {
    Parts parts = oneSheet(rows);
    // The list of relationships is replaced as a whole, since the part with the shared texts needs
    // an entry of its own next to the sheet's.
    parts[1].second = relationshipsXml(relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                                       relationship("rId2", "sharedStrings", "sharedStrings.xml"));
    parts.emplace_back(QStringLiteral("xl/sharedStrings.xml"), sharedStrings);
    return parts;
}

QByteArray sharedStringsXml(const QByteArray& items) {
    return xmlHead + R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + items +
           "</sst>";
}

bool writeZip(const QString& path, const Parts& parts) {
    int errorCode = 0;
    // Truncates an existing file, so that a test can write one case after another to the same
    // path.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (zip == nullptr) {
        return false;
    }
    for (const auto& [name, data] : parts) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it as late as
        // zip_close(), so the parts must stay alive and unchanged until then.
        zip_source_t* source =
            zip_source_buffer(zip, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        // A source that was added belongs to the archive; here, where it was not, it is freed by
        // hand and the archive discarded unwritten.
        if (source == nullptr || zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    // The file comes into being here, so a failure to write shows in this result.
    return zip_close(zip) == 0;
}

class WorkbookReaderTest : public ::testing::Test {
protected:
    // Clearing the message first keeps one left by an earlier case from passing for the message of
    // this one.
    std::optional<ReadWorkbook> readParts(const Parts& parts, const ReadLimits& limits = {}) {
        EXPECT_TRUE(writeZip(m_path, parts));
        m_error.clear();
        return readWorkbook(m_path, limits, &m_error);
    }

    // Both values go into one arg() call, so a percent sign with a digit in the path would not be
    // taken for a placeholder. The path is m_path as it stands at the call; a test that reads
    // another file builds its message itself.
    QString failed(const QString& reason) const {
        return QStringLiteral("Die Excel-Datei %1 kann nicht gelesen werden: %2.").arg(m_path, reason);
    }

    // Declared before m_path, whose initialiser asks it for a path.
    TestEnvironment m_env;
    QString m_path = m_env.path(QStringLiteral("Antworten.xlsx"));
    QString m_error;
};

TEST(WorkbookReaderNumbers, showsNumbersAsTheFormatDoes) {
    struct Case {
        double value;
        const char* format;
        const char* shown;
    };
    // Halves go away from zero, 2.5 to 3 and -2.5 to -3, and -0.4 loses its sign with its digits.
    // 1.005 is stored as a little less than 1.005 and still has to give 1,01, so rounding must
    // follow the decimal digits and not the binary value. Percent multiplies first: 0.1234 becomes
    // 12.34 and then 12,3%. A date format is not applied; the serial number 44927 comes out as it
    // is.
    const Case cases[] = {
        {1, "General", "1"},
        {1.5, "General", "1,5"},
        {-42, "General", "-42"},
        {0.1 + 0.2, "General", "0,3"},
        {123456.25, "General", "123456,25"},
        {1e20, "General", "1E+20"},
        {2.6, "0", "3"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.4, "0", "0"},
        {2, "0.0", "2,0"},
        {1.005, "0.00", "1,01"},
        {0.125, "0.00", "0,13"},
        {9.999, "0.00", "10,00"},
        {0.05, "0.0", "0,1"},
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {999, "#,##0", "999"},
        {0.5, "0%", "50%"},
        {0.1234, "0.0%", "12,3%"},
        {44927, "dd.mm.yyyy", "44927"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(displayNumber(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.shown))
            << c.value << " " << c.format;
    }
    // The third argument is the number as the file spells it; the text format returns it
    // untouched, with point and final zero.
    EXPECT_EQ(displayNumber(1.5, QStringLiteral("@"), QStringLiteral("1.50")), QStringLiteral("1.50"));
}

TEST_F(WorkbookReaderTest, readsWhatTheWriterWrote) {
    Sheet first;
    first.name = QStringLiteral("Übersicht");
    CellFormat whole;
    whole.numberFormat = QStringLiteral("0");
    CellFormat oneDecimal;
    oneDecimal.numberFormat = QStringLiteral("0.0");
    CellFormat text;
    text.numberFormat = QStringLiteral("@");
    // A cell takes its column, text, number and format. Columns 0 to 4 cover a plain text, a
    // number without a format, two formats that change what is shown (2.6 as 3, 2 as 2,0) and
    // digits that must keep their leading zeros.
    first.rows.push_back(Row{0,
                             {Cell{0, QStringLiteral("Größe"), std::nullopt, {}}, Cell{1, {}, 1.5, {}},
                              Cell{2, {}, 2.6, whole}, Cell{3, {}, 2, oneDecimal},
                              Cell{4, QStringLiteral("007"), std::nullopt, text}},
                             std::nullopt,
                             false});
    // Row 3 follows row 0 directly, so rows 1 and 2 are missing in between. Column 16383 is XFD,
    // the last one a sheet can have.
    first.rows.push_back(Row{3, {Cell{16383, QStringLiteral("XFD"), std::nullopt, {}}}, std::nullopt, false});
    Sheet second;
    second.name = QStringLiteral("Kriterien");
    second.rows.push_back(Row{1, {Cell{1, {}, 42, {}}}, std::nullopt, false});
    QString error;
    ASSERT_TRUE(writeXlsx(Workbook{{first, second}}, m_path, &error)) << error.toStdString();

    const std::optional<ReadWorkbook> book = readWorkbook(m_path, &m_error);
    ASSERT_TRUE(book) << m_error.toStdString();
    ASSERT_EQ(book->sheets.size(), 2U);
    const ReadSheet& s = book->sheets[0];
    EXPECT_EQ(s.name, QStringLiteral("Übersicht"));
    EXPECT_EQ(s.position, 0);
    EXPECT_EQ(s.text(0, 0), QStringLiteral("Größe"));
    EXPECT_EQ(s.text(0, 1), QStringLiteral("1,5"));
    EXPECT_EQ(s.text(0, 2), QStringLiteral("3"));
    EXPECT_EQ(s.text(0, 3), QStringLiteral("2,0"));
    EXPECT_EQ(s.text(0, 4), QStringLiteral("007"));
    EXPECT_EQ(s.text(3, 16383), QStringLiteral("XFD"));
    // A place without a cell gives an empty text. The row and column counts are the highest index
    // plus one, 3 + 1 and 16383 + 1, gaps included.
    EXPECT_EQ(s.text(1, 0), QString());
    EXPECT_EQ(s.rowCount(), 4);
    EXPECT_EQ(s.columnCount(), 16384);
    const ReadSheet* k = book->sheet(QStringLiteral("Kriterien"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->position, 1);
    EXPECT_EQ(k->text(1, 1), QStringLiteral("42"));
    EXPECT_EQ(book->sheet(QStringLiteral("Fehlt")), nullptr);
}

TEST_F(WorkbookReaderTest, readsSharedStringsFormulasBooleansAndCustomFormats) {
    // The second text is split into runs that must be joined, with the blank at the start of the
    // second run kept; the phonetic text in rPh is not part of it.
    const QByteArray sharedStrings =
        xmlHead +
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">)"
        R"(<si><t>Anbieter</t></si>)"
        R"(<si><r><rPr><b/></rPr><t>fett</t></r><r><t xml:space="preserve"> und normal</t></r>)"
        R"(<rPh sb="0" eb="1"><t>ふりがな</t></rPh></si>)"
        R"(<si><t>Tom &amp; Jerry</t></si></sst>)";
    // A cell's s counts the entries of cellXfs, not of cellStyleXfs. If the latter were counted
    // in, s="1" would land on format 0 and 2.5 would show as 2,5 instead of 2,500. Formats 1, 2
    // and 49 are built in and have no numFmt entry.
    const QByteArray styles =
        xmlHead + R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                  R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="0.000"/></numFmts>)"
                  R"(<cellStyleXfs count="1"><xf numFmtId="2"/></cellStyleXfs>)"
                  R"(<cellXfs count="5"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="2"/>)"
                  R"(<xf numFmtId="49"/><xf numFmtId="1"/></cellXfs></styleSheet>)";
    // The sheets' parts are named unlike their order, which follows the workbook.
    const Parts parts{
        {QStringLiteral("_rels/.rels"),
         relationshipsXml(relationship("rId1", "officeDocument", "xl/workbook.xml"))},
        {QStringLiteral("xl/workbook.xml"),
         workbookXml(R"(<sheet name="Erstes" sheetId="7" r:id="rId9"/>)"
                     R"(<sheet name="Zweites" sheetId="3" r:id="rId2"/>)")},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         relationshipsXml(relationship("rId2", "worksheet", "worksheets/sheet1.xml") +
                          relationship("rId9", "worksheet", "/xl/worksheets/data.xml") +
                          relationship("rId3", "sharedStrings", "sharedStrings.xml") +
                          relationship("rId4", "styles", "styles.xml"))},
        {QStringLiteral("xl/sharedStrings.xml"), sharedStrings},
        {QStringLiteral("xl/styles.xml"), styles},
        {QStringLiteral("xl/worksheets/data.xml"),
         sheetXml(
             R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c t="s"><v>2</v></c></row>)"
             R"(<row r="2"><c r="A2"><f>1+1</f><v>2</v></c><c r="B2" t="str"><f>A1&amp;"!"</f><v>Anbieter!</v></c>)"
             R"(<c r="C2" t="b"><v>1</v></c><c r="D2" t="b"><v>0</v></c><c r="E2" t="e"><v>#DIV/0!</v></c></row>)"
             R"(<row r="3"><c r="A3" s="1"><v>2.5</v></c><c r="B3" s="2"><v>3</v></c>)"
             R"(<c r="C3" s="3"><v>1.50</v></c><c r="D3" s="4"><v>2.6</v></c><c r="E3" s="1"/></row>)"
             R"(<row r="4"><c r="A4" t="inlineStr"><is><r><t>in</t></r><r><t>line</t></r></is></c>)"
             R"(<c r="B4"><v>45000.75</v></c></row>)")},
        {QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml(R"(<row r="5"><c r="C5"><v>7</v></c></row>)")},
    };
    const std::optional<ReadWorkbook> book = readParts(parts);
    ASSERT_TRUE(book) << m_error.toStdString();
    ASSERT_EQ(book->sheets.size(), 2U);
    const ReadSheet& s = book->sheets[0];
    EXPECT_EQ(s.name, QStringLiteral("Erstes"));
    // The cell without a reference after B1 lands in C1. Booleans come out as the German words
    // WAHR and FALSCH, the error text as it stands, and E3, which has a format but no value, as
    // empty.
    const std::vector<std::vector<QString>> expected{
        {"Anbieter", "fett und normal", "Tom & Jerry", "", ""},
        {"2", "Anbieter!", "WAHR", "FALSCH", "#DIV/0!"},
        {"2,500", "3,00", "1.50", "3", ""},
        {"inline", "45000,75", "", "", ""},
    };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            EXPECT_EQ(s.text(row, column), expected[row][column]) << row << "/" << column;
        }
    }
    EXPECT_EQ(s.rowCount(), 4);
    EXPECT_EQ(s.columnCount(), 5);
    EXPECT_EQ(book->sheets[1].name, QStringLiteral("Zweites"));
    EXPECT_EQ(book->sheets[1].position, 1);
    EXPECT_EQ(book->sheets[1].text(4, 2), QStringLiteral("7"));
}

TEST_F(WorkbookReaderTest, refusesDamagedAndHostileFiles) {
    const QString workbookPart = QStringLiteral("xl/workbook.xml");
    const QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    // Works on its own copy of the parts, so valid serves the next case unchanged; a name that
    // does not occur would leave the copy as it was.
    const auto replaced = [](Parts parts, const QString& name, const QByteArray& data) {
        for (auto& part : parts) {
            if (part.first == name) {
                part.second = data;
            }
        }
        return parts;
    };
    const Parts valid = oneSheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
    struct Case {
        const char* name;
        Parts parts;
        QString reason;
    };
    // The limits are missed by one: XFE is column 16385, row 1048577 follows the last row and the
    // text has 32768 characters. Documents with a DOCTYPE drop the second XML declaration by
    // mid(), since one may stand at the very start alone. The column 172 is counted over a single
    // line: 143 characters up to the rows, 25 through the digit and 4 for the wrong end tag. Two
    // million blanks pack far below a hundredth of their size.
    const std::vector<Case> cases{
        {"missing workbook", {valid[1], valid[2]}, QStringLiteral("Der Teil xl/workbook.xml fehlt")},
        {"missing sheet", {valid[0], valid[1]}, QStringLiteral("Der Teil xl/worksheets/sheet1.xml fehlt")},
        {"sheet without relationship",
         replaced(valid, workbookPart, workbookXml(R"(<sheet name="Daten" sheetId="1" r:id="rId5"/>)")),
         QStringLiteral("Der Teil für das Tabellenblatt „Daten“ ist nicht angegeben")},
        {"doctype",
         replaced(valid, sheetPart,
                  xmlHead + "<!DOCTYPE worksheet>" +
                      sheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row>)").mid(xmlHead.size())),
         QStringLiteral(
             "Der Teil xl/worksheets/sheet1.xml enthält eine Dokumenttyp- oder Entity-Deklaration, "
             "die nicht erlaubt ist")},
        {"entity",
         replaced(valid, workbookPart,
                  xmlHead + R"(<!DOCTYPE workbook [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;">]>)" +
                      workbookXml(R"(<sheet name="&b;" sheetId="1" r:id="rId1"/>)").mid(xmlHead.size())),
         QStringLiteral("Der Teil xl/workbook.xml enthält eine Dokumenttyp- oder Entity-Deklaration, "
                        "die nicht erlaubt ist")},
        {"malformed", replaced(valid, sheetPart, sheetXml(R"(<row r="1"><c r="A1"><v>1</c></row>)")),
         QStringLiteral("Der Teil xl/worksheets/sheet1.xml ist kein gültiges XML (Zeile 1, Spalte 172)")},
        {"column beyond XFD", oneSheet(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)"),
         QStringLiteral("Das Tabellenblatt „Daten“ hat Zellen außerhalb des Bereichs A1:XFD1048576")},
        {"row beyond 1048576", oneSheet(R"(<row r="1048577"><c r="A1048577"><v>1</v></c></row>)"),
         QStringLiteral("Das Tabellenblatt „Daten“ hat Zellen außerhalb des Bereichs A1:XFD1048576")},
        {"bad reference", oneSheet(R"(<row r="1"><c r="1A"><v>1</v></c></row>)"),
         QStringLiteral("Das Tabellenblatt „Daten“ enthält den ungültigen Zellbezug „1A“")},
        {"long text",
         oneSheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + QByteArray(32768, 'x') +
                  "</t></is></c></row>"),
         QStringLiteral("Ein Text ist länger als 32.767 Zeichen")},
        {"missing shared string", oneSheet(R"(<row r="1"><c r="B1" t="s"><v>3</v></c></row>)"),
         QStringLiteral(
             "Die Zelle in Zeile 1, Spalte 2 des Tabellenblatts „Daten“ verweist auf einen fehlenden Text")},
        {"no number", oneSheet(R"(<row r="1"><c r="A1"><v>eins</v></c></row>)"),
         QStringLiteral(
             "Die Zelle in Zeile 1, Spalte 1 des Tabellenblatts „Daten“ enthält keine gültige Zahl")},
        {"compression over 100:1",
         replaced(valid, sheetPart,
                  sheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row>)" + QByteArray(2000000, ' '))),
         QStringLiteral("Der Teil xl/worksheets/sheet1.xml ist stärker als 100:1 komprimiert")},
    };
    for (const Case& c : cases) {
        const std::optional<ReadWorkbook> book = readParts(c.parts);
        EXPECT_FALSE(book) << c.name;
        // The exact text is compared, so a case refused for another reason fails as well.
        EXPECT_EQ(m_error, failed(c.reason)) << c.name;
    }
}

// The sheets and shared texts are read by a scanner of their own; what XML allows there must read
// as any XML reader would read it.
TEST_F(WorkbookReaderTest, readsTheXmlOfSheetsAsXmlHasIt) {
    struct Expected {
        int row;
        int column;
        QString text;
    };
    struct Case {
        const char* name;
        Parts parts;
        // In file order, which the comparison by index relies on; a cell without content must not
        // be listed.
        std::vector<Expected> cells;
    };
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const auto inlineCell = [](const QByteArray& reference, const QByteArray& text) {
        return R"(<c r=")" + reference + R"(" t="inlineStr"><is><t>)" + text + "</t></is></c>";
    };
    const QString utf16Sheet = QString::fromUtf8(
        R"(<?xml version="1.0" encoding="UTF-16"?><worksheet xmlns=")" + main +
        R"("><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Größe €</t></is></c></row></sheetData></worksheet>)");
    QByteArray utf16("\xFF\xFE", 2);
    // The low byte goes first, as the mark FF FE announces: the euro sign U+20AC becomes AC 20.
    for (const QChar c : utf16Sheet) {
        utf16 += static_cast<char>(c.unicode() & 0xFF);
        utf16 += static_cast<char>(c.unicode() >> 8);
    }
    // Cells without a reference take the next place: after an empty cell the 2 lands in column 1,
    // after C2 the 4 lands in column 3, and a new row starts again at column 0. Line ends in the
    // file are read as a single line feed, while a carriage return written as a character
    // reference stays. UTF-16 named over UTF-8 bytes is read as UTF-8, but ISO-8859-1 is taken at
    // its word. A row outside the sheet data is not read.
    const std::vector<Case> cases{
        {"predefined entities",
         oneSheet("<row>" + inlineCell("A1", "a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos;") + "</row>"),
         {{0, 0, QStringLiteral("a & b <c> \"d\" 'e'")}}},
        {"character references",
         oneSheet("<row>" + inlineCell("A1", "&#65;&#x42;&#xe4;&#x20ac;&#8364;&#x1F600;&#0000000066;") +
                  "</row>"),
         {{0, 0, QStringLiteral("ABä€€\U0001F600B")}}},
        {"CDATA sections",
         oneSheet("<row>" + inlineCell("A1", "<![CDATA[<b>fett</b> & &amp;]]> und <![CDATA[]]>mehr") +
                  "</row>"),
         {{0, 0, QStringLiteral("<b>fett</b> & &amp; und mehr")}}},
        {"comments and processing instructions",
         oneSheet("<!-- vor den Zeilen --><row><?pi daten?>" +
                  inlineCell("A1", "vor<!-- mit <c> darin -->nach<?pi <v>1</v>?>") + "<!----></row>"),
         {{0, 0, QStringLiteral("vornach")}}},
        {"namespace prefixes",
         oneSheetDocument(
             xmlHead + R"(<x:worksheet xmlns:x=")" + main +
             R"("><x:sheetData><x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>mit Präfix</x:t>)"
             R"(</x:is></x:c><x:c r="B1"><x:v>2</x:v></x:c></x:row></x:sheetData></x:worksheet>)"),
         {{0, 0, QStringLiteral("mit Präfix")}, {0, 1, QStringLiteral("2")}}},
        {"prefix declared on the cell",
         oneSheet(R"(<row r="1"><y:c xmlns:y=")" + main + R"(" r="C1"><y:v>3</y:v></y:c></row>)"),
         {{0, 2, QStringLiteral("3")}}},
        {"self-closing cells and cells without reference",
         oneSheet(R"(<row><c s="1"/><c><v>2</v></c><c/></row><row><c t="inlineStr"><is><t>x</t></is></c>)"
                  R"(<c r="C2"/><c><v>4</v></c></row><row/><row r="5"><c><v>5</v></c></row>)"),
         {{0, 1, QStringLiteral("2")},
          {1, 0, QStringLiteral("x")},
          {1, 3, QStringLiteral("4")},
          {4, 0, QStringLiteral("5")}}},
        {"attributes in any order and quoting",
         oneSheet(R"(<row r='2' spans="1:4"><c t='inlineStr' r='C2'><is><t>q</t></is></c>)"
                  "<c s = \"0\"\n\tr = \"D2\" ><v >1.5</v ></c ></row>"),
         {{1, 2, QStringLiteral("q")}, {1, 3, QStringLiteral("1,5")}}},
        {"escapes in attribute values",
         oneSheet(R"(<row r="&#49;"><c r="&#x41;1" t="&#105;nlineStr"><is><t>e</t></is></c></row>)"),
         {{0, 0, QStringLiteral("e")}}},
        {"rich text runs and phonetic runs",
         oneSheet(
             R"(<row><c r="A1" t="inlineStr"><is><r><rPr><b/><sz val="11"/></rPr><t>fe</t></r>)"
             R"(<r><t>tt</t></r><rPh sb="0" eb="1"><t>ふ</t></rPh><phoneticPr fontId="1"/></is></c></row>)"),
         {{0, 0, QStringLiteral("fett")}}},
        {"white space and line ends",
         oneSheet("<row>" + inlineCell("A1", "  zwei  ") +
                  R"(<c r="B1" t="inlineStr"><is><t xml:space="preserve">)"
                  "a\r\nb\rc\nd&#13;&#10;</t></is></c></row>"),
         {{0, 0, QStringLiteral("  zwei  ")}, {0, 1, QStringLiteral("a\nb\nc\nd\r\n")}}},
        {"formulas, unknown elements and everything outside the cells",
         oneSheetDocument(
             xmlHead + R"(<worksheet xmlns=")" + main +
             R"(" xmlns:mc="urn:mc"><sheetPr><tabColor rgb="FF00FF00"/></sheetPr>)"
             R"(<cols><col min="1" max="2" width="10"/></cols><sheetData>)"
             R"(<row r="1"><c r="A1"><f>1+1</f><v>2</v></c>)"
             R"(<c r="B1" t="str"><f>"a"&amp;"b"</f><v>ab</v></c></row></sheetData>)"
             R"(<sheetProtection sheet="1"/><mergeCells count="1"><mergeCell ref="A1:B1"/></mergeCells>)"
             R"(<dataValidations count="1"><dataValidation type="list"><formula1>"ja,nein"</formula1>)"
             R"(</dataValidation></dataValidations><mc:AlternateContent><row><c r="Z9"><v>1</v></c></row>)"
             R"(</mc:AlternateContent></worksheet>)"),
         {{0, 0, QStringLiteral("2")}, {0, 1, QStringLiteral("ab")}}},
        {"byte order mark and UTF-16", oneSheetDocument(utf16), {{0, 0, QStringLiteral("Größe €")}}},
        {"UTF-16 declared, but written in UTF-8",
         oneSheetDocument(R"(<?xml version="1.0" encoding="UTF-16"?><worksheet xmlns=")" + main +
                          "\"><sheetData><row>" + inlineCell("A1", "ä") + "</row></sheetData></worksheet>"),
         {{0, 0, QStringLiteral("ä")}}},
        {"byte order mark of UTF-8",
         oneSheetDocument("\xEF\xBB\xBF" + sheetXml("<row>" + inlineCell("A1", "ä") + "</row>")),
         {{0, 0, QStringLiteral("ä")}}},
        {"Latin-1 declared",
         oneSheetDocument(R"(<?xml version="1.0" encoding="ISO-8859-1"?><worksheet xmlns=")" + main +
                          "\"><sheetData><row>" +
                          inlineCell("A1", "Gr\xF6\xDF"
                                           "e") +
                          "</row></sheetData></worksheet>"),
         {{0, 0, QStringLiteral("Größe")}}},
        {"shared texts",
         oneSheetWithSharedStrings(
             R"(<row><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>)",
             sharedStringsXml(
                 R"(<si><t>Tom &amp; Jerry &#x263A;</t></si>)"
                 R"(<si><r><t><![CDATA[<fett>]]></t></r><!-- x --><r><t xml:space="preserve"> und</t></r>)"
                 R"(<rPh sb="0" eb="1"><t>ふ</t></rPh></si><si/>)")),
         {{0, 0, QStringLiteral("Tom & Jerry \u263A")}, {0, 1, QStringLiteral("<fett> und")}}},
    };
    for (const Case& c : cases) {
        const std::optional<ReadWorkbook> book = readParts(c.parts);
        ASSERT_TRUE(book) << c.name << ": " << m_error.toStdString();
        ASSERT_EQ(book->sheets.size(), 1U) << c.name;
        const ReadSheet& sheet = book->sheets[0];
        // Must stop here when the counts differ: the loop indexes both lists, and a surplus cell
        // would otherwise go unseen.
        ASSERT_EQ(sheet.cells.size(), c.cells.size()) << c.name;
        for (size_t i = 0; i < c.cells.size(); ++i) {
            EXPECT_EQ(sheet.cells[i].row, c.cells[i].row) << c.name << " " << i;
            EXPECT_EQ(sheet.cells[i].column, c.cells[i].column) << c.name << " " << i;
            EXPECT_EQ(sheet.cells[i].text, c.cells[i].text) << c.name << " " << i;
        }
    }
}

TEST_F(WorkbookReaderTest, refusesSheetsThatAreNoWellFormedXml) {
    const QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    // The column is the number of characters read on the line when the reader stops. For a wrong
    // end tag that includes the tag, for a bad reference it ends before the ampersand.
    const auto malformed = [](const QString& part, int line, int column) {
        return QStringLiteral("Der Teil %1 ist kein gültiges XML (Zeile %2, Spalte %3)")
            .arg(part)
            .arg(line)
            .arg(column);
    };
    const QString declaration = QStringLiteral(
        "Der Teil %1 enthält eine Dokumenttyp- oder Entity-Deklaration, die nicht erlaubt ist");
    const QByteArray valid = sheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
    struct Case {
        const char* name;
        Parts parts;
        QString reason;
    };
    // The rows begin on line 2, so that the column counts from them.
    const auto rows = [&](const QByteArray& xml, int column) {
        return std::pair(oneSheet("\n" + xml), malformed(sheetPart, 2, column));
    };
    std::vector<Case> cases;
    const auto add = [&](const char* name, const std::pair<Parts, QString>& partsAndReason) {
        cases.push_back(Case{name, partsAndReason.first, partsAndReason.second});
    };
    // Counted through the wrong end tag: 5 + 3 + 3 characters of start tags, the digit and 4 for
    // the tag make 16.
    add("end tag of another element", rows(R"(<row><c><v>1</c></row>)", 16));
    // HTML knows this name, but XML predefines five others. The 29 characters of start tags and
    // the a come before the ampersand, which gives 30.
    add("undeclared entity", rows(R"(<row><c t="inlineStr"><is><t>a&nbsp;b</t></is></c></row>)", 30));
    add("entity without semicolon", rows(R"(<row><c t="inlineStr"><is><t>a &amp b</t></is></c></row>)", 31));
    // This case and the next five stop at the ampersand, after the 11 characters of the start
    // tags. Zero, the surrogates and numbers beyond 10FFFF are no characters in XML, and the x of
    // a hexadecimal reference has to be small.
    add("character reference of no character", rows(R"(<row><c><v>&#0;</v></c></row>)", 11));
    add("character reference of a surrogate", rows(R"(<row><c><v>&#xD800;</v></c></row>)", 11));
    add("character reference beyond Unicode", rows(R"(<row><c><v>&#x110000;</v></c></row>)", 11));
    add("character reference without digits", rows(R"(<row><c><v>&#;</v></c></row>)", 11));
    add("character reference with bad digits", rows(R"(<row><c><v>&#x1G;</v></c></row>)", 11));
    add("character reference with a capital X", rows(R"(<row><c><v>&#X31;</v></c></row>)", 11));
    add("unknown entity in an attribute", rows(R"(<row r="&one;"/>)", 8));
    add("attribute without quotes", rows(R"(<row r=1/>)", 7));
    add("attributes without space", rows(R"(<row r="1"spans="1:1"/>)", 10));
    add("attribute without value", rows(R"(<row hidden/>)", 11));
    // Found at the second value: 13 characters up to its equals sign and one quote.
    add("attribute twice", rows(R"(<row r="1" r="2"/>)", 14));
    add("less-than in an attribute", rows(R"(<row r="<1"/>)", 8));
    // The value runs on over the tag end and stops at the less-than sign of the sheetData end tag,
    // which no attribute value may contain.
    add("attribute not closed", rows(R"(<row r="1/>)", 11));
    add("]]> in text", rows(R"(<row><c><v>1]]></v></c></row>)", 12));
    // No raw string here and in the next two: the escapes must become the bytes themselves.
    add("control character", rows("<row><c><v>1\x01</v></c></row>", 12));
    add("invalid UTF-8", rows("<row><c t=\"inlineStr\"><is><t>a\xFF</t></is></c></row>", 30));
    // C0 AF would decode to the slash, which UTF-8 has to write as the single byte 2F.
    add("overlong UTF-8", rows("<row><c t=\"inlineStr\"><is><t>\xC0\xAF</t></is></c></row>", 29));
    add("undeclared prefix", rows(R"(<row><y:c r="A1"><y:v>1</y:v></y:c></row>)", 5));
    add("space after less-than", rows(R"(< row/>)", 1));
    add("name beginning with a digit", rows(R"(<1row/>)", 1));
    // Nothing ends the section, so the position is the end of the part: 35 characters of this line
    // and 24 for the two end tags that sheetXml() appends.
    add("CDATA not closed", rows(R"(<row><c><v><![CDATA[1</v></c></row>)", 59));
    // Likewise up to the end, 16 + 24.
    add("comment not closed", rows(R"(<row><!-- </row>)", 40));
    // Stops before the two hyphens, which XML allows in a comment only as part of its end.
    add("double hyphen in a comment", rows(R"(<row><!-- a -- b --></row>)", 12));
    add("tag not closed", rows(R"(<row r="1")", 10));
    // A declaration that is neither a document type nor an entity counts as bad XML; the entity
    // further down gets the message about declarations instead.
    add("markup declaration", rows(R"(<!ELEMENT row ANY>)", 1));
    const QByteArray end = "</sheetData></worksheet>";
    cases.push_back(Case{"truncated part", oneSheetDocument(valid.left(valid.size() - 5)),
                         malformed(sheetPart, 1, static_cast<int>(valid.size() - 5))});
    // The last 12 characters are the end tag of the root, so here the part ends with the root
    // still open.
    cases.push_back(Case{"elements left open", oneSheetDocument(valid.left(valid.size() - 12)),
                         malformed(sheetPart, 1, static_cast<int>(valid.size() - 12))});
    cases.push_back(
        Case{"text after the root element", oneSheetDocument(valid + "\nx"), malformed(sheetPart, 2, 0)});
    cases.push_back(
        Case{"second root element", oneSheetDocument(valid + "\n<worksheet/>"), malformed(sheetPart, 2, 0)});
    // The head alone has 55 characters; a part without a root element is not well formed.
    cases.push_back(Case{"empty part", oneSheetDocument(xmlHead), malformed(sheetPart, 1, 55)});
    // The error lies in elements that hold no cells and still has to be found: 11 + 6 + 5 + 7
    // characters give 29.
    cases.push_back(
        Case{"outside the cells",
             oneSheetDocument(xmlHead + "\n<worksheet><cols><col></cols><sheetData/></worksheet>"),
             malformed(sheetPart, 2, 29)});
    cases.push_back(
        Case{"entity declaration in a sheet", oneSheet(R"(<!ENTITY a "b">)"), declaration.arg(sheetPart)});
    // A comment may stand before the document type and must not hide it.
    cases.push_back(
        Case{"document type in a sheet",
             oneSheetDocument(xmlHead + "<!-- Kopf -->\n<!DOCTYPE worksheet [<!ENTITY a \"b\">]>" +
                              valid.mid(xmlHead.size())),
             declaration.arg(sheetPart)});
    const QString sharedPart = QStringLiteral("xl/sharedStrings.xml");
    const QByteArray sharedRows = R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)";
    // The shared texts have to meet the same rules as a sheet. Here 4 + 3 characters come before
    // the ampersand.
    cases.push_back(Case{"undeclared entity in shared texts",
                         oneSheetWithSharedStrings(sharedRows, sharedStringsXml("\n<si><t>&euro;</t></si>")),
                         malformed(sharedPart, 2, 7)});
    cases.push_back(Case{"shared texts not closed",
                         oneSheetWithSharedStrings(sharedRows, sharedStringsXml("\n<si><t>x</si>")),
                         malformed(sharedPart, 2, 13)});
    cases.push_back(Case{"document type in shared texts",
                         oneSheetWithSharedStrings(sharedRows, "<!DOCTYPE sst>" + sharedStringsXml("<si/>")),
                         declaration.arg(sharedPart)});
    for (const Case& c : cases) {
        const std::optional<ReadWorkbook> book = readParts(c.parts);
        EXPECT_FALSE(book) << c.name;
        EXPECT_EQ(m_error, failed(c.reason)) << c.name;
    }
}

TEST_F(WorkbookReaderTest, refusesTooLongTextsWhereverTheyAreSplit) {
    // Two halves make 32768 characters, one more than a cell may hold, so a limit checked for each
    // piece alone would let them pass.
    const QByteArray half(16384, 'x');
    const QByteArray umlauts = QString(16384, u'ä').toUtf8(); // two bytes, one character each
    struct Case {
        const char* name;
        QByteArray text;
        bool accepted;
    };
    // With an escape, 16384 + 1 + 16382 characters give exactly 32767; the escape counts as the
    // one character it stands for, not as the five it is written with. The umlauts reach the same
    // sum with 65534 bytes, so bytes are not what is counted. The character outside the basic
    // plane counts as two, its UTF-16 units in a QString: 32765 + 2 is accepted, 32766 + 2
    // refused.
    const std::vector<Case> cases{
        {"split by a comment", half + "<!-- -->" + half, false},
        {"split by CDATA", half + "<![CDATA[" + half + "]]>", false},
        {"split by a run", half + "</t></r><r><t>" + half, false},
        {"escaped", half + "&amp;" + half.left(16382), true},
        {"escaped, one more", half + "&amp;" + half.left(16383), false},
        {"two-byte characters up to the limit", umlauts + umlauts.left(32766), true},
        {"two-byte characters beyond", umlauts + umlauts, false},
        {"a character outside the basic plane up to the limit", QByteArray(32765, 'a') + "\xF0\x9F\x98\x80",
         true},
        {"a character outside the basic plane beyond", QByteArray(32766, 'a') + "\xF0\x9F\x98\x80", false},
    };
    for (const Case& c : cases) {
        // The text stands inside a run, so that the case split by a run can close it and open
        // another.
        const std::optional<ReadWorkbook> book = readParts(oneSheet(
            R"(<row r="1"><c r="A1" t="inlineStr"><is><r><t>)" + c.text + "</t></r></is></c></row>"));
        EXPECT_EQ(book.has_value(), c.accepted) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(m_error, failed(QStringLiteral("Ein Text ist länger als 32.767 Zeichen"))) << c.name;
        }
    }
}

TEST_F(WorkbookReaderTest, acceptsTextsUpToTheLimit) {
    // The last cell of the grid and the longest text at once, the counterparts to the refusals
    // above by one.
    const std::optional<ReadWorkbook> book =
        readParts(oneSheet(R"(<row r="1"><c r="XFD1048576" t="inlineStr"><is><t>)" + QByteArray(32767, 'x') +
                           "</t></is></c></row>"));
    ASSERT_TRUE(book) << m_error.toStdString();
    EXPECT_EQ(book->sheets[0].text(1048575, 16383), QString(32767, u'x'));
}

TEST_F(WorkbookReaderTest, refusesMorePartsAndMoreBytesThanAllowed) {
    const Parts valid = oneSheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
    Parts atLimit = valid;
    // Three parts come from the valid workbook; the names follow the size, extra/3.bin to
    // extra/9.bin, so none occurs twice.
    while (atLimit.size() < 10) {
        atLimit.emplace_back(QStringLiteral("extra/%1.bin").arg(atLimit.size()), QByteArray());
    }
    ReadLimits limits;
    limits.maxEntries = 10;
    EXPECT_TRUE(readParts(atLimit, limits)) << m_error.toStdString();
    Parts overLimit = atLimit;
    overLimit.emplace_back(QStringLiteral("extra/more.bin"), QByteArray());
    EXPECT_FALSE(readParts(overLimit, limits));
    EXPECT_EQ(m_error, failed(QStringLiteral("Sie enthält mehr als 10 Teile")));

    // Back to the defaults, so that the limit of 10 parts does not carry over into the next case.
    limits = ReadLimits{};
    limits.maxUnpackedSize = 1024 * 1024;
    Parts big = valid;
    // The zeros alone reach the limit exactly; the three parts of the workbook take the sum beyond
    // it. The workbook does not refer to the big part, which counts all the same.
    big.emplace_back(QStringLiteral("extra/big.bin"), QByteArray(1024 * 1024, '\0'));
    EXPECT_FALSE(readParts(big, limits));
    EXPECT_EQ(m_error, failed(QStringLiteral("Sie ist entpackt größer als 1 MB")));
}

TEST_F(WorkbookReaderTest, refusesFilesThatAreNoWorkbook) {
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Without the beginning of a known format the answer is that the file is no workbook, not that
    // it is damaged.
    file.write("Name;Wert\nA;1\n");
    file.close();
    EXPECT_FALSE(readWorkbook(m_path, &m_error));
    EXPECT_EQ(m_error, QStringLiteral("Die Datei %1 ist keine Excel-Arbeitsmappe.").arg(m_path));

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Begins as a ZIP archive does, with nothing usable after it, so the message speaks of an
    // invalid archive and not of a file of another kind.
    file.write(QByteArray("PK\x03\x04", 4) + QByteArray(100, 'x'));
    file.close();
    EXPECT_FALSE(readWorkbook(m_path, &m_error));
    EXPECT_EQ(m_error, failed(QStringLiteral("Sie ist kein gültiges ZIP-Archiv")));

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Taken for an Excel 97-2003 workbook by its first bytes; the zeros behind them hold no
    // workbook.
    file.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'));
    file.close();
    EXPECT_FALSE(readWorkbook(m_path, &m_error));
    EXPECT_EQ(m_error, failed(QStringLiteral("Die Arbeitsmappe im Format Excel 97-2003 ist beschädigt")));

    const QString missing = m_env.path(QStringLiteral("fehlt.xlsx"));
    // A file that cannot be opened has its own message, which failed() does not build.
    EXPECT_FALSE(readWorkbook(missing, &m_error));
    EXPECT_EQ(m_error, QStringLiteral("Die Datei %1 kann nicht geöffnet werden.").arg(missing));
}

TEST_F(WorkbookReaderTest, readsWorkbookSavedByAnotherSpreadsheet) {
    const std::optional<ReadWorkbook> book =
        readWorkbook(QStringLiteral(AW_EXCHANGE_DATA_DIR "/questionnaire-libreoffice.xlsx"), &m_error);
    ASSERT_TRUE(book) << m_error.toStdString();
    ASSERT_EQ(book->sheets.size(), 1U);
    const ReadSheet& s = book->sheets[0];
    EXPECT_EQ(s.name, QStringLiteral("Fragebogen"));
    EXPECT_EQ(s.text(0, 1), QStringLiteral("Antwort"));
    EXPECT_EQ(s.text(1, 0), QStringLiteral("Frage 1: Gibt es eine Schnittstelle?"));
    EXPECT_EQ(s.text(2, 2), QStringLiteral("2"));
    // Column 255 is IV; the count of 256 columns below has to include it.
    EXPECT_EQ(s.text(9, 255), QStringLiteral("ja"));
    EXPECT_EQ(s.rowCount(), 11);
    EXPECT_EQ(s.columnCount(), 256);
}

// An OpenDocument spreadsheet of the given tables in content.xml.
Parts odsDocument(const QByteArray& tables,
                  const QByteArray& mimetype = "application/vnd.oasis.opendocument.spreadsheet") {
    Parts parts;
    // An empty type leaves the part out; otherwise it goes in first, ahead of the content.
    if (!mimetype.isEmpty()) {
        parts.emplace_back(QStringLiteral("mimetype"), mimetype);
    }
    parts.emplace_back(
        QStringLiteral("content.xml"),
        xmlHead +
            R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
            R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
            R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
            R"(xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" office:version="1.3">)"
            R"(<office:body><office:spreadsheet>)" +
            tables + "</office:spreadsheet></office:body></office:document-content>");
    return parts;
}

// What the cells of an OpenDocument sheet show: the text of their paragraphs, repeated cells and
// rows, numbers as a German spreadsheet shows them; comments and drawings are not cell text.
TEST_F(WorkbookReaderTest, readsOpenDocumentSpreadsheets) {
    // The headings are row 0, rows 1 and 2 are one empty row repeated, row 3 has the mixed cells,
    // rows 4 and 5 repeat a 3 in two columns, and 1048560 empty rows follow. In row 3 the covered
    // cell takes column 5, so the F stands in column 6, without the text of the drawing beside it.
    // There 7.5 comes out as 7,5, while 1,234.50 is kept as shown.
    const QByteArray first =
        R"(<table:table table:name="1. Stammdaten  Kunden">)"
        R"(<table:table-column table:number-columns-repeated="16384"/>)"
        R"(<table:table-header-rows><table:table-row>)"
        R"(<table:table-cell office:value-type="string"><text:p>Nr.</text:p></table:table-cell>)"
        R"(<table:table-cell table:number-columns-repeated="4"/>)"
        R"(<table:table-cell><office:annotation><text:p>Grün hinterlegte Felder</text:p></office:annotation></table:table-cell>)"
        R"(</table:table-row></table:table-header-rows>)"
        R"(<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="3"/></table:table-row>)"
        R"(<table:table-row><table:table-cell office:value-type="string"><text:p>1)</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="string"><text:p>Zeile <text:span>eins</text:span></text:p>)"
        R"(<text:p>Zeile<text:s text:c="2"/>zwei<text:line-break/>drei<text:tab/>vier</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="float" office:value="7.5"><text:p>7.5</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="float" office:value="1234.5"><text:p>1,234.50</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="boolean" office:boolean-value="true"><text:p>TRUE</text:p></table:table-cell>)"
        R"(<table:covered-table-cell/><table:table-cell office:value-type="string"><text:p>F</text:p>)"
        R"(<draw:frame><draw:text-box><text:p>Bild</text:p></draw:text-box></draw:frame></table:table-cell>)"
        R"(</table:table-row>)"
        R"(<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="2" )"
        R"(office:value-type="float" office:value="3"><text:p>3</text:p></table:table-cell></table:table-row>)"
        R"(<table:table-row table:number-rows-repeated="1048560"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)"
        R"(</table:table>)";
    const QByteArray second = R"(<table:table table:name="Leer"/>)";
    // readParts() and failed() go by m_path, so it gets the suffix before the first call.
    m_path = m_env.path(QStringLiteral("Antworten.ods"));
    const std::optional<ReadWorkbook> book = readParts(odsDocument(first + second));
    ASSERT_TRUE(book) << m_error.toStdString();
    ASSERT_EQ(book->sheets.size(), 2u);
    const ReadSheet& s = book->sheets[0];
    EXPECT_EQ(s.name, QStringLiteral("1. Stammdaten  Kunden"));
    EXPECT_EQ(book->sheets[1].name, QStringLiteral("Leer"));
    EXPECT_EQ(book->sheets[1].position, 1);
    const std::vector<std::tuple<int, int, QString>> cells = {
        {0, 0, QStringLiteral("Nr.")},
        {3, 0, QStringLiteral("1)")},
        {3, 1, QStringLiteral("Zeile eins\nZeile  zwei\ndrei\tvier")},
        {3, 2, QStringLiteral("7,5")},
        {3, 3, QStringLiteral("1,234.50")},
        {3, 4, QStringLiteral("WAHR")},
        {3, 6, QStringLiteral("F")},
        {4, 0, QStringLiteral("3")},
        {4, 1, QStringLiteral("3")},
        {5, 0, QStringLiteral("3")},
        {5, 1, QStringLiteral("3")},
    };
    // Eleven cells in all: repeated empty cells and the cell with just a comment must not appear.
    ASSERT_EQ(s.cells.size(), cells.size());
    for (const auto& [row, column, text] : cells) {
        EXPECT_EQ(s.text(row, column), text) << row << "," << column;
    }
    EXPECT_EQ(s.text(0, 5), QString());
    // The million empty rows at the end do not count; the last filled one has index 5.
    EXPECT_EQ(s.rowCount(), 6);

    // Without a mimetype part, content.xml alone tells an OpenDocument file.
    EXPECT_TRUE(readParts(odsDocument(first, QByteArray()))) << m_error.toStdString();
}

TEST_F(WorkbookReaderTest, refusesHostileOpenDocumentSpreadsheets) {
    m_path = m_env.path(QStringLiteral("Antworten.ods"));
    const QByteArray cell =
        R"(<table:table-cell office:value-type="string"><text:p>x</text:p></table:table-cell>)";
    struct Case {
        const char* name;
        Parts parts;
        QString reason;
    };
    // Repeat counts let a few bytes claim a whole grid: 1048576 rows of 16384 cells are about 17
    // billion, against the 5 million allowed, and a count of 40000 asks for more blanks than a
    // text may have. In the case of the row beyond, the empty row repeated 1048576 times fills the
    // sheet, so the next one falls outside.
    const std::vector<Case> cases{
        {"no content",
         {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"}},
         QStringLiteral("Der Teil content.xml fehlt")},
        {"no table", odsDocument(""), QStringLiteral("Die Arbeitsmappe enthält kein Tabellenblatt")},
        {"entity",
         {{QStringLiteral("content.xml"), xmlHead + R"(<!DOCTYPE x [<!ENTITY a "aaaa">]><x>&a;</x>)"}},
         QStringLiteral("Der Teil content.xml enthält eine Dokumenttyp- oder Entity-Deklaration, die nicht "
                        "erlaubt ist")},
        {"malformed", odsDocument(R"(<table:table table:name="A"><table:table-row></table:table>)"),
         QStringLiteral("Der Teil content.xml ist kein gültiges XML (Zeile 1, Spalte 442)")},
        {"one cell a billion times",
         odsDocument(R"(<table:table table:name="A"><table:table-row table:number-rows-repeated="1048576">)"
                     R"(<table:table-cell table:number-columns-repeated="16384" office:value-type="string">)"
                     R"(<text:p>x</text:p></table:table-cell></table:table-row></table:table>)"),
         QStringLiteral("Sie enthält mehr als 5.000.000 gefüllte Zellen")},
        {"row beyond 1048576",
         odsDocument(R"(<table:table table:name="A"><table:table-row table:number-rows-repeated="1048576"/>)"
                     R"(<table:table-row>)" +
                     cell + R"(</table:table-row></table:table>)"),
         QStringLiteral("Das Tabellenblatt „A“ hat Zellen außerhalb des Bereichs A1:XFD1048576")},
        {"long text",
         odsDocument(R"(<table:table table:name="A"><table:table-row><table:table-cell><text:p>)" +
                     QByteArray(32768, 'x') +
                     R"(</text:p></table:table-cell></table:table-row></table:table>)"),
         QStringLiteral("Ein Text ist länger als 32.767 Zeichen")},
        {"spaces beyond a cell",
         odsDocument(
             R"(<table:table table:name="A"><table:table-row><table:table-cell><text:p>)"
             R"(<text:s text:c="40000"/></text:p></table:table-cell></table:table-row></table:table>)"),
         QStringLiteral("Ein Text ist länger als 32.767 Zeichen")},
    };
    for (const Case& c : cases) {
        const std::optional<ReadWorkbook> book = readParts(c.parts);
        EXPECT_FALSE(book) << c.name;
        EXPECT_EQ(m_error, failed(c.reason)) << c.name;
    }
}

TEST_F(WorkbookReaderTest, readsExcel97Workbook) {
    const std::optional<ReadWorkbook> book =
        readWorkbook(QStringLiteral(AW_EXCHANGE_DATA_DIR "/Bewertung.xls"), &m_error);
    ASSERT_TRUE(book) << m_error.toStdString();
    ASSERT_EQ(book->sheets.size(), 2U);
    const ReadSheet& first = book->sheets[0];
    EXPECT_EQ(first.name, QStringLiteral("Kriterien"));
    EXPECT_EQ(first.text(0, 0), QStringLiteral("Größe"));
    EXPECT_EQ(first.text(0, 1), QStringLiteral("42"));
    // Index 2 in both directions is C3, which matches the counts of 3 below.
    EXPECT_EQ(first.text(2, 2), QStringLiteral("1,5"));
    EXPECT_EQ(first.rowCount(), 3);
    EXPECT_EQ(first.columnCount(), 3);
    EXPECT_EQ(book->sheets[1].name, QStringLiteral("Anbieter"));
    EXPECT_EQ(book->sheets[1].position, 1);
    EXPECT_EQ(book->sheets[1].text(1, 1), QStringLiteral("Müller & Söhne"));
}

// A damaged .xls on which the library reads past its own buffers (found by fuzzing): the reading
// process it runs in may do what it likes, the program gets the message of a damaged workbook.
TEST_F(WorkbookReaderTest, excel97WorkbookThatDerailsTheLibraryIsRefusedAsDamaged) {
    const QString path =
        QStringLiteral(AW_EXCHANGE_DATA_DIR "/../../fuzz/corpus/workbook/freexl-reads-past-its-buffer.xls");
    // Without this check a moved file would fail on the message below and look like a fault of the
    // reader.
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(readWorkbook(path, &m_error));
    // Spelled out because failed() would insert m_path, and this file lies elsewhere.
    EXPECT_EQ(m_error,
              QStringLiteral("Die Excel-Datei ") + path +
                  QStringLiteral(" kann nicht gelesen werden: Die Arbeitsmappe im Format Excel 97-2003 ist "
                                 "beschädigt."));
}

} // namespace

} // namespace aw::exchange
