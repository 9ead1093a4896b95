/*
 * Drives the main window through its named actions and reads the outcome from the workspace, the
 * session and the recorded user interface calls. Most tests build a small project file, open it in
 * the session, trigger an action and compare the state. Dialogs are answered by code: the show
 * callbacks of the profile dialogs run in place of a window, and queues such as fileChoices,
 * newOpenChoices and answers supply the other replies. A callback or reply therefore has to be set
 * before the action that needs it. Within a test the steps build on each other, since mode,
 * profile and recent files carry over.
 */
#include "app/ui/MainWindow.h"

#include "AccessKeys.h"
#include "AppFixture.h"
#include "ChecklistBuilder.h"
#include "app/ui/Application.h"
#include "app/ui/BackgroundWindow.h"
#include "catalog/ChecklistEditor.h"
#include "core/EntryCodes.h"
#include "core/ParameterKeys.h"
#include "core/ProfileTypes.h"
#include "evaluation/ComparisonAnalysis.h"
#include "printing/ReportDocument.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileManager.h"
#include "session/ProjectOpener.h"
#include "store/Parameters.h"
#include "store/RecentFiles.h"
#include "workspace/Mode.h"
#include "workspace/Workspace.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QToolBar>

namespace aw::ui {

namespace {

// The application object owns the workspace and the window; the two raw pointers are only
// shortcuts into it and are valid as long as it lives. The session comes from the base fixture and
// so outlives the application built on it.
class MainWindowTest : public test::AppFixture {
protected:
    // The program's own parts and wiring, as the program builds them.
    MainWindowTest() {
        openParameters();
        app = std::make_unique<Application>(session);
        workspace = &app->workspace();
        window = &app->window();
        // The window is really shown because isVisible() of a child widget is true only when its
        // parents are shown too, and several tests ask for it.
        window->show();
    }

    // Creates a project file with one chapter, one feature, one value and one profile of each
    // kind, then stores the given parameters. It doesn't open the file in the session. The members
    // requirement and vendor are overwritten on each call, so after two calls they hold the keys
    // of the second project.
    QString project(const QString& name,
                    std::initializer_list<std::pair<long, const char*>> parameters = {}) {
        const QString path = env.makeProject(name);
        auto db = store::Database::open(path, false, false);
        test::ChecklistBuilder b(*db);
        // Each add returns the key that the next one takes as its parent: the chapter hangs under
        // 0, the feature under the chapter, the value under the feature.
        const qint64 chapter = b.add(0, 1, aw::core::EntryCode::RatedChapter, QStringLiteral("1. Kapitel"));
        const qint64 feature =
            b.add(chapter, 1, aw::core::EntryCode::StandardFeature, QStringLiteral("1.1. Merkmal"));
        b.add(feature, 1, aw::core::EntryCode::RatedValue, QStringLiteral("Wert"));
        requirement = b.requirementProfile(QStringLiteral("Soll"));
        vendor = b.performanceProfile(QStringLiteral("Anbieter"));
        for (const auto& [key, value] : parameters) {
            store::saveParameter(*db, false, key, QString::fromUtf8(value));
        }
        return path;
    }

    // The path is set first because KatalogOeffnen is handed nothing but the session. A failed
    // ASSERT returns from this helper only, so the calling test would go on with its next line.
    void open(const QString& path) {
        session.project.path = path;
        ASSERT_EQ(session::KatalogOeffnen(session), 0);
    }

    // Finds an action by its name, not by its caption, so the tests don't depend on the shown
    // text. The callers use the result at once, so the name has to exist.
    QAction* action(const char* name) { return window->action(QString::fromUtf8(name)); }

