/*
 * Checks how a workspace switches modes and what each mode puts into the tree, the explorer list,
 * the caption and the grid settings. AnforderungsprofilDoIt is the entry point: it deals with
 * pending changes, obtains a profile where the mode needs one, fills the tree and returns 0, or -1
 * when it cannot go on. Node clicks, saving and discarding are passed to the handler registered
 * for the mode, which the tests replace by a recorder. The last two tests check the pure layout
 * functions with plain numbers and need no workspace.
 */
#include "WorkspaceFixture.h"
#include "core/ProfileTypes.h"
#include "workspace/Mode.h"
#include "workspace/ModeHandler.h"

#include <QFile>

#include <optional>

namespace aw::workspace {

namespace {

QStringList texts(const std::vector<TreeNode*>& nodes) {
    QStringList t;
    for (const TreeNode* n : nodes) {
        t << n->text;
    }
    return t;
}

// Stands in for a mode's real handler and writes down the calls in order, so tests can compare
// whole sequences. It stores no data: save reports success without writing anything, which the
// reload check in pendingChangesAreSavedByMode relies on.
struct RecordingHandler final : ModeHandler {
    QStringList calls;
    bool failNext = false;
    void resetClick() override { calls << QStringLiteral("reset"); }
    void nodeClick(TreeNode& node) override {
        calls << QStringLiteral("click ") + node.key;
        if (failNext) {
            // Cleared before the throw, so just one click fails and the next one shows whether the
            // workspace has recovered.
            failNext = false;
            throw Error(3000, QStringLiteral("Absturz im Handler"));
        }
    }
    bool save() override {
        calls << QStringLiteral("save");
        return true;
    }
    void discard() override { calls << QStringLiteral("discard"); }
};

class WorkspaceTest : public test::WorkspaceFixture {
protected:
    // The flags start with the values for "no mode shown yet" and change only through the two
    // signals. A test that finds them unchanged therefore knows that neither signal reported a
    // switch.
    WorkspaceTest() {
        QObject::connect(workspace.get(), &workspace::Workspace::backgroundShown,
                         [this](bool shown) { backgroundShown = shown; });
        QObject::connect(workspace.get(), &workspace::Workspace::windowShown,
                         [this](bool shown) { windowShown = shown; });
    }

    TreeNode* node(qint64 key) { return workspace->tree.find(k(key)); }

