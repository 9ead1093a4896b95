/*
 * Joins the session, the workspace and the windows into one running program by connecting signals
 * and filling callback members. The constructor builds the parts and runs the connect functions
 * once; from then on user actions arrive as signals of the main window or the grid and go to the
 * part that does the work. Results leave through openWorkbook for spreadsheets and presentReport
 * for printing. start() hands the window steps to app::Main and completes the main window once a
 * project is open.
 */
#include "app/ui/Application.h"

#include "app/Help.h"
#include "app/Language.h"
#include "app/Startup.h"
#include "app/ui/BackgroundWindow.h"
#include "app/ui/QtUserInterface.h"
#include "app/ui/StartAssistant.h"
#include "base/SystemFolders.h"
#include "catalog/StructureChange.h"
#include "catalog/ui/ChecklistEditFrame.h"
#include "catalog/ui/StructureChangeDialog.h"
#include "contacts/ui/ContactFrames.h"
#include "core/Weights.h"
#include "desktop/FileDialogs.h"
#include "desktop/Icons.h"
#include "desktop/ShellOpen.h"
#include "exchange/PlainWorkbook.h"
#include "exchange/ui/ImportSummaryDialog.h"
#include "printing/PlainReport.h"
#include "printing/ui/PrintPreview.h"
#include "profiles/ui/EntryCellEditor.h"
#include "profiles/ui/GridButtonOverlay.h"
#include "profiles/ui/ProfileManagerDialog.h"
#include "profiles/ui/ProfileSelectionDialog.h"
#include "session/ProjectSession.h"
#include "settings/ui/ProjectOptionsDialog.h"
#include "workspace/Mode.h"
#include "workspace/ui/GridItemModel.h"
#include "workspace/ui/WorkspaceWindow.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTableView>
#include <QToolBar>

namespace aw::ui {

// Needs an existing QApplication, which becomes the parent of the translator and the place where
// it is installed.
void Application::prepareQt(const QString& language) {
    QApplication::setApplicationName(QStringLiteral("Auswahlwerk"));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.auswahlwerk.Auswahlwerk"));
    QApplication::setWindowIcon(desktop::programIcon());
    // Numbers and dates keep the German forms the project files and their ratings are written in.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (std::unique_ptr<QTranslator> catalogue = app::Language::loadCatalogue(language)) {
        catalogue->setParent(QCoreApplication::instance());
        // installTranslator does not take ownership, so the application object set as parent keeps
        // and later deletes the catalogue; release() stops the unique_ptr from deleting it at the
        // end of this block.
        QCoreApplication::installTranslator(catalogue.release());
        return;
    }
    QtUserInterface::loadQtTranslations();
}

Application::Application(session::ProjectSession& session)
    : m_session(session), m_workspace(session), m_contacts(session, m_workspace),
      m_window(session, m_workspace), m_editor(session, m_workspace), m_links(session),
      m_entryGrid(session, m_workspace), m_memoWindow(&m_window), m_linkOpener(session),
      m_linkWindow(&m_window), m_analysis(session, m_workspace), m_printer(session, m_workspace),
      m_excel(session, m_workspace, m_entryGrid), m_excelImport(session, m_workspace, m_entryGrid),
      m_vendorFiles(session, m_workspace, m_window.commands().profileSelection),
      m_evaluationChart(session, m_workspace, m_analysis, *m_window.workspaceWindow()),
      m_explanationWindow(&m_window), m_about(&m_window),
      m_helpWindow([&session](const QString& target) { desktop::openDocument(session, target, true); },
                   &m_window) {
    // The callbacks set from here on capture this, so the object must keep its address for as long
    // as the window and the other parts can call them. connectExplanation may find
    // m_analysis.shown already set and extends it.
    installContactFrames(*m_window.workspaceWindow(), m_contacts);
    connectChecklistManagement();
    connectEntryGrid();
    connectDialogs();
    connectSession();
    connectHelp();
    connectPrinting();
    connectExplanation();
}

