/*
 * Checks reading and writing of project and program parameters against real databases. The fixture
 * opens the parameter database and a fresh project, and the tests then call the store functions or
 * change the tables directly to set up NULL values and a missing table. Reads answer with an empty
 * string when there is nothing to return, so row counts, existence checks and the recorded errors
 * show what really happened.
 */
#include "store/Parameters.h"

#include "AppFixture.h"
#include "core/ParameterKeys.h"
#include "session/ProjectOpener.h"

namespace aw::store {

namespace {

// A key that neither the project nor the program uses.
constexpr long UnusedKey = 777;

class ParametersTest : public test::AppFixture {
protected:
    ParametersTest() {
        openParameters();
        session.project.path = env.makeProject(QStringLiteral("p.awx"));
        EXPECT_EQ(KatalogOeffnen(session), 0);
    }

    // Lets a test tell an insert from an update: only an insert changes the count.
    long long rowCount() {
        Statement st = session.project.db->prepare("SELECT count(*) FROM ProjektParameter");
        st.step();
        return st.toInt(0);
    }
};

} // namespace

TEST_F(ParametersTest, missingKeyReadsEmptyAndCreatesNothing) {
    const long long before = rowCount();
    EXPECT_EQ(ReadProjektParameter(session, UnusedKey), QString());
    EXPECT_FALSE(ProjektParameterExists(session, UnusedKey));
    // Reading an unknown key must not add a row for it as a side effect.
    EXPECT_EQ(rowCount(), before);
    EXPECT_EQ(ReadProgramParameter(session, UnusedKey), QString());
}

TEST_F(ParametersTest, savesInsertThenUpdate) {
    EXPECT_EQ(SaveProjektParameter(session.errors, *session.project.db, core::ProjectParameter::Decimals,
                                   QStringLiteral("3")),
              0);
    EXPECT_EQ(SaveProjektParameter(session.errors, *session.project.db, UnusedKey, QStringLiteral("erst")),
              0);
    // Counted after the key's first save, so the second save must update that row to keep the
    // count. Its text holds both kinds of quotes and a bar, which must come back unchanged.
    const long long rows = rowCount();
    EXPECT_EQ(SaveProjektParameter(session.errors, *session.project.db, UnusedKey,
                                   QStringLiteral("\"Zitat\" | 'x'")),
              0);
    EXPECT_EQ(rowCount(), rows);
    EXPECT_EQ(ReadProjektParameter(session, core::ProjectParameter::Decimals), QStringLiteral("3"));
    EXPECT_EQ(ReadProjektParameter(session, UnusedKey), QStringLiteral("\"Zitat\" | 'x'"));
    EXPECT_TRUE(ProjektParameterExists(session, UnusedKey));
    EXPECT_EQ(SaveProgramParameter(session, core::ProgramParameter::FirstThreshold, QStringLiteral("10")), 0);
    EXPECT_EQ(ReadProgramParameter(session, core::ProgramParameter::FirstThreshold), QStringLiteral("10"));
}

TEST_F(ParametersTest, nullValueReadsEmptyWithoutMessage) {
    session.project.db->prepare("UPDATE ProjektParameter SET ParameterWert=NULL WHERE KeyParameter=?1")
        .bind(1, core::ProjectParameter::ProjectName)
        .exec();
    EXPECT_EQ(ReadProjektParameter(session, core::ProjectParameter::ProjectName), QString());
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ParametersTest, engineErrorsGoToTheErrorDialog) {
    // Without the table both calls fail in the engine. The read still returns an empty string and
    // the save returns -1, and each reports one error with its own location.
    session.project.db->exec("DROP TABLE ProjektParameter");
    EXPECT_EQ(ReadProjektParameter(session, core::ProjectParameter::ProjectName), QString());
    EXPECT_EQ(SaveProjektParameter(session.errors, *session.project.db, core::ProjectParameter::ProjectName,
                                   QStringLiteral("x")),
              -1);
    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_EQ(ui.errors[0].number, errnum::TableNotFound);
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread mdlIO.ReadProjektParameter"));
    EXPECT_EQ(ui.errors[1].location, QStringLiteral("*Thread mdlIO.SaveProjektParameter"));
}

TEST_F(ParametersTest, programRangeHoldsTheBoundsAndLeavesOutNulls) {
    Database& db = *session.paramDb;
    // Saves keys 776 to 780 and then sets 778 to NULL. The range 777 to 779 must return 777 and
    // 779: both bounds count, the neighbours 776 and 780 stay out, and the NULL row is dropped
    // rather than returned as empty text.
    for (long key : {UnusedKey - 1, UnusedKey, UnusedKey + 1, UnusedKey + 2, UnusedKey + 3}) {
        saveParameter(db, true, key, QStringLiteral("v") + QString::number(key));
    }
    db.prepare("UPDATE Para SET ParaText=NULL WHERE ParaID=?1").bind(1, UnusedKey + 1).exec();
    const auto values = readProgramParameters(db, UnusedKey, UnusedKey + 2);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], std::make_pair(UnusedKey, QStringLiteral("v777")));
    EXPECT_EQ(values[1], std::make_pair(UnusedKey + 2, QStringLiteral("v779")));
}

} // namespace aw::store
