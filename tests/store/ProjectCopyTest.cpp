/*
 * These tests copy an open project's database file, directly or through the save-as dialog, and
 * look at what each outcome leaves behind. The fixture builds a source project, opens it in the
 * shared context and gives it a recognisable name, which is how a test later tells whose data a
 * target file holds. Answers and file choices are scripted on the fake user interface before a
 * call. The messages, questions and errors it recorded are compared afterwards, along with the
 * return code, where 0 is success and -1 refusal or failure.
 */
#include "AppFixture.h"
#include "store/Parameters.h"
#include "store/ProjectCopy.h"
#include "store/ProjectOpener.h"

#include <QFile>

namespace aw::store {

namespace {

class ProjectCopyTest : public test::AppFixture {
protected:
    // The order matters: the parameters are opened first, then the path is set, and only then can
    // KatalogOeffnen provide the ctx.project.db that saveParameter writes to. EXPECT is used
    // because the ASSERT macros return from the function and do not compile in a constructor.
    ProjectCopyTest() {
        openParameters();
        source = env.makeProject(QStringLiteral("Projekte/Quelle.awx"));
        ctx.project.path = source;
        EXPECT_EQ(KatalogOeffnen(ctx), 0);
        saveParameter(*ctx.project.db, false, 2, QStringLiteral("Quelle"));
    }

    // Opens the file separately instead of using ctx.project.db, so the answer comes from what is
    // on disk at that path. Parameter 2 is the one the constructor sets to "Quelle"; an untouched
    // project from makeProject yields "Neues Projekt".
    QString nameIn(const QString& path) {
        auto db = Database::open(path, false, true);
        return readParameter(*db, false, 2);
    }

    QString source;
};

} // namespace

TEST_F(ProjectCopyTest, copiesTheOpenProjectAndKeepsItOpen) {
    const QString target = env.path(QStringLiteral("Projekte/Ziel.awx"));
    EXPECT_EQ(CopyDatabaseFile(ctx, target), 0);
    EXPECT_TRUE(ui.shown.isEmpty());
    ASSERT_TRUE(ctx.project.isOpen());
    EXPECT_EQ(ctx.project.path, source);
    EXPECT_EQ(nameIn(target), QStringLiteral("Quelle"));
}

TEST_F(ProjectCopyTest, refusesTheSourceAndTheTemplateAsTarget) {
    struct Case {
        QString target;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("Fehler: Ziel- und Quelldatenbankname sind identisch: ")},
        {env.path(QStringLiteral("Projekte/auswahlwerkvorlage.awx")),
         QStringLiteral("Fehler: Die Vorlagen-Datenbank kann nicht als Ziel verwendet werden: AuswahlwerkVorlage.awx")},
    };
    // The case-insensitive comparison needs the same folder spelling.
    cases[0].target = env.path(QStringLiteral("Projekte/QUELLE.awx"));
    // The message ends with the target path, so it can only be completed once the target above is
    // set.
    cases[0].message += cases[0].target;
    for (const Case& c : cases) {
        ui.messages.clear();
        EXPECT_EQ(CopyDatabaseFile(ctx, c.target), -1);
        EXPECT_EQ(ui.messages, QStringList{c.message});
        EXPECT_TRUE(ctx.project.isOpen());
        // For the first case this relies on a file system that tells QUELLE.awx from Quelle.awx.
        // The source exists under the second spelling, so a file found under the first would be a
        // copy made despite the refusal.
        EXPECT_FALSE(QFile::exists(c.target));
    }
}

TEST_F(ProjectCopyTest, asksBeforeReplacingAnExistingFile) {
    // CopyDatabaseFileFile gets both paths as arguments and needs no open project, so the
    // connection to the source is closed first.
    ctx.project.db.reset();
    const QString target = env.makeProject(QStringLiteral("Projekte/Vorhanden.awx"));
    const QString question =
        QStringLiteral("ACHTUNG: Datenbank ") + target + QStringLiteral(" ist bereits vorhanden. Soll sie überschrieben werden?");

    ui.answers = {false};
    EXPECT_EQ(CopyDatabaseFileFile(ctx, source, target), -1);
    EXPECT_EQ(ui.questions, QStringList{question});
    // After the "no" the target must still carry its own name; after the "yes" below it carries
    // the source's.
    EXPECT_EQ(nameIn(target), QStringLiteral("Neues Projekt"));

    ui.answers = {true};
    EXPECT_EQ(CopyDatabaseFileFile(ctx, source, target), 0);
    EXPECT_EQ(nameIn(target), QStringLiteral("Quelle"));
}

