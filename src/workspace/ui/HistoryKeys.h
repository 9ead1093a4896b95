#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace aw::ui {

// Gives the undo and redo keys of text boxes (Ctrl+Z, Ctrl+Y and the platform's own) to the
// program's history, the commands behind "&Rückgängig" and "&Wiederholen": a box's own undo knows
// nothing of the program's other changes and would leave the history behind. Multi-line boxes lose
// their own undo, line boxes the undo entries of their context menus.
class HistoryKeys final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryKeys)

public:
    // command(0) takes the last change back, command(1) redoes it.
    HistoryKeys(std::function<void(int)> command, QObject* parent);

    void watch(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(int)> m_command;
};

// 0 for an undo key, 1 for a redo key, -1 for any other key.
int historyKey(const QKeyEvent& key);

} // namespace aw::ui
