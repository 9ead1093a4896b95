/*
 * Runs the file dialogs and the "new or open" dialog against scripted answers and checks which
 * path comes back, what was asked and what the files then hold. A test queues its answers in ui
 * before the call; the code under test uses them up in order, while ui records the dialogs,
 * messages and questions. The fixture supplies a template and a filled source project, both real
 * databases, so copies can be checked by opening them again. An empty path stands for a dialog the
 * user left without a result.
 */
#include "desktop/FileDialogs.h"

#include "AppFixture.h"
#include "ChecklistBuilder.h"
#include "core/EntryCodes.h"
#include "core/ParameterKeys.h"
#include "store/Parameters.h"
#include "session/ProjectOpener.h"
#include "store/RecentFiles.h"

#include <QFile>

namespace aw::app {

namespace {

// Gives the template one chapter and the source project two checklist entries, a requirement
// profile, a vendor profile and a name. The tests rely on these counts to tell what a new project
// took over and what it left behind.
class FileDialogsTest : public test::AppFixture {
protected:
    FileDialogsTest() {
        openParameters();
        // The template where the program looks for it.
        templatePath = env.makeProject(QStringLiteral("Dokumente/Auswahlwerk/AuswahlwerkVorlage.awx"));
        auto db = store::Database::open(templatePath, false, false);
        test::ChecklistBuilder(*db).add(0, 1, 0, QStringLiteral("1. Vorlagenkapitel"));
        source = env.makeProject(QStringLiteral("Projekte/Quelle.awx"));
        auto src = store::Database::open(source, false, false);
        test::ChecklistBuilder b(*src);
        // The key returned for the chapter is the parent of the feature added next, which puts the
        // feature one level below it.
        const qint64 chapter = b.add(0, 1, aw::core::EntryCode::RatedChapter, QStringLiteral("1. Kapitel"));
        b.add(chapter, 1, aw::core::EntryCode::StandardFeature, QStringLiteral("1.1. Merkmal"));
        b.requirementProfile(QStringLiteral("Soll"));
        b.performanceProfile(QStringLiteral("Anbieter"));
        store::saveParameter(*src, false, core::ProjectParameter::ProjectName,
                             QStringLiteral("Quellprojekt"));
    }

    // Queues one answer to the "new or open" dialog. A test pushes as many as the dialog will
    // appear, since a refused or unfinished choice brings it up again. selected is the place in
    // the list offered, where 0 is the entry for further files.
    void pushDialog(NewOpenDialogResult::Button button, int option, int selected = 0) {
        ui.newOpenChoices.push_back({button, option, selected});
    }

    // Opens its own connection and reads the first column of the first row, so the query must
    // return a row, as count(*) does. It sees what is in the file and not what a session still
    // holds in memory.
    long long count(const QString& path, const char* sql) {
        auto db = store::Database::open(path, false, true);
        store::Statement st = db->prepare(sql);
        st.step();
        return st.toInt(0);
    }

    QString nameOf(const QString& path) {
        auto db = store::Database::open(path, false, true);
        return store::readParameter(*db, false, core::ProjectParameter::ProjectName);
    }

