#include "session/ProjectSession.h"
#include "desktop/FileDialogs.h"
#include "app/Help.h"
#include "desktop/Icons.h"
#include "desktop/ShellOpen.h"
#include "app/Startup.h"
#include "base/SystemFolders.h"
#include "app/ui/AboutBox.h"
#include "app/ui/BackgroundWindow.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtUserInterface.h"
#include "app/ui/StartAssistant.h"
#include "catalog/ChecklistEditor.h"
#include "catalog/LinkEditor.h"
#include "catalog/LinkOpener.h"
#include "catalog/StructureChange.h"
#include "catalog/ui/ChecklistEditFrame.h"
#include "catalog/ui/LinkWindow.h"
#include "catalog/ui/MemoWindow.h"
#include "catalog/ui/StructureChangeDialog.h"
#include "contacts/Contacts.h"
#include "contacts/ui/ContactFrames.h"
#include "evaluation/ComparisonAnalysis.h"
#include "evaluation/ui/EvaluationChart.h"
#include "profiles/EntryGrid.h"
#include "profiles/ui/EntryCellEditor.h"
#include "profiles/ui/GridButtonOverlay.h"
#include "profiles/ui/ProfileManagerDialog.h"
#include "profiles/ui/ProfileSelectionDialog.h"
#include "settings/ui/ProjectOptionsDialog.h"
#include "workspace/Mode.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspaceWindow.h"

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTableView>
#include <QToolBar>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Auswahlwerk"));
    QApplication::setWindowIcon(aw::desktop::programIcon());
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    aw::ui::QtUserInterface::loadQtTranslations();

    aw::ui::QtUserInterface ui;
    aw::session::ProjectSession session(ui);
    ui.setProgress(&session.progress);

    aw::workspace::Workspace workspace(session);
    aw::contacts::ContactsMode contacts(session, workspace);
    aw::ui::MainWindow window(session, workspace);
    aw::ui::installContactFrames(*window.workspaceWindow(), contacts);

    // Checklist management: the editor with its explanation and link tabs.
    aw::catalog::ChecklistEditor editor(session, workspace);
    aw::catalog::LinkEditor links(session);
    links.changeNode = [&editor] { editor.ChangeNode(); };
    links.undoSavePoint = [&editor](const QString& label) {
        if (editor.undoSavePoint) {
            editor.undoSavePoint(label);
        }
    };
    editor.loadMemo = [&links](const QString& memo) { links.load(memo); };
    editor.composeMemo = [&links](bool withExplanation, bool withLinks) {
        return links.memo(withExplanation, withLinks);
    };
    aw::ui::installChecklistFrame(*window.workspaceWindow(), editor, links);
    editor.showStructureChange = [&window](aw::catalog::StructureChange& state) {
        return aw::ui::StructureChangeDialog::run(state, &window);
    };

    // The table of a chapter: entry, viewing and checklist management's preview, with the
    // explanation and link buttons of its rows.
    aw::profiles::EntryGrid entryGrid(session, workspace);
    for (int mode : {0, 1, 3}) {
        workspace.setHandler(mode, &entryGrid);
    }
    aw::ui::WorkspaceWindow* workspaceView = window.workspaceWindow();
    workspaceView->gridResized = [&entryGrid](int width) { entryGrid.setGridWidth(width); };
    auto* buttons = new aw::ui::GridButtonOverlay(session, workspace, entryGrid, workspaceView->gridView());
    workspace.hooks.placeGridButtons = [buttons] { buttons->PositionAllcmdButton(); };
    aw::ui::MemoWindow memoWindow(&window);
    aw::catalog::LinkOpener linkOpener(session);
    aw::ui::LinkWindow linkWindow(&window);
    linkWindow.attach(linkOpener);
    buttons->showExplanation = [&memoWindow](const QString& text, const QRect& rect) {
        memoWindow.showAt(text, rect);
    };
    buttons->openLinks = [&linkOpener](const QStringList& lines) { linkOpener.LinkOeffnen(lines); };
    workspace.hooks.closeExplanationWindow = [&memoWindow] { memoWindow.hide(); };
    editor.showPreview = [&entryGrid, &workspace](aw::workspace::TreeNode& node) {
        entryGrid.inttreAnf_NodeClickErfassung(node, 0);
        if (workspace.hooks.placeGridButtons) {
            workspace.hooks.placeGridButtons();
        }
    };
    editor.resetPreview = [&entryGrid] { entryGrid.resetClick(); };
    auto* cellEditor = new aw::ui::EntryCellEditor(workspace, entryGrid, workspaceView->gridView());
    cellEditor->rowsChanged = [buttons] { buttons->PositionAllcmdButton(); };
    entryGrid.openEditor = [cellEditor](const aw::profiles::EntryGrid::EditRequest& request) {
        cellEditor->open(request);
    };
    QObject::connect(workspaceView->gridView(), &QAbstractItemView::clicked, workspaceView,
                     [&, cellEditor](const QModelIndex& index) {
                         if (aw::workspace::isEntryMode(workspace.gintModus)) {
                             cellEditor->grdAnf_Click(index.row(), index.column());
                         } else if (workspace.gintModus == aw::workspace::Mode::Checklist) {
                             if (const auto target = entryGrid.navigationTarget(index.row())) {
                                 editor.grdAnf_ClickHelpVerwaltung(target->featureNumber,
                                                                   target->valuePosition);
                             }
                         }
                     });
    window.commands().profileManager.show = [&window](aw::profiles::ProfileManager& state) {
        aw::ui::ProfileManagerDialog::run(state, &window);
    };
    window.commands().profileSelection.show = [&window](aw::profiles::ProfileSelection& state) {
        aw::ui::ProfileSelectionDialog::run(state, &window);
    };
    // The comparison and GAP analysis compare the profiles ticked in the selection dialog.
    aw::evaluation::ComparisonAnalysis analysis(session, workspace);
    analysis.isSelected = [&window](qint64 key) {
        return window.commands().profileSelection.PruefeInListeEnthalten(key);
    };
    aw::ui::EvaluationChart evaluationChart(session, workspace, analysis, *window.workspaceWindow());
    ui.setParentWidget(&window);
    ui.parentActivated = [&window] { window.commands().MDIForm_Activate(); };
    session.projectNameChanged = [&window](const QString& name) { window.setProjectName(name); };
    session.projectOpened = [&window] {
        window.applyPermissions();
        window.backgroundWindow()->loadStartPicture();
        window.showBackground();
    };
    session.showProjectOptions = [&session, &window] { aw::ui::ChangeProjektEigenschaften(session, 0, &window); };
    session.permissionsChanged = [&window] { window.applyPermissions(); };
    session.projectSettingsChanged = [&workspace] { workspace.refreshShownNode(); };
    session.startPictureChanged = [&window] {
        aw::ui::BackgroundWindow* background = window.backgroundWindow();
        background->loadStartPicture();
        // A hidden background (the workspace is shown) is laid out when it comes back.
        if (background->isVisible()) {
            window.showBackground();
        }
    };

    aw::ui::AboutBox about(&window);
    window.showAbout = [&about, &window] { about.showFromMenu(&window); };
    aw::ui::HelpWindow helpWindow([&session](const QString& target) { aw::desktop::openDocument(session, target, true); },
                                  &window);
    window.openHelp = [&session, &helpWindow] {
        aw::app::showHelp(session, aw::app::helpPagePath(),
                          [&helpWindow](const QString& page) { helpWindow.showPage(page); });
    };
    window.openDownloadPage = [&session] { aw::desktop::openDocument(session, aw::desktop::downloadAddress(session), true); };
    window.showAssistant = [&session, &window] {
        aw::ui::StartAssistant assistant(
            [&session](const QString& path) { aw::desktop::openDocument(session, path, true); }, window.openDownloadPage,
            &window);
        assistant.setHiddenAtStart(aw::app::assistantHiddenAtStart(session));
        assistant.showOver(&window);
        if (assistant.hiddenAtStart() != aw::app::assistantHiddenAtStart(session)) {
            aw::app::setAssistantHiddenAtStart(session, assistant.hiddenAtStart());
        }
    };

    aw::app::StartupWindows windows;
    windows.showSplash = [&about, &window] { about.showAtStart(&window); };
    windows.showAssistant = window.showAssistant;
    windows.showMainWindow = [&window] { window.showMaximized(); };
    windows.fillRecentFilesMenu = [&window] { window.fillRecentFilesMenu(); };
    // After a failed start the main window stays as it is; the user ends the program from it.
    if (aw::app::Main(session, QCoreApplication::arguments().mid(1), QCoreApplication::applicationFilePath(),
                      windows) == 0) {
        window.toolBar()->show();
        window.action(QStringLiteral("mnuHilfeDownload"))
            ->setText(QStringLiteral("&Weitere Checklisten (Download von ") + aw::desktop::downloadAddress(session) +
                      QStringLiteral(")"));
        window.showBackground();
    }
    const int result = QApplication::exec();
    // The window goes before the context; nothing may reach it through a hook any more.
    session.projectNameChanged = nullptr;
    session.projectOpened = nullptr;
    session.showProjectOptions = nullptr;
    session.permissionsChanged = nullptr;
    session.projectSettingsChanged = nullptr;
    session.startPictureChanged = nullptr;
    ui.parentActivated = nullptr;
    return result;
}
