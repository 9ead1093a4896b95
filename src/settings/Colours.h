#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace aw::settings {

// What the example label of a colour box shows: a text and the colour to show it in.
struct ColourExample {
    QString text;
    QColor colour;
};

// Colours are stored as platform colour numbers: red in the low byte, then green, then blue.
QColor colourFromNumber(qint64 number);
qint64 numberFromColour(const QColor& colour);
// The colour number a box holds: a whole number from 0 to &HFFFFFF, blanks around it allowed.
std::optional<qint64> colourNumberOf(const QString& text);

} // namespace aw::settings
