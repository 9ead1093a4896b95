/*
 * Carries edits of the entry grid from a click or key to the stored values, the shown cells and
 * the undo history. A click or key either changes the row at once or yields a request for the text
 * box, whose text then comes back through cellTextTyped for the cell named by remarkRow and
 * remarkColumn. A value lives twice, raw in m_gridInfo and as text or picture in the workspace
 * grid, so both have to be written together. A snapshot of the rows goes into the history before
 * they are written, since undo restores exactly what it holds.
 */
#include "base/Guard.h"
#include "core/EntryCodes.h"
#include "core/Numbers.h"
#include "core/Weights.h"
#include "profiles/EntryGrid.h"
#include "session/ProjectSession.h"
#include "workspace/Mode.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>

#include <algorithm>

namespace aw::profiles {

namespace {
// A cell holding exactly one blank takes no value and is passed over by the edits below. An empty
// cell is different: it is still open for a value.
const QString blank = QStringLiteral(" ");
}

// Writes the raw level to the table and its label to the cell. It neither saves an undo step nor
// marks the data as changed, so callers do both, the undo step beforehand.
void EntryGrid::setLevel(int row, int level) {
    m_gridInfo[static_cast<size_t>(row)].value = QString::number(level);
    m_ws.grid.setText(row, m_ws.gridSettings.firstCheckboxColumn, getPunkteText(row, level));
}

EntryGrid::EditRequest EntryGrid::grdAnf_ClickHelp(int rowNumber, int columnNumber) {
    const int mode = m_ws.activeMode;
    const int row = rowNumber;
    const int col = columnNumber;
    // Header and feature rows have an empty key, so this also keeps them from being edited.
    if (!workspace::isEntryMode(mode) || row < 0 || row >= static_cast<int>(m_gridInfo.size()) ||
        m_gridInfo[static_cast<size_t>(row)].key.isEmpty() || col < 0 || col >= m_ws.grid.cols()) {
        return {};
    }
    const workspace::GridSettings& settings = m_ws.gridSettings;
    workspace::GridModel& grid = m_ws.grid;

    if (mode == workspace::Mode::RequirementEntry && col >= settings.firstCheckboxColumn &&
        col <= settings.lastCheckboxColumn) {
        // The column's distance from the first weight column is the weight: with the first one at
        // column 4, a click on column 6 gives weight 2.
        const int weight = col - settings.firstCheckboxColumn;
        // Clicking the weight that is already set would add an undo step that changes nothing, so
        // none is saved.
        if (m_gridInfo[static_cast<size_t>(row)].value != QString::number(weight)) {
            savePoint(row, col, {row});
        }
        m_gridInfo[static_cast<size_t>(row)].value = QString::number(weight);
        grid.setForeColor(row, 1, m_session.project.optionColours[static_cast<size_t>(weight)]);
        // Sets the pictures of the whole range, so that the clicked column alone is checked. Blank
        // cells have no box and get no picture.
        for (int c = settings.firstCheckboxColumn; c <= settings.lastCheckboxColumn; ++c) {
            if (grid.text(row, c) != blank) {
                grid.setPicture(row, c, c == col ? QStringLiteral("checked") : QStringLiteral("unchecked"));
            }
        }
        m_ws.setDataChanged(true);
        return {};
    }

    const bool remark = col == settings.columnNumber;
    const bool value = mode == workspace::Mode::PerformanceEntry && col == settings.firstCheckboxColumn &&
                       grid.text(row, col) != blank;
    if (!remark && !value) {
        return {};
    }
    remarkRow = row;
    remarkColumn = col;
    // Ends the running series of keystrokes, so that typing after this click starts its own undo
    // step even in the same cell.
    m_typing.end();
    EditRequest request{true, row, col, grid.text(row, col), false};
    if (remark) {
        return request;
    }
    const int system = getBewertungssystemProZeile(row, 1);
    // Points are typed, not chosen: the whole text is selected so that the first keystroke
    // replaces the old number.
    if (system == 0) {
        request.selectAll = true;
        return request;
    }
    const int current = m_gridInfo[static_cast<size_t>(row)].value.toInt();
    const int chosen = m_session.ui.popupMenu(m_session.ratings.system(system).menuLabels, current);
    // A negative result means that nothing was chosen; the row and the history stay as they are.
    if (chosen < 0) {
        return {};
    }
    return chooseLevel(row, chosen);
}

// Shared by the pop-up menu and the keyboard. The order matters: snapshot first, then the row's
// own level, then the other values of the feature, which are derived from the level just stored.
EntryGrid::EditRequest EntryGrid::chooseLevel(int row, int level) {
    const int typ = GetMerkmalsTypByLine(row);
    const int col = m_ws.gridSettings.firstCheckboxColumn;
    // An alternative or increasing feature may change its other values even when this one stays.
    if (m_gridInfo[static_cast<size_t>(row)].value != QString::number(level) ||
        typ == core::EntryCode::IncrementalFeature || typ == core::EntryCode::AlternativeFeature) {
        // The snapshot takes all value rows of the feature, because AlternativmerkmalSicherstellen
        // may change the others too and one undo has to bring them all back.
        savePoint(row, col, valueRowsOfFeature(row));
    }
    setLevel(row, level);
    m_ws.setDataChanged(true);
    AlternativmerkmalSicherstellen(row, typ);
    // This level calls for an explanation, so the edit moves on to the remark cell of the same
    // row; the click also points remarkRow and remarkColumn there.
    if (getBewertungssystemProZeile(row, 1) == 2 && level == 1) {
        return grdAnf_ClickHelp(row, m_ws.gridSettings.columnNumber);
    }
    return {};
}

// For the cells accepted here grdAnf_ClickHelp returns an open text box and never shows the pop-up
// menu. Undo and redo rely on that when they reopen the editor.
bool EntryGrid::isTextCell(int row, int col) const {
    const int mode = m_ws.activeMode;
    if (!workspace::isEntryMode(mode) || row < 0 || row >= static_cast<int>(m_gridInfo.size()) ||
        m_gridInfo[static_cast<size_t>(row)].key.isEmpty() || col < 0 || col >= m_ws.grid.cols()) {
        return false;
    }
    return col == m_ws.gridSettings.columnNumber ||
           (mode == workspace::Mode::PerformanceEntry && typedPointsCell(row, col) &&
            m_ws.grid.text(row, col) != blank);
}

int EntryGrid::levelOfKey(int row, QChar character) const {
    if (row < 0 || row >= static_cast<int>(m_gridInfo.size()) ||
        m_gridInfo[static_cast<size_t>(row)].key.isEmpty() ||
        m_ws.grid.text(row, m_ws.gridSettings.firstCheckboxColumn) == blank) {
        return -1;
    }
    const int system = getBewertungssystemProZeile(row, 1);
    // System 0 is rated by points and has no labels to pick from; numbers beyond the known systems
    // are refused before the lookup.
    if (system <= 0 || system >= session::RatingSystems::Count) {
        return -1;
    }
    bool numeric = false;
    const int current = m_gridInfo[static_cast<size_t>(row)].value.toInt(&numeric);
    // Without a readable current level, -1 makes the search start at the first label.
    return levelOfCharacter(m_session.ratings.system(system).labels, character, numeric ? current : -1);
}

// The two empty answers differ: nullopt means that the cell does not take keys at all, while a
// closed request means that it does, whether the key changed something or matched no label.
std::optional<EntryGrid::EditRequest> EntryGrid::grdAnf_KeyPressHelp(int rowNumber, int columnNumber,
                                                                     QChar character) {
    const int row = rowNumber;
    const int col = columnNumber;
    const workspace::GridSettings& settings = m_ws.gridSettings;
    if (m_ws.activeMode == workspace::Mode::RequirementEntry) {
        // A digit or the first letter of a weight label sets the weight, as its column's click does.
        if (row < 0 || row >= static_cast<int>(m_gridInfo.size()) ||
            m_gridInfo[static_cast<size_t>(row)].key.isEmpty() || col < settings.firstCheckboxColumn ||
            col > settings.lastCheckboxColumn || m_ws.grid.text(row, col) == blank) {
            return std::nullopt;
        }
        // The labels as the column headers show them.
        QStringList weights;
        // The labels are listed in weight order, so the index found is both the weight and the
        // offset of its column. Typing 1 therefore picks weight 0, the first weight column.
        for (int w = 0; w < core::WeightCount; ++w) {
            weights << core::shownWeightLabel(w);
        }
        bool numeric = false;
        const int current = m_gridInfo[static_cast<size_t>(row)].value.toInt(&numeric);
        const int weight = levelOfCharacter(weights, character, numeric ? current : -1);
        if (weight < 0) {
            return EditRequest{};
        }
        // Going through the click keeps the undo step, colour and check marks the same for mouse
        // and keyboard.
        return grdAnf_ClickHelp(row, settings.firstCheckboxColumn + weight);
    }
    // Cells with typed points are left out through isTextCell, since a digit there is part of a
    // number and not a level.
    if (m_ws.activeMode != workspace::Mode::PerformanceEntry ||
        col != m_ws.gridSettings.firstCheckboxColumn || isTextCell(row, col) || row < 0 ||
        row >= static_cast<int>(m_gridInfo.size()) || m_gridInfo[static_cast<size_t>(row)].key.isEmpty() ||
        m_ws.grid.text(row, col) == blank) {
        return std::nullopt;
    }
    const int level = levelOfKey(row, character);
    if (level < 0) {
        return EditRequest{};
    }
    // chooseLevel does not set the edited cell itself, so it is recorded here as a click on the
    // value would do.
    remarkRow = row;
    remarkColumn = col;
    m_typing.end();
    return chooseLevel(row, level);
}

int levelOfCharacter(const QStringList& labels, QChar character, int current) {
    const int count = static_cast<int>(labels.size());
    // Digits count from 1 and levels from 0: 3 gives level 2, or -1 when there are only two
    // labels. A digit is not looked up among the first letters.
    if (character >= QLatin1Char('1') && character <= QLatin1Char('9')) {
        const int level = character.unicode() - '1';
        return level < count ? level : -1;
    }
    if (character.isSpace() || character.isNull()) {
        return -1;
    }
    const QChar wanted = character.toCaseFolded();
    // The search starts behind the current level and wraps round, reaching the current one last.
    // With the labels ja, nein, nicht and level 1, typing n gives level 2; typing it again starts
    // at 0 and gives level 1. A sole match is picked again.
    const int start = current >= 0 && current < count ? current + 1 : 0;
    for (int i = 0; i < count; ++i) {
        const int level = (start + i) % count;
        const QString label = labels.at(level).trimmed();
        if (!label.isEmpty() && label.at(0).toCaseFolded() == wanted) {
            return level;
        }
    }
    return -1;
}

// Returns the text that the cell keeps, which can differ from what was typed, so the caller has to
// take it over into the text box.
QString EntryGrid::cellTextTyped(const QString& text) {
    if (remarkRow < 0 || remarkColumn < 0) {
        return text;
    }
    // Keystrokes that follow each other in one cell make one step of the history.
    if (m_typing.startsStep(m_ws.undo, remarkRow, remarkColumn)) {
        // Saved before the new text is written, so the step holds the cell as it was before the
        // first keystroke of the series.
        UndoSavePointAnforderungLeistung(QCoreApplication::translate("EntryGrid", "Eingabe"));
    }
    m_typing.typed(m_ws.undo, remarkRow, remarkColumn);
    QString kept = text;
    if (typedPointsCell(remarkRow, remarkColumn)) {
        bool numeric = false;
        const double number = core::toNumber(kept, &numeric);
        // Text that is no number empties the cell and the stored value instead of keeping the
        // previous points.
        if (!numeric) {
            kept.clear();
        }
        kept.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        const double maximum = m_session.ratings.system(0).maximum;
        // Too many points are reported and cut to the maximum: with a maximum of 100, typing 120
        // leaves 100 in the cell and in the table.
        if (numeric && number > maximum) {
            m_session.ui.message(QCoreApplication::translate("EntryGrid", "Maximalwert (%1) überschritten.")
                                     .arg(core::numberText(maximum)),
                                 base::MessageIcon::Warning);
            kept = core::numberText(maximum);
        }
        // Points alone go to the table as well; the text of a remark is kept in its grid cell.
        m_gridInfo[static_cast<size_t>(remarkRow)].value = kept.trimmed();
    }
    m_ws.grid.setText(remarkRow, remarkColumn, kept);
    m_ws.setDataChanged(true);
    return kept;
}

bool EntryGrid::typedPointsCell(int row, int col) const {
    const workspace::GridSettings& settings = m_ws.gridSettings;
    // A last checkbox column other than 0 stands for a range of columns, as the weights use, whose
    // cells are clicked and not typed in.
    return col == settings.firstCheckboxColumn && settings.lastCheckboxColumn == 0 &&
           getBewertungssystemProZeile(row, 1) == 0;
}

void EntryGrid::UndoSavePointAnforderungLeistung(const QString& description) {
    const int row = remarkRow;
    const int col = remarkColumn;
    if (row < 0 || row >= m_ws.grid.rows() || col < 0 || col >= m_ws.grid.cols()) {
        return;
    }
    m_ws.undo.UndoObjectSave(description, cellSnapshot(row, col, {row}));
    // Remembered for UndoRedoAnforderungLeistung, which names this cell when it describes the
    // present state to the history.
    m_changedRow = row;
    m_changedCol = col;
}

// Has to be called before the change, with every row that the change may touch; a row left out
// would keep its new value after undo.
void EntryGrid::savePoint(int row, int col, const std::vector<int>& rows) {
    m_ws.undo.UndoObjectSave(QCoreApplication::translate("EntryGrid", "Eingabe"),
                             cellSnapshot(row, col, rows));
    m_changedRow = row;
    m_changedCol = col;
}

// The values of a feature are an unbroken run of rows with a key, ended by a row without one or by
// the table's end. With keyless rows 4 and 8, row 6 gives 5, 6 and 7. The row must be inside the
// table.
std::vector<int> EntryGrid::valueRowsOfFeature(int row) const {
    const int rows = static_cast<int>(m_gridInfo.size());
    int first = row;
    while (first > 0 && !m_gridInfo[static_cast<size_t>(first - 1)].key.isEmpty()) {
        --first;
    }
    std::vector<int> result;
    for (int r = first; r < rows && !m_gridInfo[static_cast<size_t>(r)].key.isEmpty(); ++r) {
        result.push_back(r);
    }
    return result;
}

workspace::RowState EntryGrid::rowState(int row) const {
    workspace::RowState state{row, m_gridInfo[static_cast<size_t>(row)].value, {}};
    const workspace::GridModel& grid = m_ws.grid;
    // Column 0 holds the row's number, which no change touches.
    for (int c = 1; c < grid.cols(); ++c) {
        state.cells.push_back({grid.text(row, c), grid.picture(row, c), grid.foreColor(row, c)});
    }
    return state;
}

// Writes back the value and those cells that differ. Entry 0 of the cells belongs to column 1,
// matching rowState. Rows outside the present table or grid are skipped.
void EntryGrid::restoreRow(const workspace::RowState& state) {
    const int row = state.row;
    workspace::GridModel& grid = m_ws.grid;
    if (row < 0 || row >= static_cast<int>(m_gridInfo.size()) || row >= grid.rows()) {
        return;
    }
    m_gridInfo[static_cast<size_t>(row)].value = state.value;
    for (int i = 0; i < static_cast<int>(state.cells.size()) && i + 1 < grid.cols(); ++i) {
        const workspace::CellState& cell = state.cells[static_cast<size_t>(i)];
        const int c = i + 1;
        if (grid.text(row, c) != cell.text) {
            grid.setText(row, c, cell.text);
        }
        if (grid.picture(row, c) != cell.picture) {
            grid.setPicture(row, c, cell.picture);
        }
        if (grid.foreColor(row, c) != cell.foreColor) {
            grid.setForeColor(row, c, cell.foreColor);
        }
    }
}

// The rows passed in are joined with those of every stored snapshot: if the history holds rows 3
// and 5 and row 7 is about to change, the result holds 3, 5 and 7.
workspace::CellSnapshot EntryGrid::cellSnapshot(int row, int col, const std::vector<int>& rows) const {
    std::vector<int> wanted = rows;
    // Every row the history holds, so that going back or forth also shows the other rows as they were.
    for (int k = 1; k <= workspace::UndoHistory::Slots; ++k) {
        if (const auto* s = m_ws.undo.snapshot(k)) {
            if (const auto* cells = std::get_if<workspace::CellSnapshot>(s)) {
                for (const workspace::RowState& r : cells->rows) {
                    wanted.push_back(r.row);
                }
            }
        }
    }
    // The same row often occurs in several snapshots; sorting first is what lets unique drop the
    // repeats.
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    workspace::CellSnapshot snapshot{row, col, {}};
    const int count = std::min(static_cast<int>(m_gridInfo.size()), m_ws.grid.rows());
    for (int r : wanted) {
        if (r >= 0 && r < count) {
            snapshot.rows.push_back(rowState(r));
        }
    }
    return snapshot;
}

void EntryGrid::UndoRedoAnforderungLeistung(int clickMode) {
    base::guarded(m_session.errors, "frmAnforderungsprofil.UndoRedoAnforderungLeistung", [&] {
        std::optional<workspace::UndoSnapshot> fetched;
        if (clickMode == 0) {
            // The callback describes the present state, so that the history can return to it. It
            // needs no rows of its own, because cellSnapshot adds those that the history holds.
            fetched = m_ws.undo.stepBack(
                [this] { return workspace::UndoSnapshot{cellSnapshot(m_changedRow, m_changedCol, {})}; });
        } else {
            fetched = m_ws.undo.UndoGetSavedObject(clickMode);
        }
        // Nothing fetched, or a snapshot of another kind, leaves the grid untouched.
        const auto* snapshot = fetched ? std::get_if<workspace::CellSnapshot>(&*fetched) : nullptr;
        if (!snapshot) {
            return;
        }
        for (const workspace::RowState& row : snapshot->rows) {
            restoreRow(row);
        }
        m_ws.setDataChanged(true);
        m_changedRow = snapshot->row;
        m_changedCol = snapshot->col;
        // Typing goes on in the text box; a weight or a level is only shown in its cell.
        EditRequest request;
        // Asked after the rows are restored, since the request carries the text that the cell has
        // now.
        if (isTextCell(snapshot->row, snapshot->col)) {
            request = grdAnf_ClickHelp(snapshot->row, snapshot->col);
        }
        if (openEditor) {
            // Also called with a closed request, which takes away a text box left over a weight or
            // a level.
            openEditor(request);
        }
    });
}

bool EntryGrid::cellEditingEnded() {
    const int row = remarkRow;
    const int col = remarkColumn;
    workspace::GridModel& grid = m_ws.grid;
    if (row < 0 || row >= grid.rows() || col != m_ws.gridSettings.columnNumber ||
        m_session.profileImportRunning) {
        return false;
    }
    // The height follows from the remark at the column's present width. A row of height 600 whose
    // text now needs only 400 keeps its 600.
    const int height = rowHeightForLines(linesNeeded(grid.colWidth(col), grid.text(row, col)));
    if (grid.rowHeight(row) >= height) {
        return false;
    }
    grid.setRowHeight(row, height);
    return true;
}

// Rows without a key are stepped over: from row 4 with step 1, a feature row 5 is passed and row 6
// returned. The step must not be 0, which would never leave a keyless row.
int EntryGrid::nextEntryRow(int rowNumber, int step) const {
    const int rows = static_cast<int>(m_gridInfo.size());
    for (int r = rowNumber + step; r >= m_ws.grid.fixedRows() && r < rows; r += step) {
        if (!m_gridInfo[static_cast<size_t>(r)].key.isEmpty()) {
            return r;
        }
    }
    return -1;
}

// Expects the new level of the row to be stored already. In an alternative feature the other rated
// values get level 1. In an increasing one, level 0 spreads upwards and level 1 downwards: with
// values in rows 5 to 8, level 0 in row 7 sets rows 5 and 6 to 0, and level 1 in row 6 sets rows 7
// and 8 to 1. Other levels do not spread.
void EntryGrid::AlternativmerkmalSicherstellen(int rowNumber, int typ) {
    if (typ != core::EntryCode::IncrementalFeature && typ != core::EntryCode::AlternativeFeature) {
        return;
    }
    const int valueColumn = m_ws.gridSettings.firstCheckboxColumn;
    const auto rated = [&](int r) { return m_ws.grid.text(r, valueColumn) != blank; };
    const QString given = m_gridInfo[static_cast<size_t>(rowNumber)].value;
    for (int r : valueRowsOfFeature(rowNumber)) {
        if (r == rowNumber || !rated(r)) {
            continue;
        }
        if (typ == core::EntryCode::AlternativeFeature) {
            setLevel(r, 1);
        } else if (given == QLatin1String("0") && r < rowNumber) {
            setLevel(r, 0);
        } else if (given == QLatin1String("1") && r > rowNumber) {
            setLevel(r, 1);
        }
    }
}

// Saves no undo step and leaves the rule of the feature type alone; enforceFeatureRules applies it
// once the values are set.
void EntryGrid::setImportedValue(const QString& value, int row) {
    if (row < 0 || row >= static_cast<int>(m_gridInfo.size()) ||
        m_gridInfo[static_cast<size_t>(row)].key.isEmpty()) {
        return;
    }
    m_gridInfo[static_cast<size_t>(row)].value = value;
    const int valueColumn = m_ws.gridSettings.firstCheckboxColumn;
    // A row whose value cell is blank, or a grid without a value column, still stores the value
    // but shows nothing.
    if (valueColumn > 0 && valueColumn < m_ws.grid.cols() && m_ws.grid.text(row, valueColumn) != blank) {
        m_ws.grid.setText(row, valueColumn, getPunkteText(row, core::toNumber(value)));
    }
    m_ws.setDataChanged(true);
}

// Works from the stored values alone, without knowing which one was set last, and saves no undo
// step.
std::vector<EntryGrid::FeatureCorrection> EntryGrid::enforceFeatureRules() {
    std::vector<FeatureCorrection> corrections;
    const int valueColumn = m_ws.gridSettings.firstCheckboxColumn;
    const int rows = std::min(static_cast<int>(m_gridInfo.size()), m_ws.grid.rows());
    // A value that is not a number does not count as level 0.
    const auto yes = [this](int r) {
        bool numeric = false;
        const double level = core::toNumber(m_gridInfo[static_cast<size_t>(r)].value, &numeric);
        return numeric && level == 0;
    };
    // Stops at the first value row of each feature, known by a key with a keyless row above it.
    // Starting at 1 keeps the look at the row above inside the table.
    for (int first = 1; first < rows; ++first) {
        if (m_gridInfo[static_cast<size_t>(first)].key.isEmpty() ||
            !m_gridInfo[static_cast<size_t>(first - 1)].key.isEmpty()) {
            continue;
        }
        const int typ = GetMerkmalsTypByLine(first);
        if (typ != core::EntryCode::AlternativeFeature && typ != core::EntryCode::IncrementalFeature) {
            continue;
        }
        std::vector<int> rated;
        for (int r : valueRowsOfFeature(first)) {
            if (m_ws.grid.text(r, valueColumn) != blank) {
                rated.push_back(r);
            }
        }
        bool changed = false;
        if (typ == core::EntryCode::AlternativeFeature) {
            const auto firstYes = std::find_if(rated.begin(), rated.end(), yes);
            // Keeps the first level 0 and turns later ones into 1: 1, 0, 0, 2 becomes 1, 0, 1, 2.
            // The test for the end avoids stepping past it when no value has level 0.
            for (auto it = firstYes == rated.end() ? rated.end() : firstYes + 1; it != rated.end(); ++it) {
                if (yes(*it)) {
                    setLevel(*it, 1);
                    changed = true;
                }
            }
        } else {
            // Searching backwards finds the lowest row with level 0, and the loop then goes on
            // upwards: 1, 2, 0, 1 becomes 0, 0, 0, 1.
            const auto lowestYes = std::find_if(rated.rbegin(), rated.rend(), yes);
            for (auto it = lowestYes == rated.rend() ? rated.rend() : lowestYes + 1; it != rated.rend();
                 ++it) {
                if (!yes(*it)) {
                    setLevel(*it, 0);
                    changed = true;
                }
            }
        }
        if (changed) {
            m_ws.setDataChanged(true);
            // The row above the first value is the feature's own row, which the correction names.
            corrections.push_back({first - 1, typ});
        }
    }
    return corrections;
}

} // namespace aw::profiles
