/*
 * Drives the evaluation chart through a project file and a shown window and compares it with the
 * grid behind it. The fixture writes and opens the project, then builds workspace, analysis,
 * window and chart on top of each other; run fills the grid and draws the chart. Helpers take the
 * expected degrees from the grid and the drawn values or pixel rows from the chart, so a test
 * fails when the two drift apart. The tests cover paging, the actual-state lines, the plain
 * comparison and the marking of knock-out failures.
 */
#include "evaluation/ui/EvaluationChart.h"

#include "AppFixture.h"
#include "ChecklistBuilder.h"
#include "core/EntryCodes.h"
#include "core/ParameterKeys.h"
#include "core/ProfileTypes.h"
#include "core/Twips.h"
#include "evaluation/ComparisonAnalysis.h"
#include "profiles/EntryGrid.h"
#include "session/ProjectOpener.h"
#include "store/Parameters.h"
#include "workspace/Mode.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspaceWindow.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <memory>

namespace aw::ui {

namespace {

using evaluation::ComparisonAnalysis;

// 30 vendor profiles answering one value rated in points (maximum 10) with 0..10 points, so that
// the chart needs two pages, and the two actual-state profiles at 0 % and 100 %.
class EvaluationChartTest : public test::AppFixture {
protected:
    EvaluationChartTest() {
        openParameters();
        session.project.path = env.makeProject(QStringLiteral("grafik.awx"));
        {
            // The block drops the database handle before KatalogOeffnen opens the same project, so
            // everything build writes is in place by then.
            auto db = store::Database::open(session.project.path, false, false);
            store::saveParameter(*db, false, core::ProjectParameter::RatingSystem, QStringLiteral("0"));
            build(*db);
        }
        workspace = std::make_unique<workspace::Workspace>(session);
        EXPECT_EQ(session::KatalogOeffnen(session), 0);
        analysis = std::make_unique<ComparisonAnalysis>(
            session, *workspace, std::make_shared<profiles::FixedTextMeasure>(100, 264, 195));
        // Accepts whatever profile id it is asked about, so no profile is left out by the
        // selection.
        analysis->isSelected = [](qint64) { return true; };
        window = std::make_unique<WorkspaceWindow>(session, *workspace);
        chart = std::make_unique<EvaluationChart>(session, *workspace, *analysis, *window);
        // The fixed size gives the pixel checks a stable layout. Showing the window is required:
        // Qt reports a child widget as not visible while its parent window is hidden, and the
        // visibility checks would fail.
        window->resize(1200, 700);
        window->show();
    }
    // The chart is built from the window, so it has to go first. The members are declared in an
    // order that would destroy them in the same sequence; keep both in step when adding one.
    ~EvaluationChartTest() override {
        chart.reset();
        window.reset();
    }

    void build(store::Database& db) {
        test::ChecklistBuilder b(db);
        // The value sits at the end of a chain of chapter, part and feature, each added under the
        // id returned by the call before.
        const qint64 chapter = b.add(0, 1, aw::core::EntryCode::RatedChapter, QStringLiteral("1. Kapitel A"));
        const qint64 part =
            b.add(chapter, 1, aw::core::EntryCode::RatedChapter, QStringLiteral("1.1. Teil A1"));
        const qint64 feature =
            b.add(part, 1, aw::core::EntryCode::StandardFeature, QStringLiteral("1.1.1. Standard"));
        const qint64 value = b.add(feature, 1, aw::core::EntryCode::RatedValue, QStringLiteral("v1"));
        // Both requirement profiles rate the same value and differ only in its requirement: "2"
        // lets nobody fail, "4" is the "muss (KO)" one.
        soll = b.requirementProfile(QStringLiteral("Soll"));
        b.requirement(soll, value, QStringLiteral("2"));
        muss = b.requirementProfile(QStringLiteral("Muss"));
        b.requirement(muss, value, QStringLiteral("4"));
        // The remainder gives points 1 to 10, then 0, and starts again: vendors 11 and 22 get 0,
        // vendor 30 gets 30 % 11 = 8. Names are padded to two digits ("Anbieter 01"), so sorting
        // by text and by number agree.
        for (int i = 1; i <= 30; ++i) {
            const qint64 vendor =
                b.performanceProfile(QStringLiteral("Anbieter %1").arg(i, 2, 10, QLatin1Char('0')));
            b.performance(vendor, value, QString::number(i % 11));
        }
        // With a maximum of 10 points, the answers 0 and 10 put the two actual-state profiles at
        // the very ends of the scale, 0 % and 100 %.
        b.performance(b.performanceProfile(QStringLiteral("Ist Organisation"), core::ActualStateOrganisation),
                      value, QStringLiteral("0"));
        b.performance(b.performanceProfile(QStringLiteral("Ist System"), core::ActualStateSystem), value,
                      QStringLiteral("10"));
    }

