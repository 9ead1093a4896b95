#pragma once

#include <QString>

namespace aw::workspace {

// The hierarchical number at the start of an entry text ("1.2. Title" gives "1.2."), removed
// from the text; empty, with the text unchanged, when the text carries no such number.
QString strExtractHier(QString& hierarchyText);

// The text with a new number: parent number + (index + 1) + ". " + the text without its old
// number. A top-level entry has an empty parent number.
QString strSetNumber(const QString& parentNumber, QString text, long index);

} // namespace aw::workspace