Application::Application(session::ProjectSession& session, QtUserInterface& ui) : Application(session) {
    // The delegated constructor has already built and wired the window, so the interface gets a
    // finished parent. `ui` must outlive this object, because the destructor still writes to it.
    m_qtUi = &ui;
    ui.setProgress(&session.progress);
    ui.setParentWidget(&m_window);
    ui.parentActivated = [this] { m_window.commands().MDIForm_Activate(); };
}

Application::~Application() {
    // Takes back what points into this object: left in place, the activation callback would run on
    // destroyed members and the interface would keep a pointer to a destroyed parent window.
    // Without `ui` there is nothing to undo.
    if (m_qtUi) {
        m_qtUi->parentActivated = nullptr;
        m_qtUi->setParentWidget(nullptr);
    }
}

// The evaluation table explains a profile's points on a double click or from the context menu.
void Application::connectExplanation() {
    m_sensitivityView = new SensitivityView(m_workspace, m_analysis, *m_window.workspaceWindow());
    m_explanationWindow.printRequested = [this](const core::PlainTable& table) {
        printPlainTables({table}, QStringLiteral("Herleitung"));
    };
    m_explanationWindow.exportRequested = [this](const core::PlainTable& table) {
        exportPlainTables({table}, QStringLiteral("Herleitung"));
    };
    m_sensitivityView->transferRequested = [this](const std::vector<std::pair<qint64, double>>& multipliers) {
        m_analysis.transferMultipliers(multipliers);
    };
    // QPointer turns null when the view is destroyed, so a late call of `shown` skips the refresh
    // instead of using a stale pointer.
    const QPointer<SensitivityView> sensitivity = m_sensitivityView;
    // The capture copies the callback set so far before the assignment replaces it; both then run,
    // the older one first. Without `previous` the earlier listener would no longer be called.
    m_analysis.shown = [previous = m_analysis.shown, sensitivity] {
        if (previous) {
            previous();
        }
        if (sensitivity) {
            sensitivity->refresh();
        }
    };
    QTableView* view = m_window.workspaceWindow()->gridView();
    QObject::connect(view, &QAbstractItemView::doubleClicked, view,
                     [this](const QModelIndex& index) { showExplanation(index.row(), index.column()); });
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, view, [this, view](const QPoint& pos) {
        const QModelIndex index = view->indexAt(pos);
        if (!index.isValid() || !isExplainable(index.row(), index.column())) {
            return;
        }
        QMenu menu(view);
        QAction* explain = menu.addAction(QCoreApplication::translate("Application", "Herleitung anzeigen…"));
        // `pos` is in viewport coordinates, as indexAt expects, and must be mapped from the
        // viewport to land under the pointer. exec() returns null when the menu is dismissed,
        // which does not match the action.
        if (menu.exec(view->viewport()->mapToGlobal(pos)) == explain) {
            showExplanation(index.row(), index.column());
        }
    });
}

bool Application::isExplainable(int row, int column) const {
    return m_workspace.activeMode == workspace::Mode::Evaluation && m_workspace.viewTab[0] == TableView &&
           m_analysis.canExplain(row, column);
}

bool Application::showExplanation(int row, int column) {
    if (!isExplainable(row, column)) {
        return false;
    }
    const std::optional<evaluation::Explanation> explanation = m_analysis.explain(row, column);
    if (!explanation) {
        return false;
    }
    m_explanationWindow.showExplanation(*explanation);
    return true;
}

