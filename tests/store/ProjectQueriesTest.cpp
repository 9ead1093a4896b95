#include "store/ProjectQueries.h"

#include "AppFixture.h"
#include "core/ProfileTypes.h"
#include "session/ProjectOpener.h"

namespace aw::store {

namespace {

class ProjectQueriesTest : public test::AppFixture {
protected:
    ProjectQueriesTest() {
        openParameters();
        session.project.path = env.makeProject(QStringLiteral("p.awx"));
        EXPECT_EQ(KatalogOeffnen(session), 0);
    }
};

} // namespace

TEST_F(ProjectQueriesTest, profileChecksTellWhetherProfilesExist) {
    EXPECT_EQ(CheckLeistungExist(session), -1);
    EXPECT_EQ(CheckAnbieterExist(session), -1);
    session.project.db->exec("INSERT INTO AnforderungBezeichnung (AnfBezeichnung) VALUES ('A')");
    EXPECT_EQ(CheckLeistungExist(session), 0);
    EXPECT_EQ(CheckAnbieterExist(session), -1);
    session.project.db->prepare("INSERT INTO AnbieterBezeichnung (AnbBezeichnung, AnbTyp) VALUES ('B', ?1)")
        .bind(1, core::ActualStateSystem)
        .exec();
    EXPECT_EQ(CheckAnbieterExist(session), 0);

    session.project.db->exec("DROP TABLE Anbieter; DROP TABLE AnbieterBezeichnung");
    EXPECT_EQ(CheckAnbieterExist(session), -1);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread mdlIO.CheckAnbieterExist"));
}

TEST_F(ProjectQueriesTest, checksumFollowsTheChecklist) {
    EXPECT_EQ(catalogChecksum(*session.project.db), (std::array<long long, 4>{0, 0, 0, 0}));
    session.project.db->exec("INSERT INTO Katalog (KeyKatalog, ToKeyKatalog, KatReihenfolge, KatTyp) VALUES "
                             "(1, 0, 1, 0), (2, 1, 1, 9), (3, 2, 1, 11)");
    EXPECT_EQ(catalogChecksum(*session.project.db), (std::array<long long, 4>{6, 3, 3, 20}));
}

} // namespace aw::store
