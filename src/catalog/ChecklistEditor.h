#pragma once

#include "catalog/EntryTypes.h"
#include "workspace/ModeHandler.h"
#include "workspace/UndoHistory.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace aw::session {
class ProjectSession;
}
namespace aw::workspace {
class Workspace;
struct TreeNode;
} // namespace aw::workspace

namespace aw::catalog {

class LinkEditor;
class StructureChange;

// One node of the type tree: key "T" + type code.
struct TypeItem {
    QString key;
    QString name;
    int icon = 0;
};

// Checklist management: the editor of the current entry (text, type, explanation and links),
// inserting and removing entries, and saving the whole checklist with renewed numbering.
class ChecklistEditor final : public workspace::ModeHandler {
public:
    ChecklistEditor(session::ProjectSession& session, workspace::Workspace& workspace);
    ~ChecklistEditor() override;
    ChecklistEditor(const ChecklistEditor&) = delete;
    ChecklistEditor& operator=(const ChecklistEditor&) = delete;

    // Mode handler.
    void nodeClick(workspace::TreeNode& node) override { treAnf_NodeClickVerwaltung(&node); }
    bool save() override { return SaveDataKatalog() == 0; }
    void treeCleared() override { m_current = nullptr; }
    void resetClick() override {
        if (resetPreview) {
            resetPreview();
        }
    }

    void treAnf_NodeClickVerwaltung(workspace::TreeNode* node);
    void insertEntry(int index);
    void cmdSonst_Click(int index);
    // Removes the entry and everything below it from the project file at once and from the tree.
    int DeleteKatalog(workspace::TreeNode* node);
    // Writes the whole tree to the checklist in one transaction; -1 after an error (nothing written).
    int SaveDataKatalog();

    // False when the key must not reach the text (a line break in a chapter heading).
    bool txtMerkmal_KeyPress(QChar key);
    void entryTextTyped(const QString& text);
    // The explanation or the links changed (the link editor calls this).
    void ChangeNode();

    void VerwaltungTypSetzeEigenschaften();
    void treKatTyp_NodeClick(const QString& typeKey);
    void ChangeKapitelTypUeberChildren(workspace::TreeNode* node, int code);

    // Shows the node of the table row that was clicked: a feature by its number, a feature value by
    // its position below the feature (1 = first).
    void grdAnf_ClickHelpVerwaltung(const QString& featureNumber, int valuePosition);

    // Undo and redo: snapshots of the management records, the tree and the detail tab.
    void UndoSavePointVerwaltung(const QString& description);
    // A keystroke in one of the current entry's text boxes (0 the text, others numbered by the
    // link editor) is about to change it: the first of a run of keystrokes in one box records the
    // step "Eingabe", the following join it.
    void typingStep(int box);
    void UndoRedoVerwaltung(int clickMode);
    void undoRedo(int clickMode) override { UndoRedoVerwaltung(clickMode); }

    // What the edit frame shows.
    workspace::TreeNode* current() const { return m_current; }
    const QString& frmAktionCaption() const { return m_actionCaption; }
    bool editFrameVisible(int index) const { return m_editVisible.at(static_cast<size_t>(index)); }
    bool tabEnabled(int index) const { return m_tabEnabled.at(static_cast<size_t>(index)); }
    bool tabsVisible() const { return m_tabsVisible; }
    int selectedTab() const { return m_selectedTab; }
    void selectTab(int tab) { m_selectedTab = tab; }
    const std::vector<TypeItem>& typeItems() const { return m_typeItems; }
    const QString& selectedTypeKey() const { return m_selectedType; }
    const QString& lblTypInfo() const { return m_typeInfo; }
    const QString& txtMerkmal() const { return m_text; }
    bool suppressed() const { return m_suppress; }

    // Connects the link and explanation tabs: their changes go to the current entry and into the
    // history, and each entry shown fills them.
    void connectLinkEditor(LinkEditor& links);

    // Seams for the parts around the editor.
    std::function<void(const QString& memo)> loadMemo;                        // fill explanation and links
    std::function<QString(bool withExplanation, bool withLinks)> composeMemo; // build the memo from them
    // Taken by every management action before it changes anything; records an undo snapshot.
    std::function<void(const QString& label)> undoSavePoint;
    std::function<void(workspace::TreeNode& node)> showPreview;      // the table view of a node
    std::function<bool(StructureChange& state)> showStructureChange; // the structure change dialog
    std::function<void()> resetPreview;                              // before each node click
    std::function<void()> changed;                                   // the edit frame shows new state

private:
    // The label is marked with QT_TRANSLATE_NOOP("ChecklistEditor", …) and shown translated.
    void savePoint(const char* label);
    void notify();
    int currentCode() const;
    workspace::TreeNode* addEntry(const QString& relativeKey, int relation, const QString& text, int code);
    int deleteRows(workspace::TreeNode* node, bool withNode);
    workspace::ManagementSnapshot managementSnapshot() const;
    // Entries whose rows were deleted from the file come back as new entries.
    void reviveDeletedEntries();
    // Puts records, tree, selection and detail tab back as the snapshot holds them, with the given
    // changed flag (a change that failed to reach the file).
    void restoreManagement(const workspace::ManagementSnapshot& s, bool dataChanged);

    session::ProjectSession& m_session;
    workspace::Workspace& m_ws;
    workspace::TreeNode* m_current = nullptr;
    QString m_actionCaption = QCoreApplication::translate(
        "ChecklistEditor", "Aktion für Kapitelüberschrift, Merkmal/Frage, Merkmalsausprägung");
    std::array<bool, 4> m_editVisible{};
    std::array<bool, 3> m_tabEnabled{true, false, false};
    bool m_tabsVisible = false;
    int m_selectedTab = 0;
    std::vector<TypeItem> m_typeItems;
    QString m_selectedType;
    QString m_typeInfo = QCoreApplication::translate("ChecklistEditor", "Erläuterung: ");
    QString m_text;
    bool m_suppress = false;
    workspace::TypingRun m_typing;
    bool m_switchingViews = false;
};

} // namespace aw::catalog
