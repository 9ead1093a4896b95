/*
 * Builds the main window: an MDI area with the background picture and the workspace as frameless
 * sub-windows, the menus, and a toolbar that mirrors menu actions. Menu commands either run
 * directly through m_commands and the workspace or leave as signals for the owner to handle.
 * Actions are registered by name in m_actions, and the toolbar, the undo captions and the
 * permissions look them up there, so the menus must be built first. Signals from the workspace and
 * the session keep the sub-windows, the title and the recent files up to date.
 */
#include "app/ui/MainWindow.h"

#include "app/ui/BackgroundWindow.h"
#include "base/Guard.h"
#include "base/SystemFolders.h"
#include "core/Twips.h"
#include "desktop/Icons.h"
#include "session/ProjectSession.h"
#include "settings/ui/PermissionsDialog.h"
#include "settings/ui/ProgramParameterDialog.h"
#include "settings/ui/ProjectOptionsDialog.h"
#include "store/RecentFiles.h"
#include "workspace/Mode.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspaceWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace aw::ui {

// Session and workspace are kept by reference and must outlive the window, whose destructor still
// uses the workspace.
MainWindow::MainWindow(session::ProjectSession& session, workspace::Workspace& workspace, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_workspace(workspace), m_commands(session, workspace) {
    setWindowTitle(QStringLiteral("Auswahlwerk"));
    const int minimum = core::twipsToPixels(5000);
    setMinimumSize(minimum, minimum);
    resize(1100, 760);

    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(QBrush(QColor(0x80, 0x80, 0x80)));
    setCentralWidget(m_mdi);

    // Created without a parent because addSubWindow wraps the widget in a sub-window that takes
    // ownership of it. Both sub-windows start hidden and appear when the workspace asks for them.
    m_backgroundView = new BackgroundWindow(session);
    m_background = m_mdi->addSubWindow(m_backgroundView, Qt::FramelessWindowHint);
    m_background->hide();

    m_workspaceView = new WorkspaceWindow(session, workspace);
    m_workspaceWindow = m_mdi->addSubWindow(m_workspaceView, Qt::FramelessWindowHint);
    m_workspaceWindow->hide();
    connect(m_workspaceView, &WorkspaceWindow::captionChanged, this, &MainWindow::setWorkspaceCaption);
    connect(&m_workspace, &workspace::Workspace::windowShown, this, [this](bool shown) {
        if (shown) {
            // Fitted before it is shown, so that it does not appear in an old size first, and
            // activated last because the background may be the active sub-window.
            fitWorkspace();
            m_workspaceWindow->show();
            m_mdi->setActiveSubWindow(m_workspaceWindow);
        } else {
            m_workspaceWindow->hide();
        }
    });
    connect(&m_workspace, &workspace::Workspace::backgroundShown, this, [this](bool shown) {
        if (shown) {
            showBackground();
        } else {
            m_background->hide();
        }
    });

    // The order matters: the toolbar looks up the menu actions by name and uses them at once, and
    // UndoSetMenu below needs the two undo actions.
    buildMenus();
    buildToolBar();
    connect(&m_session, &session::ProjectSession::recentFilesChanged, this, &MainWindow::fillRecentFilesMenu);
    // The undo history reports changes through this hook. The call after it sets the captions and
    // states for the start, before a first change has happened.
    m_workspace.undo.UndoSetMenu = [this] { UndoSetMenu(); };
    UndoSetMenu();
}

MainWindow::~MainWindow() {
    // The hook captures this window, and the workspace lives on after it, so a later undo change
    // would otherwise call into a destroyed object.
    m_workspace.undo.UndoSetMenu = nullptr;
    // The workspace window is hidden while this window goes; its caption must not come back here.
    disconnect(m_workspaceView, nullptr, this, nullptr);
}

// Copies captions and enabled states from the undo history to the two menu actions. The toolbar
// buttons take over the enabled state through the actions' changed signal, but keep their own
// texts.
void MainWindow::UndoSetMenu() {
    const workspace::UndoHistory& undo = m_workspace.undo;
    QAction* back = m_actions.value(QStringLiteral("mnuBearbeitenRueckgaengig0"));
    QAction* forward = m_actions.value(QStringLiteral("mnuBearbeitenRueckgaengig1"));
    back->setText(undo.undoCaption());
    back->setEnabled(undo.undoEnabled());
    forward->setText(undo.redoCaption());
    forward->setEnabled(undo.redoEnabled());
}

// Creates a menu entry and registers it under its name, which is both the object name and the key
// in m_actions. Names must be unique: a second action with the same name would replace the first
// in the lookup, while both stayed in the menu. An empty command leaves the entry disabled.
QAction* MainWindow::addAction(QMenu* menu, const QString& name, const QString& caption,
                               std::function<void()> command, const QKeySequence& shortcut) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
    }
    if (command) {
        // The window is the connection's context, so the command is no longer called once the
        // window is gone.
        connect(a, &QAction::triggered, this, [command = std::move(command)] { command(); });
    } else {
        // Present, but its command comes with a later part of the program.
        a->setEnabled(false);
        // applyPermissions reads this mark, so that a granted permission does not enable an entry
        // without a command.
        a->setProperty("awPending", true);
    }
    m_actions.insert(name, a);
    return a;
}

