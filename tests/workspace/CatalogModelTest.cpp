/*
 * Tests the in-memory checklist of the workspace: row order, the index of features, the profile
 * values placed beside the rows, and the reports on incomplete or damaged data. The fixture has
 * already loaded the checklist when a test starts, so a test that changes the table has to load
 * again before it sees the change. Load calls return 0 or -1, but a reported gap in the data can
 * still end in 0, which is why ui.errors is checked separately. The last test covers the text
 * functions for hierarchical numbers and needs no project.
 */
#include "WorkspaceFixture.h"
#include "core/EntryCodes.h"
#include "workspace/CatalogText.h"

namespace aw::workspace {

namespace {

class CatalogModelTest : public test::WorkspaceFixture {
protected:
    // A reference to the workspace's own model, so loads started by a test change what the
    // workspace uses.
    CatalogModel& model() { return workspace->catalog; }
};

} // namespace

TEST_F(CatalogModelTest, rowsComeGroupedByParentInSiblingOrder) {
    const auto& rows = model().catalogText();
    // Matches the fixture's 15 entries exactly, so the template project contributes none of its
    // own.
    ASSERT_EQ(model().catalogCount(), 15);
    // Children of one parent form one run; the runs follow the parents' keys, not the depth.
    const std::vector<qint64> expected = {hardware,  software, server, netz,   lizenzen,
                                          prozessor, gehaeuse, sw,     intel,  amd,
                                          vorhanden, managed,  text,   modell, miete};
    std::vector<qint64> keys;
    for (const KatalogRow& r : rows) {
        keys.push_back(r.key);
    }
    EXPECT_EQ(keys, expected);
    // Row 5 is Prozessor, the first child of Server. Cell 0 holds its key, cell 1 the parent's
    // key, cell 3 the type code as text and cell 5 the memo.
    EXPECT_EQ(rows[5].cell(0), QString::number(prozessor));
    EXPECT_EQ(rows[5].cell(1), QString::number(server));
    EXPECT_EQ(rows[5].cell(3), QStringLiteral("9"));
    EXPECT_EQ(rows[5].cell(5), QStringLiteral("Erklärung"));
    // The memo is NULL in the database. QString compares null and empty as equal, so this check
    // accepts either.
    EXPECT_EQ(rows[6].cell(5), QString());
    EXPECT_EQ(model().rowOfKey(miete), 14);
    // No entry has the key 999; an unknown key gives -1, since 0 is a valid row.
    EXPECT_EQ(model().rowOfKey(999), -1);
}

// A feature records its own row and that of its first value as indexes into catalogText, not as
// keys. Prozessor, for example, is at row 5 and its first value Intel at row 8.
TEST_F(CatalogModelTest, featureIndexPointsAtTheFirstValue) {
    const auto& f = model().featureValues();
    ASSERT_EQ(model().featureCount(), 4);
    struct Expect {
        qint64 key, chapter, firstValue;
    } expected[] = {{prozessor, server, intel},
                    {gehaeuse, server, vorhanden},
                    {sw, netz, managed},
                    {modell, lizenzen, miete}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(f[i].key, expected[i].key);
        EXPECT_EQ(f[i].chapter, expected[i].chapter);
        EXPECT_EQ(model().catalogText()[static_cast<size_t>(f[i].row)].key, expected[i].key);
        EXPECT_EQ(model().catalogText()[static_cast<size_t>(f[i].firstValueRow)].key, expected[i].firstValue);
    }
    // The search takes a chapter's key and returns the index of its first feature: Server owns
    // features 0 and 1 and gives 0, Lizenzen owns only the last and gives 3.
    EXPECT_EQ(model().intSearchKatalog(server), 0);
    EXPECT_EQ(model().intSearchKatalog(lizenzen), 3);
    // Checked before the failing search, so the single error counted below can come only from that
    // one.
    EXPECT_TRUE(ui.errors.empty());
    // Hardware holds chapters but no features of its own; features further down, below Server, do
    // not count.
    EXPECT_EQ(model().intSearchKatalog(hardware), -1);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].description,
              QStringLiteral("ToKeyKatalog im Speicher nicht gefunden: ") + QString::number(hardware));
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("frmAnforderungsprofil.intSearchKatalog"));
}

