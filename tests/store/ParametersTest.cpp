#include "store/Parameters.h"

#include "AppFixture.h"
#include "store/ProjectOpener.h"

namespace aw::store {

namespace {

class ParametersTest : public test::AppFixture {
protected:
    ParametersTest() {
        openParameters();
        ctx.project.path = env.makeProject(QStringLiteral("p.awx"));
        EXPECT_EQ(KatalogOeffnen(ctx), 0);
    }

    long long rowCount() {
        Statement st = ctx.project.db->prepare("SELECT count(*) FROM ProjektParameter");
        st.step();
        return st.toInt(0);
    }
};

} // namespace

TEST_F(ParametersTest, missingKeyReadsEmptyAndCreatesNothing) {
    const long long before = rowCount();
    EXPECT_EQ(ReadProjektParameter(ctx, 777), QString());
    EXPECT_FALSE(ProjektParameterExists(ctx, 777));
    EXPECT_EQ(rowCount(), before);
    EXPECT_EQ(ReadProgramParameter(ctx, 777), QString());
}

TEST_F(ParametersTest, savesInsertThenUpdate) {
    EXPECT_EQ(SaveProjektParameter(ctx, *ctx.project.db, 115, QStringLiteral("3")), 0);
    EXPECT_EQ(SaveProjektParameter(ctx, *ctx.project.db, 777, QStringLiteral("erst")), 0);
    const long long rows = rowCount();
    EXPECT_EQ(SaveProjektParameter(ctx, *ctx.project.db, 777, QStringLiteral("\"Zitat\" | 'x'")), 0);
    EXPECT_EQ(rowCount(), rows);
    EXPECT_EQ(ReadProjektParameter(ctx, 115), QStringLiteral("3"));
    EXPECT_EQ(ReadProjektParameter(ctx, 777), QStringLiteral("\"Zitat\" | 'x'"));
    EXPECT_TRUE(ProjektParameterExists(ctx, 777));
    EXPECT_EQ(SaveProgramParameter(ctx, 300, QStringLiteral("10")), 0);
    EXPECT_EQ(ReadProgramParameter(ctx, 300), QStringLiteral("10"));
}

TEST_F(ParametersTest, nullValueReadsEmptyWithoutMessage) {
    ctx.project.db->exec("UPDATE ProjektParameter SET ParameterWert=NULL WHERE KeyParameter=2");
    EXPECT_EQ(ReadProjektParameter(ctx, 2), QString());
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ParametersTest, engineErrorsGoToTheErrorDialog) {
    ctx.project.db->exec("DROP TABLE ProjektParameter");
    EXPECT_EQ(ReadProjektParameter(ctx, 2), QString());
    EXPECT_EQ(SaveProjektParameter(ctx, *ctx.project.db, 2, QStringLiteral("x")), -1);
    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_EQ(ui.errors[0].number, errnum::TableNotFound);
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread mdlIO.ReadProjektParameter"));
    EXPECT_EQ(ui.errors[1].location, QStringLiteral("*Thread mdlIO.SaveProjektParameter"));
}

} // namespace aw::store
