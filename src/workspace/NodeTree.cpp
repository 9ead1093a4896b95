/*
 * Holds a tree whose nodes have two kinds of reference: m_storage owns them, while the key index,
 * the lists of siblings and the selection hold plain pointers. Each change updates these together
 * and keeps every node's row equal to its index among its siblings. The observer hears of a change
 * in begin/end pairs around it, or once afterwards for a mere change of looks or selection.
 * Between beginUpdate and endUpdate the single notices are held back and one reset stands for them
 * all.
 */
#include "workspace/NodeTree.h"

#include "base/Error.h"

#include <QCoreApplication>

#include <algorithm>

namespace aw::workspace {

NodeTree::NodeTree() = default;
NodeTree::~NodeTree() = default;

const std::vector<TreeNode*>& NodeTree::siblingsOf(const TreeNode* node) const {
    return node->parent ? node->parent->children : m_top;
}

// Rows before `from` are still right, so an insertion or removal only pays for the siblings behind
// it.
void NodeTree::renumber(std::vector<TreeNode*>& siblings, size_t from) {
    for (size_t i = from; i < siblings.size(); ++i) {
        siblings[i]->row = static_cast<int>(i);
    }
}

TreeNode* NodeTree::add(const QString& relativeKey, Relation relation, const QString& key,
                        const QString& text, int image, int selectedImage) {
    // Both checks come before the first change, so a throw leaves the tree and its observer
    // untouched.
    if (m_byKey.contains(key)) {
        throw Error(
            35602,
            QCoreApplication::translate("NodeTree", "Der Schlüssel ist bereits vorhanden: %1").arg(key));
    }
    TreeNode* relative = nullptr;
    if (!relativeKey.isEmpty()) {
        relative = find(relativeKey);
        if (!relative) {
            throw Error(
                35601,
                QCoreApplication::translate("NodeTree", "Element nicht gefunden: %1").arg(relativeKey));
        }
    }
    TreeNode* parent = nullptr;
    size_t position = 0;
    if (!relative) {
        position = m_top.size();
    } else if (relation == Relation::Child) {
        parent = relative;
        position = relative->children.size();
    } else {
        parent = relative->parent;
        const auto& siblings = siblingsVector(parent);
        switch (relation) {
        case Relation::First:
            position = 0;
            break;
        case Relation::Last:
            position = siblings.size();
            break;
        case Relation::Next:
            // With siblings in rows 0, 1 and 2, Next of row 1 gives position 2 and the old row 2
            // becomes 3. Previous of row 1 gives position 1 and pushes the relative node itself to
            // row 2.
            position = static_cast<size_t>(relative->row) + 1;
            break;
        case Relation::Previous:
            position = static_cast<size_t>(relative->row);
            break;
        case Relation::Child:
            break;
        }
    }

    auto owned = std::make_unique<TreeNode>();
    TreeNode* node = owned.get();
    node->key = key;
    node->text = text;
    node->image = image;
    node->expandedImage = image;
    node->selectedImage = selectedImage;
    node->parent = parent;

    std::vector<TreeNode*>& siblings = siblingsVector(parent);
    if (notifying()) {
        m_observer->beginInsert(parent, static_cast<int>(position));
    }
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), node);
    renumber(siblings, position);
    m_storage.push_back(std::move(owned));
    m_byKey.insert(key, node);
    if (notifying()) {
        m_observer->endInsert();
    }
    return node;
}

// Collects the whole subtree in m_free but deletes nothing yet, because remove() still needs the
// pointers for its sweep. A selection inside the subtree is dropped without a selectionChanged.
void NodeTree::forget(TreeNode* node) {
    for (TreeNode* child : node->children) {
        forget(child);
    }
    if (m_selected == node) {
        m_selected = nullptr;
    }
    m_byKey.remove(node->key);
    m_free.push_back(node);
}

void NodeTree::remove(TreeNode* node) {
    if (!node) {
        return;
    }
    std::vector<TreeNode*>& siblings = siblingsVector(node->parent);
    const int row = node->row;
    if (notifying()) {
        m_observer->beginRemove(node->parent, row);
    }
    siblings.erase(siblings.begin() + row);
    renumber(siblings, static_cast<size_t>(row));
    forget(node);
    // Release the nodes of the subtree in one sweep over the storage.
    std::sort(m_free.begin(), m_free.end());
    // m_free is sorted by address, so each stored node costs one binary search and a large subtree
    // needs only one pass.
    std::erase_if(m_storage, [this](const std::unique_ptr<TreeNode>& n) {
        return std::binary_search(m_free.begin(), m_free.end(), n.get());
    });
    m_free.clear();
    if (notifying()) {
        m_observer->endRemove();
    }
}

void NodeTree::clear() {
    // Inside an update the reset is already open, so a second one must not be started here.
    if (m_observer && m_updateDepth == 0) {
        m_observer->beginReset();
    }
    m_top.clear();
    m_byKey.clear();
    m_selected = nullptr;
    m_storage.clear();
    if (m_observer && m_updateDepth == 0) {
        m_observer->endReset();
    }
}

void NodeTree::select(TreeNode* node) {
    m_selected = node;
    if (notifying()) {
        m_observer->selectionChanged(node);
    }
}

void NodeTree::setExpanded(TreeNode* node, bool expanded) {
    // An unchanged state sends no notice, so ensureVisible can walk over ancestors that are
    // already open.
    if (node->expanded == expanded) {
        return;
    }
    node->expanded = expanded;
    if (notifying()) {
        m_observer->nodeChanged(node);
    }
}

void NodeTree::setImages(TreeNode* node, int image, int expandedImage, int selectedImage) {
    node->image = image;
    node->expandedImage = expandedImage;
    node->selectedImage = selectedImage;
    if (notifying()) {
        m_observer->nodeChanged(node);
    }
}

void NodeTree::setText(TreeNode* node, const QString& text) {
    node->text = text;
    // shownText() prefers the label, so an old label would hide the new text.
    node->label.clear();
    if (notifying()) {
        m_observer->nodeChanged(node);
    }
}

// Children point to their parent by pointer and not by key, so the subtree needs no change. Like
// add(), it throws before changing anything when the key is taken.
void NodeTree::rekey(TreeNode* node, const QString& key) {
    if (node->key == key) {
        return;
    }
    if (m_byKey.contains(key)) {
        throw Error(
            35602,
            QCoreApplication::translate("NodeTree", "Der Schlüssel ist bereits vorhanden: %1").arg(key));
    }
    m_byKey.remove(node->key);
    node->key = key;
    m_byKey.insert(key, node);
}

void NodeTree::ensureVisible(TreeNode* node) {
    for (TreeNode* p = node ? node->parent : nullptr; p; p = p->parent) {
        setExpanded(p, true);
    }
}

// Uses the text and not the translated label, so the path does not depend on the language of the
// interface.
QString NodeTree::fullPath(const TreeNode* node) const {
    QStringList parts;
    for (; node; node = node->parent) {
        parts.prepend(node->text);
    }
    return parts.join(QLatin1Char('\\'));
}

void NodeTree::beginUpdate() {
    // Updates may nest: only the outermost pair reaches the observer, so each beginUpdate needs
    // its endUpdate, also when an exception passes through.
    if (m_updateDepth++ == 0 && m_observer) {
        m_observer->beginReset();
    }
}

void NodeTree::endUpdate() {
    if (--m_updateDepth == 0 && m_observer) {
        m_observer->endReset();
    }
}

} // namespace aw::workspace
