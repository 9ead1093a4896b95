#pragma once

#include "app/MainCommands.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace aw::session {
class ProjectSession;
}
namespace aw::workspace {
class Workspace;
}

namespace aw::ui {

class BackgroundWindow;
class WorkspaceWindow;

// The program's main window: menus, toolbar and the MDI area with the background window and the
// workspace window. Commands go to MainCommands and the workspace.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(session::ProjectSession& session, workspace::Workspace& workspace, QWidget* parent = nullptr);
    ~MainWindow() override;
    // Captions and states of "&Rückgängig" and "&Wiederholen" (the toolbar buttons follow them).
    void UndoSetMenu();

    void setProjectName(const QString& name);
    // The caption of the workspace while it is shown (what is being entered or analysed), or empty.
    void setWorkspaceCaption(const QString& caption);
    // Start picture, title and subtitle of the open project.
    void showBackground();
    // Applies the open project's permissions to menus and toolbar.
    void applyPermissions();
    void fillRecentFilesMenu();

    // A menu item or toolbar button by its name (e.g. "mnuDateiNeu", "keyCheckliste").
    QAction* action(const QString& name) const { return m_actions.value(name); }
    QToolBar* toolBar() const { return m_toolBar; }
    WorkspaceWindow* workspaceWindow() const { return m_workspaceView; }
    BackgroundWindow* backgroundWindow() const { return m_backgroundView; }
    app::MainCommands& commands() { return m_commands; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

Q_SIGNALS:
    // "&Drucken": the application prints what the workspace shows.
    void printRequested();
    // "&Export zu Excel" and "Nur Checkliste (Excel-Format)": the spreadsheet exports.
    void excelExportRequested();
    void questionnaireRequested();
    // "&Leistungsprofil (Excel-Format)": the import of a filled questionnaire.
    void questionnaireImportRequested();
    // The vendor files: saved with the checklist only (0), with a performance profile (1) or with
    // a requirement and a performance profile (2); a vendor's performance profile imported.
    void vendorFileRequested(int content);
    void vendorFileImportRequested();
    // The help menu's items; the application shows what they ask for.
    void helpRequested();
    void downloadPageRequested();
    void assistantRequested();
    void aboutRequested();

private:
    QAction* addAction(QMenu* menu, const QString& name, const QString& caption,
                       std::function<void()> command, const QKeySequence& shortcut = {});
    void buildMenus();
    void buildFileMenu();
    void buildEditMenu();
    void buildChecklistMenus();
    void buildProjectMenus();
    void buildHelpMenu();
    void buildToolBar();
    void fitWorkspace();
    void centreBackground();
    void updateTitle();

    session::ProjectSession& m_session;
    workspace::Workspace& m_workspace;
    app::MainCommands m_commands;
    QMdiArea* m_mdi = nullptr;
    QMdiSubWindow* m_background = nullptr;
    BackgroundWindow* m_backgroundView = nullptr;
    QMdiSubWindow* m_workspaceWindow = nullptr;
    WorkspaceWindow* m_workspaceView = nullptr;
    QToolBar* m_toolBar = nullptr;
    QHash<QString, QAction*> m_actions;
    QList<QAction*> m_recent;
    QMenu* m_checklistMenu = nullptr;
    QString m_projectName;
    QString m_workspaceCaption;
};

} // namespace aw::ui
