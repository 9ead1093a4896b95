#pragma once

#include "core/ProfileTypes.h"
#include "workspace/CatalogModel.h"
#include "workspace/GridModel.h"
#include "workspace/NodeTree.h"
#include "workspace/UndoHistory.h"
#include "workspace/VerwaltungRecord.h"
#include "workspace/WorkspaceLayout.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace aw::session {
class ProjectSession;
}

namespace aw::workspace {

class ModeHandler;

struct ExplorerItem {
    QString key;
    QString text;
    int image = 0;
    QString tag;
};

// The grid columns a mode uses (first and last check-box column, remark column).
struct GridSettings {
    int firstCheckboxColumn = 0;
    int lastCheckboxColumn = 0;
    int columnNumber = 0;
};

// The profile a mode asks the user for: the requirement profile of an evaluation, or the profile
// that a running import fills.
enum class ProfileRequest { EvaluationRequirement, ImportTarget };

// A profile picked for a mode; key -1 when the choice was cancelled.
struct ProfileChoice {
    qint64 key = -1;
    QString name;
    // A profile made for an import under a distinct name because this one was taken; else empty.
    QString takenName{};
};

// What the window answers for the workspace; may be left empty.
struct WorkspaceHooks {
    // The profile selection dialog, for the profile asked for.
    std::function<ProfileChoice(ProfileRequest request)> chooseProfile;
};

// The closed image of an entry type; the open or selected image is the next number. The entry
// type table of checklist management is the reference; this copy serves the trees loaded here.
int closedImageOf(int katTyp);

// The workspace: the mode, the checklist tree of the mode, the dispatch of node clicks to the
// mode's handler and the saving of pending changes.
class Workspace final : public QObject {
    Q_OBJECT

public:
    explicit Workspace(session::ProjectSession& session);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    CatalogModel catalog;
    NodeTree tree;
    GridModel grid;
    WorkspaceHooks hooks;

    int activeMode = -1;
    int profileType = core::VendorProfile;
    int activeFrame = -1;
    bool visible = false;
    GridSettings gridSettings;
    std::array<qint64, 2> actualStateKeys{-1, -1};
    // Set by profile management before modes 0 and 1 are entered.
    ProfileChoice presetProfile;
    QString profileName;
    // The profile chosen when the mode was last entered.
    ProfileChoice chosenProfile;
    // Selected tab of each view tab strip (0 evaluation views, 1 checklist management).
    std::array<int, 2> viewTab{0, 0};
    QString frameActionCaption;
    QString evaluationNodeText;
    // The user may drag the grid's columns wider or narrower: in the evaluation only, from its
    // node click on; every node click forbids it first.
    bool gridColumnsResizable = false;

    void setHandler(int mode, ModeHandler* handler);
    ModeHandler* handler(int mode) const;
    // The history of "&Rückgängig" and "&Wiederholen"; emptied by clearUndo, which every load and
    // save calls.
    UndoHistory undo;
    std::function<void()> clearUndo;
    // "&Rückgängig" (0) and "&Wiederholen" (1) in profile entry and checklist management.
    void undoOrRedo(int index);

    // What the window's caption says is being worked on: the mode and the profile entered or
    // analysed ("Anforderungsprofil – " and the requirement profile's name in mode 0).
    QString caption() const;

    int AnforderungsprofilDoIt(int requestedMode);
    // Writes the pending changes of the active mode. False when they could not be written (the
    // user was told why): they stay pending and in the workspace, so that a later save, also into
    // another file, still has them.
    bool SaveData();
    // Before the workspace or the program closes: saves the pending changes; when they cannot be
    // written, asks whether to close anyway and forgets them on Yes. False when closing stops.
    bool saveBeforeClosing(bool programEnds);
    void setDataChanged(bool value) { m_dataChanged = value; }
    bool dataChanged() const { return m_dataChanged; }
    bool nodeClickRunning() const { return m_nodeClickRunning; }

    void showNode(TreeNode* node);
    // Shows the selected node again (after the project's options changed), while the workspace is shown
    // and its tree was built from the open project.
    void refreshShownNode();
    void treAnf_Expand(TreeNode* node);
    void treAnf_Collapse(TreeNode* node);
    void TreKatBildAendern(TreeNode* node, int image);
    void selectViewTab(int strip, int tab);

    // Builds the checklist below the root (flag -1: below the node named by the prefix).
    int intLadeKatalog(int flag, const QString& prefix);
    int intLadeAnbieterUebersicht();

    int GetKapitelEbenenUnter(TreeNode* treeNode);
    int GetKapitelEbenenUeber(TreeNode* treeNode);
    int GetTyp(TreeNode* treeNode);

    const std::vector<VerwaltungRecord>& managementText() const { return m_verwaltung; }
    int managementCount() const { return static_cast<int>(m_verwaltung.size()); }
    int managementPosition = -1;
    // Finds a record by node key and sets managementPosition (-1 when none).
    int findVerwaltung(const QString& key);
    void appendVerwaltung(const VerwaltungRecord& record);
    // The records and position of an earlier state (undo and redo).
    void restoreVerwaltung(std::vector<VerwaltungRecord> records, int position);
    // A saved entry's row takes the key of its new checklist row.
    void rekeyVerwaltung(int position, const QString& key);
    VerwaltungRecord& verwaltung(int position) { return m_verwaltung.at(static_cast<size_t>(position)); }
    int chapterLevels = 0;

    void ShowPicFrame();
    void ShowExplorer(TreeNode* node);
    const std::vector<ExplorerItem>& explorerItems() const { return m_explorer; }
    void lvwExplorer_Click(const QString& key);
    void lvwExplorer_DblClick(const QString& key);

Q_SIGNALS:
    // The workspace window is to be shown or hidden.
    void windowShown(bool shown);
    // The background window is to be shown or hidden.
    void backgroundShown(bool shown);
    // A longer operation starts (true) or ends (false): the window shows the wait cursor.
    void busyChanged(bool busy);
    // The explanation and link frames of the mode changed.
    void framesChanged();
    // The explorer list of the mode was filled again.
    void explorerChanged();
    // Another node is shown: an open explanation window closes.
    void explanationOutdated();
    // The grid of a node was built: the row buttons are placed again.
    void gridBuilt();

private:
    void addRoot();
    int loadValuesOfMode(const ProfileChoice& choice);
    void refreshLeafImages(TreeNode* node);

    session::ProjectSession& m_session;
    std::array<ModeHandler*, 6> m_handlers{};
    bool m_dataChanged = false;
    // The node whose content the entry modes show, so that a click can go back to it when the
    // shown content could not be saved.
    QString m_shownKey;
    bool m_nodeClickRunning = false;
    bool m_tabClickRunning = false;
    bool m_explorerRunning = false;
    // The open of the project file that the tree was built from (ProjectSession's project.openCount).
    quint64 m_treeProject = 0;
    std::vector<VerwaltungRecord> m_verwaltung;
    QHash<QString, int> m_verwaltungIndex;
    std::vector<ExplorerItem> m_explorer;
    // Owns the connections to the session's signals; goes first, so that no signal reaches a
    // workspace being destroyed.
    QObject m_listener;
};

} // namespace aw::workspace
