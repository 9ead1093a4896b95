/*
 * Checks how a project file is copied, from the plain copy between two paths, through copying the
 * open project and thinning out a copy to chosen profiles, to the save-as command. Parameter 2
 * serves as a marker for whose contents a file holds: the fixture writes "Quelle" into the source,
 * while a newly made project reads "Neues Projekt". Answers and file choices are put into ui
 * before a call, and the questions, messages and errors the user would see are read back from it.
 * A return of 0 means success and -1 that the copy was refused, declined or failed.
 */
#include "session/ProjectCopy.h"

#include "AppFixture.h"
#include "ChecklistBuilder.h"
#include "app/MainCommands.h"
#include "core/EntryCodes.h"
#include "session/ProjectOpener.h"
#include "store/Parameters.h"
#include "store/RecentFiles.h"

#include <QFile>

namespace aw::store {

namespace {

class ProjectCopyTest : public test::AppFixture {
protected:
    ProjectCopyTest() {
        openParameters();
        source = env.makeProject(QStringLiteral("Projekte/Quelle.awx"));
        // The path has to be set before KatalogOeffnen, which opens the project it names, and the
        // marker can be written only once the database is open.
        session.project.path = source;
        EXPECT_EQ(KatalogOeffnen(session), 0);
        saveParameter(*session.project.db, false, 2, QStringLiteral("Quelle"));
    }

    // Reads the marker through a connection of its own, which ends with the function, so the file
    // is not held when a later step replaces it.
    QString nameIn(const QString& path) {
        auto db = Database::open(path, false, true);
        return readParameter(*db, false, 2);
    }

    QString source;
};

} // namespace

TEST_F(ProjectCopyTest, copiesTheOpenProjectAndKeepsItOpen) {
    const QString target = env.path(QStringLiteral("Projekte/Ziel.awx"));
    EXPECT_EQ(CopyDatabaseFile(session, target), 0);
    EXPECT_TRUE(ui.shown.isEmpty());
    ASSERT_TRUE(session.project.isOpen());
    // The project is closed for the copy and opened again afterwards. It must come back as the
    // source and not move to the target.
    EXPECT_EQ(session.project.path, source);
    EXPECT_EQ(nameIn(target), QStringLiteral("Quelle"));
}

TEST_F(ProjectCopyTest, refusesTheSourceAndTheTemplateAsTarget) {
    struct Case {
        QString target;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("Fehler: Ziel- und Quelldatenbankname sind identisch: ")},
        {env.path(QStringLiteral("Projekte/auswahlwerkvorlage.awx")),
         QStringLiteral(
             "Fehler: Die Vorlagen-Datenbank kann nicht als Ziel verwendet werden: AuswahlwerkVorlage.awx")},
    };
    // The case-insensitive comparison needs the same folder spelling.
    cases[0].target = env.path(QStringLiteral("Projekte/QUELLE.awx"));
    // The message quotes the target as the caller spelled it, "QUELLE.awx", and not the name of
    // the source file it matched.
    cases[0].message += cases[0].target;
    for (const Case& c : cases) {
        ui.messages.clear();
        EXPECT_EQ(CopyDatabaseFile(session, c.target), -1);
        EXPECT_EQ(ui.messages, QStringList{c.message});
        EXPECT_TRUE(session.project.isOpen());
        // On a case-sensitive file system "QUELLE.awx" is a file of its own beside "Quelle.awx",
        // so its absence shows that the refusal came before anything was written.
        EXPECT_FALSE(QFile::exists(c.target));
    }
}

TEST_F(ProjectCopyTest, asksBeforeReplacingAnExistingFile) {
    // The session's project is closed first; CopyDatabaseFileFile is given both paths and needs no
    // open project.
    session.project.db.reset();
    const QString target = env.makeProject(QStringLiteral("Projekte/Vorhanden.awx"));
    const QString question = QStringLiteral("ACHTUNG: Datenbank ") + target +
                             QStringLiteral(" ist bereits vorhanden. Soll sie überschrieben werden?");

    // A no ends the call with -1 and the target keeps its own marker. The same call answered with
    // yes then replaces it, which the change to "Quelle" shows.
    ui.answers = {false};
    EXPECT_EQ(CopyDatabaseFileFile(session, source, target), -1);
    EXPECT_EQ(ui.questions, QStringList{question});
    EXPECT_EQ(nameIn(target), QStringLiteral("Neues Projekt"));

    ui.answers = {true};
    EXPECT_EQ(CopyDatabaseFileFile(session, source, target), 0);
    EXPECT_EQ(nameIn(target), QStringLiteral("Quelle"));
}

