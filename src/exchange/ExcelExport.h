#pragma once

#include "exchange/Workbook.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace aw::session {
class ProjectSession;
}

namespace aw::profiles {
class EntryGrid;
}

namespace aw::workspace {
class GridModel;
class Workspace;
struct TreeNode;
} // namespace aw::workspace

namespace aw::exchange {

// The spreadsheet exports of what the workspace shows: the table export of the entry grid, the
// checklist preview, the evaluation table and the contact list, and the vendor questionnaire (the
// whole checklist in performance entry, one sheet per top-level chapter, with answer cells to fill
// in). Every chapter of a walked subtree is shown by its node click first, so the sheets hold what
// the window would show for it. The result is a workbook model; writing and opening it is the
// caller's part.
class ExcelExport final {
public:
    // The sheet-protection password of the questionnaire when the program parameter is empty.
    static const QString DefaultSheetPassword;
    static const QString CommentText;       // "Grün hinterlegte Felder können ausgefüllt werden"
    static constexpr int LabelColumn = 255; // column IV: the label lists of the rating systems

    ExcelExport(session::ProjectSession& session, workspace::Workspace& ws, profiles::EntryGrid& entryGrid);

    // The contact list of the contacts mode; none when not set.
    std::function<const workspace::GridModel*()> contactList;

    // The table export of the shown mode; none after a refusal message, a cancel or an error.
    std::optional<Workbook> tableWorkbook();
    // The questionnaire: switches the workspace to performance entry of a temporary profile
    // "ExcelExportLeer", walks every chapter, removes the profile again and leaves the workspace
    // hidden. None after a cancel or an error.
    std::optional<Workbook> questionnaireWorkbook();

    // A file name without extension for the table export: the project and the exported node.
    QString workbookName() const { return m_workbookName; }

    // Cleans a cell text for the sheet: no carriage returns, a leading "-", "+" or "=" gets a
    // blank in front, double quotes become single quotes.
    static QString NovbCR(const QString& text);
    // A sheet name from a text: "\", "/", "?", "*", "[", "]", ":" and line breaks become blanks, at
    // most 31 characters, no apostrophe at either end; a name already in use (compared without
    // regard to case) gets " (2)", " (3)" …
    static QString sheetName(const QString& text, const QSet<QString>& used);
    // "A" = 1, "Z" = 26, "AA" = 27.
    static int KonvertierenToSpalteZahl(const QString& letters);
    // The letters of a column number up to 702 ("ZZ"); beyond that the error dialog and "".
    QString KonvertierenToSpalteBuchstabe(int number);

private:
    struct Run;

    std::optional<Workbook> ExportToExcel(bool questionnaire);
    void ExcelSheet(Run& run, const QString& name);
    bool ExcelCopyPaste(Run& run);
    void ExcelFormat(Run& run);
    void ExcelZellenNachtraeglichFormatierenZeile(Run& run);
    int TabelleExcelUntergeordnete(Run& run, workspace::TreeNode* node, int depth);
    std::vector<QStringList> CopyToClipboard(Run& run);

    const workspace::GridModel* exportedGrid() const;
    bool isChapterNode(workspace::TreeNode* node) const;
    QString sheetPassword() const;

    session::ProjectSession& m_session;
    workspace::Workspace& m_ws;
    profiles::EntryGrid& m_entryGrid;
    QString m_workbookName;
};

} // namespace aw::exchange
