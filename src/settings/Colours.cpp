/*
 * Converts between colours, stored colour numbers and the text of a colour box; for example 255 is
 * pure red and 16711680 pure blue.
 */
#include "settings/Colours.h"

namespace aw::settings {

namespace {
constexpr qint64 WhiteNumber = 0xFFFFFF;
}

QColor colourFromNumber(qint64 number) {
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

qint64 numberFromColour(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return rgb.red() | (rgb.green() << 8) | (qint64(rgb.blue()) << 16);
}

// Only decimal text counts: "16777215" is accepted, while "16777216", "-1" and an empty text give
// none.
std::optional<qint64> colourNumberOf(const QString& text) {
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (!ok || number < 0 || number > WhiteNumber) {
        return std::nullopt;
    }
    return number;
}

} // namespace aw::settings
