/*
 * Works the checklist edit frame through real Qt events and compares three places that must agree:
 * the frame's boxes, the tree node and the memo of the checklist entry. The fixture puts the
 * workspace into checklist mode, connects the editor with the link editor and builds the frame on
 * top of both. One test follows the keyboard focus after an insertion; the other runs undo and
 * redo from inside each box against the history the workspace keeps.
 */
#include "catalog/ui/ChecklistEditFrame.h"

#include "WorkspaceFixture.h"
#include "catalog/ChecklistEditor.h"
#include "catalog/LinkEditor.h"
#include "workspace/Mode.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

namespace aw::ui {

namespace {

using workspace::TreeNode;

// The edit frame of checklist management over the editor and its link editor.
class ChecklistEditFrameTest : public test::WorkspaceFixture {
protected:
    // The mode is entered before the frame is built, so the frame starts on a workspace that
    // already holds the checklist.
    ChecklistEditFrameTest() : editor(session, *workspace), links(session) {
        editor.connectLinkEditor(links);
        EXPECT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);
        workspace->viewTab[1] = 1;
        frame = std::make_unique<ChecklistEditFrame>(editor, links);
    }

    // Plays a click in the tree without a tree widget: the node is selected first and then shown.
    void click(TreeNode* n) {
        workspace->tree.select(n);
        workspace->showNode(n);
    }
    // Looks the entry up anew on each call, so it gives the stored state and not what a box
    // displays.
    QString memo() { return workspace->verwaltung(workspace->findVerwaltung(k(prozessor))).memo; }
    static void press(QWidget* box, Qt::Key key) {
        QKeyEvent shortcut(QEvent::ShortcutOverride, key, Qt::ControlModifier);
        // Events start out accepted. Without this reset the check below would pass even if nobody
        // had taken the key.
        shortcut.ignore();
        QApplication::sendEvent(box, &shortcut);
        // Taken by the box's filter, so that the window's shortcut does not run as well.
        EXPECT_TRUE(shortcut.isAccepted());
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
        QApplication::sendEvent(box, &release);
    }

    // Declared before the frame, which is built on both and, as the last member, is destroyed
    // first.
    catalog::ChecklistEditor editor;
    catalog::LinkEditor links;
    std::unique_ptr<ChecklistEditFrame> frame;
};

QString textOf(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        return line->text();
    }
    return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
}

// Replaces the text in one go. Both Qt calls also drop the box's own undo history, so an earlier
// text can come back only through the workspace's history.
void setTextOf(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
    } else {
        qobject_cast<QPlainTextEdit*>(box)->setPlainText(text);
    }
}

} // namespace