    std::unique_ptr<Application> app;
    workspace::Workspace* workspace = nullptr;
    MainWindow* window = nullptr;
    qint64 requirement = 0;
    qint64 vendor = 0;
};

} // namespace

// Opens three projects in the same window: free, barred, free again. The third shows that the
// permissions are worked out anew on each open, so a bar from the project before doesn't stick.
TEST_F(MainWindowTest, permissionsSwitchMenusAndToolbarOnEveryOpen) {
    open(project(QStringLiteral("frei.awx")));
    // A project without a stored name appears as "Neues Projekt" in the caption.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Auswahlwerk - Neues Projekt"));
    EXPECT_TRUE(action("mnuMerkmalskatalogVerwalten")->isEnabled());
    EXPECT_TRUE(action("mnuMenuMerkmalskatalog")->isEnabled());
    EXPECT_TRUE(action("keyCheckliste")->isVisible());
    EXPECT_TRUE(action("mnuProjektEigenschaftenBilder")->isVisible());

    // Both "1" and "-1" count as set. The bars act in two ways: the profile and checklist menu
    // entries are disabled, while the checklist's toolbar button and the picture entry disappear.
    open(project(QStringLiteral("gesperrt.awx"), {{core::ProjectParameter::ProjectName, "Gesperrt"},
                                                  {core::ProjectParameter::ProfilesBarred, "1"},
                                                  {core::ProjectParameter::ChecklistBarred, "-1"},
                                                  {core::ProjectParameter::PicturesBarred, "1"}}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Auswahlwerk - Gesperrt"));
    EXPECT_FALSE(action("mnuMenuLeistungsprofilverwaltung")->isEnabled());
    EXPECT_FALSE(action("mnuMerkmalskatalogVerwalten")->isEnabled());
    EXPECT_FALSE(action("mnuMenuMerkmalskatalog")->isEnabled());
    EXPECT_FALSE(action("keyCheckliste")->isVisible());
    EXPECT_FALSE(action("mnuProjektEigenschaftenBilder")->isVisible());

    // "0" lifts the checklist bar just as a missing parameter does; the picture bar is simply
    // absent here.
    open(project(QStringLiteral("wieder.awx"), {{core::ProjectParameter::ChecklistBarred, "0"}}));
    EXPECT_TRUE(action("mnuMerkmalskatalogVerwalten")->isEnabled());
    EXPECT_TRUE(action("keyCheckliste")->isVisible());
    EXPECT_TRUE(action("mnuProjektEigenschaftenBilder")->isVisible());
}

// Enters the modes one after another in one project, by menu where an action is used and by a
// direct call where the profile is given beforehand.
TEST_F(MainWindowTest, everyModeCanBeEnteredFromTheWindow) {
    open(project(QStringLiteral("p.awx")));
    // Each mode's node clicks reach the part that shows it.
    namespace Mode = aw::workspace::Mode;
    // Pointers are compared, so the very objects of this application must be registered. The entry
    // grid serves three of the modes listed here.
    const std::vector<std::pair<int, const workspace::ModeHandler*>> handlers = {
        {Mode::RequirementEntry, &app->entryGrid()}, {Mode::PerformanceEntry, &app->entryGrid()},
        {Mode::Checklist, &app->checklistEditor()},  {Mode::PerformanceView, &app->entryGrid()},
        {Mode::Evaluation, &app->analysis()},
    };
    for (const auto& [mode, handler] : handlers) {
        EXPECT_EQ(workspace->handler(mode), handler) << mode;
    }
    action("mnuMerkmalskatalogVerwalten")->trigger();
    EXPECT_EQ(workspace->activeMode, aw::workspace::Mode::Checklist);
    EXPECT_TRUE(workspace->visible);
    // The background window gives way while the workspace is shown and comes back when it hides.
    EXPECT_FALSE(window->backgroundWindow()->isVisible());
    action("mnuMenuLeistungsprofileBeauskunftung")->trigger();
    EXPECT_EQ(workspace->activeMode, aw::workspace::Mode::PerformanceView);
    action("mnuSystemanbieter")->trigger();
    EXPECT_EQ(workspace->activeMode, aw::workspace::Mode::Contacts);

    // The profile for the entry is laid down beforehand, so no dialog has to pick it. It is set
    // anew before each of the two entry modes.
    workspace->presetProfile = {requirement, QStringLiteral("Soll")};
    EXPECT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::RequirementEntry), 0);
    // The caption says which profile is being entered.
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Auswahlwerk - Neues Projekt - Anforderungsprofil – Soll"));
    workspace->presetProfile = {vendor, QStringLiteral("Anbieter")};
    EXPECT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::PerformanceEntry), 0);
    // The evaluation gets its requirement profile through this hook instead.
    workspace->hooks.chooseProfile = [this](workspace::ProfileRequest) {
        return workspace::ProfileChoice{requirement, QStringLiteral("Soll")};
    };
    EXPECT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Evaluation), 0);
    EXPECT_EQ(workspace->activeMode, aw::workspace::Mode::Evaluation);
    EXPECT_TRUE(ui.errors.empty());

    // "&Speichern" with the workspace hidden does nothing.
    workspace->hooks.chooseProfile = [](workspace::ProfileRequest) { return workspace::ProfileChoice{}; };
    workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Evaluation);
    EXPECT_FALSE(workspace->visible);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Auswahlwerk - Neues Projekt"));
    // Marks the data as changed so that a save would leave a trace. The mark still being there
    // after the action shows that nothing was saved.
    workspace->setDataChanged(true);
    action("mnuDateiSpeichern")->trigger();
    EXPECT_TRUE(workspace->dataChanged());
}

