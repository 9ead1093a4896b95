#pragma once

#include "core/ProfileTypes.h"
#include "store/Statement.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace aw::profiles {

// The name of the temporary performance profile that a vendor workbook export creates.
inline const QString ExcelExportLeer = QStringLiteral("ExcelExportLeer");

using core::ActualStateOrganisation;
using core::ActualStateSystem;
using core::ProfileType;
using core::VendorProfile;

// Which profile names a list shows: the requirement profiles, or the performance profiles of one
// type (any type when type is empty).
struct ProfileSource {
    bool requirement = false;
    std::optional<int> type;

    static ProfileSource requirements() { return {true, std::nullopt}; }
    static ProfileSource performance(int type) { return {false, type}; }
};

struct ProfileEntry {
    qint64 key = 0;
    QString name;
};

// Reading and changing the profile name tables and their values. Every name and key reaches SQL
// as a bound value; the changes that touch two tables run in one transaction.
namespace ProfileStore {

// The order of profile names in every list: German collation, upper and lower case alike, and
// numbers inside names by their value ("Anbieter 2" before "Anbieter 10").
bool nameLess(const QString& a, const QString& b);
// The profiles of the source, sorted by name as the lists show them (ties keep the key order).
std::vector<ProfileEntry> list(store::Database& db, const ProfileSource& source);
// Adds a profile; a performance profile gets the source's type, or the table's default when the
// source names none. The new key.
qint64 create(store::Database& db, const ProfileSource& source, const QString& name);
// Gives the profile of the source a new name; false when there is no such profile.
bool rename(store::Database& db, const ProfileSource& source, qint64 key, const QString& name);
// A new profile with every value and remark of the given one, keeping its type (or the further
// number of a requirement profile). The new key, or -1 when there is no such profile.
qint64 copy(store::Database& db, const ProfileSource& source, qint64 key, const QString& name);
// True when the profile is still there.
bool exists(store::Database& db, const ProfileSource& source, qint64 key);
// Deletes the values of the profile, then its name.
void remove(store::Database& db, const ProfileSource& source, qint64 key);
// The name itself when no profile of the source carries it, else the name with the first free
// " (2)", " (3)" … behind it, cut so that it keeps within maxLength characters.
QString distinctName(store::Database& db, const ProfileSource& source, const QString& name,
                     int maxLength = 250);
// The checklist entries for which the performance profile has a stored value.
QSet<qint64> answeredEntries(store::Database& db, qint64 key);
// True when the profile has any stored value.
bool hasValues(store::Database& db, const ProfileSource& source, qint64 key);
// True when the project has any performance profile (the rating system is fixed from then on).
bool hasPerformanceProfile(store::Database& db);
// Removes the temporary vendor profile "ExcelExportLeer" with its values.
void removeExcelExportLeer(store::Database& db);

// Writes the values of one profile entry by entry with statements prepared once; the caller holds
// the transaction.
class ValueWriter {
public:
    ValueWriter(store::Database& db, const ProfileSource& source, qint64 profile);

    // Stores rating and remark for the checklist entry, adding the value row when there is none.
    void write(qint64 entry, const QString& rating, const QString& remark);

private:
    store::Database& m_db;
    qint64 m_profile;
    store::Statement m_update;
    store::Statement m_insert;
};

} // namespace ProfileStore

} // namespace aw::profiles
