/*
 * Derives the symbol view and the chart from a filled evaluation grid. The functions share one
 * column layout: three leading columns, then a pair per profile with points at odd and weighted
 * points at even indexes. ShowChart reads names and fulfilment back from the cell texts, and
 * cmdChartMove_Click pages through the same columns in steps of 50. IstProfilLinie works out the
 * geometry of a marker line over the plot.
 */
#include "evaluation/EvaluationViews.h"

#include "core/Weights.h"
#include "evaluation/ComparisonAnalysis.h"
#include "evaluation/EvaluationCells.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileStore.h"
#include "session/ProgramParameters.h"
#include "workspace/GridModel.h"

#include <QCoreApplication>

#include <algorithm>

namespace aw::evaluation {

using workspace::CellAlignment;

QString CheckAnbieterText(const profiles::TextMeasure& measure, const QString& name, int maxWidth) {
    if (measure.textWidth(name) <= maxWidth) {
        return name;
    }
    const QString ko = QStringLiteral("[KO]");
    QString text = name;
    const bool withKo = text.endsWith(ko);
    // The mark is taken off before cutting and comes back with the tail, so a long name ends in "
    // ... [KO]".
    if (withKo) {
        text = text.left(text.size() - ko.size()).trimmed();
    }
    // The cut text with its " ..." and its knock-out mark fits as a whole: whatever shows it need
    // not cut it again, and the mark is never the part that goes.
    const QString tail = QStringLiteral(" ...") + (withKo ? QLatin1Char(' ') + ko : QString());
    const int tailWidth = measure.textWidth(tail);
    int kept = 0;
    // Adds one character at a time while the text and its tail still fit. If the tail alone is too
    // wide, nothing of the name is kept and the result is the tail, which then exceeds maxWidth.
    while (kept < text.size() && measure.textWidth(text.left(kept + 1)) + tailWidth <= maxWidth) {
        ++kept;
    }
    return text.left(kept).trimmed() + tail;
}

QString symbolKey(int range) {
    return QStringLiteral("symbol%1").arg(range);
}

int symbolRange(const std::array<double, 10>& thresholds, double ratio) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(thresholds.size()); ++i) {
        const double t = thresholds[static_cast<size_t>(i)];
        // Negative thresholds are skipped. The search goes on after a hit, so the last threshold
        // reached wins: with 0, 0.5 and 0.8 in the first places and the rest negative, a ratio of
        // 0.6 gives 1. Nothing reached gives -1.
        if (t >= 0 && t <= ratio) {
            found = i;
        }
    }
    return found;
}

void AuswertungSymboleStattZahlen(const ComparisonAnalysis& analysis, workspace::GridModel& grid,
                                  const session::ProgramParameters& parameters) {
    const int total = analysis.totalRow();
    if (total < 0) {
        return;
    }
    const int columns = grid.cols();
    // The profile columns that read from the result table draw their symbols themselves.
    EvaluationCells* cells = analysis.cells();
    if (cells && grid.cellSource() == cells) {
        // The thresholds are set before the grid is told of the change, so that cells fetched from
        // then on already come as symbols.
        cells->showSymbols(parameters.thresholds);
        grid.cellSourceChanged();
    }
    for (int row = analysis.firstDataRow(); row <= total; ++row) {
        // The maximum has to be read before the next statement puts the weight label into the same
        // cell; the ratios below still need it.
        const double maximum =
            ComparisonAnalysis::dblConvertString(grid.text(row, ComparisonAnalysis::MaxColumn));
        grid.setText(row, ComparisonAnalysis::MaxColumn, analysis.weightLabelOfRow(row));
        // The total row gets only its label, and rows served by the cell source need no pictures
        // of their own.
        if (row == total || (cells && grid.cellSource() == cells)) {
            continue;
        }
        const bool knockOutRow = analysis.isKnockOutRow(row);
        for (int c = 4; c < columns; c += 2) {
            // A failed knock-out criterion outweighs any range: the profile is out.
            int symbol = -1;
            // c is the weighted column of a pair, c - 1 its points. The knock-out test looks at
            // the points and does not depend on the maximum.
            if (knockOutRow && ComparisonAnalysis::dblConvertString(grid.text(row, c - 1)) == 0) {
                symbol = KnockOutSymbol;
            } else if (maximum != 0) {
                const double ratio = ComparisonAnalysis::dblConvertString(grid.text(row, c)) / maximum;
                symbol = symbolRange(parameters.thresholds, ratio);
            }
            if (symbol >= 0) {
                grid.setPicture(row, c, symbolKey(symbol));
                grid.setAlignment(row, c, CellAlignment::CenterTop);
            }
            // The number goes even when no symbol was found, which leaves the cell empty.
            grid.setText(row, c, QString());
        }
    }
    // The total row is hidden by its height and not removed, so the row numbers below it stay
    // valid.
    grid.setRowHeight(total, 0);
    // Wide enough for every weight label: a cut "sehr ..." says nothing.
    int labelWidth = 1000;
    for (int weight = 0; weight <= KnockOutWeight; ++weight) {
        // The screen may show the label in another language.
        for (const QString& label : {weightLabel(weight), core::shownWeightLabel(weight)}) {
            labelWidth = std::max(labelWidth, analysis.measure().textWidth(label + QStringLiteral("  ")));
        }
    }
    grid.setColWidth(ComparisonAnalysis::MaxColumn, labelWidth);
    grid.setColAlignment(ComparisonAnalysis::MaxColumn, CellAlignment::RightTop);
    grid.setText(1, ComparisonAnalysis::MaxColumn,
                 QCoreApplication::translate("EvaluationViews", "Anforderung"));
    for (int c = 4; c < columns; c += 2) {
        grid.setText(1, c, QCoreApplication::translate("EvaluationViews", "Bewertung"));
    }
}

