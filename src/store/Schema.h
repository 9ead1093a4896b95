#pragma once

namespace aw::store {

class Database;

// Brings a project file up to the current schema. Each step leaves a file that already has the
// change untouched.
namespace Schema {

// Creates the contacts table with its indexes when it is missing. True when it was created.
bool ensureSystemanbieter(Database& db);
// Creates the picture table when it is missing. True when it was created.
bool ensureBildObjekte(Database& db);
// Widens an entry-text column of limited width (older files) to unlimited text. True when changed.
bool widenKatBezeichnung(Database& db);

} // namespace Schema

} // namespace aw::store
