/*
 * Checks the database layer on real project files: the error numbers of failed calls, locking,
 * bound values, transactions, the schema listing and compaction. Every test gets its own
 * environment and project file from the fixture. A connection lives as long as the pointer
 * returned by open, so several tests use an inner block or reset() to release an exclusive
 * connection before the file is opened again. Failures arrive as exceptions, which errorNumberOf
 * turns into numbers that can be compared.
 */
#include "store/Database.h"

#include "TestEnvironment.h"
#include "base/Error.h"
#include "core/ParameterKeys.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <unistd.h>

namespace aw::store {

namespace {

// Gives 0 when nothing was thrown, so a call that wrongly succeeds shows up as a mismatch.
// Exceptions of other types pass through and fail the test.
long errorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const aw::Error& e) {
        return e.number();
    }
    return 0;
}

class DatabaseTest : public ::testing::Test {
protected:
    // Must stay above project: members are initialised in the order of their declaration, and the
    // project file is created through env.
    test::TestEnvironment env;
    QString project = env.makeProject(QStringLiteral("p/projekt.awx"));
};

} // namespace

TEST_F(DatabaseTest, openErrorsCarryTheirNumbers) {
    EXPECT_EQ(errorNumberOf([&] { Database::open(env.path(QStringLiteral("fehlt.awx")), false, false); }),
              errnum::DbFileNotFound);
    // SQLite itself takes an empty name as a request for a temporary database, so the wrapper has
    // to refuse it.
    EXPECT_EQ(errorNumberOf([&] { Database::open(QString(), false, true); }), errnum::DbFileNotFound);
    // A folder cannot be opened as a database, whoever asks.
    EXPECT_EQ(errorNumberOf([&] { Database::open(env.path(QStringLiteral("p")), false, false); }),
              errnum::DbNoPermission);

    QFile text(env.path(QStringLiteral("text.awx")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // Repeated 20 times, the text is well over the 100 bytes of an SQLite file header, so it is
    // rejected for its content and not for being too short.
    text.write(QByteArray("Dies ist keine Datenbank, sondern ein Text mit genug Bytes für einen Kopf.")
                   .repeated(20));
    // Closing writes out the buffered bytes; otherwise the database layer could find an empty
    // file.
    text.close();
    EXPECT_EQ(errorNumberOf([&] { Database::open(text.fileName(), false, true); }), errnum::NotADatabase);
}

TEST_F(DatabaseTest, unreadableFileIsRefusedWithoutPermission) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    // An empty set of flags takes away every read and write permission, including the owner's.
    QFile::setPermissions(project, QFileDevice::Permissions());
    EXPECT_EQ(errorNumberOf([&] { Database::open(project, false, false); }), errnum::DbNoPermission);
}

TEST_F(DatabaseTest, rejectsSecondOpenWhileHeldExclusively) {
    auto first = Database::open(project, true, false);
    for (bool exclusive : {true, false}) {
        for (bool readOnly : {true, false}) {
            EXPECT_EQ(errorNumberOf([&] { Database::open(project, exclusive, readOnly); }), errnum::DbInUse)
                << exclusive << readOnly;
        }
    }
    // Releasing the first connection must free the file. The open that follows shows that the
    // refusals came from that connection alone.
    first.reset();
    EXPECT_NO_THROW(Database::open(project, true, false));
}

TEST_F(DatabaseTest, sharedConnectionsCoexist) {
    auto a = Database::open(project, false, true);
    auto b = Database::open(project, false, false);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
}

TEST_F(DatabaseTest, missingTableIs3078AndMissingEntryIs3201) {
    auto db = Database::open(project, true, false);
    // SQLite looks up table names while preparing, so the error comes without running the
    // statement.
    EXPECT_EQ(errorNumberOf([&] { db->prepare("SELECT * FROM GibtEsNicht"); }), errnum::TableNotFound);
    EXPECT_EQ(errorNumberOf([&] {
                  // This record gives the second insert a valid provider name to point to. The
                  // catalogue key 999 is then the one reference that leads nowhere.
                  db->exec("INSERT INTO AnbieterBezeichnung (AnbBezeichnung, AnbTyp) VALUES ('A', 0)");
                  Statement st =
                      db->prepare("INSERT INTO Anbieter (ToKeyAnbieterBez, ToKeyKatalog) VALUES (?1, 999)");
                  st.bind(1, db->lastInsertId());
                  st.exec();
              }),
              errnum::RelatedRecordMissing);
}

TEST_F(DatabaseTest, bindsValuesAndReadsThemBack) {
    auto db = Database::open(project, true, false);
    Statement insert = db->prepare("INSERT INTO Katalog (ToKeyKatalog, KatReihenfolge, KatTyp, "
                                   "KatBezeichnung, KatMemo) VALUES (?1, ?2, ?3, ?4, ?5)");
    const QString quoted = QStringLiteral("1. Kapitel \"mit\" 'Zitat'; DROP TABLE Katalog; --");
    // Parameters are numbered from 1 but result columns from 0. The bound text stays plain data,
    // so its quotes and the DROP TABLE have no effect.
    insert.bind(1, 0).bind(2, 1).bind(3, 0).bind(4, quoted).bindNull(5);
    insert.exec();
    const long long key = db->lastInsertId();

    Statement read =
        db->prepare("SELECT KatBezeichnung, KatMemo, KeyKatalog FROM Katalog WHERE KeyKatalog=?1");
    read.bind(1, key);
    ASSERT_TRUE(read.step());
    EXPECT_EQ(read.text(0), quoted);
    EXPECT_TRUE(read.isNull(1));
    // NULL reads as an empty text, so only isNull can tell the two apart.
    EXPECT_EQ(read.text(1), QString());
    EXPECT_EQ(read.toInt(2), key);
    EXPECT_FALSE(read.step());
}

TEST_F(DatabaseTest, transactionRollsBackUnlessCommitted) {
    auto db = Database::open(project, true, false);
    {
        // The block ends without a commit, so the destructor rolls back. The count runs on the
        // same connection, which would see its own uncommitted row; 0 therefore proves the
        // rollback.
        Transaction t(*db);
        db->exec("INSERT INTO ProjektParameter VALUES (900, 'x')");
    }
    Statement st = db->prepare("SELECT count(*) FROM ProjektParameter WHERE KeyParameter=900");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.toInt(0), 0);
}

