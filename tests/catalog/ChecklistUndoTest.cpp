/*
 * Checks undo and redo with the checklist editor and the link editor connected to each other and
 * to the workspace's own history. An action in either editor records a step, and undoOrRedo then
 * moves through the steps, restoring tree, types, memos and the contents of the boxes together.
 * The tests follow the history's position, captions and enabled state as well as the data. Saving
 * empties the history, so anything to be undone has to be undone before it.
 */
#include "WorkspaceFixture.h"
#include "catalog/ChecklistEditor.h"
#include "catalog/LinkEditor.h"
#include "core/EntryCodes.h"
#include "workspace/Mode.h"

#include <optional>

namespace aw::catalog {

namespace {

using workspace::TreeNode;

const QString M = QStringLiteral("[<TR>]");

// Checklist management with its link editor, every action recording its snapshot.
class ChecklistUndoTest : public test::WorkspaceFixture {
protected:
    // The link editor is connected before the first action, so that its edits reach the same
    // history and the same memo. EXPECT_EQ is used because ASSERT_EQ contains a return and cannot
    // stand in a constructor.
    ChecklistUndoTest() : editor(session, *workspace), links(session) {
        editor.connectLinkEditor(links);
        EXPECT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);
        workspace->viewTab[1] = 1;
    }

    void click(TreeNode* n) {
        workspace->tree.select(n);
        workspace->showNode(n);
    }
    TreeNode* node(qint64 key) { return workspace->tree.find(k(key)); }
    QStringList keysBelow(TreeNode* n) {
        QStringList keys;
        for (TreeNode* c : n->children) {
            keys << c->key;
        }
        return keys;
    }
    // The key must have a management row, because the position found is used directly; check
    // tree.contains first for an entry that may be gone. The same goes for typOf.
    QString memoOf(const QString& key) { return workspace->verwaltung(workspace->findVerwaltung(key)).memo; }
    QString typOf(const QString& key) { return workspace->verwaltung(workspace->findVerwaltung(key)).typ; }
    // The argument gives the direction, 0 for back and 1 for forward.
    void undo() { workspace->undoOrRedo(0); }
    void redo() { workspace->undoOrRedo(1); }
    // The count a query gives; a value is bound to ?1.
    long long count(const char* sql, std::optional<int> value = {}) {
        store::Statement st = session.project.db->prepare(sql);
        if (value) {
            st.bind(1, *value);
        }
        st.step();
        return st.toInt(0);
    }

    ChecklistEditor editor;
    LinkEditor links;
};

} // namespace

TEST_F(ChecklistUndoTest, insertTypeChangeAndLinkRemovalAreTakenBackAndRedone) {
    const QStringList before = keysBelow(node(prozessor));
    click(node(intel));
    editor.insertEntry(1);
    // The key is copied because undoing the insertion takes the node away. Redo brings the entry
    // back under this same key.
    const QString added = editor.current()->key;
    EXPECT_EQ(workspace->undo.undoCaption(), QStringLiteral("&Rückgängig: Einfügen"));

    click(node(prozessor));
    editor.treKatTyp_NodeClick(typeKey(core::EntryCode::YesNoFeature));
    EXPECT_EQ(typOf(k(prozessor)), typeText(core::EntryCode::YesNoFeature));

    // A link of the feature, then removed again.
    links.txtLink_Change(LinkEditor::Description, QStringLiteral("Datenblatt"));
    links.cmdLinkAktion_Click(0);
    links.txtLink_Change(LinkEditor::Description, QStringLiteral("Datenblatt"));
    links.txtLink_Change(LinkEditor::Target, QStringLiteral("d.pdf"));
    const QString withLink = memoOf(k(prozessor));
    ASSERT_TRUE(withLink.contains(QStringLiteral("d.pdf")));
    // Kept to compare after the undo, which has to restore the link list along with the memo.
    const QStringList linesBefore = links.lines();
    links.cmdLinkAktion_Click(1);
    EXPECT_FALSE(memoOf(k(prozessor)).contains(QStringLiteral("d.pdf")));
    EXPECT_EQ(workspace->undo.undoCaption(), QStringLiteral("&Rückgängig: Link entfernen"));

    // Back: the link and the memo return, the feature is shown as clicked.
    undo();
    EXPECT_EQ(memoOf(k(prozessor)), withLink);
    EXPECT_EQ(workspace->tree.selected(), node(prozessor));
    EXPECT_EQ(editor.current(), node(prozessor));
    EXPECT_EQ(links.lines(), linesBefore);
    EXPECT_EQ(workspace->undo.redoCaption(), QStringLiteral("&Wiederholen: Link entfernen"));
    // Seven steps were recorded: insertion, type change, first description, new link, second
    // description, target and removal. The removal is already undone, so six are left.
    undo(); // the link's target typed
    undo(); // its description typed
    undo(); // the new link
    undo(); // the first link's description typed
    undo(); // the type change
    EXPECT_EQ(typOf(k(prozessor)), typeText(core::EntryCode::StandardFeature));
    undo(); // the insert
    EXPECT_EQ(keysBelow(node(prozessor)), before);
    EXPECT_FALSE(workspace->tree.contains(added));
    EXPECT_FALSE(workspace->undo.undoEnabled());

    // Forward to the end: everything as it was before the first undo.
    while (workspace->undo.redoEnabled()) {
        redo();
    }
    EXPECT_TRUE(workspace->tree.contains(added));
    EXPECT_EQ(typOf(k(prozessor)), typeText(core::EntryCode::YesNoFeature));
    EXPECT_FALSE(memoOf(k(prozessor)).contains(QStringLiteral("d.pdf")));

    // Saving empties the history.
    ASSERT_EQ(editor.SaveDataKatalog(), 0);
    EXPECT_FALSE(workspace->undo.undoEnabled());
    EXPECT_FALSE(workspace->undo.redoEnabled());
}

