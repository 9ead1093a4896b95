/*
 * Edits the cells of a grid through a single text box laid over the current cell. A click or key
 * asks the EntryGrid for an EditRequest, open places and fills the box from it, cellTextTyped
 * hands each change to the grid at once, and cellEditingEnded hides the box and emits rowsChanged
 * if the grid says so. Losing focus, scrolling or moving to another row also ends the edit. The
 * flags m_settingText, m_keyRunning and m_scrollRunning keep these steps from setting each other
 * off again.
 */
#include "profiles/ui/EntryCellEditor.h"

#include "workspace/Mode.h"
#include "workspace/Workspace.h"
#include "workspace/ui/HistoryKeys.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTextCursor>

namespace aw::ui {

EntryCellEditor::EntryCellEditor(workspace::Workspace& ws, profiles::EntryGrid& grid, QTableView* view)
    : QObject(view), m_ws(ws), m_grid(grid), m_view(view), m_box(new QPlainTextEdit(view->viewport())) {
    m_box->setObjectName(QStringLiteral("txtInput"));
    m_box->setFrameShape(QFrame::Box);
    m_box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_box->hide();
    // Ctrl+Z and Ctrl+Y belong to the program's history, which knows every edited cell.
    auto* historyKeys = new HistoryKeys([&ws](int index) { ws.undoOrRedo(index); }, this);
    historyKeys->watch(m_box);
    m_box->installEventFilter(this);
    // Keys and the right mouse button on the grid itself.
    m_view->installEventFilter(this);
    m_viewport = m_view->viewport();
    m_viewport->installEventFilter(this);
    connect(m_box, &QPlainTextEdit::textChanged, this, &EntryCellEditor::cellTextTyped);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &EntryCellEditor::grdAnf_Scroll);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &EntryCellEditor::grdAnf_Scroll);
    // A grid built anew has no cell under the box any more.
    connect(&ws.grid, &workspace::GridModel::aboutToReset, m_box, &QWidget::hide);
}

EntryCellEditor::~EntryCellEditor() = default;

void EntryCellEditor::grdAnf_Click(int row, int col) {
    if (!workspace::isEntryMode(m_ws.activeMode)) {
        return;
    }
    if (m_box->isVisible()) {
        // The old edit ends before the grid is asked about the new cell, so that the grid finishes
        // one before it starts the other.
        cellEditingEnded();
    }
    open(m_grid.grdAnf_ClickHelp(row, col));
}

void EntryCellEditor::open(const profiles::EntryGrid::EditRequest& request) {
    if (m_box->isVisible()) {
        cellEditingEnded();
    }
    if (!request.open) {
        return;
    }
    const QModelIndex index = m_view->model()->index(request.row, request.col);
    // The keys go on from the cell of the box when it is closed.
    m_view->setCurrentIndex(index);
    // Scroll first, measure after, since visualRect depends on the scroll position. The box is
    // still hidden here, so a grdAnf_Scroll set off by this has nothing to close.
    m_view->scrollTo(index);
    m_box->setGeometry(m_view->visualRect(index));
    m_settingText = true;
    m_box->setPlainText(request.text);
    m_settingText = false;
    QTextCursor cursor = m_box->textCursor();
    // Points are selected with the anchor at the end, as the arrow keys leave them.
    cursor.movePosition(QTextCursor::End);
    // With the text "12" the anchor stays at 2 and the cursor goes to 0, so the next character
    // typed replaces both digits. Without selectAll, typing goes on at the end.
    if (request.selectAll) {
        cursor.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    }
    m_box->setTextCursor(cursor);
    m_box->show();
    m_box->raise();
    m_box->setFocus(Qt::MouseFocusReason);
}

void EntryCellEditor::cellTextTyped() {
    if (m_settingText || !m_box->isVisible()) {
        return;
    }
    // Stored remarks keep the line breaks they always had.
    QString typed = m_box->toPlainText();
    typed.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QString kept = m_grid.cellTextTyped(typed);
    // The grid may keep something other than what was typed. Only then is the box filled again,
    // because setPlainText resets the cursor and the box's own undo steps; the flag stops the
    // refill from being taken as typing.
    if (kept != typed) {
        kept.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_settingText = true;
        m_box->setPlainText(kept);
        m_settingText = false;
        m_box->moveCursor(QTextCursor::End);
    }
}

void EntryCellEditor::cellEditingEnded() {
    if (!m_box->isVisible()) {
        return;
    }
    m_box->hide();
    if (m_grid.cellEditingEnded()) {
        Q_EMIT rowsChanged();
    }
}

