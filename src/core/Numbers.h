#pragma once

#include <QString>

#include <string>

namespace aw::core {

// Numbers stored as text use one format on every machine: decimal comma, no thousands
// separators. Reading accepts comma and point; a text that is no number reads as 0.
double toNumber(const QString& text, bool* ok = nullptr);
QString numberText(double value, int decimals = -1);
// Appends numberText(value, decimals) in UTF-8: for millions of numbers written to a file, without
// a string of their own each.
void appendNumberText(std::string& out, double value, int decimals = -1);

} // namespace aw::core