// Goes through what can be done in the profile dialog: edit, create, view, cancel and remove, each
// from the menu entry or button that opens it.
TEST_F(MainWindowTest, profileMenusOpenThePickedProfile) {
    open(project(QStringLiteral("p.awx")));
    profiles::ProfileManager& manager = window->commands().profileManager;
    // Both are captured by reference, so giving act a new function changes what the next dialog
    // does. It must be set before the first action is triggered, as calling an empty std::function
    // throws.
    std::function<void(profiles::ProfileManager&)> act;
    std::vector<int> tabs;
    manager.show = [&](profiles::ProfileManager& m) {
        tabs.push_back(m.tab());
        act(m);
    };

    act = [](profiles::ProfileManager& m) { m.edit(); };
    action("mnuMenuAnforderungsprofile")->trigger();
    EXPECT_EQ(workspace->activeMode, aw::workspace::Mode::RequirementEntry);
    EXPECT_EQ(workspace->catalog.requirementKey, requirement);
    EXPECT_EQ(workspace->profileName, QStringLiteral("Soll"));

    // The toolbar button opens the same dialog.
    action("keyProfile")->trigger();
    // Menu entry and toolbar button both open the dialog on tab 0.
    EXPECT_EQ(tabs, (std::vector<int>{0, 0}));

    action("mnuMenuLeistungsprofilverwaltung")->trigger();
    EXPECT_EQ(workspace->activeMode, aw::workspace::Mode::PerformanceEntry);
    EXPECT_EQ(workspace->catalog.vendorKey, vendor);
    EXPECT_EQ(workspace->profileType, core::VendorProfile);

    // Creating goes straight on to entering the new profile; its type follows from the menu entry
    // used, here ActualStateSystem.
    act = [](profiles::ProfileManager& m) {
        m.setName(QStringLiteral("Ist-Stand"));
        m.create();
    };
    action("mnuProfil2")->trigger();
    EXPECT_EQ(workspace->activeMode, aw::workspace::Mode::PerformanceEntry);
    EXPECT_EQ(workspace->profileType, core::ActualStateSystem);
    EXPECT_EQ(workspace->profileName, QStringLiteral("Ist-Stand"));

    // The same menu entry as for editing, but view() leads to PerformanceView instead of
    // PerformanceEntry.
    act = [](profiles::ProfileManager& m) { m.view(); };
    action("mnuMenuLeistungsprofilverwaltung")->trigger();
    EXPECT_EQ(workspace->activeMode, aw::workspace::Mode::PerformanceView);

    // Cancelled: the workspace stays as it is.
    act = [](profiles::ProfileManager& m) { m.cancel(); };
    action("mnuProfil3")->trigger();
    EXPECT_EQ(workspace->activeMode, aw::workspace::Mode::PerformanceView);
    // The dialog did open, on tab 3; only its cancellation left the mode alone.
    EXPECT_EQ(tabs.back(), 3);

    // The profile being entered is deleted in the dialog: the workspace closes instead of saving
    // into a profile that is gone.
    act = [](profiles::ProfileManager& m) { m.edit(); };
    action("mnuMenuAnforderungsprofile")->trigger();
    ASSERT_TRUE(workspace->visible);
    // The reply to the question that the deletion asks.
    ui.answers = {true};
    // The dialog ends with cancel, so no profile is picked. The workspace must close all the same,
    // because the profile it was entering no longer exists.
    act = [](profiles::ProfileManager& m) {
        m.remove();
        m.cancel();
    };
    action("mnuMenuAnforderungsprofile")->trigger();
    EXPECT_FALSE(workspace->visible);
    EXPECT_TRUE(window->backgroundWindow()->isVisible());
    // The project has no requirement profile left after the deletion. The new one has its own key,
    // which the check after the evaluation compares with.
    requirement = profiles::ProfileStore::create(*session.project.db, profiles::ProfileSource::requirements(),
                                                 QStringLiteral("Soll"));

    // The evaluation asks for its requirement profile with the selection dialog.
    window->commands().profileSelection.show = [](profiles::ProfileSelection& s) {
        EXPECT_EQ(s.caption(), QStringLiteral("Auswahl des Anforderungsprofils"));
        s.ok();
    };
    EXPECT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Evaluation), 0);
    EXPECT_EQ(workspace->activeMode, aw::workspace::Mode::Evaluation);
    EXPECT_EQ(workspace->catalog.requirementKey, requirement);
    EXPECT_TRUE(ui.errors.empty());
}

