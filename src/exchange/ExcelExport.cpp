/*
 * Turns the workspace's grid, or the contact list, into an in-memory workbook with cells, formats
 * and page setup. ExportToExcel checks the mode, then copies the one grid shown or walks the tree
 * below the selected node with a sheet per top-level child. ExcelSheet opens a sheet,
 * ExcelCopyPaste appends grid rows at run.nextRow and ExcelFormat finishes it; opening the next
 * sheet formats the one before, so the caller formats just the last. The steps share a Run whose
 * current sheet is the last in its list. The questionnaire works on a temporary profile that is
 * removed afterwards.
 */
#include "exchange/ExcelExport.h"

#include "base/Guard.h"
#include "core/EntryCodes.h"
#include "core/ParameterKeys.h"
#include "core/Weights.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileSelection.h"
#include "profiles/ProfileStore.h"
#include "profiles/SelectionMode.h"
#include "session/ProjectSession.h"
#include "store/Parameters.h"
#include "workspace/CatalogText.h"
#include "workspace/GridModel.h"
#include "workspace/Mode.h"
#include "workspace/NodeTree.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace aw::exchange {

using workspace::GridModel;
using workspace::TreeNode;
namespace Mode = workspace::Mode;

const QString ExcelExport::DefaultSheetPassword = QStringLiteral("tulqaxe");
const QString ExcelExport::CommentText = QStringLiteral("Grün hinterlegte Felder können ausgefüllt werden");

namespace {

// The tab of the evaluation views that shows the table, and checklist management's preview tab.
constexpr int TableTab = 2;
constexpr int PreviewTab = 0;

// Zero-based sheet columns, as Run::cell and Run::column expect them.
constexpr int ColumnA = 0;
constexpr int ColumnB = 1;
constexpr int ColumnC = 2;
constexpr int ColumnD = 3;
constexpr int ColumnE = 4;

// A number as the grid shows it ("12,5", "-3", "85%"); none for any other text.
std::optional<double> numberOf(const QString& text, bool* percent) {
    // Takes an optional minus, digits, an optional part after a decimal comma and a percent sign
    // directly behind. "12,5" gives 12.5 and "85%" gives 0.85; "1.234,5" has a dot, does not match
    // and stays text.
    static const QRegularExpression pattern(QStringLiteral("^-?\\d+(,\\d+)?(%)?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    QString digits = text.trimmed();
    *percent = !m.captured(2).isEmpty();
    if (*percent) {
        digits.chop(1);
    }
    bool ok = false;
    const double value = digits.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return *percent ? value / 100.0 : value;
}

} // namespace

// One export: the workbook being built, the current sheet and the mode's column set.
struct ExcelExport::Run {
    struct SheetBuild {
        // Merges, frozen panes, page setup and protection are set here directly; its rows and
        // columns are filled from the two members below at the end of the export.
        Sheet sheet;
        // Cells by row and column (a cell with column -1 is absent).
        std::vector<std::vector<Cell>> rows;
        // Ordered by index, so the columns are handed over from left to right. A column gets an
        // entry when it is first asked for.
        std::map<int, Column> columns;
    };

    bool questionnaire = false;
    int mode = -1;
    std::vector<SheetBuild> sheets;
    // The sheet names given so far, against which sheetName checks the next one.
    QSet<QString> names;
    // The next sheet row to write (0-based); the header takes row 0, in the evaluation rows 0 and 1.
    int nextRow = 1;
    // Set by the tree walk when the user cancels; the export then returns no workbook, even if
    // sheets are already built.
    bool cancelled = false;
    // The column set: the last column, the rotated header cells, the centred columns, the remark
    // column (-1: none).
    int lastColumn = 0;
    int rotatedFirst = -1;
    int rotatedLast = -1;
    int centredFirst = -1;
    int centredLast = -1;
    int remarkColumn = -1;
    // Texts of the header row from column A on, set together with lastColumn by ExcelFormat.
    QStringList header;
    // The evaluation: the grid columns taken (0, 1, 2, 4, 6, …) and the profiles' names.
    std::vector<int> gridColumns;
    // Per pasted value row of the questionnaire: the sheet row and the rating system of its grid row.
    std::vector<std::pair<int, int>> answerRows;
    // Performance entry: the entries the profile has answered, and whether the current sheet shows
    // any of them.
    std::optional<QSet<qint64>> answered;
    bool anyAnswer = false;

    SheetBuild& current() { return sheets.back(); }

    // Returns a cell for writing and creates it if needed, with absent cells to its left: column 4
    // of an empty row makes five entries, of which 0 to 3 keep column -1. Growing a row can move
    // its cells, so a reference into that row holds only until a column beyond its end is asked
    // for.
    Cell& cell(int row, int column) {
        std::vector<std::vector<Cell>>& rows = current().rows;
        if (static_cast<int>(rows.size()) <= row) {
            rows.resize(static_cast<size_t>(row) + 1);
        }
        std::vector<Cell>& cells = rows[static_cast<size_t>(row)];
        if (static_cast<int>(cells.size()) <= column) {
            cells.resize(static_cast<size_t>(column) + 1, Cell{-1, {}, {}, {}});
        }
        Cell& c = cells[static_cast<size_t>(column)];
        c.column = column;
        return c;
    }
    // Looks a cell up without creating it; null for a position outside the rows and for an absent
    // cell. Passes meant for existing cells use it, since cell() would add empty ones.
    const Cell* find(int row, int column) {
        const std::vector<std::vector<Cell>>& rows = current().rows;
        if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 ||
            column >= static_cast<int>(rows[static_cast<size_t>(row)].size())) {
            return nullptr;
        }
        const Cell& c = rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
        return c.column < 0 ? nullptr : &c;
    }
    // Empty for an absent cell, and also for one that holds just a number.
    QString text(int row, int column) {
        const Cell* c = find(row, column);
        return c ? c->text : QString();
    }
    Column& column(int index) {
        auto it = current().columns.find(index);
        if (it == current().columns.end()) {
            it = current().columns.emplace(index, Column{index, index, 8.43, false, std::nullopt}).first;
        }
        return it->second;
    }
};

ExcelExport::ExcelExport(session::ProjectSession& session, workspace::Workspace& ws,
                         profiles::EntryGrid& entryGrid)
    : m_session(session), m_ws(ws), m_entryGrid(entryGrid) {}

// Prepares a grid text for a cell. A leading minus, plus or equals sign gets a space in front, so
// that "=A1" is not read as a formula; "-5" becomes " -5", which numberOf trims and still takes as
// a number. Carriage returns go first, as one could otherwise hide such a sign; line feeds stay.
QString ExcelExport::NovbCR(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char('\r'));
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('='))) {
        t.prepend(QLatin1Char(' '));
    }
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    return t;
}

