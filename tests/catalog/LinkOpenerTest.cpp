/*
 * Drives the link opener without starting a real program: lambdas stand in for its callbacks, and
 * the recording ui collects what it opened or reported. The tests pass lines of the form
 * description-->target, or a whole memo, and then compare these records. The records keep growing
 * within a test, so later expectations include what earlier calls added.
 */
#include "catalog/LinkOpener.h"

#include "AppFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace aw::catalog {

namespace {

class LinkOpenerTest : public test::AppFixture {
protected:
    LinkOpenerTest() {
        // Answers yes for whatever is asked, so the result does not depend on the programs
        // installed on the machine.
        opener.hasProgram = [](const QString&) { return true; };
        // The lambda reads choice when it is called, so a test can change the answer between two
        // calls.
        opener.chooseLine = [this](const QStringList& lines) {
            offered << lines;
            return choice;
        };
        // The trailing slash matters: the test for a missing file appends a relative path directly
        // to this folder.
        session.project.folder = env.path(QStringLiteral("Projekt")) + QLatin1Char('/');
    }

    // Creates an empty file with its parent folders and returns the absolute path, the form in
    // which ui.opened is compared.
    QString makeFile(const QString& relative) {
        const QString path = env.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QFileInfo(path).absoluteFilePath();
    }

    LinkOpener opener{session};
    QList<QStringList> offered;
    // -1 means cancelled; other values are rows of the list as offered, not as passed in.
    int choice = -1;
};

} // namespace

TEST_F(LinkOpenerTest, noLineDoesNothingAndAnEmptyTargetIsReported) {
    opener.LinkOeffnen({});
    EXPECT_TRUE(ui.shown.isEmpty());
    EXPECT_TRUE(offered.isEmpty());

    // A line with nothing after the arrow and a line without an arrow both have an empty target,
    // so each adds one message.
    opener.LinkOeffnen({QStringLiteral("Nur eine Beschreibung-->")});
    opener.LinkOeffnen({QStringLiteral("Ohne Pfeil")});
    EXPECT_EQ(ui.messages,
              QStringList({QStringLiteral("Kein Link angegeben."), QStringLiteral("Kein Link angegeben.")}));
    EXPECT_TRUE(ui.opened.isEmpty());
    EXPECT_TRUE(ui.progressCaptions.isEmpty());
}

TEST_F(LinkOpenerTest, oneLineOpensAtOnceWithThePlaceholderExpanded) {
    const QString plan = makeFile(QStringLiteral("Projekt/Unterlagen/Plan.txt"));

    opener.LinkOeffnen({QStringLiteral("Plan-->[PROJEKTDIR]\\Unterlagen/Plan.txt")});
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(ui.opened, QStringList{plan});

    // openLine reports success with 0 and a missing file with 2, as checked further down.
    EXPECT_EQ(opener.openLine(QStringLiteral("Plan-->[projektdir]/Unterlagen/Plan.txt")), 0);
    EXPECT_EQ(ui.opened, QStringList({plan, plan}));

    // A missing file is reported with the expanded path.
    const QString missing = session.project.folder + QStringLiteral("Unterlagen/Fehlt.txt");
    EXPECT_EQ(opener.openLine(QStringLiteral("-->[PROJEKTDIR]\\Unterlagen/Fehlt.txt")), 2);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Fehler - Datei nicht gefunden: ") + missing});
}

TEST_F(LinkOpenerTest, severalLinesAskWhichOneToOpen) {
    const QString a = makeFile(QStringLiteral("a.txt"));
    const QString b = makeFile(QStringLiteral("b.txt"));
    const QStringList lines{QStringLiteral("B-->") + b, QStringLiteral("a-->") + a};

    // Cancelled: nothing opens.
    opener.LinkOeffnen(lines);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0], QStringList({QStringLiteral("a-->") + a, QStringLiteral("B-->") + b}));
    EXPECT_TRUE(ui.opened.isEmpty());

    // The chosen line of the sorted list opens.
    choice = 1;
    opener.LinkOeffnen(lines);
    // Row 1 is b only in the sorted list; in the list as passed in it would be a.
    EXPECT_EQ(ui.opened, QStringList{b});

    // Links straight from an entry's memo.
    choice = 0;
    const QString M = QStringLiteral("[<TR>]");
    opener.openMemoLinks(QStringLiteral("E") + M + M + QStringLiteral("B") + M + b + M + QStringLiteral("A") +
                         M + a);
    // The memo names B first, but sorting puts A on row 0, so a is appended after the b opened
    // before.
    EXPECT_EQ(ui.opened, QStringList({b, a}));
    EXPECT_EQ(offered.size(), 3);

    // Without a window to ask, nothing is chosen.
    opener.chooseLine = nullptr;
    opener.LinkOeffnen(lines);
    EXPECT_EQ(ui.opened.size(), 2);
}

} // namespace aw::catalog
