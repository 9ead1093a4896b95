/*
 * Runs the application on the demo project and checks the explanation window and the sensitivity
 * view against the comparison result behind them. The fixture opens a writable copy of the
 * project, starts the evaluation with the profile dialog answered by code and stops at node X1 in
 * the table view, so a test begins with a finished comparison. Expected points and totals are read
 * from the analysis instead of being written down, which makes the tests check that screen and
 * model agree. The last test also catches reports before they reach a preview and reads exported
 * workbooks back from the temporary folder.
 */
#include "AccessKeys.h"
#include "AppFixture.h"
#include "app/ui/Application.h"
#include "app/ui/MainWindow.h"
#include "base/SystemFolders.h"
#include "evaluation/ComparisonAnalysis.h"
#include "evaluation/ui/ExplanationWindow.h"
#include "evaluation/ui/SensitivityView.h"
#include "exchange/WorkbookReader.h"
#include "printing/ReportDocument.h"
#include "profiles/ProfileSelection.h"
#include "session/ProjectOpener.h"
#include "workspace/Mode.h"
#include "workspace/NodeTree.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspaceWindow.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>

namespace aw::ui {

namespace {

// The demo project's comparison of every vendor, compressed, in the table view.
class EvaluationWindowsTest : public test::AppFixture {
protected:
    // The steps depend on their order: the session needs its path before KatalogOeffnen, and the
    // profile dialog must have its scripted answer before the menu action runs. Failures are noted
    // with EXPECT because a constructor cannot use the ASSERT macros, which return from the
    // function.
    EvaluationWindowsTest() {
        openParameters();
        session.project.path = env.path(QStringLiteral("Demo-Auswahl.awx"));
        QFile::copy(test::TestEnvironment::shareFolder() + QStringLiteral("/Demo-Auswahl.awx"),
                    session.project.path);
        // QFile::copy takes over the permissions of its source, so a share folder installed
        // read-only would otherwise give a project that cannot be written.
        QFile(session.project.path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        app = std::make_unique<Application>(session);
        app->window().show();
        EXPECT_EQ(session::KatalogOeffnen(session), 0);
        // Answers the profile dialog without a user. Where several profiles may be chosen all are
        // ticked, which puts every vendor into the comparison; otherwise the preselection is
        // confirmed as it stands.
        app->window().commands().profileSelection.show = [](profiles::ProfileSelection& s) {
            if (s.multiple()) {
                s.setAllTicked(true);
            }
            s.ok();
        };
        // X1 is looked up straight afterwards, so the evaluation has to have filled the tree by
        // the time trigger() returns.
        app->window().action(QStringLiteral("mnuMenuAuswertung"))->trigger();
        workspace::Workspace& ws = app->workspace();
        workspace::TreeNode* overall = ws.tree.find(QStringLiteral("X1"));
        EXPECT_NE(overall, nullptr);
        ws.tree.select(overall);
        ws.showNode(overall);
        ws.selectViewTab(0, Application::TableView);
    }

    // Created in the constructor body, once the session has its path. As a member of the derived
    // class it is destroyed before the session of the base fixture that it was built with.
    std::unique_ptr<Application> app;
};

// Every text of the report's pages, in order.
QStringList reportTexts(const printing::ReportDocument& report) {
    // Each text operation becomes one entry, so contains() on the result matches a whole drawn
    // text and not a part of one.
    QStringList texts;
    for (int p = 0; p < report.pageCount(); ++p) {
        for (const printing::DrawOp& op : report.page(p).ops) {
            if (op.kind == printing::DrawOp::Kind::Text) {
                texts << op.text;
            }
        }
    }
    return texts;
}

} // namespace

TEST_F(EvaluationWindowsTest, aDoubleClickOnAVendorsPointsShowsHowTheyCameAbout) {
    const evaluation::ComparisonAnalysis& analysis = app->analysis();
    // Holding the shared pointer keeps the result alive, and with it the column that winner refers
    // to.
    const std::shared_ptr<const evaluation::ComparisonResult> result = analysis.result();
    ASSERT_NE(result, nullptr);
    const evaluation::ComparisonResult::Column& winner = result->placed(0);
    const int row = analysis.firstDataRow();
    // In the table view, column 4 belongs to the vendor ranked first: the caption checked below
    // has to start with the name of placed(0).
    const int points = 4;
    QTableView* view = app->window().workspaceWindow()->gridView();
    // Emitting the signal by hand spares the test from working out where the cell lies on the
    // screen.
    Q_EMIT view->doubleClicked(view->model()->index(row, points));

    ExplanationWindow& window = app->explanationWindow();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Herleitung"));
    EXPECT_EQ(aw::test::repeatedAccessKeysOnEveryPage(&window), QStringList());
    // The same derivation taken straight from the model; window, table and clipboard are compared
    // with it below.
    const std::optional<evaluation::Explanation> expected = analysis.explain(row, points);
    ASSERT_TRUE(expected.has_value());
    EXPECT_TRUE(
        window.caption().startsWith(winner.profile.name + QStringLiteral(" – 1. Kontaktverwaltung: ")))
        << window.caption().toStdString();
    EXPECT_TRUE(window.caption().contains(
        app->window().workspaceWindow()->gridView()->model()->index(row, points).data().toString()))
        << window.caption().toStdString();
    // A line per rated value and the sum, whose weighted points are the cell's.
    QTableWidget* table = window.table();
    // With three rated values the table has four rows, and the sum stands in row 3, which is
    // rowCount() - 1.
    ASSERT_EQ(table->rowCount(), static_cast<int>(expected->lines.size()) + 1);
    EXPECT_EQ(table->item(0, 0)->text(), expected->lines.front().number);
    EXPECT_EQ(table->item(table->rowCount() - 1, 1)->text(), QStringLiteral("Summe"));
    // Both sides are compared as displayed text, so rounding and number format have to agree as
    // well as the value.
    EXPECT_EQ(table->item(table->rowCount() - 1, 7)->text(),
              view->model()->index(row, points).data().toString());

    // Every column is in sight without scrolling sideways, as far as the screen is wide.
    int columns = 0;
    for (int c = 0; c < table->columnCount(); ++c) {
        columns += table->columnWidth(c);
    }
    const int available = window.screen()->availableGeometry().width();
    // For example, columns of 900 pixels on a screen of 1280 give 1000 < 1280, so the viewport
    // must hold all 900. On a screen of 800 the window must be at least min(800, 980) = 800 wide
    // instead.
    if (columns + 100 < available) {
        // Pending resize and layout events have to be delivered first, or the viewport could still
        // report an outdated width.
        QCoreApplication::processEvents();
        EXPECT_GE(table->viewport()->width(), columns);
    } else {
        EXPECT_GE(window.width(), std::min(available, 980));
    }

    window.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected->text());
    // Closed here so that the last check can tell whether one of the refused calls below opened
    // the window again.
    window.close();