// An analysis asks twice, first for the profiles to compare and then for the requirement profile.
// The recorded modes show which dialogs came and in what order.
TEST_F(MainWindowTest, analysesAskForTheProfilesThenEvaluate) {
    open(project(QStringLiteral("p.awx")));
    profiles::ProfileSelection& selection = window->commands().profileSelection;
    std::vector<int> modes;
    selection.show = [&](profiles::ProfileSelection& s) {
        modes.push_back(s.mode());
        // Only a list that allows several profiles has ticks to set; the second dialog takes a
        // single profile.
        if (s.multiple()) {
            s.setAllTicked(true);
        }
        s.ok();
    };
    action("mnuMenuAuswertung")->trigger();
    EXPECT_EQ(modes, (std::vector<int>{profiles::SelectionMode::ComparisonProfiles,
                                       profiles::SelectionMode::EvaluationRequirement}));
    EXPECT_EQ(workspace->activeMode, aw::workspace::Mode::Evaluation);
    EXPECT_EQ(workspace->profileType, core::VendorProfile);
    // The selection object keeps its ticks after the dialog has closed, so the evaluation can
    // still ask which profiles belong to it.
    EXPECT_TRUE(selection.PruefeInListeEnthalten(vendor));

    action("mnuMenuBenchAuswertung")->trigger();
    // Index 2 is the first dialog of this second analysis, as the first analysis recorded two.
    EXPECT_EQ(modes.at(2), profiles::SelectionMode::GapProfiles);
    EXPECT_EQ(workspace->profileType, core::ActualStateOrganisation);

    // Cancelled: nothing happens.
    modes.clear();
    selection.show = [&](profiles::ProfileSelection& s) {
        modes.push_back(s.mode());
        s.cancel();
    };
    // Leaves the evaluation first. Otherwise the mode would be Evaluation already and an analysis
    // that ran in spite of the cancel couldn't be told from one that didn't.
    workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts);
    action("mnuMenuAuswertung")->trigger();
    // One entry only: cancelling the first dialog also spares the user the second.
    EXPECT_EQ(modes, std::vector<int>{profiles::SelectionMode::ComparisonProfiles});
    EXPECT_EQ(workspace->activeMode, aw::workspace::Mode::Contacts);
    EXPECT_TRUE(ui.errors.empty());
}

