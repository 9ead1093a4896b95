#pragma once

#include <QString>

namespace aw::core {

// Numbers stored as text use one format on every machine: decimal comma, no thousands
// separators. Reading accepts comma and point; a text that is no number reads as 0.
double toNumber(const QString& text, bool* ok = nullptr);
QString numberText(double value, int decimals = -1);

} // namespace aw::core
