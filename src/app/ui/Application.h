#pragma once

#include "app/ui/AboutBox.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/MainWindow.h"
#include "catalog/ChecklistEditor.h"
#include "catalog/LinkEditor.h"
#include "catalog/LinkOpener.h"
#include "catalog/ui/LinkWindow.h"
#include "catalog/ui/MemoWindow.h"
#include "contacts/Contacts.h"
#include "evaluation/ComparisonAnalysis.h"
#include "evaluation/ui/EvaluationChart.h"
#include "evaluation/ui/ExplanationWindow.h"
#include "evaluation/ui/SensitivityView.h"
#include "exchange/ExcelExport.h"
#include "exchange/ExcelImport.h"
#include "exchange/VendorFiles.h"
#include "printing/ReportPrinter.h"
#include "profiles/EntryGrid.h"
#include "workspace/Workspace.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace aw::session {
class ProjectSession;
}

namespace aw::ui {

class EntryCellEditor;
class GridButtonOverlay;
class QtUserInterface;

// The program's parts and how they are connected: the workspace with its modes (entry grid,
// checklist management, evaluation, contacts), the main window with its menus, and the windows
// they open. The program and the main-window tests build the same object.
class Application final {
public:
    // Sets up what the Qt application shows before any window: name, icon, German locale and the
    // texts in the language of the user interface ("de" or "en"): for German Qt's own German
    // texts, for English the program's English catalogue (German when it cannot be loaded).
    static void prepareQt(const QString& language);

    explicit Application(session::ProjectSession& session);
    // The same with the program's dialogs: they open over the main window, and the progress window
    // follows the session's progress.
    Application(session::ProjectSession& session, QtUserInterface& ui);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The start-up with the command-line arguments; shows the main window and, when the start
    // succeeded, the toolbar and the background window.
    void start(const QStringList& arguments, const QString& programPath);

    session::ProjectSession& session() { return m_session; }
    workspace::Workspace& workspace() { return m_workspace; }
    MainWindow& window() { return m_window; }
    profiles::EntryGrid& entryGrid() { return m_entryGrid; }
    catalog::ChecklistEditor& checklistEditor() { return m_editor; }
    evaluation::ComparisonAnalysis& analysis() { return m_analysis; }
    ExplanationWindow& explanationWindow() { return m_explanationWindow; }
    SensitivityView& sensitivityView() { return *m_sensitivityView; }
    // "Herleitung anzeigen…": the explanation of a cell of the evaluation table (grid row and
    // column); false when the cell has none (not the table view, or no profile's points).
    bool showExplanation(int row, int column);
    // The evaluation's view tab that shows the table.
    static constexpr int TableView = 2;

    // Shows a printed report; the print preview unless set otherwise (the tests look at the report).
    std::function<void(std::unique_ptr<printing::ReportDocument> report, const QString& title,
                       const QString& pdfPath)>
        showReport;
    // "&Drucken": the report of what the workspace shows, in the print preview.
    void printReport();
    // "&Export zu Excel": the table of what the workspace shows as a workbook in a temporary file,
    // opened with the desktop's spreadsheet program.
    void exportTable();
    // "Nur Checkliste (Excel-Format)": the vendor questionnaire, saved where the user chooses.
    void exportQuestionnaire();
    // Shows the summary of a questionnaire import; the summary window unless set otherwise.
    std::function<void(const QString& caption, const QString& text)> showImportSummary;
    // "&Leistungsprofil (Excel-Format)": a filled questionnaire read into a performance profile.
    void importQuestionnaire();

private:
    void connectChecklistManagement();
    void connectEntryGrid();
    void connectDialogs();
    void connectSession();
    void connectHelp();
    void connectPrinting();
    void connectExplanation();
    // Whether the evaluation shows its sensitivity view (printed and exported as its tables).
    bool sensitivityShown() const;
    void openWorkbook(const exchange::Workbook& book, const QString& name);
    // False after a message when there is no table to print or export.
    bool hasTables(const std::vector<core::PlainTable>& tables);
    void exportPlainTables(const std::vector<core::PlainTable>& tables, const QString& name);
    void printPlainTables(const std::vector<core::PlainTable>& tables, const QString& name);
    void presentReport(std::unique_ptr<printing::ReportDocument> report, const QString& reportName);
    bool isExplainable(int row, int column) const;
    void openDownloadPage();
    void showAssistant();

    session::ProjectSession& m_session;
    QtUserInterface* m_qtUi = nullptr;
    workspace::Workspace m_workspace;
    contacts::ContactsMode m_contacts;
    MainWindow m_window;
    catalog::ChecklistEditor m_editor;
    catalog::LinkEditor m_links;
    profiles::EntryGrid m_entryGrid;
    GridButtonOverlay* m_buttons = nullptr;  // owned by the grid view
    EntryCellEditor* m_cellEditor = nullptr; // owned by the grid view
    MemoWindow m_memoWindow;
    catalog::LinkOpener m_linkOpener;
    LinkWindow m_linkWindow;
    evaluation::ComparisonAnalysis m_analysis;
    printing::ReportPrinter m_printer;
    exchange::ExcelExport m_excel;
    exchange::ExcelImport m_excelImport;
    exchange::VendorFiles m_vendorFiles;
    EvaluationChart m_evaluationChart;
    ExplanationWindow m_explanationWindow;
    SensitivityView* m_sensitivityView = nullptr; // owned by the evaluation's frame
    AboutBox m_about;
    HelpWindow m_helpWindow;
};

} // namespace aw::ui
