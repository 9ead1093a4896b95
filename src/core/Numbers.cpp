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

namespace {

constexpr double PowersOfTen[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// The digits of n with a decimal comma before the last decimals of them, at least one before it.
void appendScaled(std::string& out, unsigned long long n, int decimals) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count < decimals + 1) {
        digits[count++] = '0';
    }
    for (int i = count - 1; i >= 0; --i) {
        out.push_back(digits[i]);
        if (i == decimals && decimals > 0) {
            out.push_back(',');
        }
    }
}

} // namespace

void appendNumberText(std::string& out, double value, int decimals) {
    // The common case, written directly: a positive number of ordinary size with a few decimals.
    // The product with 10^decimals is off by at most a rounding step of its own; where that cannot
    // tip it over a half, rounding it gives the digits of the exact value. Numbers at a half (where
    // numberText rounds away from zero) and all others take numberText's own way.
    const double scaled = decimals >= 0 && decimals <= 9 ? value * PowersOfTen[decimals] : -1;
    if (!std::signbit(value) && scaled >= 0 && scaled < 0x1p52) {
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        const double doubt = scaled * 0x1p-50 + 0x1p-60;
        if (std::fabs(fraction - 0.5) > doubt) {
            appendScaled(out, static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1 : 0), decimals);
            return;
        }
    }
    const QByteArray text = numberText(value, decimals).toUtf8();
    out.append(text.constData(), static_cast<size_t>(text.size()));
}

} // namespace aw::core
