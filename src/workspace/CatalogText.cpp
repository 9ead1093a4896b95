/*
 * Splits a leading number such as "1.2." off an entry text and builds a renumbered text, where
 * strSetNumber() relies on strExtractHier() to drop the old number first.
 */
#include "workspace/CatalogText.h"

#include "core/Numbers.h"

namespace aw::workspace {

QString strExtractHier(QString& hierarchyText) {
    const qsizetype blank = hierarchyText.indexOf(QLatin1Char(' '));
    // Positions below count from 1, as the numbering rules are written.
    const qsizetype p = blank + 1;
    if (blank < 0 || p <= 2) {
        return {};
    }
    if (hierarchyText.at(blank - 1) != QLatin1Char('.')) {
        return {};
    }
    // For "1.2. Title" q is 2, so just "1" has to be numeric; ".5. Title" gives q = 1 and is
    // refused.
    const qsizetype q = hierarchyText.indexOf(QLatin1Char('.')) + 1;
    if (q < 2 || q > p - 1) {
        return {};
    }
    bool numeric = false;
    core::toNumber(hierarchyText.left(q - 1), &numeric);
    if (!numeric) {
        return {};
    }
    const QString number = hierarchyText.left(blank);
    hierarchyText = hierarchyText.mid(blank + 1);
    return number;
}

QString strSetNumber(const QString& parentNumber, QString text, long index) {
    // Cuts the by-value copy; the caller's text stays.
    strExtractHier(text);
    return parentNumber + QString::number(index + 1) + QStringLiteral(". ") + text;
}

} // namespace aw::workspace
