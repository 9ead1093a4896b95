/*
 * Lets the user weight the chapters of a comparison by percent and shows at once how the ranking
 * of the vendors reacts. refresh decides whether the view is shown and has rebuild create a slider
 * and a spin box per chapter for the latest result. A change of either goes through setMultiplier,
 * which keeps the pair equal and calls recompute for totals, ranking and marks. The spin boxes
 * hold the current multipliers; ranking(), tables() and the transfer deliver what was computed or
 * set last. The stability table depends on the result alone and is made once per rebuild.
 */
#include "evaluation/ui/SensitivityView.h"

#include "core/Numbers.h"
#include "core/ProfileTypes.h"
#include "evaluation/ComparisonAnalysis.h"
#include "workspace/Mode.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspaceWindow.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace aw::ui {

namespace {

// Upper end of sliders and spin boxes in percent; a largest multiplier of 3 gives 300.
constexpr int MaxPercent = static_cast<int>(evaluation::Sensitivity::MaxMultiplier * 100);

QTableWidget* newTable(QWidget* parent, const QString& name) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(name);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

} // namespace

// The view is a child of the window's frame 0, so parentWidget() is that frame in the filter and
// in refresh.
SensitivityView::SensitivityView(workspace::Workspace& ws, evaluation::ComparisonAnalysis& analysis,
                                 WorkspaceWindow& window)
    : QWidget(window.frame(0)), m_ws(ws), m_analysis(analysis), m_window(window) {
    setObjectName(QStringLiteral("picSensitivitaet"));
    setAutoFillBackground(true);
    hide();
    // It covers the whole frame, whatever size the window's layout gives it.
    parentWidget()->installEventFilter(this);

    m_notice = new QLabel(tr("Die Sensitivität gibt es für die Gesamtauswertung komprimiert der "
                             "Vergleichsanalyse."),
                          this);
    m_notice->setObjectName(QStringLiteral("lblSensitivitaetHinweis"));
    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignCenter);

    m_content = new QWidget(this);
    auto* weights = new QWidget(m_content);
    m_sliders = new QGridLayout(weights);
    m_reset = new QPushButton(tr("Alle auf &100 %"), m_content);
    m_reset->setObjectName(QStringLiteral("cmdAlleHundert"));
    m_transfer = new QPushButton(tr("Auf Anforderungsprofil &übertragen…"), m_content);
    m_transfer->setObjectName(QStringLiteral("cmdUebertragen"));
    // Goes through setMultiplier, so slider, spin box and ranking stay in step.
    connect(m_reset, &QPushButton::clicked, this, [this] {
        for (int c = 0; c < static_cast<int>(m_spins.size()); ++c) {
            setMultiplier(c, 100);
        }
    });
    connect(m_transfer, &QPushButton::clicked, this, [this] {
        if (!transferRequested || !m_sensitivity) {
            return;
        }
        // Spin boxes and chapters share their index, so percents[c] belongs to chapters()[c].
        // Chapters left at 100 are handed over too, as 1.0; 150 becomes 1.5.
        std::vector<std::pair<qint64, double>> chosen;
        const std::vector<int> percents = multipliers();
        for (size_t c = 0; c < percents.size(); ++c) {
            chosen.emplace_back(m_sensitivity->chapters()[c].key, percents[c] / 100.0);
        }
        transferRequested(chosen);
    });
    m_rankingTable = newTable(m_content, QStringLiteral("tblRangfolge"));
    m_stabilityTable = newTable(m_content, QStringLiteral("tblStabilitaet"));

    auto* weightsScroll = new QScrollArea(m_content);
    weightsScroll->setWidget(weights);
    weightsScroll->setWidgetResizable(true);
    weightsScroll->setFrameShape(QFrame::NoFrame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_reset);
    buttons->addWidget(m_transfer);
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Gewicht der Kapitel"), m_content));
    left->addWidget(weightsScroll, 1);
    left->addLayout(buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("Rangfolge"), m_content));
    right->addWidget(m_rankingTable, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 3);
    top->addLayout(right, 2);
    auto* layout = new QVBoxLayout(m_content);
    layout->addLayout(top, 3);
    layout->addWidget(new QLabel(tr("Stabilität des Ergebnisses"), m_content));
    layout->addWidget(m_stabilityTable, 2);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Both widgets share the layout, and rebuild shows exactly one of them: the notice without a
    // usable result, else the content.
    outer->addWidget(m_notice);
    outer->addWidget(m_content);
}

