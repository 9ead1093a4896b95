#pragma once

#include "exchange/WorkbookReader.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace aw::session {
class ProjectSession;
}

namespace aw::profiles {
class EntryGrid;
}

namespace aw::workspace {
class Workspace;
struct TreeNode;
} // namespace aw::workspace

namespace aw::exchange {

// The import of a vendor questionnaire that the vendor filled in: the workbook is read whole and
// checked first; then the workspace switches to performance entry of a profile chosen or created
// for it (the profile selection proposes the workbook's name), walks every chapter and enters each
// answer into the entry grid as if it were chosen there. The ordinary chapter saving writes the
// values. Rows that do not fit the checklist and answers that are not allowed become messages of
// the summary; they never stop the rows after them.
class ExcelImport final {
public:
    static const QString SummaryCaption; // "Zusammenfassung des Excel Import"
    static const QString SummaryHeading; // "Es sind folgende Fehler aufgetreten:"
    static const QString SuccessText;    // "Der Import wurde erfolgreich durchgeführt."

    enum class Outcome {
        Cancelled,  // no file or no profile chosen: nothing changed
        Unreadable, // the file is no workbook that can be read: nothing changed
        Imported,   // the values were entered; the summary may hold messages
    };

    ExcelImport(session::ProjectSession& session, workspace::Workspace& ws, profiles::EntryGrid& entryGrid);

    // The menu command: asks for the workbook, imports it and shows the summary or the success
    // message.
    Outcome ExcelImportDoIt();
    // The same for a workbook that is already chosen.
    Outcome importWorkbook(const QString& path);

    // The messages of the last import, in order, and the text of the summary window.
    const QStringList& messages() const { return m_messages; }
    QString summary() const;
    // Set when the new profile got a distinct name because the one asked for was taken; the
    // summary and the success message end with it.
    const QString& note() const { return m_note; }

    // Shows the summary window modally; unset, a message box with the caption shows the text.
    std::function<void(const QString& caption, const QString& text)> showSummary;

    // Whether a text from the sheet stands for the grid's text: carriage returns of the grid text
    // do not count, and single quotes of the sheet text may stand for double quotes. "-1" is
    // never equal.
    static bool Datenvergleichen(const QString& gridText, const QString& sheetText);

private:
    void Meldung(const QString& text);
    void Anzeigen();
    bool acceptedName(const QString& path) const;
    // Names in the summary each alternative or increasing feature of the shown chapter whose
    // imported answers had to be brought into line with its rule.
    void reportCorrectedFeatures();

    void ExcelImportTreeview();
    void ExcelImportTreeviewChildren(workspace::TreeNode* node);
    void importRows(workspace::TreeNode* chapter, int depth);
    QString GetDataFromExcel(int sheetRow, int what);
    QString answer(int sheetRow, int gridRow, int system);
    void report(int sheetRow, int gridRow);
    // A row of a text feature: its value cell stays blank.
    bool textValue(int gridRow) const;
    void SetzeWert(const QString& result, int gridRow);

    // The last row of the filled block of column A from A1, as the spreadsheet's Ctrl+Down finds it.
    int lastRowOfColumnA(const ReadSheet& sheet) const;
    QString cellText(int sheetRow, int column) const;

    session::ProjectSession& m_session;
    workspace::Workspace& m_ws;
    profiles::EntryGrid& m_entryGrid;

    QStringList m_messages;
    QString m_note;
    ReadWorkbook m_workbook;
    const ReadSheet* m_sheet = nullptr;
    int m_lastRowOfColumnA = 0;
    QString m_chapterText;
    // The chapters' texts without their numbers from the top level down to the chapter read.
    QStringList m_pathTexts;
    int m_rowOffset = 0;
    int m_rowCarry = 0;
};

} // namespace aw::exchange
