#pragma once

#include <QString>

namespace aw::workspace {
class Workspace;
}

namespace aw::app {

class AppContext;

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
    MainCommands(AppContext& ctx, workspace::Workspace& workspace) : m_ctx(ctx), m_workspace(workspace) {}

    void mnuDateiNeu_Click();
    void mnuDateiOeffnen_Click();
    void DateiVorhandeneOeffnen_Click(int index);
    // Saves pending changes while the workspace is shown; does nothing otherwise.
    void mnuDateiSpeichern_Click();
    void mnuDateiSpeichernUnter_Click();
    void enterMode(int mode, int anbTyp = 0);

    // The permissions of the open project. The checklist button comes back with a project that
    // allows checklist management, like the menu items.
    MenuPermissions permissions() const;

private:
    void openPath(const QString& path);

    AppContext& m_ctx;
    workspace::Workspace& m_workspace;
};

} // namespace aw::app
