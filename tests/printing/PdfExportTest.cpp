/*
 * Exports small hand-built reports with writePdf() and reads the files back through pdftotext,
 * pdfinfo and qpdf, so the checks rest on what other programs see in the PDF. makeReport()
 * supplies three pages with links and bookmarks, write() saves them, and pageText(), info() and
 * structure() turn tool output into values to compare. Positions go in as twips from the top of a
 * page and come back as points from its bottom. The two failure tests at the end need none of the
 * tools and check what a write leaves on disk.
 */
#include "printing/PdfExport.h"

#include "TestEnvironment.h"
#include "printing/ReportDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace aw::printing {

namespace {

using test::TestEnvironment;

// The default exit code of -1 stands for a run without a result, so a test that expects 0 fails on
// it.
struct ToolResult {
    int exitCode = -1;
    QByteArray output;
};

ToolResult runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() also returns false when the program could not be started, so a failed
    // start, a run over 30 seconds and a crash all end in the default result.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput()};
}

// A contents page whose lines lead to the two chapters after it, and bookmarks nested by level
// (the level jump from 2 to 4 nests under the entry before it).
std::unique_ptr<ReportDocument> makeReport(const PageSetup& setup = PageSetup()) {
    // Positions are in twips, 20 to the point. A new document already has page 0, so drawing
    // starts before the first newPage().
    auto document = std::make_unique<ReportDocument>(setup);
    document->drawText(0, QRect(1440, 1440, 8000, 400), QStringLiteral("Inhaltsverzeichnis"),
                       QStringLiteral("Normal"));
    document->drawText(0, QRect(1440, 2000, 8000, 400), QStringLiteral("Größe der Anbieter"),
                       QStringLiteral("Normal"));
    document->drawText(0, QRect(1440, 2400, 8000, 400), QStringLiteral("Preise und Lizenzen"),
                       QStringLiteral("Normal"));
    // The link areas repeat the rectangles of the two text lines above. The last two arguments are
    // the target page, counted from 0, and the height on it: 2880 twips are 144 points below the
    // top.
    document->addLink(0, QRect(1440, 2000, 8000, 400), 1, 0);
    document->addLink(0, QRect(1440, 2400, 8000, 400), 2, 2880);
    document->newPage();
    document->drawText(1, QRect(1440, 1440, 8000, 400), QStringLiteral("Kapitel Größe"),
                       QStringLiteral("Normal"));
    document->drawBox(1, QRect(1440, 2000, 4000, 1000), Qt::yellow);
    document->newPage();
    document->drawText(2, QRect(1440, 2880, 8000, 400), QStringLiteral("Kapitel Preise"),
                       QStringLiteral("Normal"));
    // The arguments after the title are level, page and height. The order of the calls matters,
    // because an entry nests under the ones before it.
    document->addOutline(QStringLiteral("Inhaltsverzeichnis"), 1, 0, 0);
    document->addOutline(QStringLiteral("Größe"), 1, 1, 0);
    document->addOutline(QStringLiteral("Anbieter"), 2, 1, 1440);
    document->addOutline(QStringLiteral("Übersicht"), 4, 1, 2000);
    document->addOutline(QStringLiteral("Preise"), 1, 2, 2880);
    document->addOutline(QStringLiteral("Lizenzen"), 2, 2, 4000);
    return document;
}

// The PDF as qpdf sees it: page objects, their numbers and every object's value.
class PdfStructure {
public:
    explicit PdfStructure(const QByteArray& json) {
        // Output that is not JSON gives an empty object here and empty values in the lookups
        // below, so a failed qpdf run shows up as failed expectations, not as a crash.
        const QJsonObject root = QJsonDocument::fromJson(json).object();
        for (const QJsonValue& page : root.value(QStringLiteral("pages")).toArray()) {
            const QJsonObject p = page.toObject();
            m_pageNumbers.insert(p.value(QStringLiteral("object")).toString(),
                                 p.value(QStringLiteral("pageposfrom1")).toInt());
            m_pages << p.value(QStringLiteral("object")).toString();
        }
        m_outlines = root.value(QStringLiteral("outlines")).toArray();
        const QJsonArray qpdf = root.value(QStringLiteral("qpdf")).toArray();
        // The second element of qpdf's array holds the objects; at() gives an undefined value when
        // it is missing.
        m_objects = qpdf.at(1).toObject();
    }

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // 1-based page number of a page reference such as "3 0 R"; 0 when it is no page.
    int pageNumber(const QJsonValue& reference) const { return m_pageNumbers.value(reference.toString()); }
    QString pageObject(int number) const { return m_pages.value(number - 1); }
    // Takes a bare reference: "3 0 R" is looked up as "obj:3 0 R", and the object's content sits
    // one level deeper under "value".
    QJsonValue value(const QString& reference) const {
        return m_objects.value(QStringLiteral("obj:") + reference).toObject().value(QStringLiteral("value"));
    }
    QJsonObject object(const QString& reference) const { return value(reference).toObject(); }
    // The annotations of a page (1-based), whose array may be an object of its own.
    QJsonArray annotations(int page) const {
        // qpdf writes an indirect reference as a string, so a string here means that the array
        // needs a second lookup. A page without the key gives an empty array.
        const QJsonValue annots = object(pageObject(page)).value(QStringLiteral("/Annots"));
        return annots.isString() ? value(annots.toString()).toArray() : annots.toArray();
    }
    QJsonObject trailer() const {
        return m_objects.value(QStringLiteral("trailer"))
            .toObject()
            .value(QStringLiteral("value"))
            .toObject();
    }
    QJsonObject catalog() const { return object(trailer().value(QStringLiteral("/Root")).toString()); }
    const QJsonArray& outlines() const { return m_outlines; }

private:
    QHash<QString, int> m_pageNumbers;
    QStringList m_pages;
    QJsonArray m_outlines;
    QJsonObject m_objects;
};

class PdfExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"pdftotext", "pdfinfo", "qpdf"}) {
            // GTEST_SKIP() returns from SetUp() and keeps the test body from running, so without
            // one of the tools these tests count as skipped, not failed.
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                GTEST_SKIP() << tool << " is not installed";
            }
        }
    }

    // The file name is fixed, so a second call in one test replaces the first PDF. EXPECT is used
    // because ASSERT cannot return from a function that has a result.
    QString write(const ReportDocument& document, const QString& title = QStringLiteral("Projekt Größe")) {
        const QString path = env.path(QStringLiteral("Bericht.pdf"));
        QString error;
        EXPECT_TRUE(writePdf(document, path, title, &error)) << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        return path;
    }

    static QString pageText(const QString& pdf, int page) {
        const QString number = QString::number(page);
        // The same number as first and last page limits the output to that page, and the final "-"
        // sends it to standard output, where runTool() collects it.
        const ToolResult result =
            runTool(QStringLiteral("pdftotext"),
                    {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-enc"),
                     QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        EXPECT_EQ(result.exitCode, 0);
        // Line breaks and the form feed after the page collapse here, so two lines of text compare
        // as one string with a space between them.
        return QString::fromUtf8(result.output).simplified();
    }

    // The "Key: value" lines of pdfinfo.
    static QHash<QString, QString> info(const QString& pdf) {
        const ToolResult result =
            runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf});
        EXPECT_EQ(result.exitCode, 0);
        QHash<QString, QString> fields;
        for (const QString& line : QString::fromUtf8(result.output).split(QLatin1Char('\n'))) {
            // Splitting at the first colon keeps values that contain colons, such as times, whole.
            // Lines without a colon are dropped.
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            if (colon > 0) {
                fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
            }
        }
        return fields;
    }

    static PdfStructure structure(const QString& pdf) {
        // Only the three top-level keys that PdfStructure reads are requested; a lookup in another
        // part of the JSON needs its key added here.
        const ToolResult result =
            runTool(QStringLiteral("qpdf"),
                    {QStringLiteral("--json"), QStringLiteral("--json-key=pages"),
                     QStringLiteral("--json-key=outlines"), QStringLiteral("--json-key=qpdf"), pdf});
        EXPECT_EQ(result.exitCode, 0);
        return PdfStructure(result.output);
    }

    // qpdf ends with a code other than 0 for warnings as well as for errors, so expecting 0
    // accepts neither.
    static int check(const QString& pdf) {
        return runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).exitCode;
    }

    TestEnvironment env;
};

