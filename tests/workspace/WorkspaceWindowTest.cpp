#include "WorkspaceFixture.h"
#include "workspace/ui/NodeTreeItemModel.h"
#include "workspace/ui/WorkspaceWindow.h"

#include <QListWidget>
#include <QTabBar>
#include <QTreeView>

namespace aw::ui {

namespace {

class WorkspaceWindowTest : public test::WorkspaceFixture {
protected:
    WorkspaceWindowTest() : window(ctx, *workspace) {
        window.resize(1000, 600);
        window.show();
    }

    WorkspaceWindow window;
};

} // namespace

TEST_F(WorkspaceWindowTest, showsTheModeTreeAndForwardsClicks) {
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(2), 0);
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
    tree->setCurrentIndex(hardwareIndex);
    EXPECT_EQ(workspace->tree.selected(), workspace->tree.find(k(hardware)));
    ASSERT_EQ(window.explorer()->count(), 2);
    EXPECT_EQ(window.explorer()->item(1)->text(), QStringLiteral("1.2. Netz"));

    // A double click in the explorer list opens the node in the tree.
    window.explorer()->itemDoubleClicked(window.explorer()->item(0));
    EXPECT_TRUE(tree->isExpanded(hardwareIndex));
}

TEST_F(WorkspaceWindowTest, splitBarKeepsTheTreeWithinItsLimits) {
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(2), 0);
    window.moveSplitBar(5000);
    EXPECT_LE(window.treeView()->width(), window.width() * 80 / 100 + 1);
    EXPECT_GE(window.treeView()->width(), window.width() * 80 / 100 - 2);
    window.moveSplitBar(-5000);
    EXPECT_LE(window.treeView()->width(), window.width() * 5 / 100 + 1);
    EXPECT_GE(window.frame(4)->x(), window.treeView()->width());
}

} // namespace aw::ui