    // Runs the evaluation of "X1" as a comparison (0) or GAP analysis (10) with the chart tab.
    void run(int anbTyp, qint64 requirement = 0) {
        // Type and view tab are set before the evaluation starts, and the node can only be found
        // once the evaluation has succeeded. The chart is drawn last, from the grid that showNode
        // has filled. A test may call run again on the same fixture with another requirement.
        workspace->profileType = anbTyp;
        workspace->viewTab[0] = 0;
        // A default argument cannot name a member, so 0 stands for soll.
        const qint64 chosen = requirement != 0 ? requirement : soll;
        // Answers the profile choice without a dialog. The hook stays in the workspace after run
        // returns, so it captures the id by value; a reference to the local would dangle. The name
        // is "Soll" for either requirement, only the id differs.
        workspace->hooks.chooseProfile = [chosen](workspace::ProfileRequest) {
            return workspace::ProfileChoice{chosen, QStringLiteral("Soll")};
        };
        ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Evaluation), 0);
        workspace::TreeNode* node = workspace->tree.find(QStringLiteral("X1"));
        ASSERT_NE(node, nullptr);
        workspace->tree.select(node);
        workspace->showNode(node);
        chart->showChart();
    }

    QList<qreal> bars() const {
        // Expects the bar series to be the first series of the chart, with the degrees in its
        // first set; for another series type the cast gives null.
        const auto* series = qobject_cast<QBarSeries*>(chart->chart()->series().at(0));
        QList<qreal> values;
        const QBarSet* set = series->barSets().at(0);
        for (int i = 0; i < set->count(); ++i) {
            values << set->at(i);
        }
        return values;
    }
    // The fulfilment degrees of the vendor profiles from the given grid column on, at most 25.
    QList<qreal> vendorDegrees(int from) const {
        const workspace::GridModel& grid = workspace->grid;
        QList<qreal> values;
        // A profile takes two columns: colData of the first holds its type, with 0 for a vendor,
        // and the last row of the second holds the text its degree is computed from. Actual-state
        // profiles are skipped and do not count towards the 25. The start must be the first column
        // of a pair, as column 3 is.
        for (int c = from; c + 1 < grid.cols() && values.size() < 25; c += 2) {
            if (grid.colData(c) == 0) {
                values << ComparisonAnalysis::CalcEGrad(grid.text(grid.rows() - 1, c + 1));
            }
        }
        return values;
    }
    // The pixel row of a value of the axis in the grid frame.
    double rowOf(double value) const {
        // Pixel rows grow downwards, so the row of 100 is smaller than the row of 0.
        return chart->toFrame(chart->chart()->mapToPosition(QPointF(0, value))).y();
    }
    // Dividing by 2.0 keeps the half pixel: a height of 3 adds 1.5, not 1.
    static double centre(const QWidget* w) { return w->geometry().top() + w->geometry().height() / 2.0; }

    std::unique_ptr<workspace::Workspace> workspace;
    std::unique_ptr<ComparisonAnalysis> analysis;
    std::unique_ptr<WorkspaceWindow> window;
    std::unique_ptr<EvaluationChart> chart;
    qint64 soll = 0;
    qint64 muss = 0;
};

} // namespace

