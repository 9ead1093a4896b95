/*
 * These tests cover the list of recently opened projects, from shortening a path for display,
 * through the menu captions, to the table in the parameter database. Saving a path puts it at the
 * top of the stored list, and a successful save emits recentFilesChanged, which the fixture
 * counts. Reading returns the entries newest first, each with its full and its shortened path.
 * Failures go to the scripted user interface and must leave both the list and the signal count as
 * they were.
 */
#include "store/RecentFiles.h"

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "session/ProjectSession.h"
#include "store/Database.h"

#include <gtest/gtest.h>

using namespace aw;
using store::RecentEntry;

namespace {

class RecentFilesTest : public ::testing::Test {
protected:
    RecentFilesTest() : session(ui) {
        session.paramDb = store::Database::open(env.installParameterDatabase(), false, false);
        QObject::connect(&session, &session::ProjectSession::recentFilesChanged, [this] { ++menuRefills; });
    }

    // Reads through the public function, so the order seen is the one the menu gets. keys() below
    // goes to the table directly, because the stored numbers do not show in the entries.
    QStringList paths() {
        QStringList result;
        for (const RecentEntry& e : session::ReadProjektDBs(session)) {
            result << e.path;
        }
        return result;
    }

    QList<int> keys() {
        QList<int> result;
        store::Statement st =
            session.paramDb->prepare("SELECT KeyProjektDB FROM ProjektDB ORDER BY KeyProjektDB");
        while (st.step()) {
            result << static_cast<int>(st.toInt(0));
        }
        return result;
    }

    // Saves one path after the other, so the last one given ends up as the most recent. A failing
    // ASSERT leaves only this helper, and the calling test goes on.
    void open(const QStringList& projects) {
        for (const QString& p : projects) {
            ASSERT_EQ(session::SaveProjektDBList(session, p), 0) << p.toStdString();
        }
    }

    // The order of the members matters: session is constructed with ui and so must follow it, and
    // it is destroyed before env, which supplied the path of the database it holds open.
    test::TestEnvironment env;
    test::ScriptedUi ui;
    session::ProjectSession session;
    int menuRefills = 0;
};

// The keys a list without gaps must have: range(3) is 0, 1, 2.
QList<int> range(int n) {
    QList<int> r;
    for (int i = 0; i < n; ++i) {
        r << i;
    }
    return r;
}

} // namespace

TEST(ShortenPath, keepsTheTailFromItsFirstSeparator) {
    // 71 characters, of which the last 47 are 43 times 'x' and ".awx". With no separator among
    // them nothing more is cut, and the two dots bring the result to 49.
    const QString longName =
        QStringLiteral("/daten/") + QString(60, QLatin1Char('x')) + QStringLiteral(".awx");
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("/home/anna/a.awx"), QStringLiteral("/home/anna/a.awx")},
        // 47 characters: unchanged.
        {QStringLiteral("/daten/kunden/mueller/projekte/auswahl_2010.awx"),
         QStringLiteral("/daten/kunden/mueller/projekte/auswahl_2010.awx")},
        // 48 characters: the leading "/" drops out, the rest starts at the next separator.
        {QStringLiteral("/daten/kunden/mueller/projekte/auswahl_2010a.awx"),
         QStringLiteral("../kunden/mueller/projekte/auswahl_2010a.awx")},
        {QStringLiteral("C:\\Dokumente und Einstellungen\\Anwender\\Kunde\\Projekte\\Auswahl2010.awx"),
         QStringLiteral("..\\Anwender\\Kunde\\Projekte\\Auswahl2010.awx")},
        // No separator within the last 47 characters: they are kept whole.
        {longName, QStringLiteral("..") + longName.right(47)},
    };
    // Guards the two cases on either side of the limit: an edit that changed their length would
    // leave the boundary untested.
    ASSERT_EQ(cases[2].path.size(), 47);
    ASSERT_EQ(cases[3].path.size(), 48);
    for (const auto& c : cases) {
        EXPECT_EQ(store::shortenPath(c.path), c.expected) << c.path.toStdString();
    }
    EXPECT_EQ(store::shortenPath(longName).size(), 49);
}

