#pragma once

#include "evaluation/Sensitivity.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTableWidget;
class QGridLayout;

namespace aw::evaluation {
class ComparisonAnalysis;
}
namespace aw::workspace {
class Workspace;
}

namespace aw::ui {

class WorkspaceWindow;

// The evaluation's view "Sensitivität": a weight multiplier per top-level chapter (slider and spin
// box, 0 to 300 %), the ranking of the compared vendors recomputed at every change with the
// vendors whose place changed marked, and the table "Stabilität des Ergebnisses". It lies over the
// evaluation's frame while that view is chosen; it is there for the compressed comparison
// ("Gesamtauswertung komprimiert") and tells so otherwise. The multipliers change no stored weight.
class SensitivityView final : public QWidget {
    Q_OBJECT

public:
    // The evaluation's view tab of the sensitivity.
    static constexpr int ViewTab = 3;

    SensitivityView(workspace::Workspace& ws, evaluation::ComparisonAnalysis& analysis,
                    WorkspaceWindow& window);
    ~SensitivityView() override;

    // Shows the view for the last run when its tab is chosen, else hides it; called after every
    // run of the analysis.
    void refresh();

    // The multipliers in percent, one per chapter.
    std::vector<int> multipliers() const;
    void setMultiplier(int chapter, int percent);
    // The ranking as shown: per place the vendor's name, its total and whether its place changed.
    struct Place {
        QString name;
        double total = 0;
        bool moved = false;
    };
    std::vector<Place> ranking() const;
    // What the print and the export take: the multipliers, the ranking at them and the stability
    // table; empty without a compressed comparison.
    std::vector<core::PlainTable> tables() const;
    // The stability table of the last run; empty without a compressed comparison.
    const evaluation::PlainTable& stability() const { return m_stability; }
    // "Auf Anforderungsprofil übertragen…": the multipliers of the chapters by their keys.
    std::function<void(const std::vector<std::pair<qint64, double>>& multipliers)> transferRequested;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void recompute();
    void showTable(QTableWidget* table, const evaluation::PlainTable& content);

    workspace::Workspace& m_ws;
    evaluation::ComparisonAnalysis& m_analysis;
    WorkspaceWindow& m_window;

    std::shared_ptr<const evaluation::ComparisonResult> m_result;
    std::optional<evaluation::Sensitivity> m_sensitivity;
    std::vector<int> m_baseOrder;
    evaluation::PlainTable m_stability;
    std::vector<Place> m_ranking;
    evaluation::PlainTable m_rankingContent;

    QLabel* m_notice = nullptr;
    QWidget* m_content = nullptr;
    QGridLayout* m_sliders = nullptr;
    std::vector<QLabel*> m_labels;
    std::vector<QSlider*> m_sliderList;
    std::vector<QSpinBox*> m_spins;
    QTableWidget* m_rankingTable = nullptr;
    QTableWidget* m_stabilityTable = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_transfer = nullptr;
};

} // namespace aw::ui