    // Neither the maximum nor the total row, nor any cell outside the table view, has one.
    EXPECT_FALSE(app->showExplanation(row, 2));
    EXPECT_FALSE(app->showExplanation(analysis.totalRow(), points));
    // The same cell had an explanation a moment ago; only the view tab has changed.
    app->workspace().selectViewTab(0, 0);
    EXPECT_FALSE(app->showExplanation(row, points));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(EvaluationWindowsTest, theSensitivityViewRanksTheVendorsAgainAsTheWeightsMove) {
    workspace::Workspace& ws = app->workspace();
    SensitivityView& view = app->sensitivityView();
    EXPECT_FALSE(view.isVisible());
    ws.selectViewTab(0, SensitivityView::ViewTab);
    ASSERT_TRUE(view.isVisible());
    const std::shared_ptr<const evaluation::ComparisonResult> result = app->analysis().result();
    ASSERT_NE(result, nullptr);

    // At 100 % the ranking is the table's, and nothing moved.
    ASSERT_EQ(view.multipliers(), std::vector<int>(8, 100));
    std::vector<SensitivityView::Place> places = view.ranking();
    ASSERT_EQ(places.size(), result->order.size());
    for (size_t p = 0; p < places.size(); ++p) {
        // Only the start of the name is compared, because a place can carry a suffix such as the
        // "[KO]" checked below.
        EXPECT_TRUE(places[p].name.startsWith(result->placed(static_cast<int>(p)).profile.name));
        EXPECT_DOUBLE_EQ(places[p].total, result->placed(static_cast<int>(p)).weightedTotal);
        EXPECT_FALSE(places[p].moved);
    }
    // The demo's winner leads in every chapter: the stability table says so for each.
    ASSERT_EQ(view.stability().rows.size(), 8u);
    for (const QStringList& row : view.stability().rows) {
        EXPECT_EQ(row.at(2), QStringLiteral("stabil")) << row.join(QLatin1Char('|')).toStdString();
    }

    // Chapter 2 "Vertrieb" at 0 %: every total loses that chapter's points; the knock-out failure
    // stays last.
    view.setMultiplier(1, 0);
    EXPECT_EQ(view.multipliers().at(1), 0);
    places = view.ranking();
    const int chapterRow = 1;
    // Filled in the order of the result's columns, not by rank. A vendor with 70 points in total
    // and 12 of them in chapter 2 is expected at 58.
    std::vector<double> expected;
    for (const auto& column : result->columns) {
        expected.push_back(column.weightedTotal - column.weighted[chapterRow]);
    }
    for (const SensitivityView::Place& place : places) {
        // Leads from a place back to its column by name. The first match wins, so no vendor's name
        // may be the beginning of another's.
        const auto column = std::find_if(result->columns.begin(), result->columns.end(), [&](const auto& c) {
            return place.name.startsWith(c.profile.name);
        });
        ASSERT_NE(column, result->columns.end());
        EXPECT_DOUBLE_EQ(place.total, expected[static_cast<size_t>(column - result->columns.begin())]);
    }
    EXPECT_TRUE(places.back().name.endsWith(QStringLiteral("[KO]")));
    // The last place is left out because a knock-out failure ranks there whatever its total. With
    // four places only the pairs 0-1 and 1-2 are compared.
    for (size_t p = 1; p + 1 < places.size(); ++p) {
        EXPECT_GE(places[p - 1].total, places[p].total);
    }

    // Other nodes have no sensitivity; another view hides it.
    workspace::TreeNode* detailed = ws.tree.find(QStringLiteral("X2"));
    ws.tree.select(detailed);
    ws.showNode(detailed);
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(view.stability().rows.empty());
    ws.selectViewTab(0, Application::TableView);
    EXPECT_FALSE(view.isVisible());
}

TEST_F(EvaluationWindowsTest, theSensitivityAndTheExplanationArePrintedAndExportedAsTables) {
    std::unique_ptr<printing::ReportDocument> printed;
    QString printedPdf;
    // Takes the place of the report preview. Moving the report into the local variable keeps it
    // for inspection after printReport() has returned.
    app->showReport = [&](std::unique_ptr<printing::ReportDocument> report, const QString&,
                          const QString& pdf) {
        printed = std::move(report);
        printedPdf = pdf;
    };
    // Printing and exporting follow the view that is showing, so the tab has to be chosen before
    // either call.
    app->workspace().selectViewTab(0, SensitivityView::ViewTab);
    app->sensitivityView().setMultiplier(0, 150);

    app->printReport();
    ASSERT_NE(printed, nullptr);
    const QStringList texts = reportTexts(*printed);
    for (const char* expected : {"Gewicht der Kapitel", "150 %", "Rangfolge", "Corvanta CRM",
                                 "Stabilität des Ergebnisses", "Datenschutz und Sicherheit", "stabil"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_TRUE(printedPdf.endsWith(QStringLiteral(" - Sensitivität.pdf"))) << printedPdf.toStdString();

    // The workbook goes to the temporary folder and is opened from there.
    const auto written = [](const QString& pattern) {
        const QDir temp(base::SystemFolders::tempFolder());
        const QStringList files = temp.entryList({pattern}, QDir::Files);
        return files.size() == 1 ? temp.filePath(files.first()) : QString();
    };
    app->exportTable();
    ASSERT_FALSE(written(QStringLiteral("* - Sensitivität.xlsx")).isEmpty());
    QString error;
    const std::optional<exchange::ReadWorkbook> book =
        exchange::readWorkbook(written(QStringLiteral("* - Sensitivität.xlsx")), &error);
    ASSERT_TRUE(book.has_value()) << error.toStdString();
    const exchange::ReadSheet& sheet = book->sheets.front();
    EXPECT_EQ(sheet.name, QStringLiteral("Sensitivität"));
    EXPECT_EQ(sheet.text(0, 0), QStringLiteral("Gewicht der Kapitel"));
    // Rows and columns count from 0: the third cell of the third row holds the 150 set for the
    // first chapter.
    EXPECT_EQ(sheet.text(2, 2), QStringLiteral("150 %"));

    // The explanation window prints and exports its table.
    app->workspace().selectViewTab(0, Application::TableView);
    ASSERT_TRUE(app->showExplanation(app->analysis().firstDataRow(), 4));
    ExplanationWindow& window = app->explanationWindow();
    // Emptied so that the next check proves that the button delivered a report of its own.
    printed.reset();
    window.findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    ASSERT_NE(printed, nullptr);
    const QStringList explained = reportTexts(*printed);
    EXPECT_TRUE(explained.contains(QStringLiteral("Herleitung: ") + window.caption()));
    EXPECT_TRUE(explained.contains(QStringLiteral("Summe")));
    window.findChild<QPushButton*>(QStringLiteral("cmdExcel"))->click();
    const std::optional<exchange::ReadWorkbook> explanation =
        exchange::readWorkbook(written(QStringLiteral("* - Herleitung.xlsx")), &error);
    ASSERT_TRUE(explanation.has_value()) << error.toStdString();
    EXPECT_EQ(explanation->sheets.front().text(0, 0), QStringLiteral("Herleitung: ") + window.caption());
    EXPECT_EQ(explanation->sheets.front().text(1, 3), QStringLiteral("Gewichtung"));
}

} // namespace aw::ui
