/*
 * Checks how one level of the catalogue tree is rearranged by copying, moving and deleting, from
 * the two-list model through the copy routines to the database and the dialog. A change has a
 * fixed order: both lists are filled from the children of the level, the dialog edits the right
 * one, its entries are copied as new nodes, and then the old nodes are removed and the result is
 * saved. A cancelled dialog or a failed copy ends the change before the removal. List items carry
 * the key of their source node, with a prefix added by each drop on the right, and this key leads
 * back to the node to copy.
 */
#include "catalog/StructureChange.h"

#include "AccessKeys.h"
#include "WorkspaceFixture.h"
#include "catalog/ChecklistEditor.h"
#include "catalog/NodeCopy.h"
#include "catalog/ui/StructureChangeDialog.h"
#include "core/EntryCodes.h"
#include "workspace/Mode.h"

#include <QApplication>
#include <QDropEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

namespace aw::test {
namespace {

using catalog::StructureChange;
using workspace::TreeNode;

// A memo with an explanation and one link. SetUp gives it to one feature, so a copy that loses its
// memo is noticed.
const QString Links = QStringLiteral("Erklärung[<TR>][<TR>]Handbuch[<TR>][PROJEKTDIR]\\hb.pdf");
// The question asked before changes are thrown away; the tests compare it word for word.
const QString Discard = QStringLiteral("Sind Sie sicher, dass Sie die Änderungen verwerfen möchten?");

// Checklist management of the fixture's project; the structure change runs on the top level
// with stand-ins for removing and saving entries that record their calls.
class StructureChangeTest : public WorkspaceFixture {
protected:
    // The memo is written to the database first, because opening the checklist mode reads the
    // entries into the tree and the management rows. The snapshots follow once the tree is there.
    void SetUp() override {
        session.projectDb()
            .prepare("UPDATE Katalog SET KatMemo = ?1 WHERE KeyKatalog = ?2")
            .bind(1, Links)
            .bind(2, prozessor)
            .exec();
        ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);
        // K0 is the root node, and its children form the level that the tests rearrange.
        root = workspace->tree.find(QStringLiteral("K0"));
        ASSERT_NE(root, nullptr);
        // Rows are counted from 0, so this count is both the index of the next row and the number
        // in the next new key: with 20 rows the first copy would be N20.
        rowsBefore = workspace->managementCount();
        // Kept as text rather than as node pointers, since the change removes these nodes from the
        // tree.
        hardwareBefore = describe(workspace->tree.find(k(hardware)));
        softwareBefore = describe(workspace->tree.find(k(software)));
        // Drops the captions left from opening the mode, so the tests see only those of the
        // structure change.
        ui.progressCaptions.clear();
    }

    // Runs the structure change of the top level; the dialog does what `actions` says.
    int change(const std::function<void(StructureChange&)>& actions, bool ok = true) {
        // The three lambdas are called in this order: the dialog, then the removal of each old
        // entry, then the save. The result is 0 for success and also for a cancelled dialog, and
        // -1 for a failed copy.
        return catalog::KopierenDoIt(
            session, *workspace, root,
            [&](StructureChange& s) {
                ++dialogs;
                actions(s);
                if (ok) {
                    s.confirm();
                }
                // Without confirm this is false, which the caller treats as cancelled.
                return s.confirmed();
            },
            [this](TreeNode* node) {
                // The key is noted first, because the node no longer exists after the removal.
                // Only the tree node and what hangs below it go; the management rows stay, which
                // matters for the row counts in the tests.
                deleted << node->key;
                workspace->tree.remove(node);
            },
            [this] {
                ++saves;
                return 0;
            });
    }

    // An entry with everything below it: text, type and memo of each, indented by depth.
    QStringList describe(const TreeNode* node, int depth = 0) {
        // A negative position means that the node has no management row. It is then shown with a
        // question mark and no memo instead of reading a row that does not exist.
        const int position = workspace->findVerwaltung(node->key);
        QStringList lines;
        // Keys are left out of the text, so a copy with new keys compares equal to its source
        // while a lost child, type or memo shows up.
        lines << QString(depth * 2, QLatin1Char(' ')) + node->text + QStringLiteral(" [") +
                     (position < 0 ? QStringLiteral("?") : workspace->verwaltung(position).typ) +
                     QStringLiteral("] ") + (position < 0 ? QString() : workspace->verwaltung(position).memo);
        for (const TreeNode* child : node->children) {
            lines << describe(child, depth + 1);
        }
        return lines;
    }