// Checklist management: the editor with its explanation and link tabs.
void Application::connectPrinting() {
    // The lists are fetched when the printer asks, not now, so it reads their state at that time.
    // as_const makes list() run on a const object, which keeps the printer's access read-only.
    m_printer.explanations = [this] { return &m_entryGrid.rowExplanations(); };
    m_printer.contactList = [this] { return &std::as_const(m_contacts).list(); };
    m_printer.columnTitle = [this](int column) { return m_analysis.columnTitle(column); };
    // m_window as the context object ends each of these connections when the window is destroyed,
    // so no lambda runs after that.
    QObject::connect(&m_window, &MainWindow::printRequested, &m_window, [this] { printReport(); });
    m_excel.contactList = [this] { return &std::as_const(m_contacts).list(); };
    QObject::connect(&m_window, &MainWindow::excelExportRequested, &m_window, [this] { exportTable(); });
    QObject::connect(&m_window, &MainWindow::questionnaireRequested, &m_window,
                     [this] { exportQuestionnaire(); });
    m_excelImport.showSummary = [this](const QString& caption, const QString& text) {
        // Tested at each import, so a handler set after construction still replaces the dialog.
        if (showImportSummary) {
            showImportSummary(caption, text);
        } else {
            ImportSummaryDialog::run(caption, text, &m_window);
        }
    };
    QObject::connect(&m_window, &MainWindow::questionnaireImportRequested, &m_window,
                     [this] { importQuestionnaire(); });
    QObject::connect(&m_window, &MainWindow::vendorFileRequested, &m_window, [this](int content) {
        m_vendorFiles.mnuAnbieterversionSpeichernAnfProfil_Click(content);
    });
    QObject::connect(&m_window, &MainWindow::vendorFileImportRequested, &m_window,
                     [this] { m_vendorFiles.mnuProjektLeistungsprofilImport_Click(); });
}

namespace {

// A file name from a text: characters that no file name may hold become "_".
QString fileNameOf(const QString& text, const QString& fallback) {
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString name = text.trimmed();
    name.replace(unsafe, QStringLiteral("_"));
    return name.isEmpty() ? fallback : name;
}

} // namespace

void Application::exportTable() {
    if (sensitivityShown()) {
        exportPlainTables(m_sensitivityView->tables(), QStringLiteral("Sensitivität"));
        return;
    }
    const std::optional<exchange::Workbook> book = m_excel.tableWorkbook();
    if (!book) {
        return;
    }
    openWorkbook(*book, m_excel.workbookName());
}

// The mode and the tab alone do not tell that the workspace is on display, so `visible` is needed
// as well.
bool Application::sensitivityShown() const {
    return m_workspace.visible && m_workspace.activeMode == workspace::Mode::Evaluation &&
           m_workspace.viewTab[0] == SensitivityView::ViewTab;
}

void Application::openWorkbook(const exchange::Workbook& book, const QString& name) {
    // A temporary file named after the project and the node; one that is still open in the
    // spreadsheet program is not overwritten.
    const QString base = base::SystemFolders::tempFolder() + fileNameOf(name, QStringLiteral("Tabelle"));
    QString path = base + QStringLiteral(".xlsx");
    // A leftover file is deleted and its name used again; only one that cannot be removed moves
    // the loop on. With "Plan.xlsx" locked, "Plan (2).xlsx" is tried next, and so on until a name
    // is free.
    for (int n = 2; QFile::exists(path) && !QFile::remove(path); ++n) {
        path = base + QStringLiteral(" (%1).xlsx").arg(n);
    }
    QString error;
    if (!exchange::writeXlsx(book, path, &error)) {
        m_session.ui.message(error, base::MessageIcon::Critical);
        return;
    }
    desktop::openDocument(m_session, path, true);
}

// Both table paths, export and print, pass through this check, so an empty list ends in the
// message and not in an empty workbook or report.
bool Application::hasTables(const std::vector<core::PlainTable>& tables) {
    if (tables.empty()) {
        // Only the sensitivity view has none to give: away from the compressed comparison.
        m_session.ui.message(QCoreApplication::translate(
            "Application",
            "Die Sensitivität gibt es für die Gesamtauswertung komprimiert der Vergleichsanalyse."));
        return false;
    }
    return true;
}

