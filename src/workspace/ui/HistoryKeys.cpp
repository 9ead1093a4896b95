#include "workspace/ui/HistoryKeys.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include <memory>
#include <utility>

namespace aw::ui {

int historyKey(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Undo)) {
        return 0;
    }
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.matches(QKeySequence::Redo) || (modifiers == Qt::ControlModifier && key.key() == Qt::Key_Y)) {
        return 1;
    }
    return -1;
}

HistoryKeys::HistoryKeys(std::function<void(int)> command, QObject* parent)
    : QObject(parent), m_command(std::move(command)) {}

void HistoryKeys::watch(QWidget* box) {
    if (auto* text = qobject_cast<QPlainTextEdit*>(box)) {
        text->setUndoRedoEnabled(false);
    }
    box->installEventFilter(this);
}

bool HistoryKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taken here, so that the key comes to the box and runs the command once, whether or not
        // the window's menu entry is enabled.
        if (historyKey(*static_cast<QKeyEvent*>(event)) >= 0) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (const int key = historyKey(*static_cast<QKeyEvent*>(event)); key >= 0) {
            if (m_command) {
                m_command(key);
            }
            return true;
        }
        break;
    case QEvent::ContextMenu:
        // A multi-line box without its own undo shows the entries disabled; a line box needs its menu
        // without them.
        if (auto* line = qobject_cast<QLineEdit*>(watched)) {
            const std::unique_ptr<QMenu> menu(line->createStandardContextMenu());
            for (QAction* action : menu->actions()) {
                if (action->objectName() == QLatin1String("edit-undo") ||
                    action->objectName() == QLatin1String("edit-redo")) {
                    menu->removeAction(action);
                }
            }
            menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace aw::ui