    QStringList keysBelow(const TreeNode* node) {
        QStringList keys;
        for (const TreeNode* child : node->children) {
            // Each key comes before the keys below it, the same depth-first order in which copies
            // are made.
            keys << child->key << keysBelow(child);
        }
        return keys;
    }

    static QStringList keysOf(const std::vector<catalog::StructureItem>& items) {
        QStringList keys;
        for (const auto& item : items) {
            keys << item.key;
        }
        return keys;
    }

    TreeNode* root = nullptr;
    int rowsBefore = 0;
    QStringList hardwareBefore;
    QStringList softwareBefore;
    // Keys of the entries handed to the removal, in the order of the calls. Children are not
    // listed, since they go with their parent.
    QStringList deleted;
    int saves = 0;
    // Counts how often the dialog was run, to show that cancelling does not open it again.
    int dialogs = 0;
};

TEST_F(StructureChangeTest, movingTheSecondEntryToTheFrontRebuildsTheLevelInTheNewOrder) {
    ASSERT_EQ(change([&](StructureChange& s) {
                  // Both lists start with the same entries. Later drops change only the right one,
                  // which describes the level to be built.
                  EXPECT_EQ(keysOf(s.items(StructureChange::Left)), (QStringList{k(hardware), k(software)}));
                  EXPECT_EQ(keysOf(s.items(StructureChange::Right)), keysOf(s.items(StructureChange::Left)));
                  EXPECT_EQ(s.items(StructureChange::Left)[1].text, QStringLiteral("2. Software"));
                  EXPECT_EQ(s.items(StructureChange::Left)[1].image, 3);

                  // Pressing an item makes its key the drag data, and passing over a row makes
                  // that row the drop target. The drop takes both values along with the list the
                  // drag came from.
                  s.clickItem(StructureChange::Right, 1);
                  EXPECT_EQ(s.dragData(), k(software));
                  s.dragOverRight(0);
                  EXPECT_EQ(s.dropTarget(), 0);
                  // A drag that starts in the right list moves the item: it is inserted at row 0
                  // and its old row disappears, so the list still has two items.
                  ASSERT_TRUE(s.dropOnRight(StructureChange::Right, s.dragData(), s.dropTarget()));

                  const auto& right = s.items(StructureChange::Right);
                  ASSERT_EQ(right.size(), 2u);
                  EXPECT_EQ(right[0].key, QStringLiteral("Neu0//") + k(software));
                  // The number is cut off the text of a dropped item, because the old position in
                  // 2. Software no longer applies.
                  EXPECT_EQ(right[0].text, QStringLiteral("Software"));
                  EXPECT_EQ(right[0].image, 3);
                  EXPECT_EQ(right[1].key, k(hardware));
                  EXPECT_EQ(keysOf(s.items(StructureChange::Left)), (QStringList{k(hardware), k(software)}));
                  // This flag decides whether cancelling asks first.
                  EXPECT_TRUE(s.changed());
                  EXPECT_EQ(s.dropCount(), 1);
              }),
              0);

    ASSERT_EQ(root->children.size(), 2u);
    // The old nodes are gone by now, so the two children are the copies, and their descriptions
    // match the snapshots taken before.
    EXPECT_EQ(describe(root->children[0]), softwareBefore);
    EXPECT_EQ(describe(root->children[1]), hardwareBefore);
    // Copies are made depth-first, each with the next "N" key.
    EXPECT_EQ(root->children[0]->key, QStringLiteral("N%1").arg(rowsBefore));
    EXPECT_EQ(root->children[0]->child()->key, QStringLiteral("N%1").arg(rowsBefore + 1));
    // The second chapter has four entries, which use the numbers rowsBefore to rowsBefore + 3. The
    // first copy of the other chapter therefore starts at + 4.
    EXPECT_EQ(root->children[1]->key, QStringLiteral("N%1").arg(rowsBefore + 4));
    // No old node remains anywhere below the root: even an entry that was not moved is rebuilt as
    // a copy with a new key.
    for (const QString& key : keysBelow(root)) {
        EXPECT_TRUE(key.startsWith(QLatin1Char('N'))) << key.toStdString();
    }
    // Removal follows the old order of the level and names only its direct entries.
    EXPECT_EQ(deleted, (QStringList{k(hardware), k(software)}));
    EXPECT_EQ(saves, 1);
    // Two old entries and two new ones: the progress window moves in quarters.
    EXPECT_TRUE(ui.progressCaptions.contains(QStringLiteral("Bitte warten...(25%)")));
    // Each of the two copies and two removals adds 25 percent, so the last one reaches 100.
    EXPECT_EQ(ui.progressCaptions.last(), QStringLiteral("Bitte warten...(100%)"));
    // The progress window must be closed again when the change returns.
    EXPECT_FALSE(session.progress.visible());
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(StructureChangeTest, draggingAnEntryTwiceMakesTwoCompleteCopies) {
    ASSERT_EQ(change([&](StructureChange& s) {
                  s.clickItem(StructureChange::Left, 0);
                  // Dropped without a target row, the item goes to the end of the list. The source
                  // stays, because a drag from the left copies.
                  ASSERT_TRUE(s.dropOnRight(StructureChange::Left, s.dragData()));
                  // Row 7 lies beyond the end of the list, so this item is appended as well. The
                  // counter in the prefix keeps the two copies apart although both name the same
                  // source.
                  ASSERT_TRUE(s.dropOnRight(StructureChange::Left, s.dragData(), 7));
                  EXPECT_EQ(keysOf(s.items(StructureChange::Right)),
                            (QStringList{k(hardware), k(software), QStringLiteral("Neu0//") + k(hardware),
                                         QStringLiteral("Neu1//") + k(hardware)}));
                  EXPECT_EQ(s.items(StructureChange::Right)[3].text, QStringLiteral("Hardware"));
              }),
              0);

    ASSERT_EQ(root->children.size(), 4u);
    EXPECT_EQ(describe(root->children[0]), hardwareBefore);
    EXPECT_EQ(describe(root->children[1]), softwareBefore);
    EXPECT_EQ(describe(root->children[2]), hardwareBefore);
    EXPECT_EQ(describe(root->children[3]), hardwareBefore);
    // The explanation with its link travels with the feature.
    EXPECT_TRUE(describe(root->children[3]).join(QLatin1Char('\n')).contains(Links));
    // Eleven entries of the first chapter three times, four of the second once.
    EXPECT_EQ(workspace->managementCount(), rowsBefore + 3 * 11 + 4);
    // The tree holds the root and the copies, 1 + 33 + 4 = 38 nodes. The row count above also
    // includes the old entries, since the removal used here takes out tree nodes and not rows.
    EXPECT_EQ(workspace->tree.count(), 1 + 3 * 11 + 4);
    for (const QString& key : keysBelow(root)) {
        EXPECT_TRUE(key.startsWith(QLatin1Char('N'))) << key.toStdString();
    }
    EXPECT_EQ(deleted, (QStringList{k(hardware), k(software)}));
    EXPECT_EQ(saves, 1);
}

TEST_F(StructureChangeTest, draggingEveryEntryBackRemovesTheWholeLevel) {
    ASSERT_EQ(change([&](StructureChange& s) {
                  // The left list never changes, and dragging within it does nothing.
                  s.clickItem(StructureChange::Left, 0);
                  // The drop is refused with false and leaves the model unchanged, so cancelling
                  // at this point would not ask.
                  EXPECT_FALSE(s.dropOnLeft(StructureChange::Left, s.dragData()));
                  EXPECT_FALSE(s.changed());

                  // Row 0 is pressed anew each time because the rows move up after a removal.
                  // ASSERT_TRUE leaves the lambda when a drop is refused, which also keeps the
                  // loop from running forever.
                  while (!s.items(StructureChange::Right).empty()) {
                      s.clickItem(StructureChange::Right, 0);
                      ASSERT_TRUE(s.dropOnLeft(StructureChange::Right, s.dragData()));
                  }
                  EXPECT_TRUE(s.changed());
                  EXPECT_EQ(s.items(StructureChange::Left).size(), 2u);
              }),
              0);

    // An empty right list is a valid result: nothing is copied, both old entries are removed and
    // the level is saved once.
    EXPECT_TRUE(root->children.empty());
    EXPECT_EQ(workspace->tree.count(), 1);
    EXPECT_EQ(deleted, (QStringList{k(hardware), k(software)}));
    EXPECT_EQ(saves, 1);
}

TEST_F(StructureChangeTest, cancellingAsksOnlyAfterAChangeAndAppliesNothing) {
    ASSERT_EQ(change(
                  [&](StructureChange& s) {
                      // Nothing has changed yet, so cancelling is allowed at once and without a
                      // question.
                      EXPECT_TRUE(s.cancel());
                      EXPECT_TRUE(ui.questions.isEmpty());

                      s.clickItem(StructureChange::Right, 0);
                      s.dropOnLeft(StructureChange::Right, s.dragData());
                      // The answers are used in order: No keeps the dialog open and cancel returns
                      // false, then Yes lets it close.
                      ui.answers = {false, true};
                      EXPECT_FALSE(s.cancel());
                      EXPECT_TRUE(s.cancel());
                      EXPECT_EQ(ui.questions, (QStringList{Discard, Discard}));
                  },
                  false),
              0);

    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(describe(root->children[0]), hardwareBefore);
    EXPECT_EQ(describe(root->children[1]), softwareBefore);
    // The old key shows that the node is the original and not a copy with equal content.
    EXPECT_EQ(root->children[0]->key, k(hardware));
    EXPECT_EQ(workspace->managementCount(), rowsBefore);
    EXPECT_TRUE(deleted.isEmpty());
    EXPECT_EQ(saves, 0);
    // A cancelled change ends before the progress window is used.
    EXPECT_TRUE(ui.progressCaptions.isEmpty());
}

TEST_F(StructureChangeTest, repeatedDropsStackTheirKeysAndStillNameTheEntry) {
    EXPECT_EQ(StructureChange::nodeKeyOf(QStringLiteral("K12")), QStringLiteral("K12"));
    // What follows the last double slash is the key of the node in the tree, however many prefixes
    // stand before it.
    EXPECT_EQ(StructureChange::nodeKeyOf(QStringLiteral("Neu3//Neu0//N7")), QStringLiteral("N7"));

    // The right list starts as hardware, software. The first drop moves hardware to the end as
    // Neu0//, the second takes it from row 1 and appends it as Neu1//Neu0//, and the third puts it
    // back on row 1 with Neu2// in front.
    ASSERT_EQ(change([&](StructureChange& s) {
                  s.clickItem(StructureChange::Right, 0);
                  ASSERT_TRUE(s.dropOnRight(StructureChange::Right, s.dragData()));
                  s.clickItem(StructureChange::Right, 1);
                  ASSERT_TRUE(s.dropOnRight(StructureChange::Right, s.dragData()));
                  s.clickItem(StructureChange::Right, 1);
                  // Dropped on itself: it stays in its place with one more prefix.
                  ASSERT_TRUE(s.dropOnRight(StructureChange::Right, s.dragData(), 1));
                  const QString key = QStringLiteral("Neu2//Neu1//Neu0//") + k(hardware);
                  EXPECT_EQ(keysOf(s.items(StructureChange::Right)), (QStringList{k(software), key}));
                  // One double slash per drop, so the number of prefixes tells how often the item
                  // was moved.
                  EXPECT_EQ(key.count(QStringLiteral("//")), 3);
                  EXPECT_EQ(StructureChange::nodeKeyOf(key), k(hardware));
                  EXPECT_EQ(s.items(StructureChange::Right)[1].text, QStringLiteral("Hardware"));
              }),
              0);

    ASSERT_EQ(root->children.size(), 2u);
    // Three moves of the same item still give one copy, found through the key behind the prefixes.
    EXPECT_EQ(describe(root->children[0]), softwareBefore);
    EXPECT_EQ(describe(root->children[1]), hardwareBefore);
}

TEST_F(StructureChangeTest, aFailedCopyEndsTheChangeBeforeAnythingIsRemoved) {
    // An entry without a management row cannot be copied.
    workspace->tree.add(QStringLiteral("K0"), workspace::Relation::Child, QStringLiteral("X1"),
                        QStringLiteral("Fremd"));
    // The dialog changes nothing and confirms, so the level is copied in its old order: hardware,
    // software, X1. The third copy fails and the change returns -1.
    EXPECT_EQ(change([](StructureChange&) {}), -1);

    ASSERT_EQ(ui.errors.size(), 1u);
    // Number 0 is recorded for this internal error, and the description carries the position that
    // was not found.
    EXPECT_EQ(ui.errors[0].number, 0);
    EXPECT_EQ(ui.errors[0].description, QStringLiteral("Interner Fehler: mintVerwaltungPosition = -1"));
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("frmAnforderungsprofil.KopiereNodeHelp"));
    // The copies made so far stay; nothing was removed or saved.
    ASSERT_EQ(root->children.size(), 5u);
    // The three old children keep their places, and the two finished copies stand behind them
    // because a copy is added as the last child.
    EXPECT_EQ(root->children[2]->key, QStringLiteral("X1"));
    EXPECT_EQ(describe(root->children[3]), hardwareBefore);
    EXPECT_EQ(describe(root->children[4]), softwareBefore);
    EXPECT_TRUE(deleted.isEmpty());
    EXPECT_EQ(saves, 0);
    // The progress window is closed on the failing path too.
    EXPECT_FALSE(session.progress.visible());
}

TEST_F(StructureChangeTest, aCopiedNodeBecomesTheLastChildWithTheSourcesIconTypeAndMemo) {
    TreeNode* textNode = workspace->tree.find(k(text));
    TreeNode* intelNode = workspace->tree.find(k(intel));
    TreeNode* prozessorNode = workspace->tree.find(k(prozessor));

    // A parent without children gets the copy as its only child.
    TreeNode* only = catalog::KopiereNodeHelp(session, *workspace, textNode, intelNode);
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->key, QStringLiteral("N%1").arg(rowsBefore));
    EXPECT_EQ(only->parent, textNode);
    EXPECT_EQ(textNode->children.size(), 1u);
    EXPECT_EQ(only->text, QStringLiteral("Intel"));
    // The icon of the source is used for all three states of the copy: normal, expanded and
    // selected.
    EXPECT_EQ(only->image, intelNode->image);
    EXPECT_EQ(only->expandedImage, intelNode->image);
    EXPECT_EQ(only->selectedImage, intelNode->image);
    ASSERT_EQ(workspace->managementCount(), rowsBefore + 1);
    // The new management row is appended, so its index equals the old row count, and it carries
    // the key of the new tree node. Tree and rows are connected by this key.
    EXPECT_EQ(workspace->verwaltung(rowsBefore).key, only->key);
    EXPECT_EQ(workspace->verwaltung(rowsBefore).typ, typeText(core::EntryCode::RatedValue));