TEST_F(ProjectCopyTest, failedCopyKeepsTheOldTargetAndReportsBothFiles) {
    const QString target = env.makeProject(QStringLiteral("Projekte/Alt.awx"));
    const QString broken = env.path(QStringLiteral("kaputt.awx"));
    QFile f(broken);
    f.open(QIODevice::WriteOnly);
    // The file exists but is no database, so the failure comes from the copying itself, after the
    // user has agreed to replace the target.
    f.write(QByteArray(4096, 'x'));
    f.close();
    ui.answers = {true};
    EXPECT_EQ(CopyDatabaseFileFile(session, broken, target), -1);
    ASSERT_EQ(ui.errors.size(), 1u);
    // Only the end of the text is compared: the two paths are appended to the error's own
    // description, whose wording is left open.
    EXPECT_TRUE(ui.errors[0].description.endsWith(QStringLiteral("(Quelldatei: ") + broken +
                                                  QStringLiteral(" Zieldatei: ") + target +
                                                  QStringLiteral(")")));
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread mdlIO.CopyDatabaseFileFile"));
    // The old target is still readable with its own marker, so agreeing to a replacement must not
    // cost the file when the copy fails.
    EXPECT_EQ(nameIn(target), QStringLiteral("Neues Projekt"));
}

TEST_F(ProjectCopyTest, targetHeldByAnotherInstanceIsNotReplaced) {
    const QString target = env.makeProject(QStringLiteral("Projekte/Offen.awx"));
    // Stands in for a second running program. It must stay open until the copy has been tried, or
    // the target would not count as in use.
    auto other = Database::open(target, true, false);
    EXPECT_EQ(CopyDatabaseFile(session, target), -1);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].number, errnum::DbInUse);
    EXPECT_TRUE(session.project.isOpen());
    EXPECT_EQ(session.project.path, source);
    // Gives the target up before nameIn opens it to check that its contents are unchanged.
    other.reset();
    EXPECT_EQ(nameIn(target), QStringLiteral("Neues Projekt"));
}

TEST_F(ProjectCopyTest, failedReopenEndsTheProgram) {
    const QString target = env.path(QStringLiteral("Projekte/Ziel.awx"));
    // The source disappears while it is closed for the copy.
    session.project.path = env.path(QStringLiteral("Projekte/weg.awx"));
    // The project is reopened under project.path, which names a file that does not exist. With no
    // project to go back to, the program ends, which shows here as an exception and a count of 1.
    EXPECT_THROW(CopyDatabaseFile(session, target), ProgramEnded);
    EXPECT_EQ(endCount, 1);
}

