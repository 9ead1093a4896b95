#pragma once

#include "workspace/GridModel.h"
#include "workspace/ModeHandler.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace aw::session {
class ProjectSession;
}
namespace aw::profiles {
class TextMeasure;
}
namespace aw::workspace {
class Workspace;
struct TreeNode;
} // namespace aw::workspace

namespace aw::evaluation {

// The requirement weight "muss (KO)": a value worth 0 rating points fails the profile.
inline constexpr int KnockOutWeight = 4;

// The factor of a requirement weight 0..4 in the evaluation: "muss (KO)" (4) counts 6.
double weightFactor(int weight);
// "unwichtig", "nice to have", "wichtig", "sehr wichtig", "muss (KO)"; empty outside 0..4.
QString weightLabel(int weight);

// The comparison and the GAP analysis: sets the answers of the chosen performance profiles against
// the requirement profile in memory and writes the evaluation grid of the workspace (mode 4) for
// the clicked node: per row the rating points ("Std.") and the weighted points ("Punktzahl") of
// every profile, the maximum, the total and the fulfilment degree, profiles placed from best to
// worst with knock-out failures last. The views format the grid afterwards.
class ComparisonAnalysis final : public workspace::ModeHandler {
public:
    static constexpr qint64 ChapterBackColor = workspace::rgbColor(0, 0, 160);
    static constexpr qint64 FeatureBackColor = workspace::rgbColor(224, 224, 224);
    static constexpr qint64 ValueBackColor = workspace::rgbColor(255, 255, 240);
    static constexpr qint64 White = workspace::rgbColor(255, 255, 255);
    static constexpr qint64 Black = 0;
    static constexpr qint64 RedHeader = workspace::rgbColor(255, 0, 0);
    static constexpr int HeaderRows = 2;
    static constexpr int MaxColumn = 2;

    ComparisonAnalysis(session::ProjectSession& session, workspace::Workspace& ws,
                       std::shared_ptr<const profiles::TextMeasure> measure = {});
    ~ComparisonAnalysis() override;
    ComparisonAnalysis(const ComparisonAnalysis&) = delete;
    ComparisonAnalysis& operator=(const ComparisonAnalysis&) = delete;

    // Whether a vendor profile was ticked in the profile selection; the actual-state profiles of a
    // GAP analysis take part without it.
    std::function<bool(qint64 profileKey)> isSelected;
    // Called at the end of every run that showed a grid (the window draws the chart from it).
    std::function<void()> shown;

    void nodeClick(workspace::TreeNode& node) override { treAnf_NodeClickAuswertung(&node); }

    // Runs the analysis for a node of the evaluation tree: "X0" shows nothing, "X1" and "K0" the
    // top-level chapters, "X2" every level with features and values, a chapter its sub-chapters or,
    // without sub-chapters, its features and values. 0 when a grid was built, -1 otherwise.
    int treAnf_NodeClickAuswertung(workspace::TreeNode* node);

    // What the last run left for the views, printing and the export.
    int firstDataRow() const { return HeaderRows; }
    int totalRow() const { return m_totalRow; }
    int fulfilmentRow() const { return m_fulfilmentRow; }
    int firstKoColumn() const { return m_firstKoColumn; }
    bool detailed() const { return m_detailed; }
    int profileCount() const { return m_profileCount; }
    // False when the last run was cancelled before every profile was computed: the grid holds only
    // the profiles computed so far.
    bool complete() const { return m_complete; }
    // GAP column 0 (AnbTyp 10) and 1 (AnbTyp 11): the "Punktzahl" column, -1 when absent.
    const std::array<int, 2>& gapColumns() const { return m_gapColumns; }
    // The requirement weight label of a feature value row, which the symbol view shows beside the
    // value; empty for other rows.
    QString weightLabelOfRow(int row) const;
    // Whether the row is a feature value weighted "muss (KO)".
    bool isKnockOutRow(int row) const;
    // Measures the texts of the grid (widths of the columns that must not cut them).
    const profiles::TextMeasure& measure() const { return *m_measure; }
    // The first chart column of the chart view; every run resets it.
    int firstChartColumn = 0;

    static double dblConvertString(const QString& value);
    // The whole percentage of a fulfilment text ("[KO] 75%" gives 75); 0 for an empty text.
    static double CalcEGrad(const QString& text);

private:
    struct Value;
    struct Feature;
    struct Section;
    struct Profile;
    struct Result;

    void reset();
    // Lays out the rows of the node and collects what each profile is computed from.
    bool plan(workspace::TreeNode* node);
    void planLevel(workspace::TreeNode* chapter);
    void planLeaf(qint64 chapterKey, bool showRows);
    int addRow(const QString& number, const QString& text);
    // The answers of every included profile, profile by profile in value order; false after an error.
    bool loadAnswers(const std::vector<Profile>& included, int allProfiles, std::vector<double>& answers,
                     std::vector<char>& given);
    Result compute(const double* answers, const char* given) const;
    double ratingPoints(const Value& v, double answer, bool isGiven) const;
    void writeGrid(const std::vector<Profile>& profiles, const std::vector<Result>& results,
                   const std::vector<int>& order);
    void formatTable();
    int place(std::vector<int>& order, std::vector<double>& placedValues, int& firstKo, double total,
              bool ko) const;

    session::ProjectSession& m_session;
    workspace::Workspace& m_ws;
    workspace::GridModel& m_grid;
    std::shared_ptr<const profiles::TextMeasure> m_measure;

    std::vector<Value> m_values;
    std::vector<Feature> m_features;
    std::vector<Section> m_sections;
    std::vector<double> m_lineMax;
    QHash<qint64, int> m_valueOfKey;
    std::vector<QString> m_weightLabels;
    bool m_detailed = false;
    int m_totalRow = -1;
    int m_fulfilmentRow = -1;
    int m_firstKoColumn = 0;
    int m_profileCount = 0;
    bool m_complete = true;
    std::array<int, 2> m_gapColumns{-1, -1};
};

} // namespace aw::evaluation