TEST_F(PdfExportTest, writesEveryPageWithItsTextAndTheTitle) {
    const auto document = makeReport();
    const QString pdf = write(*document);

    const QHash<QString, QString> fields = info(pdf);
    EXPECT_EQ(fields.value(QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_EQ(fields.value(QStringLiteral("Title")), QStringLiteral("Projekt Größe"));
    EXPECT_EQ(fields.value(QStringLiteral("Creator")), QStringLiteral("Auswahlwerk"));
    EXPECT_EQ(check(pdf), 0);

    const struct {
        int page;
        QString text;
    } pages[] = {
        {1, QStringLiteral("Inhaltsverzeichnis Größe der Anbieter Preise und Lizenzen")},
        {2, QStringLiteral("Kapitel Größe")},
        {3, QStringLiteral("Kapitel Preise")},
    };
    for (const auto& page : pages) {
        EXPECT_EQ(pageText(pdf, page.page), page.text) << "page " << page.page;
    }
}

TEST_F(PdfExportTest, pagesHaveThePaperSizeInPoints) {
    const struct {
        QSize paper;
        QString size;
    } cases[] = {
        {QSize(16838, 11906), QStringLiteral("842 x 595 pts")}, // A4 landscape
        {QSize(11906, 16838), QStringLiteral("595 x 842 pts")}, // A4 portrait
        {QSize(12240, 15840), QStringLiteral("612 x 792 pts")}, // Letter portrait
    };
    // The size in points is twips / 20: 16838 gives 841.9, expected as 842, and 11906 gives 595.3,
    // expected as 595. Only the start is compared, so that pdfinfo may add the name of the paper.
    for (const auto& c : cases) {
        PageSetup setup;
        setup.paper = c.paper;
        const auto document = makeReport(setup);
        const QString size = info(write(*document)).value(QStringLiteral("Page size"));
        EXPECT_TRUE(size.startsWith(c.size)) << size.toStdString();
    }
}

TEST_F(PdfExportTest, linksLeadToTheirTargetPagesAndHeights) {
    const auto document = makeReport();
    const PdfStructure pdf = structure(write(*document));
    ASSERT_EQ(pdf.pageCount(), 3);

    const QJsonArray annotations = pdf.annotations(1);
    ASSERT_EQ(annotations.size(), 2);
    // PDF measures upwards from the bottom edge. The first link area starts 2000 twips down, which
    // is 100 points, and ends at 2400, which is 120, so its top is pageHeight - 100 and its bottom
    // pageHeight - 120. Sideways, 1440 becomes 72 and 1440 + 8000 becomes 472.
    const double pageHeight = 11906 / 20.0;
    const struct {
        int targetPage;
        double targetTop;
        double left, bottom, right, top;
    } links[] = {
        {2, pageHeight, 72, pageHeight - 120, 472, pageHeight - 100},
        {3, pageHeight - 144, 72, pageHeight - 140, 472, pageHeight - 120},
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject link = pdf.object(annotations.at(i).toString());
        EXPECT_EQ(link.value(QStringLiteral("/Subtype")).toString(), QStringLiteral("/Link"));
        const QJsonArray dest = link.value(QStringLiteral("/Dest")).toArray();
        // The destination is page, /XYZ, left, top and zoom. A null zoom tells the viewer to keep
        // its current one.
        ASSERT_EQ(dest.size(), 5);
        EXPECT_EQ(pdf.pageNumber(dest.at(0)), links[i].targetPage);
        EXPECT_EQ(dest.at(1).toString(), QStringLiteral("/XYZ"));
        EXPECT_NEAR(dest.at(3).toDouble(), links[i].targetTop, 1);
        EXPECT_TRUE(dest.at(4).isNull());
        const QJsonArray rect = link.value(QStringLiteral("/Rect")).toArray();
        ASSERT_EQ(rect.size(), 4);
        EXPECT_NEAR(rect.at(0).toDouble(), links[i].left, 1);
        EXPECT_NEAR(rect.at(1).toDouble(), links[i].bottom, 1);
        EXPECT_NEAR(rect.at(2).toDouble(), links[i].right, 1);
        EXPECT_NEAR(rect.at(3).toDouble(), links[i].top, 1);
        // Three zeros mean a border of no width, so viewers draw no frame around the link.
        const QJsonArray border = link.value(QStringLiteral("/Border")).toArray();
        EXPECT_EQ(border, (QJsonArray{0, 0, 0}));
    }
    for (int page : {2, 3}) {
        EXPECT_TRUE(pdf.annotations(page).isEmpty()) << "page " << page;
    }
}

// One line per bookmark: indented by depth, with its title, target page and height.
void listOutline(const PdfStructure& pdf, const QJsonArray& items, int depth, QStringList* lines) {
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        const QJsonArray dest = item.value(QStringLiteral("dest")).toArray();
        *lines << QStringLiteral("%1%2 p%3 %4")
                      .arg(QString(depth * 2, QLatin1Char(' ')),
                           item.value(QStringLiteral("title")).toString())
                      .arg(pdf.pageNumber(dest.at(0)))
                      .arg(qRound(dest.at(3).toDouble()));
        // The children are added directly after their parent, so the list reads from top to bottom
        // like an expanded bookmark tree.
        listOutline(pdf, item.value(QStringLiteral("kids")).toArray(), depth + 1, lines);
    }
}

TEST_F(PdfExportTest, outlineNestsBookmarksByLevel) {
    const auto document = makeReport();
    const QString path = write(*document);
    const PdfStructure pdf = structure(path);

    QStringList lines;
    // The heights follow from makeReport(): Anbieter at 1440 twips gives 595 - 72 = 523, and
    // Lizenzen at 4000 gives 595 - 200 = 395.
    listOutline(pdf, pdf.outlines(), 0, &lines);
    // Heights in points from the bottom of the page, which is 595 points high.
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("Inhaltsverzeichnis p1 595"),
                         QStringLiteral("Größe p2 595"),
                         QStringLiteral("  Anbieter p2 523"),
                         QStringLiteral("    Übersicht p2 495"),
                         QStringLiteral("Preise p3 451"),
                         QStringLiteral("  Lizenzen p3 395"),
                     }));

    const QJsonObject catalog = pdf.catalog();
    EXPECT_EQ(catalog.value(QStringLiteral("/PageMode")).toString(), QStringLiteral("/UseOutlines"));
    const QJsonObject root = pdf.object(catalog.value(QStringLiteral("/Outlines")).toString());
    // The root counts the entries visible when the file is opened; 6 means that all levels are
    // expanded.
    EXPECT_EQ(root.value(QStringLiteral("/Count")).toInt(), 6);
    const QJsonObject contents = pdf.object(root.value(QStringLiteral("/First")).toString());
    // An entry without children carries no count. The next one, Größe, has 2, its child Anbieter
    // and the grandchild Übersicht; a positive number marks it as open.
    EXPECT_FALSE(contents.contains(QStringLiteral("/Count")));
    const QJsonObject size = pdf.object(contents.value(QStringLiteral("/Next")).toString());
    EXPECT_EQ(size.value(QStringLiteral("/Count")).toInt(), 2);
    EXPECT_EQ(check(path), 0);
}