SensitivityView::~SensitivityView() = default;

// Follows the size of the frame. The event is passed on to the base class, so the frame still gets
// its own resize.
bool SensitivityView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void SensitivityView::refresh() {
    // All three conditions are needed: the workspace is visible, it is in evaluation mode and the
    // sensitivity tab is selected. Otherwise nothing is rebuilt.
    const bool chosen =
        m_ws.visible && m_ws.activeMode == workspace::Mode::Evaluation && m_ws.viewTab[0] == ViewTab;
    if (!chosen) {
        hide();
        return;
    }
    rebuild();
    setGeometry(parentWidget()->rect());
    show();
    raise();
}

// Starts over from the analysis's current result, which also sets all multipliers back to 100 %.
void SensitivityView::rebuild() {
    const std::vector<evaluation::SensitivityChapter> chapters = m_analysis.sensitivityChapters();
    const std::shared_ptr<const evaluation::ComparisonResult> result = m_analysis.result();
    const bool gap = m_ws.profileType == core::ActualStateOrganisation;
    // Without chapters, or for an actual-state profile, the result stays null and the rest of the
    // class treats the view as empty. The shared pointer keeps the result alive for recompute.
    m_result = !chapters.empty() && !gap ? result : nullptr;
    m_notice->setVisible(!m_result);
    m_content->setVisible(m_result != nullptr);
    // Deleting a widget also takes it out of the grid layout. The pointer lists are cleared right
    // after, before anything can read them.
    for (QWidget* w : m_labels) {
        delete w;
    }
    for (QWidget* w : m_sliderList) {
        delete w;
    }
    for (QWidget* w : m_spins) {
        delete w;
    }
    m_labels.clear();
    m_sliderList.clear();
    m_spins.clear();
    m_sensitivity.reset();
    m_stability = {};
    if (!m_result) {
        m_ranking.clear();
        return;
    }
    m_sensitivity.emplace(*m_result, chapters);
    // The order at 100 % for all chapters, against which recompute tells who has moved.
    m_baseOrder = m_result->order;
    QWidget* holder = m_sliders->parentWidget();
    for (int c = 0; c < static_cast<int>(chapters.size()); ++c) {
        auto* label = new QLabel(chapters[static_cast<size_t>(c)].number + QLatin1Char(' ') +
                                     chapters[static_cast<size_t>(c)].text,
                                 holder);
        auto* slider = new QSlider(Qt::Horizontal, holder);
        slider->setObjectName(QStringLiteral("sldGewicht%1").arg(c));
        slider->setRange(0, MaxPercent);
        slider->setValue(100);
        slider->setPageStep(10);
        auto* spin = new QSpinBox(holder);
        spin->setObjectName(QStringLiteral("txtGewicht%1").arg(c));
        spin->setRange(0, MaxPercent);
        spin->setValue(100);
        spin->setSuffix(QStringLiteral(" %"));
        // Connected after the start values are set, so building the rows triggers no
        // recomputation. The captured index stays right because slider and spin box are deleted
        // together with the lists it points into.
        connect(slider, &QSlider::valueChanged, this, [this, c](int value) { setMultiplier(c, value); });
        connect(spin, &QSpinBox::valueChanged, this, [this, c](int value) { setMultiplier(c, value); });
        m_sliders->addWidget(label, c, 0);
        m_sliders->addWidget(slider, c, 1);
        m_sliders->addWidget(spin, c, 2);
        m_labels.push_back(label);
        m_sliderList.push_back(slider);
        m_spins.push_back(spin);
    }
    m_sliders->setColumnStretch(1, 1);
    m_stability = evaluation::stabilityTable(*m_sensitivity, *m_result);
    showTable(m_stabilityTable, m_stability);
    recompute();
}

std::vector<int> SensitivityView::multipliers() const {
    std::vector<int> percents;
    for (const QSpinBox* spin : m_spins) {
        percents.push_back(spin->value());
    }
    return percents;
}

