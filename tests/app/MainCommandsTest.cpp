#include "app/MainCommands.h"

#include "WorkspaceFixture.h"
#include "app/FileDialogs.h"
#include "workspace/ModeHandler.h"

namespace aw::app {

namespace {

using workspace::TreeNode;

// Records every node click with the project file it ran against.
struct ClickRecorder final : workspace::ModeHandler {
    explicit ClickRecorder(AppContext& context) : ctx(context) {}
    void nodeClick(TreeNode& node) override {
        clicks << node.key + QStringLiteral(" in ") + ctx.project.path;
    }

    AppContext& ctx;
    QStringList clicks;
};

// Checklist management of the fixture's project with a chapter selected; the saved project
// options draw the shown node again, as the program wires them.
class MainCommandsTest : public test::WorkspaceFixture {
protected:
    MainCommandsTest() : commands(ctx, *workspace), recorder(ctx) {
        workspace->hooks.showWindow = [this](bool shown) { windowShown = shown; };
        workspace->setHandler(2, &recorder);
        ctx.projectSettingsChanged = [this] { workspace->refreshShownNode(); };
        first = ctx.project.path;
        EXPECT_EQ(workspace->AnforderungsprofilDoIt(2), 0);
        TreeNode* chapter = workspace->tree.find(k(hardware));
        workspace->tree.select(chapter);
        workspace->treAnf_NodeClick(chapter);
    }
    ~MainCommandsTest() override { workspace->setHandler(2, nullptr); }

    QString clickIn(qint64 key, const QString& path) const { return k(key) + QStringLiteral(" in ") + path; }

    MainCommands commands;
    ClickRecorder recorder;
    QString first;
    bool windowShown = true;
};

} // namespace

TEST_F(MainCommandsTest, newProjectHidesTheWorkspaceBeforeItsOptionsAreSaved) {
    const QString target = env.path(QStringLiteral("Neu.awx"));
    bool shownDuringOptions = true;
    ctx.showProjectOptions = [&] {
        shownDuringOptions = workspace->visible;
        // "&OK" of the options dialog.
        ctx.projectSettingsChanged();
    };
    // A new project from the open one (first entry of the recent list), saved as target.
    ui.newOpenChoices.push_back({NewOpenDialogResult::Ok, NewOpenDialogState::NewFromProject, 1});
    ui.fileChoices = {target};
    commands.mnuDateiNeu_Click();

    EXPECT_EQ(ctx.project.path, target);
    EXPECT_TRUE(ctx.project.isOpen());
    EXPECT_FALSE(shownDuringOptions);
    EXPECT_FALSE(workspace->visible);
    EXPECT_FALSE(windowShown);
    // Only the click made in the old project; nothing ran against the new file.
    EXPECT_EQ(recorder.clicks, QStringList{clickIn(hardware, first)});
    EXPECT_TRUE(ui.errors.empty());

    // Saving the options again with the workspace hidden draws nothing either.
    ctx.projectSettingsChanged();
    EXPECT_EQ(recorder.clicks.size(), 1);
}

TEST_F(MainCommandsTest, savedOptionsRedrawOnlyTheTreeOfTheOpenProject) {
    // The same project: the selected node is shown again.
    ctx.projectSettingsChanged();
    EXPECT_EQ(recorder.clicks, (QStringList{clickIn(hardware, first), clickIn(hardware, first)}));

    // A tree left from an earlier open of a file (here the same file opened again) is not
    // clicked, even if the workspace were still shown.
    ASSERT_EQ(store::KatalogOeffnen(ctx), 0);
    workspace->visible = true;
    ctx.projectSettingsChanged();
    EXPECT_EQ(recorder.clicks.size(), 2);

    // A mode entered in the newly opened project is shown again as before.
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(2), 0);
    workspace->tree.select(workspace->tree.find(k(software)));
    ctx.projectSettingsChanged();
    EXPECT_EQ(recorder.clicks.last(), clickIn(software, first));
    EXPECT_EQ(recorder.clicks.size(), 3);
}

} // namespace aw::app