// The order of the calls is the order of the menus in the menu bar.
void MainWindow::buildMenus() {
    buildFileMenu();
    buildEditMenu();
    buildChecklistMenus();
    buildProjectMenus();
    buildHelpMenu();
}

// New, open and save go straight to m_commands. Printing, export and the vendor files are only
// announced as signals, so this window does not depend on the parts that carry them out.
void MainWindow::buildFileMenu() {
    app::MainCommands* c = &m_commands;
    QMenu* file = menuBar()->addMenu(tr("&Datei"));
    addAction(
        file, QStringLiteral("mnuDateiNeu"), tr("&Neu"), [c] { c->mnuDateiNeu_Click(); }, QKeySequence::New);
    addAction(
        file, QStringLiteral("mnuDateiOeffnen"), tr("&Öffnen"), [c] { c->mnuDateiOeffnen_Click(); },
        QKeySequence::Open);
    addAction(
        file, QStringLiteral("mnuDateiSpeichern"), tr("&Speichern"), [c] { c->mnuDateiSpeichern_Click(); },
        QKeySequence::Save);
    addAction(file, QStringLiteral("mnuDateiSpeichernUnter"), tr("Speichern &unter"),
              [c] { c->mnuDateiSpeichernUnter_Click(); });
    file->addSeparator();
    addAction(
        file, QStringLiteral("mnuDateiDrucken"), tr("&Drucken"), [this] { Q_EMIT printRequested(); },
        QKeySequence::Print);
    file->addSeparator();
    addAction(file, QStringLiteral("mnuExcel"), tr("&Export zu Excel"),
              [this] { Q_EMIT excelExportRequested(); });
    QMenu* vendor = file->addMenu(tr("Datei für &Anbieter speichern"));
    // Submenus are not created by addAction, so their object names are set by hand.
    vendor->menuAction()->setObjectName(QStringLiteral("mnuAnbieterversionSpeichern"));
    addAction(vendor, QStringLiteral("mnuAnbieterversionSpeichernExcel"), tr("Nur Checkliste (Excel-Format)"),
              [this] { Q_EMIT questionnaireRequested(); });
    // The number sent with vendorFileRequested tells the three formats apart: 0 for the checklist
    // alone, 1 with the performance profile, 2 with the requirements profile as well.
    addAction(vendor, QStringLiteral("mnuAnbieterversionSpeichernAnfProfil0"),
              tr("&Nur Checkliste (Auswahlwerk-Format)"), [this] { Q_EMIT vendorFileRequested(0); });
    addAction(vendor, QStringLiteral("mnuAnbieterversionSpeichernAnfProfil1"),
              tr("Mit &Leistungsprofil (Auswahlwerk-Format)"), [this] { Q_EMIT vendorFileRequested(1); });
    addAction(vendor, QStringLiteral("mnuAnbieterversionSpeichernAnfProfil2"),
              tr("&Mit Anforderungs- und Leistungsprofil (Auswahlwerk-Format)"),
              [this] { Q_EMIT vendorFileRequested(2); });
    QMenu* import = file->addMenu(tr("Datei von Anbieter &importieren"));
    import->menuAction()->setObjectName(QStringLiteral("mnuProjektLeistungsprofilImportParent"));
    addAction(import, QStringLiteral("mnuProjektLeistungsprofilImport0"),
              tr("&Leistungsprofil (Excel-Format)"), [this] { Q_EMIT questionnaireImportRequested(); });
    addAction(import, QStringLiteral("mnuProjektLeistungsprofilImport1"),
              tr("Leistungsprofil (&Auswahlwerk-Format)"), [this] { Q_EMIT vendorFileImportRequested(); });
    file->addSeparator();
    // The entries for recent files are created once, empty and hidden, to hold their place between
    // the separators. fillRecentFilesMenu later gives them text and shows as many as are needed.
    // Each command captures its index by value, so entry i opens the file at position i.
    for (int i = 0; i < store::RecentMenuItems; ++i) {
        QAction* a = addAction(file, QStringLiteral("DateiVorhandeneOeffnen%1").arg(i), QString(),
                               [c, i] { c->DateiVorhandeneOeffnen_Click(i); });
        a->setVisible(false);
        m_recent << a;
    }
    file->addSeparator();
    // Goes through closeEvent like the title bar's button, so the workspace can save or refuse
    // first.
    addAction(file, QStringLiteral("DateiBeenden"), tr("&Beenden"), [this] { close(); });
}

