/*
 * Presents a NodeTree as a one-column Qt item model. Each index carries a pointer to its TreeNode,
 * and the invalid index stands for the level above the top nodes. The model registers as the
 * tree's observer, and the tree's calls before and after a change become Qt's begin and end calls.
 */
#include "workspace/ui/NodeTreeItemModel.h"

namespace aw::ui {

using workspace::TreeNode;

NodeTreeItemModel::NodeTreeItemModel(workspace::NodeTree& tree, IconProvider icons, QObject* parent)
    : QAbstractItemModel(parent), m_tree(tree), m_icons(std::move(icons)) {
    m_tree.setObserver(this);
}

NodeTreeItemModel::~NodeTreeItemModel() {
    // Unregisters from the tree, which is held by reference and therefore has to outlive the
    // model.
    m_tree.setObserver(nullptr);
}

TreeNode* NodeTreeItemModel::nodeOf(const QModelIndex& index) {
    return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

const std::vector<TreeNode*>& NodeTreeItemModel::childrenOf(const QModelIndex& parent) const {
    const TreeNode* node = nodeOf(parent);
    return node ? node->children : m_tree.topLevel();
}

QModelIndex NodeTreeItemModel::index(int row, int column, const QModelIndex& parent) const {
    const auto& children = childrenOf(parent);
    if (column != 0 || row < 0 || row >= static_cast<int>(children.size())) {
        return {};
    }
    return createIndex(row, 0, children[static_cast<size_t>(row)]);
}

QModelIndex NodeTreeItemModel::indexOf(const TreeNode* node) const {
    // Relies on node->row being the node's place among its siblings; otherwise this index would
    // differ from the one index() makes for the same node.
    return node ? createIndex(node->row, 0, const_cast<TreeNode*>(node)) : QModelIndex();
}

QModelIndex NodeTreeItemModel::parent(const QModelIndex& child) const {
    const TreeNode* node = nodeOf(child);
    // A top node has no parent node, so indexOf returns the invalid index that Qt expects there.
    return node ? indexOf(node->parent) : QModelIndex();
}

int NodeTreeItemModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0) {
        return 0;
    }
    return static_cast<int>(childrenOf(parent).size());
}

int NodeTreeItemModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant NodeTreeItemModel::data(const QModelIndex& index, int role) const {
    const TreeNode* node = nodeOf(index);
    if (!node) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return node->shownText();
    case Qt::DecorationRole: {
        if (!m_icons) {
            return {};
        }
        // Selection goes before expansion: a node that is both gets its selected image.
        const int image = node == m_tree.selected() ? node->selectedImage
                          : node->expanded          ? node->expandedImage
                                                    : node->image;
        return m_icons(image);
    }
    default:
        return {};
    }
}

void NodeTreeItemModel::beginInsert(TreeNode* parent, int row) {
    // Has to run before the node joins its parent's children. A null parent means the top level,
    // and row appears twice because one node is announced at a time.
    beginInsertRows(indexOf(parent), row, row);
}

void NodeTreeItemModel::endInsert() {
    endInsertRows();
}

void NodeTreeItemModel::beginRemove(TreeNode* parent, int row) {
    // Has to run while the node is still in place, so that views can let go of its indexes.
    beginRemoveRows(indexOf(parent), row, row);
}

void NodeTreeItemModel::endRemove() {
    endRemoveRows();
}

void NodeTreeItemModel::nodeChanged(TreeNode* node) {
    const QModelIndex i = indexOf(node);
    Q_EMIT dataChanged(i, i);
}

void NodeTreeItemModel::beginReset() {
    beginResetModel();
}

void NodeTreeItemModel::endReset() {
    endResetModel();
}

void NodeTreeItemModel::selectionChanged(TreeNode* node) {
    // A null node is passed on as an invalid index, meaning that nothing is selected.
    Q_EMIT treeSelectionChanged(indexOf(node));
}

} // namespace aw::ui
