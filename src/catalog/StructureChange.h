#pragma once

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

// One entry of the structure change lists.
struct StructureItem {
    QString key;
    QString text;
    int image = 0;
    QString tag;
};

// The state of the structure change dialog: the existing level on the left (never changed), the
// new level on the right, built by dragging items between the two lists.
class StructureChange final {
public:
    enum List { Left = 0, Right = 1 };

    // The text of the "Hinweise" frame (the German source text).
    static const QString txtHinweis;
    // That text in the user's language, as the dialog shows it.
    static QString hintText();

    explicit StructureChange(session::ProjectSession& session) : m_session(session) {}
    StructureChange(const StructureChange&) = delete;
    StructureChange& operator=(const StructureChange&) = delete;

    // Fills list 0 or 1 with the node's children in tree order. 0 on success, -1 after an error.
    int FillListView(workspace::TreeNode* node, int list);

    const std::vector<StructureItem>& items(int list) const { return m_lists.at(static_cast<size_t>(list)); }
    // The position of the item with this key in the list, -1 when there is none.
    int indexOf(int list, const QString& key) const;

    // The user clicked an item: that list and item become the drag source.
    void clickItem(int list, int index);
    int dragSourceList() const { return m_dragList; }
    // What a drag carries: the key of the drag source item, empty when there is none.
    QString dragData() const { return m_dragKey; }

    // The item under the mouse while dragging over the right list (-1: empty space).
    void dragOverRight(int index);
    int dropTarget() const { return m_dropTarget; }

    // A drop on the right list: a new item for the dragged one, inserted before the target item
    // (at the end for -1). Dragged within the right list the item moves. False when the dragged
    // key is not in the list the drag started from.
    bool dropOnRight(int sourceList, const QString& sourceKey, int targetIndex = -1);
    // A drop on the left list: an item dragged from the right list leaves it. Items dragged from
    // the left list change nothing.
    bool dropOnLeft(int sourceList, const QString& sourceKey);

    // The key of the tree node an item stands for: the part after the last "//".
    static QString nodeKeyOf(const QString& itemKey);

    // "&Abbrechen" or the close box: true when the dialog may close. After a change the user is
    // asked first; No keeps the dialog open.
    bool cancel();
    // "&OK".
    void confirm() { m_confirmed = true; }

    bool changed() const { return m_changed; }
    bool confirmed() const { return m_confirmed; }
    int dropCount() const { return m_drops; }

private:
    session::ProjectSession& m_session;
    std::array<std::vector<StructureItem>, 2> m_lists;
    int m_drops = 0;
    int m_dragList = -1;
    QString m_dragKey;
    int m_dropTarget = -1;
    bool m_changed = false;
    bool m_confirmed = false;
};

// The structure change of the level below currentNode: fills the lists, runs the dialog with
// showDialog (modal; true when it was confirmed) and, after confirmation, rebuilds the level
// from copies of the right list's entries in their order, removes the old entries through
// deleteKatalog and saves the checklist through saveDataKatalog. 0 on success or without
// confirmation, -1 after an error.
int KopierenDoIt(session::ProjectSession& session, workspace::Workspace& ws, workspace::TreeNode* currentNode,
                 const std::function<bool(StructureChange&)>& showDialog,
                 const std::function<void(workspace::TreeNode*)>& deleteKatalog,
                 const std::function<int()>& saveDataKatalog);

} // namespace aw::catalog
