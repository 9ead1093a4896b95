/*
 * Checks how a tree of keyed nodes places, refuses, removes and reports its nodes. Each test
 * builds its own small tree through add() and reads the result back as keys, rows, parents or
 * counts. Child order is compared as a list of keys. The reports to an observer become strings in
 * one list, so a whole sequence can be compared in order.
 */
#include "workspace/NodeTree.h"

#include "base/Error.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace aw::workspace {

namespace {

QStringList keysOf(const std::vector<TreeNode*>& nodes) {
    QStringList keys;
    for (const TreeNode* n : nodes) {
        keys << n->key;
    }
    return keys;
}

// The begin half of a pair writes the event and the end half writes nothing, so one change gives
// one string. A node without a parent is written with "-": the first root arrives as "insert - 0".
struct Recorder final : NodeTreeObserver {
    QStringList events;
    void beginInsert(TreeNode* parent, int row) override {
        events << QStringLiteral("insert %1 %2").arg(parent ? parent->key : QStringLiteral("-")).arg(row);
    }
    void endInsert() override {}
    void beginRemove(TreeNode* parent, int row) override {
        events << QStringLiteral("remove %1 %2").arg(parent ? parent->key : QStringLiteral("-")).arg(row);
    }
    void endRemove() override {}
    void nodeChanged(TreeNode* node) override { events << QStringLiteral("changed ") + node->key; }
    void beginReset() override { events << QStringLiteral("reset"); }
    void endReset() override {}
    void selectionChanged(TreeNode* node) override { events << QStringLiteral("selected ") + node->key; }
};

} // namespace

