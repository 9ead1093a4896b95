#include "core/Numbers.h"

#include <cmath>

namespace aw::core {

double toNumber(const QString& text, bool* ok) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool converted = false;
    double value = t.toDouble(&converted);
    if (!converted || !std::isfinite(value)) {
        value = 0;
        converted = false;
    }
    if (ok) {
        *ok = converted;
    }
    return value;
}

QString numberText(double value, int decimals) {
    QString t = decimals < 0 ? QString::number(value, 'g', 15) : QString::number(value, 'f', decimals);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace aw::core