TEST_F(EvaluationChartTest, pagesThroughTheVendorProfilesByTwentyFive) {
    run(core::ActualStateOrganisation);
    QPushButton* previous = chart->moveButton(0);
    QPushButton* next = chart->moveButton(1);
    EXPECT_EQ(chart->view()->objectName(), QStringLiteral("chrtAusw"));
    EXPECT_TRUE(chart->view()->isVisible());
    // The chart takes exactly the place of the grid, which still holds the data it is compared
    // with.
    EXPECT_EQ(chart->view()->geometry(), window->gridView()->geometry());
    EXPECT_EQ(chart->chart()->title(), QStringLiteral("GAP-Analyse - Gesamtauswertung komprimiert"));
    EXPECT_EQ(bars(), vendorDegrees(3));
    EXPECT_EQ(bars().size(), 25);
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_TRUE(previous->isVisible());
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_LT(previous->geometry().right(), next->geometry().left());

    next->click();
    const int columns = workspace->grid.cols();
    // The second page does not start after the 25th vendor. It starts 50 columns before the end,
    // which is 25 profiles of two columns each, so the last page is filled up and repeats vendors
    // of the first one.
    EXPECT_EQ(analysis->firstChartColumn, columns - 50);
    EXPECT_EQ(bars(), vendorDegrees(columns - 50));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_TRUE(previous->isVisible());

    previous->click();
    EXPECT_EQ(analysis->firstChartColumn, 3);
    EXPECT_EQ(bars(), vendorDegrees(3));
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(EvaluationChartTest, actualStateLinesMarkTheirDegreesInTheValueRange) {
    run(core::ActualStateOrganisation);
    ASSERT_TRUE(chart->line(0)->isVisible());
    ASSERT_TRUE(chart->line(1)->isVisible());
    EXPECT_EQ(chart->line(0)->objectName(), QStringLiteral("picIstProfilLine0"));
    // The value range keeps a fixed margin of 80 twips inside the axis.
    const double margin = 80.0 * 96 / core::TwipsPerInch;
    EXPECT_NEAR(centre(chart->line(0)), rowOf(0) - margin, 2);
    EXPECT_NEAR(centre(chart->line(1)), rowOf(100) + margin, 2);
    EXPECT_EQ(chart->label(0)->text(), QStringLiteral(" Ist Organisation - 0 "));
    EXPECT_EQ(chart->label(1)->text(), QStringLiteral(" Ist System - 100 "));
    EXPECT_EQ(chart->labelBox(0)->palette().color(QPalette::Window), QColor(0, 0, 160));
    EXPECT_EQ(chart->label(0)->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(chart->labelBox(1)->palette().color(QPalette::Window), QColor(255, 0, 0));
    // Label boxes sit at the left end of line 0 and the right end of line 1, centred on the line.
    EXPECT_EQ(chart->labelBox(0)->x(), chart->line(0)->x());
    EXPECT_NEAR(chart->labelBox(1)->geometry().right(), chart->line(1)->geometry().right(), 1);
    EXPECT_NEAR(centre(chart->labelBox(0)), centre(chart->line(0)), 2);
    EXPECT_TRUE(ui.errors.empty());

    // Shift+Ctrl and a click on a line: the line covers the whole value range.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 1), QPointF(5, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::ShiftModifier | Qt::ControlModifier);
    // sendEvent delivers the event before it returns, so the message can be checked at once, and
    // it leaves ownership with the caller, so an event on the stack is fine.
    QApplication::sendEvent(chart->line(0), &press);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.at(0),
              QStringLiteral("Testmodus: Die gesamte Grafik sollte jetzt ausgefüllt sein. Wichtig "
                             "für die Berechnung der Position ist die Höhe."));
    // The stretched line runs between the two rows where the 100 % and 0 % lines were centred
    // above.
    EXPECT_NEAR(chart->line(0)->geometry().top(), rowOf(100) + margin, 2);
    EXPECT_NEAR(chart->line(0)->geometry().bottom(), rowOf(0) - margin, 2);

    // A table view hides chart and lines.
    workspace->selectViewTab(0, 2);
    EXPECT_FALSE(chart->view()->isVisible());
    EXPECT_FALSE(chart->line(0)->isVisible());
    EXPECT_FALSE(chart->labelBox(1)->isVisible());
    EXPECT_FALSE(chart->moveButton(1)->isVisible());
}

TEST_F(EvaluationChartTest, comparisonShowsNoLines) {
    run(core::VendorProfile);
    EXPECT_TRUE(chart->view()->isVisible());
    EXPECT_EQ(chart->chart()->title(), QStringLiteral("Gesamtauswertung komprimiert"));
    EXPECT_EQ(bars(), vendorDegrees(3));
    // The project still contains both actual-state profiles, so it is the profile type passed to
    // run that keeps the lines away.
    EXPECT_FALSE(chart->line(0)->isVisible());
    EXPECT_FALSE(chart->line(1)->isVisible());
    EXPECT_FALSE(chart->labelBox(0)->isVisible());
    EXPECT_TRUE(ui.errors.empty());
}

} // namespace aw::ui

