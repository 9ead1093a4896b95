#pragma once

#include "evaluation/ComparisonResult.h"
#include "workspace/GridModel.h"

#include <array>
#include <memory>
#include <vector>

namespace aw::evaluation {

// The profile columns of the evaluation grid, read from the result table instead of being written
// into the grid: per data row and placed profile the rating points ("Std.") and the weighted points
// ("Punktzahl") with one decimal, feature rows grey; in the symbol view the "Punktzahl" columns
// show the symbol of the range that the row's ratio reaches.
class EvaluationCells final : public workspace::CellSource {
public:
    static constexpr int FirstProfileColumn = 3;

    EvaluationCells(std::shared_ptr<const ComparisonResult> result, int firstDataRow,
                    std::vector<char> featureRows, std::vector<char> knockOutRows);

    void cell(int row, int col, Cell& out) const override;
    // The block of the grid these cells cover.
    Block block() const;

    // Symbols instead of the weighted points, by the thresholds of the value ranges.
    void showSymbols(const std::array<double, 10>& thresholds);
    bool symbols() const { return m_symbols; }

private:
    std::shared_ptr<const ComparisonResult> m_result;
    int m_firstDataRow = 0;
    std::vector<char> m_featureRows;
    std::vector<char> m_knockOutRows;
    std::array<double, 10> m_thresholds{};
    bool m_symbols = false;
};

} // namespace aw::evaluation