TEST(RecentMenu, captionsNumberTheFirstFiveShortPaths) {
    QList<RecentEntry> entries;
    for (int i = 0; i < 7; ++i) {
        // Each path has 58 characters. The last 47 begin with the final "r" of "langer", so the
        // short form starts at "/ordnername".
        const QString p =
            QStringLiteral("/sehr/langer/ordnername/fuer/projekte/nummer/%1/projekt.awx").arg(i);
        entries.append({p, store::shortenPath(p)});
    }
    entries[1] = {QStringLiteral("/p/b.awx"), QStringLiteral("/p/b.awx")};

    const QStringList captions = store::recentMenuCaptions(entries);
    // Seven entries go in and five captions come out. The "&" before the number makes that digit
    // the access key in a Qt menu.
    ASSERT_EQ(captions.size(), 5);
    EXPECT_EQ(captions[0], QStringLiteral("&1 ../ordnername/fuer/projekte/nummer/0/projekt.awx"));
    EXPECT_EQ(captions[1], QStringLiteral("&2 /p/b.awx"));
    EXPECT_EQ(captions[4], QStringLiteral("&5 ../ordnername/fuer/projekte/nummer/4/projekt.awx"));
    EXPECT_TRUE(store::recentMenuCaptions({}).isEmpty());
}

TEST_F(RecentFilesTest, keepsTheTwentyFiveMostRecentWithoutGaps) {
    QStringList opened;
    for (int i = 0; i < 30; ++i) {
        opened << env.path(QStringLiteral("Projekte/Projekt%1.awx").arg(i));
    }
    open(opened);

    QStringList expected;
    // Of 30 saved paths numbers 29 down to 5 remain, which is 25; 0 to 4 have dropped off the end.
    for (int i = 29; i >= 5; --i) {
        expected << opened[i];
    }
    EXPECT_EQ(paths(), expected);
    // The rows are renumbered from 0 on saving, so dropping old entries leaves no holes in the
    // keys.
    EXPECT_EQ(keys(), range(25));
    EXPECT_EQ(menuRefills, 30);

    const QList<RecentEntry> entries = session::ReadProjektDBs(session);
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries[0].shortPath, store::shortenPath(opened[29]));
}

TEST_F(RecentFilesTest, reopeningMovesToTheTopIgnoringLetterCase) {
    const QString a = QStringLiteral("/projekte/Alpha.awx");
    const QString b = QStringLiteral("/projekte/Beta.awx");
    const QString c = QStringLiteral("/projekte/Gamma.awx");
    // The fourth path differs from b only in letter case, so it replaces b's entry and its new
    // spelling is the one kept.
    open({a, b, c, QStringLiteral("/PROJEKTE/beta.AWX")});

    EXPECT_EQ(paths(), (QStringList{QStringLiteral("/PROJEKTE/beta.AWX"), c, a}));
    EXPECT_EQ(keys(), range(3));

    open({a});
    EXPECT_EQ(paths(), (QStringList{a, QStringLiteral("/PROJEKTE/beta.AWX"), c}));
}

TEST_F(RecentFilesTest, emptyPathAddsNothing) {
    const QString a = QStringLiteral("/projekte/Alpha.awx");
    const QString b = QStringLiteral("/projekte/Beta.awx");
    open({a, b, QString()});

    EXPECT_EQ(paths(), (QStringList{b, a}));
    EXPECT_EQ(keys(), range(2));
    // The empty path is no error: open() expects 0 for it as well, and the signal is still
    // emitted, hence three refills for two entries.
    EXPECT_EQ(menuRefills, 3);
}

TEST_F(RecentFilesTest, failedSaveKeepsTheListAndReports) {
    const QString a = QStringLiteral("/projekte/Alpha.awx");
    const QString b = QStringLiteral("/projekte/Beta.awx");
    open({a, b});
    // The engine refuses one name half-way through the rewrite.
    session.paramDb->exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON ProjektDB WHEN NEW.ProjektDBName LIKE '%Alpha%' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    EXPECT_EQ(session::SaveProjektDBList(session, QStringLiteral("/projekte/Neu.awx")), -1);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread mdlIO.SaveProjektDBList"));
    // The new list would have been Neu, Beta, Alpha, and the trigger rejects the Alpha row. The
    // old list must come back whole, without Neu, and the count stays at the two refills from
    // open().
    EXPECT_EQ(paths(), (QStringList{b, a}));
    EXPECT_EQ(menuRefills, 2);
}

TEST_F(RecentFilesTest, missingParameterDatabaseGoesToTheErrorDialog) {
    // With no database at all, reading gives an empty list and saving gives -1. Each call reports
    // under its own location, and no refill is triggered.
    session.paramDb.reset();

    EXPECT_TRUE(session::ReadProjektDBs(session).isEmpty());
    EXPECT_EQ(session::SaveProjektDBList(session, QStringLiteral("/projekte/Alpha.awx")), -1);

    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread mdlIO.ReadProjektDBs"));
    EXPECT_EQ(ui.errors[1].location, QStringLiteral("*Thread mdlIO.SaveProjektDBList"));
    EXPECT_EQ(menuRefills, 0);
}
