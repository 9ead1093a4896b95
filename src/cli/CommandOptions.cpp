/*
 * Turns words of the command line into checked values and answers a line that is not understood
 * with the usage text. A key is first parsed as a number and then, for vendors, looked up in the
 * project, so vendorsOf needs an open database while keyOf does not. An empty optional means
 * failure, which is not the same as an empty set.
 */
#include "cli/CommandOptions.h"

#include "profiles/ProfileStore.h"

namespace aw::cli {

namespace {

const char* const usage =
    "Aufruf: auswahlwerk-cli check DATEI | info DATEI\n"
    "       auswahlwerk-cli evaluate DATEI --requirement SCHLÜSSEL [--vendors "
    "all|none|SCHLÜSSEL,...] [--gap]\n"
    "                       [--node X1|X2|K0|K<Schlüssel>] [--sensitivity]\n"
    "       auswahlwerk-cli explain DATEI --requirement SCHLÜSSEL --vendor SCHLÜSSEL "
    "[--node K<Schlüssel>]\n"
    "       auswahlwerk-cli print DATEI --out BERICHT.pdf (--requirement SCHLÜSSEL | "
    "--vendor SCHLÜSSEL | --checklist)\n"
    "                       [--node K<Schlüssel>] oder mit den Angaben von evaluate\n"
    "       auswahlwerk-cli export DATEI --out TABELLE.xlsx (--requirement SCHLÜSSEL | "
    "--vendor SCHLÜSSEL | --checklist | --contacts)\n"
    "                       [--node K<Schlüssel>] oder mit den Angaben von evaluate\n"
    "       auswahlwerk-cli export-questionnaire DATEI --out FRAGEBOGEN.xlsx\n"
    "       auswahlwerk-cli import-questionnaire DATEI FRAGEBOGEN.xlsx|.ods [--name "
    "LEISTUNGSPROFIL]\n"
    "       auswahlwerk-cli vendorfile DATEI --out ANBIETER.awx [--requirement SCHLÜSSEL] "
    "[--vendor SCHLÜSSEL]\n"
    "       auswahlwerk-cli import-vendorfile DATEI ANBIETER.awx [--profile SCHLÜSSEL] [--yes]\n";

} // namespace

int wrongArguments(QTextStream& err) {
    err << QString::fromUtf8(usage);
    return 2;
}

// Spaces around the number are ignored. Text, an overflowing number, zero and negatives give no
// key, so callers can use -1 or 0 for "not given": " 12 " gives 12, "0" and "12a" give nothing.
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
    // With "none" the set stays empty, which is a valid answer. Otherwise the first part that is
    // no known key ends the call, and so does an empty part as in "3,,5"; "3, 5,3" gives the set
    // of 3 and 5.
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
