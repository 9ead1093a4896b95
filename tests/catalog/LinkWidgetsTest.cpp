/*
 * Checks the link and explanation tabs against a real link editor, and the two windows that pick a
 * link or show an explanation. Input goes through the widgets themselves: a changed text or a
 * clicked button reaches the editor, which updates its sorted lines, refreshes the tabs and calls
 * changeNode. The fixture uses that callback to keep the newest memo text, so the stored form can
 * be compared after an edit. The link window is tested together with a link opener, which waits
 * for its answer.
 */
#include "AccessKeys.h"
#include "AppFixture.h"
#include "catalog/LinkEditor.h"
#include "catalog/LinkOpener.h"
#include "catalog/ui/ExplanationTab.h"
#include "catalog/ui/LinkTab.h"
#include "catalog/ui/LinkWindow.h"
#include "catalog/ui/MemoWindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace aw::ui {

namespace {

// Separator of the memo format: two in a row end the explanation, and single ones then divide a
// description from its target and one link from the next.
const QString M = QStringLiteral("[<TR>]");

class LinkWidgetsTest : public test::AppFixture {
protected:
    LinkWidgetsTest() : linkTab(editor), explanationTab(editor) {
        // Takes the place of the owner of the entry: it counts the edits and composes the memo
        // anew, with both explanation and links kept.
        editor.changeNode = [this] {
            ++changeNodeCount;
            memo = editor.memo(true, true);
        };
    }

    // Must stay declared before the tabs: members are built in this order and destroyed in
    // reverse, and both tabs are constructed with the editor.
    catalog::LinkEditor editor{session};
    LinkTab linkTab;
    ExplanationTab explanationTab;
    int changeNodeCount = 0;
    QString memo;
};

QStringList listTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts << list->item(i)->text();
    }
    return texts;
}

} // namespace

TEST_F(LinkWidgetsTest, tabsShowTheirCaptionsAndFollowTheEditor) {
    EXPECT_EQ(linkTab.frame()->title(), QStringLiteral("Links zu Dokumenten oder Verzeichnissen"));
    EXPECT_EQ(linkTab.label(0)->text(), QStringLiteral("Be&schreibung"));
    EXPECT_EQ(linkTab.label(1)->text(), QStringLiteral("L&ink"));
    EXPECT_EQ(linkTab.label(2)->text(), QStringLiteral("Liste der Links"));
    // The buddy is the widget that gets the focus when the access key of its label is pressed, so
    // a swapped pair would send the user to the wrong box.
    EXPECT_EQ(linkTab.label(0)->buddy(), linkTab.linkBox(0));
    EXPECT_EQ(linkTab.label(1)->buddy(), linkTab.linkBox(1));
    EXPECT_EQ(linkTab.chooseButton()->text(), QStringLiteral("..."));
    EXPECT_EQ(linkTab.actionButton(0)->text(), QStringLiteral("Ne&u"));
    EXPECT_EQ(linkTab.actionButton(1)->text(), QStringLiteral("Entfe&rnen"));
    EXPECT_EQ(explanationTab.frame()->title(),
              QStringLiteral("Erläuterungen (erscheinen in einem separaten Fenster)"));

    // The memo holds B before A, so the expectations below also show that loading sorts the lines
    // and selects the first one, which fills the two boxes.
    editor.load(QStringLiteral("Text") + M + M + QStringLiteral("B") + M + QStringLiteral("b.pdf") + M +
                QStringLiteral("A") + M + QStringLiteral("a.pdf"));
    EXPECT_EQ(listTexts(linkTab.list()),
              QStringList({QStringLiteral("A-->a.pdf"), QStringLiteral("B-->b.pdf")}));
    EXPECT_EQ(linkTab.list()->currentRow(), 0);
    EXPECT_EQ(linkTab.linkBox(0)->text(), QStringLiteral("A"));
    EXPECT_EQ(linkTab.linkBox(1)->text(), QStringLiteral("a.pdf"));
    EXPECT_EQ(explanationTab.textBox()->toPlainText(), QStringLiteral("Text"));
    // Showing an entry is no edit.
    EXPECT_EQ(changeNodeCount, 0);
}

