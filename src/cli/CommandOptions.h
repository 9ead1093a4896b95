#pragma once

#include <QSet>
#include <QString>
#include <QTextStream>

#include <optional>

namespace aw::store {
class Database;
}

namespace aw::cli {

// Shows the usage text after the message of a command line that is not understood; the exit code
// 2. A command that understood its arguments but cannot use the data shows only its message.
int wrongArguments(QTextStream& err);

// A profile key given on the command line: a whole number above 0.
std::optional<qint64> keyOf(const QString& text);

// The vendor profiles named by --vendors ("all", "none" or keys separated by ","), or none after
// the message "Unbekanntes Leistungsprofil: …".
std::optional<QSet<qint64>> vendorsOf(store::Database& db, const QString& option, QTextStream& err);

} // namespace aw::cli
