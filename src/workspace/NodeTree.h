#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace aw::workspace {

// One node of the checklist tree: key, text, images (closed, expanded, selected), expanded state
// and its children in order.
struct TreeNode {
    QString key;
    QString text;
    // What the screen shows instead of `text`, if anything: the name of a fixed node in the
    // language of the interface, while `text` keeps the project's German for reports and files.
    QString label;
    int image = 0;
    int expandedImage = 0;
    int selectedImage = 0;
    bool expanded = false;
    QString tag;

    TreeNode* parent = nullptr;
    std::vector<TreeNode*> children;
    int row = 0; // position among its siblings

    const QString& shownText() const { return label.isEmpty() ? text : label; }
    bool hasChildren() const { return !children.empty(); }
    TreeNode* child() const { return children.empty() ? nullptr : children.front(); }
};

// Receives the changes of a tree, so that a view can follow.
class NodeTreeObserver {
public:
    virtual ~NodeTreeObserver() = default;
    virtual void beginInsert(TreeNode* parent, int row) = 0;
    virtual void endInsert() = 0;
    virtual void beginRemove(TreeNode* parent, int row) = 0;
    virtual void endRemove() = 0;
    virtual void nodeChanged(TreeNode* node) = 0;
    virtual void beginReset() = 0;
    virtual void endReset() = 0;
    virtual void selectionChanged(TreeNode* node) = 0;
};

// Where a new node goes relative to an existing one.
enum class Relation { First, Last, Next, Previous, Child };

// The checklist tree as plain data: nodes found by key in constant time, top-level nodes and
// children in order, one selected node.
class NodeTree final {
public:
    NodeTree();
    ~NodeTree();
    NodeTree(const NodeTree&) = delete;
    NodeTree& operator=(const NodeTree&) = delete;

    // Adds a node; an empty relative key adds a top-level node at the end. Throws aw::Error when the
    // key is taken or the relative node does not exist.
    TreeNode* add(const QString& relativeKey, Relation relation, const QString& key, const QString& text,
                  int image = 0, int selectedImage = 0);
    TreeNode* find(const QString& key) const { return m_byKey.value(key, nullptr); }
    bool contains(const QString& key) const { return m_byKey.contains(key); }
    // Removes the node and everything below it.
    void remove(TreeNode* node);
    void clear();

    int count() const { return static_cast<int>(m_byKey.size()); }
    const std::vector<TreeNode*>& topLevel() const { return m_top; }
    // The tree's first node (the root of a mode's tree).
    TreeNode* firstNode() const { return m_top.empty() ? nullptr : m_top.front(); }
    const std::vector<TreeNode*>& siblingsOf(const TreeNode* node) const;

    TreeNode* selected() const { return m_selected; }
    void select(TreeNode* node);
    void setExpanded(TreeNode* node, bool expanded);
    void setImages(TreeNode* node, int image, int expandedImage, int selectedImage);
    void setText(TreeNode* node, const QString& text);
    // Gives a node a new key (an unsaved entry gets the key of its new row).
    void rekey(TreeNode* node, const QString& key);
    // Makes every ancestor of the node expanded, so that it can be seen.
    void ensureVisible(TreeNode* node);
    // The node's path: the texts from the top down joined with "\".
    QString fullPath(const TreeNode* node) const;

    // Many changes at once: the observer gets one reset at the end instead of each change.
    void beginUpdate();
    void endUpdate();

    void setObserver(NodeTreeObserver* observer) { m_observer = observer; }

private:
    std::vector<TreeNode*>& siblingsVector(TreeNode* parent) { return parent ? parent->children : m_top; }
    void renumber(std::vector<TreeNode*>& siblings, size_t from);
    void forget(TreeNode* node);
    bool notifying() const { return m_observer && m_updateDepth == 0; }

    std::vector<std::unique_ptr<TreeNode>> m_storage;
    QHash<QString, TreeNode*> m_byKey;
    std::vector<TreeNode*> m_top;
    TreeNode* m_selected = nullptr;
    NodeTreeObserver* m_observer = nullptr;
    int m_updateDepth = 0;
    std::vector<TreeNode*> m_free;
};

} // namespace aw::workspace
