/*
 * Checks computeComparison on a small hand-made plan of six rows, so the expected numbers can be
 * worked out by hand. The fixture loads the rating systems, smallPlan supplies the requirement,
 * and table turns answer texts into the flat answer table; a test passes these in together with
 * its profiles. The results are read in two ways: columns follow the order in which the profiles
 * were passed, while order lists column indices by place.
 */
#include "evaluation/ComparisonResult.h"

#include "AppFixture.h"

#include <QStringList>

#include <vector>

namespace aw::evaluation {

namespace {

// One chapter (row 0) with a standard feature (row 1: v0 "muss (KO)" on row 2, v1 "wichtig" on
// row 3) and a second feature (row 4: v2 "nice to have" on row 5), rated in points up to 10:
// maximum 60 + 20 + 10 = 90.
ComparisonPlan smallPlan() {
    ComparisonPlan plan;
    // Ten points earn a value its maximum: 10 * 6 = 60, 10 * 2 = 20 and 10 * 1 = 10. Nothing here
    // derives the maxima, so a changed value needs the feature maxima and lineMax changed with it.
    plan.values = {{101, 2, 0, 4, 6, 60, true}, {102, 3, 0, 2, 2, 20, true}, {103, 5, 0, 1, 1, 10, true}};
    // Ranges are half-open: the feature on row 1 covers values 0 and 1 (60 + 20 = 80), the one on
    // row 4 only value 2.
    plan.features = {{1, 0, 2, 80}, {4, 2, 3, 10}};
    plan.sections = {{0, 0, 2}};
    plan.lineMax = {60, 20, 10};
    plan.rowCount = 6;
    return plan;
}

class ComparisonResultTest : public test::AppFixture {
protected:
    ComparisonResultTest() {
        openParameters();
        // Reads the parameters opened just above, so the order matters. The lookup answers key 114
        // with "0" and other keys with a null string; the last callback drops the text it gets.
        EXPECT_TRUE(ratings.load(
            session.programParameters, [](long key) { return key == 114 ? QStringLiteral("0") : QString(); },
            [](const QString&) {}));
    }

    // Answers per profile in value order; an empty text is no answer.
    static AnswerTable table(const std::vector<std::vector<const char*>>& answers) {
        AnswerTable t;
        // Must match the number of values in smallPlan, and each inner list needs three entries,
        // because answers are stored flat, profile after profile. {"10", "5", ""} becomes answers
        // 10, 5, 0 with given 1, 1, 0, so only given tells a missing answer from a typed 0.
        t.valueCount = 3;
        for (const std::vector<const char*>& profile : answers) {
            for (const char* a : profile) {
                const QString text = QString::fromUtf8(a);
                t.answers.push_back(text.isEmpty() ? 0 : text.toDouble());
                t.given.push_back(text.isEmpty() ? 0 : 1);
            }
        }
        return t;
    }

