#include "store/Parameters.h"

#include "AppFixture.h"
#include "session/ProjectOpener.h"

namespace aw::store {

namespace {

class ParametersTest : public test::AppFixture {
protected:
    ParametersTest() {
        openParameters();
        session.project.path = env.makeProject(QStringLiteral("p.awx"));
        EXPECT_EQ(KatalogOeffnen(session), 0);
    }

    long long rowCount() {
        Statement st = session.project.db->prepare("SELECT count(*) FROM ProjektParameter");
        st.step();
        return st.toInt(0);
    }
};

} // namespace

TEST_F(ParametersTest, missingKeyReadsEmptyAndCreatesNothing) {
    const long long before = rowCount();
    EXPECT_EQ(ReadProjektParameter(session, 777), QString());
    EXPECT_FALSE(ProjektParameterExists(session, 777));
    EXPECT_EQ(rowCount(), before);
    EXPECT_EQ(ReadProgramParameter(session, 777), QString());
}

TEST_F(ParametersTest, savesInsertThenUpdate) {
    EXPECT_EQ(SaveProjektParameter(session, *session.project.db, 115, QStringLiteral("3")), 0);
    EXPECT_EQ(SaveProjektParameter(session, *session.project.db, 777, QStringLiteral("erst")), 0);
    const long long rows = rowCount();
    EXPECT_EQ(SaveProjektParameter(session, *session.project.db, 777, QStringLiteral("\"Zitat\" | 'x'")), 0);
    EXPECT_EQ(rowCount(), rows);
    EXPECT_EQ(ReadProjektParameter(session, 115), QStringLiteral("3"));
    EXPECT_EQ(ReadProjektParameter(session, 777), QStringLiteral("\"Zitat\" | 'x'"));
    EXPECT_TRUE(ProjektParameterExists(session, 777));
    EXPECT_EQ(SaveProgramParameter(session, 300, QStringLiteral("10")), 0);
    EXPECT_EQ(ReadProgramParameter(session, 300), QStringLiteral("10"));
}

TEST_F(ParametersTest, nullValueReadsEmptyWithoutMessage) {
    session.project.db->exec("UPDATE ProjektParameter SET ParameterWert=NULL WHERE KeyParameter=2");
    EXPECT_EQ(ReadProjektParameter(session, 2), QString());
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ParametersTest, engineErrorsGoToTheErrorDialog) {
    session.project.db->exec("DROP TABLE ProjektParameter");
    EXPECT_EQ(ReadProjektParameter(session, 2), QString());
    EXPECT_EQ(SaveProjektParameter(session, *session.project.db, 2, QStringLiteral("x")), -1);
    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_EQ(ui.errors[0].number, errnum::TableNotFound);
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread mdlIO.ReadProjektParameter"));
    EXPECT_EQ(ui.errors[1].location, QStringLiteral("*Thread mdlIO.SaveProjektParameter"));
}

} // namespace aw::store
