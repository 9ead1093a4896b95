#pragma once

#include "store/Project.h"

#include <QString>

#include <memory>

namespace aw::store {
class Database;
}

namespace aw::session {

class ProjectSession;

// Opens a database of the program. A bare file name is taken from the documents folder's
// "Auswahlwerk" subfolder (path is changed). File not found, in use and no permission are told
// with their own messages and set *toldUser; other errors go to the error dialog
// (with quietOtherErrors, e.g. a file that is no database, they are only the result).
std::unique_ptr<store::Database> IOOpenDatabase(ProjectSession& session, QString& path, bool readOnly,
                                                bool exclusive, bool quietOtherErrors = false,
                                                bool* toldUser = nullptr);

// 0 when path names a usable project file, -1 otherwise (with its message unless quiet is 1).
// Never changes the file.
int checkProjectFile(ProjectSession& session, const QString& path, int quiet);

// Opens session.project.path exclusively as the open project, sets the project folder and adds missing
// tables. -1 when the program cannot go on.
int KatalogDatenbankOeffnen(ProjectSession& session);

// Opens session.project.path completely: schema, name, colours, permissions, rating systems, the
// checklist and, with rememberRecent, the recent list. -1 when the project could not be opened.
int KatalogOeffnen(ProjectSession& session, bool rememberRecent = true);

// The project's access restrictions (parameters 513..515); a missing parameter is not set.
store::Permissions readPermissions(store::Database& db);

// The project folder of a path: up to and including its last separator.
QString projectFolderOf(const QString& path);

} // namespace aw::session
