#include "store/Parameters.h"

#include "session/ProjectSession.h"
#include "base/Guard.h"
#include "store/Database.h"

namespace aw::store {

QString readParameter(Database& db, bool programTable, long key) {
    Statement st =
        db.prepare(programTable ? "SELECT ParaText FROM Para WHERE ParaID=?1"
                                : "SELECT ParameterWert FROM ProjektParameter WHERE KeyParameter=?1");
    st.bind(1, key);
    return st.step() ? st.text(0) : QString();
}

void saveParameter(Database& db, bool programTable, long key, const QString& value) {
    // Update first and insert when no row was there: works whatever keys the table declares.
    Statement update =
        db.prepare(programTable ? "UPDATE Para SET ParaText=?2 WHERE ParaID=?1"
                                : "UPDATE ProjektParameter SET ParameterWert=?2 WHERE KeyParameter=?1");
    update.bind(1, key).bind(2, value);
    update.exec();
    if (db.changes() == 0) {
        Statement insert = db.prepare(
            programTable ? "INSERT INTO Para (ParaID, ParaText) VALUES (?1, ?2)"
                         : "INSERT INTO ProjektParameter (KeyParameter, ParameterWert) VALUES (?1, ?2)");
        insert.bind(1, key).bind(2, value);
        insert.exec();
    }
}

QString ReadProjektParameter(session::ProjectSession& session, long key) {
    QString value;
    base::guarded(session.errors, "mdlIO.ReadProjektParameter",
                 [&] { value = readParameter(session.projectDb(), false, key); });
    return value;
}

QString ReadProjektParameter(session::ProjectSession& session, Database& db, long key) {
    QString value;
    base::guarded(session.errors, "mdlIO.ReadProjektParameter", [&] { value = readParameter(db, false, key); });
    return value;
}

int SaveProjektParameter(session::ProjectSession& session, Database& db, long key, const QString& value) {
    return base::guarded(session.errors, "mdlIO.SaveProjektParameter",
                        [&] { saveParameter(db, false, key, value); });
}

bool ProjektParameterExists(session::ProjectSession& session, long key) {
    try {
        Statement st = session.projectDb().prepare("SELECT 1 FROM ProjektParameter WHERE KeyParameter=?1");
        st.bind(1, key);
        return st.step();
    } catch (const aw::Error&) {
        return false;
    }
}

QString ReadProgramParameter(session::ProjectSession& session, long key) {
    QString value;
    base::guarded(session.errors, "mdlIO.ReadProgramParameter",
                 [&] { value = readParameter(session.parameterDb(), true, key); });
    return value;
}

int SaveProgramParameter(session::ProjectSession& session, long key, const QString& value) {
    return base::guarded(session.errors, "mdlIO.SaveProgramParameter",
                        [&] { saveParameter(session.parameterDb(), true, key, value); });
}

} // namespace aw::store
