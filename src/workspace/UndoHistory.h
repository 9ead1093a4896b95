#pragma once

#include "workspace/VerwaltungRecord.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace aw::workspace {

class NodeTree;
struct TreeNode;

// A cell of the entry grid as the history keeps it: its text, picture (a weight's tick) and text
// colour (a weight's colour).
struct CellState {
    QString text;
    QString picture;
    qint64 foreColor = -1;
};

// A row of the entry grid: its value in the per-row table and its cells from column 1 on (column 0
// holds the row's number, which no change touches).
struct RowState {
    int row = -1;
    QString value;
    std::vector<CellState> cells;
};

// Profile entry: the edited cell, and every row the history has touched, so that stepping back and
// forth between changes of different rows shows each of them as it was.
struct CellSnapshot {
    int row = -1;
    int col = -1;
    std::vector<RowState> rows;
};

// One node of a tree copy, in tree order; parent is the index of the parent in the copy (-1 for a
// top-level node).
struct TreeCopyNode {
    int parent = -1;
    QString key;
    QString text;
    QString label;
    QString tag;
    int image = 0;
    int expandedImage = 0;
    int selectedImage = 0;
    bool expanded = false;
};

struct TreeCopy {
    std::vector<TreeCopyNode> nodes;
    int selected = -1; // index of the selected node, -1 for none
};

// Checklist management: the management records, their position, the tree and the detail tab (-1
// when the tabs were hidden).
struct ManagementSnapshot {
    std::vector<VerwaltungRecord> records;
    int position = -1;
    TreeCopy tree;
    int selectedTab = -1;
};

using UndoSnapshot = std::variant<CellSnapshot, ManagementSnapshot>;

// A copy of the tree with keys, texts, images, expanded and selected state.
TreeCopy UndoCopyTreeView(const NodeTree& tree);
// Replaces the tree by the copy; the node that was selected in it (or nullptr).
TreeNode* UndoRedoTreeView(const TreeCopy& copy, NodeTree& tree);

// The history of the last ten changes. Slot k holds the state before change k and the change's
// description; the position is the newest change that is in effect.
class UndoHistory final {
public:
    static constexpr int Slots = 10;

    // Records the state before a change as the newest change; the redo branch is dropped and the
    // oldest change is forgotten beyond ten.
    void UndoObjectSave(const QString& description, UndoSnapshot snapshot);
    // clickMode 0: the state to go back to; otherwise the state to go forward to. Nothing at either
    // end of the history.
    std::optional<UndoSnapshot> UndoGetSavedObject(int clickMode);
    void UndoClear();

    // Going back needs the present state on top when nothing is above the position, so that the
    // undo can be redone. present() is only asked then.
    std::optional<UndoSnapshot> stepBack(const std::function<UndoSnapshot()>& present);

    int position() const { return m_position; }
    QString description(int slot) const;
    const UndoSnapshot* snapshot(int slot) const;
    bool undoEnabled() const { return m_position > 0; }
    bool redoEnabled() const;
    // "&Rückgängig" and "&Wiederholen" with the description of the change they act on.
    QString undoCaption() const;
    QString redoCaption() const;

    // Called after every change of the history, so that menus and buttons follow.
    std::function<void()> UndoSetMenu;

    // Counts every change of the history (a step recorded, taken back or redone, the history
    // emptied), so that a run of keystrokes can tell whether anything came between.
    quint64 revision() const { return m_revision; }

private:
    struct Slot {
        QString description;
        std::optional<UndoSnapshot> snapshot;
        bool empty() const { return description.isEmpty() && !snapshot; }
    };
    const Slot& slot(int k) const { return m_slots.at(static_cast<size_t>(k - 1)); }
    Slot& slot(int k) { return m_slots.at(static_cast<size_t>(k - 1)); }
    void menu();

    std::array<Slot, Slots> m_slots;
    int m_position = 0;
    quint64 m_revision = 0;
};

// Consecutive keystrokes into one text box make one step of the history: the first records the
// state before it, the following join it as long as the history did not change in between and the
// keystrokes stay in the same place (a cell, an entry and its box).
class TypingRun final {
public:
    // Whether a keystroke at this place needs a step of its own.
    bool startsStep(const UndoHistory& history, qint64 place, int box) const {
        return !m_active || m_place != place || m_box != box || m_revision != history.revision();
    }
    // After the keystroke's step was recorded (or joined).
    void typed(const UndoHistory& history, qint64 place, int box) {
        m_active = true;
        m_place = place;
        m_box = box;
        m_revision = history.revision();
    }
    // The text box left its place: the next keystroke starts a new step.
    void end() { m_active = false; }

private:
    bool m_active = false;
    qint64 m_place = 0;
    int m_box = 0;
    quint64 m_revision = 0;
};

} // namespace aw::workspace
