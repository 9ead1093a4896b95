#pragma once

#include <QString>

#include <array>
#include <optional>

namespace aw::base {
class ErrorService;
}

namespace aw::store {

class Database;

// -1 when the project has no requirement profile, 0 when it has at least one; -1 after an error.
int CheckLeistungExist(base::ErrorService& errors, Database& db);
// -1 when the project has no performance profile, 0 when it has at least one; -1 after an error.
int CheckAnbieterExist(base::ErrorService& errors, Database& db);

// The sums of keys, parents, positions and types of the checklist: two files carry the same
// checklist when these are equal.
std::array<long long, 4> catalogChecksum(Database& db);

// Deletes every performance profile but the one with performanceKey and every requirement profile
// but the one with requirementKey; their values go with them by the file's own relations.
void keepOnlyProfiles(Database& db, long long performanceKey, long long requirementKey);
// Deletes every checklist row.
void clearChecklist(Database& db);
// Deletes every contact.
void clearContacts(Database& db);

// The name of a performance profile; none when there is no profile with that key.
std::optional<QString> performanceProfileName(Database& db, long long key);

// What copying a performance profile from another project file did.
struct ProfileCopy {
    long long key = -1;    // the new profile
    long long copied = 0;  // value rows copied
    long long skipped = 0; // value rows whose checklist entry the target does not have
};
// Adds a performance profile named name to target (its type the column's default) and copies the
// value rows of source's profile sourceKey into it: the checklist entry, rating and remark, found
// in the source by column name whatever their order (other columns are not taken). A row whose checklist
// entry target lacks is skipped and counted; any other error is thrown. The caller holds the transaction on
// target.
ProfileCopy copyPerformanceProfile(Database& source, long long sourceKey, Database& target,
                                   const QString& name);

// How many rows of each kind a project holds.
struct ProjectFigures {
    long long entries = 0;
    long long chapters = 0;
    long long features = 0;
    long long featureValues = 0;
    long long requirementProfiles = 0;
    std::array<long long, 3> performanceProfiles{}; // by profile type: vendors, two actual states
    long long contacts = 0;                         // 0 in a file without the contacts table
};
ProjectFigures countProjectRows(Database& db);

} // namespace aw::store
