/*
 * Tests the text format in which an entry keeps its explanation and links, first through the free
 * functions and then through the link editor and the opener. Reading splits a memo into an
 * explanation and description-target pairs, and composing joins sorted link lines back into the
 * same text. The placeholder functions replace the project folder at the start of a path when a
 * link is stored and put the current folder back when it is opened. The last test follows one link
 * through this whole path while the project folder is renamed.
 */
#include "catalog/Memo.h"

#include "AppFixture.h"
#include "catalog/LinkEditor.h"
#include "catalog/LinkOpener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace aw::catalog {

// Readable links in failure messages.
static void PrintTo(const Link& link, std::ostream* os) {
    *os << (link.description + QStringLiteral("-->") + link.target).toStdString();
}

namespace {

// Written twice it ends the explanation; written once it separates the fields after that.
const QString M = QStringLiteral("[<TR>]");

// One memo with the parts it splits into. The table is used in both directions, so a memo here
// must be written exactly as composing would write it, with its links already in the order of the
// list.
struct MemoCase {
    const char* name;
    QString memo;
    QString explanation;
    QList<Link> links;
};

// Built on the first call and kept for the rest of the run. That call comes from inside a test,
// when M has long been initialised.
const std::vector<MemoCase>& memoCases() {
    static const std::vector<MemoCase> cases = {
        {"empty", QString(), QString(), {}},
        {"explanationOnly",
         QStringLiteral("Nur eine Erläuterung"),
         QStringLiteral("Nur eine Erläuterung"),
         {}},
        {"explanationOnSeveralLines",
         QStringLiteral("Zeile 1\r\nZeile 2"),
         QStringLiteral("Zeile 1\r\nZeile 2"),
         {}},
        {"explanationAndOneLink",
         QStringLiteral("Erläuterung") + M + M + QStringLiteral("Angebot") + M +
             QStringLiteral("/daten/Angebot.pdf"),
         QStringLiteral("Erläuterung"),
         {{QStringLiteral("Angebot"), QStringLiteral("/daten/Angebot.pdf")}}},
        {"linksOnly",
         M + M + QStringLiteral("A") + M + QStringLiteral("a.pdf") + M + QStringLiteral("B") + M +
             QStringLiteral("b.pdf"),
         QString(),
         {{QStringLiteral("A"), QStringLiteral("a.pdf")}, {QStringLiteral("B"), QStringLiteral("b.pdf")}}},
        {"linkWithoutDescription",
         QStringLiteral("E") + M + M + M + QStringLiteral("[PROJEKTDIR]\\x.doc"),
         QStringLiteral("E"),
         {{QString(), QStringLiteral("[PROJEKTDIR]\\x.doc")}}},
    };
    return cases;
}

class MemoFixture : public test::AppFixture {
protected:
    MemoFixture() {
        // Called by the editor after a change; composing at once keeps memo equal to what the
        // entry would store.
        editor.changeNode = [this] { memo = editor.memo(true, true); };
    }

    LinkEditor editor{session};
    QString memo;
};

} // namespace

// Runs each case forwards and backwards: the memo is split into explanation, links and lines, and
// these parts must compose to the identical text.
TEST(MemoTest, readsAndComposesEveryKindOfMemo) {
    for (const MemoCase& c : memoCases()) {
        // Adds the case name to a failure message, since all cases share the same assertions.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(memoExplanation(c.memo), c.explanation);
        EXPECT_EQ(memoLinks(c.memo), c.links);
        QStringList lines;
        for (const Link& link : c.links) {
            lines << link.description + QStringLiteral("-->") + link.target;
        }
        EXPECT_EQ(memoLinkLines(c.memo), lines);
        // The first flag keeps the explanation and the second keeps the links.
        EXPECT_EQ(composeMemo(c.explanation, true, lines, true), c.memo);
    }
}

TEST(MemoTest, composesOnlyWhatTheEntryKeeps) {
    const QStringList lines{QStringLiteral("D-->T")};
    const QString e = QStringLiteral("E");
    // A feature keeps both, a chapter of the lowest level only links, a feature value nothing.
    EXPECT_EQ(composeMemo(e, true, lines, true), e + M + M + QStringLiteral("D") + M + QStringLiteral("T"));
    // The two leading separators remain without an explanation, because a reader needs them to
    // know that links follow rather than explanation text.
    EXPECT_EQ(composeMemo(e, false, lines, true), M + M + QStringLiteral("D") + M + QStringLiteral("T"));
    EXPECT_EQ(composeMemo(e, true, lines, false), e);
    EXPECT_EQ(composeMemo(e, false, lines, false), QString());
    // Without links nothing follows the explanation: removing the last link leaves it alone.
    EXPECT_EQ(composeMemo(e, true, {}, true), e);
}

