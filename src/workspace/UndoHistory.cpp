/*
 * Keeps snapshots taken before each change and moves a position through them to undo and redo.
 * Since slot k holds the state before change k, the state after change k is found in slot k + 1.
 * Undo therefore reads the slot at the position, while redo reads two slots above it. stepBack
 * first stores the present state when no slot above holds it. The two tree functions turn a
 * NodeTree into a flat list and back, for snapshots that include the tree.
 */
#include "workspace/UndoHistory.h"

#include "workspace/NodeTree.h"

#include <QCoreApplication>

#include <utility>

namespace aw::workspace {

namespace {

// Only marked for translation here; the captions translate it when asked, in the language then in
// use.
constexpr const char* undoText = QT_TRANSLATE_NOOP("UndoHistory", "&Rückgängig");
constexpr const char* redoText = QT_TRANSLATE_NOOP("UndoHistory", "&Wiederholen");

} // namespace

TreeCopy UndoCopyTreeView(const NodeTree& tree) {
    TreeCopy copy;
    copy.nodes.reserve(static_cast<size_t>(tree.count()));
    struct Pending {
        const TreeNode* node;
        int parent;
    };
    std::vector<Pending> pending;
    for (auto it = tree.topLevel().rbegin(); it != tree.topLevel().rend(); ++it) {
        pending.push_back({*it, -1});
    }
    // Depth first with a stack, pushed in reverse so that siblings come off in order. A with
    // children B and C, followed by D, gives A(-1), B(0), C(0), D(-1): a parent always stands
    // before its children.
    while (!pending.empty()) {
        const Pending p = pending.back();
        pending.pop_back();
        const TreeNode* n = p.node;
        const int index = static_cast<int>(copy.nodes.size());
        copy.nodes.push_back({p.parent, n->key, n->text, n->label, n->tag, n->image, n->expandedImage,
                              n->selectedImage, n->expanded});
        if (n == tree.selected()) {
            copy.selected = index;
        }
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) {
            pending.push_back({*it, index});
        }
    }
    return copy;
}

// The returned node is not selected yet: clear() dropped the selection and the caller has to set
// it.
TreeNode* UndoRedoTreeView(const TreeCopy& copy, NodeTree& tree) {
    tree.beginUpdate();
    tree.clear();
    std::vector<TreeNode*> made;
    made.reserve(copy.nodes.size());
    TreeNode* selected = nullptr;
    for (const TreeCopyNode& c : copy.nodes) {
        const QString parentKey = c.parent < 0 ? QString() : made.at(static_cast<size_t>(c.parent))->key;
        TreeNode* n = tree.add(parentKey, c.parent < 0 ? Relation::Last : Relation::Child, c.key, c.text,
                               c.image, c.selectedImage);
        n->label = c.label;
        n->tag = c.tag;
        n->expandedImage = c.expandedImage;
        n->expanded = c.expanded;
        // made does not hold this node yet, so its size is the node's index in the copy.
        if (static_cast<int>(made.size()) == copy.selected) {
            selected = n;
        }
        made.push_back(n);
    }
    tree.endUpdate();
    return selected;
}

void UndoHistory::UndoObjectSave(const QString& description, UndoSnapshot snapshot) {
    ++m_position;
    // At ten changes the slots move down by one: slot 1 is lost and the new change takes slot 10.
    if (m_position > Slots) {
        m_position = Slots;
        for (int k = 1; k < Slots; ++k) {
            slot(k) = std::move(slot(k + 1));
        }
    }
    slot(m_position) = Slot{description, std::move(snapshot)};
    for (int k = m_position + 1; k <= Slots; ++k) {
        slot(k) = Slot{};
    }
    menu();
}

std::optional<UndoSnapshot> UndoHistory::UndoGetSavedObject(int clickMode) {
    std::optional<UndoSnapshot> result;
    if (clickMode == 0) {
        if (m_position > 0) {
            // Copied and not moved, because a later redo reads the same slot again.
            result = slot(m_position).snapshot;
            --m_position;
        }
    } else if (m_position < Slots - 1 && !slot(m_position + 2).empty()) {
        result = slot(m_position + 2).snapshot;
        ++m_position;
    }
    menu();
    return result;
}

std::optional<UndoSnapshot> UndoHistory::stepBack(const std::function<UndoSnapshot()>& present) {
    if (!undoEnabled()) {
        return std::nullopt;
    }
    // After changes A and B the position is 2 and slot 3 is empty, so the present state goes into
    // slot 3. Undo then returns slot 2 and leaves position 1, from where redo finds slot 3. At
    // position 10 there is no slot above, and the first test keeps slot(11) from being asked for.
    if (m_position > Slots - 1 || slot(m_position + 1).empty()) {
        UndoObjectSave(QCoreApplication::translate("UndoHistory", "Letzte Änderung"), present());
        --m_position;
    }
    return UndoGetSavedObject(0);
}

// The revision goes on counting instead of restarting, so a TypingRun notices that the history was
// emptied.
void UndoHistory::UndoClear() {
    m_slots = {};
    m_position = 0;
    menu();
}

QString UndoHistory::description(int k) const {
    return k >= 1 && k <= Slots ? slot(k).description : QString();
}

// The pointer leads into the slot and holds only until the history changes.
const UndoSnapshot* UndoHistory::snapshot(int k) const {
    return k >= 1 && k <= Slots && slot(k).snapshot ? &*slot(k).snapshot : nullptr;
}

bool UndoHistory::redoEnabled() const {
    return m_position < Slots - 1 && !slot(m_position + 2).empty();
}

QString UndoHistory::undoCaption() const {
    const QString caption = QCoreApplication::translate("UndoHistory", undoText);
    return undoEnabled() ? caption + QStringLiteral(": ") + slot(m_position).description : caption;
}

QString UndoHistory::redoCaption() const {
    const QString caption = QCoreApplication::translate("UndoHistory", redoText);
    // The change to be redone is described one slot above the position, though its resulting state
    // lies two above.
    return redoEnabled() ? caption + QStringLiteral(": ") + slot(m_position + 1).description : caption;
}

void UndoHistory::menu() {
    ++m_revision;
    if (UndoSetMenu) {
        UndoSetMenu();
    }
}

} // namespace aw::workspace