// Makes a text fit Excel's rules for sheet names and unique within the workbook. "Preis/Leistung"
// becomes "Preis Leistung", and a second one "Preis Leistung (2)". The caller has to add the
// result to the used names itself.
QString ExcelExport::sheetName(const QString& text, const QSet<QString>& used) {
    QString name = text;
    for (const QChar c : {u'\\', u'/', u'?', u'*', u'[', u']', u':'}) {
        name.replace(c, QLatin1Char(' '));
    }
    // Line breaks and other control characters cannot stand in a sheet's name either.
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char(' ');
        }
    }
    // At most 31 characters, never half a character.
    const qsizetype cut = name.size() > 31 && name.at(30).isHighSurrogate() ? 30 : 31;
    name = name.left(cut);
    // Nor may it begin or end with an apostrophe.
    while (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\''))) {
        // Done after the cut, because shortening can leave an apostrophe at the end. A name of
        // nothing but apostrophes shrinks to empty and gets the default below.
        name = name.startsWith(QLatin1Char('\'')) ? name.mid(1) : name.chopped(1);
    }
    if (name.trimmed().isEmpty()) {
        name = QStringLiteral("Tabelle");
    }
    // Excel takes names that differ only in case as the same, so "Kosten" and "KOSTEN" clash.
    const auto taken = [&used](const QString& candidate) {
        return std::any_of(used.begin(), used.end(), [&candidate](const QString& u) {
            return u.compare(candidate, Qt::CaseInsensitive) == 0;
        });
    };
    if (!taken(name)) {
        return name;
    }
    // The base gives up as many characters as the suffix needs: with " (2)" it keeps at most 27,
    // so the whole stays within 31. Counting goes on until a name is free.
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        const QString candidate = name.left(31 - suffix.size()) + suffix;
        if (!taken(candidate)) {
            return candidate;
        }
    }
}

// Reads the letters as digits of base 26 with A as 1 and Z as 26: "AB" gives 1 * 26 + 2 = 28.
// Upper and lower case count the same; other characters are not checked.
int ExcelExport::KonvertierenToSpalteZahl(const QString& letters) {
    int number = 0;
    for (const QChar c : letters) {
        number = number * 26 + (c.toUpper().unicode() - 64);
    }
    return number;
}

// The way back from a one-based number to at most two letters: 28 gives B from 27 % 26 = 1 and A
// from 27 / 26 = 1, together "AB". 702 is "ZZ", the last one possible; from 703 on an error is
// shown. The empty result tells the caller that there is no such column.
QString ExcelExport::KonvertierenToSpalteBuchstabe(int number) {
    if (number >= 703) {
        m_session.errors.intShowError(
            0,
            QCoreApplication::translate("ExcelExport", "Es sind nur 702 Spalten zum Excel Export erlaubt."),
            QStringLiteral("mdlExcel.KonvertierenToSpalteBuchstabe"));
        return {};
    }
    if (number < 1) {
        return {};
    }
    QString letters(QChar(65 + (number - 1) % 26));
    if ((number - 1) / 26 > 0) {
        letters.prepend(QChar(64 + (number - 1) / 26));
    }
    return letters;
}

// The configured password wins; without a parameter database or with an empty entry the default
// applies.
QString ExcelExport::sheetPassword() const {
    const QString configured =
        m_session.paramDb
            ? store::readParameter(*m_session.paramDb, true, core::ProgramParameter::QuestionnairePassword)
            : QString();
    return configured.isEmpty() ? DefaultSheetPassword : configured;
}

// The grid that copying and formatting read. For contacts it comes from a callback that may be
// unset, so callers have to check for null.
const GridModel* ExcelExport::exportedGrid() const {
    if (m_ws.activeMode == Mode::Contacts) {
        return contactList ? contactList() : nullptr;
    }
    return &m_ws.grid;
}

// Outside checklist management each node counts as a chapter. There, a node does if it has no
// parent or carries a chapter code; null does not.
bool ExcelExport::isChapterNode(TreeNode* node) const {
    if (m_ws.activeMode != Mode::Checklist) {
        return true;
    }
    return node && (!node->parent || core::isChapterCode(m_ws.GetTyp(node)));
}

