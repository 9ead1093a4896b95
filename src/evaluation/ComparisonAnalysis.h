#pragma once

#include "evaluation/ComparisonResult.h"
#include "evaluation/Explanation.h"
#include "evaluation/Sensitivity.h"
#include "workspace/GridModel.h"
#include "workspace/ModeHandler.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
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

class EvaluationCells;
class EvaluationStore;

// What a comparison evaluates, as the workspace, the command line, printing and the export ask
// for it. The requirement profile is the one loaded into the workspace's checklist.
struct ComparisonRequest {
    // "X1" the top-level chapters, "X2" every level with features and values, "K<key>" a chapter
    // ("K0" like "X1").
    QString node;
    // A GAP analysis: the actual-state profiles take part besides the selected vendors.
    bool gap = false;
    // Whether a vendor profile was ticked.
    std::function<bool(qint64 profileKey)> isSelected;
};

// The requirement weight "muss (KO)": a value worth 0 rating points fails the profile.
inline constexpr int KnockOutWeight = 4;

// The factor of a requirement weight 0..4 in the evaluation: "muss (KO)" (4) counts 6.
double weightFactor(int weight);
// "unwichtig", "nice to have", "wichtig", "sehr wichtig", "muss (KO)"; empty outside 0..4.
QString weightLabel(int weight);

// The comparison and the GAP analysis in three steps: the profiles and answers are read from the
// project (EvaluationStore), computed into a result table (computeComparison) and shown in the
// evaluation grid of the workspace (mode 4): per row the rating points ("Std.") and the weighted
// points ("Punktzahl") of every profile, the maximum, the total and the fulfilment degree, profiles
// placed from best to worst with knock-out failures last. The profile columns of the grid read
// from the result table. Switching the view shows the last result again; the views format the grid
// afterwards.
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
    // Leaving the analysis (or entering it anew) releases the last result.
    void treeCleared() override;

    // Runs the analysis with explicit arguments and shows its table (the symbol view when symbols
    // is set). 0 when a grid was built, -1 otherwise.
    int run(const ComparisonRequest& request, bool symbols = false);
    // Whether the evaluation tree has a node of the key: "X1", "X2", "K0" or a chapter evaluated
    // below evaluated chapters.
    bool hasNode(const QString& key) const;
    // The numbers of the last run; null before any run or when no profile took part.
    std::shared_ptr<const ComparisonResult> result() const;
    // The whole name of the profile shown in a grid column, with " [KO]" for a knock-out failure
    // (the header may show it cut); empty for another column.
    QString columnTitle(int column) const;
    // The top-level chapters of the last run when it was the compressed comparison ("X1" or
    // "K0"), in the order of its rows; empty otherwise.
    std::vector<SensitivityChapter> sensitivityChapters() const;
    // "Auf Anforderungsprofil übertragen…": after a question, a copy of the requirement profile in
    // which every weight of a chapter's values is multiplied by the chapter's multiplier (keys of
    // the last compressed run's chapters) and rounded to the nearest weight; knock-out criteria
    // stay. The new profile's key, or -1 when the user declined or there was nothing to copy.
    qint64 transferMultipliers(const std::vector<std::pair<qint64, double>>& chapterMultipliers);
    // The weight nearest to a weight's factor times the multiplier; "muss (KO)" stays.
    static int scaledWeight(int weight, double multiplier);
    // How the cell of the last run's table came about: a profile's "Std." or "Punktzahl" cell of
    // a data row (grid row and column as the table shows them); none for any other cell.
    std::optional<Explanation> explain(int gridRow, int gridColumn) const;
    // Whether explain has an explanation for the cell, without making it.
    bool canExplain(int gridRow, int gridColumn) const {
        return explainedCell(gridRow, gridColumn).has_value();
    }
    // The explanation of a profile's total (profileKey) or of a chapter's row ("K<key>") of the
    // last run; none when the profile did not take part or the chapter has no row.
    std::optional<Explanation> explainProfile(qint64 profileKey, const QString& node = QString()) const;
    // How often the analysis read the project (profiles and answers) so far.
    int storeReads() const { return m_storeReads; }
    // The cells of the profile columns that the grid reads; null without profiles.
    EvaluationCells* cells() const { return m_cells.get(); }

    // Runs the analysis for a node of the evaluation tree, or shows the last result again when only
    // the view changed: "X0" shows nothing, "X1" and "K0" the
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
    struct Run;
    struct PlanRow;

    void reset();
    // The profile (as computed) and result row of a profile cell of the last run's table.
    std::optional<std::pair<int, int>> explainedCell(int gridRow, int gridColumn) const;
    // The explanation of a profile (as computed) in a row of the result, -1 for the total.
    Explanation explainRow(int profile, int row) const;
    // The profiles in name order, and those of them that take part.
    std::vector<ComparedProfile> includedProfiles(EvaluationStore& store, const ComparisonRequest& request,
                                                  int& allProfiles);
    // Lays out the rows of the chapter and collects what each profile is computed from.
    void plan(Run& run, qint64 chapterKey);
    void planLevel(Run& run, qint64 chapterKey);
    void planLeaf(Run& run, qint64 chapterKey, bool showRows);
    void planFeature(Run& run, int feature, int featureCount, bool showRows);
    const ComparisonPlan::Value& planValue(Run& run, int catalogRow, int system, int valueCount,
                                           bool showRows);
    int addRow(Run& run, const QString& number, const QString& text);
    // The answers of every included profile; false after an error or when cancelled before the end.
    bool loadAnswers(EvaluationStore& store, const Run& run, int allProfiles, AnswerTable& table);
    // Computes the loaded answers with the progress window.
    void compute(Run& run, const AnswerTable& answers);
    // Writes the grid of the run: rows, maxima, profile columns, formats and views.
    void show(bool symbols);
    void writeHeader();
    void writeRows();
    void writeGrid();
    void formatTable();
    void finishRun(int result);

    session::ProjectSession& m_session;
    workspace::Workspace& m_ws;
    workspace::GridModel& m_grid;
    std::shared_ptr<const profiles::TextMeasure> m_measure;

    std::unique_ptr<Run> m_run;
    std::shared_ptr<EvaluationCells> m_cells;
    std::vector<QString> m_weightLabels;
    int m_storeReads = 0;
    bool m_detailed = false;
    int m_totalRow = -1;
    int m_fulfilmentRow = -1;
    int m_firstKoColumn = 0;
    int m_profileCount = 0;
    bool m_complete = true;
    std::array<int, 2> m_gapColumns{-1, -1};
};

} // namespace aw::evaluation