TEST_F(ProjectCopyTest, copyKeepsOnlyTheChosenProfiles) {
    Database& db = *session.project.db;
    test::ChecklistBuilder b(db);
    const qint64 chapter = b.add(0, 1, aw::core::EntryCode::RatedChapter, QStringLiteral("1. Kapitel"));
    const qint64 req1 = b.requirementProfile(QStringLiteral("Soll 1"));
    const qint64 req2 = b.requirementProfile(QStringLiteral("Soll 2"));
    const qint64 vendor1 = b.performanceProfile(QStringLiteral("A"));
    const qint64 vendor2 = b.performanceProfile(QStringLiteral("B"));
    // Each of the four profiles gets one value for the same chapter. The source therefore has 2
    // requirement profiles, 2 vendors, 4 values and 1 catalogue row, against which the counts
    // below are to be read.
    b.requirement(req1, chapter, QStringLiteral("1"));
    b.requirement(req2, chapter, QStringLiteral("2"));
    b.performance(vendor1, chapter, QStringLiteral("0"));
    b.performance(vendor2, chapter, QStringLiteral("1"));
    db.exec("INSERT INTO Systemanbieter (SystemanbieterFirma, SystemanbieterBemerkungen) "
            "VALUES ('Alpha AG', 'Funktionsumfang deutlich schmaler')");

    // A new project made from the open one keeps the contacts; a copy for a vendor does not.
    struct Case {
        // The first two lines are arguments of CopyDatabase, the third the rows expected in the
        // copy. A key of -1 keeps no profile of that kind, empty also drops the catalogue, and
        // named replaces the marker with the target's short name. The field values adds up both
        // value tables: one vendor and one requirement profile with a value each give 2.
        qint64 performance, requirement;
        bool empty, named, keepContacts;
        long long requirements, vendors, values, rows, contacts;
    } cases[] = {{vendor2, req1, false, false, true, 1, 1, 2, 1, 1},
                 {-1, -1, false, false, true, 0, 0, 0, 1, 1},
                 {-1, -1, true, true, true, 0, 0, 0, 0, 1},
                 {vendor2, req1, false, false, false, 1, 1, 2, 1, 0}};
    int n = 0;
    for (const Case& c : cases) {
        // The running number gives each case a new target, so no question about replacing a file
        // comes up.
        const QString target = env.path(QStringLiteral("Projekte/Anbieter%1.awx").arg(n++));
        ASSERT_EQ(
            CopyDatabase(session, target, c.performance, c.requirement, c.empty, c.named, c.keepContacts), 0);
        auto copy = Database::open(target, false, true);
        auto count = [&](const char* sql) {
            Statement st = copy->prepare(sql);
            st.step();
            return st.toInt(0);
        };
        EXPECT_EQ(count("SELECT count(*) FROM AnforderungBezeichnung"), c.requirements);
        EXPECT_EQ(count("SELECT count(*) FROM AnbieterBezeichnung"), c.vendors);
        EXPECT_EQ(count("SELECT count(*) FROM Anforderung") + count("SELECT count(*) FROM Anbieter"),
                  c.values);
        EXPECT_EQ(count("SELECT count(*) FROM Katalog"), c.rows);
        EXPECT_EQ(count("SELECT count(*) FROM Systemanbieter"), c.contacts);
        // Without named the copy keeps the marker of its source, since the parameters are copied
        // with everything else.
        EXPECT_EQ(readParameter(*copy, false, 2), c.named ? shortenPath(target) : QStringLiteral("Quelle"));
    }
    // The open project keeps everything.
    Statement st = session.project.db->prepare("SELECT count(*) FROM AnbieterBezeichnung");
    st.step();
    // Profiles are removed in the copies alone: the open project still has both vendors after four
    // calls that kept one or none.
    EXPECT_EQ(st.toInt(0), 2);
}