TEST_F(CatalogModelTest, featureWithoutValuesIsReportedAndLoadingGoesOn) {
    test::ChecklistBuilder b(*session.project.db);
    // Order 3 places the new feature after Gehäuse, so it takes index 2 in the feature list and
    // Switch moves from 2 to 3.
    const qint64 lonely =
        b.add(server, 3, aw::core::EntryCode::StandardFeature, QStringLiteral("1.1.3. Ohne Werte"));
    // The load succeeds even though it reports an error: a feature without values is a gap, not a
    // reason to refuse the checklist.
    EXPECT_EQ(model().intLadeKatalogInSpeicher(), 0);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].number, 0);
    EXPECT_EQ(ui.errors[0].description,
              QStringLiteral("Zeiger Merkmal zu Merkmalstyp konnte nicht aufgelöst werden. ToKeyKatalog=") +
                  QString::number(lonely));
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("frmAnforderungsprofil.intLadeKatalogInSpeicher"));
    // -1 marks "no value", because row 0 would be a real entry.
    EXPECT_EQ(model().featureValues()[2].firstValueRow, -1);
    // Switch still points at its own first value, so the gap before it has not shifted the
    // features that follow.
    EXPECT_EQ(model().catalogText()[static_cast<size_t>(model().featureValues()[3].firstValueRow)].key,
              managed);
}

// Damaged files (found by fuzzing) listed an entry a second time below itself, or an entry with
// the root's key 0 below the root: every walk down the checklist went round until the stack ran
// out. Such a checklist is refused as damaged.
TEST_F(CatalogModelTest, anEntryThatIsItsOwnAncestorIsRefusedAsDamaged) {
    // A table without its primary key lets the file hold what a damaged index returns.
    session.project.db->exec("PRAGMA foreign_keys=OFF;"
                             "CREATE TABLE KatalogNeu AS SELECT * FROM Katalog;"
                             "DROP TABLE Katalog;"
                             "ALTER TABLE KatalogNeu RENAME TO Katalog;"
                             "PRAGMA foreign_keys=ON");
    // Server stands for an existing entry listed a second time, 0 for an entry that carries the
    // key of the root.
    for (const long long key : {static_cast<long long>(server), 0LL}) {
        SCOPED_TRACE(key);
        // Drops the report of the previous round, so that the count below covers one key only.
        ui.errors.clear();
        // ?1 is used for both the key and the parent, which makes the row its own parent.
        store::Statement again = session.project.db->prepare(
            "INSERT INTO Katalog (KeyKatalog, ToKeyKatalog, KatReihenfolge, KatTyp, KatBezeichnung) "
            "VALUES (?1, ?1, 1, 0, 'Kapitel unter sich selbst')");
        again.bind(1, key);
        again.exec();
        EXPECT_EQ(model().intLadeKatalogInSpeicher(), -1);
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_EQ(
            ui.errors[0].description,
            QStringLiteral("Die Checkliste der Datei ist beschädigt: Der Eintrag %1 kommt mehrfach vor.")
                .arg(key));
        // Foreign keys are off for the delete, because a table made with CREATE TABLE AS has no
        // primary key that references could rest on.
        session.project.db->exec("PRAGMA foreign_keys=OFF;"
                                 "DELETE FROM Katalog WHERE KatBezeichnung='Kapitel unter sich selbst';"
                                 "PRAGMA foreign_keys=ON");
    }
    // With the bad rows gone the same model loads all 15 entries again, so a refused load does not
    // block a later one.
    EXPECT_EQ(model().intLadeKatalogInSpeicher(), 0);
    EXPECT_EQ(model().catalogCount(), 15);
}

