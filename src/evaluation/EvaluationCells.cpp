/*
 * Supplies the profile cells of the evaluation grid on demand from a shared comparison result.
 * Each placed profile has two grid columns, points and then weighted points, and is looked up by
 * its placing, so the best one stands leftmost. showSymbols turns the weighted columns from
 * numbers to symbols. cell must be asked only for positions inside block, because it indexes the
 * result and the row flags unchecked.
 */
#include "evaluation/EvaluationCells.h"

#include "evaluation/ComparisonAnalysis.h"
#include "evaluation/EvaluationViews.h"

namespace aw::evaluation {

EvaluationCells::EvaluationCells(std::shared_ptr<const ComparisonResult> result, int firstDataRow,
                                 std::vector<char> featureRows, std::vector<char> knockOutRows)
    : m_result(std::move(result)), m_firstDataRow(firstDataRow), m_featureRows(std::move(featureRows)),
      m_knockOutRows(std::move(knockOutRows)) {}

workspace::CellSource::Block EvaluationCells::block() const {
    // Counts the placed profiles, so a stopped run covers only the finished ones. Three profiles
    // cover columns 3 to 8.
    const int profiles = static_cast<int>(m_result->order.size());
    return {m_firstDataRow, m_firstDataRow + m_result->rowCount - 1, FirstProfileColumn,
            FirstProfileColumn + 2 * profiles - 1};
}

void EvaluationCells::showSymbols(const std::array<double, 10>& thresholds) {
    m_thresholds = thresholds;
    m_symbols = true;
}

void EvaluationCells::cell(int row, int col, Cell& out) const {
    const auto r = static_cast<size_t>(row - m_firstDataRow);
    // Column 6 gives position 1 and remainder 1: the weighted points of the second-placed profile.
    const int position = (col - FirstProfileColumn) / 2;
    const bool weighted = (col - FirstProfileColumn) % 2 == 1;
    const ComparisonResult::Column& column = m_result->placed(position);
    // Feature rows are grey across every profile, so that they read as one band.
    if (m_featureRows[r] != 0) {
        out.back = ComparisonAnalysis::FeatureBackColor;
        out.fore = ComparisonAnalysis::Black;
    }
    if (weighted && m_symbols) {
        // A failed knock-out criterion outweighs any range: the profile is out.
        int symbol = -1;
        const double maximum = shownValue(m_result->maximum[r]);
        if (m_knockOutRows[r] != 0 && shownValue(column.points[r]) == 0) {
            symbol = KnockOutSymbol;
        } else if (maximum != 0) {
            symbol = symbolRange(m_thresholds, shownValue(column.weighted[r]) / maximum);
        }
        if (symbol >= 0) {
            out.picture = symbolKey(symbol);
            out.alignment = workspace::CellAlignment::CenterTop;
        }
        // Without a fitting symbol the cell gets neither picture nor number.
        return;
    }
    out.number = weighted ? column.weighted[r] : column.points[r];
    out.decimals = 1;
}

} // namespace aw::evaluation
