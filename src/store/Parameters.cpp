/*
 * Stores settings as key/text rows in one of two tables, with a flag choosing the SQL for the
 * program or the project table. readParameter and saveParameter do the work and let errors
 * through; the variants taking an ErrorService run them inside base::guarded.
 */
#include "store/Parameters.h"

#include "base/Guard.h"
#include "store/Database.h"

namespace aw::store {

QString readParameter(Database& db, bool programTable, long key) {
    // Table and column names cannot be bound as values, so the choice is between two fixed texts.
    Statement st =
        db.prepare(programTable ? "SELECT ParaText FROM Para WHERE ParaID=?1"
                                : "SELECT ParameterWert FROM ProjektParameter WHERE KeyParameter=?1");
    st.bind(1, key);
    return st.step() ? st.text(0) : QString();
}

std::vector<std::pair<long, QString>> readProgramParameters(Database& db, long first, long last) {
    std::vector<std::pair<long, QString>> values;
    // Both ends of the range belong to it. Rows without a value are left out, so go by the key and
    // not by the position: for 3 to 5 with a null at 4, the result holds 3 and 5.
    Statement st = db.prepare("SELECT ParaID, ParaText FROM Para WHERE ParaID>=?1 AND ParaID<=?2 AND "
                              "ParaText IS NOT NULL ORDER BY ParaID");
    st.bind(1, first).bind(2, last);
    while (st.step()) {
        values.emplace_back(static_cast<long>(st.toInt(0)), st.text(1));
    }
    return values;
}

void saveParameter(Database& db, bool programTable, long key, const QString& value) {
    // Update first and insert when no row was there: works whatever keys the table declares.
    Statement update =
        db.prepare(programTable ? "UPDATE Para SET ParaText=?2 WHERE ParaID=?1"
                                : "UPDATE ProjektParameter SET ParameterWert=?2 WHERE KeyParameter=?1");
    update.bind(1, key).bind(2, value);
    update.exec();
    // The engine counts the rows an UPDATE matched, even when the text stays the same, so 0 means
    // that the key is missing. Read the count before another statement changes it.
    if (db.changes() == 0) {
        Statement insert = db.prepare(
            programTable ? "INSERT INTO Para (ParaID, ParaText) VALUES (?1, ?2)"
                         : "INSERT INTO ProjektParameter (KeyParameter, ParameterWert) VALUES (?1, ?2)");
        insert.bind(1, key).bind(2, value);
        insert.exec();
    }
}

QString ReadProjektParameter(base::ErrorService& errors, Database& db, long key) {
    // Stays empty when the read fails, so the caller cannot tell an error from a missing row.
    QString value;
    base::guarded(errors, "mdlIO.ReadProjektParameter", [&] { value = readParameter(db, false, key); });
    return value;
}

int SaveProjektParameter(base::ErrorService& errors, Database& db, long key, const QString& value) {
    return base::guarded(errors, "mdlIO.SaveProjektParameter", [&] { saveParameter(db, false, key, value); });
}

// Tells a row with an empty text from no row, which ReadProjektParameter cannot do.
bool ProjektParameterExists(Database& db, long key) {
    try {
        Statement st = db.prepare("SELECT 1 FROM ProjektParameter WHERE KeyParameter=?1");
        st.bind(1, key);
        return st.step();
    } catch (const aw::Error&) {
        return false;
    }
}

QString ReadProgramParameter(base::ErrorService& errors, Database& db, long key) {
    QString value;
    base::guarded(errors, "mdlIO.ReadProgramParameter", [&] { value = readParameter(db, true, key); });
    return value;
}

int SaveProgramParameter(base::ErrorService& errors, Database& db, long key, const QString& value) {
    return base::guarded(errors, "mdlIO.SaveProgramParameter", [&] { saveParameter(db, true, key, value); });
}

} // namespace aw::store