void Application::exportPlainTables(const std::vector<core::PlainTable>& tables, const QString& name) {
    if (!hasTables(tables)) {
        return;
    }
    const QString workbookName = m_session.project.name + QStringLiteral(" - ") + name;
    openWorkbook(exchange::plainWorkbook(tables, name), workbookName);
}

void Application::printPlainTables(const std::vector<core::PlainTable>& tables, const QString& name) {
    if (!hasTables(tables)) {
        return;
    }
    const QString reportName = m_session.project.name + QStringLiteral(" - ") + name;
    presentReport(printing::plainReport(tables, QLatin1Char('|') + m_window.windowTitle() + QLatin1Char('|')),
                  reportName);
}

void Application::presentReport(std::unique_ptr<printing::ReportDocument> report, const QString& reportName) {
    // Suggested beside the project, named after the project and the printed node.
    const QString name = fileNameOf(reportName, QStringLiteral("Bericht"));
    // An empty project folder falls back to the general one, so that the suggested path does not
    // become relative to the current directory.
    const QString folder =
        m_session.project.folder.isEmpty() ? base::SystemFolders::projectFolder() : m_session.project.folder;
    const QString pdfPath = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    // A set handler takes the report over entirely; the return is required, since `report` is
    // empty after the move.
    if (showReport) {
        showReport(std::move(report), m_session.project.name, pdfPath);
        return;
    }
    PrintPreview preview(std::move(report), m_session.project.name, pdfPath, &m_window);
    preview.run();
}

void Application::exportQuestionnaire() {
    // The target is chosen before the workbook is built, so a cancelled dialog costs no work.
    // Unlike openWorkbook, this writes to exactly the chosen path and opens nothing afterwards.
    const QString path = desktop::DatenbankAuswaehlen(m_session, 4);
    if (path.isEmpty()) {
        return;
    }
    const std::optional<exchange::Workbook> book = m_excel.questionnaireWorkbook();
    if (!book) {
        return;
    }
    QString error;
    if (!exchange::writeXlsx(*book, path, &error)) {
        m_session.ui.message(error, base::MessageIcon::Critical);
        return;
    }
    m_session.ui.message(
        QCoreApplication::translate("Application", "Die Checkliste wurde erfolgreich in %1 exportiert.")
            .arg(path));
}

void Application::importQuestionnaire() {
    if (!m_session.project.isOpen()) {
        return;
    }
    m_excelImport.ExcelImportDoIt();
}

void Application::printReport() {
    if (sensitivityShown()) {
        printPlainTables(m_sensitivityView->tables(), QStringLiteral("Sensitivität"));
        return;
    }
    std::unique_ptr<printing::ReportDocument> report = m_printer.TabelleDrucken(m_window.windowTitle());
    if (!report) {
        return;
    }
    presentReport(std::move(report), m_printer.reportName());
}

void Application::connectChecklistManagement() {
    m_editor.connectLinkEditor(m_links);
    installChecklistFrame(*m_window.workspaceWindow(), m_editor, m_links);
    // The dialog works on the passed state by reference, and its result goes back to the editor as
    // the answer.
    m_editor.showStructureChange = [this](catalog::StructureChange& state) {
        return StructureChangeDialog::run(state, &m_window);
    };
}

