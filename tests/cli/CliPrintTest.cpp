#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace aw::cli {

namespace {

struct Result {
    int exitCode;
    QString out;
    QString err;
};

Result runProgram(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

Result runCli(const QStringList& arguments) {
    return runProgram(QStringLiteral(AW_CLI_PATH), arguments);
}

class CliPrintTest : public ::testing::Test {
protected:
    CliPrintTest() {
        QDir().mkpath(env.path(QStringLiteral("Projekte")));
        demo = env.path(QStringLiteral("Projekte/Demo-Auswahl.awx"));
        QFile::copy(test::TestEnvironment::shareFolder() + QStringLiteral("/Demo-Auswahl.awx"), demo);
        QFile(demo).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        report = env.path(QStringLiteral("Bericht.pdf"));
    }

    static bool available(const char* tool) {
        return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
    }

    test::TestEnvironment env;
    QString demo;
    QString report;
};

} // namespace

TEST_F(CliPrintTest, theWholeRequirementProfileBecomesAPdfWithContentsAndLinks) {
    const Result r = runCli({QStringLiteral("print"), demo, QStringLiteral("--requirement"),
                             QStringLiteral("1"), QStringLiteral("--out"), report});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    ASSERT_TRUE(r.out.startsWith(QStringLiteral("Seiten: "))) << qPrintable(r.out);
    const int pages = r.out.mid(8).trimmed().toInt();
    EXPECT_GT(pages, 2);
    ASSERT_TRUE(QFile::exists(report));

    if (!available("pdftotext") || !available("pdfinfo") || !available("qpdf")) {
        GTEST_SKIP() << "poppler-utils or qpdf missing";
    }
    const Result info = runProgram(QStringLiteral("pdfinfo"), {report});
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))))
        << qPrintable(info.out);

    const Result text =
        runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), report, QStringLiteral("-")});
    ASSERT_EQ(text.exitCode, 0);
    // The contents come first, then the chapters with their footers.
    const QString first = text.out.section(QLatin1Char('\f'), 0, 0);
    EXPECT_TRUE(first.contains(QStringLiteral("Inhaltsverzeichnis")));
    EXPECT_TRUE(first.contains(QStringLiteral("1. Kontaktverwaltung")));
    EXPECT_TRUE(first.contains(QStringLiteral("1.1. Stammdaten")));
    EXPECT_FALSE(first.contains(QStringLiteral("Seite 1 von")));
    EXPECT_TRUE(text.out.contains(QRegularExpression(QStringLiteral("Seite 1 von \\d+"))));
    EXPECT_TRUE(text.out.contains(QStringLiteral("Gedruckt am ")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("8.2. Rechte der Betroffenen")));

    // The lines of the contents lead to pages of the document.
    const Result check = runProgram(QStringLiteral("qpdf"), {QStringLiteral("--check"), report});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.out);
    const Result json = runProgram(QStringLiteral("qpdf"), {QStringLiteral("--json"), report});
    ASSERT_EQ(json.exitCode, 0);
    EXPECT_TRUE(json.out.contains(QStringLiteral("\"/Subtype\": \"/Link\"")));
    EXPECT_TRUE(json.out.contains(QStringLiteral("\"/Dest\"")));
    EXPECT_TRUE(json.out.contains(QStringLiteral("\"/Outlines\"")));
}

