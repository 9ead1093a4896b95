/*
 * Holds the two lists of the structure change dialog and applies the confirmed result to the tree.
 * Drags change only list items, which are plain copies of node data; the tree stays as it is until
 * KopierenDoIt runs after the dialog. An item keeps its link to a tree node through its key alone,
 * which dropOnRight extends and nodeKeyOf reduces again. KopierenDoIt copies first, then deletes
 * the old entries, then saves.
 */
#include "catalog/StructureChange.h"

#include "base/Error.h"
#include "base/Guard.h"
#include "catalog/NodeCopy.h"
#include "session/ProjectSession.h"
#include "workspace/CatalogText.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>

namespace aw::catalog {

using workspace::TreeNode;

namespace {

constexpr const char* hintSource = QT_TRANSLATE_NOOP(
    "StructureChange",
    "Strukturänderungen können nur auf der aktuellen Ebene erfolgen. "
    "Ziehen Sie die entsprechenden Einträge von links aus der bestehenden Struktur nach rechts in die neue "
    "Struktur. \n"
    "Alle abhängigen Kapitel, Fragen und Merkmalsausprägungen werden übernommen und Kapitelnummern werden \n"
    "nach Abschluss der Arbeiten automatisch korrigiert.\n"
    "Um Einträge zu entfernen, ziehen Sie diese von rechts nach links.\n");

} // namespace

// Initialised at program start without a translation lookup; hintText looks the same text up at
// each call and so follows the current language.
const QString StructureChange::txtHinweis = QString::fromUtf8(hintSource);

QString StructureChange::hintText() {
    return QCoreApplication::translate("StructureChange", hintSource);
}

int StructureChange::FillListView(TreeNode* node, int list) {
    return base::guarded(m_session.errors, "frmKopieren.FillListView", [&] {
        std::vector<StructureItem>& items = m_lists.at(static_cast<size_t>(list));
        // Emptied first, so that filling a list again replaces its items instead of adding to
        // them.
        items.clear();
        for (const TreeNode* child : node->children) {
            items.push_back({child->key, child->text, child->image, child->tag});
        }
    });
}

int StructureChange::indexOf(int list, const QString& key) const {
    const std::vector<StructureItem>& items = m_lists.at(static_cast<size_t>(list));
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].key == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void StructureChange::clickItem(int list, int index) {
    if (list != Left && list != Right) {
        return;
    }
    const std::vector<StructureItem>& items = m_lists.at(static_cast<size_t>(list));
    // A click beside the items still sets the list but leaves the key empty, so no earlier item
    // remains as the drag source.
    m_dragList = list;
    m_dragKey = index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)].key
                                                                     : QString();
}

void StructureChange::dragOverRight(int index) {
    m_dropTarget = index >= 0 && index < static_cast<int>(m_lists[Right].size()) ? index : -1;
}

bool StructureChange::dropOnRight(int sourceList, const QString& sourceKey, int targetIndex) {
    bool dropped = false;
    base::guarded(m_session.errors, "frmKopieren.lvwKopie_OLEDragDrop", [&] {
        const int from = sourceList == Right ? Right : Left;
        const int sourceIndex = indexOf(from, sourceKey);
        if (sourceIndex < 0) {
            return;
        }
        m_changed = true;
        const StructureItem& source =
            m_lists.at(static_cast<size_t>(from)).at(static_cast<size_t>(sourceIndex));
        StructureItem item;
        // The running number keeps keys distinct when one entry is dropped several times. Dragging
        // "N5" from the left gives "Neu0//N5"; moving that item within the right list gives
        // "Neu1//Neu0//N5".
        item.key = QStringLiteral("Neu") + QString::number(m_drops++) + QStringLiteral("//") + source.key;
        item.text = source.text;
        // Works on the copied text, so the item in the source list keeps its own.
        workspace::strExtractHier(item.text);
        item.image = source.image;
        item.tag = source.tag;

        std::vector<StructureItem>& right = m_lists[Right];
        const bool atEnd = targetIndex < 0 || targetIndex >= static_cast<int>(right.size());
        // The reference source may point into this same vector and can become invalid here; all
        // its fields have been copied by now.
        right.insert(atEnd ? right.end() : right.begin() + targetIndex, std::move(item));
        if (from == Right) {
            // The position is looked up again because the insertion may have shifted the old item.
            // Moving C before A in A, B, C gives C', A, B, C, so C is now at 3 instead of 2. The
            // new key differs from sourceKey, so the old item is the one found.
            right.erase(right.begin() + indexOf(Right, sourceKey));
        }
        m_dropTarget = -1;
        dropped = true;
    });
    return dropped;
}