ChartPage ShowChart(const ComparisonAnalysis& analysis, const workspace::GridModel& grid,
                    const profiles::TextMeasure& measure, int firstChartColumn) {
    ChartPage page;
    const int columns = grid.cols();
    const int first = std::max(firstChartColumn, 3);
    const int fulfilment = grid.rows() - 1;
    const auto isVendor = [&](int c) { return grid.colData(c) == profiles::VendorProfile; };
    const int pairs = std::max(0, (columns - 3) / 2);

    int counted = 0;
    // A page takes at most 25 vendor profiles, which fill 50 columns when no other profile lies
    // between them.
    for (int c = first; c + 1 < columns && counted < 25 && counted < pairs; c += 2) {
        if (isVendor(c)) {
            ++counted;
        }
    }
    for (int i = 0; i < 2; ++i) {
        const int gap = analysis.gapColumns()[static_cast<size_t>(i)];
        if (gap >= 0 && fulfilment >= 0) {
            page.actualState[static_cast<size_t>(i)] =
                ComparisonAnalysis::CalcEGrad(grid.text(fulfilment, gap));
        }
    }
    page.previousEnabled = first != 3;
    page.nextEnabled = true;
    int filled = 0;
    for (int c = first; c + 1 < columns; c += 2) {
        const bool lastPair = c + 2 >= columns;
        if (isVendor(c)) {
            if (filled < counted) {
                // The names as the header holds them; the chart cuts them to the room it has.
                page.labels << CheckAnbieterText(measure, grid.text(0, c), 4000);
                page.values.push_back(ComparisonAnalysis::CalcEGrad(grid.text(fulfilment, c + 1)));
                page.knockedOut.push_back(grid.text(0, c).endsWith(QLatin1String("[KO]")));
                ++filled;
            } else {
                // One more vendor profile than the page holds: paging is needed. Leaving the loop
                // here keeps nextEnabled true, even if this profile is the last pair.
                page.buttonsVisible = true;
                break;
            }
        }
        // Reached on the last pair only when no vendor profile was left over, so there is nothing
        // to page on to.
        if (lastPair) {
            page.nextEnabled = false;
        }
    }
    // With no full pair from the first column on, the loop never ran and could not switch this
    // off.
    if (first + 1 >= columns) {
        page.nextEnabled = false;
    }
    return page;
}

int cmdChartMove_Click(int index, int firstChartColumn, int gridColumns) {
    if (index == 0) {
        return std::max(3, firstChartColumn - 50);
    }
    int first = firstChartColumn + 50;
    // Near the end the page is moved back so that it is still full. With 83 columns, a step from 3
    // would reach 53; it becomes 33, which shows the last 25 pairs. A grid too small for that
    // starts at 3.
    if (first + 50 >= gridColumns - 2) {
        first = gridColumns - 50;
    }
    return std::max(3, first);
}

QString chartTitle(bool gapAnalysis, const QString& nodeText) {
    return gapAnalysis ? QCoreApplication::translate("EvaluationViews", "GAP-Analyse - %1").arg(nodeText)
                       : nodeText;
}

MarkerLine IstProfilLinie(const QRectF& bounds, double plotRight, double axisMinimum, double axisMaximum,
                          double value) {
    MarkerLine m;
    const double left = bounds.left() + 50;
    const double right = plotRight - 450;
    const double top = bounds.top() + 80;
    const double bottom = bounds.bottom() - 80;
    // An empty axis range would divide by zero below, and a plot smaller than its margins leaves
    // no room for a line.
    if (bottom < top || right < left || axisMaximum <= axisMinimum) {
        m.valid = false;
        return m;
    }
    const double scale = (bottom - top) / (axisMaximum - axisMinimum);
    // Exactly -1 is a special value: it yields the rectangle of the whole plot area instead of a
    // line, before any clamping to the axis.
    if (value == -1) {
        m.line = QRectF(left, top, right - left, bottom - top);
        return m;
    }
    double v = value;
    if (v < axisMinimum) {
        v = axisMinimum;
    } else if (v > axisMaximum) {
        v = axisMaximum;
        m.aboveMaximum = true;
    }
    // Half the height of 50 is taken off so that the line is centred on its value. With top 100,
    // bottom 1100 and an axis from 0 to 100, the value 40 gives 675 to 725, around 700.
    double lineTop = bottom - scale * (v - axisMinimum) - 25;
    if (m.aboveMaximum) {
        // A value beyond the axis is drawn 200 above the plot area, apart from a line exactly at
        // the maximum.
        lineTop = top - 150 - 50;
    }
    m.line = QRectF(left, lineTop, right - left, 50);
    return m;
}

} // namespace aw::evaluation
