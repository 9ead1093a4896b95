/*
 * Tests the link editor by itself, with callbacks that count and record instead of a checklist
 * around it. A memo goes in through load, is split into explanation and sorted link lines, and
 * comes back out through changeNode after each edit that counts. The format is the explanation,
 * two separators, then description and target of each link in turn, all parted by single
 * separators. Loading, clicking a line and changes made while suppressed must not call changeNode,
 * whereas typing, adding and removing do.
 */
#include "catalog/LinkEditor.h"

#include "AppFixture.h"
#include "catalog/Memo.h"

#include <QDir>

#include <gtest/gtest.h>

namespace aw::catalog {

namespace {

// Separates the parts of a memo. Two in a row end the explanation, so a memo that starts with two
// has links but no explanation.
const QString M = QStringLiteral("[<TR>]");

// Plays the part of the checklist: it fetches the memo whenever the editor reports a change. The
// member memo therefore keeps its last value as long as nothing is reported.
class LinkEditorTest : public test::AppFixture {
protected:
    LinkEditorTest() {
        // The count tells an edit from mere display, and the memo is fetched with both explanation
        // and links switched on.
        editor.changeNode = [this] {
            ++changeNodeCount;
            memo = editor.memo(true, true);
        };
        editor.undoSavePoint = [this](const QString& label) { undoLabels << label; };
        QObject::connect(&editor, &LinkEditor::focusRequested, [this](LinkEditor::Focus f) { focus << f; });
    }

    QString twoLinks() const {
        return QStringLiteral("Erläuterung") + M + M + QStringLiteral("Angebot") + M +
               QStringLiteral("a.pdf") + M + QStringLiteral("Vertrag") + M + QStringLiteral("v.pdf");
    }

