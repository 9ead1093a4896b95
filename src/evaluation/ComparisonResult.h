#pragma once

#include "core/ZeroedAllocator.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace aw::session {
class RatingSystems;
}

namespace aw::evaluation {

// What the comparison computes from: the rows of the evaluated part of the checklist (chapters,
// features and feature values in line order) with the requirement weights of their values. Rows
// are counted from the first data row of the evaluation grid; -1 for a part without a row of its
// own (the features of a compressed run).
struct ComparisonPlan {
    struct Value {
        qint64 key = 0;
        int row = -1;
        int system = 0;
        int weight = 0;
        double factor = 0;
        double maximum = 0;
        bool rated = false;
    };
    struct Feature {
        int row = -1;
        int valueBegin = 0;
        int valueEnd = 0;
        double maximum = 0;
        qint64 key = 0;
        // An alternative: its largest maximum counts once.
        bool alternative = false;
    };
    // A chapter row: the features (and so the lines) of its subtree.
    struct Section {
        int row = -1;
        int featureBegin = 0;
        int featureEnd = 0;
        qint64 key = 0;
    };

    std::vector<Value> values;
    std::vector<Feature> features;
    std::vector<Section> sections;
    // The maximum each line adds to its chapters: an alternative feature counts its largest value
    // once, on its last line.
    std::vector<double> lineMax;
    int rowCount = 0;
};

// A profile taking part in the comparison.
struct ComparedProfile {
    qint64 key = 0;
    int type = 0;
    QString name;
};

// The answers of the compared profiles, profile by profile in value order: the stored number and
// whether an answer was given at all.
struct AnswerTable {
    size_t valueCount = 0;
    std::vector<double, core::ZeroedAllocator<double>> answers;
    std::vector<char, core::ZeroedAllocator<char>> given;

    // Room for count answers, none given, on fresh zeroed storage.
    void reset(size_t count) {
        answers = {};
        given = {};
        answers.resize(count);
        given.resize(count);
    }
};

// The numbers of a comparison: per row and profile the rating points ("Std.") and the weighted
// points ("Punktzahl"), the maximum per row, the totals, and the placing of the profiles.
struct ComparisonResult {
    struct Column {
        ComparedProfile profile;
        // rowCount values each, views into the result's table.
        std::span<double> points;
        std::span<double> weighted;
        double total = 0;
        double weightedTotal = 0;
        bool knockedOut = false;
    };

    ComparisonResult() = default;
    // Moving keeps the table where it is, and so the columns' views; a copy would not.
    ComparisonResult(ComparisonResult&&) = default;
    ComparisonResult& operator=(ComparisonResult&&) = default;
    ComparisonResult(const ComparisonResult&) = delete;
    ComparisonResult& operator=(const ComparisonResult&) = delete;

    // Room for count columns of rowCount rows in one block that comes zeroed from the system (tens of
    // megabytes for a detailed comparison of many profiles); the table is not resized afterwards.
    void allocateColumns(size_t count);
    // A column whose points and weighted points are the index-th rows of the table.
    Column tableColumn(size_t index);

    int rowCount = 0;
    std::vector<double, core::ZeroedAllocator<double>> table;
    std::vector<double> maximum;
    // The maximum of the whole requirement as the total row shows it.
    double requirementTotal = 0;
    // In the order computed; fewer than compared when the run was cancelled.
    std::vector<Column> columns;
    // Indexes into columns from best to worst, knock-out failures last.
    std::vector<int> order;
    bool complete = true;

    const Column& placed(int position) const {
        return columns[static_cast<size_t>(order[static_cast<size_t>(position)])];
    }
    // A total's share of the requirement (as the grid shows both with one decimal); none when the
    // requirement has no maximum.
    std::optional<double> fulfilment(double total) const;
};

// Whole percent of a ratio, "75%".
QString percentText(double ratio);
// The number that a cell showing the value with one decimal stands for.
double shownValue(double value);

// The profiles from best to worst by their weighted totals as the grid shows them (one decimal):
// a knock-out failure after every other profile, equal totals in the given order. Indexes into
// totals.
std::vector<int> rankProfiles(const std::vector<double>& totals, const std::vector<char>& knockedOut);

// Computes the comparison of the profiles from their answers. carryOn is asked before each profile
// with the count done so far; false stops the run (the result then holds the profiles done).
ComparisonResult computeComparison(const ComparisonPlan& plan, const std::vector<ComparedProfile>& profiles,
                                   const AnswerTable& answers, const session::RatingSystems& ratings,
                                   const std::function<bool(int done)>& carryOn = {});

} // namespace aw::evaluation