    bool backgroundShown = true;
    bool windowShown = false;
};

} // namespace

TEST_F(WorkspaceTest, checklistManagementShowsEveryEntry) {
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);
    const NodeTree& tree = workspace->tree;
    TreeNode* root = tree.firstNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->key, QStringLiteral("K0"));
    EXPECT_EQ(root->text, QStringLiteral("Checkliste"));
    EXPECT_EQ(root->image, 2);
    EXPECT_TRUE(root->expanded);
    EXPECT_EQ(tree.selected(), root);
    // The 15 entries of the catalog and the root K0, which is not an entry itself. managementCount
    // leaves the root out.
    EXPECT_EQ(tree.count(), 16);
    EXPECT_EQ(workspace->managementCount(), 15);
    EXPECT_EQ(workspace->chapterLevels, 2);
    EXPECT_EQ(workspace->frameActionCaption, QStringLiteral("Kapitel"));
    EXPECT_EQ(texts(node(server)->children),
              (QStringList{QStringLiteral("1.1.1. Prozessor"), QStringLiteral("1.1.2. Gehäuse")}));
    EXPECT_EQ(node(prozessor)->image, 5);
    EXPECT_EQ(node(gehaeuse)->image, 13);
    EXPECT_EQ(node(sw)->image, 11);
    EXPECT_EQ(node(modell)->image, 15);
    EXPECT_EQ(node(text)->image, 7);
    EXPECT_EQ(node(intel)->image, 9);
    EXPECT_EQ(node(netz)->image, 3);
    EXPECT_TRUE(windowShown);
    EXPECT_FALSE(backgroundShown);

    // The explorer list shows the root's children.
    ASSERT_EQ(workspace->explorerItems().size(), 2u);
    EXPECT_EQ(workspace->explorerItems()[0].key, k(hardware));
    EXPECT_EQ(workspace->activeFrame, 4);

    EXPECT_EQ(workspace->GetTyp(node(sw)), 8);
    // Levels are counted relative to the node: hardware has no chapter above it and one level of
    // chapters below it, while netz sits one level down. For managed the result is -1, which must
    // not be used as a level count.
    EXPECT_EQ(workspace->GetKapitelEbenenUeber(node(hardware)), 0);
    EXPECT_EQ(workspace->GetKapitelEbenenUeber(node(netz)), 1);
    EXPECT_EQ(workspace->GetKapitelEbenenUeber(node(managed)), -1);
    EXPECT_EQ(workspace->GetKapitelEbenenUnter(node(hardware)), 1);
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(WorkspaceTest, eachModeShowsItsPartOfTheChecklist) {
    // The entry modes take their profile from presetProfile, so it has to be set before the mode
    // is started.
    workspace->presetProfile = {requirement, QStringLiteral("Soll")};
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::RequirementEntry), 0);
    EXPECT_EQ(workspace->tree.firstNode()->text, QStringLiteral("Anforderungsprofil - Soll"));
    EXPECT_EQ(workspace->tree.count(), 6);
    EXPECT_FALSE(workspace->tree.contains(k(prozessor)));
    EXPECT_EQ(workspace->chapterLevels, 0);
    // The texts are stored by catalog row and not by key, so the key has to be turned into a row
    // first.
    EXPECT_EQ(
        workspace->catalog.requirementText[static_cast<size_t>(workspace->catalog.rowOfKey(intel))].rating,
        QStringLiteral("4"));
    EXPECT_EQ(workspace->gridSettings.columnNumber, 7);

    // The same mode names its root by profileType: an actual state shows the bare profile name, a
    // vendor profile gets the "Leistungsprofilverwaltung - " prefix. The second start sets no
    // profile again, since presetProfile is still there after the first.
    workspace->profileType = core::ActualStateSystem;
    workspace->presetProfile = {vendorA, QStringLiteral("Ist-Stand")};
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::PerformanceEntry), 0);
    EXPECT_EQ(workspace->tree.firstNode()->text, QStringLiteral("Ist-Stand"));
    workspace->profileType = core::VendorProfile;
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::PerformanceEntry), 0);
    EXPECT_EQ(workspace->tree.firstNode()->text, QStringLiteral("Leistungsprofilverwaltung - Ist-Stand"));

    // The evaluation asks this hook even though presetProfile still holds vendorA; the root text
    // "Auswertung - Soll" proves that the hook's answer was used.
    workspace->hooks.chooseProfile = [this](ProfileRequest request) {
        EXPECT_EQ(request, ProfileRequest::EvaluationRequirement);
        return ProfileChoice{requirement, QStringLiteral("Soll")};
    };
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Evaluation), 0);
    const NodeTree& tree = workspace->tree;
    EXPECT_EQ(tree.firstNode()->key, QStringLiteral("X0"));
    EXPECT_EQ(tree.firstNode()->text, QStringLiteral("Auswertung - Soll"));
    EXPECT_EQ(texts(tree.firstNode()->children), (QStringList{QStringLiteral("Gesamtauswertung komprimiert"),
                                                              QStringLiteral("Gesamtauswertung detailliert"),
                                                              QStringLiteral("Einzelauswertung")}));
    // Only evaluated chapters, and nothing below a chapter that is not evaluated.
    EXPECT_TRUE(tree.contains(k(server)));
    EXPECT_FALSE(tree.contains(k(netz)));
    EXPECT_FALSE(tree.contains(k(software)));
    EXPECT_FALSE(tree.contains(k(lizenzen)));
    // Unlike the checklist, the evaluation starts with no node selected, and so the explorer list
    // has nothing to show.
    EXPECT_EQ(tree.selected(), nullptr);
    EXPECT_TRUE(workspace->explorerItems().empty());
}