TEST(MemoTest, splitsLinkLinesAtTheFirstArrow) {
    EXPECT_EQ(splitLinkLine(QStringLiteral("Plan-->/daten/plan.pdf")),
              (Link{QStringLiteral("Plan"), QStringLiteral("/daten/plan.pdf")}));
    // Without an arrow the whole text is the description and the target stays empty.
    EXPECT_EQ(splitLinkLine(QStringLiteral("Nur Beschreibung")),
              (Link{QStringLiteral("Nur Beschreibung"), {}}));
    EXPECT_EQ(splitLinkLine(QStringLiteral("-->ziel")), (Link{{}, QStringLiteral("ziel")}));
    EXPECT_EQ(splitLinkLine(QString()), Link{});
    // The second arrow belongs to the target, so an address that contains one survives being split
    // and joined again.
    EXPECT_EQ(splitLinkLine(QStringLiteral("Seite-->https://x.de/a-->b")),
              (Link{QStringLiteral("Seite"), QStringLiteral("https://x.de/a-->b")}));
    EXPECT_EQ(linkLine({QStringLiteral("D"), QStringLiteral("T")}), QStringLiteral("D-->T"));

    // A description whose target went missing at the end of the memo is kept with an empty target.
    EXPECT_EQ(memoLinks(QStringLiteral("E") + M + M + QStringLiteral("D")),
              (QList<Link>{{QStringLiteral("D"), {}}}));
}

TEST(MemoTest, linkListsAreSortedByLineTextWithoutRegardToCase) {
    EXPECT_EQ(sortedLinkLines({QStringLiteral("B-->b"), QStringLiteral("A-->a")}),
              QStringList({QStringLiteral("A-->a"), QStringLiteral("B-->b")}));
    // Umlauts sort beside their base letters, letter case does not count.
    EXPECT_EQ(
        sortedLinkLines({QStringLiteral("b-->x"), QStringLiteral("Ärger-->x"), QStringLiteral("akte-->x"),
                         QStringLiteral("C-->x"), QStringLiteral("Zettel-->x")}),
        QStringList({QStringLiteral("akte-->x"), QStringLiteral("Ärger-->x"), QStringLiteral("b-->x"),
                     QStringLiteral("C-->x"), QStringLiteral("Zettel-->x")}));
    // Zero means equal in sorting, although the two texts differ in the case of one letter.
    EXPECT_EQ(compareLinkLines(QStringLiteral("plan-->a"), QStringLiteral("Plan-->a")), 0);
}

TEST(MemoTest, projectFolderPlaceholderRoundTrip) {
    const QString folder = QStringLiteral("/home/anna/Projekte/Auswahl/");
    const QString file = folder + QStringLiteral("Unterlagen/Plan.pdf");

    // The folder is replaced by the placeholder and a backslash, while the separators in the rest
    // of the path stay as they were. This makes Unterlagen/Plan.pdf follow a backslash.
    EXPECT_EQ(withProjectPlaceholder(file, folder), QStringLiteral("[PROJEKTDIR]\\Unterlagen/Plan.pdf"));
    // Expanding with the same folder gives back the exact path, so storing a link and opening it
    // are inverse steps.
    EXPECT_EQ(expandProjectFolder(withProjectPlaceholder(file, folder), folder), file);
    // Letter case of the folder does not matter, a folder without its separator neither.
    EXPECT_EQ(withProjectPlaceholder(QStringLiteral("/HOME/anna/projekte/Auswahl/Plan.pdf"), folder),
              QStringLiteral("[PROJEKTDIR]\\Plan.pdf"));
    EXPECT_EQ(withProjectPlaceholder(file, QStringLiteral("/home/anna/Projekte/Auswahl")),
              QStringLiteral("[PROJEKTDIR]\\Unterlagen/Plan.pdf"));
    // Elsewhere, or without a project folder, the path stays as it is.
    EXPECT_EQ(withProjectPlaceholder(QStringLiteral("/tmp/Plan.pdf"), folder),
              QStringLiteral("/tmp/Plan.pdf"));
    // An empty folder must not count as a match, or any path would start with it and receive the
    // placeholder.
    EXPECT_EQ(withProjectPlaceholder(file, QString()), file);

    // Reading takes either separator after the placeholder and any letter case.
    EXPECT_EQ(expandProjectFolder(QStringLiteral("[PROJEKTDIR]\\a\\b.doc"), folder),
              folder + QStringLiteral("a\\b.doc"));
    EXPECT_EQ(expandProjectFolder(QStringLiteral("[PROJEKTDIR]/a/b.doc"), folder),
              folder + QStringLiteral("a/b.doc"));
    EXPECT_EQ(expandProjectFolder(QStringLiteral("[projektdir]\\b.doc"), folder),
              folder + QStringLiteral("b.doc"));
    // Without a separator after the bracket the text is not taken as a placeholder and stays
    // unchanged.
    EXPECT_EQ(expandProjectFolder(QStringLiteral("[PROJEKTDIR]b.doc"), folder),
              QStringLiteral("[PROJEKTDIR]b.doc"));
    // The placeholder counts only at the very start of the target, not in the middle of a path.
    EXPECT_EQ(expandProjectFolder(QStringLiteral("/x/[PROJEKTDIR]\\b.doc"), folder),
              QStringLiteral("/x/[PROJEKTDIR]\\b.doc"));
    // With no project folder to insert, the placeholder remains visible instead of turning into a
    // path at the root.
    EXPECT_EQ(expandProjectFolder(QStringLiteral("[PROJEKTDIR]\\b.doc"), QString()),
              QStringLiteral("[PROJEKTDIR]\\b.doc"));
}

