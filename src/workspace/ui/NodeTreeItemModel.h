#pragma once

#include "workspace/NodeTree.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <functional>

namespace aw::ui {

// Shows a NodeTree in a Qt view: one column with the node texts and the icon of the node's image
// (the expanded image while it is open).
class NodeTreeItemModel final : public QAbstractItemModel, private workspace::NodeTreeObserver {
    Q_OBJECT
public:
    using IconProvider = std::function<QIcon(int image)>;

    NodeTreeItemModel(workspace::NodeTree& tree, IconProvider icons, QObject* parent = nullptr);
    ~NodeTreeItemModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QModelIndex indexOf(const workspace::TreeNode* node) const;
    static workspace::TreeNode* nodeOf(const QModelIndex& index);

Q_SIGNALS:
    // The tree's selected node changed (from the program, not from the view).
    void treeSelectionChanged(const QModelIndex& index);

private:
    void beginInsert(workspace::TreeNode* parent, int row) override;
    void endInsert() override;
    void beginRemove(workspace::TreeNode* parent, int row) override;
    void endRemove() override;
    void nodeChanged(workspace::TreeNode* node) override;
    void beginReset() override;
    void endReset() override;
    void selectionChanged(workspace::TreeNode* node) override;

    const std::vector<workspace::TreeNode*>& childrenOf(const QModelIndex& parent) const;

    workspace::NodeTree& m_tree;
    IconProvider m_icons;
};

} // namespace aw::ui
