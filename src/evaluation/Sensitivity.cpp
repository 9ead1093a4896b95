/*
 * Works out how far the weight of one chapter can change before another profile wins. The
 * constructor copies points, totals, knock-out flags and the winner from the comparison result,
 * and the other methods calculate from these copies without changing them. totals() applies
 * multipliers and ranking() orders the outcome, while range() solves for the crossing points
 * directly instead of trying multipliers. stabilityTable looks up names by profile index, so it
 * needs the same result the Sensitivity was built from.
 */
#include "evaluation/Sensitivity.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace aw::evaluation {

Sensitivity::Sensitivity(const ComparisonResult& result, std::vector<SensitivityChapter> chapters)
    : m_chapters(std::move(chapters)) {
    // The loops read m_chapters because the parameter has already been moved from. The position in
    // result.columns is the profile index in m_points, m_totals and m_knockedOut alike.
    m_points.reserve(result.columns.size());
    for (const ComparisonResult::Column& column : result.columns) {
        std::vector<double> points;
        points.reserve(m_chapters.size());
        for (const SensitivityChapter& chapter : m_chapters) {
            // A chapter whose row lies outside the column counts 0 points, so its multiplier does
            // not move that profile's total.
            const bool inside = chapter.row >= 0 && chapter.row < static_cast<int>(column.weighted.size());
            points.push_back(inside ? column.weighted[static_cast<size_t>(chapter.row)] : 0.0);
        }
        m_points.push_back(std::move(points));
        m_totals.push_back(column.weightedTotal);
        m_knockedOut.push_back(column.knockedOut ? 1 : 0);
    }
    m_winner = result.order.empty() ? -1 : result.order.front();
}

// The indices are not checked: profile has to be below profileCount() and chapter below
// chapters().size().
double Sensitivity::points(int profile, int chapter) const {
    return m_points[static_cast<size_t>(profile)][static_cast<size_t>(chapter)];
}

std::vector<double> Sensitivity::totals(const std::vector<double>& multipliers) const {
    std::vector<double> totals = m_totals;
    for (size_t p = 0; p < m_points.size(); ++p) {
        // A short list leaves the remaining chapters at 100 %; surplus multipliers are ignored.
        for (size_t c = 0; c < m_chapters.size() && c < multipliers.size(); ++c) {
            // Adds just the change against 100 %: a total of 80 with 30 points in a chapter at 1.5
            // becomes 80 + 0.5 * 30 = 95.
            totals[p] += (multipliers[c] - 1.0) * m_points[p][c];
        }
    }
    return totals;
}

// The knock-out flags go in unchanged: even a multiplier of 0 does not clear a failure inside that
// chapter.
std::vector<int> Sensitivity::ranking(const std::vector<double>& multipliers) const {
    return rankProfiles(totals(multipliers), m_knockedOut);
}