void MainWindow::buildEditMenu() {
    app::MainCommands* c = &m_commands;
    QMenu* edit = menuBar()->addMenu(tr("&Bearbeiten"));
    // Undo and redo share one method of the workspace: 0 steps back and 1 steps forward, matching
    // the digit at the end of the action names.
    addAction(
        edit, QStringLiteral("mnuBearbeitenRueckgaengig0"), tr("&Rückgängig"),
        [this] { m_workspace.undoOrRedo(0); }, QKeySequence(Qt::CTRL | Qt::Key_Z));
    addAction(
        edit, QStringLiteral("mnuBearbeitenRueckgaengig1"), tr("&Wiederholen"),
        [this] { m_workspace.undoOrRedo(1); }, QKeySequence(Qt::CTRL | Qt::Key_Y));
    edit->addSeparator();
    addAction(edit, QStringLiteral("mnuSystemanbieter"), tr("&Kontakte verwalten"),
              [c] { c->enterMode(workspace::Mode::Contacts); });
}

// "&Checkliste", "&Profile" and "&Auswertung": the commands that switch the workspace.
void MainWindow::buildChecklistMenus() {
    app::MainCommands* c = &m_commands;
    m_checklistMenu = menuBar()->addMenu(tr("&Checkliste"));
    m_checklistMenu->menuAction()->setObjectName(QStringLiteral("mnuMenuMerkmalskatalog"));
    // The menu's own action is registered by hand, since it does not come from addAction. The menu
    // is also kept in a member because applyPermissions enables or disables it as a whole.
    m_actions.insert(QStringLiteral("mnuMenuMerkmalskatalog"), m_checklistMenu->menuAction());
    addAction(m_checklistMenu, QStringLiteral("mnuMerkmalskatalogVerwalten"), tr("&Checkliste verwalten"),
              [c] { c->enterMode(workspace::Mode::Checklist); });

    QMenu* profiles = menuBar()->addMenu(tr("&Profile"));
    addAction(profiles, QStringLiteral("mnuMenuAnforderungsprofile"), tr("&Anforderungsprofile"),
              [c] { c->ProfileVerwaltenDoIt(profiles::ProfileManager::Requirements); });
    QMenu* vendors = profiles->addMenu(tr("&Leistungsprofile-Anbieter"));
    addAction(vendors, QStringLiteral("mnuMenuLeistungsprofilverwaltung"), tr("&Verwalten"),
              [c] { c->ProfileVerwaltenDoIt(profiles::ProfileManager::Performance); });
    // Viewing enters a workspace mode of its own with the vendor profile, whereas the managing
    // entries go through ProfileVerwaltenDoIt with the kind of profile.
    addAction(vendors, QStringLiteral("mnuMenuLeistungsprofileBeauskunftung"), tr("&Ansehen"),
              [c] { c->enterMode(workspace::Mode::PerformanceView, profiles::VendorProfile); });
    addAction(profiles, QStringLiteral("mnuProfil2"), tr("&GAP-Profil 1"),
              [c] { c->ProfileVerwaltenDoIt(profiles::ProfileManager::Gap1); });
    addAction(profiles, QStringLiteral("mnuProfil3"), tr("GAP-&Profil 2"),
              [c] { c->ProfileVerwaltenDoIt(profiles::ProfileManager::Gap2); });

    QMenu* evaluation = menuBar()->addMenu(tr("&Auswertung"));
    addAction(evaluation, QStringLiteral("mnuMenuAuswertung"), tr("&Vergleichsanalyse"),
              [c] { c->mnuMenuAuswertung_Click(); });
    addAction(evaluation, QStringLiteral("mnuMenuBenchAuswertung"), tr("&GAP-Analyse"),
              [c] { c->mnuMenuBenchAuswertung_Click(); });
}

