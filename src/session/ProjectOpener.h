#pragma once

#include "store/Project.h"

#include <QString>

#include <memory>

namespace aw::session {
class ProjectSession;
}

namespace aw::store {

class Database;

// Opens a database of the program. A bare file name is taken from the documents folder's
// "Auswahlwerk" subfolder (path is changed). File not found, in use and no permission are told
// with their own messages and set the failed-open switch; other errors go to the error dialog
// (with quietOtherErrors, e.g. a file that is no database, they are only the result).
std::unique_ptr<Database> IOOpenDatabase(session::ProjectSession& session, QString& path, bool readOnly, bool exclusive,
                                         bool quietOtherErrors = false);

// 0 when path names a usable project file, -1 otherwise (with its message unless quiet is 1).
// Never changes the file.
int checkProjectFile(session::ProjectSession& session, const QString& path, int quiet);

// Opens session.project.path exclusively as the open project, sets the project folder and adds missing
// tables. -1 when the program cannot go on.
int KatalogDatenbankOeffnen(session::ProjectSession& session);

// Opens session.project.path completely: schema, name, colours, permissions, rating systems, the
// checklist, the recent list. -1 when the project could not be opened.
int KatalogOeffnen(session::ProjectSession& session);

// The project's access restrictions (parameters 513..515); a missing parameter is not set.
Permissions readPermissions(Database& db);

// Reads the open project's rating systems, colours and permissions into memory; inconsistent
// rating lists are reported through the error dialog. False when the rating systems cannot be used.
bool readProjectSettings(session::ProjectSession& session);
// Reads the open project's text colours of the requirement options into memory: the project's own
// colour where it has one, else the program's default colour.
void readOptionColours(session::ProjectSession& session);

// The project folder of a path: up to and including its last separator.
QString projectFolderOf(const QString& path);

} // namespace aw::store
