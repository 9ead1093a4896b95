#include "cli/CommandOptions.h"

#include "profiles/ProfileStore.h"

namespace aw::cli {

std::optional<qint64> keyOf(const QString& text) {
    bool ok = false;
    const qint64 key = text.trimmed().toLongLong(&ok);
    return ok && key > 0 ? std::optional<qint64>(key) : std::nullopt;
}

std::optional<QSet<qint64>> vendorsOf(store::Database& db, const QString& option, QTextStream& err) {
    QSet<qint64> vendors;
    QSet<qint64> known;
    for (const profiles::ProfileEntry& e :
         profiles::ProfileStore::list(db, profiles::ProfileSource::performance(profiles::VendorProfile))) {
        known.insert(e.key);
    }
    if (option == QLatin1String("all")) {
        return known;
    }
    if (option != QLatin1String("none")) {
        for (const QString& part : option.split(QLatin1Char(','))) {
            const auto key = keyOf(part);
            if (!key || !known.contains(*key)) {
                err << "Unbekanntes Leistungsprofil: " << part.trimmed() << '\n';
                return std::nullopt;
            }
            vendors.insert(*key);
        }
    }
    return vendors;
}

} // namespace aw::cli
