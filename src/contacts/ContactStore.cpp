/*
 * Contacts are read from and written to one table through prepared statements, and rows become
 * ContactRow values by position alone. Both reading functions share one column list and one row
 * reader, while writing numbers its parameters in the same field order. No transaction is opened
 * here and nothing is cached, so each call works on the table as it stands.
 */
#include "contacts/ContactStore.h"

#include "store/Database.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <string>

namespace aw::contacts::ContactStore {

namespace {

// After the key, the columns follow the order of ContactField; readRow relies on that, so a column
// moved here ends up in the wrong field.
constexpr const char* selectContacts =
    "SELECT KeySystemanbieter, SystemanbieterFirma, SystemanbieterSystem, SystemanbieterAnschrift, "
    "SystemanbieterAnsprechpartner, SystemanbieterTelefon, SystemanbieterFax, SystemanbieterEMail, "
    "SystemanbieterWebseite, SystemanbieterBemerkungen FROM Systemanbieter";

ContactRow readRow(const store::Statement& st) {
    ContactRow row;
    row.key = st.toInt(0);
    // Column 0 is the key, which shifts the fields by one: Telefon, field 4, comes from column 5.
    for (int i = 0; i < FieldCount; ++i) {
        row.fields[static_cast<size_t>(i)] = st.text(i + 1);
    }
    return row;
}

} // namespace

std::vector<ContactRow> readAll(store::Database& db) {
    std::vector<ContactRow> rows;
    store::Statement st = db.prepare(std::string(selectContacts) + " ORDER BY KeySystemanbieter");
    while (st.step()) {
        rows.push_back(readRow(st));
    }
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The rows arrive in key order and a stable sort keeps it among companies that compare equal,
    // such as "ABC" and "abc".
    std::stable_sort(rows.begin(), rows.end(), [&collator](const ContactRow& a, const ContactRow& b) {
        return collator.compare(a.fields[Firma], b.fields[Firma]) < 0;
    });
    return rows;
}

std::optional<ContactRow> read(store::Database& db, qint64 key) {
    store::Statement st = db.prepare(std::string(selectContacts) + " WHERE KeySystemanbieter = ?1");
    st.bind(1, key);
    if (!st.step()) {
        return std::nullopt;
    }
    return readRow(st);
}

void write(store::Database& db, const ContactRow& row) {
    store::Statement st = db.prepare(
        "UPDATE Systemanbieter SET SystemanbieterFirma = ?1, SystemanbieterSystem = ?2, "
        "SystemanbieterAnschrift = ?3, SystemanbieterAnsprechpartner = ?4, SystemanbieterTelefon = ?5, "
        "SystemanbieterFax = ?6, SystemanbieterEMail = ?7, SystemanbieterWebseite = ?8, "
        "SystemanbieterBemerkungen = ?9 WHERE KeySystemanbieter = ?10");
    // Fields 0 to 8 go to ?1 to ?9, which leaves ?10 for the key.
    for (int i = 0; i < FieldCount; ++i) {
        st.bind(i + 1, row.fields[static_cast<size_t>(i)]);
    }
    st.bind(FieldCount + 1, static_cast<long long>(row.key));
    st.exec();
}

qint64 create(store::Database& db, const QString& company) {
    store::Statement st = db.prepare("INSERT INTO Systemanbieter (SystemanbieterFirma) VALUES (?1)");
    st.bind(1, company).exec();
    return db.lastInsertId();
}

void remove(store::Database& db, qint64 key) {
    store::Statement st = db.prepare("DELETE FROM Systemanbieter WHERE KeySystemanbieter = ?1");
    st.bind(1, static_cast<long long>(key)).exec();
}

} // namespace aw::contacts::ContactStore