TEST_F(DatabaseTest, schemaListingGivesTypeCodes) {
    auto db = Database::open(project, false, true);
    QStringList names;
    for (const TableInfo& t : db->tables()) {
        names << t.name;
    }
    for (const char* t : {"Katalog", "AnforderungBezeichnung", "Anforderung", "AnbieterBezeichnung",
                          "Anbieter", "ProjektParameter", "Systemanbieter", "BildObjekte"}) {
        EXPECT_TRUE(names.contains(QLatin1String(t))) << t;
    }
    // SQLite keeps this table for its own AUTOINCREMENT bookkeeping, so it must not be listed as
    // project data.
    EXPECT_FALSE(names.contains(QStringLiteral("sqlite_sequence")));

    const QList<FieldInfo> katalog = db->fields(QStringLiteral("Katalog"));
    ASSERT_EQ(katalog.size(), 6);
    EXPECT_EQ(katalog[0].name, QStringLiteral("KeyKatalog"));
    EXPECT_EQ(katalog[0].type, 4);
    EXPECT_EQ(katalog[3].type, 3);
    EXPECT_EQ(katalog[4].type, 12);
    const QList<FieldInfo> contacts = db->fields(QStringLiteral("Systemanbieter"));
    EXPECT_EQ(contacts[1].type, 10);
    EXPECT_EQ(contacts[1].size, 100);
}

TEST_F(DatabaseTest, compactionWritesACopyAndRefusesAnExistingTarget) {
    {
        // The exclusive connection has to end with this block, or the shared open below would fail
        // with DbInUse.
        auto db = Database::open(project, true, false);
        // The project may already contain a row with key 2, so the insert turns into an update on
        // conflict.
        db->exec("INSERT INTO ProjektParameter VALUES (2, 'Kopie') ON CONFLICT(KeyParameter) DO UPDATE SET "
                 "ParameterWert='Kopie'");
    }
    const QString target = env.path(QStringLiteral("p/kopie.awx"));
    auto source = Database::open(project, false, true);
    source->compactInto(target);
    // The refused second run must leave the first copy intact, which is why its content is read
    // afterwards.
    EXPECT_EQ(errorNumberOf([&] { source->compactInto(target); }), errnum::TargetExists);

    auto copy = Database::open(target, false, true);
    Statement st = copy->prepare("SELECT ParameterWert FROM ProjektParameter WHERE KeyParameter=?1");
    st.bind(1, core::ProjectParameter::ProjectName);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), QStringLiteral("Kopie"));
}

TEST_F(DatabaseTest, compactionOfALargeFileLetsTheWindowLive) {
    {
        auto db = Database::open(project, true, false);
        // A single transaction for all 20000 rows avoids a separate commit for each insert, which
        // would be very slow.
        Transaction t(*db);
        Statement insert =
            db->prepare("INSERT INTO Katalog (ToKeyKatalog, KatReihenfolge, KatTyp, KatBezeichnung) "
                        "VALUES (0, ?1, 0, 'Kapitel')");
        for (int i = 0; i < 20000; ++i) {
            // SQLite does not accept new bindings on a statement that has run until it is reset.
            insert.reset();
            insert.bind(1, i).exec();
        }
        t.commit();
    }
    auto source = Database::open(project, false, true);
    int polls = 0;
    source->compactInto(env.path(QStringLiteral("p/gross.awx")), [&] { ++polls; });
    EXPECT_GT(polls, 0);
    // The engine no longer calls back once the copy is written.
    const int after = polls;
    // The join visits up to 299 * 299 = 89401 pairs, enough work for a progress callback left in
    // place to be noticed. It would also refer to a poll function that is no longer wanted.
    source->exec("SELECT count(*) FROM Katalog a, Katalog b WHERE a.KeyKatalog < 300 AND b.KeyKatalog < 300");
    EXPECT_EQ(polls, after);
}

TEST_F(DatabaseTest, everyConnectionEnforcesRelations) {
    auto db = Database::open(project, false, false);
    // In SQLite this setting belongs to the connection, not to the file, so it has to be switched
    // on at every open.
    Statement st = db->prepare("PRAGMA foreign_keys");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.toInt(0), 1);
}

} // namespace aw::store
