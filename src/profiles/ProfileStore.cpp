/*
 * Turns a ProfileSource into SQL on one of two parallel table pairs, requirement or performance,
 * each made of a name table and a value table that points back to it by key. A constant Tables
 * record supplies the column names, so one function body can serve both pairs, and whereKey with
 * bindType narrows a performance source to its type. Changes that touch names and values together
 * open a transaction and commit it last. ValueWriter keeps two prepared statements for writing a
 * profile's values row by row.
 */
#include "profiles/ProfileStore.h"

#include "store/Database.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <string>

namespace aw::profiles::ProfileStore {

namespace {

// The first four fields describe the name table, the last four the value table. They are spliced
// into SQL as identifiers, which cannot be bound, and the initialisers below must follow this
// order.
struct Tables {
    const char* names;
    const char* key;
    const char* name;
    const char* extra;
    const char* values;
    const char* valueKey;
    const char* rating;
    const char* remark;
};

const Tables requirementTables{
    "AnforderungBezeichnung", "KeyAnforderungBez", "AnfBezeichnung", "AnfZusatz", "Anforderung",
    "ToKeyAnforderungBez",    "AnfBewertung",      "AnfBemerkung"};
const Tables performanceTables{
    "AnbieterBezeichnung", "KeyAnbieterBez", "AnbBezeichnung", "AnbTyp", "Anbieter",
    "ToKeyAnbieterBez",    "AnbBewertung",   "AnbBemerkung"};

const Tables& tablesOf(const ProfileSource& source) {
    return source.requirement ? requirementTables : performanceTables;
}

std::string str(const char* a) {
    return std::string(a);
}

// " WHERE key=?1" plus the type condition of the source (?2).
std::string whereKey(const Tables& t, const ProfileSource& source) {
    // A performance source with a type yields " WHERE KeyAnbieterBez=?1 AND AnbTyp=?2"; without a
    // type, or for requirements, the text stops after ?1. Statements that append it must keep ?1
    // for the key and ?2 for the type.
    std::string sql = " WHERE " + str(t.key) + "=?1";
    if (!source.requirement && source.type) {
        sql += " AND AnbTyp=?2";
    }
    return sql;
}

// Tests the same condition as whereKey and list, so a value is bound exactly when the SQL holds
// the placeholder; change them together.
void bindType(store::Statement& st, const ProfileSource& source, int pos) {
    if (!source.requirement && source.type) {
        st.bind(pos, *source.type);
    }
}

} // namespace

bool nameLess(const QString& a, const QString& b) {
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::German, QLocale::Germany)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    return collator.compare(a, b) < 0;
}

std::vector<ProfileEntry> list(store::Database& db, const ProfileSource& source) {
    const Tables& t = tablesOf(source);
    std::string sql = "SELECT " + str(t.key) + ", " + str(t.name) + " FROM " + str(t.names);
    if (!source.requirement && source.type) {
        sql += " WHERE AnbTyp=?1";
    }
    // The key order decides between equal names: stable_sort keeps it, so "Muster" with key 3
    // stays before "muster" with key 7.
    sql += " ORDER BY " + str(t.key);
    store::Statement st = db.prepare(sql);
    bindType(st, source, 1);
    std::vector<ProfileEntry> result;
    while (st.step()) {
        result.push_back({st.toInt(0), st.text(1)});
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const ProfileEntry& a, const ProfileEntry& b) { return nameLess(a.name, b.name); });
    return result;
}

qint64 create(store::Database& db, const ProfileSource& source, const QString& name) {
    const Tables& t = tablesOf(source);
    if (!source.requirement && source.type) {
        store::Statement st =
            db.prepare("INSERT INTO AnbieterBezeichnung (AnbBezeichnung, AnbTyp) VALUES (?1, ?2)");
        st.bind(1, name).bind(2, *source.type).exec();
    } else {
        store::Statement st =
            db.prepare("INSERT INTO " + str(t.names) + " (" + str(t.name) + ") VALUES (?1)");
        st.bind(1, name).exec();
    }
    return db.lastInsertId();
}