    // Otherwise it follows the last of the children; only the node itself is copied.
    TreeNode* last = catalog::KopiereNodeHelp(session, *workspace, textNode, prozessorNode);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->key, QStringLiteral("N%1").arg(rowsBefore + 1));
    ASSERT_EQ(textNode->children.size(), 2u);
    EXPECT_EQ(textNode->children[1], last);
    // KopiereNodeHelp copies one node without its children; descending into them is left to
    // KopiereNode.
    EXPECT_TRUE(last->children.empty());
    EXPECT_EQ(last->image, 5);
    EXPECT_EQ(workspace->verwaltung(rowsBefore + 1).typ, typeText(core::EntryCode::StandardFeature));
    EXPECT_EQ(workspace->verwaltung(rowsBefore + 1).memo, Links);

    // The whole subtree, in order.
    ASSERT_EQ(catalog::KopiereNode(session, *workspace, textNode, prozessorNode), 0);
    // The third child is the subtree copy, added after the two single copies made above.
    ASSERT_EQ(textNode->children.size(), 3u);
    EXPECT_EQ(describe(textNode->children[2]), describe(prozessorNode));
    EXPECT_TRUE(ui.errors.empty());

    // A source without a management row gives nothing and an internal error.
    TreeNode* stranger = workspace->tree.add(QStringLiteral("K0"), workspace::Relation::Child,
                                             QStringLiteral("X1"), QStringLiteral("Fremd"));
    // Taken after the successful copies, so the comparison below shows that the failed ones added
    // no row.
    const int rows = workspace->managementCount();
    EXPECT_EQ(catalog::KopiereNodeHelp(session, *workspace, textNode, stranger), nullptr);
    // KopiereNode passes the failure on as -1. Each of the two calls reports its own error, which
    // makes two entries in ui.errors.
    EXPECT_EQ(catalog::KopiereNode(session, *workspace, textNode, stranger), -1);
    EXPECT_EQ(workspace->managementCount(), rows);
    EXPECT_EQ(textNode->children.size(), 3u);
    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_EQ(ui.errors[1].description, QStringLiteral("Interner Fehler: mintVerwaltungPosition = -1"));
    EXPECT_EQ(ui.errors[1].location, QStringLiteral("frmAnforderungsprofil.KopiereNodeHelp"));
}