// Takes the history through its states: empty, one step to undo, one step to redo, empty again.
// After each change both the menu entry and its toolbar button are looked at, without any refresh
// being asked for.
TEST_F(MainWindowTest, undoEntriesNameTheChangeAndTheToolbarFollows) {
    open(project(QStringLiteral("p.awx")));
    EXPECT_FALSE(action("mnuBearbeitenRueckgaengig0")->isEnabled());
    EXPECT_FALSE(action("Rueckgaengig")->isEnabled());
    // The name passed here is what the menu entry shows after the colon. The content of the
    // snapshot doesn't matter for this test.
    workspace->undo.UndoObjectSave(QStringLiteral("Eingabe"), workspace::CellSnapshot{});
    EXPECT_EQ(action("mnuBearbeitenRueckgaengig0")->text(), QStringLiteral("&Rückgängig: Eingabe"));
    EXPECT_TRUE(action("mnuBearbeitenRueckgaengig0")->isEnabled());
    EXPECT_TRUE(action("Rueckgaengig")->isEnabled());
    EXPECT_FALSE(action("Wiederholen")->isEnabled());
    // The step moves to the other side: the name "Eingabe" now stands in the redo entry and its
    // button becomes available.
    workspace->undo.stepBack([] { return workspace::UndoSnapshot{workspace::CellSnapshot{}}; });
    EXPECT_EQ(action("mnuBearbeitenRueckgaengig1")->text(), QStringLiteral("&Wiederholen: Eingabe"));
    EXPECT_TRUE(action("Wiederholen")->isEnabled());
    // Clearing drops both directions, and the caption loses its colon and name.
    workspace->undo.UndoClear();
    EXPECT_EQ(action("mnuBearbeitenRueckgaengig0")->text(), QStringLiteral("&Rückgängig"));
    EXPECT_FALSE(action("Rueckgaengig")->isEnabled());
    EXPECT_FALSE(action("mnuBearbeitenRueckgaengig1")->isEnabled());
}

// The list runs from the newest to the oldest file, and each open moves its file to the top. The
// order of the opens therefore decides which file slot 1 stands for at each step.
TEST_F(MainWindowTest, recentFilesFillTheMenuAndReopen) {
    const QString first = project(QStringLiteral("Erstes & Zweites.awx"));
    const QString second = project(QStringLiteral("zweites.awx"));
    open(first);
    open(second);
    QAction* top = action("DateiVorhandeneOeffnen0");
    ASSERT_TRUE(top->isVisible());
    // The digit after the first "&" is the access key. An "&" in the path is doubled, since a
    // single one would be taken for another access key and not be shown.
    EXPECT_EQ(top->text(), QStringLiteral("&1 ") +
                               store::shortenPath(second).replace(QLatin1Char('&'), QStringLiteral("&&")));
    EXPECT_TRUE(action("DateiVorhandeneOeffnen1")->isVisible());
    // Two files have been opened, so the third slot stays hidden.
    EXPECT_FALSE(action("DateiVorhandeneOeffnen2")->isVisible());

    // Slot 1 holds the first file. Opening it puts it on top and moves the second file down to
    // slot 1, which the next step relies on.
    action("DateiVorhandeneOeffnen1")->trigger();
    EXPECT_EQ(session.project.path, first);
    EXPECT_EQ(session::ReadProjektDBs(session).first().path, first);

    // A recent file that is no project any more keeps the current project open.
    QFile::remove(second);
    QFile f(second);
    f.open(QIODevice::WriteOnly);
    f.write("kaputt");
    // Closing writes the buffered text to disk, so the damaged file is in place before the program
    // reads it.
    f.close();
    action("DateiVorhandeneOeffnen1")->trigger();
    EXPECT_EQ(session.project.path, first);
    EXPECT_TRUE(session.project.isOpen());
    // The user is told once.
    EXPECT_EQ(ui.messages.size(), 1);
}

