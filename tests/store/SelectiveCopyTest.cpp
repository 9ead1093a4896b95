/*
 * These tests check a copy that takes over only selected profiles, and optionally neither
 * checklist nor contacts. The expected result is not written out: the fixture produces it a second
 * way, by copying the whole file and deleting what was not selected. Both files are then flattened
 * into lists of text and compared, so a difference in schema, rows, key counters or version
 * numbers shows up. Further checks look at the integrity of the copy, at its raw bytes and at
 * input that must be refused.
 */
#include "store/SelectiveCopy.h"

#include "AppFixture.h"
#include "ChecklistBuilder.h"
#include "base/Error.h"
#include "core/EntryCodes.h"
#include "core/ProfileTypes.h"
#include "session/ProjectOpener.h"
#include "store/Database.h"
#include "store/ProjectQueries.h"
#include "store/Statement.h"

#include <QFile>
#include <QStringList>

namespace aw::store {

namespace {

// Everything a reader of a file can see: the schema, every row of every table in key order, the
// key counters and the file's version.
QStringList contents(const QString& path) {
    auto db = Database::open(path, false, true);
    QStringList result;
    QStringList tables;
    {
        // The tables are taken from the file itself, so ones the program does not know are
        // compared too. SQLite lists sqlite_sequence here as well, the table in which it keeps
        // AUTOINCREMENT counters.
        Statement st = db->prepare("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
        while (st.step()) {
            result << st.text(0) + QLatin1Char(' ') + st.text(1) + QLatin1Char(' ') + st.text(2);
            if (st.text(0) == QLatin1String("table")) {
                tables << st.text(1);
            }
        }
    }
    for (const QString& table : tables) {
        // Sorting by the first two columns makes the order independent of how the rows were
        // inserted. It requires every table to have at least two columns, since SQLite rejects a
        // sort position beyond the last one.
        Statement st =
            db->prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(table).toStdString());
        while (st.step()) {
            QStringList row{table};
            for (int c = 0; c < st.columnCount(); ++c) {
                // NULL is spelled out so that it differs from an empty text, and blobs are written
                // as hex because their bytes need not be valid text.
                row << (st.isNull(c)   ? QStringLiteral("NULL")
                        : st.isBlob(c) ? QString::fromLatin1(st.bytes(c).toHex())
                                       : st.text(c));
            }
            result << row.join(QLatin1Char('|'));
        }
    }
    // Both numbers live in the file's header and not in a table, so the loop above cannot see
    // them.
    for (const char* pragma : {"PRAGMA user_version", "PRAGMA application_id"}) {
        Statement st = db->prepare(pragma);
        st.step();
        result << QString::fromLatin1(pragma) + QLatin1Char('=') + st.text(0);
    }
    return result;
}

class SelectiveCopyTest : public test::AppFixture {
protected:
    // Two requirement profiles, two vendors and an actual state all rate the same value, so each
    // selection has rows to keep and rows to drop. The connection is local and closes at the end,
    // before a test copies the file.
    SelectiveCopyTest() {
        openParameters();
        source = env.makeProject(QStringLiteral("quelle.awx"));
        auto db = Database::open(source, false, false);
        test::ChecklistBuilder b(*db);
        const qint64 chapter = b.add(0, 1, core::EntryCode::RatedChapter, QStringLiteral("1. Kapitel"));
        const qint64 feature =
            b.add(chapter, 1, core::EntryCode::StandardFeature, QStringLiteral("1.1. Merkmal"));
        const qint64 value = b.add(feature, 1, core::EntryCode::RatedValue, QStringLiteral("Wert"));
        soll = b.requirementProfile(QStringLiteral("Soll"));
        kann = b.requirementProfile(QStringLiteral("Kann"));
        alpha = b.performanceProfile(QStringLiteral("Alpha AG"));
        beta = b.performanceProfile(QStringLiteral("Beta GmbH"));
        const qint64 ist = b.performanceProfile(QStringLiteral("Ist"), core::ActualStateSystem);
        b.requirement(soll, value, QStringLiteral("4"), QStringLiteral("KO"));
        b.requirement(kann, value, QStringLiteral("1"));
        b.performance(alpha, value, QStringLiteral("0"), QStringLiteral("vollständig"));
        b.performance(beta, value, QStringLiteral("2"), QStringLiteral("Geheimnis von Beta"));
        b.performance(ist, value, QStringLiteral("1"));
        db->exec("INSERT INTO Systemanbieter (SystemanbieterFirma) VALUES ('Alpha AG'), ('Beta GmbH')");
        db->exec("INSERT INTO BildObjekte VALUES (1, 0, x'89504e47')");
        // A profile deleted before: the key counters stay above it in every copy.
        const qint64 gone = b.performanceProfile(QStringLiteral("Alt"));
        db->prepare("DELETE FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1").bind(1, gone).exec();
        // What a later version may add: a table of its own with an index, a view and a version.
        db->exec("CREATE TABLE Zusatz (Schluessel INTEGER PRIMARY KEY, Text TEXT); "
                 "INSERT INTO Zusatz VALUES (1, 'bleibt'); CREATE INDEX ZusatzText ON Zusatz(Text); "
                 "CREATE VIEW Namen AS SELECT AnbBezeichnung FROM AnbieterBezeichnung; "
                 "PRAGMA user_version=7; PRAGMA application_id=4711");
    }

