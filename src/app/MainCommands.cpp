/*
 * Carries out the main window's commands: creating, opening and saving projects, managing profiles
 * and starting evaluations. Commands that leave the shown chapter save it first and stop when
 * SaveData refuses, so that no input is lost. Project changes go through the session's path and
 * connection, mode changes through the workspace, and the workspace in turn calls back here when
 * it needs a profile chosen. Session and workspace are held by reference and must outlive the
 * commands object.
 */
#include "app/MainCommands.h"

#include "base/Guard.h"
#include "desktop/FileDialogs.h"
#include "session/ProjectCopy.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "store/RecentFiles.h"
#include "workspace/Mode.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>

namespace aw::app {

// A project that cannot be opened ends the program, because the previous one has already been
// given up by then. Callers therefore settle on a path before they come here.
void MainCommands::openPath(const QString& path) {
    m_session.project.path = path;
    if (session::KatalogOeffnen(m_session) != 0) {
        m_session.endProgram();
    }
}

void MainCommands::mnuDateiNeu_Click() {
    base::guarded(m_session.errors, "frmMain.mnuDateiNeu_Click", [&] {
        if (!m_workspace.SaveData()) {
            return;
        }
        m_session.newProject = true;
        // The workspace shows the project that is closed now; the new project's options must not
        // draw it again against the new file.
        Q_EMIT m_session.opening();
        // Remembered before the dialog, which may point project.path at other files while it makes
        // a new one. After a cancel the earlier project is opened again from this path, as its
        // connection is closed in the next line.
        const QString remembered = m_session.project.path;
        m_session.project.db.reset();
        QString path = desktop::DatenbankNeuOeffnen(m_session, 1);
        if (path.isEmpty()) {
            path = remembered;
        }
        openPath(path);
    });
}

void MainCommands::mnuDateiOeffnen_Click() {
    base::guarded(m_session.errors, "frmMain.mnuDateiOeffnen_Click", [&] {
        if (!m_workspace.SaveData()) {
            return;
        }
        const QString path = desktop::DatenbankAuswaehlen(m_session, 0);
        if (!path.isEmpty()) {
            openPath(path);
        }
    });
}

void MainCommands::DateiVorhandeneOeffnen_Click(int index) {
    base::guarded(m_session.errors, "frmMain.DateiVorhandeneOeffnen_Click", [&] {
        if (!m_workspace.SaveData()) {
            return;
        }
        // The list is read anew at the click, so an index that no longer fits it is ignored.
        const QList<store::RecentEntry> recent = session::ReadProjektDBs(m_session);
        if (index < 0 || index >= recent.size()) {
            return;
        }
        const QString path = recent.at(index).path;
        if (path.isEmpty() || session::checkProjectFile(m_session, path, 0) != 0) {
            return;
        }
        openPath(path);
    });
}

void MainCommands::mnuDateiSpeichern_Click() {
    if (m_workspace.visible) {
        m_workspace.SaveData();
    }
}

void MainCommands::mnuDateiSpeichernUnter_Click() {
    base::guarded(m_session.errors, "frmMain.mnuDateiSpeichernUnter_Click",
                  [&] { app::SaveProjectAs(m_session); });
}

// The profile type is set first so that it is already in place when the workspace enters the mode.
// A caller that wants to keep the current type has to pass it in, since the default would replace
// it.
void MainCommands::enterMode(int mode, int anbTyp) {
    m_workspace.profileType = anbTyp;
    m_workspace.AnforderungsprofilDoIt(mode);
}

MainCommands::MainCommands(session::ProjectSession& session, workspace::Workspace& workspace)
    : profileManager(session), profileSelection(session), m_session(session), m_workspace(workspace) {
    // The workspace keeps this function with a pointer to this object; the destructor takes it
    // back so that the workspace cannot call into a destroyed one.
    m_workspace.hooks.chooseProfile = [this](workspace::ProfileRequest request) {
        const int mode = request == workspace::ProfileRequest::ImportTarget
                             ? profiles::SelectionMode::ImportTarget
                             : profiles::SelectionMode::EvaluationRequirement;
        workspace::ProfileChoice choice;
        choice.key = profileSelection.chooseProfile(m_session.projectDb(), mode, choice.name);
        // Read after chooseProfile has returned, since it belongs to the selection just made.
        choice.takenName = profileSelection.takenName();
        return choice;
    };
}

MainCommands::~MainCommands() {
    m_workspace.hooks.chooseProfile = nullptr;
}

void MainCommands::ProfileVerwaltenDoIt(int tab) {
    if (!m_session.project.isOpen()) {
        return;
    }
    if (m_workspace.visible && !m_workspace.SaveData()) {
        return;
    }
    // Refreshed before each opening, because the permissions belong to the open project and may
    // differ from those of the last one.
    profileManager.performanceManageable = permissions().performanceProfilesManageable;
    const profiles::ProfileManager::Result result = profileManager.ProfileVerwaltenDoIt(tab);
    switch (result.kind) {
    case profiles::ProfileManager::Result::Picked:
        // The preset must be there before enterMode starts the mode that uses it.
        m_workspace.presetProfile = {result.key, result.name};
        // The requirement tab leaves the profile type as it was.
        enterMode(result.workspaceMode, result.tab == profiles::ProfileManager::Requirements
                                            ? m_workspace.profileType
                                            : result.profileType);
        break;
    case profiles::ProfileManager::Result::View:
        enterMode(workspace::Mode::PerformanceView, profiles::VendorProfile);
        break;
    case profiles::ProfileManager::Result::Cancelled:
        // Leaving the dialog without a pick does not undo deletions made in it, so the profile
        // still shown for entry may be gone.
        closeDeletedProfile();
        break;
    }
}

// Applies only while a profile is shown for entry. The mode decides which key is looked up and in
// which table source: the requirement key for requirement entry, the vendor key for the other
// entry modes.
void MainCommands::closeDeletedProfile() {
    const int mode = m_workspace.activeMode;
    if (!m_workspace.visible || !workspace::isEntryMode(mode)) {
        return;
    }
    const bool requirement = mode == workspace::Mode::RequirementEntry;
    const qint64 key = requirement ? m_workspace.catalog.requirementKey : m_workspace.catalog.vendorKey;
    // Starts as true so that a lookup that fails counts as "still there" and the user's unsaved
    // input is not thrown away because of an error.
    bool exists = true;
    base::guarded(m_session.errors, "frmMain.ProfileVerwaltenDoIt", [&] {
        exists = profiles::ProfileStore::exists(
            m_session.projectDb(),
            requirement ? profiles::ProfileSource::requirements() : profiles::ProfileSource{}, key);
    });
    // The values of the chapter shown would be saved for a profile that is gone.
    if (!exists) {
        // The change mark is cleared before the signals, so that nothing reacting to them finds
        // pending changes to write.
        m_workspace.setDataChanged(false);
        Q_EMIT m_session.opening();
        Q_EMIT m_workspace.backgroundShown(true);
    }
}

void MainCommands::mnuMenuAuswertung_Click() {
    startEvaluation(profiles::SelectionMode::ComparisonProfiles, profiles::VendorProfile);
}

void MainCommands::mnuMenuBenchAuswertung_Click() {
    startEvaluation(profiles::SelectionMode::GapProfiles, profiles::ActualStateOrganisation);
}

// Both evaluations share this path and differ in the selection mode and the profile type. A result
// of -1 from the dialog means that nothing was chosen and the current mode stays; the name it
// fills in is not needed here.
void MainCommands::startEvaluation(int selectionMode, int anbTyp) {
    if (!m_session.project.isOpen()) {
        return;
    }
    if (m_workspace.visible && !m_workspace.SaveData()) {
        return;
    }
    QString name;
    if (profileSelection.chooseProfile(m_session.projectDb(), selectionMode, name) == -1) {
        return;
    }
    enterMode(workspace::Mode::Evaluation, anbTyp);
}

void MainCommands::MDIForm_Activate() {
    if (!m_workspace.nodeClickRunning()) {
        return;
    }
    // Errors are ignored: the click goes on either way.
    try {
        m_session.progress.showAgain();
    } catch (const std::exception&) {
    }
}

// Turns the project's barring flags into what the menus may offer: checklistBarred = true makes
// both checklist values false, so menu item and toolbar button change together.
MenuPermissions MainCommands::permissions() const {
    const store::Permissions& p = m_session.project.permissions;
    MenuPermissions result;
    result.performanceProfilesManageable = !p.performanceProfilesBarred;
    result.checklistManageable = !p.checklistBarred;
    result.checklistButtonVisible = !p.checklistBarred;
    result.pictureManagementVisible = !p.picturesHidden;
    return result;
}

int SaveProjectAs(session::ProjectSession& session) {
    // Pending input has to reach the current file before it is copied, or the copy would lack it.
    Q_EMIT session.saveRequested();
    const QString target = desktop::DatenbankAuswaehlen(session, 1);
    if (target.isEmpty()) {
        return -1;
    }
    if (session::CopyDatabaseFile(session, target) != 0) {
        session.ui.message(QCoreApplication::translate("MainCommands", "Fehler beim Speichern aufgetreten."),
                           base::MessageIcon::Critical);
        return -1;
    }
    // Declining keeps the original project open and still returns 0, because the copy was made.
    if (session.ui.question(QCoreApplication::translate(
                                "MainCommands", "Datenbank wurde unter %1 gespeichert. Möchten Sie nun "
                                                "mit der neuen Datenbank arbeiten?")
                                .arg(target))) {
        session.project.path = target;
        // Changes that the old file could not take (a full disk, a file no longer writable) go
        // into the new one before it is read.
        if (session::KatalogDatenbankOeffnen(session) != 0) {
            session.endProgram();
            return -1;
        }
        Q_EMIT session.saveRequested();
        if (session::KatalogOeffnen(session) != 0) {
            session.endProgram();
            return -1;
        }
    } else {
        session.ui.message(
            QCoreApplication::translate("MainCommands",
                                        "Hinweis: Sie arbeiten noch mit der ursprünglichen Datenbank: %1")
                .arg(session.project.path));
    }
    return 0;
}

} // namespace aw::app
