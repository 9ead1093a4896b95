/*
 * Checks that the workspace window mirrors the state of the workspace and passes user actions back
 * to it. The tests start a mode on the workspace and look at the real Qt widgets, or act on the
 * widgets and look at the workspace. Widget sizes are in pixels while stored widths are in twips,
 * so most width checks convert and allow for rounding.
 */
#include "workspace/ui/WorkspaceWindow.h"

#include "WorkspaceFixture.h"
#include "core/ParameterKeys.h"
#include "core/Twips.h"
#include "session/ProgramParameters.h"
#include "store/Parameters.h"
#include "workspace/Mode.h"
#include "workspace/ui/NodeTreeItemModel.h"

#include <QListWidget>
#include <QTabBar>
#include <QTreeView>

namespace aw::ui {

namespace {

class WorkspaceWindowTest : public test::WorkspaceFixture {
protected:
    // The window has to be shown, because isVisible() is false for a child whose parent is hidden,
    // and tests check the frames and tab bars that way. As a member of the derived class, it is
    // destroyed before the workspace it refers to.
    WorkspaceWindowTest() : window(session, *workspace) {
        window.resize(1000, 600);
        window.show();
    }

    WorkspaceWindow window;
};

} // namespace

TEST_F(WorkspaceWindowTest, showsTheModeTreeAndForwardsClicks) {
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);
    QTreeView* tree = window.treeView();
    ASSERT_EQ(tree->model()->rowCount(), 1);
    const QModelIndex root = tree->model()->index(0, 0);
    EXPECT_EQ(root.data().toString(), QStringLiteral("Checkliste"));
    EXPECT_TRUE(tree->isExpanded(root));
    EXPECT_EQ(tree->currentIndex(), root);
    EXPECT_TRUE(window.tabBar(1)->isVisible());
    EXPECT_FALSE(window.tabBar(0)->isVisible());
    EXPECT_TRUE(window.frame(4)->isVisible());
    EXPECT_EQ(window.explorer()->count(), 2);

    // Choosing a node in the view is a click on it: the explorer list follows.
    const QModelIndex hardwareIndex = tree->model()->index(0, 0, root);
    // Set through the view and not through the workspace, to prove that the path from the widget
    // to the workspace is connected.
    tree->setCurrentIndex(hardwareIndex);
    EXPECT_EQ(workspace->tree.selected(), workspace->tree.find(k(hardware)));
    ASSERT_EQ(window.explorer()->count(), 2);
    EXPECT_EQ(window.explorer()->item(1)->text(), QStringLiteral("1.2. Netz"));

    // A double click in the explorer list opens the node in the tree.
    window.explorer()->itemDoubleClicked(window.explorer()->item(0));
    // The index from before the two actions is used again, so neither of them may reset the tree
    // model; that would make it invalid.
    EXPECT_TRUE(tree->isExpanded(hardwareIndex));
}

TEST_F(WorkspaceWindowTest, theGridLearnsItsWidthWhileTheOverviewIsShown) {
    std::vector<int> reported;
    window.gridResized = [&reported](int width) { reported.push_back(width); };
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);
    ASSERT_TRUE(window.frame(4)->isVisible());
    // The window grows while the overview of the root is shown: the grid built on the next click
    // fills the new width.
    window.resize(1400, 700);
    // back() on an empty vector is undefined, so the test must stop here if no width was reported.
    ASSERT_FALSE(reported.empty());
    // The last report counts, since starting the mode may have caused earlier ones. It is compared
    // with the explorer list, which takes the room that the grid will get.
    EXPECT_NEAR(core::twipsToPixels(reported.back()), window.explorer()->width(), 1);
}

TEST_F(WorkspaceWindowTest, splitBarKeepsTheTreeWithinItsLimits) {
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);
    // Far more than the window is wide, so the limit must take effect: at a width of 1000 the tree
    // ends up at about 800, and after the move to the left at 50 at most, give or take a pixel.
    window.moveSplitBar(5000);
    EXPECT_LE(window.treeView()->width(), window.width() * 80 / 100 + 1);
    EXPECT_GE(window.treeView()->width(), window.width() * 80 / 100 - 2);
    window.moveSplitBar(-5000);
    EXPECT_LE(window.treeView()->width(), window.width() * 5 / 100 + 1);
    // The frame must begin behind the tree, even at its smallest width, so the two do not overlap.
    EXPECT_GE(window.frame(4)->x(), window.treeView()->width());
}

