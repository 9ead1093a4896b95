/*
 * These tests run the project queries against a freshly made project: existence checks for
 * profiles, a checksum and row counts over the checklist, and the removal of profiles and entries.
 * Rows are mostly inserted with plain SQL, so the expected numbers can be worked out from the
 * statements themselves. The existence checks take the session and report failures through its
 * user interface, while the other functions work directly on the database.
 */
#include "store/ProjectQueries.h"

#include "AppFixture.h"
#include "ChecklistBuilder.h"
#include "core/EntryCodes.h"
#include "core/ProfileTypes.h"
#include "session/ProjectOpener.h"

#include <QStringList>

namespace aw::store {

namespace {

class ProjectQueriesTest : public test::AppFixture {
protected:
    // The session needs its parameters and a project path before KatalogOeffnen can open the
    // database that every test here uses.
    ProjectQueriesTest() {
        openParameters();
        session.project.path = env.makeProject(QStringLiteral("p.awx"));
        EXPECT_EQ(KatalogOeffnen(session), 0);
    }
};

} // namespace

TEST_F(ProjectQueriesTest, profileChecksTellWhetherProfilesExist) {
    // A result of 0 means at least one profile exists and -1 means none. CheckLeistungExist
    // depends on AnforderungBezeichnung and CheckAnbieterExist on AnbieterBezeichnung, so a row in
    // one table must not change the answer for the other.
    EXPECT_EQ(CheckLeistungExist(session), -1);
    EXPECT_EQ(CheckAnbieterExist(session), -1);
    session.project.db->exec("INSERT INTO AnforderungBezeichnung (AnfBezeichnung) VALUES ('A')");
    EXPECT_EQ(CheckLeistungExist(session), 0);
    EXPECT_EQ(CheckAnbieterExist(session), -1);
    // A profile of type ActualStateSystem is enough: the check is not limited to vendor profiles.
    session.project.db->prepare("INSERT INTO AnbieterBezeichnung (AnbBezeichnung, AnbTyp) VALUES ('B', ?1)")
        .bind(1, core::ActualStateSystem)
        .exec();
    EXPECT_EQ(CheckAnbieterExist(session), 0);

    // Without its tables the query itself fails. The return value is the same -1 as for "no
    // profiles", so only the recorded error tells the two apart.
    session.project.db->exec("DROP TABLE Anbieter; DROP TABLE AnbieterBezeichnung");
    EXPECT_EQ(CheckAnbieterExist(session), -1);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread mdlIO.CheckAnbieterExist"));
}

TEST_F(ProjectQueriesTest, checksumFollowsTheChecklist) {
    // An empty table must give four zeros, although SUM over no rows is NULL in SQL.
    EXPECT_EQ(catalogChecksum(*session.project.db), (std::array<long long, 4>{0, 0, 0, 0}));
    session.project.db->exec("INSERT INTO Katalog (KeyKatalog, ToKeyKatalog, KatReihenfolge, KatTyp) VALUES "
                             "(1, 0, 1, 0), (2, 1, 1, 9), (3, 2, 1, 11)");
    // The four numbers are column sums: keys 1+2+3=6, parents 0+1+2=3, positions 1+1+1=3 and types
    // 0+9+11=20. A change to any single one of these values therefore alters the checksum.
    EXPECT_EQ(catalogChecksum(*session.project.db), (std::array<long long, 4>{6, 3, 3, 20}));
}

TEST_F(ProjectQueriesTest, figuresCountEachKindOfRow) {
    Database& db = *session.project.db;
    namespace EntryCode = core::EntryCode;
    test::ChecklistBuilder b(db);
    const qint64 chapter = b.add(0, 1, EntryCode::RatedChapter, QStringLiteral("1. K"));
    const qint64 sub = b.add(chapter, 1, EntryCode::UnratedChapter, QStringLiteral("1.1. U"));
    b.add(sub, 1, EntryCode::IncrementalFeature, QStringLiteral("1.1.1. M"));
    const qint64 feature = b.add(sub, 2, EntryCode::StandardFeature, QStringLiteral("1.1.2. S"));
    b.add(feature, 1, EntryCode::TextValue, QStringLiteral("Text"));
    b.add(feature, 2, EntryCode::RatedValue, QStringLiteral("Wert"));
    db.exec("INSERT INTO AnforderungBezeichnung (AnfBezeichnung) VALUES ('A'), ('B')");
    for (int type : {core::VendorProfile, core::VendorProfile, core::ActualStateOrganisation}) {
        db.prepare("INSERT INTO AnbieterBezeichnung (AnbBezeichnung, AnbTyp) VALUES ('x', ?1)")
            .bind(1, type)
            .exec();
    }
    db.exec("INSERT INTO Systemanbieter (SystemanbieterFirma) VALUES ('F')");
    const ProjectFigures figures = countProjectRows(db);
    // Six entries are two chapters, two features and two values, so rated and unrated chapters
    // count together, as do both kinds of feature and both kinds of value.
    EXPECT_EQ(figures.entries, 6);
    EXPECT_EQ(figures.chapters, 2);
    EXPECT_EQ(figures.features, 2);
    EXPECT_EQ(figures.featureValues, 2);
    EXPECT_EQ(figures.requirementProfiles, 2);
    // One counter per profile type: the two VendorProfile rows land in the first, the
    // ActualStateOrganisation row in the last, and the middle one stays 0.
    EXPECT_EQ(figures.performanceProfiles, (std::array<long long, 3>{2, 0, 1}));
    EXPECT_EQ(figures.contacts, 1);

    db.exec("DROP TABLE Systemanbieter");
    // A project without the contacts table counts as having no contacts; the call must not throw.
    EXPECT_EQ(countProjectRows(db).contacts, 0);
}

TEST_F(ProjectQueriesTest, keepOnlyProfilesRemovesTheOthersWithTheirValues) {
    Database& db = *session.project.db;
    db.exec("INSERT INTO Katalog (KeyKatalog, ToKeyKatalog, KatReihenfolge, KatTyp) VALUES (1, 0, 1, 0)");
    db.exec(
        "INSERT INTO AnforderungBezeichnung (KeyAnforderungBez, AnfBezeichnung) VALUES (1, 'A'), (2, 'B')");
    db.exec("INSERT INTO AnbieterBezeichnung (KeyAnbieterBez, AnbBezeichnung, AnbTyp) VALUES (1, 'X', 0), "
            "(2, 'Y', 0), (3, 'Z', 10)");
    db.exec("INSERT INTO Anforderung (ToKeyAnforderungBez, ToKeyKatalog, AnfBewertung) VALUES (1, 1, '1'), "
            "(2, 1, '2')");
    db.exec("INSERT INTO Anbieter (ToKeyAnbieterBez, ToKeyKatalog, AnbBewertung) VALUES (1, 1, '1'), (2, 1, "
            "'2'), "
            "(3, 1, '3')");
    // The performance profile's key comes first, the requirement profile's second. The keys differ
    // on purpose: 2 keeps 'Y' and 1 keeps 'A', so swapped arguments would leave 'X' and 'B'. Each
    // rating equals the key of its profile, which shows below whose values survived.
    keepOnlyProfiles(db, 2, 1);
    const auto column = [&db](const char* sql) {
        QStringList values;
        Statement st = db.prepare(sql);
        while (st.step()) {
            values << st.text(0);
        }
        return values;
    };
    EXPECT_EQ(column("SELECT AnfBezeichnung FROM AnforderungBezeichnung"), QStringList{"A"});
    EXPECT_EQ(column("SELECT AnbBezeichnung FROM AnbieterBezeichnung"), QStringList{"Y"});
    EXPECT_EQ(column("SELECT AnfBewertung FROM Anforderung"), QStringList{"1"});
    EXPECT_EQ(column("SELECT AnbBewertung FROM Anbieter"), QStringList{"2"});
    clearChecklist(db);
    EXPECT_EQ(countProjectRows(db).entries, 0);
}

} // namespace aw::store