TEST(NodeTree, addsRelativeToOtherNodes) {
    NodeTree tree;
    tree.add({}, Relation::Last, QStringLiteral("K0"), QStringLiteral("Checkliste"), 2, 2);
    tree.add(QStringLiteral("K0"), Relation::Child, QStringLiteral("K1"), QStringLiteral("1. A"), 1, 1);
    tree.add(QStringLiteral("K0"), Relation::Child, QStringLiteral("K3"), QStringLiteral("3. C"), 1, 1);
    // The children of K0 are K1, K3 at this point. Previous and Next place a node beside K3,
    // giving K1, N5, K3, N6. First and Last mean the ends of the named node's own level, not of
    // its children: N7 goes before K1, and N8 behind N6 although it names K1.
    tree.add(QStringLiteral("K3"), Relation::Previous, QStringLiteral("N5"), QStringLiteral("2. B"), 1, 1);
    tree.add(QStringLiteral("K3"), Relation::Next, QStringLiteral("N6"), QStringLiteral("4. D"), 1, 1);
    tree.add(QStringLiteral("K3"), Relation::First, QStringLiteral("N7"), QStringLiteral("0. Z"), 1, 1);
    tree.add(QStringLiteral("K1"), Relation::Last, QStringLiteral("N8"), QStringLiteral("5. E"), 1, 1);

    TreeNode* root = tree.find(QStringLiteral("K0"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(keysOf(root->children),
              (QStringList{QStringLiteral("N7"), QStringLiteral("K1"), QStringLiteral("N5"),
                           QStringLiteral("K3"), QStringLiteral("N6"), QStringLiteral("N8")}));
    // Inserting in the middle or at the front shifts the later siblings, so the stored row must be
    // renumbered: K1 began at row 0 and is now at row 1 behind N7.
    for (size_t i = 0; i < root->children.size(); ++i) {
        EXPECT_EQ(root->children[i]->row, static_cast<int>(i));
        EXPECT_EQ(root->children[i]->parent, root);
    }
    EXPECT_EQ(tree.firstNode(), root);
    EXPECT_EQ(tree.count(), 7);
    // The path is joined from the texts, not the keys, with a backslash between the levels.
    EXPECT_EQ(tree.fullPath(tree.find(QStringLiteral("K3"))), QStringLiteral("Checkliste\\3. C"));
}

TEST(NodeTree, refusesTakenKeysAndUnknownRelatives) {
    NodeTree tree;
    tree.add({}, Relation::Last, QStringLiteral("K0"), QStringLiteral("R"));
    EXPECT_THROW(tree.add({}, Relation::Last, QStringLiteral("K0"), QStringLiteral("R")), Error);
    EXPECT_THROW(tree.add(QStringLiteral("K9"), Relation::Child, QStringLiteral("K1"), QStringLiteral("x")),
                 Error);
    // A refused add leaves no half-made node behind; only the first K0 counts.
    EXPECT_EQ(tree.count(), 1);
}

TEST(NodeTree, removesWholeSubtrees) {
    NodeTree tree;
    tree.add({}, Relation::Last, QStringLiteral("K0"), QStringLiteral("R"));
    tree.add(QStringLiteral("K0"), Relation::Child, QStringLiteral("K1"), QStringLiteral("a"));
    tree.add(QStringLiteral("K1"), Relation::Child, QStringLiteral("K2"), QStringLiteral("b"));
    tree.add(QStringLiteral("K2"), Relation::Child, QStringLiteral("K3"), QStringLiteral("c"));
    tree.add(QStringLiteral("K0"), Relation::Child, QStringLiteral("K4"), QStringLiteral("d"));
    // The selected node lies two levels below the one that is removed, so the selection has to be
    // dropped for a descendant too.
    tree.select(tree.find(QStringLiteral("K3")));

    tree.remove(tree.find(QStringLiteral("K1")));
    // Of five nodes K0 and K4 remain, and K4 moves up from row 1 to row 0.
    EXPECT_EQ(tree.count(), 2);
    EXPECT_FALSE(tree.contains(QStringLiteral("K2")));
    EXPECT_FALSE(tree.contains(QStringLiteral("K3")));
    EXPECT_EQ(tree.selected(), nullptr);
    TreeNode* k4 = tree.find(QStringLiteral("K4"));
    EXPECT_EQ(k4->row, 0);
    // The key can be used again.
    tree.add(QStringLiteral("K4"), Relation::Previous, QStringLiteral("K1"), QStringLiteral("a"));
    EXPECT_EQ(tree.find(QStringLiteral("K1"))->row, 0);
}

TEST(NodeTree, observerSeesSingleChangesOrOneResetForABatch) {
    NodeTree tree;
    Recorder rec;
    tree.setObserver(&rec);
    tree.add({}, Relation::Last, QStringLiteral("K0"), QStringLiteral("R"));
    tree.add(QStringLiteral("K0"), Relation::Child, QStringLiteral("K1"), QStringLiteral("a"));
    tree.setExpanded(tree.find(QStringLiteral("K0")), true);
    tree.select(tree.find(QStringLiteral("K1")));
    tree.remove(tree.find(QStringLiteral("K1")));
    // Expanding a node is reported as a change of it. Removing the selected K1 gives the removal
    // alone, with no selection event after it; Recorder reads the key there and so needs a real
    // node.
    EXPECT_EQ(rec.events, (QStringList{QStringLiteral("insert - 0"), QStringLiteral("insert K0 0"),
                                       QStringLiteral("changed K0"), QStringLiteral("selected K1"),
                                       QStringLiteral("remove K0 0")}));
    rec.events.clear();
    // Between beginUpdate() and endUpdate() the clear and the 100 adds are reported as a single
    // reset. The clear must come first, because the loop begins with K0, a key that is still taken
    // until then.
    tree.beginUpdate();
    tree.clear();
    for (int i = 0; i < 100; ++i) {
        tree.add({}, Relation::Last, QStringLiteral("K%1").arg(i), QStringLiteral("x"));
    }
    tree.endUpdate();
    EXPECT_EQ(rec.events, QStringList{QStringLiteral("reset")});
}

} // namespace aw::workspace