// "Einfügen nach" puts the cursor into the new entry's text box: what is typed names the entry, and
// a blank is a blank, not a second press of the button.
TEST_F(ChecklistEditFrameTest, insertingPutsTheCursorIntoTheNewEntrysText) {
    frame->show();
    // focusWidget() answers for the active window, so the frame must be shown and active before
    // focus can be checked.
    QApplication::setActiveWindow(frame.get());
    TreeNode* feature = workspace->tree.find(k(prozessor));
    ASSERT_NE(feature, nullptr);
    click(feature);
    const size_t siblings = feature->parent->children.size();
    QPushButton* after = frame->findChild<QPushButton*>(QStringLiteral("cmdEinfuegen1"));
    ASSERT_NE(after, nullptr);
    // click() does not move the focus. With the button focused first, finding it in the text box
    // afterwards shows that the insertion moved it.
    after->setFocus();
    after->click();
    EXPECT_EQ(feature->parent->children.size(), siblings + 1);
    ASSERT_EQ(QApplication::focusWidget(), frame->textBox());
    for (const QString& typed : {QStringLiteral("N"), QStringLiteral(" "), QStringLiteral("a")}) {
        // The blank needs its real key code, because Key_Space is what presses a focused button.
        // For the letters the text alone matters.
        QKeyEvent press(QEvent::KeyPress, typed == u" " ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier, typed);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    // Exactly the typed characters: nothing of an initial text remains in front of or behind them.
    EXPECT_EQ(textOf(frame->textBox()), QStringLiteral("N a"));
    EXPECT_EQ(feature->parent->children.size(), siblings + 1);
}

TEST_F(ChecklistEditFrameTest, undoKeysInTheBoxesTakeBackTheProgramsChanges) {
    // The box is fetched by a function and not stored, so that each round asks for it after its
    // entry has been shown.
    const struct {
        const char* name;
        std::function<QWidget*()> box;
        QString typed;
    } cases[] = {
        {"text", [this] { return static_cast<QWidget*>(frame->textBox()); }, QStringLiteral("Rechenkern")},
        {"description", [this] { return frame->findChild<QWidget*>(QStringLiteral("txtLink0")); },
         QStringLiteral("Handbuch")},
        {"target", [this] { return frame->findChild<QWidget*>(QStringLiteral("txtLink1")); },
         QStringLiteral("/doc/handbuch.pdf")},
        {"explanation", [this] { return frame->findChild<QWidget*>(QStringLiteral("txtErlaeuterung")); },
         QStringLiteral("Takt und Kerne")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        click(workspace->tree.find(k(prozessor)));
        // Starts each box with an empty history, which is why undo must be disabled again after
        // two steps back.
        workspace->undo.UndoClear();
        QWidget* box = c.box();
        ASSERT_NE(box, nullptr);
        const QString textBefore = textOf(box);
        const QString memoBefore = memo();
        const QString nodeBefore = workspace->tree.find(k(prozessor))->text;
        const QStringList linesBefore = links.lines();

        // A new link line (a change of the history), then typing into the box (another one).
        links.cmdLinkAktion_Click(0);
        const QString memoNewLink = memo();
        const QString textNewLink = textOf(box);
        setTextOf(box, c.typed);
        const QString memoAfter = memo();
        const QString nodeAfter = workspace->tree.find(k(prozessor))->text;
        // The boxes write to different places, some to the memo and one to the node's text, so
        // both are joined. Were nothing changed, the comparisons after undo would prove nothing.
        ASSERT_NE(memoAfter + nodeAfter, memoBefore + nodeBefore);

        // Ctrl+Z: the typing is taken back; once more: the state before the new link, in the box
        // and in the checklist.
        press(box, Qt::Key_Z);
        EXPECT_EQ(memo(), memoNewLink);
        EXPECT_EQ(textOf(box), textNewLink);
        EXPECT_EQ(workspace->tree.find(k(prozessor))->text, nodeBefore);
        // The captions name the next step in each direction, which shows that the new link and the
        // typing are two separate steps.
        EXPECT_EQ(workspace->undo.undoCaption(), QStringLiteral("&Rückgängig: Neuer Link"));
        EXPECT_EQ(workspace->undo.redoCaption(), QStringLiteral("&Wiederholen: Eingabe"));
        press(box, Qt::Key_Z);
        EXPECT_EQ(memo(), memoBefore);
        EXPECT_EQ(workspace->tree.find(k(prozessor))->text, nodeBefore);
        EXPECT_EQ(links.lines(), linesBefore);
        EXPECT_EQ(textOf(box), textBefore);
        EXPECT_FALSE(workspace->undo.undoEnabled());
        EXPECT_EQ(workspace->undo.redoCaption(), QStringLiteral("&Wiederholen: Neuer Link"));

        // Ctrl+Y twice: the typed text is back.
        press(box, Qt::Key_Y);
        EXPECT_EQ(memo(), memoNewLink);
        press(box, Qt::Key_Y);
        EXPECT_EQ(textOf(box), c.typed);
        EXPECT_EQ(memo(), memoAfter);
        EXPECT_EQ(workspace->tree.find(k(prozessor))->text, nodeAfter);
        EXPECT_FALSE(workspace->undo.redoEnabled());

        // Back to the start for the next box.
        press(box, Qt::Key_Z);
        press(box, Qt::Key_Z);
        // The entry must be back at its start, as the next box takes its own "before" values from
        // it.
        EXPECT_EQ(memo(), memoBefore);
        EXPECT_EQ(textOf(box), textBefore);
    }
    EXPECT_TRUE(ui.errors.empty());
}

} // namespace aw::ui
