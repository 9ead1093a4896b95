/*
 * Runs the command line program as a separate process and checks what a user would see: exit code,
 * both output streams and the files it writes. Every test starts from a fresh fixture with its own
 * copy of the demo project, so tests don't affect each other, but runs within one test share that
 * copy and see what earlier runs changed. Generated PDFs are inspected through external tools, and
 * checks that need a missing PDF tool are skipped. The expectations share one scheme: 0 is
 * success, 1 is an import that ended with messages or stopped at a warning, 2 is a refused command
 * line or input.
 */
#include "TestEnvironment.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace aw::cli {

namespace {

// Filled by position in runProgram, so the order of the fields matters: swapping out and err would
// still compile but exchange the two streams in every test.
struct Result {
    int exitCode;
    QString out;
    QString err;
};

// Starts the program directly, without a shell, and blocks for up to two minutes. Because the
// arguments go over as a list, paths with blanks such as "Angebot Kundaro.xlsx" need no quoting.
// Both streams are decoded as UTF-8, which the comparisons with umlauts in the expected messages
// rely on.
Result runProgram(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// AW_CLI_PATH has to expand to a string literal, since QStringLiteral builds its data at compile
// time.
Result runCli(const QStringList& arguments) {
    return runProgram(QStringLiteral(AW_CLI_PATH), arguments);
}

// GoogleTest creates a new fixture object for each TEST_F, so the constructor's setup is repeated
// and profile keys start from the same demo data in every test. That is why the tests can expect
// fixed keys such as 8, 9 or 10.
class CliPrintTest : public ::testing::Test {
protected:
    CliPrintTest() {
        // QFile::copy doesn't create folders, so the target folder must exist before the project
        // is copied.
        QDir().mkpath(env.path(QStringLiteral("Projekte")));
        demo = env.path(QStringLiteral("Projekte/Demo-Auswahl.awx"));
        QFile::copy(test::TestEnvironment::shareFolder() + QStringLiteral("/Demo-Auswahl.awx"), demo);
        // A copy takes over the permissions of its source, which may be read-only in the share
        // folder. The tests import into the project and edit it, so the owner needs write access.
        QFile(demo).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // Just a path at this point. No file exists there until a print run succeeds, and the test
        // of bad arguments depends on that.
        report = env.path(QStringLiteral("Bericht.pdf"));
    }

    // findExecutable searches the PATH and returns an empty string when it finds nothing.
    static bool available(const char* tool) {
        return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
    }

    // Declared before the paths derived from it, so it is constructed first and destroyed last.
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
    // The prefix "Seiten: " is 8 characters long, so "Seiten: 12\n" leaves "12" after trimming.
    // Text that is no number becomes 0 and fails the next check.
    const int pages = r.out.mid(8).trimmed().toInt();
    EXPECT_GT(pages, 2);
    ASSERT_TRUE(QFile::exists(report));

    // The checks above need no tools and have already run, so a machine without them still tests
    // the exit code, the page count line and the file.
    if (!available("pdftotext") || !available("pdfinfo") || !available("qpdf")) {
        GTEST_SKIP() << "poppler-utils or qpdf missing";
    }
    const Result info = runProgram(QStringLiteral("pdfinfo"), {report});
    // The blanks before the number and the line break after it pin the whole number: 12 pages
    // reported by the program don't match "112" or "123" in the tool's output.
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))))
        << qPrintable(info.out);

    // The last argument "-" sends the text to standard output, where runProgram collects it.
    // pdftotext ends each page with a form feed, so the section before the first one is page one.
    const Result text =
        runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), report, QStringLiteral("-")});
    ASSERT_EQ(text.exitCode, 0);
    // The contents come first, then the chapters with their footers.
    const QString first = text.out.section(QLatin1Char('\f'), 0, 0);
    EXPECT_TRUE(first.contains(QStringLiteral("Inhaltsverzeichnis")));
    EXPECT_TRUE(first.contains(QStringLiteral("1. Kontaktverwaltung")));
    EXPECT_TRUE(first.contains(QStringLiteral("1.1. Stammdaten")));
    // Page numbering belongs to the chapters: the contents page must not carry it, while the text
    // as a whole must.
    EXPECT_FALSE(first.contains(QStringLiteral("Seite 1 von")));
    EXPECT_TRUE(text.out.contains(QRegularExpression(QStringLiteral("Seite 1 von \\d+"))));
    EXPECT_TRUE(text.out.contains(QStringLiteral("Gedruckt am ")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("8.2. Rechte der Betroffenen")));

    // The lines of the contents lead to pages of the document.
    const Result check = runProgram(QStringLiteral("qpdf"), {QStringLiteral("--check"), report});
    // qpdf returns a code other than 0 for warnings as well as errors, so this demands a file it
    // has no complaint about.
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.out);
    const Result json = runProgram(QStringLiteral("qpdf"), {QStringLiteral("--json"), report});
    ASSERT_EQ(json.exitCode, 0);
    // These are plain text searches, so they depend on qpdf writing a blank after each colon. They
    // look for link annotations, their destinations and the bookmark tree.
    EXPECT_TRUE(json.out.contains(QStringLiteral("\"/Subtype\": \"/Link\"")));
    EXPECT_TRUE(json.out.contains(QStringLiteral("\"/Dest\"")));
    EXPECT_TRUE(json.out.contains(QStringLiteral("\"/Outlines\"")));
}