    QString templatePath;
    QString source;
};

} // namespace

TEST_F(FileDialogsTest, dialogModesCarryTheirTextsAndFolders) {
    // Mode 3 picks a file of no fixed type, so it is the one mode without a suffix.
    struct Case {
        int mode;
        const char* title;
        const char* suffix;
        bool save;
    } cases[] = {{0, "Datei auswählen", "awx", false},
                 {1, "Datei speichern unter", "awx", true},
                 {2, "Datei für Anbieter speichern unter", "awx", true},
                 {3, "Datei auswählen", "", false},
                 {4, "Excel für Anbieter speichern unter", "xlsx", true},
                 {5, "Excel-Datei auswählen zum importieren", "xlsx", false}};
    for (const Case& c : cases) {
        const FileDialogRequest r = fileDialogRequest(session, c.mode);
        EXPECT_EQ(r.title, QString::fromUtf8(c.title)) << c.mode;
        EXPECT_EQ(r.defaultSuffix, QString::fromUtf8(c.suffix)) << c.mode;
        EXPECT_EQ(r.save, c.save) << c.mode;
        EXPECT_EQ(r.folder, env.documentsFolder() + QStringLiteral("/Auswahlwerk/")) << c.mode;
    }
    EXPECT_EQ(fileDialogRequest(session, 0).filter, QStringLiteral("Auswahlwerk Projekt (*.awx)"));

    // A link file moves the link folder; project dialogs stay where they were.
    ui.fileChoices = {env.path(QStringLiteral("Projekte/Handbuch.pdf"))};
    EXPECT_EQ(DateiAuswaehlen(session, 3, QString()), env.path(QStringLiteral("Projekte/Handbuch.pdf")));
    EXPECT_EQ(fileDialogRequest(session, 3).folder, env.path(QStringLiteral("Projekte/")));
    EXPECT_EQ(fileDialogRequest(session, 0).folder, env.documentsFolder() + QStringLiteral("/Auswahlwerk/"));
}

TEST_F(FileDialogsTest, openDialogReturnsOnlyProjects) {
    // The name ends in awx but the content is plain text, so the suffix alone would let it
    // through. It costs one message and a second dialog, in which the real project is taken.
    const QString text = env.path(QStringLiteral("notiz.awx"));
    QFile f(text);
    f.open(QIODevice::WriteOnly);
    f.write("Notiz");
    f.close();
    ui.fileChoices = {text, source};
    EXPECT_EQ(DatenbankAuswaehlen(session, 0), source);
    EXPECT_EQ(ui.fileDialogs.size(), 2u);
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(FileDialogsTest, newEmptyProjectComesFromTheTemplate) {
    const QString target = env.path(QStringLiteral("Projekte/Neu.awx"));
    int optionsShown = 0;
    // The signal arrives while DatenbankNeuOeffnen is still running, so the two flags are checked
    // at the moment the options would appear and not after the call.
    QObject::connect(&session, &session::ProjectSession::optionsRequested, [&] {
        ++optionsShown;
        // The options insist on the rating system; the own system starts from its defaults.
        EXPECT_TRUE(session.ratingSystemUnchosen);
        EXPECT_TRUE(session.newProject);
    });
    pushDialog(NewOpenDialogResult::Ok, NewOpenDialogState::NewEmpty);
    ui.fileChoices = {target};
    EXPECT_EQ(DatenbankNeuOeffnen(session, 1), target);
    // Called with 1, the dialog comes up on "new from project"; the scripted answer then switches
    // to an empty one.
    EXPECT_EQ(ui.newOpenDialogs[0].option, NewOpenDialogState::NewFromProject);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Datenbank wurde unter ") + target +
                                       QStringLiteral(" gespeichert. Im folgenden Dialog können Sie die "
                                                      "Projekteigenschaften definieren.")});
    EXPECT_EQ(optionsShown, 1);
    EXPECT_TRUE(session.newFromTemplate);
    // The new file has none of the template's chapters, while the template itself still has its
    // one. This shows that the emptying took place in the copy.
    EXPECT_EQ(count(target, "SELECT count(*) FROM Katalog"), 0);
    // Without a name from a source project, the shortened path of the file serves as the project
    // name.
    EXPECT_EQ(nameOf(target), store::shortenPath(target));
    EXPECT_EQ(count(templatePath, "SELECT count(*) FROM Katalog"), 1);
    // The call only makes the file and returns its path; opening it is left to the caller.
    EXPECT_FALSE(session.project.isOpen());
}

TEST_F(FileDialogsTest, newProjectTakesTheChecklistWithoutProfiles) {
    const QString target = env.path(QStringLiteral("Projekte/Kopie.awx"));
    pushDialog(NewOpenDialogResult::Ok, NewOpenDialogState::NewFromProject, 0);
    // Two file dialogs follow each other: the first picks the project to copy from, the second the
    // place of the new one.
    ui.fileChoices = {source, target};
    EXPECT_EQ(DatenbankNeuOeffnen(session, 0), target);
    // Chapter and feature come along, the profiles of both kinds do not. The source must keep its
    // vendor profile, so they may be deleted only in the copy.
    EXPECT_EQ(count(target, "SELECT count(*) FROM Katalog"), 2);
    EXPECT_EQ(count(target, "SELECT count(*) FROM AnforderungBezeichnung"), 0);
    EXPECT_EQ(count(target, "SELECT count(*) FROM AnbieterBezeichnung"), 0);
    EXPECT_EQ(nameOf(target), QStringLiteral("Quellprojekt"));
    EXPECT_EQ(count(source, "SELECT count(*) FROM AnbieterBezeichnung"), 1);
}