void MainWindow::buildProjectMenus() {
    // The project's options and permissions work on the open project, after its pending changes
    // were saved.
    const auto projectCommand = [this](std::function<void()> command) {
        // Returns a new command around the given one, so the checks run at each click and not
        // while the menu is built.
        return [this, command = std::move(command)] {
            if (!m_session.project.isOpen()) {
                return;
            }
            // When the pending changes cannot be saved, the command is dropped, and its dialog
            // does not open over unsaved data.
            if (!m_workspace.SaveData()) {
                return;
            }
            command();
        };
    };
    // The entries for options, rating system, contact data and pictures open the same dialog and
    // differ only in the tab number passed on.
    const auto options = [this, projectCommand](int tab) {
        return projectCommand([this, tab] { ChangeProjektEigenschaften(m_session, tab, this); });
    };

    QMenu* extras = menuBar()->addMenu(tr("&Extras"));
    addAction(extras, QStringLiteral("mnuProjektEigenschaften"), tr("&Optionen"), options(0));
    addAction(extras, QStringLiteral("mnuProjektEigenschaftenBewertung"), tr("&Bewertungssystem"),
              options(1));
    addAction(extras, QStringLiteral("mnuProjektEigenschaftenKontakt"), tr("&Kontaktdaten"), options(2));
    // Connected without the wrapper, so it also works with no project open and does not save the
    // workspace first.
    addAction(extras, QStringLiteral("mnuProgrammParameter"), tr("&Programmparameter"),
              [this] { ChangeProgrammParameter(m_session, this); });

    QMenu* admin = menuBar()->addMenu(tr("&Systemverwaltung"));
    addAction(admin, QStringLiteral("mnuProjektSchutzfunktion"), tr("&Berechtigungen"),
              projectCommand([this] { ChangeProjektSicherheit(m_session, this); }));
    addAction(admin, QStringLiteral("mnuProjektEigenschaftenBilder"), tr("B&ildverwaltung"), options(4));
}

void MainWindow::buildHelpMenu() {
    QMenu* help = menuBar()->addMenu(tr("&?"));
    addAction(
        help, QStringLiteral("mnuHilfeHilfe"), tr("&Hilfe"), [this] { Q_EMIT helpRequested(); },
        QKeySequence::HelpContents);
    addAction(help, QStringLiteral("mnuHilfeDownload"), QString(),
              [this] { Q_EMIT downloadPageRequested(); });
    addAction(help, QStringLiteral("mnuHilfeAssistent"), tr("&Startassistent"),
              [this] { Q_EMIT assistantRequested(); });
    addAction(help, QStringLiteral("mnuHilfeInfo"), tr("&Info über Auswahlwerk"),
              [this] { Q_EMIT aboutRequested(); });
}

