/*
 * Checks that a double click on a vendor's points opens a window deriving them, and that cells
 * without a derivation are refused. The fixture prepares the comparison of the demo project up to
 * node X1 in the table view. The test then compares caption, table and clipboard with what the
 * analysis itself explains for the same cell.
 */
#include "evaluation/ui/ExplanationWindow.h"

#include "AppFixture.h"
#include "app/ui/Application.h"
#include "app/ui/MainWindow.h"
#include "evaluation/ComparisonAnalysis.h"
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
#include <QTableView>
#include <QTableWidget>

namespace aw::ui {

namespace {

// The demo project's comparison of every vendor, compressed, in the table view.
class ExplanationWindowTest : public test::AppFixture {
protected:
    // The path must be set before KatalogOeffnen and the dialog's answer before the menu action.
    // The node is clicked before the tab, so that the table view is chosen for X1.
    ExplanationWindowTest() {
        openParameters();
        session.project.path = env.path(QStringLiteral("Demo-Auswahl.awx"));
        QFile::copy(test::TestEnvironment::shareFolder() + QStringLiteral("/Demo-Auswahl.awx"),
                    session.project.path);
        // The copy inherits the permissions of the shared file, which may be read-only.
        QFile(session.project.path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        app = std::make_unique<Application>(session);
        app->window().show();
        EXPECT_EQ(session::KatalogOeffnen(session), 0);
        // Without this answer the evaluation would depend on a user; ticking all profiles brings
        // every vendor into the table.
        app->window().commands().profileSelection.show = [](profiles::ProfileSelection& s) {
            if (s.multiple()) {
                s.setAllTicked(true);
            }
            s.ok();
        };
        app->window().action(QStringLiteral("mnuMenuAuswertung"))->trigger();
        workspace::Workspace& ws = app->workspace();
        workspace::TreeNode* overall = ws.tree.find(QStringLiteral("X1"));
        EXPECT_NE(overall, nullptr);
        ws.tree.select(overall);
        ws.treAnf_NodeClick(overall);
        ws.tabAnsicht_Click(0, Application::TableView);
    }

    std::unique_ptr<Application> app;
};

} // namespace

TEST_F(ExplanationWindowTest, aDoubleClickOnAVendorsPointsShowsHowTheyCameAbout) {
    const evaluation::ComparisonAnalysis& analysis = app->analysis();
    // Kept for the whole test, because winner refers into this result.
    const std::shared_ptr<const evaluation::ComparisonResult> result = analysis.result();
    ASSERT_NE(result, nullptr);
    const evaluation::ComparisonResult::Column& winner = result->placed(0);
    const int row = analysis.firstDataRow();
    const int points = 4;
    QTableView* view = app->window().workspaceWindow()->gridView();
    Q_EMIT view->doubleClicked(view->model()->index(row, points));

    ExplanationWindow& window = app->explanationWindow();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Herleitung"));
    // Computed separately for the same row and column, as the reference for what the window shows.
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
    // Five explained lines would make six rows, with "Summe" in row 5.
    ASSERT_EQ(table->rowCount(), static_cast<int>(expected->lines.size()) + 1);
    EXPECT_EQ(table->item(0, 0)->text(), expected->lines.front().number);
    EXPECT_EQ(table->item(table->rowCount() - 1, 1)->text(), QStringLiteral("Summe"));
    EXPECT_EQ(table->item(table->rowCount() - 1, 7)->text(),
              view->model()->index(row, points).data().toString());

    window.copy();
    // The copied text has to be the explanation's own, not one put together from the table cells.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected->text());
    window.close();

    // Neither the maximum nor the total row, nor any cell outside the table view, has one.
    EXPECT_FALSE(app->showExplanation(row, 2));
    EXPECT_FALSE(app->showExplanation(analysis.totalRow(), points));
    // Leaves the table view, so the cell explained above is now refused; the window closed before
    // must stay closed.
    app->workspace().tabAnsicht_Click(0, 0);
    EXPECT_FALSE(app->showExplanation(row, points));
    EXPECT_FALSE(window.isVisible());
}

} // namespace aw::ui