bool rename(store::Database& db, const ProfileSource& source, qint64 key, const QString& name) {
    const Tables& t = tablesOf(source);
    // The name takes ?3 because whereKey claims ?1 and ?2. Without a type, ?2 does not occur in
    // the text and is not bound.
    store::Statement st =
        db.prepare("UPDATE " + str(t.names) + " SET " + str(t.name) + "=?3" + whereKey(t, source));
    st.bind(1, static_cast<long long>(key)).bind(3, name);
    bindType(st, source, 2);
    st.exec();
    return db.changes() > 0;
}

qint64 copy(store::Database& db, const ProfileSource& source, qint64 key, const QString& name) {
    const Tables& t = tablesOf(source);
    store::Transaction transaction(db);
    store::Statement read =
        db.prepare("SELECT " + str(t.extra) + " FROM " + str(t.names) + whereKey(t, source));
    read.bind(1, static_cast<long long>(key));
    bindType(read, source, 2);
    if (!read.step()) {
        return -1;
    }
    // Read from the old row and not taken from source, so a performance profile keeps its AnbTyp
    // even when the source covers any type.
    const long long extra = read.toInt(0);
    store::Statement insert = db.prepare("INSERT INTO " + str(t.names) + " (" + str(t.name) + ", " +
                                         str(t.extra) + ") VALUES (?1, ?2)");
    insert.bind(1, name).bind(2, extra).exec();
    // Must be read before the values are copied, as their INSERT can change the last id.
    const qint64 newKey = db.lastInsertId();
    // Copies the value rows inside the database, with ?1 putting the new profile key in place of
    // the old one. A profile without values copies no rows and still succeeds.
    store::Statement values =
        db.prepare("INSERT INTO " + str(t.values) + " (" + str(t.valueKey) + ", ToKeyKatalog, " +
                   str(t.rating) + ", " + str(t.remark) + ") SELECT ?1, " + "ToKeyKatalog, " + str(t.rating) +
                   ", " + str(t.remark) + " FROM " + str(t.values) + " WHERE " + str(t.valueKey) + "=?2");
    values.bind(1, static_cast<long long>(newKey)).bind(2, static_cast<long long>(key)).exec();
    transaction.commit();
    return newKey;
}

bool exists(store::Database& db, const ProfileSource& source, qint64 key) {
    const Tables& t = tablesOf(source);
    store::Statement st = db.prepare("SELECT 1 FROM " + str(t.names) + whereKey(t, source));
    st.bind(1, static_cast<long long>(key));
    bindType(st, source, 2);
    return st.step();
}

void remove(store::Database& db, const ProfileSource& source, qint64 key) {
    const Tables& t = tablesOf(source);
    store::Transaction transaction(db);
    // Values are deleted only if the name row belongs to this source, so a key of another type
    // loses nothing. The values must go first: with the name row gone, EXISTS would be false and
    // they would stay behind.
    store::Statement values =
        db.prepare("DELETE FROM " + str(t.values) + " WHERE " + str(t.valueKey) +
                   "=?1 AND EXISTS (SELECT 1 FROM " + str(t.names) + whereKey(t, source) + ")");
    values.bind(1, static_cast<long long>(key));
    bindType(values, source, 2);
    values.exec();
    store::Statement names = db.prepare("DELETE FROM " + str(t.names) + whereKey(t, source));
    names.bind(1, static_cast<long long>(key));
    bindType(names, source, 2);
    names.exec();
    transaction.commit();
}

bool hasPerformanceProfile(store::Database& db) {
    return db.prepare("SELECT 1 FROM AnbieterBezeichnung LIMIT 1").step();
}

