/*
 * Starts the command-line program as a child process and checks what a caller gets back: exit
 * code, standard output and standard error. Each test creates its files in a TestEnvironment of
 * its own and passes their paths through runCli. Contents for the info command are written through
 * the store layer first, and the file's bytes are compared before and after the run.
 */
#include "TestEnvironment.h"
#include "core/ParameterKeys.h"
#include "store/Database.h"
#include "store/Parameters.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace aw::cli {

namespace {

struct Result {
    int exitCode;
    QString out;
    QString err;
};

// Blocks for up to 30 seconds, then decodes both streams as UTF-8 so that umlauts in the German
// messages compare correctly. AW_CLI_PATH has to be a macro holding a string literal, since
// QStringLiteral accepts nothing else.
Result runCli(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(AW_CLI_PATH), arguments);
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(Cli, checkTellsUsableProjectsFromOtherFiles) {
    test::TestEnvironment env;
    const QString project = env.makeProject(QStringLiteral("p.awx"));
    const QString text = env.path(QStringLiteral("t.awx"));
    QFile f(text);
    f.open(QIODevice::WriteOnly);
    f.write("kein Projekt");
    // Closing flushes the text to disk before the other process reads it.
    f.close();

    Result ok = runCli({QStringLiteral("check"), project});
    EXPECT_EQ(ok.exitCode, 0) << qPrintable(ok.err);
    EXPECT_TRUE(ok.err.isEmpty());

    Result bad = runCli({QStringLiteral("check"), text});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err.trimmed(),
              QStringLiteral("Die Datenbank ") + text +
                  QStringLiteral(" ist keine Auswahlwerk-Projekt-Datenbank oder kann nicht "
                                 "verwendet werden."));

    Result missing = runCli({QStringLiteral("check"), env.path(QStringLiteral("weg.awx"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err.trimmed(), QStringLiteral("Die ausgewählte Datei ist nicht mehr vorhanden!"));

    // A missing argument gives 2, which keeps wrong usage apart from an unusable or missing file,
    // which gives 1.
    EXPECT_EQ(runCli({QStringLiteral("check")}).exitCode, 2);
}

TEST(Cli, infoCountsTheProjectWithoutChangingIt) {
    test::TestEnvironment env;
    const QString project = env.makeProject(QStringLiteral("p.awx"));
    {
        // The block ends the life of db before the bytes are read below and before the program
        // opens the project.
        auto db = store::Database::open(project, false, false);
        store::saveParameter(*db, false, core::ProjectParameter::ProjectName,
                             QStringLiteral("Lager \"Nord\""));
        // KatTyp 0 and 1 count as Kapitel (2), 9 as Merkmal (1), 10 and 11 as Merkmalsausprägungen
        // (2), together the 5 Checklisteneinträge. No row has AnbTyp 10, yet its line is expected
        // with a 0.
        db->exec(
            "INSERT INTO Katalog (KeyKatalog, ToKeyKatalog, KatReihenfolge, KatTyp, KatBezeichnung) VALUES "
            "(1, 0, 1, 0, '1. K'), (2, 1, 1, 1, '1.1. K'), (3, 2, 1, 9, '1.1.1. M'), (4, 3, 1, 11, 'W'), "
            "(5, 3, 2, 10, 'T');"
            "INSERT INTO AnforderungBezeichnung (AnfBezeichnung) VALUES ('A');"
            "INSERT INTO AnbieterBezeichnung (AnbBezeichnung, AnbTyp) VALUES ('X', 0), ('Y', 0), ('G1', 11);"
            "INSERT INTO Systemanbieter (SystemanbieterFirma) VALUES ('Firma');");
    }
    QFile file(project);
    file.open(QIODevice::ReadOnly);
    const QByteArray before = file.readAll();
    file.close();

    Result r = runCli({QStringLiteral("info"), project});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const QStringList expected = {QStringLiteral("Projektname: Lager \"Nord\""),
                                  QStringLiteral("Bewertungssystem: 2"),
                                  QStringLiteral("Nachkommastellen: 1"),
                                  QStringLiteral("Checklisteneinträge: 5"),
                                  QStringLiteral("Kapitel: 2"),
                                  QStringLiteral("Merkmale: 1"),
                                  QStringLiteral("Merkmalsausprägungen: 2"),
                                  QStringLiteral("Anforderungsprofile: 1"),
                                  QStringLiteral("Leistungsprofile AnbTyp 0: 2"),
                                  QStringLiteral("Leistungsprofile AnbTyp 11: 1"),
                                  QStringLiteral("Leistungsprofile AnbTyp 10: 0"),
                                  QStringLiteral("Kontakte: 1")};
    // Trimming drops the final newline, which would otherwise give the split an extra empty entry.
    // The list comparison also fixes the order of the lines.
    EXPECT_EQ(r.out.trimmed().split(QLatin1Char('\n')), expected);

    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), before);
}

} // namespace aw::cli