TEST_F(CliPrintTest, badArgumentsEndWithAMessageAndCodeTwo) {
    struct Case {
        QStringList arguments;
        QString message;
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("print")}, QStringLiteral("Keine Projektdatei angegeben.")},
        {{QStringLiteral("print"), demo, QStringLiteral("--requirement"), QStringLiteral("1")},
         QStringLiteral("Die Ausgabedatei fehlt (--out BERICHT.pdf).")},
        {{QStringLiteral("print"), demo, QStringLiteral("--out"), report},
         QStringLiteral("Bitte genau eines angeben: --requirement, --vendor oder --checklist.")},
        {{QStringLiteral("print"), demo, QStringLiteral("--checklist"), QStringLiteral("--vendor"),
          QStringLiteral("1"), QStringLiteral("--out"), report},
         QStringLiteral("Bitte genau eines angeben: --requirement, --vendor oder --checklist.")},
        {{QStringLiteral("print"), demo, QStringLiteral("--requirement"), QStringLiteral("99"),
          QStringLiteral("--out"), report},
         QStringLiteral("Unbekanntes Anforderungsprofil: 99")},
        {{QStringLiteral("print"), demo, QStringLiteral("--vendor"), QStringLiteral("x"),
          QStringLiteral("--out"), report},
         QStringLiteral("Ungültiger Schlüssel des Leistungsprofils: x")},
        {{QStringLiteral("print"), demo, QStringLiteral("--requirement"), QStringLiteral("1"),
          QStringLiteral("--node"), QStringLiteral("K9999"), QStringLiteral("--out"), report},
         QStringLiteral("Unbekannter Knoten: K9999")},
        {{QStringLiteral("print"), demo, QStringLiteral("--requirement"), QStringLiteral("1"),
          QStringLiteral("--vendors"), QStringLiteral("1,77"), QStringLiteral("--out"), report},
         QStringLiteral("Unbekanntes Leistungsprofil: 77")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Result r = runCli(c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.section(QLatin1Char('\n'), 0, 0), c.message);
    }
    EXPECT_FALSE(QFile::exists(report));
}

TEST_F(CliPrintTest, theDetailedComparisonPrintsWithItsCaptionBand) {
    const Result r =
        runCli({QStringLiteral("print"), demo, QStringLiteral("--requirement"), QStringLiteral("1"),
                QStringLiteral("--vendors"), QStringLiteral("all"), QStringLiteral("--node"),
                QStringLiteral("X2"), QStringLiteral("--out"), report});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    if (!available("pdftotext")) {
        GTEST_SKIP() << "poppler-utils missing";
    }
    const Result text = runProgram(QStringLiteral("pdftotext"), {report, QStringLiteral("-")});
    EXPECT_TRUE(text.out.contains(QStringLiteral("Punktzahl")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("Ebene/Merkmal/Frage")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("Serviqo 8")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("Seite 1 von")));
}

TEST_F(CliPrintTest, exportsWriteWorkbooksOfTheTableAndTheQuestionnaire) {
    struct Case {
        QStringList arguments;
        QString sheets;
    };
    const QString table = env.path(QStringLiteral("Tabelle.xlsx"));
    const std::vector<Case> cases = {
        {{QStringLiteral("export-questionnaire"), demo, QStringLiteral("--out"), table}, QStringLiteral("9")},
        {{QStringLiteral("export"), demo, QStringLiteral("--requirement"), QStringLiteral("1"),
          QStringLiteral("--out"), table},
         QStringLiteral("9")},
        {{QStringLiteral("export"), demo, QStringLiteral("--vendor"), QStringLiteral("1"),
          QStringLiteral("--node"), QStringLiteral("K2"), QStringLiteral("--out"), table},
         QStringLiteral("1")},
        {{QStringLiteral("export"), demo, QStringLiteral("--contacts"), QStringLiteral("--out"), table},
         QStringLiteral("1")},
        {{QStringLiteral("export"), demo, QStringLiteral("--requirement"), QStringLiteral("1"),
          QStringLiteral("--vendors"), QStringLiteral("all"), QStringLiteral("--node"), QStringLiteral("X2"),
          QStringLiteral("--out"), table},
         QStringLiteral("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        QFile::remove(table);
        const Result r = runCli(c.arguments);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_EQ(r.out.trimmed(), QStringLiteral("Tabellenblätter: ") + c.sheets);
        QFile file(table);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(2), QByteArray("PK"));
    }
    const Result bad = runCli({QStringLiteral("export-questionnaire"), demo, QStringLiteral("--vendor"),
                               QStringLiteral("1"), QStringLiteral("--out"), table});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err.section(QLatin1Char('\n'), 0, 0),
              QStringLiteral(
                  "Der Fragebogen enthält immer die ganze Checkliste; weitere Angaben sind nicht möglich."));
    const Result none = runCli({QStringLiteral("export"), demo, QStringLiteral("--out"), table});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_EQ(
        none.err.section(QLatin1Char('\n'), 0, 0),
        QStringLiteral("Bitte genau eines angeben: --requirement, --vendor, --checklist oder --contacts."));
}

} // namespace aw::cli
