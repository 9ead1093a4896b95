#pragma once

#include <QSet>
#include <QString>
#include <QTextStream>

#include <optional>

namespace aw::store {
class Database;
}

namespace aw::cli {

// A profile key given on the command line: a whole number above 0.
std::optional<qint64> keyOf(const QString& text);

// The vendor profiles named by --vendors ("all", "none" or keys separated by ","), or none after
// the message "Unbekanntes Leistungsprofil: …".
std::optional<QSet<qint64>> vendorsOf(store::Database& db, const QString& option, QTextStream& err);

} // namespace aw::cli