std::optional<Workbook> ExcelExport::tableWorkbook() {
    return ExportToExcel(false);
}

std::optional<Workbook> ExcelExport::questionnaireWorkbook() {
    return ExportToExcel(true);
}

// Common path of both exports. Returns nothing if a check fails, the user cancels or an error is
// caught; ok is set at the very end of the guarded block, so each early return in it counts as "no
// workbook".
std::optional<Workbook> ExcelExport::ExportToExcel(bool questionnaire) {
    Run run;
    run.questionnaire = questionnaire;
    bool ok = false;
    const bool wasExporting = m_session.vendorWorkbookExport;
    // Raised before a profile is chosen or opened and put back further down to what it was. The
    // returns in the lambda leave just the lambda, so they do not skip that.
    m_session.vendorWorkbookExport = questionnaire;
    const int status = base::guarded(m_session.errors, "mdlExcel.ExportToExcel", [&] {
        // Pending input is stored first, so the export does not miss it; if that fails, the export
        // ends here.
        if (!m_ws.SaveData()) {
            return;
        }
        if (questionnaire) {
            // Performance entry of a temporary profile that the profile selection makes at once.
            profiles::ProfileSelection selection(m_session);
            QString name;
            const qint64 key =
                selection.chooseProfile(m_session.projectDb(), profiles::SelectionMode::ImportTarget, name);
            if (key < 0) {
                return;
            }
            m_ws.presetProfile = {key, name};
            if (m_ws.AnforderungsprofilDoIt(Mode::PerformanceEntry) != 0) {
                return;
            }
        } else if (!m_ws.visible) {
            m_session.ui.message(
                QCoreApplication::translate("ExcelExport", "Es ist keine Erfassung oder Auswertung aktiv."));
            return;
        }
        // Read after the questionnaire has opened its profile, since opening it can change the
        // active mode.
        run.mode = m_ws.activeMode;
        if (run.mode == Mode::PerformanceView || run.mode < Mode::RequirementEntry ||
            run.mode > Mode::Contacts) {
            m_session.ui.message(QCoreApplication::translate(
                "ExcelExport", "Diese Daten können nicht zu Excel exportiert werden."));
            return;
        }
        // May be null. The evaluation refuses that below before using it, contacts do not need a
        // node, and the branch with the tree walk checks it.
        TreeNode* selected = m_ws.tree.selected();
        if (run.mode == Mode::Evaluation) {
            if (m_ws.viewTab[0] != TableTab) {
                m_session.ui.message(QCoreApplication::translate(
                    "ExcelExport", "Die Auswertung mit Grafiken oder Symbolen kann nicht zu Excel exportiert "
                                   "werden.\nBitte wählen Sie zum Export die Tabellendarstellung."));
                return;
            }
            if (!selected || selected->key == QLatin1String("X0")) {
                m_session.ui.message(QCoreApplication::translate(
                    "ExcelExport",
                    "Bitte wählen Sie zum Excel-Export einen Bereich (z.B. Gesamtauswertung) aus."));
                return;
            }
        }
        // The project's name plus the node's text, or a fixed word for contacts, which have no
        // node.
        m_workbookName = m_session.project.name;
        if (run.mode == Mode::Contacts) {
            m_workbookName += QStringLiteral(" - Kontakte");
        } else if (selected) {
            m_workbookName += QStringLiteral(" - ") + selected->text;
        }

        bool sheetMade = false;
        // A node whose key starts with K gets a sheet with its own grid first. sheetMade then
        // leads past the single-sheet branch to the tree walk, which adds a sheet per child. This
        // first sheet is formatted when the next one is opened, or after the walk if there is
        // none.
        if (run.mode == Mode::Evaluation && selected->key.startsWith(QLatin1Char('K'))) {
            ExcelSheet(run, selected->text);
            if (!ExcelCopyPaste(run)) {
                return;
            }
            sheetMade = true;
        }
        if (run.mode == Mode::Contacts) {
            ExcelSheet(run, QStringLiteral("Kontakte"));
            if (!ExcelCopyPaste(run)) {
                return;
            }
            ExcelFormat(run);
        } else if (m_ws.activeFrame == 0 && !sheetMade && !questionnaire) {
            // With frame 0 active, the grid as it stands becomes the only sheet, and nothing below
            // the selected node is visited.
            ExcelSheet(run, selected ? selected->text : QStringLiteral("Tabelle"));
            if (!ExcelCopyPaste(run)) {
                return;
            }
            ExcelFormat(run);
        } else {
            if (!selected) {
                return;
            }
            // The checklist is walked with the preview tab set. The user's tab is put back before
            // showNode is called for the start node, so that this call works with the user's tab
            // again.
            const int savedTab = m_ws.viewTab[1];
            if (run.mode == Mode::Checklist) {
                m_ws.viewTab[1] = PreviewTab;
            }
            const int walked = TabelleExcelUntergeordnete(run, selected, 0);
            if (run.mode == Mode::Checklist) {
                m_ws.viewTab[1] = savedTab;
            }
            // The tree and the grid show the node the export started from again.
            m_ws.tree.select(selected);
            // Not needed for the questionnaire, whose workspace is hidden a few steps further
            // down.
            if (!questionnaire) {
                m_ws.showNode(selected);
            }
            // Tested after selection and tab are restored, so these are also put back when the
            // walk failed or was cancelled.
            if (walked != 0 || run.cancelled) {
                return;
            }
            if (!run.sheets.empty()) {
                ExcelFormat(run);
            }
        }
        ok = !run.sheets.empty();
    });
    m_session.progress.hide();
    if (questionnaire) {
        // The temporary profile goes again; the workspace stays hidden behind the background.
        base::guarded(m_session.errors, "mdlExcel.ExportToExcel",
                      [&] { profiles::ProfileStore::removeExcelExportLeer(m_session.projectDb()); });
        if (m_ws.visible) {
            m_ws.visible = false;
            Q_EMIT m_ws.windowShown(false);
            Q_EMIT m_ws.backgroundShown(true);
        }
    }
    m_session.vendorWorkbookExport = wasExporting;
    // An error caught above, an early return or a cancelled walk each give up the sheets built so
    // far.
    if (status != 0 || !ok || run.cancelled) {
        return std::nullopt;
    }
    Workbook book;
    book.sheets.reserve(run.sheets.size());
    for (Run::SheetBuild& build : run.sheets) {
        Sheet& sheet = build.sheet;
        sheet.rows.reserve(build.rows.size());
        // Condenses the dense build rows: absent cells and rows without cells are dropped, while
        // row.index keeps the position. If rows 0 and 5 alone have cells, two rows with the
        // indices 0 and 5 remain.
        for (size_t index = 0; index < build.rows.size(); ++index) {
            std::vector<Cell>& cells = build.rows[index];
            Row row;
            row.index = static_cast<int>(index);
            for (Cell& c : cells) {
                if (c.column >= 0) {
                    // Moves the cell out, so run must not be read for cell contents after this
                    // loop.
                    row.cells.push_back(std::move(c));
                }
            }
            if (!row.cells.empty()) {
                sheet.rows.push_back(std::move(row));
            }
        }
        for (auto& [index, column] : build.columns) {
            sheet.columns.push_back(column);
        }
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

void ExcelExport::ExcelSheet(Run& run, const QString& name) {
    base::guarded(m_session.errors, "mdlExcel.ExcelSheet", [&] {
        // The previous sheet has to be finished before the new one is appended: ExcelFormat works
        // on the last sheet, and nextRow, answerRows and anyAnswer still describe the old one
        // until they are reset below.
        if (!run.sheets.empty()) {
            ExcelFormat(run);
        }
        run.sheets.emplace_back();
        run.answerRows.clear();
        // The grid shows the lowest level for a value without answer; the stored values tell
        // whether the rows of a sheet were answered.
        run.anyAnswer = false;
        // Read once per export, at the first sheet. The optional tells "not yet read" from "read,
        // but nothing answered".
        if (run.mode == Mode::PerformanceEntry && !run.questionnaire && !run.answered) {
            run.answered =
                profiles::ProfileStore::answeredEntries(m_session.projectDb(), m_ws.catalog.vendorKey);
        }
        const QString cleaned = sheetName(name, run.names);
        run.names.insert(cleaned);
        run.current().sheet.name = cleaned;
        // The questionnaire's label lists of rating systems 1 to 5 in the hidden column IV: label i
        // of system k in row 10·k + i.
        for (int k = 1; run.questionnaire && k <= 5 && k < session::RatingSystems::Count; ++k) {
            const QStringList labels = m_session.ratings.system(k).labels;
            for (int i = 0; i < std::min<int>(10, labels.size()); ++i) {
                // cell() counts rows from 0 and Excel from 1, hence the -1: label 0 of system 2
                // goes to index 19, which is sheet row 20. Ten labels at most keep a list from
                // running into the next system's rows.
                run.cell(10 * k + i - 1, LabelColumn).text = labels.at(i);
            }
        }
        run.nextRow = run.mode == Mode::Evaluation ? 2 : 1;
    });
}

// Reads the grid below its fixed rows into text lines. Each grid row gives exactly one line, even
// an empty one, because ExcelCopyPaste works out the grid row from the line's position.
std::vector<QStringList> ExcelExport::CopyToClipboard(Run& run) {
    std::vector<QStringList> lines;
    const GridModel* grid = exportedGrid();
    if (!grid) {
        return lines;
    }
    // The last column of the contact list is left out.
    const int lastColumn = run.mode == Mode::Contacts ? grid->cols() - 1 : grid->cols();
    lines.reserve(static_cast<size_t>(std::max(0, grid->rows() - grid->fixedRows())));
    for (int r = grid->fixedRows(); r < grid->rows(); ++r) {
        QStringList line;
        for (int c = 0; c < lastColumn; ++c) {
            // From column 3 on, the evaluation takes the even grid columns and skips the odd ones:
            // 0, 1, 2, 4, 6 become the sheet columns A to E.
            if (run.mode == Mode::Evaluation && c >= 3 && c % 2 == 1) {
                continue;
            }
            // A check mark is a picture in the grid and has no text to copy, so it is written as
            // "x".
            const QString picture = grid->picture(r, c);
            if (picture == QLatin1String("checked")) {
                line << QStringLiteral("x");
            } else {
                line << NovbCR(grid->text(r, c));
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Appends the grid's rows at run.nextRow and moves that on, so calls for several nodes stack their
// rows on one sheet. Without a grid nothing is added and the call still succeeds; false means an
// error was caught.
bool ExcelExport::ExcelCopyPaste(Run& run) {
    const int status = base::guarded(m_session.errors, "mdlExcel.ExcelCopyPaste", [&] {
        const GridModel* grid = exportedGrid();
        if (!grid) {
            return;
        }
        if (run.mode == Mode::Evaluation) {
            // "Anbieter" and the profiles' names above their columns.
            run.cell(0, ColumnA).text = QStringLiteral("Anbieter");
            // Names stand in the even grid columns from 4 on and go to D, E and so on, the same
            // mapping CopyToClipboard uses for the values below them.
            int column = ColumnD;
            for (int c = 4; c < grid->cols(); c += 2) {
                run.cell(0, column++).text = NovbCR(grid->text(0, c));
            }
        }
        const int first = run.nextRow;
        const int firstGridRow = grid->fixedRows();
        const std::vector<QStringList> lines = CopyToClipboard(run);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int row = first + static_cast<int>(i);
            const QStringList& line = lines[i];
            for (int c = 0; c < line.size(); ++c) {
                const QString& text = line.at(c);
                // No cell is made for blank text, but the sheet row still counts, so later rows
                // keep their place.
                if (text.trimmed().isEmpty()) {
                    continue;
                }
                Cell& cell = run.cell(row, c);
                bool percent = false;
                // Numbers are recognised just in the value columns: from C on in the evaluation, C
                // alone in performance entry. Elsewhere a text such as "12" stays text, for
                // instance in the number column.
                const bool numeric = (run.mode == Mode::Evaluation && c >= ColumnC) ||
                                     (run.mode == Mode::PerformanceEntry && c == ColumnC);
                if (const auto value = numeric ? numberOf(text, &percent) : std::nullopt) {
                    cell.number = value;
                } else {
                    cell.text = text;
                }
            }
            const int gridRow = firstGridRow + static_cast<int>(i);
            // A closing bracket in the number column marks a question; chapter rows have none and
            // take no answer. The pair lets the second formatting pass choose the input format per
            // row.
            if (run.questionnaire && line.value(ColumnA).contains(QLatin1Char(')'))) {
                run.answerRows.emplace_back(row, m_entryGrid.getBewertungssystemProZeile(gridRow, 1));
            }
            // One answered entry is enough for the sheet, so the search stops after the first. It
            // decides later whether the rating column is shown.
            if (run.answered && !run.anyAnswer) {
                const QString key = m_entryGrid.getmstrGridInfo(0, gridRow);
                run.anyAnswer = !key.isEmpty() && run.answered->contains(key.toLongLong());
            }
        }
        run.nextRow = first + static_cast<int>(lines.size());
    });
    return status == 0;
}

// Visits the children of a node in order. At depth 0 a child opens its own sheet; deeper levels
// write on into the same one. Returns 0 when all children are done and -1 on cancel or error,
// which each calling level passes up.
int ExcelExport::TabelleExcelUntergeordnete(Run& run, TreeNode* node, int depth) {
    int result = -1;
    base::guarded(m_session.errors, "mdlExcel.TabelleExcelUntergeordnete", [&] {
        // The list is copied, so the loop does not depend on node->children staying unchanged
        // while nodes are shown. The copy holds pointers, so the nodes themselves must outlast the
        // walk.
        const std::vector<TreeNode*> children = node->children;
        if (depth == 0) {
            m_session.progress.WaitDoIt(static_cast<long>(children.size()));
        }
        for (size_t i = 0; i < children.size(); ++i) {
            TreeNode* child = children[i];
            if (run.mode == Mode::Checklist && !isChapterNode(child)) {
                continue;
            }
            // Progress counts the children of the start node; deeper levels run within the step of
            // their top node.
            if (depth == 0) {
                m_session.progress.WaitProgress(static_cast<long>(i + 1));
            }
            m_ws.tree.select(child);
            // ExcelCopyPaste reads whatever the grid shows, so the child has to be shown before
            // its rows are copied.
            m_ws.showNode(child);
            if (m_session.progress.cancelled()) {
                run.cancelled = true;
                return;
            }
            if (depth == 0) {
                ExcelSheet(run, child->text);
            }
            // The chapter's own row: its number and its text without the number.
            QString text = child->text;
            const QString number = workspace::strExtractHier(text);
            text = text.trimmed();
            run.cell(run.nextRow, ColumnA).text = NovbCR(number);
            run.cell(run.nextRow, ColumnB).text = NovbCR(text);
            ++run.nextRow;

            TreeNode* first = child->child();
            if (run.mode == Mode::Checklist) {
                // The first child decides: if it is no chapter, the grid with this chapter's
                // entries is copied, otherwise the walk goes deeper. A chapter without children
                // adds just its own row.
                if (first && !isChapterNode(first)) {
                    if (!ExcelCopyPaste(run)) {
                        return;
                    }
                } else if (first && TabelleExcelUntergeordnete(run, child, depth + 1) != 0) {
                    return;
                }
            } else if (run.mode == Mode::Evaluation) {
                // In the evaluation a child's grid is copied as a whole and its own children are
                // not visited.
                if (!ExcelCopyPaste(run)) {
                    return;
                }
            } else if (first) {
                // In the entry modes an inner node gives just its heading, and the nodes without
                // children deliver the grid rows.
                if (TabelleExcelUntergeordnete(run, child, depth + 1) != 0) {
                    return;
                }
            } else if (!ExcelCopyPaste(run)) {
                return;
            }
        }
        // Reached only when the loop has run to its end; each early return above leaves -1.
        result = 0;
    });
    return run.cancelled ? -1 : result;
}

// Formats the current sheet once its rows are complete. Later steps overwrite earlier ones: column
// formats first, then the header rows, then widths and wrapping, and at the end the pass over
// single rows. Moving a step can change which alignment wins.
void ExcelExport::ExcelFormat(Run& run) {
    base::guarded(m_session.errors, "mdlExcel.ExcelFormat", [&] {
        const GridModel* grid = exportedGrid();
        int profiles = 0;
        if (run.mode == Mode::Evaluation && grid) {
            // Counts the profiles by the same even grid columns that the copying takes: a grid of
            // 8 columns has 4 and 6, so two profiles.
            for (int c = 4; c < grid->cols(); c += 2) {
                ++profiles;
            }
        }
        run.rotatedFirst = run.rotatedLast = run.centredFirst = run.centredLast = run.remarkColumn = -1;
        switch (run.mode) {
        case Mode::RequirementEntry:
            // Columns 2 to 6 are the weights and 7 is the remark. The indices are fixed and fit
            // five weights, so another core::WeightCount needs them changed as well.
            run.lastColumn = 7;
            run.rotatedFirst = run.centredFirst = ColumnC;
            run.rotatedLast = run.centredLast = 6;
            run.remarkColumn = 7;
            run.header = {QStringLiteral("Nr."), QStringLiteral("Merkmal/Frage")};
            for (int weight = 0; weight < core::WeightCount; ++weight) {
                run.header << core::weightLabel(weight);
            }
            run.header << QStringLiteral("Bemerkung");
            break;
        case Mode::PerformanceEntry:
            run.lastColumn = ColumnE;
            run.rotatedFirst = run.centredFirst = ColumnC;
            run.rotatedLast = run.centredLast = ColumnD;
            run.remarkColumn = ColumnE;
            run.header = {QStringLiteral("Nr."), QStringLiteral("Merkmal/Frage"), QStringLiteral("Bewertung"),
                          QStringLiteral("Bewertungshinweis"), QStringLiteral("Text/Bemerkung")};
            break;
        case Mode::Checklist:
            run.lastColumn = ColumnC;
            run.remarkColumn = ColumnC;
            run.header = {QStringLiteral("Nr."), QStringLiteral("Merkmal/Frage"),
                          QStringLiteral("Bemerkung")};
            break;
        case Mode::Evaluation: {
            // Number, text and maximum plus a column per profile: two profiles make 5 columns, the
            // last with index 4. From 700 profiles on the count reaches 703; the error is shown
            // and the sheet's formatting stops here.
            const int count = 3 + profiles;
            if (KonvertierenToSpalteBuchstabe(count).isEmpty()) {
                return;
            }
            run.lastColumn = count - 1;
            run.header = {QStringLiteral("Nr."), QStringLiteral("Ebene/Merkmal/Frage"),
                          QStringLiteral("Max.")};
            for (int i = 0; i < profiles; ++i) {
                run.header << QStringLiteral("Punktzahl");
            }
            break;
        }
        case Mode::Contacts:
            run.lastColumn = 6;
            run.header = {
                QStringLiteral("Firma"),   QStringLiteral("System"), QStringLiteral("Ansprechpartner"),
                QStringLiteral("Telefon"), QStringLiteral("Fax"),    QStringLiteral("EMail"),
                QStringLiteral("Webseite")};
            break;
        default:
            return;
        }
        Sheet& sheet = run.current().sheet;
        const int headerRow = run.mode == Mode::Evaluation ? 1 : 0;
        for (int c = 0; c < run.header.size(); ++c) {
            run.cell(headerRow, c).text = run.header.at(c);
        }
        const int last = run.nextRow - 1;
        // Changes the cells that exist and the column's own format, which covers the cells without
        // an entry. It starts from the formats already set, so several calls add up. Row 0 is
        // included, so header cells are affected too.
        const auto forColumn = [&](int column, const std::function<void(CellFormat&)>& change) {
            for (int r = 0; r <= last; ++r) {
                if (const Cell* c = run.find(r, column)) {
                    change(run.cell(r, c->column).format);
                }
            }
            CellFormat f = run.column(column).format.value_or(CellFormat{});
            change(f);
            run.column(column).format = f;
        };
        if (run.mode != Mode::Contacts) {
            forColumn(ColumnA, [](CellFormat& f) { f.horizontal = HAlign::Right; });
        }
        if (run.mode == Mode::Evaluation) {
            for (int c = ColumnC; c <= run.lastColumn; ++c) {
                forColumn(c, [](CellFormat& f) {
                    f.horizontal = HAlign::Right;
                    f.numberFormat = QStringLiteral("0.0");
                });
            }
            // The last row is taken as percentages. numberOf stored "85%" as 0.85, which this
            // format shows as 85% again.
            for (int c = ColumnC; c <= run.lastColumn; ++c) {
                run.cell(last, c).format.numberFormat = QStringLiteral("0%");
            }
            // The two closing rows of the evaluation are set in bold; the lower bound protects a
            // sheet with a single row.
            for (int r = std::max(0, last - 1); r <= last; ++r) {
                for (int c = 0; c <= run.lastColumn; ++c) {
                    run.cell(r, c).format.bold = true;
                }
            }
        }
        for (int c = 0; c <= run.lastColumn; ++c) {
            forColumn(c, [](CellFormat& f) { f.vertical = VAlign::Top; });
        }
        if (run.centredFirst >= 0) {
            for (int c = run.centredFirst; c <= run.centredLast; ++c) {
                forColumn(c, [](CellFormat& f) { f.horizontal = HAlign::Center; });
            }
        }
        // Has to follow the column passes above, whose alignment also reached the header cells.
        for (int r = 0; r <= headerRow; ++r) {
            for (int c = 0; c <= run.lastColumn; ++c) {
                CellFormat& f = run.cell(r, c).format;
                f.horizontal = HAlign::Center;
                f.vertical = VAlign::Center;
                f.bold = true;
            }
        }
        // Upright headers let the narrow value columns keep their full titles; this replaces the
        // vertical centring set just before.
        if (run.rotatedFirst >= 0) {
            for (int c = run.rotatedFirst; c <= run.rotatedLast; ++c) {
                CellFormat& f = run.cell(0, c).format;
                f.vertical = VAlign::Bottom;
                f.rotation = 90;
            }
        }
        // Widths: the number column fits its texts, the text column is wide and wraps.
        if (run.mode != Mode::Contacts) {
            int widest = 4;
            for (int r = 0; r <= last; ++r) {
                widest = std::max<int>(widest, static_cast<int>(run.text(r, ColumnA).size()) + 1);
            }
            // At least 4 and at most 15 wide: a longest number of 6 characters gives 7.
            run.column(ColumnA).width = std::min(widest, 15);
            forColumn(ColumnB, [](CellFormat& f) {
                f.horizontal = HAlign::Left;
                f.wrap = true;
            });
            run.column(ColumnB).width = run.mode == Mode::Evaluation ? 50 : 60;
            if (run.remarkColumn >= 0) {
                forColumn(run.remarkColumn, [](CellFormat& f) {
                    f.horizontal = HAlign::Left;
                    f.wrap = true;
                });
                run.column(run.remarkColumn).width = 40;
            }
            if (run.centredFirst >= 0) {
                // The centred columns fit their texts (a label such as "6 ungenügend"); their headers
                // stand upright and need no width.
                for (int c = run.centredFirst; c <= run.centredLast; ++c) {
                    qsizetype widest = 3;
                    for (int r = headerRow + 1; r <= last; ++r) {
                        if (const Cell* cell = run.find(r, c)) {
                            widest = std::max(widest, cell->number ? QString::number(*cell->number).size()
                                                                   : cell->text.size());
                        }
                    }
                    // Two characters of room, at most 40 in all: "6 ungenügend" has 12 characters
                    // and gives 14.
                    run.column(c).width = static_cast<double>(std::min<qsizetype>(widest + 2, 40));
                }
            }
            if (run.mode == Mode::Evaluation) {
                run.column(ColumnC).width = 8;
                for (int c = ColumnD; c <= run.lastColumn; ++c) {
                    forColumn(c, [](CellFormat& f) { f.wrap = true; });
                    run.column(c).width = 12;
                }
            }
        } else {
            for (int c = 0; c <= run.lastColumn; ++c) {
                forColumn(c, [](CellFormat& f) { f.wrap = true; });
                run.column(c).width = 17;
            }
        }
        if (run.mode == Mode::Evaluation) {
            // "Anbieter" spans A to C and stands at the right edge, next to the first profile
            // name. Both header rows and these three columns stay in view when scrolling.
            sheet.merges.push_back({0, 0, 0, ColumnC});
            CellFormat& f = run.cell(0, ColumnA).format;
            f.horizontal = HAlign::Right;
            sheet.freezeRow = 2;
            sheet.freezeColumn = 3;
        } else {
            sheet.freezeRow = 1;
        }

        // Comes after the general formats because it overrides some of them, such as fills, locks
        // and, for the questionnaire, the width of C and the header of D.
        ExcelZellenNachtraeglichFormatierenZeile(run);

        sheet.pageSetup.landscape = true;
        sheet.pageSetup.gridlines = true;
        // Repeats the header on each printed page: two rows and the columns A to C for the
        // evaluation, one row in the other modes.
        if (run.mode == Mode::Evaluation) {
            sheet.pageSetup.titleFirstRow = 0;
            sheet.pageSetup.titleLastRow = 1;
            sheet.pageSetup.titleFirstColumn = 0;
            sheet.pageSetup.titleLastColumn = ColumnC;
        } else {
            sheet.pageSetup.titleFirstRow = 0;
            sheet.pageSetup.titleLastRow = 0;
        }
    });
}

// Second pass, which goes by the kind of row: questions are marked as input, other rows below the
// header turn grey. It can also move or clear values, so it must see the sheet after all rows are
// copied.
void ExcelExport::ExcelZellenNachtraeglichFormatierenZeile(Run& run) {
    base::guarded(m_session.errors, "mdlExcel.ExcelZellenNachtraeglichFormatierenZeile", [&] {
        Sheet& sheet = run.current().sheet;
        const int last = run.nextRow - 1;
        const int lastColumn = run.lastColumn;
        if (run.questionnaire) {
            // The hint is placed in column 5, right beside the last form column E, so it covers no
            // question.
            sheet.comment = Comment{0, 5, CommentText, true};
            // Everything from C on is unlocked first, and the row loop below locks chapter rows
            // and column D again. The other way round, those locks would be lost.
            for (int c = ColumnC; c <= lastColumn; ++c) {
                for (int r = 1; r <= last; ++r) {
                    run.cell(r, c).format.locked = false;
                }
                CellFormat f = run.column(c).format.value_or(CellFormat{});
                f.locked = false;
                run.column(c).format = f;
            }
        }
        // Goes through cell() on purpose: empty fields need a cell of their own to carry the
        // border.
        if (run.mode != Mode::Checklist) {
            for (int r = 0; r <= last; ++r) {
                for (int c = ColumnC; c <= lastColumn; ++c) {
                    CellFormat& f = run.cell(r, c).format;
                    f.bold = true;
                    f.border = true;
                }
            }
        }
        for (int r = 0; r <= last; ++r) {
            if (const Cell* b = run.find(r, ColumnB)) {
                const qsizetype length = b->text.size();
                // Text format keeps a question as it was written. Excel is known to show ##### for
                // text-formatted cells of 256 to 1024 characters, so these lengths are left out.
                if (length < 256 || length > 1024) {
                    run.cell(r, ColumnB).format.numberFormat = QStringLiteral("@");
                }
            }
            const QString a = run.text(r, ColumnA);
            // As in ExcelCopyPaste, a closing bracket in the number tells questions from chapters.
            if (a.contains(QLatin1Char(')')) && run.mode != Mode::Contacts) {
                if (run.mode == Mode::Checklist || run.mode == Mode::Evaluation) {
                    continue;
                }
                // Green marks the fields to fill in: C to H in requirement entry, but just C and E
                // in performance entry, where D holds the hint.
                for (int c = run.centredFirst; c <= run.remarkColumn; ++c) {
                    if (run.mode == Mode::PerformanceEntry && c == run.centredLast) {
                        continue;
                    }
                    run.cell(r, c).format.fill = Fill::Green;
                }
                if (run.mode == Mode::PerformanceEntry && !run.questionnaire) {
                    // Column D is hidden below, so its content moves to E and replaces what stood
                    // there; an empty D leaves E as it is. The green fill above has already
                    // created E, so fetching it does not grow the row and d stays valid.
                    Cell& d = run.cell(r, ColumnD);
                    if (!d.text.isEmpty() || d.number) {
                        Cell& e = run.cell(r, ColumnE);
                        e.text = d.text;
                        e.number = d.number;
                        d.text.clear();
                        d.number.reset();
                    }
                }
                if (run.questionnaire) {
                    // The grid's values are taken out, so that the form starts without an answer.
                    Cell& c = run.cell(r, ColumnC);
                    c.text.clear();
                    c.number.reset();
                    run.cell(r, ColumnD).format.locked = true;
                }
            } else if (!a.contains(QStringLiteral("Nr.")) && r > (run.mode == Mode::Evaluation ? 1 : 0)) {
                // Chapter and closing rows. The lock undoes the general unlocking of the
                // questionnaire above.
                for (int c = 0; c <= lastColumn; ++c) {
                    CellFormat& f = run.cell(r, c).format;
                    f.fill = Fill::Grey;
                    f.border = true;
                    f.locked = true;
                }
            }
        }
        if (run.mode == Mode::PerformanceEntry) {
            // The table hides D in either case, since its content has moved to E. C is hidden as
            // well if no entry on the sheet was answered, because it would show just the grid's
            // default levels.
            if (!run.anyAnswer && !run.questionnaire) {
                run.column(ColumnC).hidden = true;
                run.column(ColumnD).hidden = true;
            } else if (!run.questionnaire) {
                run.column(ColumnD).hidden = true;
            }
        }
        if (run.questionnaire) {
            // The answer cells: numbers with the project's decimals, or a drop-down of the row's
            // rating system.
            const int decimals = m_session.ratings.decimals();
            // Two decimals give "0.00", none gives "0".
            const QString numberFormat = decimals > 0
                                             ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))
                                             : QStringLiteral("0");
            for (const auto& [row, system] : run.answerRows) {
                CellFormat& f = run.cell(row, ColumnC).format;
                f.fill = Fill::Green;
                f.locked = false;
                // A row without a usable rating system takes a plain number instead of a choice.
                if (system <= 0 || system >= session::RatingSystems::Count) {
                    f.numberFormat = numberFormat;
                    continue;
                }
                // Labels are texts, so the cell is set to text before the list is attached.
                f.numberFormat = QStringLiteral("@");
                const int count = std::min<int>(10, m_session.ratings.system(system).labels.size());
                if (count <= 0) {
                    continue;
                }
                // Points at the rows where ExcelSheet put the labels: system 2 with five labels
                // gives $IV$20:$IV$24. Both places have to change together.
                sheet.validations.push_back(ListValidation{
                    row, row, ColumnC,
                    QStringLiteral("=$IV$%1:$IV$%2").arg(10 * system).arg(10 * system + count - 1)});
            }
            for (int r = 1; r <= last; ++r) {
                if (run.text(r, ColumnA).contains(QLatin1Char(')'))) {
                    run.cell(r, ColumnE).format.locked = false;
                }
            }
            run.cell(0, ColumnD).format.vertical = VAlign::Center;
            run.cell(0, ColumnD).format.rotation = 0;
            // Replaces the fitted width from ExcelFormat, which was measured on values that are no
            // longer in the cells.
            run.column(ColumnC).width = 20;
            run.column(ColumnD).hidden = true;
            run.column(LabelColumn).hidden = true;
            // Excel heeds the locked flags only on a protected sheet, so the locks set above take
            // effect through this line.
            sheet.protection = Protection{sheetPassword(), false};
            // Printed, a sheet is a form: the questions with their answer and remark columns on
            // each page, as wide as one page, without the hint beside them.
            sheet.pageSetup.fitToWidth = 1;
            // Ends the print at E, which leaves out the hint and the label lists further right.
            sheet.pageSetup.printLastColumn = ColumnE;
            sheet.pageSetup.footer = QStringLiteral("&L&A&RSeite &P von &N");
        }
    });
}

} // namespace aw::exchange