void MainWindow::buildToolBar() {
    m_toolBar = addToolBar(QStringLiteral("tbarMain"));
    m_toolBar->setObjectName(QStringLiteral("tbarMain"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setMovable(false);
    // Starts hidden, so whoever starts the program decides when the toolbar appears.
    m_toolBar->hide();

    // One toolbar button: key selects the icon and becomes the object name, text and tip are
    // untranslated, and action names the menu action that does the work.
    struct Button {
        const char* key;
        const char* text;
        const char* tip;
        const char* action;
    };
    // QT_TRANSLATE_NOOP only marks the texts for the translation tools; the loop translates them
    // at run time in the same "MainWindow" context. Each action name here must already be
    // registered in m_actions, because the loop uses the result of the lookup without a null
    // check.
    const Button buttons[] = {
        {"Neu", QT_TRANSLATE_NOOP("MainWindow", "Neu"), QT_TRANSLATE_NOOP("MainWindow", "Neue Datei"),
         "mnuDateiNeu"},
        {"Oeffnen", QT_TRANSLATE_NOOP("MainWindow", "Öffnen"),
         QT_TRANSLATE_NOOP("MainWindow", "Datei öffnen"), "mnuDateiOeffnen"},
        {"Speichern", QT_TRANSLATE_NOOP("MainWindow", "Speichern"),
         QT_TRANSLATE_NOOP("MainWindow", "Datei speichern"), "mnuDateiSpeichern"},
        {"Drucken", QT_TRANSLATE_NOOP("MainWindow", "Drucken"), "", "mnuDateiDrucken"},
        {"ExcelExport", QT_TRANSLATE_NOOP("MainWindow", "Excel-Export"),
         QT_TRANSLATE_NOOP("MainWindow", "Export zu Excel"), "mnuExcel"},
        {"Rueckgaengig", QT_TRANSLATE_NOOP("MainWindow", "Rückgängig"), "", "mnuBearbeitenRueckgaengig0"},
        {"Wiederholen", QT_TRANSLATE_NOOP("MainWindow", "Wiederholen"), "", "mnuBearbeitenRueckgaengig1"},
        {"keyCheckliste", QT_TRANSLATE_NOOP("MainWindow", "Checkliste"), "", "mnuMerkmalskatalogVerwalten"},
        {"keyProfile", QT_TRANSLATE_NOOP("MainWindow", "Profile"), "", "mnuMenuAnforderungsprofile"},
        {"Auswertung", QT_TRANSLATE_NOOP("MainWindow", "Vergl.-Analyse"),
         QT_TRANSLATE_NOOP("MainWindow", "Vergleichsanalyse"), "mnuMenuAuswertung"},
        {"BenchmarkingAuswertung", QT_TRANSLATE_NOOP("MainWindow", "GAP-Analyse"), "",
         "mnuMenuBenchAuswertung"},
        {"Hilfe", QT_TRANSLATE_NOOP("MainWindow", "Hilfe"), "", "mnuHilfeHilfe"},
    };
    for (const Button& b : buttons) {
        const QString key = QString::fromUtf8(b.key);
        QAction* menuAction = m_actions.value(QString::fromUtf8(b.action));
        const QString text = QCoreApplication::translate("MainWindow", b.text);
        QAction* a = m_toolBar->addAction(desktop::toolbarIcon(key), text);
        a->setObjectName(key);
        // An empty tip falls back to the button's text: "Drucken" shows "Drucken" as its tip,
        // while "Neu" shows "Neue Datei".
        a->setToolTip(*b.tip ? QCoreApplication::translate("MainWindow", b.tip) : text);
        a->setEnabled(menuAction->isEnabled());
        // A click triggers the menu action instead of a command of its own, so button and menu
        // entry cannot drift apart. The connection below carries the enabled state over each time
        // the menu action changes.
        connect(a, &QAction::triggered, menuAction, &QAction::trigger);
        connect(menuAction, &QAction::changed, a,
                [a, menuAction] { a->setEnabled(menuAction->isEnabled()); });
        // Registered under its key so that applyPermissions can find the button, as it does with
        // "keyCheckliste".
        m_actions.insert(key, a);
        if (key == QLatin1String("keyProfile")) {
            // The profile button's drop-down: managing and viewing performance profiles, the GAP profiles.
            auto* menu = new QMenu(this);
            const std::pair<const char*, const char*> items[] = {
                {"LeistungsprofilVerwalten", "mnuMenuLeistungsprofilverwaltung"},
                {"LeistungsprofilAnsehen", "mnuMenuLeistungsprofileBeauskunftung"},
                {"IstProfilSystem", "mnuProfil2"},
                {"IstProfilOrganisation", "mnuProfil3"}};
            for (const auto& [itemKey, actionName] : items) {
                QAction* target = m_actions.value(QString::fromUtf8(actionName));
                // The text is taken from the menu action once, here; afterwards only the enabled
                // state follows it.
                QAction* item = menu->addAction(target->text());
                item->setObjectName(QString::fromUtf8(itemKey));
                item->setEnabled(target->isEnabled());
                connect(item, &QAction::triggered, target, &QAction::trigger);
                connect(target, &QAction::changed, item,
                        [item, target] { item->setEnabled(target->isEnabled()); });
            }
            if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(a))) {
                button->setMenu(menu);
                // The button's main part still triggers its own action, the requirements profiles,
                // and only the arrow beside it opens the menu.
                button->setPopupMode(QToolButton::MenuButtonPopup);
            }
        }
    }
}

