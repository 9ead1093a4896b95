/*
 * Draws the fulfilment degrees of the profiles as a bar chart in the workspace window's frame,
 * with paging buttons and marker lines for two actual-state profiles. Two hooks drive it: the
 * analysis calls shown, which leads to showChart, and the window calls laidOut, which leads to
 * applyLayout. A layout has to make the chart visible first, as showChart returns at once while
 * m_visible is false; after a drawing, m_drawn lets later layouts redraw it. The marker lines are
 * plain widgets above the chart view, so they are placed after the chart has laid itself out.
 */
#include "evaluation/ui/EvaluationChart.h"

#include "base/Guard.h"
#include "core/Twips.h"
#include "evaluation/ComparisonAnalysis.h"
#include "evaluation/EvaluationViews.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileStore.h"
#include "session/ProjectSession.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceLayout.h"
#include "workspace/ui/WorkspaceWindow.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace aw::ui {

using core::pixelsToTwips;
using core::twipsToPixels;

namespace {

// Width and height are converted by themselves, not as the difference of two converted edges.
QRect toPixels(const workspace::TwipsRect& r) {
    return {twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width), twipsToPixels(r.height)};
}

QRect toPixels(const QRectF& twips) {
    return {twipsToPixels(qRound(twips.left())), twipsToPixels(qRound(twips.top())),
            twipsToPixels(qRound(twips.width())), twipsToPixels(qRound(twips.height()))};
}

int toTwips(double pixels) {
    return pixelsToTwips(qRound(pixels));
}

// setColor without a colour group covers active, inactive and disabled widgets alike. A Window
// colour shows on the lines and boxes because buildLines turns on autoFillBackground for them.
void setColours(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

// Bars of profiles that fail a knock-out criterion.
QColor knockOutColour() {
    return {160, 160, 160};
}

// Categories of a bar axis must differ; equal (cut) profile names get invisible endings.
QStringList distinct(const QStringList& labels) {
    QStringList out;
    QSet<QString> seen;
    for (QString label : labels) {
        // Three labels "A" become "A", "A" with one zero-width space and "A" with two, so that
        // bars and categories still match one to one.
        while (seen.contains(label)) {
            label += QChar(0x200B);
        }
        seen.insert(label);
        out << label;
    }
    return out;
}

} // namespace