Sensitivity::Range Sensitivity::range(int chapter) const {
    Range range;
    // Without profiles the default range stands, which counts as stable.
    if (m_winner < 0) {
        return range;
    }
    const auto w = static_cast<size_t>(m_winner);
    const auto c = static_cast<size_t>(chapter);
    // A profile that could take the winner's place: a knock-out failure only when the winner
    // failed as well.
    const auto competes = [&](size_t u) { return u != w && (m_knockedOut[u] == 0 || m_knockedOut[w] != 0); };
    // The difference of the winner's and the profile's totals is a line in the multiplier m:
    // slope * m + offset. The winner stays while it is positive (or zero, when the winner comes
    // first in the computed order).
    const auto slopeOf = [&](size_t u) { return m_points[w][c] - m_points[u][c]; };
    const auto offsetOf = [&](size_t u) {
        return (m_totals[w] - m_points[w][c]) - (m_totals[u] - m_points[u][c]);
    };

    double lower = 0;
    double upper = MaxMultiplier;
    for (size_t u = 0; u < m_points.size(); ++u) {
        const double slope = slopeOf(u);
        // Equal points in the chapter keep the difference constant at every multiplier; skipping
        // them also avoids a division by zero.
        if (!competes(u) || slope == 0) {
            continue;
        }
        // Example: the winner has 80 points, 30 of them in the chapter, a rival 70 and 50. The
        // slope is -20, the offset 50 - 20 = 30 and the crossing 1.5, where both reach 95.
        const double crossing = -offsetOf(u) / slope;
        // With a positive slope the winner loses ground as the weight falls, so the crossing is a
        // lower end, otherwise an upper one. The tightest crossing counts on each side.
        if (slope > 0) {
            lower = std::max(lower, crossing);
        } else {
            upper = std::min(upper, crossing);
        }
    }
    // The table places by the shown totals: where they made the winner, it stays so at 100 %.
    range.lower = std::clamp(std::min(lower, 1.0), 0.0, MaxMultiplier);
    range.upper = std::clamp(std::max(upper, 1.0), 0.0, MaxMultiplier);

    // Just beyond an end, of the profiles level with the winner there, the one that gains on it
    // fastest wins. direction: -1 below the range, +1 above it.
    const auto winnerBeyond = [&](double end, double direction) {
        int best = -1;
        double bestLead = 0;
        for (size_t u = 0; u < m_points.size(); ++u) {
            if (!competes(u)) {
                continue;
            }
            // The end comes from a division, so the difference there is rarely exactly 0. The
            // tolerance grows with the totals: 5000 points allow 5e-6.
            const double scale = std::max({1.0, std::abs(m_totals[w]), std::abs(m_totals[u])});
            if (std::abs(slopeOf(u) * end + offsetOf(u)) > 1e-9 * scale) {
                continue;
            }
            // How fast the profile gains on the winner when moving outwards, 20 for the rival
            // above. bestLead starts at 0, so profiles that fall back are passed over, and equal
            // leads keep the lower index.
            const double lead = -slopeOf(u) * direction;
            if (lead > bestLead) {
                best = static_cast<int>(u);
                bestLead = lead;
            }
        }
        return best;
    };
    // An end at the clip is no change of winner, so its index stays -1.
    if (range.lower > 0) {
        range.lowerWinner = winnerBeyond(range.lower, -1.0);
    }
    if (range.upper < MaxMultiplier) {
        range.upperWinner = winnerBeyond(range.upper, 1.0);
    }
    return range;
}

QString multiplierText(double multiplier) {
    // QString::number writes a point whatever the locale, so replacing it is enough: 1.5 becomes
    // "150,0".
    return QString::number(multiplier * 100.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

PlainTable stabilityTable(const Sensitivity& sensitivity, const ComparisonResult& result) {
    PlainTable table;
    table.title = QCoreApplication::translate("Sensitivity", "Stabilität des Ergebnisses");
    table.captions = {QCoreApplication::translate("Sensitivity", "Nr."),
                      QCoreApplication::translate("Sensitivity", "Kapitel"),
                      QCoreApplication::translate("Sensitivity", "Gewicht von"),
                      QCoreApplication::translate("Sensitivity", "Gewicht bis"),
                      QCoreApplication::translate("Sensitivity", "Gewinner außerhalb")};
    const auto nameOf = [&result](int profile) {
        return profile < 0 ? QString() : result.columns[static_cast<size_t>(profile)].profile.name;
    };
    for (int c = 0; c < static_cast<int>(sensitivity.chapters().size()); ++c) {
        const SensitivityChapter& chapter = sensitivity.chapters()[static_cast<size_t>(c)];
        const Sensitivity::Range range = sensitivity.range(c);
        if (range.stable()) {
            table.rows.push_back({chapter.number, chapter.text,
                                  QCoreApplication::translate("Sensitivity", "stabil"), QString(),
                                  QString()});
            continue;
        }
        QStringList beyond;
        if (range.lowerWinner >= 0) {
            beyond
                << QCoreApplication::translate("Sensitivity", "darunter: %1").arg(nameOf(range.lowerWinner));
        }
        if (range.upperWinner >= 0) {
            beyond
                << QCoreApplication::translate("Sensitivity", "darüber: %1").arg(nameOf(range.upperWinner));
        }
        // Both ends are printed even when just one side has a new winner, for example "0,0 %" and
        // "150,0 %".
        table.rows.push_back(
            {chapter.number, chapter.text, multiplierText(range.lower) + QStringLiteral(" %"),
             multiplierText(range.upper) + QStringLiteral(" %"), beyond.join(QStringLiteral("; "))});
    }
    return table;
}

} // namespace aw::evaluation
