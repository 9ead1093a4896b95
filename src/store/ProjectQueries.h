#pragma once

#include <array>

namespace aw::session {
class ProjectSession;
}

namespace aw::store {

class Database;

// -1 when the project has no requirement profile, 0 when it has at least one; -1 after an error.
int CheckLeistungExist(session::ProjectSession& session);
// -1 when the project has no performance profile, 0 when it has at least one; -1 after an error.
int CheckAnbieterExist(session::ProjectSession& session);

// The sums of keys, parents, positions and types of the checklist: two files carry the same
// checklist when these are equal.
std::array<long long, 4> catalogChecksum(Database& db);

} // namespace aw::store