// The single way to change a multiplier, used by both controls and the reset button. An index
// without a chapter is ignored.
void SensitivityView::setMultiplier(int chapter, int percent) {
    if (chapter < 0 || chapter >= static_cast<int>(m_spins.size())) {
        return;
    }
    const auto at = static_cast<size_t>(chapter);
    // Without the blockers, setting one control would signal the other and come back here,
    // recomputing several times for one change.
    const QSignalBlocker blockSlider(m_sliderList[at]);
    const QSignalBlocker blockSpin(m_spins[at]);
    // Both controls limit the value to their range, so 350 ends up as MaxPercent; multipliers()
    // then reads the limited value.
    m_sliderList[at]->setValue(percent);
    m_spins[at]->setValue(percent);
    recompute();
}

std::vector<SensitivityView::Place> SensitivityView::ranking() const {
    return m_ranking;
}

// Derives totals and order from the current multipliers. The old ranking is emptied first, so that
// without a sensitivity nothing outdated remains.
void SensitivityView::recompute() {
    m_ranking.clear();
    m_rankingContent = {};
    if (!m_sensitivity) {
        return;
    }
    std::vector<double> factors;
    for (const int percent : multipliers()) {
        factors.push_back(percent / 100.0);
    }
    const std::vector<double> totals = m_sensitivity->totals(factors);
    const std::vector<int> order = m_sensitivity->ranking(factors);
    evaluation::PlainTable table;
    table.captions = {tr("Platz"), tr("Anbieter"), tr("Punktzahl"), tr("Platz bei 100 %")};
    for (size_t place = 0; place < order.size(); ++place) {
        const auto profile = static_cast<size_t>(order[place]);
        const evaluation::ComparisonResult::Column& column = m_result->columns[profile];
        // The zero-based place at 100 %. With a base order of 2, 0, 1 and a new order of 0, 2, 1,
        // vendor 0 is now at place 0 and was at 1: it counts as moved and shows "2" as its former
        // place. Vendor 1 stays at place 2 and its last cell remains empty.
        const auto before =
            std::find(m_baseOrder.begin(), m_baseOrder.end(), order[place]) - m_baseOrder.begin();
        const bool moved = static_cast<size_t>(before) != place;
        const QString name =
            column.knockedOut ? column.profile.name + QStringLiteral(" [KO]") : column.profile.name;
        m_ranking.push_back({name, totals[profile], moved});
        table.rows.push_back({QString::number(place + 1), name, core::numberText(totals[profile], 1),
                              moved ? QString::number(before + 1) : QString()});
    }
    table.title = tr("Rangfolge");
    m_rankingContent = table;
    showTable(m_rankingTable, table);
    for (int row = 0; row < m_rankingTable->rowCount(); ++row) {
        // Table rows and m_ranking were filled in the same loop, so they share the index. The
        // marks come after showTable, which replaces the items that would carry them.
        if (m_ranking[static_cast<size_t>(row)].moved) {
            for (int c = 0; c < m_rankingTable->columnCount(); ++c) {
                QTableWidgetItem* item = m_rankingTable->item(row, c);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setBackground(QColor(0xFF, 0xF1, 0x9E));
            }
        }
    }
}

// Builds the weights from the spin boxes at the time of the call; ranking and stability are the
// contents shown last. As each change recomputes the ranking, the three tables fit together.
std::vector<core::PlainTable> SensitivityView::tables() const {
    if (!m_sensitivity) {
        return {};
    }
    core::PlainTable weights;
    weights.title = tr("Gewicht der Kapitel");
    weights.captions = {tr("Nr."), tr("Kapitel"), tr("Gewicht")};
    const std::vector<int> percents = multipliers();
    for (size_t c = 0; c < percents.size(); ++c) {
        const evaluation::SensitivityChapter& chapter = m_sensitivity->chapters()[c];
        weights.rows.push_back({chapter.number, chapter.text, QStringLiteral("%1 %").arg(percents[c])});
    }
    return {weights, m_rankingContent, m_stability};
}

void SensitivityView::showTable(QTableWidget* table, const evaluation::PlainTable& content) {
    // Removes the old items along with their bold type and background, so no mark of an earlier
    // ranking survives.
    table->clear();
    table->setColumnCount(static_cast<int>(content.captions.size()));
    table->setHorizontalHeaderLabels(content.captions);
    table->setRowCount(static_cast<int>(content.rows.size()));
    for (int r = 0; r < static_cast<int>(content.rows.size()); ++r) {
        const QStringList& cells = content.rows[static_cast<size_t>(r)];
        for (int c = 0; c < cells.size(); ++c) {
            table->setItem(r, c, new QTableWidgetItem(cells.at(c)));
        }
    }
    table->resizeColumnsToContents();
}

} // namespace aw::ui