TEST_F(CliPrintTest, badArgumentsEndWithAMessageAndCodeTwo) {
    // One refused command line and the first line expected on standard error.
    struct Case {
        QStringList arguments;
        QString message;
    };
    // Each entry is meant to trip one check, so everything else in it is valid. In the last one,
    // for example, "1,77" mixes a known and an unknown vendor key, and the message must name 77
    // alone.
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
        // Adds the command line to any failure message in this round of the loop, as the
        // assertions themselves look the same for every case.
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Result r = runCli(c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        // Compares just the first line, because the usage text can follow the message.
        EXPECT_EQ(r.err.section(QLatin1Char('\n'), 0, 0), c.message);
    }
    // Checked once after the loop: no refused run may have left a PDF behind, not even those that
    // named a valid output path.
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

// Nothing of a report is cut: the weight labels, every vendor's whole name and every chapter
// number are found whole in the PDF's text.
TEST_F(CliPrintTest, reportsPrintEveryLabelNameAndNumberWhole) {
    if (!available("pdftotext")) {
        GTEST_SKIP() << "poppler-utils missing";
    }
    // Much longer than the other vendor names, so that it has to be wrapped or would be cut in a
    // narrow column.
    const QString longName = QStringLiteral("Kundaro Basis mit Kundenkartenverwaltung und Bonusprogramm");
    {
        // The inner block ends the life of db before the program opens the same project file in
        // its own process.
        auto db = store::Database::open(demo, false, false);
        db->prepare("UPDATE AnbieterBezeichnung SET AnbBezeichnung=?1 WHERE KeyAnbieterBez=5")
            .bind(1, longName)
            .exec();
    }
    // The text in the order it was written; blanks and line breaks count as one blank.
    const auto words = [](const QString& pdf) {
        return runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")})
            .out.simplified();
    };
    ASSERT_EQ(runCli({QStringLiteral("print"), demo, QStringLiteral("--requirement"), QStringLiteral("1"),
                      QStringLiteral("--node"), QStringLiteral("K2"), QStringLiteral("--out"), report})
                  .exitCode,
              0);
    // The text is extracted right away because the next run writes its PDF to the same path.
    const QString requirement = words(report);
    for (const char* label : {"unwichtig", "nice to have", "wichtig", "sehr wichtig", "muss (KO)"}) {
        EXPECT_TRUE(requirement.contains(QString::fromUtf8(label))) << label;
    }

    ASSERT_EQ(runCli({QStringLiteral("print"), demo, QStringLiteral("--requirement"), QStringLiteral("1"),
                      QStringLiteral("--vendors"), QStringLiteral("all"), QStringLiteral("--node"),
                      QStringLiteral("X2"), QStringLiteral("--out"), report})
                  .exitCode,
              0);
    const QString evaluation = words(report);
    for (const QString& name : {QStringLiteral("Corvanta CRM"), QStringLiteral("Serviqo 8"),
                                QStringLiteral("Tellmar CRM"), QStringLiteral("Nimbrel Cloud"), longName}) {
        EXPECT_TRUE(evaluation.contains(name)) << name.toStdString();
    }
    auto db = store::Database::open(demo, false, true);
    store::Statement chapters = db->prepare("SELECT KatBezeichnung FROM Katalog WHERE KatTyp = 0");
    // Counts the chapters so that an empty query result can't let the loop pass without checking
    // anything.
    int checked = 0;
    while (chapters.step()) {
        // Takes the part before the first blank: a title like "1.1. Stammdaten" gives "1.1.".
        const QString number = chapters.text(0).section(QLatin1Char(' '), 0, 0);
        // The blanks on both sides keep a number from being found inside a longer one: " 1.1. "
        // matches neither "11.1. " nor "2.1.1. ". They work because words() has turned line breaks
        // into blanks.
        EXPECT_TRUE(evaluation.contains(QLatin1Char(' ') + number + QLatin1Char(' ')))
            << number.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

TEST_F(CliPrintTest, exportsWriteWorkbooksOfTheTableAndTheQuestionnaire) {
    // The number of sheets is kept as text because it is compared with the program's output line.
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
        // All cases write to the same path. Removing the file first proves that the workbook
        // opened below comes from this case and not from the one before.
        QFile::remove(table);
        const Result r = runCli(c.arguments);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_EQ(r.out.trimmed(), QStringLiteral("Tabellenblätter: ") + c.sheets);
        QFile file(table);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // An xlsx workbook is a ZIP archive, and those begin with the letters PK. This tells a
        // real workbook from an empty or plain text file without parsing it.
        EXPECT_EQ(file.read(2), QByteArray("PK"));
    }
    const Result bad = runCli({QStringLiteral("export-questionnaire"), demo, QStringLiteral("--vendor"),
                               QStringLiteral("1"), QStringLiteral("--out"), table});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err.section(QLatin1Char('\n'), 0, 0),
              QStringLiteral(
                  "Der Fragebogen enthält immer die ganze Checkliste; weitere Angaben sind nicht möglich."));
    // Without a choice of what to export the command is refused. The message lists --contacts too,
    // which the one for print doesn't.
    const Result none = runCli({QStringLiteral("export"), demo, QStringLiteral("--out"), table});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_EQ(
        none.err.section(QLatin1Char('\n'), 0, 0),
        QStringLiteral("Bitte genau eines angeben: --requirement, --vendor, --checklist oder --contacts."));
}

// The steps build on each other through the shared project: the expected keys 9 and 10 and the
// profile counts hold only in this order. Inserting another import or export before them can shift
// the numbers.
TEST_F(CliPrintTest, aFilledQuestionnaireIsImportedIntoANewOrTheNamedProfile) {
    const QString questionnaire = env.path(QStringLiteral("Fragebogen.xlsx"));
    ASSERT_EQ(runCli({QStringLiteral("export-questionnaire"), demo, QStringLiteral("--out"), questionnaire})
                  .exitCode,
              0);
    // Key 8 went to the export's temporary profile.
    const Result empty = runCli({QStringLiteral("import-questionnaire"), demo, questionnaire,
                                 QStringLiteral("--name"), QStringLiteral("Neuer Anbieter")});
    EXPECT_EQ(empty.exitCode, 0) << qPrintable(empty.err);
    EXPECT_EQ(empty.out, QStringLiteral("Leistungsprofil: Neuer Anbieter (9)\n"));

    // Without a name the workbook's name is taken; messages end with exit code 1.
    const QString filled = env.path(QStringLiteral("Angebot Kundaro.xlsx"));
    QFile::copy(QStringLiteral(AW_EXCHANGE_DATA_DIR "/questionnaire-filled-libreoffice.xlsx"), filled);
    // Ends with a line break because it is compared as part of the complete standard output. The
    // same text is expected from all three imports of the filled questionnaire.
    const QString message = QStringLiteral(
        "Die Daten an der Stelle: Kapitel: 1.1. Stammdaten; Zeile: 4; Merkmalsname: Eigene Felder ohne "
        "Programmierung anlegen passen nicht zueinander oder ungültige Bewertung!\n");
    const Result first = runCli({QStringLiteral("import-questionnaire"), demo, filled});
    EXPECT_EQ(first.exitCode, 1) << qPrintable(first.err);
    EXPECT_EQ(first.out, QStringLiteral("Leistungsprofil: Angebot Kundaro (10)\n") + message);
    // The same name fills that profile again.
    const Result again = runCli({QStringLiteral("import-questionnaire"), demo, filled,
                                 QStringLiteral("--name"), QStringLiteral("Angebot Kundaro")});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.out, QStringLiteral("Leistungsprofil: Angebot Kundaro (10)\n") + message);
    // Key 10 appearing twice shows that the profile was reused, and the count confirms that no
    // further one was added.
    EXPECT_TRUE(
        runCli({QStringLiteral("info"), demo}).out.contains(QStringLiteral("Leistungsprofile AnbTyp 0: 7")));
    // The same questionnaire saved by LibreOffice as OpenDocument fills the profile alike.
    const QString ods = env.path(QStringLiteral("Angebot Kundaro.ods"));
    QFile::copy(QStringLiteral(AW_EXCHANGE_DATA_DIR "/questionnaire-filled-libreoffice.ods"), ods);
    const Result opendocument = runCli({QStringLiteral("import-questionnaire"), demo, ods,
                                        QStringLiteral("--name"), QStringLiteral("Angebot Kundaro")});
    EXPECT_EQ(opendocument.exitCode, 1) << qPrintable(opendocument.err);
    EXPECT_EQ(opendocument.out, QStringLiteral("Leistungsprofil: Angebot Kundaro (10)\n") + message);

    // A file that is no workbook, and missing arguments.
    const QString text = env.path(QStringLiteral("Angebot.txt"));
    // The content is the workbook that was accepted above; just the extension differs. The refusal
    // therefore depends on the file's name and not on its bytes.
    QFile::copy(filled, text);
    const Result refused = runCli({QStringLiteral("import-questionnaire"), demo, text});
    EXPECT_EQ(refused.exitCode, 2);
    // A data error shows its message alone; the usage text is for a command line not understood.
    EXPECT_EQ(refused.err, QStringLiteral("Keine Excel-Datei ausgewählt\n"));
    const QString broken = env.path(QStringLiteral("Kaputt.xlsx"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Has the right extension and the first two bytes of a ZIP archive, but nothing readable after
    // them, so the failure comes from reading the workbook.
    file.write("PK kaputt");
    // Closing flushes the bytes to disk before the other process reads the file.
    file.close();
    const Result unreadable = runCli({QStringLiteral("import-questionnaire"), demo, broken});
    EXPECT_EQ(unreadable.exitCode, 2);
    EXPECT_TRUE(unreadable.err.contains(QStringLiteral("Kaputt.xlsx"))) << qPrintable(unreadable.err);
    EXPECT_FALSE(unreadable.err.contains(QStringLiteral("Aufruf:"))) << qPrintable(unreadable.err);
    const Result missing = runCli({QStringLiteral("import-questionnaire"), demo});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(
        missing.err.startsWith(QStringLiteral("Bitte geben Sie die Projektdatei und die Excel-Datei an.\n"
                                              "Aufruf: ")))
        << qPrintable(missing.err);
    // Same count as before, so neither the OpenDocument import nor the refused ones added a
    // profile.
    EXPECT_TRUE(
        runCli({QStringLiteral("info"), demo}).out.contains(QStringLiteral("Leistungsprofile AnbTyp 0: 7")));
}

// Sends one vendor through a full round trip: saved to a project file of its own, inspected, then
// imported into the project it came from. The saved file is later altered to differ from the
// project's checklist, so the plain import has to come before that change.
TEST_F(CliPrintTest, vendorFilesGoOutAndComeBack) {
    const QString vendorFile = env.path(QStringLiteral("Anbieter.awx"));
    const Result saved = runCli({QStringLiteral("vendorfile"), demo, QStringLiteral("--out"), vendorFile,
                                 QStringLiteral("--vendor"), QStringLiteral("3")});
    ASSERT_EQ(saved.exitCode, 0) << qPrintable(saved.err);
    EXPECT_EQ(saved.out, QStringLiteral("Anbieterversion wurde unter ") + vendorFile +
                             QStringLiteral(" gespeichert.\n"));
    const QString info = runCli({QStringLiteral("info"), vendorFile}).out;
    EXPECT_TRUE(info.contains(QStringLiteral("Anforderungsprofile: 0"))) << qPrintable(info);
    EXPECT_TRUE(info.contains(QStringLiteral("Leistungsprofile AnbTyp 0: 1"))) << qPrintable(info);

    const Result imported = runCli({QStringLiteral("import-vendorfile"), demo, vendorFile});
    ASSERT_EQ(imported.exitCode, 0) << qPrintable(imported.err);
    // The project still holds the original "Tellmar CRM", so the imported one gets "(2)" added to
    // its name. The "(8)" after it is the new profile's key.
    EXPECT_EQ(imported.out,
              QStringLiteral("Leistungsprofil: Tellmar CRM (2) (8)\nÜbersprungene Zeilen: 0\n"));

    // A changed checklist needs --yes.
    {
        QProcess sqlite;
        sqlite.start(
            QStringLiteral("sqlite3"),
            {vendorFile,
             QStringLiteral("UPDATE Katalog SET KatReihenfolge=KatReihenfolge+1 WHERE KeyKatalog=1")});
        // Both checks on sqlite3 are fatal, because with an unchanged file the import below would
        // meet identical checklists and no warning would appear. Unlike the PDF tools, sqlite3 is
        // required and its absence fails the test.
        ASSERT_TRUE(sqlite.waitForFinished(30000));
        ASSERT_EQ(sqlite.exitCode(), 0);
    }
    // The program answers its own question with "Nein" and stops with code 1, which keeps a
    // declined warning apart from the code 2 of a wrong call.
    const Result refused = runCli({QStringLiteral("import-vendorfile"), demo, vendorFile});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith(QStringLiteral(
        "Warnung: Die Checklisten sind nicht identisch. Möchten Sie trotzdem fortfahren? Nein\n")))
        << qPrintable(refused.err);
    const Result forced = runCli({QStringLiteral("import-vendorfile"), demo, vendorFile,
                                  QStringLiteral("--profile"), QStringLiteral("3"), QStringLiteral("--yes")});
    EXPECT_EQ(forced.exitCode, 0) << qPrintable(forced.err);
    EXPECT_TRUE(
        runCli({QStringLiteral("info"), demo}).out.contains(QStringLiteral("Leistungsprofile AnbTyp 0: 7")));

    // In order: no output path or vendor, an unknown vendor key, no vendor file, and a profile key
    // that is no number. The vendor file still exists here, so in the last case "x" is what gets
    // refused.
    for (const QStringList& bad : {QStringList{QStringLiteral("vendorfile"), demo},
                                   QStringList{QStringLiteral("vendorfile"), demo, QStringLiteral("--out"),
                                               vendorFile, QStringLiteral("--vendor"), QStringLiteral("99")},
                                   QStringList{QStringLiteral("import-vendorfile"), demo},
                                   QStringList{QStringLiteral("import-vendorfile"), demo, vendorFile,
                                               QStringLiteral("--profile"), QStringLiteral("x")}}) {
        EXPECT_EQ(runCli(bad).exitCode, 2) << qPrintable(bad.join(QLatin1Char(' ')));
    }
}

} // namespace aw::cli