TEST_F(ProjectCopyTest, failedCopyKeepsTheOldTargetAndReportsBothFiles) {
    const QString target = env.makeProject(QStringLiteral("Projekte/Alt.awx"));
    const QString broken = env.path(QStringLiteral("kaputt.awx"));
    QFile f(broken);
    f.open(QIODevice::WriteOnly);
    // A run of 'x' lacks the header every SQLite file starts with, so the copy must fail on the
    // source even though the user agreed to replace the target.
    f.write(QByteArray(4096, 'x'));
    f.close();
    ui.answers = {true};
    EXPECT_EQ(CopyDatabaseFileFile(ctx, broken, target), -1);
    ASSERT_EQ(ui.errors.size(), 1u);
    // Only the end is compared, because the text before the two file names is the description of
    // the underlying error.
    EXPECT_TRUE(ui.errors[0].description.endsWith(QStringLiteral("(Quelldatei: ") + broken +
                                                  QStringLiteral(" Zieldatei: ") + target + QStringLiteral(")")));
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread mdlIO.CopyDatabaseFileFile"));
    EXPECT_EQ(nameIn(target), QStringLiteral("Neues Projekt"));
}

TEST_F(ProjectCopyTest, targetHeldByAnotherInstanceIsNotReplaced) {
    const QString target = env.makeProject(QStringLiteral("Projekte/Offen.awx"));
    auto other = Database::open(target, true, false);
    EXPECT_EQ(CopyDatabaseFile(ctx, target), -1);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].number, errnum::DbInUse);
    EXPECT_TRUE(ctx.project.isOpen());
    EXPECT_EQ(ctx.project.path, source);
    // The second connection has to stay open across the copy attempt and is released only here,
    // before nameIn opens the same file.
    other.reset();
    EXPECT_EQ(nameIn(target), QStringLiteral("Neues Projekt"));
}

TEST_F(ProjectCopyTest, failedReopenEndsTheProgram) {
    const QString target = env.path(QStringLiteral("Projekte/Ziel.awx"));
    // The source disappears while it is closed for the copy.
    ctx.project.path = env.path(QStringLiteral("Projekte/weg.awx"));
    // The connection from the constructor still belongs to Quelle.awx; only the path points to a
    // file that does not exist, so the reopen after the copy cannot succeed.
    EXPECT_THROW(CopyDatabaseFile(ctx, target), ProgramEnded);
    EXPECT_EQ(endCount, 1);
}

TEST_F(ProjectCopyTest, saveAsOffersToWorkWithTheCopy) {
    const QString target = env.path(QStringLiteral("Projekte/Neu.awx"));
    int saves = 0;
    ctx.saveWorkspace = [&] { ++saves; };

    ui.fileChoices = {target};
    ui.answers = {false};
    EXPECT_EQ(SaveProjectAs(ctx), 0);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("Datenbank wurde unter ") + target +
                                        QStringLiteral(" gespeichert. Möchten Sie nun mit der neuen Datenbank arbeiten?")});
    EXPECT_EQ(ui.messages,
              QStringList{QStringLiteral("Hinweis: Sie arbeiten noch mit der ursprünglichen Datenbank: ") + source});
    EXPECT_EQ(ctx.project.path, source);

    // Saving onto the existing copy again: the dialog asked already, no second question.
    ui.questions.clear();
    ui.fileChoices = {target};
    ui.answers = {true};
    EXPECT_EQ(SaveProjectAs(ctx), 0);
    EXPECT_EQ(ui.questions.size(), 1);
    EXPECT_EQ(ctx.project.path, target);
    // The name was not set by this test: it is read from the copy, which took parameter 2 over
    // from the source.
    EXPECT_EQ(ctx.project.name, QStringLiteral("Quelle"));
}

TEST_F(ProjectCopyTest, saveAsOntoItselfIsRefusedAndTheProjectStaysOpen) {
    ui.fileChoices = {env.path(QStringLiteral("Projekte/quelle.awx"))};
    EXPECT_EQ(SaveProjectAs(ctx), -1);
    // Two messages in a fixed order: first the reason from the copy, then the general failure from
    // the save. With no file chosen, below, the result is also -1 but nothing is shown.
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Fehler: Ziel- und Quelldatenbankname sind identisch: ")));
    EXPECT_EQ(ui.messages[1], QStringLiteral("Fehler beim Speichern aufgetreten."));
    EXPECT_TRUE(ctx.project.isOpen());

    ui.messages.clear();
    ui.fileChoices = {};
    EXPECT_EQ(SaveProjectAs(ctx), -1);
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace aw::store