    LinkEditor editor{session};
    int changeNodeCount = 0;
    QString memo;
    QStringList undoLabels;
    QList<LinkEditor::Focus> focus;
};

} // namespace

TEST_F(LinkEditorTest, loadFillsBothTabsWithoutCountingAsAnEdit) {
    int shown = 0;
    QObject::connect(&editor, &LinkEditor::changed, [&shown] { ++shown; });

    editor.load(M + M + QStringLiteral("Vertrag") + M + QStringLiteral("v.pdf") + M +
                QStringLiteral("angebot") + M + QStringLiteral("a.pdf"));

    EXPECT_EQ(editor.explanation(), QString());
    // The lines are sorted without regard to case: by character code the capital V of Vertrag
    // would come before the small a of angebot.
    EXPECT_EQ(editor.lines(),
              QStringList({QStringLiteral("angebot-->a.pdf"), QStringLiteral("Vertrag-->v.pdf")}));
    EXPECT_EQ(editor.selected(), 0);
    EXPECT_EQ(editor.description(), QStringLiteral("angebot"));
    EXPECT_EQ(editor.target(), QStringLiteral("a.pdf"));
    EXPECT_EQ(changeNodeCount, 0);
    EXPECT_TRUE(undoLabels.isEmpty());
    // One load announces itself once, although it fills the explanation, the list and both boxes.
    EXPECT_EQ(shown, 1);

    // A memo without links empties the list and both boxes.
    editor.load(QStringLiteral("Nur Text"));
    EXPECT_EQ(editor.explanation(), QStringLiteral("Nur Text"));
    EXPECT_TRUE(editor.lines().isEmpty());
    EXPECT_EQ(editor.selected(), -1);
    EXPECT_EQ(editor.description(), QString());
    EXPECT_EQ(editor.target(), QString());
    EXPECT_EQ(changeNodeCount, 0);
}

TEST_F(LinkEditorTest, typingIntoTheBoxesEditsTheSelectedLine) {
    editor.load(QStringLiteral("E"));

    // With an empty list the first key stroke in the target box creates the first line.
    editor.txtLink_Change(LinkEditor::Target, QStringLiteral("/"));
    EXPECT_EQ(editor.lines(), QStringList{QStringLiteral("-->/")});
    EXPECT_EQ(editor.selected(), 0);
    EXPECT_EQ(changeNodeCount, 1);
    // The description is still empty but keeps its place, hence three separators in a row: two
    // after the explanation and one between description and target.
    EXPECT_EQ(memo, QStringLiteral("E") + M + M + M + QStringLiteral("/"));

    editor.txtLink_Change(LinkEditor::Target, QStringLiteral("/plan.pdf"));
    editor.txtLink_Change(LinkEditor::Description, QStringLiteral("Plan"));
    EXPECT_EQ(editor.lines(), QStringList{QStringLiteral("Plan-->/plan.pdf")});
    EXPECT_EQ(changeNodeCount, 3);
    EXPECT_EQ(memo, QStringLiteral("E") + M + M + QStringLiteral("Plan") + M + QStringLiteral("/plan.pdf"));

    // An edited line moves to its sorted place and stays selected.
    editor.load(twoLinks());
    editor.txtLink_Change(LinkEditor::Description, QStringLiteral("Zusatz"));
    EXPECT_EQ(editor.lines(),
              QStringList({QStringLiteral("Vertrag-->v.pdf"), QStringLiteral("Zusatz-->a.pdf")}));
    // Renaming Angebot to Zusatz moves the line behind Vertrag, from 0 to 1. The selection has to
    // move along, or the next key stroke would edit the wrong link.
    EXPECT_EQ(editor.selected(), 1);

    // Clicking a line loads it into the boxes; looking at it is no edit.
    const int before = changeNodeCount;
    editor.lstLinks_Click(0);
    EXPECT_EQ(editor.description(), QStringLiteral("Vertrag"));
    EXPECT_EQ(editor.target(), QStringLiteral("v.pdf"));
    EXPECT_EQ(changeNodeCount, before);
}

TEST_F(LinkEditorTest, suppressedChangesOnlyKeepTheirTexts) {
    editor.load(twoLinks());
    editor.setSuppressed(true);
    editor.txtLink_Change(LinkEditor::Description, QStringLiteral("X"));
    editor.explanationChanged(QStringLiteral("Neu"));
    editor.lstLinks_Click(1);
    editor.setSuppressed(false);

    EXPECT_EQ(editor.description(), QStringLiteral("X"));
    EXPECT_EQ(editor.target(), QStringLiteral("a.pdf"));
    EXPECT_EQ(editor.selected(), 1);
    EXPECT_EQ(editor.explanation(), QStringLiteral("Neu"));
    // The typed X reached the box but not the list, which still shows Angebot.
    EXPECT_EQ(editor.lines(),
              QStringList({QStringLiteral("Angebot-->a.pdf"), QStringLiteral("Vertrag-->v.pdf")}));
    EXPECT_EQ(changeNodeCount, 0);

    editor.explanationChanged(QStringLiteral("Neue Erläuterung"));
    EXPECT_EQ(changeNodeCount, 1);
    EXPECT_TRUE(memo.startsWith(QStringLiteral("Neue Erläuterung") + M + M));
}

TEST_F(LinkEditorTest, newAndRemoveWithTheirMessagesAndUndoLabels) {
    editor.load(QStringLiteral("E"));

    // Nothing selected: the list is asked for first.
    editor.cmdLinkAktion_Click(1);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Bitte markieren Sie zuerst einen Link in der Liste")});
    EXPECT_TRUE(undoLabels.isEmpty());
    EXPECT_EQ(focus, QList<LinkEditor::Focus>{LinkEditor::Focus::LinkList});
    EXPECT_EQ(changeNodeCount, 0);

    editor.txtLink_Change(LinkEditor::Description, QStringLiteral("Plan"));
    editor.cmdLinkAktion_Click(0);
    // Only the buttons go through undoSavePoint; the description typed just before left no label.
    EXPECT_EQ(undoLabels, QStringList{QStringLiteral("Neuer Link")});
    // A new link is shown as an empty line without the arrow and sorts to the front, which is why
    // index 0 is selected.
    EXPECT_EQ(editor.lines(), QStringList({QString(), QStringLiteral("Plan-->")}));
    EXPECT_EQ(editor.selected(), 0);
    EXPECT_EQ(editor.description(), QString());
    EXPECT_EQ(editor.target(), QString());
    EXPECT_EQ(focus.last(), LinkEditor::Focus::DescriptionBox);

    editor.txtLink_Change(LinkEditor::Description, QStringLiteral("Vertrag"));
    editor.txtLink_Change(LinkEditor::Target, QStringLiteral("v.pdf"));
    EXPECT_EQ(editor.lines(), QStringList({QStringLiteral("Plan-->"), QStringLiteral("Vertrag-->v.pdf")}));
    EXPECT_EQ(editor.selected(), 1);

    // Removing the selected line shows the first remaining one and rebuilds the memo.
    const int before = changeNodeCount;
    editor.cmdLinkAktion_Click(1);
    EXPECT_EQ(undoLabels, QStringList({QStringLiteral("Neuer Link"), QStringLiteral("Link entfernen")}));
    EXPECT_EQ(editor.lines(), QStringList{QStringLiteral("Plan-->")});
    EXPECT_EQ(editor.selected(), 0);
    EXPECT_EQ(editor.description(), QStringLiteral("Plan"));
    EXPECT_EQ(editor.target(), QString());
    EXPECT_GT(changeNodeCount, before);
    // Plan has no target, yet its separator stays, so that description and target remain a pair.
    EXPECT_EQ(memo, QStringLiteral("E") + M + M + QStringLiteral("Plan") + M);
    EXPECT_EQ(focus.last(), LinkEditor::Focus::DescriptionBox);

    // The last one leaves the explanation alone.
    editor.cmdLinkAktion_Click(1);
    EXPECT_TRUE(editor.lines().isEmpty());
    EXPECT_EQ(editor.selected(), -1);
    // With no links left the two separators go as well, and the memo is the bare explanation.
    EXPECT_EQ(memo, QStringLiteral("E"));
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(LinkEditorTest, chosenFileBelowTheProjectFolderIsStoredWithThePlaceholder) {
    // The trailing slash belongs to the folder: the placeholder and its backslash replace the
    // whole prefix, and the slashes after it stay as chosen.
    const QString folder = env.path(QStringLiteral("Projekt")) + QLatin1Char('/');
    session.project.folder = folder;
    editor.load(QStringLiteral("E") + M + M + QStringLiteral("Plan") + M +
                QStringLiteral("[PROJEKTDIR]\\alt.pdf"));

    ui.fileChoices.push_back(folder + QStringLiteral("Unterlagen/Plan.pdf"));
    editor.cmdLink_Click();
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].mode, 3);
    EXPECT_EQ(ui.fileDialogs[0].title, QStringLiteral("Datei auswählen"));
    // The dialog starts from the current target, completed with the project folder.
    EXPECT_EQ(ui.fileDialogs[0].folder, folder + QStringLiteral("alt.pdf"));
    EXPECT_EQ(editor.target(), QStringLiteral("[PROJEKTDIR]\\Unterlagen/Plan.pdf"));
    EXPECT_EQ(editor.lines(), QStringList{QStringLiteral("Plan-->[PROJEKTDIR]\\Unterlagen/Plan.pdf")});
    EXPECT_EQ(memo, QStringLiteral("E") + M + M + QStringLiteral("Plan") + M +
                        QStringLiteral("[PROJEKTDIR]\\Unterlagen/Plan.pdf"));
    // The folder of the chosen file is remembered in the session, with its slash at the end.
    EXPECT_EQ(session.linkFolder, folder + QStringLiteral("Unterlagen/"));