TEST_F(WorkspaceTest, viewingModeHasOneSubtreePerVendorInNameOrder) {
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::PerformanceView), 0);
    TreeNode* root = workspace->tree.firstNode();
    EXPECT_EQ(root->text, QStringLiteral("Leistungsprofile"));
    EXPECT_EQ(texts(root->children), (QStringList{QStringLiteral("Alpha AG"), QStringLiteral("Beta GmbH")}));
    // A chapter appears once below each vendor, so its plain key would occur twice in the tree.
    // Putting "A" and the vendor's number in front keeps the keys unique; a lookup by the plain
    // chapter key does not work in this mode.
    const QString prefix = QLatin1Char('A') + QString::number(vendorA);
    EXPECT_EQ(root->children[0]->key, prefix);
    TreeNode* chapter = workspace->tree.find(prefix + k(server));
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->parent->key, prefix + k(hardware));
    EXPECT_EQ(root->children[0]->children.size(), 2u);
}

TEST_F(WorkspaceTest, cancelledProfileChoiceLeavesTheBackgroundShown) {
    // A default ProfileChoice stands for a cancelled dialog. The mode must then give up with -1
    // before it touches the window or the background.
    workspace->hooks.chooseProfile = [](ProfileRequest) { return ProfileChoice{}; };
    EXPECT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Evaluation), -1);
    EXPECT_TRUE(backgroundShown);
    EXPECT_FALSE(windowShown);

    // An empty preset counts as no choice too, so requirement entry stops in the same way.
    workspace->presetProfile = {};
    EXPECT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::RequirementEntry), -1);
    EXPECT_TRUE(backgroundShown);

    // During a profile import the import's own choice is asked.
    std::optional<ProfileRequest> asked;
    session.profileImportRunning = true;
    workspace->hooks.chooseProfile = [&](ProfileRequest request) {
        asked = request;
        return ProfileChoice{};
    };
    EXPECT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::PerformanceEntry), -1);
    EXPECT_EQ(asked, ProfileRequest::ImportTarget);
}

TEST_F(WorkspaceTest, invalidModeIsReported) {
    // A mode number outside the valid range must end in a reported error and -1, not in an
    // exception that reaches the caller.
    EXPECT_EQ(workspace->AnforderungsprofilDoIt(Mode::Count + 1), -1);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].description, QStringLiteral("Ungültiger Wert in gintmodus"));
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("frmAnforderungsprofil.AnforderungsprofilDoIt"));
}

TEST_F(WorkspaceTest, pendingChangesAreSavedByMode) {
    RecordingHandler management;
    workspace->setHandler(Mode::Checklist, &management);
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);

    // The raw bytes of the project file are kept, so the test can prove that answering no writes
    // nothing at all. The file is closed after each reading because a QFile that is already open
    // cannot be opened again.
    QFile file(session.project.path);
    file.open(QIODevice::ReadOnly);
    const QByteArray before = file.readAll();
    file.close();

    workspace->setDataChanged(true);
    ui.answers = {false};
    // Starting a mode, even the one already running, first settles the pending changes. The exact
    // list with one "discard" also shows that save was not tried, and the changed flag must be
    // down afterwards or the question would come again.
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("Katalog speichern?")});
    EXPECT_EQ(management.calls, QStringList{QStringLiteral("discard")});
    EXPECT_FALSE(workspace->dataChanged());
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), before);
    file.close();

    workspace->setDataChanged(true);
    ui.answers = {true};
    // SaveData can also be called directly and takes the same path; this time the answer is yes,
    // so the handler gets save.
    workspace->SaveData();
    EXPECT_EQ(management.calls.last(), QStringLiteral("save"));

    // Contacts ask their own question; unchanged data asks nothing.
    RecordingHandler contacts;
    workspace->setHandler(Mode::Contacts, &contacts);
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);
    ui.questions.clear();
    // Data is unchanged after the switch, so this call must leave the question list empty. The
    // next one, with the flag set, has to ask.
    workspace->SaveData();
    EXPECT_TRUE(ui.questions.isEmpty());
    workspace->setDataChanged(true);
    ui.answers = {false};
    workspace->SaveData();
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("Kontakt speichern?")});
    EXPECT_EQ(contacts.calls.last(), QStringLiteral("discard"));

    // Requirement entry saves without asking and reloads the values.
    RecordingHandler entry;
    workspace->setHandler(Mode::RequirementEntry, &entry);
    workspace->presetProfile = {requirement, QStringLiteral("Soll")};
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::RequirementEntry), 0);
    // The change is made in memory only, and the recorder's save does not store it. When the
    // rating is "0" again after SaveData, the values must have been read anew from the project.
    workspace->catalog.requirementText[0].rating = QStringLiteral("3");
    workspace->setDataChanged(true);
    ui.questions.clear();
    workspace->SaveData();
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_EQ(entry.calls.last(), QStringLiteral("save"));
    EXPECT_EQ(workspace->catalog.requirementText[0].rating, QStringLiteral("0"));
}