TEST_F(ProjectCopyTest, copyKeepsTheChosenProfilesByName) {
    Database& db = *session.project.db;
    test::ChecklistBuilder b(db);
    const qint64 chapter = b.add(0, 1, aw::core::EntryCode::RatedChapter, QStringLiteral("1. Kapitel"));
    // An extra vendor first, so that no vendor shares its key with the requirement profile chosen
    // beside it: keeping by the wrong key keeps the wrong profile.
    b.performanceProfile(QStringLiteral("Altanbieter"));
    const qint64 soll = b.requirementProfile(QStringLiteral("Soll"));
    const qint64 kann = b.requirementProfile(QStringLiteral("Kann"));
    const qint64 alpha = b.performanceProfile(QStringLiteral("Alpha AG"));
    const qint64 beta = b.performanceProfile(QStringLiteral("Beta GmbH"));
    b.requirement(soll, chapter, QStringLiteral("1"));
    b.requirement(kann, chapter, QStringLiteral("3"));
    b.performance(alpha, chapter, QStringLiteral("0"));
    b.performance(beta, chapter, QStringLiteral("1"));
    ASSERT_NE(alpha, soll);
    ASSERT_NE(beta, kann);

    struct Case {
        // The arguments of CopyDatabase; as before, -1 keeps no profile of that kind, and the list
        // expected for it is empty.
        qint64 performance, requirement;
        QStringList vendors, requirements;
        QStringList values; // the kept value rows: "Anf:" weight or "Anb:" rating
    } cases[] = {
        {beta,
         soll,
         {QStringLiteral("Beta GmbH")},
         {QStringLiteral("Soll")},
         {QStringLiteral("Anb:1"), QStringLiteral("Anf:1")}},
        {alpha,
         kann,
         {QStringLiteral("Alpha AG")},
         {QStringLiteral("Kann")},
         {QStringLiteral("Anb:0"), QStringLiteral("Anf:3")}},
        {beta, -1, {QStringLiteral("Beta GmbH")}, {}, {QStringLiteral("Anb:1")}},
        {-1, kann, {}, {QStringLiteral("Kann")}, {QStringLiteral("Anf:3")}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const QString target = env.path(QStringLiteral("Projekte/Auszug%1.awx").arg(n++));
        ASSERT_EQ(CopyDatabase(session, target, c.performance, c.requirement, false, false), 0);
        auto copy = Database::open(target, false, true);
        auto texts = [&](const char* sql) {
            QStringList result;
            Statement st = copy->prepare(sql);
            while (st.step()) {
                result << st.text(0);
            }
            return result;
        };
        EXPECT_EQ(texts("SELECT AnbBezeichnung FROM AnbieterBezeichnung ORDER BY AnbBezeichnung"), c.vendors);
        EXPECT_EQ(texts("SELECT AnfBezeichnung FROM AnforderungBezeichnung ORDER BY AnfBezeichnung"),
                  c.requirements);
        // The prefix shows which table a value came from, and ORDER BY 1 puts "Anb:" before
        // "Anf:". Every profile chosen here has one value of its own, so keeping beta and soll
        // gives exactly "Anb:1" and "Anf:1".
        EXPECT_EQ(texts("SELECT 'Anb:' || AnbBewertung FROM Anbieter UNION ALL "
                        "SELECT 'Anf:' || AnfBewertung FROM Anforderung ORDER BY 1"),
                  c.values);
    }
}

TEST_F(ProjectCopyTest, saveAsOffersToWorkWithTheCopy) {
    const QString target = env.path(QStringLiteral("Projekte/Neu.awx"));
    int saves = 0;
    // Counts the requests to save that the session sends out; the first save-as must cause exactly
    // one.
    QObject::connect(&session, &session::ProjectSession::saveRequested, [&] { ++saves; });

    ui.fileChoices = {target};
    ui.answers = {false};
    EXPECT_EQ(app::SaveProjectAs(session), 0);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(ui.questions,
              QStringList{QStringLiteral("Datenbank wurde unter ") + target +
                          QStringLiteral(" gespeichert. Möchten Sie nun mit der neuen Datenbank arbeiten?")});
    // After a no the project stays on the source, and a message names that file so the user knows
    // which one is being edited.
    EXPECT_EQ(ui.messages,
              QStringList{QStringLiteral("Hinweis: Sie arbeiten noch mit der ursprünglichen Datenbank: ") +
                          source});
    EXPECT_EQ(session.project.path, source);

    // Saving onto the existing copy again: the dialog asked already, no second question.
    ui.questions.clear();
    ui.fileChoices = {target};
    ui.answers = {true};
    EXPECT_EQ(app::SaveProjectAs(session), 0);
    // The one question left is whether to work with the copy. A second would mean that replacing
    // the file had been asked about again.
    EXPECT_EQ(ui.questions.size(), 1);
    // After a yes the session moves to the copy. Its name is still "Quelle", because the copy
    // holds the same parameters as the source.
    EXPECT_EQ(session.project.path, target);
    EXPECT_EQ(session.project.name, QStringLiteral("Quelle"));
}

TEST_F(ProjectCopyTest, saveAsOntoItselfIsRefusedAndTheProjectStaysOpen) {
    // Differs from the source's path only in the case of one letter, which is enough to count as
    // the same file.
    ui.fileChoices = {env.path(QStringLiteral("Projekte/quelle.awx"))};
    EXPECT_EQ(app::SaveProjectAs(session), -1);
    // Two layers report: first the copy with its reason, then the save-as command with its general
    // message.
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(
        ui.messages[0].startsWith(QStringLiteral("Fehler: Ziel- und Quelldatenbankname sind identisch: ")));
    EXPECT_EQ(ui.messages[1], QStringLiteral("Fehler beim Speichern aufgetreten."));
    EXPECT_TRUE(session.project.isOpen());

    ui.messages.clear();
    // With no file choice queued the command returns -1 as after an error, but without a message,
    // since nothing was attempted.
    ui.fileChoices = {};
    EXPECT_EQ(app::SaveProjectAs(session), -1);
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace aw::store
