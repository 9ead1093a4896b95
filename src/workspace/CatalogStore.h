#pragma once

#include "store/Statement.h"

#include <QSet>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace aw::store {
class Database;
}

namespace aw::workspace {

// One row of the checklist, in the order of its siblings below its parent.
struct KatalogRow {
    qint64 key = 0;    // KeyKatalog
    qint64 parent = 0; // ToKeyKatalog, 0 for a top-level chapter
    qint64 order = 0;  // KatReihenfolge
    int typ = 0;       // KatTyp
    QString text;      // KatBezeichnung
    QString memo;      // KatMemo

    // A column as text in table order (0 key, 1 parent, 2 order, 3 type, 4 text, 5 memo).
    QString cell(int col) const;
};

// One stored value of a profile: the rating and the remark of one checklist entry.
struct ValueRow {
    qint64 entry = 0;
    QString rating;
    bool ratingMissing = false; // the rating column is null
    QString remark;
};

// Reading and writing the checklist table and reading the values of one profile in checklist
// order. Keys and texts reach SQL as bound values.
namespace CatalogStore {

// The number of checklist rows.
long long count(store::Database& db);
// Every checklist row, sorted by parent and then by position among the siblings.
void forEachRow(store::Database& db, const std::function<void(KatalogRow&&)>& visit);
// The keys of every stored checklist row.
QSet<qint64> keys(store::Database& db);
// The values of one requirement profile (or performance profile) in the order of forEachRow;
// values of entries that are no longer in the checklist are left out.
void forEachValue(store::Database& db, bool requirement, qint64 profile,
                  const std::function<void(ValueRow&&)>& visit);
// The performance profiles of vendors (not the actual states), sorted by name as SQLite compares.
std::vector<std::pair<qint64, QString>> vendorProfiles(store::Database& db);

// Changes the checklist row by row with statements prepared once; the caller holds the
// transaction.
class Writer {
public:
    explicit Writer(store::Database& db);

    // Adds the row (its key is ignored); the new key.
    qint64 insert(const KatalogRow& row);
    // Writes parent, position, type, text and memo of the row with the row's key; false when
    // there is no such row.
    bool update(const KatalogRow& row);
    // Deletes the row with the key; false when there was no such row.
    bool remove(qint64 key);

private:
    store::Database& m_db;
    store::Statement m_insert;
    store::Statement m_update;
    store::Statement m_remove;
};

} // namespace CatalogStore

} // namespace aw::workspace