TEST_F(ChecklistUndoTest, keystrokesInOneBoxAreOneStep) {
    click(node(prozessor));
    const QString text = editor.txtMerkmal();
    const QString intelText = node(intel)->text;
    editor.entryTextTyped(text + QStringLiteral(" x"));
    editor.entryTextTyped(text + QStringLiteral(" xy"));
    // Two calls in the same box count once, so the position is 1.
    EXPECT_EQ(workspace->undo.position(), 1);
    EXPECT_EQ(workspace->undo.undoCaption(), QStringLiteral("&Rückgängig: Eingabe"));
    // Another box, back to the first box, another entry: each starts a step of its own.
    links.explanationChanged(QStringLiteral("E"));
    links.explanationChanged(QStringLiteral("Ein"));
    editor.entryTextTyped(text + QStringLiteral(" xyz"));
    click(node(intel));
    editor.entryTextTyped(QStringLiteral("Intel Xeon"));
    // The steps are the text with xy, the explanation, the text with xyz, and the text of Intel.
    EXPECT_EQ(workspace->undo.position(), 4);
    EXPECT_EQ(node(intel)->text, QStringLiteral("Intel Xeon"));

    undo();
    EXPECT_EQ(node(intel)->text, intelText);
    undo();
    // The text returns to xy and not to xyz less one key stroke: a step holds the state before its
    // whole run of typing.
    EXPECT_EQ(node(prozessor)->text, text + QStringLiteral(" xy"));
    EXPECT_EQ(editor.txtMerkmal(), text + QStringLiteral(" xy"));
    EXPECT_EQ(memoOf(k(prozessor)), QStringLiteral("Ein"));
    undo();
    EXPECT_EQ(memoOf(k(prozessor)), QStringLiteral("Erklärung"));
    EXPECT_EQ(links.explanation(), QStringLiteral("Erklärung"));
    undo();
    EXPECT_EQ(node(prozessor)->text, text);
    EXPECT_EQ(editor.txtMerkmal(), text);
    EXPECT_FALSE(workspace->undo.undoEnabled());

    // Forward, and typing after a step back starts a new step that ends the way forward.
    redo();
    EXPECT_EQ(node(prozessor)->text, text + QStringLiteral(" xy"));
    editor.entryTextTyped(text + QStringLiteral(" xy!"));
    // The redo left the position at 1, and the typing makes it 2 instead of joining the redone
    // step in the same box.
    EXPECT_EQ(workspace->undo.position(), 2);
    EXPECT_FALSE(workspace->undo.redoEnabled());
    undo();
    EXPECT_EQ(node(prozessor)->text, text + QStringLiteral(" xy"));
}

TEST_F(ChecklistUndoTest, anUndoneRemovalIsSavedAsNewEntries) {
    click(node(prozessor));
    ui.answers = {true};
    editor.cmdSonst_Click(0);
    ASSERT_EQ(node(prozessor), nullptr);
    EXPECT_EQ(count("SELECT count(*) FROM Katalog WHERE KatBezeichnung IN ('Intel', 'AMD')"), 0);

    undo();
    TreeNode* feature = nullptr;
    // Searched by text, because the restored entry has a new key and node(prozessor) no longer
    // finds it.
    for (TreeNode* c : node(server)->children) {
        if (c->text == QStringLiteral("1.1.1. Prozessor")) {
            feature = c;
        }
    }
    ASSERT_NE(feature, nullptr);
    // The rows left the file with the removal: the entries come back as new ones.
    EXPECT_TRUE(feature->key.startsWith(QLatin1Char('N')));
    ASSERT_EQ(feature->children.size(), 2u);
    EXPECT_TRUE(feature->children[0]->key.startsWith(QLatin1Char('N')));
    EXPECT_EQ(memoOf(feature->key), QStringLiteral("Erklärung"));
    EXPECT_EQ(typOf(feature->children[1]->key), typeText(core::EntryCode::RatedValue));

    ASSERT_EQ(editor.SaveDataKatalog(), 0);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(count("SELECT count(*) FROM Katalog WHERE KatBezeichnung IN ('Intel', 'AMD')"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Katalog WHERE KatBezeichnung='1.1.1. Prozessor' AND KatTyp=?1",
                    core::EntryCode::StandardFeature),
              1);
    // The save changes the key in the existing node, so the pointer found before it can still be
    // used.
    EXPECT_TRUE(feature->key.startsWith(QLatin1Char('K')));
    // The restored feature stands under the same chapter as its old neighbour, not under a copy of
    // it.
    EXPECT_EQ(node(gehaeuse)->parent, feature->parent);
}

} // namespace aw::catalog
