#include "evaluation/Sensitivity.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace aw::evaluation {

namespace {

struct Vendor {
    const char* name;
    std::vector<double> chapters;
    bool knockedOut = false;
};

// A compressed comparison of hand-made chapter points: one row per chapter, profiles in the given
// (computed) order, placed as the table places them.
ComparisonResult comparison(std::initializer_list<Vendor> vendors) {
    ComparisonResult result;
    result.rowCount = vendors.size() == 0 ? 0 : static_cast<int>(vendors.begin()->chapters.size());
    result.allocateColumns(vendors.size());
    std::vector<double> totals;
    std::vector<char> failures;
    for (const Vendor& v : vendors) {
        ComparisonResult::Column column = result.tableColumn(result.columns.size());
        column.profile.name = QString::fromUtf8(v.name);
        std::copy(v.chapters.begin(), v.chapters.end(), column.weighted.begin());
        for (const double points : v.chapters) {
            column.weightedTotal += points;
        }
        column.knockedOut = v.knockedOut;
        totals.push_back(column.weightedTotal);
        failures.push_back(v.knockedOut ? 1 : 0);
        result.columns.push_back(std::move(column));
    }
    result.order = rankProfiles(totals, failures);
    return result;
}

std::vector<SensitivityChapter> chapters(int count) {
    std::vector<SensitivityChapter> list;
    for (int c = 0; c < count; ++c) {
        list.push_back({QStringLiteral("%1.").arg(c + 1), QStringLiteral("Kapitel %1").arg(c + 1), c});
    }
    return list;
}

// A range as expected: its lower end and who wins below it, its upper end and who wins above it
// (-1: nobody, the range reaches the clip).
void expectRange(const Sensitivity& s, int chapter, double lower, int lowerWinner, double upper,
                 int upperWinner) {
    const Sensitivity::Range range = s.range(chapter);
    EXPECT_DOUBLE_EQ(range.lower, lower) << chapter;
    EXPECT_EQ(range.lowerWinner, lowerWinner) << chapter;
    EXPECT_DOUBLE_EQ(range.upper, upper) << chapter;
    EXPECT_EQ(range.upperWinner, upperWinner) << chapter;
    EXPECT_EQ(range.stable(), lowerWinner < 0 && upperWinner < 0) << chapter;
}

QStringList names(const ComparisonResult& result, const std::vector<int>& order) {
    QStringList list;
    for (const int i : order) {
        list << result.columns[static_cast<size_t>(i)].profile.name;
    }
    return list;
}

} // namespace

// A: 60 + 20 = 80, B: 30 + 40 = 70. Chapter 1 at m: 60m + 20 against 30m + 40, equal at m = 2/3;
// chapter 2 at m: 60 + 20m against 30 + 40m, equal at m = 3/2.
TEST(Sensitivity, theRangeEndsWhereAnotherVendorOvertakesTheWinner) {
    const ComparisonResult result = comparison({{"A", {60, 20}}, {"B", {30, 40}}, {"C", {10, 10}}});
    const Sensitivity s(result, chapters(2));
    ASSERT_EQ(s.winner(), 0);

    expectRange(s, 0, 2.0 / 3.0, 1, Sensitivity::MaxMultiplier, -1);
    expectRange(s, 1, 0.0, -1, 1.5, 1);

    // The ranking at the multipliers agrees: just inside the range A, just beyond it B.
    EXPECT_EQ(names(result, s.ranking({0.67, 1.0})), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(names(result, s.ranking({0.66, 1.0})), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(names(result, s.ranking({1.0, 1.49})), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(names(result, s.ranking({1.0, 1.51})), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(s.totals({0.5, 2.0}), (std::vector<double>{70, 95, 25}));
    // At 100 % the ranking is the table's.
    EXPECT_EQ(s.ranking({1.0, 1.0}), result.order);
}

TEST(Sensitivity, aWinnerAheadInEveryChapterIsStable) {
    const ComparisonResult result = comparison({{"A", {50, 50, 10}}, {"B", {40, 45, 10}}, {"C", {0, 0, 0}}});
    const Sensitivity s(result, chapters(3));
    for (int c = 0; c < 3; ++c) {
        expectRange(s, c, 0.0, -1, Sensitivity::MaxMultiplier, -1);
    }
}

TEST(Sensitivity, aKnockOutFailureStaysLastWhateverTheWeights) {
    // K has the most points but failed a knock-out criterion.
    const ComparisonResult result = comparison({{"A", {30, 40}}, {"B", {20, 45}}, {"K", {100, 100}, true}});
    const Sensitivity s(result, chapters(2));
    ASSERT_EQ(names(result, result.order), (QStringList{"A", "B", "K"}));
    for (const double first : {0.0, 0.5, 1.0, 2.0, 3.0}) {
        for (const double second : {0.0, 1.0, 3.0}) {
            EXPECT_EQ(names(result, s.ranking({first, second})).last(), QStringLiteral("K"))
                << first << ' ' << second;
        }
    }
    // Only B can take A's place: chapter 1 at m, 30m + 40 against 20m + 45, equal at m = 1/2;
    // chapter 2 at m, 30 + 40m against 20 + 45m, equal at m = 2.
    expectRange(s, 0, 0.5, 1, Sensitivity::MaxMultiplier, -1);
    expectRange(s, 1, 0.0, -1, 2.0, 1);
}

TEST(Sensitivity, equalTotalsKeepTheWinnerComputedFirst) {
    // A and B both 60: A wins as the one computed first; any change that favours B ends it.
    const ComparisonResult result = comparison({{"A", {40, 20}}, {"B", {20, 40}}});
    const Sensitivity s(result, chapters(2));
    ASSERT_EQ(s.winner(), 0);
    expectRange(s, 0, 1.0, 1, Sensitivity::MaxMultiplier, -1);
    expectRange(s, 1, 0.0, -1, 1.0, 1);
}

} // namespace aw::evaluation
