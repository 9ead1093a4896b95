#pragma once

#include "profiles/ProfileManager.h"
#include "profiles/ProfileSelection.h"

#include <QString>

namespace aw::workspace {
class Workspace;
}

namespace aw::session {
class ProjectSession;
}

namespace aw::app {

// Which menu items and toolbar buttons the open project's permissions allow.
struct MenuPermissions {
    bool performanceProfilesManageable = true; // "&Verwalten" of performance profiles
    bool checklistManageable = true;           // "&Checkliste verwalten" and the menu "&Checkliste"
    bool checklistButtonVisible = true;        // toolbar button "keyCheckliste"
    bool pictureManagementVisible = true;      // "&Bildverwaltung"
};

// The commands of the main window that work on projects and modes; the window binds its menus and
// toolbar to them.
class MainCommands final {
public:
    // Answers the workspace's questions for a profile with the selection dialog.
    MainCommands(session::ProjectSession& session, workspace::Workspace& workspace);
    ~MainCommands();
    MainCommands(const MainCommands&) = delete;
    MainCommands& operator=(const MainCommands&) = delete;

    // The profile management and selection dialogs; the window sets how they are shown.
    profiles::ProfileManager profileManager;
    profiles::ProfileSelection profileSelection;

    void mnuDateiNeu_Click();
    void mnuDateiOeffnen_Click();
    void DateiVorhandeneOeffnen_Click(int index);
    // Saves pending changes while the workspace is shown; does nothing otherwise.
    void mnuDateiSpeichern_Click();
    void mnuDateiSpeichernUnter_Click();
    void enterMode(int mode, int anbTyp = profiles::VendorProfile);
    // "&Anforderungsprofile" (tab 0), "&Verwalten" of performance profiles (1), "&GAP-Profil 1" (2)
    // and "GAP-&Profil 2" (3): the shown chapter is saved, then the profile management dialog opens
    // on that tab; a picked profile opens for entry, "An&sehen" shows every performance profile.
    void ProfileVerwaltenDoIt(int tab);
    // "&Vergleichsanalyse" and "&GAP-Analyse": the performance profiles to compare are ticked in the
    // selection dialog, then the evaluation asks for the requirement profile.
    void mnuMenuAuswertung_Click();
    void mnuMenuBenchAuswertung_Click();
    // The main window became active: while a node click of the workspace runs, the progress window
    // is shown again in front of it, so that the operation can be cancelled.
    void MDIForm_Activate();

    // The permissions of the open project. The checklist button comes back with a project that
    // allows checklist management, like the menu items.
    MenuPermissions permissions() const;

private:
    void openPath(const QString& path);
    // The profile shown for entry was deleted in the dialog: the workspace closes.
    void closeDeletedProfile();
    void startEvaluation(int selectionMode, int anbTyp);

    session::ProjectSession& m_session;
    workspace::Workspace& m_workspace;
};

// "Speichern unter": asks for the target, copies, and offers to go on with the copy.
// -1 when nothing was saved.
int SaveProjectAs(session::ProjectSession& session);

} // namespace aw::app