TEST_F(StructureChangeTest, theEditorStoresTheRebuiltLevelWithNewNumbers) {
    // Removal and saving go through the real editor here, so the result can be read back from the
    // project database.
    catalog::ChecklistEditor editor(session, *workspace);
    ASSERT_EQ(catalog::KopierenDoIt(
                  session, *workspace, root,
                  [](StructureChange& s) {
                      // Software is on row 1 and is dropped on row 0, the same move as in the
                      // first test.
                      s.clickItem(StructureChange::Right, 1);
                      s.dropOnRight(StructureChange::Right, s.dragData(), 0);
                      s.confirm();
                      return true;
                  },
                  [&](TreeNode* node) { editor.DeleteKatalog(node); },
                  [&] { return editor.SaveDataKatalog(); }),
              0);
    EXPECT_TRUE(ui.errors.empty());

    // Runs a query and collects the first column of every row as text, which is why numbers are
    // compared as strings below.
    auto texts = [this](const char* sql) {
        QStringList t;
        store::Statement st = session.projectDb().prepare(sql);
        while (st.step()) {
            t << st.text(0);
        }
        return t;
    };
    // Saving numbers the chapters anew from their position: Software had been 2. and is now 1.,
    // while the stored order starts at 0.
    EXPECT_EQ(texts("SELECT KatBezeichnung FROM Katalog WHERE ToKeyKatalog = 0 ORDER BY KatReihenfolge"),
              (QStringList{QStringLiteral("1. Software"), QStringLiteral("2. Hardware")}));
    EXPECT_EQ(texts("SELECT KatReihenfolge FROM Katalog WHERE ToKeyKatalog = 0 ORDER BY KatReihenfolge"),
              (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    // Hardware is now chapter 2, so the feature below it is found under 2.1.1., and its memo has
    // survived copying and saving.
    EXPECT_EQ(texts("SELECT KatMemo FROM Katalog WHERE KatBezeichnung = '2.1.1. Prozessor'"),
              QStringList{Links});
    // Eleven entries of one chapter and four of the other make 15, the same number as before the
    // change.
    EXPECT_EQ(texts("SELECT COUNT(*) FROM Katalog"), QStringList{QStringLiteral("15")});
    // The old entries and their values are gone; the copies carry new keys.
    EXPECT_EQ(texts("SELECT COUNT(*) FROM Katalog WHERE KeyKatalog <= 15"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(texts("SELECT COUNT(*) FROM Anforderung"), QStringList{QStringLiteral("0")});
}

TEST_F(StructureChangeTest, theDialogShowsTheListsAndForwardsDropsAndButtons) {
    // The model is set up by hand here, without KopierenDoIt, so both lists have to be filled
    // before the dialog is built on them.
    StructureChange state(session);
    ASSERT_EQ(state.FillListView(root, StructureChange::Left), 0);
    ASSERT_EQ(state.FillListView(root, StructureChange::Right), 0);
    ui::StructureChangeDialog dialog(state);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Strukturänderung mit Kopieren, Verschieben und Löschen"));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.frame(0)->title(), QStringLiteral("Bestehende Struktur"));
    EXPECT_EQ(dialog.frame(1)->title(), QStringLiteral("Neue Struktur"));
    EXPECT_EQ(dialog.frame(2)->title(), QStringLiteral("Hinweise"));
    dialog.show();
    EXPECT_EQ(aw::test::repeatedAccessKeysOnEveryPage(&dialog), QStringList());
    dialog.hide();
    EXPECT_TRUE(dialog.hint()->isReadOnly());
    EXPECT_EQ(dialog.hint()->toPlainText(), StructureChange::txtHinweis);
    EXPECT_EQ(
        StructureChange::txtHinweis,
        QStringLiteral("Strukturänderungen können nur auf der aktuellen Ebene erfolgen. Ziehen Sie die "
                       "entsprechenden Einträge von links aus der bestehenden Struktur nach rechts in die "
                       "neue Struktur. \nAlle abhängigen Kapitel, Fragen und Merkmalsausprägungen werden "
                       "übernommen und Kapitelnummern werden \nnach Abschluss der Arbeiten automatisch "
                       "korrigiert.\nUm Einträge zu entfernen, ziehen Sie diese von rechts nach links.\n"));
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("&Abbrechen"));

    // Shown again with its events processed, so that the lists have their final layout before item
    // positions are read from them.
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    QListWidget* left = dialog.list(0);
    QListWidget* right = dialog.list(1);
    ASSERT_EQ(left->count(), 2);
    ASSERT_EQ(right->count(), 2);
    EXPECT_EQ(left->item(1)->text(), QStringLiteral("2. Software"));

    // The user presses "Software" in the left list and drops it on the first item on the right.
    dialog.itemPressed(StructureChange::Left, 1);
    // Carries the key of the pressed item as plain text, as a real drag would.
    QMimeData data;
    data.setText(dialog.dragData());
    // The rectangle is in viewport coordinates, which is why the events below are sent to the
    // viewport and not to the list itself.
    const QPoint at = right->visualItemRect(right->item(0)).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The three events are sent in the order of a real drag: enter, move, drop. sendEvent delivers
    // each at once, so its effect can be checked on the next line.
    QCoreApplication::sendEvent(right->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(right->viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(state.dropTarget(), 0);
    // The row under the mouse is also selected, which shows the user where the item will be
    // inserted.
    EXPECT_EQ(right->currentRow(), 0);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(right->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_EQ(right->count(), 3);
    EXPECT_EQ(right->item(0)->text(), QStringLiteral("Software"));
    // The item keeps its prefixed key in the user role, since the visible text would not identify
    // the entry.
    EXPECT_EQ(right->item(0)->data(Qt::UserRole).toString(), QStringLiteral("Neu0//") + k(software));
    EXPECT_EQ(left->count(), 2);

    // The left list takes nothing from itself.
    EXPECT_FALSE(dialog.acceptsDrop(StructureChange::Left));

    // Dragging it back to the left takes it out of the new structure.
    dialog.itemPressed(StructureChange::Right, 0);
    // Whether the left list accepts a drop depends on where the last press happened, so the press
    // on the right changes the answer from false to true.
    EXPECT_TRUE(dialog.acceptsDrop(StructureChange::Left));
    // -1 stands for no target row; the item is taken out of the right list and the left one needs
    // no position.
    dialog.dropOn(StructureChange::Left, dialog.dragData(), -1);
    EXPECT_EQ(right->count(), 2);

    // After a change the close box asks; No keeps the dialog open.
    ui.answers = {false};
    // close returns false when the window refuses to close, here because the question was answered
    // with No.
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.questions, QStringList{Discard});

    // OK asks nothing even after changes: it closes the dialog as accepted and marks the model as
    // confirmed.
    dialog.okButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(state.confirmed());
}

} // namespace
} // namespace aw::test
