/*
 * Checks an undo history and the tree snapshots that go with it. The history tests save numbered
 * states as changes, walk back with stepBack and forward with UndoGetSavedObject(1), and compare
 * the row of each returned snapshot with the state expected there. Captions and enabled flags are
 * checked along the way, because they must follow the same position. The last test copies a
 * NodeTree, alters the tree and restores it from the copy.
 */
#include "workspace/UndoHistory.h"

#include "workspace/NodeTree.h"

#include <gtest/gtest.h>

namespace aw::workspace {

namespace {

// A snapshot that names the state it stands for by its row.
UndoSnapshot state(int n) {
    return CellSnapshot{n, 0, {}};
}

// An empty result becomes -1, which no test state uses as its row, so "nothing returned" cannot be
// mistaken for state 0.
int rowOf(const std::optional<UndoSnapshot>& s) {
    return s ? std::get<CellSnapshot>(*s).row : -1;
}

} // namespace

TEST(UndoHistoryTest, stepsBackAndForthThroughTheChanges) {
    UndoHistory h;
    int menuCalls = 0;
    h.UndoSetMenu = [&] { ++menuCalls; };
    EXPECT_FALSE(h.undoEnabled());
    EXPECT_FALSE(h.redoEnabled());
    EXPECT_EQ(h.undoCaption(), QStringLiteral("&Rückgängig"));

    // State n is the state before change n + 1; state 3 is the present.
    h.UndoObjectSave(QStringLiteral("Einfügen"), state(0));
    h.UndoObjectSave(QStringLiteral("Entfernen"), state(1));
    h.UndoObjectSave(QStringLiteral("Typänderung"), state(2));
    EXPECT_EQ(h.undoCaption(), QStringLiteral("&Rückgängig: Typänderung"));
    EXPECT_FALSE(h.redoEnabled());

    // The first undo keeps the present so that it can be redone.
    int presentAsked = 0;
    // stepBack receives the present as a callback and not as a value, so the count shows when it
    // is really needed: on the first step back, and not on the later ones, when it is already
    // stored.
    const auto present = [&] {
        ++presentAsked;
        return state(3);
    };
    EXPECT_EQ(rowOf(h.stepBack(present)), 2);
    EXPECT_EQ(presentAsked, 1);
    EXPECT_EQ(h.undoCaption(), QStringLiteral("&Rückgängig: Entfernen"));
    EXPECT_EQ(h.redoCaption(), QStringLiteral("&Wiederholen: Typänderung"));
    EXPECT_EQ(rowOf(h.stepBack(present)), 1);
    EXPECT_EQ(presentAsked, 1);
    EXPECT_EQ(rowOf(h.stepBack(present)), 0);
    EXPECT_FALSE(h.undoEnabled());
    EXPECT_FALSE(h.stepBack(present));

    // Three steps forward return states 1, 2 and 3. The last one is the present that the first
    // stepBack stored; without that, redo would end at state 2.
    EXPECT_EQ(rowOf(h.UndoGetSavedObject(1)), 1);
    EXPECT_EQ(rowOf(h.UndoGetSavedObject(1)), 2);
    EXPECT_EQ(h.redoCaption(), QStringLiteral("&Wiederholen: Typänderung"));
    EXPECT_EQ(rowOf(h.UndoGetSavedObject(1)), 3);
    EXPECT_FALSE(h.redoEnabled());
    EXPECT_FALSE(h.UndoGetSavedObject(1));

    // A new change after an undo drops what could have been redone.
    h.stepBack(present);
    EXPECT_TRUE(h.redoEnabled());
    // The history stands at state 2 here, so state 7 takes the place of states 2 and 3. That is
    // why two steps back later on give 7 and then 1.
    h.UndoObjectSave(QStringLiteral("Neuer Link"), state(7));
    EXPECT_FALSE(h.redoEnabled());
    EXPECT_FALSE(h.UndoGetSavedObject(1));
    EXPECT_EQ(h.undoCaption(), QStringLiteral("&Rückgängig: Neuer Link"));
    // Back goes to the state before the new change, forward to the present after it, never to the
    // dropped states.
    EXPECT_EQ(rowOf(h.stepBack([] { return state(8); })), 7);
    EXPECT_EQ(h.redoCaption(), QStringLiteral("&Wiederholen: Neuer Link"));
    EXPECT_EQ(rowOf(h.UndoGetSavedObject(1)), 8);
    EXPECT_FALSE(h.redoEnabled());
    EXPECT_FALSE(h.UndoGetSavedObject(1));
    EXPECT_EQ(rowOf(h.stepBack(present)), 7);
    EXPECT_EQ(rowOf(h.stepBack(present)), 1);
    // A loose lower bound: the menu callback has to run on changes of the history, but the exact
    // number of calls is left open.
    EXPECT_GT(menuCalls, 10);

    h.UndoClear();
    EXPECT_FALSE(h.undoEnabled());
    EXPECT_EQ(h.position(), 0);
    // A slot without an entry gives an empty description and no failure.
    EXPECT_EQ(h.description(1), QString());
}

TEST(UndoHistoryTest, keepsTheLastTenChanges) {
    UndoHistory h;
    // Eleven saves are one more than the history holds, so "Eingabe 0" falls out and "Eingabe 1"
    // moves down to position 1.
    for (int n = 0; n < 11; ++n) {
        h.UndoObjectSave(QStringLiteral("Eingabe %1").arg(n), state(n));
    }
    EXPECT_EQ(h.position(), UndoHistory::Slots);
    EXPECT_EQ(h.description(1), QStringLiteral("Eingabe 1"));
    std::vector<int> back;
    while (const auto s = h.stepBack([] { return state(11); })) {
        back.push_back(rowOf(s));
    }
    // The present took the top slot; the oldest states are gone.
    EXPECT_EQ(back, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2}));
    // Redo runs from state 2 up to the stored present 11, which makes nine steps: 3 to 10 and then
    // 11.
    int forward = 0;
    while (h.UndoGetSavedObject(1)) {
        ++forward;
    }
    EXPECT_EQ(forward, 9);
}

