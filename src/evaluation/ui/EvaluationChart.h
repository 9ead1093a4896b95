#pragma once

#include <QObject>
#include <QPointF>

#include <array>
#include <functional>
#include <memory>

QT_BEGIN_NAMESPACE
class QBarCategoryAxis;
class QBarSeries;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QValueAxis;
class QWidget;
QT_END_NAMESPACE

namespace aw::session {
class ProjectSession;
}
namespace aw::evaluation {
class ComparisonAnalysis;
}
namespace aw::profiles {
class TextMeasure;
}
namespace aw::workspace {
class Workspace;
struct WorkspaceLayout;
} // namespace aw::workspace

namespace aw::ui {

class WorkspaceWindow;

// The chart view of the evaluation: a bar per vendor profile of the evaluation grid, paged by 25,
// laid over the grid of the workspace window while the tab "Grafik" is selected; the actual-state
// profiles of a GAP analysis are horizontal lines across the plot with a label box.
class EvaluationChart final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EvaluationChart)

public:
    EvaluationChart(session::ProjectSession& session, workspace::Workspace& ws, evaluation::ComparisonAnalysis& analysis,
                    WorkspaceWindow& window);
    ~EvaluationChart() override;

    QChartView* view() const { return m_view; }
    QChart* chart() const { return m_chart; }
    // The bars of the vendor profiles; bars of knock-out failures are selected (their own colour).
    QBarSeries* series() const { return m_series; }
    // "<<" (0) and ">>" (1).
    QPushButton* moveButton(int index) const { return m_move.at(static_cast<size_t>(index)); }
    // Line, label box and label of actual-state profile 0 (AnbTyp 10) and 1 (AnbTyp 11).
    QWidget* line(int index) const { return m_lines.at(static_cast<size_t>(index)); }
    QWidget* labelBox(int index) const { return m_boxes.at(static_cast<size_t>(index)); }
    QLabel* label(int index) const { return m_labels.at(static_cast<size_t>(index)); }
    // Where a point of the chart (in its own coordinates) is in the grid frame.
    QPointF toFrame(const QPointF& chartPosition) const;

    // Fills the chart with the page at the analysis's first chart column and draws the lines of
    // the actual-state profiles.
    void showChart();
    void cmdChartMove_Click(int index);
    // Draws the line of an actual-state profile at its fulfilment degree; -1 covers the whole value
    // range (test mode).
    void IstProfilLinie(int index, double value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLines(QWidget* frame);
    void applyLayout(const workspace::WorkspaceLayout& layout);
    void hideChart();
    void hideLines();
    QString actualStateName(int index) const;

    session::ProjectSession& m_session;
    workspace::Workspace& m_ws;
    evaluation::ComparisonAnalysis& m_analysis;
    WorkspaceWindow& m_window;
    std::function<void()> m_previousShown;
    std::shared_ptr<const profiles::TextMeasure> m_measure;

    QChartView* m_view = nullptr;
    QChart* m_chart = nullptr;
    QBarSeries* m_series = nullptr;
    QLineSeries* m_knockOutSeries = nullptr;
    QBarCategoryAxis* m_categories = nullptr;
    QValueAxis* m_values = nullptr;
    std::array<QPushButton*, 2> m_move{};
    std::array<QWidget*, 2> m_lines{};
    std::array<QWidget*, 2> m_boxes{};
    std::array<QLabel*, 2> m_labels{};
    std::array<double, 2> m_actualState{-1, -1};
    bool m_visible = false;
    bool m_drawn = false;
    bool m_drawing = false;
};

} // namespace aw::ui