    // A file elsewhere keeps its full path.
    const QString elsewhere = env.path(QStringLiteral("Anderswo/Liste.xlsx"));
    ui.fileChoices.push_back(elsewhere);
    editor.cmdLink_Click();
    EXPECT_EQ(editor.target(), elsewhere);

    // Cancelling changes nothing.
    const int before = changeNodeCount;
    // No file choice is queued any more, which the scripted ui answers like a cancelled dialog.
    editor.cmdLink_Click();
    EXPECT_EQ(ui.fileDialogs.size(), 3u);
    EXPECT_EQ(editor.target(), elsewhere);
    EXPECT_EQ(changeNodeCount, before);
}

TEST_F(LinkEditorTest, unexpectedErrorsGoToTheErrorDialog) {
    editor.load(QString());
    // Replaces the fixture's callback, so no memo is fetched in this test. The exception has to be
    // caught inside the editor's handler and shown as an error.
    editor.changeNode = [] { throw Error(3021, QStringLiteral("Kein aktueller Datensatz.")); };
    editor.txtLink_Change(LinkEditor::Description, QStringLiteral("A"));
    // The save point is requested before the line is added, so an exception here stops the action
    // with the list untouched. In the typing above, the line was there before changeNode threw.
    editor.undoSavePoint = [](const QString&) {
        throw Error(7, QStringLiteral("Nicht genügend Arbeitsspeicher."));
    };
    editor.cmdLinkAktion_Click(0);

    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread frmAnforderungsprofil.txtLink_Change"));
    EXPECT_EQ(ui.errors[0].number, 3021);
    EXPECT_EQ(ui.errors[1].location, QStringLiteral("*Thread frmAnforderungsprofil.cmdLinkAktion_Click"));
    // The failed "Ne&u" added no line.
    EXPECT_EQ(editor.lines(), QStringList{QStringLiteral("A-->")});
}

} // namespace aw::catalog