// The table of a chapter: entry, viewing and checklist management's preview, with the explanation
// and link buttons of its rows.
void Application::connectEntryGrid() {
    // One object serves these three modes. Checklist mode is not among them; its preview reaches
    // the grid through showPreview below.
    for (int mode : {workspace::Mode::RequirementEntry, workspace::Mode::PerformanceEntry,
                     workspace::Mode::PerformanceView}) {
        m_workspace.setHandler(mode, &m_entryGrid);
    }
    WorkspaceWindow* workspaceView = m_window.workspaceWindow();
    workspaceView->gridResized = [this](int width) { m_entryGrid.setGridWidth(width); };
    // The weights of the evaluation's symbol view in the language of the interface; the report
    // prints them in the project's German.
    workspaceView->gridModel()->setShownText([this](int row, int col, const QString& text) {
        // Translates only the weight column of the data rows in the evaluation. The given text is
        // compared with each known label and swapped on a match; numbers and other texts pass
        // unchanged.
        if (m_workspace.activeMode != workspace::Mode::Evaluation ||
            col != evaluation::ComparisonAnalysis::MaxColumn || row < m_analysis.firstDataRow()) {
            return text;
        }
        for (int weight = 0; weight < core::WeightCount; ++weight) {
            if (text == core::weightLabel(weight)) {
                return core::shownWeightLabel(weight);
            }
        }
        return text;
    });
    m_buttons = new GridButtonOverlay(m_session, m_workspace, m_entryGrid, workspaceView->gridView());
    // A newly built table may have its rows in other places, so the buttons lying over it are
    // placed anew after each build.
    QObject::connect(&m_workspace, &workspace::Workspace::gridBuilt, m_buttons,
                     &GridButtonOverlay::PositionAllcmdButton);
    m_linkWindow.attach(m_linkOpener);
    m_buttons->showExplanation = [this](const QString& text, const QRect& rect) {
        m_memoWindow.showAt(text, rect);
    };
    m_buttons->openLinks = [this](const QStringList& lines) { m_linkOpener.LinkOeffnen(lines); };
    QObject::connect(&m_workspace, &workspace::Workspace::explanationOutdated, &m_memoWindow, &QWidget::hide);
    // The preview borrows the entry grid outside its own modes, then places the row buttons for
    // the node just shown.
    m_editor.showPreview = [this](workspace::TreeNode& node) {
        m_entryGrid.inttreAnf_NodeClickErfassung(node, 0);
        m_buttons->PositionAllcmdButton();
    };
    m_editor.resetPreview = [this] { m_entryGrid.resetClick(); };
    m_cellEditor = new EntryCellEditor(m_workspace, m_entryGrid, workspaceView->gridView());
    // An edit can change the rows under the buttons, so they are placed again then.
    QObject::connect(m_cellEditor, &EntryCellEditor::rowsChanged, m_buttons,
                     &GridButtonOverlay::PositionAllcmdButton);
    m_entryGrid.openEditor = [this](const profiles::EntryGrid::EditRequest& request) {
        m_cellEditor->open(request);
    };
    // One click signal serves all modes: entry modes pass the cell to its editor, the checklist
    // preview jumps to the feature and value of the clicked row, and other modes ignore it. Rows
    // without a navigation target do nothing.
    QObject::connect(workspaceView->gridView(), &QAbstractItemView::clicked, workspaceView,
                     [this](const QModelIndex& index) {
                         if (workspace::isEntryMode(m_workspace.activeMode)) {
                             m_cellEditor->grdAnf_Click(index.row(), index.column());
                         } else if (m_workspace.activeMode == workspace::Mode::Checklist) {
                             if (const auto target = m_entryGrid.navigationTarget(index.row())) {
                                 m_editor.grdAnf_ClickHelpVerwaltung(target->featureNumber,
                                                                     target->valuePosition);
                             }
                         }
                     });
}

void Application::connectDialogs() {
    m_window.commands().profileManager.show = [this](profiles::ProfileManager& state) {
        ProfileManagerDialog::run(state, &m_window);
    };
    m_window.commands().profileSelection.show = [this](profiles::ProfileSelection& state) {
        ProfileSelectionDialog::run(state, &m_window);
    };
    // The comparison and GAP analysis compare the profiles ticked in the selection dialog.
    m_analysis.isSelected = [this](qint64 key) {
        return m_window.commands().profileSelection.PruefeInListeEnthalten(key);
    };
    QObject::connect(&m_window, &MainWindow::aboutRequested, &m_window,
                     [this] { m_about.showFromMenu(&m_window); });
}