TEST_F(WorkspaceTest, captionNamesTheModeAndItsProfile) {
    // Before a mode has been started, the caption is a general one.
    EXPECT_EQ(workspace->caption(), QStringLiteral("Arbeitsbereich"));
    workspace->hooks.chooseProfile = [this](ProfileRequest) {
        return ProfileChoice{requirement, QStringLiteral("Soll")};
    };
    // One row per case: the mode, the profile type, the preset name and the expected caption. The
    // type matters in two modes: PerformanceEntry gives "Leistungsprofil" or "Ist-Profil", and
    // Evaluation gives "Vergleichsanalyse" or "GAP-Analyse". The evaluation rows leave the preset
    // name empty because "Soll" comes from the hook above.
    struct Case {
        int mode;
        int anbTyp;
        QString profile;
        QString caption;
    } cases[] = {
        {Mode::RequirementEntry, core::VendorProfile, QStringLiteral("Fachbereich Vertrieb und Service"),
         QStringLiteral("Anforderungsprofil – Fachbereich Vertrieb und Service")},
        {Mode::PerformanceEntry, core::VendorProfile, QStringLiteral("Alpha AG"),
         QStringLiteral("Leistungsprofil – Alpha AG")},
        {Mode::PerformanceEntry, core::ActualStateSystem, QStringLiteral("Ist"),
         QStringLiteral("Ist-Profil – Ist")},
        {Mode::Checklist, core::VendorProfile, QString(), QStringLiteral("Checkliste")},
        {Mode::PerformanceView, core::VendorProfile, QString(), QStringLiteral("Leistungsprofile")},
        {Mode::Evaluation, core::VendorProfile, QString(), QStringLiteral("Vergleichsanalyse – Soll")},
        {Mode::Evaluation, core::ActualStateOrganisation, QString(), QStringLiteral("GAP-Analyse – Soll")},
        {Mode::Contacts, core::VendorProfile, QString(), QStringLiteral("Kontakte")},
    };
    for (const Case& c : cases) {
        workspace->profileType = c.anbTyp;
        // Requirement entry needs the key of a requirement profile; the remaining modes are given
        // the vendor, whether they use it or not.
        workspace->presetProfile = {c.mode == Mode::RequirementEntry ? requirement : vendorA, c.profile};
        ASSERT_EQ(workspace->AnforderungsprofilDoIt(c.mode), 0) << c.mode;
        EXPECT_EQ(workspace->caption(), c.caption) << c.mode;
    }
}

TEST_F(WorkspaceTest, onlyTheEvaluationLetsColumnsBeResized) {
    RecordingHandler entry;
    RecordingHandler evaluation;
    workspace->setHandler(Mode::RequirementEntry, &entry);
    workspace->setHandler(Mode::Evaluation, &evaluation);
    workspace->presetProfile = {requirement, QStringLiteral("Soll")};
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::RequirementEntry), 0);
    // The flag is checked after a click and not right after the mode starts, because the click is
    // what sets it for the mode.
    workspace->showNode(node(server));
    EXPECT_FALSE(workspace->gridColumnsResizable);

    workspace->hooks.chooseProfile = [this](ProfileRequest) {
        return ProfileChoice{requirement, QStringLiteral("Soll")};
    };
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Evaluation), 0);
    // Evaluation nodes have keys of their own, so this one is looked up directly and not through
    // node(), which finds catalog entries.
    workspace->showNode(workspace->tree.find(QStringLiteral("X1")));
    EXPECT_TRUE(workspace->gridColumnsResizable);

    // Back in an entry mode the next click forbids it again.
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::RequirementEntry), 0);
    // Starting a mode fills the tree again, so the node is looked up anew; a pointer kept from
    // before the switch could be stale.
    workspace->showNode(node(server));
    EXPECT_FALSE(workspace->gridColumnsResizable);
}

