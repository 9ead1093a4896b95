#include "workspace/CatalogText.h"

#include "core/Numbers.h"

namespace aw::workspace {

QString strExtractHier(QString& strHierText) {
    const qsizetype blank = strHierText.indexOf(QLatin1Char(' '));
    // Positions below count from 1, as the numbering rules are written.
    const qsizetype p = blank + 1;
    if (blank < 0 || p <= 2) {
        return {};
    }
    if (strHierText.at(blank - 1) != QLatin1Char('.')) {
        return {};
    }
    const qsizetype q = strHierText.indexOf(QLatin1Char('.')) + 1;
    if (q < 2 || q > p - 1) {
        return {};
    }
    bool numeric = false;
    core::toNumber(strHierText.left(q - 1), &numeric);
    if (!numeric) {
        return {};
    }
    const QString number = strHierText.left(blank);
    strHierText = strHierText.mid(blank + 1);
    return number;
}

QString strSetNumber(const QString& parentNumber, QString text, long index) {
    strExtractHier(text);
    return parentNumber + QString::number(index + 1) + QStringLiteral(". ") + text;
}

} // namespace aw::workspace