TEST(UndoHistoryTest, treeCopiesKeepKeysImagesAndStates) {
    NodeTree tree;
    // Nodes get different images, and K2 below also a tag and an expanded image, so that a field
    // lost in copying or restoring shows up.
    tree.add({}, Relation::Last, QStringLiteral("K0"), QStringLiteral("Checkliste"), 2, 2);
    tree.add(QStringLiteral("K0"), Relation::Child, QStringLiteral("K1"), QStringLiteral("1. Technik"), 1, 1);
    tree.add(QStringLiteral("K1"), Relation::Child, QStringLiteral("K2"), QStringLiteral("1.1. Rechner"), 1,
             1);
    tree.add(QStringLiteral("K0"), Relation::Child, QStringLiteral("N3"), QStringLiteral("2. Neu"), 3, 4);
    TreeNode* rechner = tree.find(QStringLiteral("K2"));
    rechner->tag = QStringLiteral("9");
    rechner->expandedImage = 7;
    tree.setExpanded(tree.find(QStringLiteral("K1")), true);
    tree.select(rechner);

    const TreeCopy copy = UndoCopyTreeView(tree);
    ASSERT_EQ(copy.nodes.size(), 4u);
    // Both kinds of change must be reversed: K1 goes together with the selected K2 below it, and
    // N9 is added. The pointer rechner must not be used after this line.
    tree.remove(tree.find(QStringLiteral("K1")));
    tree.add(QStringLiteral("K0"), Relation::Child, QStringLiteral("N9"), QStringLiteral("später"));

    // Restoring returns the node that was selected when the copy was made, found again as a node
    // of the refilled tree.
    TreeNode* selected = UndoRedoTreeView(copy, tree);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->key, QStringLiteral("K2"));
    EXPECT_EQ(selected->tag, QStringLiteral("9"));
    EXPECT_EQ(selected->expandedImage, 7);
    EXPECT_FALSE(tree.contains(QStringLiteral("N9")));
    const TreeNode* root = tree.firstNode();
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0]->key, QStringLiteral("K1"));
    EXPECT_TRUE(root->children[0]->expanded);
    EXPECT_EQ(root->children[1]->text, QStringLiteral("2. Neu"));
    EXPECT_EQ(root->children[1]->image, 3);
    EXPECT_EQ(root->children[1]->selectedImage, 4);
    EXPECT_EQ(selected->parent, root->children[0]);
}

} // namespace aw::workspace