    // The copy as the whole file copied, the rest deleted through the file's relations and the
    // file compacted.
    QString reference(const CopySelection& s, const QString& name) {
        const QString target = env.path(name);
        auto db = Database::open(source, false, true);
        db->compactInto(target);
        // The source is closed and the rest happens in the new file, so the deletions never touch
        // the project that the next case copies again.
        db.reset();
        auto copy = Database::open(target, false, false);
        keepOnlyProfiles(*copy, s.performanceKey, s.requirementKey);
        if (s.emptyChecklist) {
            clearChecklist(*copy);
        }
        if (!s.keepContacts) {
            clearContacts(*copy);
        }
        // Comes after the deletions, because SQLite keeps the space of deleted rows in the file
        // until it is compacted.
        copy->vacuum();
        return target;
    }

    QString source;
    qint64 soll = 0, kann = 0, alpha = 0, beta = 0;
};

} // namespace

TEST_F(SelectiveCopyTest, keepsExactlyWhatTheWholeCopyCutDownKeeps) {
    const struct {
        const char* name;
        CopySelection selection;
    } cases[] = {
        {"a vendor's copy", {beta, kann, false, false}},
        {"another vendor and requirement", {alpha, soll, false, true}},
        {"no profile", {-1, -1, false, true}},
        {"no profile, no checklist", {-1, -1, true, true}},
        {"profiles without the checklist", {alpha, soll, true, false}},
        {"keys that no profile has", {999, 999, false, true}},
    };
    int n = 0;
    // Each selection gives the performance key, the requirement key, whether to empty the
    // checklist and whether to keep the contacts. A key of -1 selects no profile, and 999 must
    // behave the same way, since no row has it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = env.path(QStringLiteral("kopie%1.awx").arg(n));
        copySelected(source, target, c.selection);
        const QStringList copied = contents(target);
        EXPECT_EQ(copied, contents(reference(c.selection, QStringLiteral("referenz%1.awx").arg(n))));
        // Two empty lists would also be equal, so this makes sure that something was compared.
        EXPECT_FALSE(copied.isEmpty());
        ++n;
        auto db = Database::open(target, false, true);
        Statement check = db->prepare("PRAGMA integrity_check");
        ASSERT_TRUE(check.step());
        // SQLite answers with the single row "ok" when it finds no damage; otherwise the rows
        // describe the problems.
        EXPECT_EQ(check.text(0), QStringLiteral("ok"));
    }
    // Nothing of a profile or contact left out is in the bytes of the vendor's copy.
    QFile file(env.path(QStringLiteral("kopie0.awx")));
    // kopie0.awx comes from the first entry of the table above, so the vendor's copy with Beta and
    // without contacts has to stay first there.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The raw bytes are searched because remains of deleted rows can sit in unused parts of a file
    // where no query shows them. "Alpha AG" is both a profile and a contact, so it covers both
    // kinds. Finding Beta's own remark proves that texts can be found this way at all.
    EXPECT_FALSE(bytes.contains("Alpha AG"));
    EXPECT_FALSE(bytes.contains(QStringLiteral("vollständig").toUtf8()));
    EXPECT_TRUE(bytes.contains("Geheimnis von Beta"));
}

TEST_F(SelectiveCopyTest, refusesAnExistingTargetAndASourceThatIsNoDatabase) {
    const QString existing = env.path(QStringLiteral("da.awx"));
    QFile(source).copy(existing);
    // The source is a valid project here, so the existing target is the only reason to refuse.
    EXPECT_THROW(copySelected(source, existing, {}), aw::Error);
    const QString junk = env.path(QStringLiteral("kein.awx"));
    {
        // The block closes the file, and so writes it out, before copySelected reads it. The
        // target in the call below does not exist yet, which leaves the source as the cause of the
        // error.
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    EXPECT_THROW(copySelected(junk, env.path(QStringLiteral("neu.awx")), {}), aw::Error);
}

} // namespace aw::store
