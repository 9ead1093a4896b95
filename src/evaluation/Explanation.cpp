/*
 * Rebuilds one cell of a comparison from the plan and the answers, and renders the result as
 * caption, table or tab-separated text. explainCell asks spanOf which features lie behind the row,
 * walks their values, writes a Line for each rated one and sums points and maxima. The output
 * methods build on each other: text() formats table(), whose title comes from caption().
 * explainCell leaves rowNumber and rowText empty, so its caller sets them before asking for a
 * caption that names the row.
 */
#include "evaluation/Explanation.h"

#include "core/Numbers.h"
#include "core/Weights.h"
#include "evaluation/ComparisonAnalysis.h"
#include "session/RatingSystems.h"
#include "workspace/CatalogText.h"

#include <QCoreApplication>

namespace aw::evaluation {

namespace {

// The features of the row: a value row its feature (with only that value), a feature row itself, a
// chapter row its subtree, the total every feature.
struct Span {
    // Half-open range into plan.features: featureEnd is one past the last feature, so equal ends
    // mean no features and sums of 0.
    int featureBegin = 0;
    int featureEnd = 0;
    // An index into plan.values, not the place inside the feature; -1 takes the feature's values
    // in full.
    int value = -1; // only this value of the feature
};

// Matches the row against sections, then features, then values, and returns at the first hit. A
// row found in none of them gives an empty result, which explainCell turns into an explanation
// without lines.
std::optional<Span> spanOf(const ComparisonPlan& plan, int row) {
    if (row < 0) {
        return Span{0, static_cast<int>(plan.features.size()), -1};
    }
    for (const ComparisonPlan::Section& s : plan.sections) {
        if (s.row == row) {
            return Span{s.featureBegin, s.featureEnd, -1};
        }
    }
    for (int f = 0; f < static_cast<int>(plan.features.size()); ++f) {
        const ComparisonPlan::Feature& feature = plan.features[static_cast<size_t>(f)];
        if (feature.row == row) {
            return Span{f, f + 1, -1};
        }
        // A value row narrows the span to its feature and also fixes the value: value 7 of feature
        // 2 gives {2, 3, 7}.
        for (int v = feature.valueBegin; v < feature.valueEnd; ++v) {
            if (plan.values[static_cast<size_t>(v)].row == row) {
                return Span{f, f + 1, v};
            }
        }
    }
    return std::nullopt;
}

// The answer as the profile gave it: the label of its level, or the points typed.
QString answerText(const session::RatingSystems& ratings, int system, double answer) {
    // System 1 has labels of its own; another system number is read with the labels of the
    // project's system.
    const session::RatingSystem& rows = ratings.system(system == 1 ? 1 : ratings.projectSystem());
    // A label needs a whole, non-negative answer that has a row: with four labels, 2 gives
    // labels[2], while 2.5 or 4 is written as a number. Under project system 0, answers outside
    // system 1 are points and stay numbers.
    const bool level = (system == 1 || ratings.projectSystem() != 0) && answer >= 0 &&
                       answer == static_cast<double>(static_cast<int>(answer)) &&
                       static_cast<int>(answer) < rows.labels.size();
    return level ? rows.labels.at(static_cast<int>(answer)) : core::numberText(answer);
}

} // namespace

// The order fixes the ten cells of each row in table(), the sum row included, so a column added or
// moved here has to change there too.
QStringList Explanation::columnCaptions() {
    return {QCoreApplication::translate("Explanation", "Nr."),
            QCoreApplication::translate("Explanation", "Merkmal/Frage"),
            QCoreApplication::translate("Explanation", "Merkmalsausprägung"),
            QCoreApplication::translate("Explanation", "Gewichtung"),
            QCoreApplication::translate("Explanation", "Faktor"),
            QCoreApplication::translate("Explanation", "Antwort"),
            QCoreApplication::translate("Explanation", "Punkte"),
            QCoreApplication::translate("Explanation", "Gewichtet"),
            QCoreApplication::translate("Explanation", "Max. gewichtet"),
            QCoreApplication::translate("Explanation", "Hinweis")};
}

// The table's title is left out; the sum row comes last and ends with a newline as well.
QString Explanation::text() const {
    const core::PlainTable content = table();
    QStringList out{content.captions.join(QLatin1Char('\t'))};
    for (const QStringList& row : content.rows) {
        out << row.join(QLatin1Char('\t'));
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString Explanation::caption() const {
    // trimmed() drops the joining blank when the number or the text is empty.
    const QString row = (rowNumber + QLatin1Char(' ') + rowText).trimmed();
    // One arg() call fills the four places at once, so a "%2" inside a profile name stays as it is
    // instead of taking a later argument.
    QString text = QCoreApplication::translate("Explanation", "%1 – %2: %3 von %4 Punkten")
                       .arg(profile, row, core::numberText(total, 1), core::numberText(maximum, 1));
    if (knockedOut) {
        text += QLatin1Char(' ') + QCoreApplication::translate("Explanation", "(KO-Kriterium nicht erfüllt)");
    }
    return text;
}

core::PlainTable Explanation::table() const {
    const auto number = [](double value) { return core::numberText(value, 1); };
    core::PlainTable table;
    table.title = QCoreApplication::translate("Explanation", "Herleitung: %1").arg(caption());
    table.captions = columnCaptions();
    for (const Line& l : lines) {
        // Both remarks can apply to the same line; without either the cell is empty.
        QStringList remarks;
        if (l.alternative) {
            remarks << QCoreApplication::translate("Explanation",
                                                   "Alternative: nur das größte Maximum zählt");
        }
        if (l.knockOut) {
            remarks << QCoreApplication::translate("Explanation", "KO-Kriterium nicht erfüllt");
        }
        table.rows.push_back({l.number, l.feature, l.value, core::shownWeightLabel(l.weight),
                              core::numberText(l.factor), l.answer, number(l.points), number(l.weighted),
                              number(l.maximum), remarks.join(QStringLiteral("; "))});
    }
    // Prints the sums that explainCell kept unformatted, not a sum of the formatted cells above.
    // Unweighted points are not added up, so their cell stays empty.
    table.rows.push_back({QString(), QCoreApplication::translate("Explanation", "Summe"), QString(),
                          QString(), QString(), QString(), QString(), number(total), number(maximum),
                          knockedOut ? QCoreApplication::translate("Explanation", "[KO]") : QString()});
    return table;
}

// profileIndex has to fit result.columns: at() throws for an index outside it, before the answers
// are read with it.
Explanation explainCell(const ComparisonPlan& plan, const AnswerTable& answers,
                        const ComparisonResult& result, int profileIndex, int resultRow,
                        const session::RatingSystems& ratings, const EntryText& textOf) {
    Explanation e;
    const ComparisonResult::Column& column = result.columns.at(static_cast<size_t>(profileIndex));
    e.profile = column.profile.name;
    const std::optional<Span> span = spanOf(plan, resultRow);
    if (!span) {
        return e;
    }
    // The answers lie profile after profile, valueCount entries each: with 50 values, value 7 of
    // profile 2 is at 2 * 50 + 7 = 107.
    const size_t offset = static_cast<size_t>(profileIndex) * answers.valueCount;
    // Summed as the comparison sums: values into their feature, features into the row.
    for (int f = span->featureBegin; f < span->featureEnd; ++f) {
        const ComparisonPlan::Feature& feature = plan.features[static_cast<size_t>(f)];
        QString featureText = textOf(feature.key);
        const QString featureNumber = workspace::strExtractHier(featureText);
        // Floating-point sums depend on their order, so adding the lines straight to e.total could
        // differ from the comparison in the last digits.
        double featureWeighted = 0;
        for (int v = feature.valueBegin; v < feature.valueEnd; ++v) {
            const ComparisonPlan::Value& value = plan.values[static_cast<size_t>(v)];
            if (span->value >= 0 && v != span->value) {
                continue;
            }
            const double lineMax = span->value >= 0 ? value.maximum : plan.lineMax[static_cast<size_t>(v)];
            // Added before the test for rated: an unrated value gets no line, yet its maximum
            // still enters the row's maximum.
            e.maximum += lineMax;
            if (!value.rated) {
                continue;
            }
            Explanation::Line line;
            // The place counts unrated values too: valueBegin 10 and v 12 give "3)" even when
            // value 11 has no line.
            line.number = featureNumber + QLatin1Char(' ') + QString::number(v - feature.valueBegin + 1) +
                          QLatin1Char(')');
            line.feature = featureText;
            line.value = textOf(value.key);
            line.weight = value.weight;
            line.factor = value.factor;
            // Without an answer the value is scored at the zero level of its rating system, so it
            // can fail a knock-out criterion just as a given answer can.
            const bool given = answers.given[offset + static_cast<size_t>(v)] != 0;
            const double answer = given ? answers.answers[offset + static_cast<size_t>(v)]
                                        : ratings.system(value.system).zeroLevel;
            line.answer = given ? answerText(ratings, value.system, answer)
                                : QCoreApplication::translate("Explanation", "keine Angabe");
            line.points = ratings.performancePoints(value.system, answer);
            line.weighted = line.points * value.factor;
            line.maximum = lineMax;
            line.alternative = feature.alternative;
            line.knockOut = line.points == 0 && value.weight == KnockOutWeight;
            featureWeighted += line.weighted;
            e.knockedOut = e.knockedOut || line.knockOut;
            e.lines.push_back(std::move(line));
        }
        e.total += featureWeighted;
    }
    return e;
}

} // namespace aw::evaluation
