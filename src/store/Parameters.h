#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace aw::base {
class ErrorService;
}

namespace aw::store {

class Database;

// Project settings (table ProjektParameter of the project file) and program settings (table Para
// of the parameter database) as key/value texts. A missing row or a null value reads as "".
QString ReadProjektParameter(base::ErrorService& errors, Database& db, long key);
// Inserts or updates; 0 on success, -1 after the error dialog.
int SaveProjektParameter(base::ErrorService& errors, Database& db, long key, const QString& value);
// True when the project has a row for the key (any error counts as missing).
bool ProjektParameterExists(Database& db, long key);

QString ReadProgramParameter(base::ErrorService& errors, Database& db, long key);
int SaveProgramParameter(base::ErrorService& errors, Database& db, long key, const QString& value);

// The same without the error dialog, for code that handles errors itself.
QString readParameter(Database& db, bool programTable, long key);
void saveParameter(Database& db, bool programTable, long key, const QString& value);

// The program settings with keys first..last that have a value, by key.
std::vector<std::pair<long, QString>> readProgramParameters(Database& db, long first, long last);

} // namespace aw::store