void Application::connectSession() {
    QObject::connect(&m_session, &session::ProjectSession::nameChanged, &m_window,
                     &MainWindow::setProjectName);
    // The picture is loaded before showBackground, which lays out what has been loaded; in the
    // other order the previous picture could be laid out.
    QObject::connect(&m_session, &session::ProjectSession::opened, &m_window, [this] {
        m_window.applyPermissions();
        m_window.backgroundWindow()->loadStartPicture();
        m_window.showBackground();
    });
    QObject::connect(&m_session, &session::ProjectSession::optionsRequested, &m_window,
                     [this] { ChangeProjektEigenschaften(m_session, 0, &m_window); });
    QObject::connect(&m_session, &session::ProjectSession::permissionsChanged, &m_window,
                     &MainWindow::applyPermissions);
    QObject::connect(&m_session, &session::ProjectSession::settingsChanged, &m_window,
                     [this] { m_workspace.refreshShownNode(); });
    QObject::connect(&m_session, &session::ProjectSession::startPictureChanged, &m_window, [this] {
        BackgroundWindow* background = m_window.backgroundWindow();
        background->loadStartPicture();
        // A hidden background (the workspace is shown) is laid out when it comes back.
        if (background->isVisible()) {
            m_window.showBackground();
        }
    });
}

void Application::connectHelp() {
    QObject::connect(&m_window, &MainWindow::helpRequested, &m_window, [this] {
        app::showHelp(m_session, app::helpPagePath(),
                      [this](const QString& page) { m_helpWindow.showPage(page); });
    });
    QObject::connect(&m_window, &MainWindow::downloadPageRequested, &m_window,
                     [this] { openDownloadPage(); });
    QObject::connect(&m_window, &MainWindow::assistantRequested, &m_window, [this] { showAssistant(); });
}

// Shared by the menu entry and the assistant, so both open the address that start() also puts into
// the menu text.
void Application::openDownloadPage() {
    desktop::openDocument(m_session, desktop::downloadAddress(m_session), true);
}

void Application::showAssistant() {
    StartAssistant assistant([this](const QString& path) { desktop::openDocument(m_session, path, true); },
                             [this] { openDownloadPage(); }, &m_window);
    assistant.setHiddenAtStart(app::assistantHiddenAtStart(m_session));
    // showOver has to return only after the user is done: the choice is read right after it, and
    // the local assistant is destroyed at the end.
    assistant.showOver(&m_window);
    // Written only when the user changed it, so a plain look at the assistant leaves the parameter
    // as it was.
    if (assistant.hiddenAtStart() != app::assistantHiddenAtStart(m_session)) {
        app::setAssistantHiddenAtStart(m_session, assistant.hiddenAtStart());
    }
}

void Application::start(const QStringList& arguments, const QString& programPath) {
    app::StartupWindows windows;
    // Only stored here; Main calls them in its own order, the main window first, so that the modal
    // splash box and the assistant have a shown window to stand over.
    windows.showSplash = [this] { m_about.showAtStart(&m_window); };
    windows.showAssistant = [this] { showAssistant(); };
    windows.showMainWindow = [this] { m_window.showMaximized(); };
    windows.fillRecentFilesMenu = [this] { m_window.fillRecentFilesMenu(); };
    // After a failed start the main window stays as it is; the user ends the program from it.
    if (app::Main(m_session, arguments, programPath, windows) == 0) {
        m_window.toolBar()->show();
        // The address is filled in once Main has loaded the program parameters. The action is used
        // directly, so "mnuHilfeDownload" must stay the name of an action that the window has.
        m_window.action(QStringLiteral("mnuHilfeDownload"))
            ->setText(QCoreApplication::translate("Application", "&Weitere Checklisten (Download von %1)")
                          .arg(desktop::downloadAddress(m_session)));
        m_window.showBackground();
    }
}

} // namespace aw::ui