TEST_F(WorkspaceTest, nodeClickGoesToTheModeAndIsNotReentered) {
    RecordingHandler entry;
    workspace->setHandler(Mode::PerformanceEntry, &entry);
    workspace->presetProfile = {vendorA, QStringLiteral("Alpha AG")};
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::PerformanceEntry), 0);

    // An exception from a handler must stop at the click: it is reported with the place where it
    // was caught, and the running mark is taken back. If the mark stayed set, the click on netz
    // below would be dropped as a nested one.
    entry.failNext = true;
    workspace->showNode(node(server));
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread frmAnforderungsprofil.treAnf_NodeClick"));
    EXPECT_FALSE(workspace->nodeClickRunning());

    workspace->showNode(node(netz));
    // Each click gives a reset first and then the click itself, so a handler can drop what belongs
    // to the previous node. The failed click is in the list as well, since the recorder notes it
    // before throwing.
    EXPECT_EQ(entry.calls, (QStringList{QStringLiteral("reset"), QStringLiteral("click ") + k(server),
                                        QStringLiteral("reset"), QStringLiteral("click ") + k(netz)}));

    // A click from inside a running click is dropped.
    struct Reentering final : ModeHandler {
        Workspace* ws = nullptr;
        TreeNode* other = nullptr;
        int clicks = 0;
        void nodeClick(TreeNode&) override {
            ++clicks;
            // Without the guard, this call would lead back into nodeClick and on without end. With
            // it, the count stays at 1.
            ws->showNode(other);
        }
    } reentering;
    reentering.ws = workspace.get();
    reentering.other = node(netz);
    workspace->setHandler(Mode::PerformanceEntry, &reentering);
    workspace->showNode(node(server));
    EXPECT_EQ(reentering.clicks, 1);
}

TEST_F(WorkspaceTest, leafImagesFollowClicksExpansionAndTypeChanges) {
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);
    TreeNode* leaf = node(intel);
    workspace->showNode(leaf);
    EXPECT_EQ(leaf->image, 9);
    // For a leaf the click sets the images from its own one: 9 stays for the expanded state, and
    // 10, the next number, is used while it is selected.
    EXPECT_EQ(leaf->expandedImage, 9);
    EXPECT_EQ(leaf->selectedImage, 10);

    TreeNode* chapter = node(server);
    // Closed chapters show an odd image and open ones the next even number, so expanding changes
    // image and selected image together to 2.
    workspace->treAnf_Expand(chapter);
    EXPECT_TRUE(chapter->expanded);
    EXPECT_EQ(chapter->image, 2);
    EXPECT_EQ(chapter->selectedImage, 2);
    // The caller passes the image for the closed state, and the method adds one if the chapter is
    // open: 3 gives 4 here. After the collapse the chapter shows 3, and passing 1 then gives just
    // 1.
    workspace->TreKatBildAendern(chapter, 3);
    EXPECT_EQ(chapter->image, 4);
    workspace->treAnf_Collapse(chapter);
    EXPECT_FALSE(chapter->expanded);
    EXPECT_EQ(chapter->image, 3);
    // The last click was on the leaf, yet the selection is now on the chapter that was expanded
    // and collapsed.
    EXPECT_EQ(workspace->tree.selected(), chapter);
    workspace->TreKatBildAendern(chapter, 1);
    EXPECT_EQ(chapter->image, 1);
}

TEST_F(WorkspaceTest, explorerClicksSelectAndOpenNodes) {
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);
    workspace->lvwExplorer_Click(k(hardware));
    EXPECT_EQ(workspace->tree.selected(), node(hardware));
    // The list identifies nodes by key. A double click also opens the node in the tree, while a
    // single click was only checked for selecting it.
    workspace->lvwExplorer_DblClick(k(hardware));
    EXPECT_TRUE(node(hardware)->expanded);
    // Without a handler the explorer list follows the clicked node.
    ASSERT_EQ(workspace->explorerItems().size(), 2u);
    EXPECT_EQ(workspace->explorerItems()[1].text, QStringLiteral("1.2. Netz"));
}