    session::RatingSystems ratings;
};

} // namespace

TEST_F(ComparisonResultTest, profilesArePlacedByWeightedTotalWithKnockOutFailuresLast) {
    const std::vector<ComparedProfile> profiles{{1, 0, QStringLiteral("Voll")},
                                                {2, 0, QStringLiteral("Ohne Muss")},
                                                {3, 0, QStringLiteral("Lücke")},
                                                {4, 0, QStringLiteral("Null")},
                                                {5, 10, QStringLiteral("Ist Organisation")}};
    const ComparisonResult r = computeComparison(
        smallPlan(), profiles,
        table({{"10", "10", "10"}, {"", "10", "10"}, {"10", "5", ""}, {"10", "5", "0"}, {"5", "0", "10"}}),
        ratings);

    EXPECT_TRUE(r.complete);
    // One maximum per row, sums included: row 1 is 60 + 20 = 80 and row 0 is 80 + 10 = 90.
    EXPECT_EQ(r.maximum, (std::vector<double>{90, 80, 60, 20, 10, 10}));
    EXPECT_EQ(r.requirementTotal, 90);
    // Equal totals keep the order computed; the failed "muss (KO)" goes last.
    EXPECT_EQ(r.order, (std::vector<int>{0, 2, 3, 4, 1}));

    // Points and weighted are listed by row like the maxima. Column 4 answers 5, 0 and 10: row 1
    // gets 5 * 6 + 0 * 2 = 30, row 0 adds 10 * 1 to reach 40, and 40 / 90 shows as 44%.
    struct Case {
        int column;
        std::vector<double> points;
        std::vector<double> weighted;
        double total;
        double weightedTotal;
        bool knockedOut;
        const char* fulfilment;
        const char* weightedFulfilment;
        int type;
    } cases[] = {
        // Exactly at the maximum: 100 %.
        {0, {30, 20, 10, 10, 10, 10}, {90, 80, 60, 20, 10, 10}, 30, 90, false, "33%", "100%", 0},
        // No answer to the "muss (KO)" value: 0 points there and out.
        {1, {20, 10, 0, 10, 10, 10}, {30, 20, 0, 20, 10, 10}, 20, 30, true, "22%", "33%", 0},
        // A missing answer counts like the lowest one.
        {2, {15, 15, 10, 5, 0, 0}, {70, 70, 60, 10, 0, 0}, 15, 70, false, "17%", "78%", 0},
        {3, {15, 15, 10, 5, 0, 0}, {70, 70, 60, 10, 0, 0}, 15, 70, false, "17%", "78%", 0},
        // An actual-state profile of a GAP analysis is computed and placed like the vendors.
        {4, {15, 5, 5, 0, 10, 10}, {40, 30, 30, 0, 10, 10}, 15, 40, false, "17%", "44%", 10},
    };
    for (const Case& c : cases) {
        const ComparisonResult::Column& column = r.columns[static_cast<size_t>(c.column)];
        EXPECT_EQ(std::vector<double>(column.points.begin(), column.points.end()), c.points) << c.column;
        EXPECT_EQ(std::vector<double>(column.weighted.begin(), column.weighted.end()), c.weighted)
            << c.column;
        EXPECT_EQ(column.total, c.total) << c.column;
        EXPECT_EQ(column.weightedTotal, c.weightedTotal) << c.column;
        EXPECT_EQ(column.knockedOut, c.knockedOut) << c.column;
        EXPECT_EQ(column.profile.type, c.type) << c.column;
        // The optional is empty only when there is no requirement total; here it is 90, so it can
        // be dereferenced. Unweighted points are measured against the same 90, which is why full
        // marks show 30 / 90 = 33%.
        EXPECT_EQ(percentText(*r.fulfilment(column.total)), QString::fromUtf8(c.fulfilment)) << c.column;
        EXPECT_EQ(percentText(*r.fulfilment(column.weightedTotal)), QString::fromUtf8(c.weightedFulfilment))
            << c.column;
    }
    // Takes a place, not a column: place 4 is the last entry of order, which is column 1.
    EXPECT_EQ(r.placed(4).profile.name, QStringLiteral("Ohne Muss"));
}

TEST_F(ComparisonResultTest, aRequirementWithoutWeightsHasNoFulfilment) {
    ComparisonPlan plan = smallPlan();
    for (ComparisonPlan::Value& v : plan.values) {
        v.weight = 0;
        v.factor = 0;
        v.maximum = 0;
    }
    plan.features = {{1, 0, 2, 0}, {4, 2, 3, 0}};
    plan.lineMax = {0, 0, 0};
    const ComparisonResult r =
        computeComparison(plan, {{1, 0, QStringLiteral("A")}}, table({{"10", "10", "10"}}), ratings);
    EXPECT_EQ(r.requirementTotal, 0);
    // There is nothing to divide by, so the degree is empty and not 0 %. The plain points do not
    // depend on the weights and still add up to 30.
    EXPECT_EQ(r.fulfilment(30), std::nullopt);
    EXPECT_EQ(std::vector<double>(r.columns[0].points.begin(), r.columns[0].points.end()),
              (std::vector<double>{30, 20, 10, 10, 10, 10}));
    EXPECT_EQ(r.columns[0].weightedTotal, 0);
    EXPECT_FALSE(r.columns[0].knockedOut);
}

TEST_F(ComparisonResultTest, stoppingKeepsTheProfilesComputedSoFar) {
    std::vector<int> asked;
    const ComparisonResult r = computeComparison(
        smallPlan(), {{1, 0, QStringLiteral("A")}, {2, 0, QStringLiteral("B")}, {3, 0, QStringLiteral("C")}},
        table({{"1", "1", "1"}, {"2", "2", "2"}, {"3", "3", "3"}}), ratings, [&asked](int done) {
            // Asked before each profile with the number already finished; false at 2 stops before
            // "C" is computed.
            asked.push_back(done);
            return done < 2;
        });
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(r.columns.size(), 2u);
    // The partial result is still placed: "B" has 2 * (6 + 2 + 1) = 18 and goes ahead of "A" with
    // 9.
    EXPECT_EQ(r.order, (std::vector<int>{1, 0}));
    EXPECT_EQ(r.columns[1].weightedTotal, 18);
}

} // namespace aw::evaluation