TEST_F(WorkspaceWindowTest, captionSaysWhatIsEnteredAndTheTreeShowsFullTexts) {
    QStringList announced;
    QObject::connect(&window, &WorkspaceWindow::captionChanged,
                     [&](const QString& caption) { announced << caption; });
    workspace->presetProfile = {requirement, QStringLiteral("Fachbereich Vertrieb und Service")};
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::RequirementEntry), 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Anforderungsprofil – Fachbereich Vertrieb und Service"));
    ASSERT_FALSE(announced.isEmpty());
    EXPECT_EQ(announced.last(), window.windowTitle());

    const QModelIndex root = window.treeView()->model()->index(0, 0);
    const QModelIndex chapter = window.treeView()->model()->index(0, 0, root);
    // The tooltip carries the whole text, which can still be read when the tree is too narrow for
    // it. The root joins its parts with a hyphen, the caption with a dash.
    EXPECT_EQ(root.data(Qt::ToolTipRole).toString(),
              QStringLiteral("Anforderungsprofil - Fachbereich Vertrieb und Service"));
    EXPECT_EQ(chapter.data(Qt::ToolTipRole).toString(), QStringLiteral("1. Hardware"));

    // Hidden, the window no longer adds to the main window's caption.
    window.hide();
    // An empty caption is the sign for the receiver to remove this window's part.
    EXPECT_EQ(announced.last(), QString());
}

TEST_F(WorkspaceWindowTest, treeWidthIsRememberedForTheNextStart) {
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);
    const int start = window.treeView()->width();
    EXPECT_NEAR(start, core::twipsToPixels(session::ProgramParameters::DefaultTreeWidth), 1);

    window.moveSplitBar(-120);
    // Moving the bar changes the layout; this call puts the width into the program parameters and
    // the parameter database, both checked below.
    window.rememberTreeWidth();
    const int moved = window.treeView()->width();
    EXPECT_NEAR(moved, start - 120, 2);
    EXPECT_NEAR(core::twipsToPixels(session.programParameters.treeWidth), moved, 1);
    EXPECT_EQ(store::readParameter(*session.paramDb, true, core::ProgramParameter::TreeWidth),
              QString::number(session.programParameters.treeWidth));

    // The next start reads it back.
    session.programParameters = {};
    session.programParameters.load(*session.paramDb);
    WorkspaceWindow next(session, *workspace);
    next.resize(1000, 600);
    // This window is never shown, and Qt holds back resize events for hidden widgets, so the
    // layout has to be requested directly.
    next.OptimizePicFrame();
    EXPECT_NEAR(next.treeView()->width(), moved, 1);
}

TEST_F(WorkspaceWindowTest, columnWidthsFollowADragOnlyWhileAllowed) {
    workspace->grid.setCols(3);
    workspace->grid.setColWidth(1, 4500);
    workspace->gridColumnsResizable = false;
    // Emitted by hand in place of a mouse drag. While resizing is forbidden, the request must
    // leave the stored 4500 untouched.
    Q_EMIT window.grid()->columnResizeRequested(1, 100);
    EXPECT_EQ(workspace->grid.colWidth(1), 4500);

    workspace->gridColumnsResizable = true;
    // The grid has to follow the workspace flag by itself; nothing tells the window about the
    // change.
    ASSERT_TRUE(window.grid()->columnsResizable());
    Q_EMIT window.grid()->columnResizeRequested(1, 100);
    // The drag arrives in pixels and the grid stores twips, converted with the horizontal
    // resolution of the widget.
    EXPECT_EQ(workspace->grid.colWidth(1), core::pixelsToTwips(100, window.grid()->logicalDpiX()));
}

} // namespace aw::ui
