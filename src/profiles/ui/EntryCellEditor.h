#pragma once

#include "profiles/EntryGrid.h"

#include <QObject>

#include <functional>

class QContextMenuEvent;
class QKeyEvent;
class QPlainTextEdit;
class QTableView;

namespace aw::workspace {
class Workspace;
}

namespace aw::ui {

// The text box of the entry grid: laid over the clicked cell for a remark or typed points, moved
// with the arrow keys and Enter, committed when it loses the focus or the grid scrolls. Keys and the
// right mouse button on the grid reach the cells as well (grdAnf_KeyDown). What a click
// or a key does is the entry grid's decision; this class only places the box and forwards.
class EntryCellEditor final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntryCellEditor)

public:
    EntryCellEditor(workspace::Workspace& ws, profiles::EntryGrid& grid, QTableView* view);
    ~EntryCellEditor() override;

    // A click into the grid in requirement or performance entry.
    void grdAnf_Click(int row, int col);
    // Hides the text box; a remark that grew raises its row.
    void cellEditingEnded();
    QPlainTextEdit* textBox() const { return m_box; }
    // Lays the box over the requested cell (nothing when the request opens none).
    void open(const profiles::EntryGrid::EditRequest& request);

Q_SIGNALS:
    // The row heights changed, so the row buttons must move.
    void rowsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cellTextTyped();
    // Up (-1) or down (1) to the next row with a value; false when there is none.
    bool txtInput_KeyDown(int step);
    void grdAnf_Scroll();
    // Keys on the grid while the text box is closed: Up and Down move between value rows, Space
    // and F2 act as a click, a typed character picks a level or starts typing; false for keys the
    // grid handles itself.
    bool grdAnf_KeyDown(QKeyEvent* key);
    // The right mouse button (or the menu key) on a value cell of performance entry acts as a click.
    bool grdAnf_ContextMenu(QContextMenuEvent* event);

    workspace::Workspace& m_ws;
    profiles::EntryGrid& m_grid;
    QTableView* m_view;
    QObject* m_viewport = nullptr;
    QPlainTextEdit* m_box;
    bool m_settingText = false;
    bool m_keyRunning = false;
    bool m_scrollRunning = false;
};

} // namespace aw::ui