EvaluationChart::EvaluationChart(session::ProjectSession& session, workspace::Workspace& ws,
                                 evaluation::ComparisonAnalysis& analysis, WorkspaceWindow& window)
    : m_session(session), m_ws(ws), m_analysis(analysis), m_window(window),
      m_measure(profiles::defaultTextMeasure()) {
    QWidget* frame = window.frame(0);

    m_chart = new QChart;
    m_chart->legend()->hide();
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_series = new QBarSeries(m_chart);
    m_series->setLabelsVisible(true);
    m_series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    // Series and axis both have to be in the chart before attachAxis can join them, hence the
    // order of addSeries, addAxis and attachAxis.
    m_chart->addSeries(m_series);
    m_categories = new QBarCategoryAxis(m_chart);
    m_chart->addAxis(m_categories, Qt::AlignBottom);
    m_series->attachAxis(m_categories);
    m_values = new QValueAxis(m_chart);
    m_values->setLabelFormat(QStringLiteral("%d"));
    m_values->setRange(0, 100);
    m_chart->addAxis(m_values, Qt::AlignLeft);
    m_series->attachAxis(m_values);
    m_values->setTitleText(QCoreApplication::translate("EvaluationViews", evaluation::ValueAxisTitle));
    m_categories->setTitleText(QCoreApplication::translate("EvaluationViews", evaluation::CategoryAxisTitle));
    // The knock-out bars are bars of the one series in a colour of their own; this empty series
    // only gives the legend its entry for them (a second bar series would narrow the bars).
    m_knockOutSeries = new QLineSeries(m_chart);
    m_knockOutSeries->setName(QCoreApplication::translate("EvaluationViews", evaluation::KnockOutLegend));
    m_knockOutSeries->setColor(knockOutColour());
    m_chart->addSeries(m_knockOutSeries);
    m_knockOutSeries->attachAxis(m_categories);
    m_knockOutSeries->attachAxis(m_values);
    m_chart->legend()->setMarkerShape(QLegend::MarkerShapeRectangle);

    // The view takes ownership of the chart, which is why m_chart was created without a parent.
    m_view = new QChartView(m_chart, frame);
    m_view->setObjectName(QStringLiteral("chrtAusw"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->hide();

    const QStringList captions{QStringLiteral("<<"), QStringLiteral(">>")};
    QSize buttonSize;
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(captions.at(i), frame);
        button->setObjectName(QStringLiteral("cmdChartMove%1").arg(i));
        button->hide();
        // i is captured by value, since the loop variable is gone when a click arrives.
        connect(button, &QPushButton::clicked, this, [this, i] { cmdChartMove_Click(i); });
        buttonSize = buttonSize.expandedTo(button->sizeHint());
        m_move[static_cast<size_t>(i)] = button;
    }
    // Tells the window, in twips, the larger size hint of the two buttons, so that one size fits
    // both.
    window.chartButtonWidth = pixelsToTwips(buttonSize.width());
    window.chartButtonHeight = pixelsToTwips(buttonSize.height());
    buildLines(frame);

    // The hooks come last because their handlers use the view, the buttons and the lines. A
    // handler already present is kept and runs before the chart is drawn.
    m_previousShown = analysis.shown;
    analysis.shown = [this] {
        if (m_previousShown) {
            m_previousShown();
        }
        showChart();
    };
    window.laidOut = [this](const workspace::WorkspaceLayout& layout) { applyLayout(layout); };
}

// Both hooks hold this and must not outlive the object; the earlier shown handler is put back.
EvaluationChart::~EvaluationChart() {
    m_analysis.shown = m_previousShown;
    m_window.laidOut = nullptr;
}

// Lines and boxes are children of the frame, like the chart view, so the positions from toFrame
// fit them and raise() can lift them above it. The event filter sits on the lines alone, so a
// click on a box does not start the test mode.
void EvaluationChart::buildLines(QWidget* frame) {
    const QStringList captions{tr("Ist-Profil Organisation"), tr("Ist-Profil System")};
    for (int i = 0; i < 2; ++i) {
        const auto at = static_cast<size_t>(i);
        m_lines[at] = new QWidget(frame);
        m_lines[at]->setObjectName(QStringLiteral("picIstProfilLine%1").arg(i));
        m_lines[at]->setAutoFillBackground(true);
        m_lines[at]->installEventFilter(this);
        m_boxes[at] = new QWidget(frame);
        m_boxes[at]->setObjectName(QStringLiteral("picIstProfil%1").arg(i));
        m_boxes[at]->setAutoFillBackground(true);
        m_labels[at] = new QLabel(captions.at(i), m_boxes[at]);
        m_labels[at]->setObjectName(QStringLiteral("lblIstProfil%1").arg(i));
    }
    hideLines();
}

// Places the view and the buttons without showing them; that is left to showChart.
void EvaluationChart::applyLayout(const workspace::WorkspaceLayout& layout) {
    if (!layout.chartVisible) {
        hideChart();
        return;
    }
    m_visible = true;
    const QRect rect = toPixels(layout.chart);
    // Has to be compared before setGeometry, after which both would be equal.
    const bool changed = m_view->geometry() != rect;
    m_view->setGeometry(rect);
    m_move[0]->setGeometry(toPixels(layout.chartPrevious));
    m_move[1]->setGeometry(toPixels(layout.chartNext));
    // The first drawing of a run comes from the analysis; later layouts redraw what is shown.
    if (m_drawn && changed) {
        showChart();
    }
}

// Clearing m_drawn makes later layouts wait for the analysis to draw again. Clearing m_visible
// also stops a showChart that is still handling events from placing further lines.
void EvaluationChart::hideChart() {
    m_visible = false;
    m_drawn = false;
    m_view->hide();
    m_move[0]->hide();
    m_move[1]->hide();
    hideLines();
    m_actualState = {-1, -1};
}

void EvaluationChart::hideLines() {
    for (int i = 0; i < 2; ++i) {
        m_lines[static_cast<size_t>(i)]->hide();
        m_boxes[static_cast<size_t>(i)]->hide();
    }
}

void EvaluationChart::showChart() {
    // processEvents below can deliver a layout or a click that leads back here; m_drawing makes
    // such a nested call return at once.
    if (!m_visible || m_drawing) {
        return;
    }
    m_drawing = true;
    base::guarded(m_session.errors, "frmAnforderungsprofil.ShowChart", [&] {
        hideLines();
        const evaluation::ChartPage page =
            evaluation::ShowChart(m_analysis, m_ws.grid, *m_measure, m_analysis.firstChartColumn);
        m_actualState = page.actualState;
        m_move[0]->setEnabled(page.previousEnabled);
        m_move[1]->setEnabled(page.nextEnabled);
        // Here the buttons are shown but not hidden again; hideChart does that.
        if (page.buttonsVisible) {
            m_move[0]->show();
            m_move[1]->show();
        }

        // clear() deletes the old bar set, so each drawing creates a new one, which append() then
        // hands to the series.
        m_series->clear();
        auto* bars = new QBarSet(QString());
        bars->setLabelColor(Qt::black);
        // A bar set has one colour for its normal bars and another for selected ones, so the
        // knock-out bars get theirs by being selected.
        bars->setSelectedColor(knockOutColour());
        double highest = 0;
        bool anyKnockOut = false;
        for (size_t i = 0; i < page.values.size(); ++i) {
            bars->append(page.values[i]);
            highest = std::max(highest, page.values[i]);
            if (i < page.knockedOut.size() && page.knockedOut[i]) {
                bars->selectBar(static_cast<int>(i));
                anyKnockOut = true;
            }
        }
        m_series->append(bars);
        // Legend markers belong to the bar sets, so the new set brings a visible one that has to
        // be hidden again. The entry of m_knockOutSeries is then the one left.
        for (QLegendMarker* marker : m_chart->legend()->markers(m_series)) {
            marker->setVisible(false);
        }
        m_chart->legend()->setVisible(anyKnockOut);
        m_categories->clear();
        // Names that do not fit side by side are turned upright rather than elided; upright, a name
        // is cut only where it would take more than a third of the chart's height, and its
        // knock-out mark stays.
        const QFontMetrics metrics(m_categories->labelsFont());
        int widest = 0;
        for (const QString& label : page.labels) {
            widest = std::max(widest, metrics.horizontalAdvance(label));
        }
        // The labels share four fifths of the view's width: 1000 pixels and 5 labels leave 160
        // each. The test for an empty list comes first and prevents a division by zero.
        const bool fits = page.labels.isEmpty() || widest <= m_view->width() * 4 / 5 / page.labels.size();
        QStringList labels = page.labels;
        if (!fits) {
            // The measure and the room use the same resolution, otherwise the widths could not be
            // compared. max() keeps at least one pixel of room in a very low view.
            const profiles::FontTextMeasure measure(m_categories->labelsFont(), m_view->logicalDpiY());
            const int room = core::pixelsToTwips(std::max(1, m_view->height() / 3), m_view->logicalDpiY());
            for (QString& label : labels) {
                label = evaluation::CheckAnbieterText(measure, label, room);
            }
        }
        // Made distinct after the cut, because cutting can turn two different long names into the
        // same text.
        m_categories->append(distinct(labels));
        m_categories->setLabelsAngle(fits ? 0 : -90);
        // The axis ends at 100 unless a bar is higher, and then at the next full ten: 104 gives
        // ceil(10.4) * 10 = 110.
        m_values->setRange(0, highest > 100 ? std::ceil(highest / 10) * 10 : 100);
        m_chart->setTitle(evaluation::chartTitle(m_ws.profileType == profiles::ActualStateOrganisation,
                                                 m_ws.evaluationNodeText));

        m_view->show();
        m_view->raise();
        m_move[0]->raise();
        m_move[1]->raise();
        m_drawn = true;
        // The lines are placed from the plot area: let the chart lay itself out first.
        for (int i = 0; i < 11; ++i) {
            m_session.ui.processEvents();
        }
        if (m_chart->layout()) {
            m_chart->layout()->activate();
        }
        // The event handling above and inside IstProfilLinie can hide the chart, so m_visible is
        // tested before each line. A value of -1 means that the profile is absent.
        for (int i = 0; i < 2 && m_visible; ++i) {
            if (m_actualState[static_cast<size_t>(i)] != -1) {
                IstProfilLinie(i, m_actualState[static_cast<size_t>(i)]);
            }
        }
    });
    // Reset after the guarded call instead of inside its body, so it does not depend on the body
    // reaching its end.
    m_drawing = false;
}

void EvaluationChart::cmdChartMove_Click(int index) {
    base::guarded(m_session.errors, "frmAnforderungsprofil.cmdChartMove_Click", [&] {
        // Stored before drawing, because showChart reads the start of the page from the analysis.
        m_analysis.firstChartColumn =
            evaluation::cmdChartMove_Click(index, m_analysis.firstChartColumn, m_ws.grid.cols());
        showChart();
    });
}

// Goes from chart to scene to viewport coordinates, then adds the viewport's offset in the view's
// parent. That parent is the frame holding the marker lines, so the result can be used for their
// geometry.
QPointF EvaluationChart::toFrame(const QPointF& chartPosition) const {
    const QPointF inViewport = m_view->viewportTransform().map(m_chart->mapToScene(chartPosition));
    return inViewport + QPointF(m_view->viewport()->mapTo(m_view->parentWidget(), QPoint(0, 0)));
}

QString EvaluationChart::actualStateName(int index) const {
    const workspace::GridModel& grid = m_ws.grid;
    for (int c = 0; c < grid.cols(); ++c) {
        if (grid.colData(c) == 10 + index) {
            return grid.text(0, c);
        }
    }
    return {};
}

// Reads the plot area as it is now, so the chart has to be laid out before the call. The pixel
// rows of the axis ends are converted to twips, and evaluation::IstProfilLinie places the value
// between them.
void EvaluationChart::IstProfilLinie(int index, double value) {
    const auto at = static_cast<size_t>(index);
    base::guarded(m_session.errors, "frmAnforderungsprofil.IstProfilLinie", [&] {
        m_session.progress.WaitDoIt(10);
        const double axisMinimum = std::round(m_values->min());
        const double axisMaximum = std::round(m_values->max());
        m_session.progress.WaitProgress(1);
        const QRectF plot = m_chart->plotArea();
        m_session.progress.WaitProgress(2);
        const double left = toFrame(plot.topLeft()).x();
        const double right = toFrame(plot.topRight()).x();
        m_session.progress.WaitProgress(3);
        // Just the y of the mapped point is used, so x may be 0. The axis maximum gives the top
        // because pixel rows count downwards.
        const double top = toFrame(m_chart->mapToPosition(QPointF(0, axisMaximum), m_series)).y();
        m_session.progress.WaitProgress(5);
        const double bottom = toFrame(m_chart->mapToPosition(QPointF(0, axisMinimum), m_series)).y();
        m_session.progress.WaitProgress(7);
        const QRectF bounds(QPointF(toTwips(left), toTwips(top)), QPointF(toTwips(right), toTwips(bottom)));
        const evaluation::MarkerLine marker =
            evaluation::IstProfilLinie(bounds, toTwips(right), axisMinimum, axisMaximum, value);
        // The progress display started above has to be hidden on this early way out too.
        if (!marker.valid) {
            m_session.progress.hide();
            m_session.errors.intShowError(0, tr("Interner Fehler: Wertebereich ist ungültig."),
                                          QStringLiteral("*Thread frmAnforderungsprofil.IstProfilLinie"));
            return;
        }

        QWidget* line = m_lines[at];
        QWidget* box = m_boxes[at];
        QLabel* label = m_labels[at];
        line->setGeometry(toPixels(marker.line));
        // The line is shown before the message, so that the filled area can be seen while the
        // message is open.
        if (value == -1) {
            line->show();
            line->raise();
            m_session.progress.hide();
            m_session.ui.message(tr("Testmodus: Die gesamte Grafik sollte jetzt ausgefüllt sein. Wichtig für "
                                    "die Berechnung der Position ist die Höhe."));
        } else {
            const QColor back = index == 0 ? QColor(0, 0, 160) : QColor(255, 0, 0);
            setColours(line, QPalette::Window, back);
            setColours(box, QPalette::Window, back);
            setColours(label, QPalette::WindowText, index == 0 ? QColor(Qt::white) : QColor(Qt::black));
            // The label shows the value limited to the axis, as a whole number: on an axis from 0
            // to 100, 87.6 gives 88 and 112.4 gives 100.
            const double shown = std::clamp(value, axisMinimum, axisMaximum);
            label->setText(QLatin1Char(' ') + actualStateName(index) + QStringLiteral(" - ") +
                           QString::number(qRound(shown)) + QLatin1Char(' '));
            // The label has to take the size of its new text before its width and height are read
            // for the box.
            label->adjustSize();
            label->move(0, twipsToPixels(25));
            const int boxWidth = pixelsToTwips(label->width());
            // The extra 50 twips leave 25 above the label, where it was moved to, and 25 below it.
            const int boxHeight = pixelsToTwips(label->height()) + 50;
            const QRectF l = marker.line;
            // The first profile's box sits at the left end of its line and the second's at the
            // right end, which keeps them apart when both values are close.
            const double boxLeft = index == 0 ? l.left() : l.right() - boxWidth;
            // Centres the box on the line: a line at 1000 with height 40 and a box of height 350
            // give 1000 + 20 - 175 = 845.
            const double boxTop = l.top() + l.height() / 2 - boxHeight / 2.0;
            box->setGeometry(twipsToPixels(qRound(boxLeft)), twipsToPixels(qRound(boxTop)), label->width(),
                             twipsToPixels(boxHeight));
        }
        line->show();
        line->raise();
        box->show();
        box->raise();
        m_session.progress.hide();
        m_session.ui.processEvents();
    });
}

bool EvaluationChart::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // The mask ignores other modifiers such as the keypad flag but keeps Alt, so Shift+Ctrl
        // matches while Shift+Ctrl+Alt does not.
        const auto mods = static_cast<QMouseEvent*>(event)->modifiers() &
                          (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        for (int i = 0; i < 2; ++i) {
            if (watched == m_lines[static_cast<size_t>(i)] &&
                mods == (Qt::ShiftModifier | Qt::ControlModifier)) {
                // -1 starts the test mode for the clicked line; returning true ends the handling
                // of the click here.
                IstProfilLinie(i, -1);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace aw::ui
