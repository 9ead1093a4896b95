#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace aw::profiles {
class TextMeasure;
}
namespace aw::session {
struct ProgramParameters;
}
namespace aw::workspace {
class GridModel;
}

namespace aw::evaluation {

class ComparisonAnalysis;

// A profile name for a header of the given width (twips): cut with " ..." when it is wider, a
// "[KO]" at its end kept after the cut.
QString CheckAnbieterText(const profiles::TextMeasure& measure, const QString& name, int maxWidth);

// The symbol index of a failed knock-out criterion (program parameter "bei [KO]:").
inline constexpr int KnockOutSymbol = 10;

// The picture key of the symbol of value range i (0..9), or of KnockOutSymbol, in the grid.
QString symbolKey(int range);
// The highest value range whose threshold is defined and reached by the ratio; -1 for none.
int symbolRange(const std::array<double, 10>& thresholds, double ratio);

// Turns the evaluation grid of the last run into the symbol view: per row the weight label in the
// maximum column and, in every "Punktzahl" column, the symbol of the range that the row's ratio
// reaches instead of the number, or the knock-out symbol where the profile fails a "muss (KO)"
// value; the total row is hidden.
void AuswertungSymboleStattZahlen(const ComparisonAnalysis& analysis, workspace::GridModel& grid,
                                  const session::ProgramParameters& parameters);

// One page of the chart: a bar per vendor profile with its fulfilment degree.
struct ChartPage {
    QStringList labels;
    std::vector<double> values;
    // Per bar: the profile fails a knock-out criterion.
    std::vector<bool> knockedOut;
    bool previousEnabled = true;
    bool nextEnabled = true;
    bool buttonsVisible = false;
    // Fulfilment degrees of the two actual-state profiles, -1 when absent.
    std::array<double, 2> actualState{-1, -1};
};

// The page that starts at the first chart column (the "Std." column of a profile; at least 3).
ChartPage ShowChart(const ComparisonAnalysis& analysis, const workspace::GridModel& grid,
                    const profiles::TextMeasure& measure, int firstChartColumn);
// Texts of the chart besides its bars, marked for translation in the context "EvaluationViews".
inline constexpr const char* ValueAxisTitle = QT_TRANSLATE_NOOP("EvaluationViews", "Erfüllungsgrad in %");
inline constexpr const char* CategoryAxisTitle = QT_TRANSLATE_NOOP("EvaluationViews", "Anbieter");
inline constexpr const char* KnockOutLegend =
    QT_TRANSLATE_NOOP("EvaluationViews", "[KO] – K.-o.-Kriterium nicht erfüllt");
// The chart's title: the clicked node's text, in a GAP analysis after "GAP-Analyse - ".
QString chartTitle(bool gapAnalysis, const QString& nodeText);

// "<<" (0) and ">>" (1): the first chart column of the other page.
int cmdChartMove_Click(int index, int firstChartColumn, int gridColumns);

// Where the marker line of an actual-state profile goes in a chart whose value axis runs from
// axisMinimum to axisMaximum between the pixel rows of bounds.top() (maximum) and bounds.bottom()
// (minimum), all in twips. Value -1 covers the whole range (test mode).
struct MarkerLine {
    QRectF line;
    bool valid = true;
    bool aboveMaximum = false;
};
MarkerLine IstProfilLinie(const QRectF& bounds, double plotRight, double axisMinimum, double axisMaximum,
                          double value);

} // namespace aw::evaluation