TEST_F(PdfExportTest, documentWithoutLinksOrOutlineIsValid) {
    ReportDocument document;
    document.drawText(0, QRect(1440, 1440, 8000, 400), QStringLiteral("Nur Text"), QStringLiteral("Normal"));
    const QString path = write(document, QStringLiteral("Schlicht"));

    EXPECT_EQ(check(path), 0);
    EXPECT_EQ(pageText(path, 1), QStringLiteral("Nur Text"));
    EXPECT_EQ(info(path).value(QStringLiteral("Title")), QStringLiteral("Schlicht"));
    const PdfStructure pdf = structure(path);
    EXPECT_FALSE(pdf.catalog().contains(QStringLiteral("/Outlines")));
    EXPECT_FALSE(pdf.catalog().contains(QStringLiteral("/PageMode")));
    EXPECT_TRUE(pdf.annotations(1).isEmpty());
}

TEST(PdfExportFailureTest, replacesAnExistingFileAndLeavesNoTemporaryFile) {
    TestEnvironment env;
    const QString folder = env.path(QStringLiteral("Berichte"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Bericht.pdf");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();

    ReportDocument document;
    QString error;
    ASSERT_TRUE(writePdf(document, path, QStringLiteral("Neu"), &error)) << error.toStdString();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
    // The hidden filter matters because a temporary file may start with a dot and would be missed
    // otherwise.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Bericht.pdf")});
}

TEST(PdfExportFailureTest, unwritableTargetGivesMessageAndKeepsTheOldFile) {
    TestEnvironment env;
    const QString folder = env.path(QStringLiteral("Berichte"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile plainFile(env.path(QStringLiteral("Datei.txt")));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    // A name as long as a file name may be: no temporary file can be made beside it.
    const QString longName =
        folder + QLatin1Char('/') + QString(251, QLatin1Char('b')) + QStringLiteral(".pdf");
    QFile old(longName);
    // 251 letters and ".pdf" make 255 characters, the usual limit for one name, so this file can
    // be created but a longer name beside it cannot.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();

    const QString targets[] = {
        env.path(QStringLiteral("fehlt/Bericht.pdf")),
        env.path(QStringLiteral("Datei.txt/Bericht.pdf")),
        folder, // a folder, not a file
        longName,
    };
    ReportDocument document;
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        QString error;
        EXPECT_FALSE(writePdf(document, target, QStringLiteral("Bericht"), &error));
        // The message must name the target; only its start is compared, so a reason may follow.
        EXPECT_TRUE(error.startsWith(QStringLiteral("Die PDF-Datei ") + target +
                                     QStringLiteral(" konnte nicht geschrieben werden.")))
            << error.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("fehlt"))));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("alt"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(longName).fileName()});
}

} // namespace

} // namespace aw::printing
