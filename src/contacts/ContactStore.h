#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace aw::store {
class Database;
}

namespace aw::contacts {

// The fields of a contact in the order of the detail view.
enum ContactField {
    Firma = 0,
    System,
    Anschrift,
    Ansprechpartner,
    Telefon,
    Fax,
    EMail,
    Webseite,
    Bemerkungen,
};
inline constexpr int FieldCount = 9;

// One stored contact: its key and its fields in the order above.
struct ContactRow {
    qint64 key = 0;
    std::array<QString, FieldCount> fields;
};

// Reading and changing the vendors' contacts (table Systemanbieter). Every key and text reaches
// SQL as a bound value.
namespace ContactStore {

// Every contact in company order: German sorting without regard to case (umlauts beside their
// base letters), an empty company first, equal companies by key.
std::vector<ContactRow> readAll(store::Database& db);
// The contact with the key; none when there is no such contact.
std::optional<ContactRow> read(store::Database& db, qint64 key);
// Writes every field of the contact with the row's key.
void write(store::Database& db, const ContactRow& row);
// Adds a contact with only the company set; the new key.
qint64 create(store::Database& db, const QString& company);
// Deletes the contact with the key.
void remove(store::Database& db, qint64 key);

} // namespace ContactStore

} // namespace aw::contacts