// Covers both ways to another project: the new/open dialog and the plain file dialog.
TEST_F(MainWindowTest, newAndOpenGoThroughTheirDialogs) {
    const QString first = project(QStringLiteral("eins.awx"));
    const QString second = project(QStringLiteral("zwei.awx"));
    open(first);

    // Cancelling the new/open dialog reopens the project that was open.
    ui.newOpenChoices.push_back(
        {base::NewOpenDialogResult::Cancel, base::NewOpenDialogState::NewFromProject, -1});
    action("mnuDateiNeu")->trigger();
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(ui.newOpenDialogs.size(), 1u);
    EXPECT_EQ(ui.newOpenDialogs[0].option, base::NewOpenDialogState::NewFromProject);
    EXPECT_EQ(session.project.path, first);
    EXPECT_TRUE(session.project.isOpen());

    // "&Öffnen" with a cancelled dialog keeps the project; with a file opens it.
    action("mnuDateiOeffnen")->trigger();
    EXPECT_EQ(session.project.path, first);
    ui.fileChoices = {second};
    action("mnuDateiOeffnen")->trigger();
    EXPECT_EQ(session.project.path, second);
    EXPECT_EQ(ui.fileDialogs.back().title, QStringLiteral("Datei auswählen"));
}

// Looks at the actions right after a project was opened, before any mode is entered.
TEST_F(MainWindowTest, pendingMenuItemsAreShownDisabledAndTheToolbarFollowsThem) {
    open(project(QStringLiteral("p.awx")));
    // Nothing has been changed yet, so there is nothing to undo.
    for (const char* name : {"mnuBearbeitenRueckgaengig0"}) {
        ASSERT_NE(action(name), nullptr) << name;
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    }
    // Printing is available although no table is shown; triggered in this state it answers with a
    // message instead of a report.
    EXPECT_TRUE(action("mnuDateiDrucken")->isEnabled());
    EXPECT_TRUE(action("mnuExcel")->isEnabled());
    for (const char* name :
         {"mnuProjektLeistungsprofilImport0", "mnuProjektLeistungsprofilImport1",
          "mnuAnbieterversionSpeichernAnfProfil0", "mnuAnbieterversionSpeichernAnfProfil2"}) {
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(action("Drucken")->isEnabled());
    EXPECT_TRUE(action("Neu")->isEnabled());
    EXPECT_EQ(action("mnuBearbeitenRueckgaengig0")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(action("Auswertung")->toolTip(), QStringLiteral("Vergleichsanalyse"));
    EXPECT_TRUE(action("Auswertung")->isEnabled());
}

// The questionnaire goes out and comes back through the menus: the profile selection proposes the
// workbook's name, the answers land in the new profile.
TEST_F(MainWindowTest, theQuestionnaireComesBackThroughTheImportMenu) {
    open(project(QStringLiteral("p.awx")));
    // The proposed profile name ends at the first dot: "Antwort Anbieter.v1.xlsx" gives "Antwort
    // Anbieter", without the "v1".
    const QString workbook = env.path(QStringLiteral("Antwort Anbieter.v1.xlsx"));
    ui.fileChoices = {workbook};
    // Writes the questionnaire to the chosen path. The same file is read back below, so the import
    // works on a workbook the program made itself.
    action("mnuAnbieterversionSpeichernExcel")->trigger();
    ASSERT_TRUE(QFile::exists(workbook));

    QStringList summaries;
    // Replaces the window that lists import errors. It stays unused as long as the import
    // succeeds, which ends in a plain message.
    app->showImportSummary = [&](const QString& caption, const QString& text) {
        summaries << caption + QStringLiteral(": ") + text;
    };
    QStringList proposed;
    // Accepts the proposed name as it stands and creates the profile from it.
    window->commands().profileSelection.show = [&](profiles::ProfileSelection& s) {
        EXPECT_EQ(s.mode(), profiles::SelectionMode::ImportTarget);
        EXPECT_EQ(s.caption(), QStringLiteral("Leistungsprofil Importieren"));
        proposed << s.name();
        s.create();
    };
    ui.fileChoices = {workbook};
    action("mnuProjektLeistungsprofilImport0")->trigger();
    EXPECT_EQ(ui.fileDialogs.back().title, QStringLiteral("Excel-Datei auswählen zum importieren"));
    EXPECT_EQ(proposed, QStringList{QStringLiteral("Antwort Anbieter")});
    EXPECT_TRUE(summaries.isEmpty());
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Der Import wurde erfolgreich durchgeführt."));
    // After the import the workspace is already entering the new profile.
    EXPECT_EQ(workspace->activeMode, aw::workspace::Mode::PerformanceEntry);
    EXPECT_EQ(workspace->profileName, QStringLiteral("Antwort Anbieter"));

    // A file that is no workbook gives the summary.
    const QString text = env.path(QStringLiteral("Antwort.txt"));
    // The copy has the content of the valid workbook, so its refusal comes from the file name
    // alone.
    QFile::copy(workbook, text);
    ui.fileChoices = {text};
    action("mnuProjektLeistungsprofilImport0")->trigger();
    EXPECT_EQ(summaries,
              QStringList{QStringLiteral("Zusammenfassung des Excel Import: Es sind folgende Fehler "
                                         "aufgetreten:\r\n\r\nKeine Excel-Datei ausgewählt")});
    // Still one proposal: the file is turned down before anyone is asked for a target profile.
    EXPECT_EQ(proposed.size(), 1);
    EXPECT_TRUE(ui.errors.empty());
}

// Checks both outcomes of printing: a message when no table is shown, and a report with its title
// and suggested PDF path when there is one.
TEST_F(MainWindowTest, printingShowsTheReportOfTheShownTableOrItsMessage) {
    open(project(QStringLiteral("p.awx")));
    int shown = 0;
    QString shownTitle;
    QString shownPath;
    int pages = 0;
    // Receives the finished report in place of the preview. The report belongs to this function
    // and is gone when it returns, so the page count is read here and not later.
    app->showReport = [&](std::unique_ptr<printing::ReportDocument> report, const QString& title,
                          const QString& pdfPath) {
        ++shown;
        pages = report->pageCount();
        shownTitle = title;
        shownPath = pdfPath;
    };
    // Nothing is shown yet: the message, no report.
    action("mnuDateiDrucken")->trigger();
    EXPECT_EQ(shown, 0);
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_EQ(ui.messages.back(), QStringLiteral("Es ist keine Erfassung oder Auswertung aktiv."));

    // The contact list prints as it is.
    action("mnuSystemanbieter")->trigger();
    action("Drucken")->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_GE(pages, 1);
    EXPECT_EQ(shownTitle, session.project.name);
    // The suggested file lies in the project's folder and joins the project name with the name of
    // the table, here the contacts.
    EXPECT_EQ(
        shownPath,
        QDir(session.project.folder).filePath(session.project.name + QStringLiteral(" - Kontakte.pdf")));
}

// No project is opened: these captions are there as soon as the window is built.
TEST_F(MainWindowTest, menuCaptionsAndTheirAccessKeys) {
    EXPECT_EQ(action("mnuSystemanbieter")->text(), QStringLiteral("&Kontakte verwalten"));
    EXPECT_EQ(action("mnuProjektSchutzfunktion")->text(), QStringLiteral("&Berechtigungen"));
    EXPECT_EQ(action("mnuProjektEigenschaftenBilder")->text(), QStringLiteral("B&ildverwaltung"));
    EXPECT_EQ(action("mnuProgrammParameter")->text(), QStringLiteral("&Programmparameter"));

    // Within each menu of the menu bar every access key leads to one item only.
    const auto accessKey = [](const QString& text) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
    };
    for (QAction* top : window->menuBar()->actions()) {
        QMenu* menu = top->menu();
        ASSERT_NE(menu, nullptr);
        QHash<QChar, QString> seen;
        // Only the direct entries are compared, since a submenu has its own set of keys.
        for (QAction* a : menu->actions()) {
            const QChar key = accessKey(a->text());
            // Separators and entries without a key can't clash. The recent file slots are left out
            // by their name.
            if (a->isSeparator() || key.isNull() ||
                a->objectName().startsWith(QLatin1String("DateiVorhandeneOeffnen"))) {
                continue;
            }
            EXPECT_FALSE(seen.contains(key)) << qPrintable(menu->title()) << ": "
                                             << qPrintable(seen.value(key)) << " / " << qPrintable(a->text());
            seen.insert(key, a->text());
        }
    }
}

// No access key leads to two places at once: not in a menu or submenu, and not between the menu
// bar and the controls of the workspace in any of its modes.
TEST_F(MainWindowTest, everyAccessKeyLeadsToOnePlace) {
    // The menus are checked once, before any project is open. The prefix names the recent file
    // slots.
    for (QAction* top : window->menuBar()->actions()) {
        ASSERT_NE(top->menu(), nullptr);
        test::checkMenu(top->menu(), QStringLiteral("DateiVorhandeneOeffnen"));
    }
    open(project(QStringLiteral("p.awx")));
    namespace Mode = aw::workspace::Mode;
    const auto check = [this](const char* where) {
        // Lets pending events run first, so that the controls are examined in the state the user
        // would see.
        QCoreApplication::processEvents();
        EXPECT_EQ(aw::test::repeatedAccessKeys(window, window->menuBar()), QStringList()) << where;
    };
    check("background");
    action("mnuMerkmalskatalogVerwalten")->trigger();
    for (const QString& key : {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")}) {
        // A key without a node in this tree is passed over.
        if (workspace::TreeNode* node = workspace->tree.find(key)) {
            workspace->tree.select(node);
            workspace->showNode(node);
            // Both tabs are brought to the front in turn, as each has controls of its own to
            // compare with the menu bar.
            for (int tab = 0; tab < 2; ++tab) {
                workspace->selectViewTab(1, tab);
                // The temporary text behind qPrintable lives until the call has returned, so the
                // plain pointer is good for the whole check.
                check(qPrintable(QStringLiteral("checklist %1 tab %2").arg(key).arg(tab)));
            }
        }
    }
    workspace->presetProfile = {requirement, QStringLiteral("Soll")};
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(Mode::RequirementEntry), 0);
    workspace->showNode(workspace->tree.find(QStringLiteral("K1")));
    check("requirement entry");
    workspace->presetProfile = {vendor, QStringLiteral("Anbieter")};
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(Mode::PerformanceEntry), 0);
    check("performance entry");
    // The evaluation asks for its requirement profile through this hook, so it can be entered here
    // without a dialog.
    workspace->hooks.chooseProfile = [this](workspace::ProfileRequest) {
        return workspace::ProfileChoice{requirement, QStringLiteral("Soll")};
    };
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(Mode::Evaluation), 0);
    check("evaluation");
    action("mnuSystemanbieter")->trigger();
    check("contacts");
}

