#pragma once

#include "core/PlainTable.h"
#include "evaluation/ComparisonResult.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace aw::evaluation {

// A top-level chapter of the compressed comparison, as its row shows it.
struct SensitivityChapter {
    QString number;
    QString text;
    int row = -1;
    qint64 key = 0;
};

// What-if on the weights of a compressed comparison ("X1"): each top-level chapter's weighted
// points are multiplied by a factor (1 = 100 %) and the profiles ranked again by the rules of the
// comparison, knock-out failures after every other profile. The stored weights stay as they are.
class Sensitivity final {
public:
    static constexpr double MaxMultiplier = 3.0;

    // The multiplier range of one chapter, the others at 100 %, within which the winner stays
    // the winner, clipped to 0 .. MaxMultiplier; the profile that wins just below and just above
    // it (-1 where the range reaches the clip). A change that makes another profile equal keeps
    // the winner when it was computed first, as the table places equal totals.
    struct Range {
        double lower = 0;
        double upper = MaxMultiplier;
        int lowerWinner = -1;
        int upperWinner = -1;
        bool stable() const { return lowerWinner < 0 && upperWinner < 0; }
    };

    Sensitivity(const ComparisonResult& result, std::vector<SensitivityChapter> chapters);

    const std::vector<SensitivityChapter>& chapters() const { return m_chapters; }
    int profileCount() const { return static_cast<int>(m_knockedOut.size()); }
    // The weighted points of a profile (index into the result's columns) in a chapter at 100 %.
    double points(int profile, int chapter) const;

    // The weighted totals of the profiles at the multipliers (one per chapter).
    std::vector<double> totals(const std::vector<double>& multipliers) const;
    // The profiles from best to worst at the multipliers, as the table would place them.
    std::vector<int> ranking(const std::vector<double>& multipliers) const;
    // The winner at 100 %: the first profile of the table; -1 without profiles.
    int winner() const { return m_winner; }
    Range range(int chapter) const;

private:
    std::vector<SensitivityChapter> m_chapters;
    // Per profile, per chapter.
    std::vector<std::vector<double>> m_points;
    std::vector<double> m_totals;
    std::vector<char> m_knockedOut;
    int m_winner = -1;
};

using core::PlainTable;

// A multiplier as percent with one decimal and a decimal comma: "87,5".
QString multiplierText(double multiplier);

// "Stabilität des Ergebnisses": per chapter the multiplier range in which the winner stays, or
// "stabil", and who wins just beyond it.
PlainTable stabilityTable(const Sensitivity& sensitivity, const ComparisonResult& result);

} // namespace aw::evaluation