bool StructureChange::dropOnLeft(int sourceList, const QString& sourceKey) {
    if (sourceList != Right) {
        return false;
    }
    const int index = indexOf(Right, sourceKey);
    if (index < 0) {
        return false;
    }
    m_changed = true;
    m_lists[Right].erase(m_lists[Right].begin() + index);
    return true;
}

QString StructureChange::nodeKeyOf(const QString& itemKey) {
    // The last separator counts because moved items carry several prefixes: "Neu1//Neu0//N5" gives
    // "N5". An item that was never dragged has no prefix and its key is returned whole.
    const qsizetype cut = itemKey.lastIndexOf(QStringLiteral("//"));
    return cut < 0 ? itemKey : itemKey.mid(cut + 2);
}

bool StructureChange::cancel() {
    // The flag is set by each successful drop and not reset, so the question also comes when the
    // user has dragged everything back.
    if (!m_changed) {
        return true;
    }
    return m_session.ui.question(QCoreApplication::translate(
        "StructureChange", "Sind Sie sicher, dass Sie die Änderungen verwerfen möchten?"));
}

int KopierenDoIt(session::ProjectSession& session, workspace::Workspace& ws, TreeNode* currentNode,
                 const std::function<bool(StructureChange&)>& showDialog,
                 const std::function<void(TreeNode*)>& deleteKatalog,
                 const std::function<int()>& saveDataKatalog) {
    int result = -1;
    base::guarded(session.errors, "frmKopieren.KopierenDoIt", [&] {
        StructureChange dialog(session);
        if (dialog.FillListView(currentNode, StructureChange::Left) != 0 ||
            dialog.FillListView(currentNode, StructureChange::Right) != 0) {
            return;
        }
        // Both are required: the dialog must return true and confirm() must have been called on
        // it.
        const bool confirmed = showDialog(dialog) && dialog.confirmed();
        if (!confirmed) {
            result = 0;
            return;
        }

        // The old entries are noted before copying, because the copies become children of the same
        // node and could not be told apart afterwards.
        QStringList oldKeys;
        for (const TreeNode* child : currentNode->children) {
            oldKeys << child->key;
        }
        const std::vector<StructureItem>& newItems = dialog.items(StructureChange::Right);
        // One step per copy and one per old entry: 5 old and 6 new entries give 11 steps.
        session.progress.WaitDoIt(
            static_cast<long>(oldKeys.size() + static_cast<qsizetype>(newItems.size())));
        long step = 0;

        for (const StructureItem& item : newItems) {
            const QString key = StructureChange::nodeKeyOf(item.key);
            TreeNode* source = ws.tree.find(key);
            if (!source) {
                throw Error(
                    35601,
                    QCoreApplication::translate("StructureChange", "Element nicht gefunden: %1").arg(key));
            }
            // Entries left untouched in the right list are copied as well, which is what puts the
            // level into the new order. A failure returns before any deletion, so the old entries
            // are still there.
            if (KopiereNode(session, ws, currentNode, source) == -1) {
                return;
            }
            session.progress.WaitProgress(++step);
        }
        // Deletion has to wait until here, since the old entries are the sources of the copies.
        // They are found again by key, and one that is already gone is passed over but still
        // counts as a step.
        for (const QString& key : oldKeys) {
            if (TreeNode* old = ws.tree.find(key)) {
                deleteKatalog(old);
            }
            session.progress.WaitProgress(++step);
        }
        result = saveDataKatalog();
    });
    // Stands outside the guarded block so that the progress display is also hidden after an error
    // or an early return.
    session.progress.hide();
    return result;
}

} // namespace aw::catalog
