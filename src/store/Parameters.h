#pragma once

#include <QString>

namespace aw::session {
class ProjectSession;
}

namespace aw::store {

class Database;

// Project settings (table ProjektParameter of the project file) and program settings (table Para
// of the parameter database) as key/value texts. A missing row or a null value reads as "".
QString ReadProjektParameter(session::ProjectSession& session, long key);
QString ReadProjektParameter(session::ProjectSession& session, Database& db, long key);
// Inserts or updates; 0 on success, -1 after the error dialog.
int SaveProjektParameter(session::ProjectSession& session, Database& db, long key, const QString& value);
// True when the project has a row for the key (any error counts as missing).
bool ProjektParameterExists(session::ProjectSession& session, long key);

QString ReadProgramParameter(session::ProjectSession& session, long key);
int SaveProgramParameter(session::ProjectSession& session, long key, const QString& value);

// The same without the error dialog, for code that handles errors itself.
QString readParameter(Database& db, bool programTable, long key);
void saveParameter(Database& db, bool programTable, long key, const QString& value);

} // namespace aw::store