// Moves the edit to the next entry row, down for step 1 and up for -1. False means there is none
// and the box stays open; true is also the answer to a call made during a move.
bool EntryCellEditor::txtInput_KeyDown(int step) {
    if (m_keyRunning) {
        return true;
    }
    const int next = m_grid.nextEntryRow(m_grid.remarkRow, step);
    if (next < 0) {
        return false;
    }
    // From here until the new cell is open, focus loss, scrolling and further steps are ignored,
    // including those that processEvents delivers below.
    m_keyRunning = true;
    const int col = m_grid.remarkColumn;
    cellEditingEnded();
    QCoreApplication::processEvents();
    // A level row shows its pop-up menu beside the cell.
    m_view->setCurrentIndex(m_view->model()->index(next, col));
    m_view->setFocus();
    open(m_grid.grdAnf_ClickHelp(next, col));
    m_keyRunning = false;
    return true;
}

bool EntryCellEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        return grdAnf_KeyDown(static_cast<QKeyEvent*>(event));
    }
    // The viewport as it was set up: while the view is destroyed it is no longer asked for it.
    if ((watched == m_view || watched == m_viewport) && event->type() == QEvent::ContextMenu) {
        return grdAnf_ContextMenu(static_cast<QContextMenuEvent*>(event));
    }
    if (watched != m_box) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut && !m_keyRunning) {
        // A pop-up menu of the box itself keeps it open.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            cellEditingEnded();
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // In the column gridSettings.columnNumber, Enter stays with the box as a line break; in
        // another column it moves down like the Down key. The arrow keys leave the cell even from
        // the middle of a text of several lines.
        const bool remark = m_grid.remarkColumn == m_ws.gridSettings.columnNumber;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (key->key() == Qt::Key_Down || (enter && !remark)) {
            txtInput_KeyDown(1);
            return true;
        }
        if (key->key() == Qt::Key_Up) {
            txtInput_KeyDown(-1);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            cellEditingEnded();
            m_view->setFocus();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool EntryCellEditor::grdAnf_KeyDown(QKeyEvent* key) {
    if (!workspace::isEntryMode(m_ws.activeMode) || m_box->isVisible()) {
        return false;
    }
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid()) {
        return false;
    }
    const int row = current.row();
    const int col = current.column();
    // Shift and the keypad flag do not count, so capitals and keypad digits are still typing. With
    // Ctrl, Alt or Meta the key goes on to the table.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::NoModifier) {
        return false;
    }
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Feature rows are passed over, as in the text box.
        const int next = m_grid.nextEntryRow(row, key->key() == Qt::Key_Down ? 1 : -1);
        if (next >= 0) {
            m_view->setCurrentIndex(m_view->model()->index(next, col));
        }
        // True even without a next row; otherwise the table would move the current cell itself,
        // possibly onto a row that is to be passed over.
        return true;
    }
    case Qt::Key_Space:
    case Qt::Key_F2:
        grdAnf_Click(row, col);
        return true;
    default:
        break;
    }
    const QString text = key->text();
    if (text.size() != 1 || !text.at(0).isPrint() || text.at(0).isSpace()) {
        return false;
    }
    if (const auto request = m_grid.grdAnf_KeyPressHelp(row, col, text.at(0))) {
        open(*request);
        return true;
    }
    if (m_grid.isTextCell(row, col)) {
        // Typing on a remark or points starts the text box with the typed character.
        grdAnf_Click(row, col);
        // The click may have opened no box. sendEvent delivers the character before it returns, so
        // the event can live on the stack, and points that open has selected are replaced by it.
        if (m_box->isVisible()) {
            QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(m_box, &typed);
        }
        return true;
    }
    return false;
}

bool EntryCellEditor::grdAnf_ContextMenu(QContextMenuEvent* event) {
    if (m_ws.activeMode != workspace::Mode::PerformanceEntry) {
        return false;
    }
    // The event can come from the view or from its viewport, so the global position is mapped to
    // the viewport, as indexAt expects. A menu opened by key takes the current cell instead.
    const QModelIndex index = event->reason() == QContextMenuEvent::Mouse
                                  ? m_view->indexAt(m_view->viewport()->mapFromGlobal(event->globalPos()))
                                  : m_view->currentIndex();
    if (!index.isValid() || index.column() != m_ws.gridSettings.firstCheckboxColumn) {
        return false;
    }
    m_view->setCurrentIndex(index);
    m_view->setFocus();
    grdAnf_Click(index.row(), index.column());
    return true;
}

void EntryCellEditor::grdAnf_Scroll() {
    if (m_scrollRunning || m_keyRunning) {
        return;
    }
    // Ending the edit can change the rows and so scroll again; the flag lets that inner call
    // return at once.
    m_scrollRunning = true;
    cellEditingEnded();
    m_scrollRunning = false;
}

} // namespace aw::ui