namespace aw::ui {

TEST_F(EvaluationChartTest, knockOutFailuresHaveTheirOwnColourAndLegend) {
    // Both lambdas read the chart anew at each call, so they can be used again after another run
    // or a page change.
    const auto axisTitles = [this] {
        QStringList titles;
        for (const QAbstractAxis* axis : chart->chart()->axes()) {
            titles << axis->titleText();
        }
        return titles;
    };
    const auto legendEntries = [this] {
        QStringList entries;
        for (const QLegendMarker* marker : chart->chart()->legend()->markers()) {
            // Markers stay in the list of the legend while hidden, so only the visible ones count
            // as entries.
            if (marker->isVisible()) {
                entries << marker->label();
            }
        }
        return entries;
    };

    // Without a "muss (KO)" value nobody fails: one colour, no legend.
    run(core::VendorProfile);
    EXPECT_EQ(axisTitles(), (QStringList{QStringLiteral("Anbieter"), QStringLiteral("Erfüllungsgrad in %")}));
    // Vendors 11 and 22 have 0 points here too, so a degree of 0 alone does not mark a bar.
    EXPECT_TRUE(chart->series()->barSets().at(0)->selectedBars().isEmpty());
    EXPECT_FALSE(chart->chart()->legend()->isVisible());

    // With it, "Anbieter 11" and "Anbieter 22" answer 0 points and fail; they stand last, on page 2.
    run(core::VendorProfile, muss);
    EXPECT_EQ(axisTitles(), (QStringList{QStringLiteral("Anbieter"), QStringLiteral("Erfüllungsgrad in %")}));
    EXPECT_TRUE(chart->series()->barSets().at(0)->selectedBars().isEmpty());
    chart->moveButton(1)->click();
    // Fetched only after the click, because changing the page may replace the bar set. The local
    // name hides the bars() helper from here on.
    QBarSet* bars = chart->series()->barSets().at(0);
    ASSERT_EQ(bars->count(), 25);
    QList<int> knockedOut = bars->selectedBars();
    // Qt does not promise an order for the selected indices, so they are sorted before comparing.
    // A page of 25 bars has indices 0 to 24, which makes the last two places 23 and 24.
    std::sort(knockedOut.begin(), knockedOut.end());
    EXPECT_EQ(knockedOut, (QList<int>{23, 24}));
    EXPECT_EQ(bars->at(23), 0);
    // Failed bars are marked by selecting them within the one set, so the selection colour is
    // their colour.
    EXPECT_EQ(bars->selectedColor(), QColor(160, 160, 160));
    // One bar series only: a second one would share the room of every bar.
    const QList<QAbstractSeries*> series = chart->chart()->series();
    EXPECT_EQ(
        std::count_if(series.begin(), series.end(),
                      [](QAbstractSeries* s) { return qobject_cast<QAbstractBarSeries*>(s) != nullptr; }),
        1);
    EXPECT_NE(bars->color(), bars->selectedColor());
    EXPECT_TRUE(chart->chart()->legend()->isVisible());
    EXPECT_EQ(legendEntries(), QStringList{QStringLiteral("[KO] – K.-o.-Kriterium nicht erfüllt")});
    const QList<QLegendMarker*> markers = chart->chart()->legend()->markers();
    const auto entry =
        std::find_if(markers.begin(), markers.end(), [](QLegendMarker* m) { return m->isVisible(); });
    // Stops the test before the iterator is dereferenced when no marker is visible.
    ASSERT_NE(entry, markers.end());
    EXPECT_EQ((*entry)->brush().color(), QColor(160, 160, 160));
    EXPECT_TRUE(ui.errors.empty());
}

} // namespace aw::ui