TEST_F(LinkWidgetsTest, editsAndButtonsReachTheEditor) {
    editor.load(QStringLiteral("Text"));

    // No link exists yet, so typing into a box creates the line. Its description is empty, which
    // leaves three separators in a row: two end the explanation and the third divides the empty
    // description from the target.
    linkTab.linkBox(1)->setText(QStringLiteral("/plan.pdf"));
    EXPECT_EQ(listTexts(linkTab.list()), QStringList{QStringLiteral("-->/plan.pdf")});
    EXPECT_EQ(linkTab.list()->currentRow(), 0);
    EXPECT_EQ(memo, QStringLiteral("Text") + M + M + M + QStringLiteral("/plan.pdf"));

    // The new, still empty line sorts before the existing one and becomes the selected row.
    linkTab.actionButton(0)->click();
    EXPECT_EQ(listTexts(linkTab.list()), QStringList({QString(), QStringLiteral("-->/plan.pdf")}));
    EXPECT_EQ(linkTab.list()->currentRow(), 0);
    EXPECT_TRUE(linkTab.linkBox(1)->text().isEmpty());
    linkTab.linkBox(0)->setText(QStringLiteral("Zeichnung"));
    // Typing the description sorts the list again. An arrow comes before Z, so the edited line
    // moves from row 0 to row 1, and the selection has to follow it or the next keystroke would
    // change another link.
    EXPECT_EQ(listTexts(linkTab.list()),
              QStringList({QStringLiteral("-->/plan.pdf"), QStringLiteral("Zeichnung-->")}));
    EXPECT_EQ(linkTab.list()->currentRow(), 1);

    // Choosing a line in the list loads it into the boxes.
    linkTab.list()->setCurrentRow(0);
    EXPECT_EQ(editor.selected(), 0);
    EXPECT_EQ(linkTab.linkBox(0)->text(), QString());
    EXPECT_EQ(linkTab.linkBox(1)->text(), QStringLiteral("/plan.pdf"));

    // Removing the selected row 0 leaves one line, which is selected in turn and shown in the
    // boxes.
    linkTab.actionButton(1)->click();
    EXPECT_EQ(listTexts(linkTab.list()), QStringList{QStringLiteral("Zeichnung-->")});
    EXPECT_EQ(linkTab.linkBox(0)->text(), QStringLiteral("Zeichnung"));

    explanationTab.textBox()->setPlainText(QStringLiteral("Neuer Text"));
    EXPECT_EQ(editor.explanation(), QStringLiteral("Neuer Text"));
    // The empty target is still written, so the memo ends with the separator that follows the
    // description.
    EXPECT_EQ(memo, QStringLiteral("Neuer Text") + M + M + QStringLiteral("Zeichnung") + M);
}

TEST_F(LinkWidgetsTest, linkWindowChoosesAmongSeveralLinks) {
    LinkWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Links"));
    EXPECT_EQ(window.openButton()->text(), QStringLiteral("&Öffnen"));
    EXPECT_EQ(window.cancelButton()->text(), QStringLiteral("&Abbruch"));
    EXPECT_TRUE(window.openButton()->isDefault());
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    window.show();
    EXPECT_EQ(aw::test::repeatedAccessKeysOnEveryPage(&window), QStringList());
    window.hide();

    catalog::LinkOpener opener(session);
    // Lets this window answer when the opener has several lines to choose from, so the test sets
    // no chooseLine itself.
    window.attach(opener);
    opener.hasProgram = [](const QString&) { return true; };
    const QStringList lines{QStringLiteral("Web-->https://example.org/b"),
                            QStringLiteral("Archiv-->https://example.org/a")};

    // "&Öffnen" opens the first line, which is selected when the window comes up.
    QTimer::singleShot(0, &window, [&window] { window.openButton()->click(); });
    // The call returns only after the window has been answered. The click is therefore queued
    // beforehand and runs in the event loop of the open window.
    opener.LinkOeffnen(lines);
    EXPECT_EQ(listTexts(window.list()), QStringList({QStringLiteral("Archiv-->https://example.org/a"),
                                                     QStringLiteral("Web-->https://example.org/b")}));
    EXPECT_EQ(ui.opened, QStringList{QStringLiteral("https://example.org/a")});
    EXPECT_FALSE(window.isVisible());

    // A double click confirms its line.
    QTimer::singleShot(0, &window, [&window] { window.list()->itemDoubleClicked(window.list()->item(1)); });
    opener.LinkOeffnen(lines);
    // Row 1 is the Web line, because the list is sorted and Archiv comes first.
    EXPECT_EQ(ui.opened.last(), QStringLiteral("https://example.org/b"));

    // "&Abbruch" opens nothing.
    QTimer::singleShot(0, &window, [&window] { window.cancelButton()->click(); });
    opener.LinkOeffnen(lines);
    EXPECT_EQ(ui.opened.size(), 2);
}

TEST_F(LinkWidgetsTest, memoWindowShowsTheExplanationWhereItIsPut) {
    MemoWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Erläuterung"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.textBox()->isReadOnly());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    int closed = 0;
    // Counts the signal so that the end of the test can show that one close reports exactly once.
    QObject::connect(&window, &MemoWindow::closed, [&closed] { ++closed; });
    // The rectangle sets the size of the window, which is then fixed, and the text box fills all
    // of it.
    window.showAt(QStringLiteral("Zeile 1\nZeile 2"), QRect(40, 60, 300, 200));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.textBox()->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(window.size(), QSize(300, 200));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.textBox()->geometry(), window.rect());

    window.close();
    EXPECT_EQ(closed, 1);
}

} // namespace aw::ui