TEST_F(MemoFixture, explanationWithOneLinkAndItsRemoval) {
    editor.load(QStringLiteral("Erläuterung"));
    EXPECT_EQ(editor.memo(true, true), QStringLiteral("Erläuterung"));

    // The first edit creates the link and the second completes the same line. Each one composes
    // the memo again, so the check below sees the state after both.
    editor.txtLink_Change(LinkEditor::Description, QStringLiteral("Plan"));
    editor.txtLink_Change(LinkEditor::Target, QStringLiteral("/daten/plan.pdf"));
    EXPECT_EQ(memo, QStringLiteral("Erläuterung") + M + M + QStringLiteral("Plan") + M +
                        QStringLiteral("/daten/plan.pdf"));

    // Action 1 removes the selected link. As it was the last one, its separators disappear as well
    // and the memo equals the loaded text again.
    editor.cmdLinkAktion_Click(1);
    EXPECT_EQ(memo, QStringLiteral("Erläuterung"));
}

TEST_F(MemoFixture, linksAreStoredInSortedOrder) {
    editor.load(QString());
    editor.txtLink_Change(LinkEditor::Description, QStringLiteral("B"));
    editor.txtLink_Change(LinkEditor::Target, QStringLiteral("b.pdf"));
    // Action 0 starts another link. Without it the next two edits would overwrite B instead of
    // adding A.
    editor.cmdLinkAktion_Click(0);
    editor.txtLink_Change(LinkEditor::Description, QStringLiteral("A"));
    editor.txtLink_Change(LinkEditor::Target, QStringLiteral("a.pdf"));

    EXPECT_EQ(editor.lines(), QStringList({QStringLiteral("A-->a.pdf"), QStringLiteral("B-->b.pdf")}));
    EXPECT_EQ(memo, M + M + QStringLiteral("A") + M + QStringLiteral("a.pdf") + M + QStringLiteral("B") + M +
                        QStringLiteral("b.pdf"));

    // Read back in the other order, the list still shows A first.
    editor.load(M + M + QStringLiteral("B") + M + QStringLiteral("b.pdf") + M + QStringLiteral("A") + M +
                QStringLiteral("a.pdf"));
    EXPECT_EQ(editor.lines(), QStringList({QStringLiteral("A-->a.pdf"), QStringLiteral("B-->b.pdf")}));
}

TEST_F(MemoFixture, projectMovedToAnotherFolderStillOpensItsLinks) {
    const QString oldFolder = env.path(QStringLiteral("Alt")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(oldFolder + QStringLiteral("Unterlagen")));
    QFile file(oldFolder + QStringLiteral("Unterlagen/Angebot.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Closed before the folder is renamed, because Windows can refuse to rename a folder that
    // holds an open file.
    file.close();
    session.project.folder = oldFolder;

    editor.load(QStringLiteral("E"));
    // Queues the answer to the file selection that the next call asks for.
    ui.fileChoices.push_back(file.fileName());
    editor.cmdLink_Click();
    // The chosen path lies in the project folder, so it is stored with the placeholder. The third
    // separator follows the empty description.
    ASSERT_EQ(memo, QStringLiteral("E") + M + M + M + QStringLiteral("[PROJEKTDIR]\\Unterlagen/Angebot.txt"));
    // The same link as a project written on Windows stores it.
    const QString windowsMemo = QStringLiteral("E") + M + M + QStringLiteral("Angebot") + M +
                                QStringLiteral("[PROJEKTDIR]\\Unterlagen\\Angebot.txt");

    const QString newFolder = env.path(QStringLiteral("Neu")) + QLatin1Char('/');
    // From here on the old path no longer exists, so a link that had kept it could not be opened.
    ASSERT_TRUE(QDir().rename(oldFolder, newFolder));
    session.project.folder = newFolder;

    LinkOpener opener(session);
    opener.hasProgram = [](const QString&) { return true; };
    // Each memo holds one link, which opens at once, so no chooseLine is needed here.
    opener.openMemoLinks(memo);
    opener.openMemoLinks(windowsMemo);
    const QString moved = QFileInfo(newFolder + QStringLiteral("Unterlagen/Angebot.txt")).absoluteFilePath();
    // Both spellings lead to the same file: the backslash inside Unterlagen\Angebot.txt is
    // accepted as a separator too, not just the one after the placeholder.
    EXPECT_EQ(ui.opened, QStringList({moved, moved}));
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace aw::catalog
