#pragma once

#include "core/PlainTable.h"
#include "evaluation/ComparisonResult.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace aw::session {
class RatingSystems;
}

namespace aw::evaluation {

// How a profile's weighted points in one row of the comparison came about: every rated feature
// value below the row with its requirement weight and factor, the profile's answer and its points,
// the weighted points and the weighted maximum that counts. The weighted points add up to the
// row's "Punktzahl" exactly, the maxima to its "Max.".
struct Explanation {
    struct Line {
        QString number; // the feature's number and the value's place: "1.1.1. 2)"
        QString feature;
        QString value;
        int weight = 0;
        double factor = 0;
        QString answer; // the rating's label or the points typed; "keine Angabe" without answer
        double points = 0;
        double weighted = 0;
        // The weighted maximum the line adds to the row: an alternative feature counts its largest
        // value's maximum once, on its last line.
        double maximum = 0;
        bool alternative = false;
        // A value weighted "muss (KO)" that earned no points: the profile failed.
        bool knockOut = false;
    };

    QString profile;
    QString rowNumber;
    QString rowText;
    std::vector<Line> lines;
    double total = 0;
    double maximum = 0;
    bool knockedOut = false;

    static QStringList columnCaptions();
    // The table with the caption as its title: vendor, row and its points of the maximum.
    core::PlainTable table() const;
    QString caption() const;
    // The table as tab-separated lines: captions, one line per value, the sum.
    QString text() const;
};

// Where the rows of a comparison come from, by the keys of the checklist's entries.
using EntryText = std::function<QString(qint64 key)>;

// The explanation of a profile's cell in a row of the result (resultRow counted from the first
// data row; -1 for the total of every feature). profileIndex counts the profiles as computed.
Explanation explainCell(const ComparisonPlan& plan, const AnswerTable& answers,
                        const ComparisonResult& result, int profileIndex, int resultRow,
                        const session::RatingSystems& ratings, const EntryText& textOf);

} // namespace aw::evaluation