// Reads the list anew and spreads it over the prepared actions. Actions left over are hidden, and
// files beyond the number of actions are not shown.
void MainWindow::fillRecentFilesMenu() {
    const QList<store::RecentEntry> recent = session::ReadProjektDBs(m_session);
    for (int i = 0; i < m_recent.size(); ++i) {
        QAction* a = m_recent.at(i);
        if (i < recent.size()) {
            // A copy, because replace below changes the string in place.
            QString shortPath = recent.at(i).shortPath;
            // The number becomes the access key, and ampersands in the path are doubled so that Qt
            // shows them instead of underlining a letter: the first file C:\A&B.x becomes "&1
            // C:\A&&B.x". The tooltip holds the full path.
            a->setText(QStringLiteral("&%1 ").arg(i + 1) +
                       shortPath.replace(QLatin1Char('&'), QStringLiteral("&&")));
            a->setToolTip(recent.at(i).path);
            a->setVisible(true);
        } else {
            a->setVisible(false);
        }
    }
}

// Transfers the current permissions to the menus. Buttons and drop-down items that mirror an
// action follow by its changed signal, so only the menu side is enabled here. Visibility is not
// mirrored, which is why the checklist button is shown or hidden directly.
void MainWindow::applyPermissions() {
    const app::MenuPermissions p = m_commands.permissions();
    auto enable = [this](const char* name, bool allowed) {
        QAction* a = m_actions.value(QString::fromUtf8(name));
        // Allowed alone is not enough; an action marked as pending stays disabled.
        a->setEnabled(allowed && !a->property("awPending").toBool());
    };
    enable("mnuMenuLeistungsprofilverwaltung", p.performanceProfilesManageable);
    enable("mnuMerkmalskatalogVerwalten", p.checklistManageable);
    m_checklistMenu->menuAction()->setEnabled(p.checklistManageable);
    m_actions.value(QStringLiteral("keyCheckliste"))->setVisible(p.checklistButtonVisible);
    m_actions.value(QStringLiteral("mnuProjektEigenschaftenBilder"))->setVisible(p.pictureManagementVisible);
}

void MainWindow::setWorkspaceCaption(const QString& caption) {
    m_workspaceCaption = caption;
    updateTitle();
}

// Puts the title together anew from the stored parts, leaving out an empty part together with its
// dash: project "Demo" and caption "Profile" give "Auswahlwerk - Demo - Profile", and without a
// project it is "Auswahlwerk - Profile".
void MainWindow::updateTitle() {
    QString title = QStringLiteral("Auswahlwerk");
    if (!m_projectName.isEmpty()) {
        title += QStringLiteral(" - ") + m_projectName;
    }
    if (!m_workspaceCaption.isEmpty()) {
        title += QStringLiteral(" - ") + m_workspaceCaption;
    }
    setWindowTitle(title);
}

void MainWindow::setProjectName(const QString& name) {
    m_projectName = name;
    updateTitle();
    // The background carries texts taken from the session, so it is laid out again. The check
    // matters because showBackground would otherwise bring up a hidden background.
    if (m_background->isVisible()) {
        showBackground();
    }
}

// Does nothing without an open project. Otherwise Optimize settles the size of the view first, the
// sub-window takes that size, and only then can it be centred.
void MainWindow::showBackground() {
    if (!m_session.project.isOpen()) {
        return;
    }
    m_backgroundView->Optimize();
    m_background->resize(m_backgroundView->size());
    m_background->show();
    centreBackground();
}

void MainWindow::centreBackground() {
    const QSize area = m_mdi->viewport()->size();
    // In an area of 1000 x 700, a background of 520 x 300 goes to (240, 200). One larger than the
    // area gets negative coordinates and is cut off evenly on both sides.
    m_background->move((area.width() - m_background->width()) / 2,
                       (area.height() - m_background->height()) / 2);
}

void MainWindow::fitWorkspace() {
    // The workspace fills the whole area from its top left corner, so it covers the background
    // while it is shown.
    m_workspaceWindow->setGeometry(QRect(QPoint(0, 0), m_mdi->viewport()->size()));
}

// The sub-windows do not follow the size of the area by themselves. Both are placed again even
// while hidden.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitWorkspace();
    centreBackground();
}

// A visible workspace is asked to save first, and if that returns false the window stays open and
// the session goes on. A hidden workspace is not asked. The session ends only after the close was
// accepted, so a refused close leaves it untouched.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_workspace.visible && !m_workspace.saveBeforeClosing(true)) {
        event->ignore();
        return;
    }
    event->accept();
    m_session.endProgram();
}

} // namespace aw::ui
