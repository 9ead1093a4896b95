#include "app/MainCommands.h"

#include "WorkspaceFixture.h"
#include "desktop/FileDialogs.h"
#include "workspace/Mode.h"
#include "workspace/ModeHandler.h"

namespace aw::app {

namespace {

using workspace::TreeNode;

// Records every node click with the project file it ran against.
struct ClickRecorder final : workspace::ModeHandler {
    explicit ClickRecorder(session::ProjectSession& context) : session(context) {}
    void nodeClick(TreeNode& node) override {
        clicks << node.key + QStringLiteral(" in ") + session.project.path;
        if (duringClick) {
            duringClick();
        }
    }

    session::ProjectSession& session;
    QStringList clicks;
    std::function<void()> duringClick;
};

// Checklist management of the fixture's project with a chapter selected; the saved project
// options draw the shown node again, as the program wires them.
class MainCommandsTest : public test::WorkspaceFixture {
protected:
    MainCommandsTest() : commands(session, *workspace), recorder(session) {
        QObject::connect(workspace.get(), &workspace::Workspace::windowShown,
                         [this](bool shown) { windowShown = shown; });
        workspace->setHandler(workspace::Mode::Checklist, &recorder);
        QObject::connect(&session, &session::ProjectSession::settingsChanged,
                         [this] { workspace->refreshShownNode(); });
        first = session.project.path;
        EXPECT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);
        TreeNode* chapter = workspace->tree.find(k(hardware));
        workspace->tree.select(chapter);
        workspace->showNode(chapter);
    }
    ~MainCommandsTest() override { workspace->setHandler(workspace::Mode::Checklist, nullptr); }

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
    QObject::connect(&session, &session::ProjectSession::optionsRequested, [&] {
        shownDuringOptions = workspace->visible;
        // "&OK" of the options dialog.
        Q_EMIT session.settingsChanged();
    });
    // A new project from the open one (first entry of the recent list), saved as target.
    ui.newOpenChoices.push_back({base::NewOpenDialogResult::Ok, base::NewOpenDialogState::NewFromProject, 1});
    ui.fileChoices = {target};
    commands.mnuDateiNeu_Click();

    EXPECT_EQ(session.project.path, target);
    EXPECT_TRUE(session.project.isOpen());
    EXPECT_FALSE(shownDuringOptions);
    EXPECT_FALSE(workspace->visible);
    EXPECT_FALSE(windowShown);
    // Only the click made in the old project; nothing ran against the new file.
    EXPECT_EQ(recorder.clicks, QStringList{clickIn(hardware, first)});
    EXPECT_TRUE(ui.errors.empty());

    // Saving the options again with the workspace hidden draws nothing either.
    Q_EMIT session.settingsChanged();
    EXPECT_EQ(recorder.clicks.size(), 1);
}

TEST_F(MainCommandsTest, savedOptionsRedrawOnlyTheTreeOfTheOpenProject) {
    // The same project: the selected node is shown again.
    Q_EMIT session.settingsChanged();
    EXPECT_EQ(recorder.clicks, (QStringList{clickIn(hardware, first), clickIn(hardware, first)}));

    // A tree left from an earlier open of a file (here the same file opened again) is not
    // clicked, even if the workspace were still shown.
    ASSERT_EQ(session::KatalogOeffnen(session), 0);
    workspace->visible = true;
    Q_EMIT session.settingsChanged();
    EXPECT_EQ(recorder.clicks.size(), 2);

    // A mode entered in the newly opened project is shown again as before.
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);
    workspace->tree.select(workspace->tree.find(k(software)));
    Q_EMIT session.settingsChanged();
    EXPECT_EQ(recorder.clicks.last(), clickIn(software, first));
    EXPECT_EQ(recorder.clicks.size(), 3);
}

TEST_F(MainCommandsTest, activatingTheMainWindowDuringANodeClickShowsTheProgressWindowAgain) {
    // Without a node click running nothing is shown.
    ui.progressCaptions.clear();
    commands.MDIForm_Activate();
    EXPECT_TRUE(ui.progressCaptions.isEmpty());
    EXPECT_FALSE(session.progress.visible());

    const struct {
        long shownOf; // 0: the click has not shown the progress window yet
        QString caption;
    } cases[] = {{0, QStringLiteral("Bitte warten...")}, {10, QStringLiteral("Bitte warten...(40%)")}};
    for (const auto& c : cases) {
        QStringList shown;
        bool visible = false;
        bool cancelable = false;
        recorder.duringClick = [&] {
            if (c.shownOf > 0) {
                session.progress.WaitDoIt(c.shownOf);
                session.progress.WaitProgress(4);
            }
            ui.progressCaptions.clear();
            commands.MDIForm_Activate();
            shown = ui.progressCaptions;
            visible = session.progress.visible();
            cancelable = session.progress.cancelEnabled();
        };
        const int hiddenBefore = ui.hideProgressCount;
        workspace->showNode(workspace->tree.find(k(software)));
        EXPECT_EQ(shown, QStringList{c.caption}) << c.shownOf;
        EXPECT_TRUE(visible) << c.shownOf;
        EXPECT_TRUE(cancelable) << c.shownOf;
        // The end of the click hides it again.
        EXPECT_FALSE(session.progress.visible()) << c.shownOf;
        EXPECT_EQ(ui.hideProgressCount, hiddenBefore + 1) << c.shownOf;
    }
    recorder.duringClick = nullptr;
}

} // namespace aw::app