TEST_F(FileDialogsTest, recentEntriesAreOfferedAndTheTemplateIsRefused) {
    session.project.path = source;
    ASSERT_EQ(session::KatalogOeffnen(session), 0);
    session.project.db.reset();
    // The entry saved last is listed first. Saving the template and then the source puts the
    // source at 1 and the template at 2, behind "Weitere Dateien..." at 0.
    session::SaveProjektDBList(session, templatePath);
    session::SaveProjektDBList(session, source);

    // The first answer picks the template, which is refused with a message and brings the dialog
    // back; the second picks the source.
    pushDialog(NewOpenDialogResult::Ok, NewOpenDialogState::Open, 2);
    pushDialog(NewOpenDialogResult::Ok, NewOpenDialogState::Open, 1);
    EXPECT_EQ(DatenbankNeuOeffnen(session, 0), source);
    ASSERT_EQ(ui.newOpenDialogs.size(), 2u);
    EXPECT_EQ(ui.newOpenDialogs[0].items.first(), QStringLiteral("Weitere Dateien..."));
    EXPECT_EQ(ui.newOpenDialogs[0].items.size(), 3);
    EXPECT_EQ(ui.newOpenDialogs[0].selected, 1);
    EXPECT_EQ(ui.messages,
              QStringList{QStringLiteral("Fehler: Die Vorlagen-Datenbank kann nicht verwendet werden: "
                                         "AuswahlwerkVorlage.awx\r\nErstellen Sie eine leere Datei mit "
                                         "der Auswahl 'Neues Projekt'.")});
}

// With no recent project the entry for further files at 0 is preselected, where a filled list
// preselects 1. Cancelling must also clear a newProject flag left from before.
TEST_F(FileDialogsTest, emptyRecentListPreselectsFurtherFiles) {
    pushDialog(NewOpenDialogResult::Cancel, NewOpenDialogState::Open);
    session.newProject = true;
    EXPECT_EQ(DatenbankNeuOeffnen(session, 0), QString());
    EXPECT_EQ(ui.newOpenDialogs[0].selected, 0);
    EXPECT_FALSE(session.newProject);
}

TEST_F(FileDialogsTest, missingTemplateCanBeDeclined) {
    QFile::remove(templatePath);
    pushDialog(NewOpenDialogResult::Ok, NewOpenDialogState::NewEmpty);
    // The user says no to picking another template, so the call must end with an empty path and
    // without a file dialog.
    ui.answers = {false};
    EXPECT_EQ(DatenbankNeuOeffnen(session, 1), QString());
    ASSERT_EQ(ui.questions.size(), 1);
    EXPECT_EQ(ui.questions[0],
              QStringLiteral("Vorlage für neues Projekt konnte im Programmverzeichnis nicht gefunden "
                             "werden. Möchten Sie eine andere Vorlage auswählen?"));
    EXPECT_TRUE(ui.fileDialogs.empty());
}

// The dialog appears three times. The link opens the address and comes back to it; then the source
// is chosen but the empty second file choice cancels the saving, which comes back again; the last
// answer cancels for good.
TEST_F(FileDialogsTest, cancelledSaveDialogShowsTheDialogAgainAndTheLinkOpensTheAddress) {
    pushDialog(NewOpenDialogResult::Link, NewOpenDialogState::Open);
    pushDialog(NewOpenDialogResult::Ok, NewOpenDialogState::NewFromProject, 0);
    pushDialog(NewOpenDialogResult::Cancel, NewOpenDialogState::Open);
    ui.fileChoices = {source, QString()};
    EXPECT_EQ(DatenbankNeuOeffnen(session, 0), QString());
    EXPECT_EQ(ui.newOpenDialogs.size(), 3u);
    EXPECT_EQ(ui.opened, QStringList{downloadAddress(session)});
}

} // namespace aw::app