TEST_F(CatalogModelTest, emptyChecklistLoadsWithoutProgress) {
    session.project.db->exec("DELETE FROM Katalog");
    // Opening the project in the fixture may already have recorded captions; only those of the
    // next load matter here.
    ui.progressCaptions.clear();
    EXPECT_EQ(model().intLadeKatalogInSpeicher(), 0);
    EXPECT_EQ(model().catalogCount(), 0);
    EXPECT_EQ(model().featureCount(), 0);
    EXPECT_TRUE(ui.progressCaptions.isEmpty());
    // With no features at all the search returns -1 silently, unlike the search for Hardware
    // above, which reports an error when features exist.
    EXPECT_EQ(model().intSearchKatalog(1), -1);
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(CatalogModelTest, profileValuesAreJoinedWithTheirDefaults) {
    // The key has to be set before the load, which takes no argument and reads the profile from
    // the model.
    model().requirementKey = requirement;
    ASSERT_EQ(model().intLadeAnforderungInSpeicher(), 0);
    const auto& req = model().requirementText;
    // One element per checklist row, including entries without a rating, so the row found by
    // rowOfKey is valid in this list too.
    ASSERT_EQ(req.size(), 15u);
    EXPECT_EQ(req[static_cast<size_t>(model().rowOfKey(intel))].rating, QStringLiteral("4"));
    EXPECT_EQ(req[static_cast<size_t>(model().rowOfKey(intel))].remark, QStringLiteral("KO"));
    EXPECT_EQ(req[static_cast<size_t>(model().rowOfKey(miete))].rating, QStringLiteral("2"));
    // The defaults differ: an entry without a requirement row reads "0", while one without a
    // vendor row, like Intel below, has an empty rating.
    EXPECT_EQ(req[static_cast<size_t>(model().rowOfKey(amd))].rating, QStringLiteral("0"));

    model().vendorKey = vendorA;
    ASSERT_EQ(model().intLadeAnbieterInSpeicher(), 0);
    const auto& perf = model().vendorText;
    EXPECT_EQ(perf[static_cast<size_t>(model().rowOfKey(amd))].rating, QStringLiteral("1"));
    EXPECT_EQ(perf[static_cast<size_t>(model().rowOfKey(amd))].remark, QStringLiteral("teilweise"));
    EXPECT_EQ(perf[static_cast<size_t>(model().rowOfKey(intel))].rating, QString());
}

TEST_F(CatalogModelTest, valueOfAnEntryMissingInMemoryIsReportedAndLaterRowsArePlaced) {
    // An entry written after the checklist was loaded is unknown to the memory.
    test::ChecklistBuilder b(*session.project.db);
    // Order 0 sorts ARM ahead of Intel among the values of Prozessor. The checklist is
    // deliberately not loaded again, so the model has no row for the new key.
    const qint64 late = b.add(prozessor, 0, aw::core::EntryCode::RatedValue, QStringLiteral("ARM"));
    b.requirement(requirement, late, QStringLiteral("3"));
    model().requirementKey = requirement;
    // An unknown entry is reported and skipped, and the load still counts as successful.
    ASSERT_EQ(model().intLadeAnforderungInSpeicher(), 0);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].description,
              QStringLiteral("Katalogeintrag nicht gefunden, KeyKatalog=") + QString::number(late));
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("frmAnforderungsprofil.intLadeAnforderungInSpeicher"));
    // Intel and Miete keep their ratings in the right rows, which shows that skipping ARM did not
    // disturb the placing of other values.
    EXPECT_EQ(model().requirementText[static_cast<size_t>(model().rowOfKey(intel))].rating,
              QStringLiteral("4"));
    EXPECT_EQ(model().requirementText[static_cast<size_t>(model().rowOfKey(miete))].rating,
              QStringLiteral("2"));
}

TEST_F(CatalogModelTest, databaseErrorFailsTheLoad) {
    // Removing the table makes the query itself fail, in contrast to the gaps in the data above,
    // so this load has to return -1.
    session.project.db->exec("DROP TABLE Anbieter");
    model().vendorKey = vendorA;
    EXPECT_EQ(model().intLadeAnbieterInSpeicher(), -1);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].number, errnum::TableNotFound);
    EXPECT_EQ(ui.errors[0].location,
              QStringLiteral("*Thread frmAnforderungsprofil.intLadeAnbieterInSpeicher"));
}

// strExtractHier returns the leading number and cuts it from the text it is given. A number
// consists of digit groups that each end in a dot, followed by a space: "1.2 Text" has none
// because the 2 lacks its dot, and "12 Text" has no dot at all. "1. " yields the number and leaves
// an empty text.
TEST(CatalogText, extractsAndSetsHierarchicalNumbers) {
    struct Case {
        const char* text;
        const char* number;
        const char* rest;
    } cases[] = {
        {"1.2. Text", "1.2.", "Text"},
        {"1. Kapitel eins", "1.", "Kapitel eins"},
        {"Abc. Text", "", "Abc. Text"},
        {"12 Text", "", "12 Text"},
        {"1.2 Text", "", "1.2 Text"},
        {"1. ", "1.", ""},
        {". Text", "", ". Text"},
        {"Text", "", "Text"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Not const, since the call shortens it; the second check reads what remains.
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(strExtractHier(text), QString::fromUtf8(c.number)) << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.rest)) << c.text;
    }
    // The last argument counts from 0 and the number written is one higher: "1.2." with 0 gives
    // "1.2.1.". A number already in the text is replaced, so "4.7. Server" under "4." with 2
    // becomes "4.3. Server", and an empty parent gives a top-level number.
    EXPECT_EQ(strSetNumber(QStringLiteral("1.2."), QStringLiteral("Neu"), 0), QStringLiteral("1.2.1. Neu"));
    EXPECT_EQ(strSetNumber(QString(), QStringLiteral("3. Alt"), 1), QStringLiteral("2. Alt"));
    EXPECT_EQ(strSetNumber(QStringLiteral("4."), QStringLiteral("4.7. Server"), 2),
              QStringLiteral("4.3. Server"));
}

} // namespace aw::workspace
