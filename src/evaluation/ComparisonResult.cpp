/*
 * Computes the rating points of the compared profiles, sums them up to features, chapters and
 * totals, and places each profile in the ranking. computeComparison drives the run: it fills the
 * maximum column, sizes the shared table, then takes one profile after another through
 * computeColumn and place. The table needs its final size before the first column is taken,
 * because the columns are spans into it. rankProfiles uses the same placing step for totals that
 * were computed elsewhere.
 */
#include "evaluation/ComparisonResult.h"

#include "core/Numbers.h"
#include "session/RatingSystems.h"

#include <algorithm>
#include <cmath>

namespace aw::evaluation {

namespace {

// The profile's points per row and in total; a rated value worth nothing under "muss (KO)" (4)
// knocks the profile out.
void computeColumn(const ComparisonPlan& plan, const double* answers, const char* given,
                   const session::RatingSystems& ratings, ComparisonResult::Column& r) {
    // Feature sums are kept by feature index, because the sections below address their features by
    // index range and nested chapters add the same feature more than once.
    std::vector<double> featurePoints(plan.features.size());
    std::vector<double> featureWeighted(plan.features.size());
    for (size_t f = 0; f < plan.features.size(); ++f) {
        const ComparisonPlan::Feature& feature = plan.features[f];
        double u = 0;
        double w = 0;
        for (int i = feature.valueBegin; i < feature.valueEnd; ++i) {
            const ComparisonPlan::Value& v = plan.values[static_cast<size_t>(i)];
            double points = 0;
            double weighted = 0;
            if (v.rated) {
                // A value without an answer is rated at the zero level of its system; its stored
                // number is not looked at. The points for that level still come from the rating
                // system, so they need not be 0.
                const double answer = given[i] != 0 ? answers[i] : ratings.system(v.system).zeroLevel;
                points = ratings.performancePoints(v.system, answer);
                weighted = points * v.factor;
                // Tests the points before the factor, so a factor of 0 alone knocks nobody out.
                // The flag is never cleared again; one such value decides for the whole profile.
                if (points == 0 && v.weight == 4) {
                    r.knockedOut = true;
                }
            }
            u += points;
            w += weighted;
            // A value without a row still counts in the feature sums; only the write is skipped,
            // as -1 cast to size_t would index far outside the column.
            if (v.row >= 0) {
                r.points[static_cast<size_t>(v.row)] = points;
                r.weighted[static_cast<size_t>(v.row)] = weighted;
            }
        }
        featurePoints[f] = u;
        featureWeighted[f] = w;
        if (feature.row >= 0) {
            r.points[static_cast<size_t>(feature.row)] = u;
            r.weighted[static_cast<size_t>(feature.row)] = w;
        }
        // The totals grow by feature and not by section, so a feature below two nested chapters
        // counts once.
        r.total += u;
        r.weightedTotal += w;
    }
    for (const ComparisonPlan::Section& s : plan.sections) {
        double u = 0;
        double w = 0;
        for (int f = s.featureBegin; f < s.featureEnd; ++f) {
            u += featurePoints[static_cast<size_t>(f)];
            w += featureWeighted[static_cast<size_t>(f)];
        }
        // Unlike values and features, a section is written without a check: the plan must give
        // each one a row from 0 to rowCount - 1.
        r.points[static_cast<size_t>(s.row)] = u;
        r.weighted[static_cast<size_t>(s.row)] = w;
    }
}

// Places the next profile by its weighted total as the grid shows it: before the first one placed
// with less, a knock-out failure only among the failures after every other profile. Equal totals
// keep the order computed.
void place(std::vector<int>& order, std::vector<double>& placedValues, int& firstKo, double total, bool ko) {
    // The new index is the number of profiles already placed, so place must run once per profile,
    // in the order of the columns.
    const int index = static_cast<int>(order.size());
    const int count = static_cast<int>(order.size());
    int position = count;
    if (ko) {
        if (firstKo >= 0) {
            for (int i = firstKo; i < count; ++i) {
                if (placedValues[static_cast<size_t>(i)] < total) {
                    position = i;
                    break;
                }
            }
        }
    } else {
        // A profile that passed is compared only with those ahead of the first failure, whatever
        // the failures scored.
        const int end = firstKo >= 0 ? firstKo : count;
        for (int i = 0; i < end; ++i) {
            if (placedValues[static_cast<size_t>(i)] < total) {
                position = i;
                break;
            }
        }
        // No smaller total was found, so the position still points behind the failures. With three
        // placed and firstKo at 2, the position goes from 3 to 2, and firstKo then moves on to 3.
        if (position == count && firstKo >= 0) {
            position = firstKo;
        }
    }
    // Both vectors take the insertion at the same position, so that placedValues[i] keeps
    // belonging to the profile in order[i].
    order.insert(order.begin() + position, index);
    placedValues.insert(placedValues.begin() + position, shownValue(total));
    if (ko) {
        // Only the first failure sets firstKo. Later ones go in at or behind it, so it keeps
        // marking the start of the failures.
        if (firstKo < 0) {
            firstKo = position;
        }
    } else if (firstKo >= 0 && firstKo >= position) {
        ++firstKo;
    }
}

// The maximum column: values, features, chapters; and the requirement total, from the features
// where they have rows (as shown), else from the rows.
void computeMaximum(const ComparisonPlan& plan, ComparisonResult& result) {
    result.maximum.assign(static_cast<size_t>(plan.rowCount), 0.0);
    for (const ComparisonPlan::Value& v : plan.values) {
        if (v.row >= 0) {
            result.maximum[static_cast<size_t>(v.row)] = v.maximum;
        }
    }
    bool anyFeatureRow = false;
    for (const ComparisonPlan::Feature& f : plan.features) {
        if (f.row >= 0) {
            result.maximum[static_cast<size_t>(f.row)] = f.maximum;
            anyFeatureRow = true;
        }
    }
    for (const ComparisonPlan::Section& s : plan.sections) {
        double sum = 0;
        // An empty section keeps the maximum 0; the check also keeps featureEnd - 1 from pointing
        // at a feature outside the section. The line range is taken from the first and last
        // feature, so the values of the features must follow each other without gaps or
        // reordering.
        if (s.featureEnd > s.featureBegin) {
            const int first = plan.features[static_cast<size_t>(s.featureBegin)].valueBegin;
            const int last = plan.features[static_cast<size_t>(s.featureEnd - 1)].valueEnd;
            for (int line = first; line < last; ++line) {
                sum += plan.lineMax[static_cast<size_t>(line)];
            }
        }
        result.maximum[static_cast<size_t>(s.row)] = sum;
    }
    double total = 0;
    if (anyFeatureRow) {
        for (const ComparisonPlan::Feature& f : plan.features) {
            if (f.row >= 0) {
                // Each maximum is rounded before it is added, so the total agrees with the visible
                // cells: three features of 10.04 show 10.0 each and give 30.0, not 30.1.
                total += shownValue(f.maximum);
            }
        }
    } else {
        for (const double m : result.maximum) {
            total += shownValue(m);
        }
    }
    result.requirementTotal = total;
}

} // namespace

QString percentText(double ratio) {
    // Halves are rounded away from zero on both sides: 0.125 becomes "13%" and -0.125 becomes
    // "-13%".
    const double p = ratio * 100.0;
    return QString::number(static_cast<qint64>(p < 0 ? std::ceil(p - 0.5) : std::floor(p + 0.5))) +
           QLatin1Char('%');
}

double shownValue(double value) {
    bool ok = false;
    // Goes through the cell's own text formatting and back, so the result matches what reading the
    // cell would give. Text that cannot be read as a number counts as 0.
    const double number = core::toNumber(core::numberText(value, 1).trimmed(), &ok);
    return ok ? number : 0.0;
}

void ComparisonResult::allocateColumns(size_t count) {
    table = {};
    table.resize(count * 2 * static_cast<size_t>(std::max(rowCount, 0)));
}

ComparisonResult::Column ComparisonResult::tableColumn(size_t index) {
    const size_t rows = static_cast<size_t>(std::max(rowCount, 0));
    Column column;
    // Each profile owns two neighbouring runs of rows. With 200 rows, index 1 has its points at
    // 400 to 599 and its weighted points at 600 to 799. The index must be below the count given to
    // allocateColumns, since subspan does not check it.
    column.points = std::span<double>(table).subspan(2 * index * rows, rows);
    column.weighted = std::span<double>(table).subspan((2 * index + 1) * rows, rows);
    return column;
}

std::optional<double> ComparisonResult::fulfilment(double total) const {
    const double maximum = shownValue(requirementTotal);
    // The test is on the rounded maximum, so a requirement of 0.04 gives no ratio instead of a
    // division by zero. A total of 75.04 against 100 gives 0.75.
    if (maximum > 0) {
        return shownValue(total) / maximum;
    }
    return std::nullopt;
}

std::vector<int> rankProfiles(const std::vector<double>& totals, const std::vector<char>& knockedOut) {
    std::vector<int> order;
    order.reserve(totals.size());
    std::vector<double> placedValues;
    placedValues.reserve(totals.size());
    int firstKo = -1;
    for (size_t i = 0; i < totals.size(); ++i) {
        // A knockedOut vector shorter than totals is allowed; profiles beyond its end count as not
        // knocked out.
        place(order, placedValues, firstKo, totals[i], i < knockedOut.size() && knockedOut[i] != 0);
    }
    return order;
}

ComparisonResult computeComparison(const ComparisonPlan& plan, const std::vector<ComparedProfile>& profiles,
                                   const AnswerTable& answers, const session::RatingSystems& ratings,
                                   const std::function<bool(int done)>& carryOn) {
    ComparisonResult result;
    result.rowCount = plan.rowCount;
    computeMaximum(plan, result);
    result.allocateColumns(profiles.size());
    std::vector<double> placedValues;
    int firstKo = -1;
    // The stride of the answer table: profile i starts at i * n, and within it the answers lie in
    // the order of plan.values. Both answer vectors must cover every profile.
    const size_t n = answers.valueCount;
    for (size_t i = 0; i < profiles.size(); ++i) {
        if (carryOn && !carryOn(static_cast<int>(i))) {
            break;
        }
        ComparisonResult::Column column = result.tableColumn(i);
        computeColumn(plan, answers.answers.data() + i * n, answers.given.data() + i * n, ratings, column);
        column.profile = profiles[i];
        // Placing comes before push_back, when order and columns have the same length, so the
        // index that place hands out is the one this column gets.
        place(result.order, placedValues, firstKo, column.weightedTotal, column.knockedOut);
        result.columns.push_back(std::move(column));
    }
    // After a stop the table keeps its full size, but columns and order hold only the finished
    // profiles.
    result.complete = result.columns.size() == profiles.size();
    return result;
}

} // namespace aw::evaluation
