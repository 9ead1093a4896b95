/*
 * Captures the checklist being edited as a snapshot and puts such snapshots back.
 * UndoRedoVerwaltung gets its snapshot from the history, while restoreManagement is handed one by
 * its caller. Both drop the current entry first, restore the records before the tree, and then
 * replay a node click so that the edit frame matches the restored selection. Only the history path
 * goes on to give new keys to entries whose rows have left the project file.
 */
#include "base/Guard.h"
#include "catalog/ChecklistEditor.h"
#include "session/ProjectSession.h"
#include "store/Database.h"
#include "workspace/CatalogStore.h"
#include "workspace/Workspace.h"

#include <QSet>

namespace aw::catalog {

using workspace::TreeNode;

workspace::ManagementSnapshot ChecklistEditor::managementSnapshot() const {
    workspace::ManagementSnapshot s;
    s.records = m_ws.managementText();
    s.position = m_ws.managementPosition;
    s.tree = workspace::UndoCopyTreeView(m_ws.tree);
    // Hidden tabs are stored as -1; both restore paths test for >= 0, so such a snapshot leaves
    // the selected tab as it is.
    s.selectedTab = m_tabsVisible ? m_selectedTab : -1;
    return s;
}

void ChecklistEditor::UndoSavePointVerwaltung(const QString& description) {
    m_ws.undo.UndoObjectSave(description, managementSnapshot());
}

void ChecklistEditor::UndoRedoVerwaltung(int clickMode) {
    base::guarded(m_session.errors, "frmAnforderungsprofil.UndoRedoVerwaltung", [&] {
        std::optional<workspace::UndoSnapshot> fetched =
            clickMode == 0
                ? m_ws.undo.stepBack([this] { return workspace::UndoSnapshot{managementSnapshot()}; })
                : m_ws.undo.UndoGetSavedObject(clickMode);
        // get_if yields null when the history returned another kind of snapshot, so that case and
        // an empty history both end at the next test with nothing changed.
        const auto* s = fetched ? std::get_if<workspace::ManagementSnapshot>(&*fetched) : nullptr;
        if (!s) {
            return;
        }
        // Points into the tree that is about to be restored, so it is cleared before anything
        // below could use the old node.
        m_current = nullptr;
        m_ws.restoreVerwaltung(s->records, s->position);
        TreeNode* selected = workspace::UndoRedoTreeView(s->tree, m_ws.tree);
        // Needs both records and tree in place, because it looks up records by node key. It runs
        // before the click so that the entry is shown under its final key.
        reviveDeletedEntries();
        m_ws.setDataChanged(true);
        if (selected) {
            m_ws.tree.ensureVisible(selected);
            m_ws.tree.select(selected);
            treAnf_NodeClickVerwaltung(selected);
        }
        if (m_tabsVisible && s->selectedTab >= 0) {
            m_selectedTab = s->selectedTab;
            notify();
        }
    });
}

// Has no guard of its own, so an exception reaches the caller. Keys stay exactly as the snapshot
// holds them.
void ChecklistEditor::restoreManagement(const workspace::ManagementSnapshot& s, bool dataChanged) {
    m_current = nullptr;
    m_ws.restoreVerwaltung(s.records, s.position);
    TreeNode* selected = workspace::UndoRedoTreeView(s.tree, m_ws.tree);
    // The checklist in memory may have been read inside the undone change.
    m_ws.catalog.intLadeKatalogInSpeicher();
    m_ws.setDataChanged(dataChanged);
    if (selected) {
        m_ws.tree.ensureVisible(selected);
        m_ws.tree.select(selected);
        treAnf_NodeClickVerwaltung(selected);
    }
    if (m_tabsVisible && s.selectedTab >= 0) {
        m_selectedTab = s.selectedTab;
        notify();
    }
}

void ChecklistEditor::reviveDeletedEntries() {
    const QSet<qint64> stored = workspace::CatalogStore::keys(m_session.projectDb());
    std::vector<TreeNode*> gone;
    std::vector<TreeNode*> pending(m_ws.tree.topLevel().begin(), m_ws.tree.topLevel().end());
    // Nodes are only collected here and rekeyed afterwards. With keys 12 and 15 in the file, K12
    // is skipped and K13 is collected; a K key without a valid number converts to 0 and is skipped
    // too.
    while (!pending.empty()) {
        TreeNode* n = pending.back();
        pending.pop_back();
        if (n->key.startsWith(QLatin1Char('K'))) {
            const qint64 key = n->key.mid(1).toLongLong();
            if (key != 0 && !stored.contains(key)) {
                gone.push_back(n);
            }
        }
        pending.insert(pending.end(), n->children.begin(), n->children.end());
    }
    // An undone removal: the rows left the file with the removal, so saving writes them anew.
    for (TreeNode* n : gone) {
        const int position = m_ws.findVerwaltung(n->key);
        workspace::VerwaltungRecord record =
            position >= 0 ? m_ws.verwaltung(position) : workspace::VerwaltungRecord{};
        // The record is a copy, so its texts survive under the new key. The number is the record
        // count before appending: with 40 records the key becomes N40. The node then takes the
        // same key, which keeps findVerwaltung working for it.
        record.key = QLatin1Char('N') + QString::number(m_ws.managementCount());
        m_ws.appendVerwaltung(record);
        m_ws.tree.rekey(n, record.key);
    }
}

} // namespace aw::catalog
