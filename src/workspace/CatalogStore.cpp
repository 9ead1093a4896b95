/*
 * Holds the SQL for the checklist table Katalog and for the profile values attached to it. Reading
 * goes through callbacks that receive one row at a time, so the caller decides what to keep and
 * can end the reading by throwing. Changes go through Writer, which prepares its three statements
 * once and reuses them for each row. The checklist and its values are delivered in the same order,
 * and CatalogModel depends on that when it matches them.
 */
#include "workspace/CatalogStore.h"

#include "core/ProfileTypes.h"
#include "store/Database.h"

namespace aw::workspace {

// The column numbers follow the SELECT list in forEachRow, so 0 is the key and 5 the memo; any
// other number gives an empty string.
QString KatalogRow::cell(int col) const {
    switch (col) {
    case 0:
        return QString::number(key);
    case 1:
        return QString::number(parent);
    case 2:
        return QString::number(order);
    case 3:
        return QString::number(typ);
    case 4:
        return text;
    case 5:
        return memo;
    default:
        return {};
    }
}

namespace CatalogStore {

long long count(store::Database& db) {
    store::Statement st = db.prepare("SELECT count(*) FROM Katalog");
    return st.step() ? st.toInt(0) : 0;
}

void forEachRow(store::Database& db, const std::function<void(KatalogRow&&)>& visit) {
    // The sort by parent keeps the children of an entry together, and the first row seen for a
    // parent is its first child. Change this order only together with the one in forEachValue.
    store::Statement st =
        db.prepare("SELECT KeyKatalog, ToKeyKatalog, KatReihenfolge, KatTyp, KatBezeichnung, "
                   "KatMemo FROM Katalog ORDER BY ToKeyKatalog, KatReihenfolge");
    while (st.step()) {
        KatalogRow row;
        row.key = st.toInt(0);
        row.parent = st.toInt(1);
        row.order = st.toInt(2);
        row.typ = static_cast<int>(st.toInt(3));
        row.text = st.text(4);
        row.memo = st.text(5);
        visit(std::move(row));
    }
}

QSet<qint64> keys(store::Database& db) {
    QSet<qint64> stored;
    store::Statement st = db.prepare("SELECT KeyKatalog FROM Katalog");
    while (st.step()) {
        stored.insert(st.toInt(0));
    }
    return stored;
}

void forEachValue(store::Database& db, bool requirement, qint64 profile,
                  const std::function<void(ValueRow&&)>& visit) {
    // The join returns only entries that have a value row in this profile; the caller supplies
    // defaults for the others. ToKeyKatalog needs its table name in the ORDER BY because both
    // joined tables have such a column.
    store::Statement st =
        db.prepare(requirement ? "SELECT KeyKatalog, AnfBewertung, AnfBemerkung FROM Katalog, Anforderung "
                                 "WHERE KeyKatalog = Anforderung.ToKeyKatalog AND ToKeyAnforderungBez = ?1 "
                                 "ORDER BY Katalog.ToKeyKatalog, KatReihenfolge"
                               : "SELECT KeyKatalog, AnbBewertung, AnbBemerkung FROM Katalog, Anbieter "
                                 "WHERE KeyKatalog = Anbieter.ToKeyKatalog AND ToKeyAnbieterBez = ?1 "
                                 "ORDER BY Katalog.ToKeyKatalog, KatReihenfolge");
    st.bind(1, profile);
    while (st.step()) {
        // The null flag travels separately so that the receiver can tell a missing rating from a
        // stored one.
        visit(ValueRow{st.toInt(0), st.text(1), st.isNull(1), st.text(2)});
    }
}

std::vector<std::pair<qint64, QString>> vendorProfiles(store::Database& db) {
    std::vector<std::pair<qint64, QString>> profiles;
    store::Statement st = db.prepare("SELECT KeyAnbieterBez, AnbBezeichnung FROM AnbieterBezeichnung "
                                     "WHERE AnbTyp=?1 ORDER BY AnbBezeichnung");
    st.bind(1, core::VendorProfile);
    while (st.step()) {
        profiles.emplace_back(st.toInt(0), st.text(1));
    }
    return profiles;
}

Writer::Writer(store::Database& db)
    : m_db(db), m_insert(db.prepare(
                    "INSERT INTO Katalog (ToKeyKatalog, KatReihenfolge, KatTyp, KatBezeichnung, KatMemo) "
                    "VALUES (?1, ?2, ?3, ?4, ?5)")),
      m_update(
          db.prepare("UPDATE Katalog SET ToKeyKatalog=?1, KatReihenfolge=?2, KatTyp=?3, KatBezeichnung=?4, "
                     "KatMemo=?5 WHERE KeyKatalog=?6")),
      m_remove(db.prepare("DELETE FROM Katalog WHERE KeyKatalog=?1")) {}

// The key in the row is ignored: the database assigns a new one, which is returned and must be
// used from then on.
qint64 Writer::insert(const KatalogRow& row) {
    // SQLite refuses new bindings on a statement that has run and was not reset, so each reuse
    // starts with this.
    m_insert.reset();
    m_insert.bind(1, row.parent).bind(2, row.order).bind(3, row.typ).bind(4, row.text).bind(5, row.memo);
    m_insert.exec();
    return m_db.lastInsertId();
}

// False means that no entry has this key. SQLite counts matched rows, so writing unchanged values
// still gives true.
bool Writer::update(const KatalogRow& row) {
    m_update.reset();
    m_update.bind(1, row.parent).bind(2, row.order).bind(3, row.typ).bind(4, row.text).bind(5, row.memo);
    m_update.bind(6, row.key).exec();
    return m_db.changes() != 0;
}

bool Writer::remove(qint64 key) {
    m_remove.reset();
    m_remove.bind(1, key).exec();
    // Has to be read before any other write on this connection, which would replace the count.
    return m_db.changes() != 0;
}

} // namespace CatalogStore

} // namespace aw::workspace