QString distinctName(store::Database& db, const ProfileSource& source, const QString& name, int maxLength) {
    QSet<QString> taken;
    for (const ProfileEntry& e : list(db, source)) {
        taken.insert(e.name);
    }
    if (!taken.contains(name)) {
        return name;
    }
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        // The name is cut, never the suffix: with maxLength 250, " (2)" leaves room for 246
        // characters and " (10)" for 245. std::max keeps the count from going negative, for which
        // left() would return the whole name.
        const QString candidate = name.left(std::max<qsizetype>(0, maxLength - suffix.size())) + suffix;
        if (!taken.contains(candidate)) {
            return candidate;
        }
    }
}

QSet<qint64> answeredEntries(store::Database& db, qint64 key) {
    store::Statement st = db.prepare("SELECT ToKeyKatalog FROM Anbieter WHERE ToKeyAnbieterBez=?1");
    st.bind(1, key);
    QSet<qint64> entries;
    while (st.step()) {
        entries.insert(st.toInt(0));
    }
    return entries;
}

bool hasValues(store::Database& db, const ProfileSource& source, qint64 key) {
    store::Statement st =
        db.prepare(source.requirement ? "SELECT 1 FROM Anforderung WHERE ToKeyAnforderungBez=?1 LIMIT 1"
                                      : "SELECT 1 FROM Anbieter WHERE ToKeyAnbieterBez=?1 LIMIT 1");
    st.bind(1, key);
    return st.step();
}

// Works by type and name instead of key, and does nothing when no such profile exists. The values
// go first because their subquery finds the profile through its name row.
void removeExcelExportLeer(store::Database& db) {
    store::Transaction transaction(db);
    db.prepare(
          "DELETE FROM Anbieter WHERE ToKeyAnbieterBez IN (SELECT KeyAnbieterBez FROM AnbieterBezeichnung "
          "WHERE AnbTyp=?1 AND AnbBezeichnung=?2)")
        .bind(1, VendorProfile)
        .bind(2, ExcelExportLeer)
        .exec();
    db.prepare("DELETE FROM AnbieterBezeichnung WHERE AnbTyp=?1 AND AnbBezeichnung=?2")
        .bind(1, VendorProfile)
        .bind(2, ExcelExportLeer)
        .exec();
    transaction.commit();
}

// Both statements number their parameters alike, so write can bind them the same way. The writer
// holds a reference to db and must not outlive it.
ValueWriter::ValueWriter(store::Database& db, const ProfileSource& source, qint64 profile)
    : m_db(db), m_profile(profile),
      m_update(db.prepare(source.requirement ? "UPDATE Anforderung SET AnfBewertung=?3, AnfBemerkung=?4 "
                                               "WHERE ToKeyAnforderungBez=?1 AND ToKeyKatalog=?2"
                                             : "UPDATE Anbieter SET AnbBewertung=?3, AnbBemerkung=?4 "
                                               "WHERE ToKeyAnbieterBez=?1 AND ToKeyKatalog=?2")),
      m_insert(db.prepare(source.requirement ? "INSERT INTO Anforderung (ToKeyAnforderungBez, ToKeyKatalog, "
                                               "AnfBewertung, AnfBemerkung) VALUES (?1, ?2, ?3, ?4)"
                                             : "INSERT INTO Anbieter (ToKeyAnbieterBez, ToKeyKatalog, "
                                               "AnbBewertung, AnbBemerkung) VALUES (?1, ?2, ?3, ?4)")) {}

void ValueWriter::write(qint64 entry, const QString& rating, const QString& remark) {
    m_update.reset();
    m_update.bind(1, m_profile).bind(2, entry).bind(3, rating).bind(4, remark).exec();
    // A count of 0 means that the entry has no row yet, so the insert adds one. The count must be
    // read right after the update, before another statement replaces it. Writing an entry twice
    // leaves one row with the later values.
    if (m_db.changes() == 0) {
        m_insert.reset();
        m_insert.bind(1, m_profile).bind(2, entry).bind(3, rating).bind(4, remark).exec();
    }
}

} // namespace aw::profiles::ProfileStore
