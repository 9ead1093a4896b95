/*
 * Exercises the catalogue store against a project database that the shared fixture has already
 * filled. Reads go through callbacks that hand over one row at a time, so the tests collect or
 * search these rows before checking them. Changes go through a Writer on the same database, and
 * the tests read them back through the store's own functions. The expected counts and orders rest
 * on the fixture's rows, so altering those rows means adapting the numbers here.
 */
#include "workspace/CatalogStore.h"

#include "ChecklistBuilder.h"
#include "WorkspaceFixture.h"
#include "core/EntryCodes.h"

namespace aw::workspace {

namespace {

class CatalogStoreTest : public test::WorkspaceFixture {
protected:
    store::Database& db() { return session.projectDb(); }

    std::vector<ValueRow> values(bool requirementSide, qint64 profile) {
        std::vector<ValueRow> rows;
        // The row arrives as an rvalue, but the named v is an lvalue, so push_back copies it and
        // the result outlives the callback.
        CatalogStore::forEachValue(db(), requirementSide, profile, [&](ValueRow&& v) { rows.push_back(v); });
        return rows;
    }
};

} // namespace

TEST_F(CatalogStoreTest, valuesComeInChecklistOrderAndTellAMissingRating) {
    test::ChecklistBuilder b(db());
    b.requirement(requirement, amd, QStringLiteral("1"));
    // This row has a NULL rating, which the reader must report as ratingMissing instead of as an
    // ordinary rating.
    db().prepare(
            "INSERT INTO Anforderung (ToKeyAnforderungBez, ToKeyKatalog, AnfBewertung) VALUES (?1, ?2, NULL)")
        .bind(1, requirement)
        .bind(2, gehaeuse)
        .exec();
    const std::vector<ValueRow> rows = values(true, requirement);
    // Sorted by parent key, then by position: gehaeuse (parent server) before intel/amd (parent
    // prozessor) before miete (parent modell).
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].entry, gehaeuse);
    EXPECT_TRUE(rows[0].ratingMissing);
    EXPECT_EQ(rows[1].entry, intel);
    EXPECT_EQ(rows[1].rating, QStringLiteral("4"));
    EXPECT_EQ(rows[1].remark, QStringLiteral("KO"));
    EXPECT_FALSE(rows[1].ratingMissing);
    EXPECT_EQ(rows[2].entry, amd);
    EXPECT_EQ(rows[3].entry, miete);

    const std::vector<ValueRow> vendor = values(false, vendorA);
    ASSERT_EQ(vendor.size(), 1u);
    EXPECT_EQ(vendor[0].entry, amd);
    EXPECT_EQ(vendor[0].remark, QStringLiteral("teilweise"));
    EXPECT_TRUE(values(false, vendorB).empty());
}

TEST_F(CatalogStoreTest, vendorProfilesLeaveOutActualStates) {
    const auto profiles = CatalogStore::vendorProfiles(db());
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0], std::make_pair(vendorA, QStringLiteral("Alpha AG")));
    EXPECT_EQ(profiles[1], std::make_pair(vendorB, QStringLiteral("Beta GmbH")));
}

TEST_F(CatalogStoreTest, writerInsertsUpdatesAndRemovesRows) {
    CatalogStore::Writer writer(db());
    // The row goes in with key 0, and the key it gets is the return value.
    const qint64 key = writer.insert(KatalogRow{0, software, 2, core::EntryCode::RatedChapter,
                                                QStringLiteral("2.2. \"Dienste\""), QString()});
    EXPECT_GT(key, miete);
    EXPECT_TRUE(writer.update(KatalogRow{key, hardware, 3, core::EntryCode::UnratedChapter,
                                         QStringLiteral("1.3. Dienste"), "Notiz"}));
    // No row has this key, so update returns false and adds nothing: the count below is 16, the
    // fixture's 15 plus the one insert.
    EXPECT_FALSE(writer.update(KatalogRow{key + 100, 0, 1, 0, QStringLiteral("weg"), QString()}));

    KatalogRow stored;
    CatalogStore::forEachRow(db(), [&](KatalogRow&& row) {
        if (row.key == key) {
            stored = row;
        }
    });
    EXPECT_EQ(stored.parent, hardware);
    EXPECT_EQ(stored.order, 3);
    EXPECT_EQ(stored.typ, core::EntryCode::UnratedChapter);
    EXPECT_EQ(stored.text, QStringLiteral("1.3. Dienste"));
    EXPECT_EQ(stored.memo, QStringLiteral("Notiz"));
    EXPECT_EQ(CatalogStore::count(db()), 16);

    EXPECT_TRUE(writer.remove(key));
    EXPECT_FALSE(writer.remove(key));
    EXPECT_FALSE(CatalogStore::keys(db()).contains(key));
    EXPECT_TRUE(CatalogStore::keys(db()).contains(miete));
    EXPECT_EQ(CatalogStore::count(db()), 15);
}

} // namespace aw::workspace