TEST_F(WorkspaceTest, openingAProjectLoadsTheChecklistAndEndingSavesPending) {
    // The catalog is already loaded when the project is opened, before any mode has been started.
    EXPECT_EQ(workspace->catalog.catalogCount(), 15);
    RecordingHandler management;
    workspace->setHandler(Mode::Checklist, &management);
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);
    workspace->setDataChanged(true);
    ui.answers = {true};
    // Ending the program is signalled by an exception. By the time it arrives, the pending change
    // must have been saved and the project closed, in that order, since the save needs the open
    // project.
    EXPECT_THROW(session.endProgram(), ProgramEnded);
    EXPECT_EQ(management.calls, QStringList{QStringLiteral("save")});
    EXPECT_FALSE(session.project.isOpen());
}

TEST(WorkspaceLayoutRules, splitBarStaysBetweenFiveAndEightyPercent) {
    const int width = 10000;
    struct Case {
        // The new tree width is barLeft plus offset, held between 5 and 80 percent of 10000, that
        // is 500 to 8000. So 3000 + 6000 = 9000 becomes 8000, 3000 - 2900 = 100 becomes 500, and a
        // bar already at 200 is moved up to 500 even without an offset.
        int barLeft, offset, treeWidth;
    } cases[] = {{3000, 500, 3500}, {3000, 6000, 8000}, {3000, -2900, 500}, {200, 0, 500}};
    for (const Case& c : cases) {
        EXPECT_EQ(SizeBarMove(c.barLeft, c.offset, 0, width), c.treeWidth) << c.barLeft << " " << c.offset;
    }
}

TEST(WorkspaceLayoutRules, framesAreLaidOutWithTheirOffsets) {
    LayoutInput in;
    in.innerWidth = 12000;
    in.innerHeight = 8000;
    in.treeWidth = 3000;
    in.tabHeight = 400;

    in.mode = Mode::PerformanceEntry;
    // -1 means that no frame is shown. Tree and split bar are still laid out, and the tab strip is
    // reported as -1 too.
    in.activeFrame = -1;
    WorkspaceLayout none = OptimizePicFrame(in);
    EXPECT_EQ(none.tree, (TwipsRect{0, 0, 3000, 8000}));
    EXPECT_EQ(none.splitBar, (TwipsRect{3000, 0, 30, 8000}));
    EXPECT_EQ(none.tabStrip, -1);

    in.activeFrame = 0;
    WorkspaceLayout grid = OptimizePicFrame(in);
    // The frame starts behind the tree and the 30 wide split bar, at 3000 + 30 = 3030, and takes
    // the remaining 12000 - 3030 = 8970. Its content is 100 smaller in both directions and is
    // measured from the frame's own corner.
    EXPECT_EQ(grid.frame, (TwipsRect{3030, 0, 8970, 8000}));
    EXPECT_EQ(grid.content, (TwipsRect{0, 0, 8870, 7900}));

    in.mode = Mode::Checklist;
    in.activeFrame = 1;
    WorkspaceLayout management = OptimizePicFrame(in);
    // With a tab strip, the tabs take the top 400 and the frame moves down by as much, leaving
    // 8000 - 400 = 7600.
    EXPECT_EQ(management.tabStrip, 1);
    EXPECT_EQ(management.tabs, (TwipsRect{3030, 0, 8970, 400}));
    EXPECT_EQ(management.frame, (TwipsRect{3030, 400, 8970, 7600}));

    in.mode = Mode::Contacts;
    in.activeFrame = 3;
    // Contacts leave a margin of 110 instead of 100: 8970 - 110 = 8860 and 8000 - 110 = 7890.
    EXPECT_EQ(OptimizePicFrame(in).content, (TwipsRect{0, 0, 8860, 7890}));

    in.mode = Mode::Evaluation;
    in.activeFrame = 0;
    in.chartTabSelected = true;
    in.chartButtonWidth = 400;
    in.chartButtonHeight = 300;
    WorkspaceLayout chart = OptimizePicFrame(in);
    EXPECT_TRUE(chart.chartVisible);
    EXPECT_EQ(chart.chart, chart.content);
    // The button is 400 by 300, so these offsets leave 200 free to the right of it and below it.
    // The same gap of 200 separates it from the previous button.
    EXPECT_EQ(chart.chartNext,
              (TwipsRect{chart.content.right() - 600, chart.content.bottom() - 500, 400, 300}));
    EXPECT_EQ(chart.chartPrevious.right(), chart.chartNext.left - 200);
}

} // namespace aw::workspace