// The title has two labels, one for a single line and one that wraps, and one of them is visible
// at a time. Which one depends on whether the title fits.
TEST_F(MainWindowTest, longTitlesAreWrappedInTheBackgroundWindow) {
    open(project(QStringLiteral("p.awx"), {{core::ProjectParameter::Title, "Kurz"},
                                           {core::ProjectParameter::Subtitle, "Untertitel"}}));
    // Fetched once and used across both opens: the window stays the same and only its content is
    // renewed.
    BackgroundWindow* bg = window->backgroundWindow();
    EXPECT_TRUE(bg->titleLabel()->isVisible());
    EXPECT_FALSE(bg->wrappedTitleLabel()->isVisible());
    EXPECT_EQ(bg->titleLabel()->text(), QStringLiteral("Kurz"));
    EXPECT_EQ(bg->subtitleLabel()->text(), QStringLiteral("Untertitel"));

    open(project(QStringLiteral("q.awx"),
                 {{core::ProjectParameter::Title, "Ein sehr langer Projekttitel, der nie und nimmer auf eine "
                                                  "einzige Zeile des Hintergrunds passt"}}));
    // The short title was shown before, so this also proves that the single-line label is hidden
    // again and not just left unused.
    EXPECT_FALSE(bg->titleLabel()->isVisible());
    EXPECT_TRUE(bg->wrappedTitleLabel()->isVisible());
}

} // namespace aw::ui
