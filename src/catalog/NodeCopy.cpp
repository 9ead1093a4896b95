/*
 * Duplicates a checklist entry, or a whole branch, inside the management tree. Each copy needs
 * both a tree node and a management row with the same key; KopiereNodeHelp makes that pair, and
 * KopiereNode calls it and then itself for the children, with the new copy as their parent.
 */
#include "catalog/NodeCopy.h"

#include "base/Guard.h"
#include "session/ProjectSession.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>

namespace aw::catalog {

using workspace::Relation;
using workspace::TreeNode;

TreeNode* KopiereNodeHelp(session::ProjectSession& session, workspace::Workspace& ws, TreeNode* parentNode,
                          TreeNode* sourceNode) {
    TreeNode* copy = nullptr;
    base::guarded(session.errors, "frmAnforderungsprofil.KopiereNodeHelp", [&] {
        const int position = ws.findVerwaltung(sourceNode->key);
        if (position < 0) {
            session.errors.intShowError(
                0, QCoreApplication::translate("NodeCopy", "Interner Fehler: mintVerwaltungPosition = -1"),
                QStringLiteral("frmAnforderungsprofil.KopiereNodeHelp"));
            return;
        }
        // Taken by value: appending the new row may move the table.
        const workspace::VerwaltungRecord source = ws.verwaltung(position);
        // Read before the new row is appended: with 7 management rows the copy gets the key "N7".
        const QString key = QLatin1Char('N') + QString::number(ws.managementCount());
        const int image = sourceNode->image;
        // With Relation::Last an existing child serves as the anchor for adding at the end of its
        // level. A parent without children has no such anchor, so the node is added with
        // Relation::Child.
        TreeNode* node =
            parentNode->hasChildren()
                ? ws.tree.add(parentNode->child()->key, Relation::Last, key, sourceNode->text, image, image)
                : ws.tree.add(parentNode->key, Relation::Child, key, sourceNode->text, image, image);
        ws.tree.setImages(node, image, image, image);
        ws.appendVerwaltung({key, source.typ, source.memo});
        // Set last, so that a failure in an earlier step is reported to the caller as null.
        copy = node;
    });
    return copy;
}

int KopiereNode(session::ProjectSession& session, workspace::Workspace& ws, TreeNode* parentNode,
                TreeNode* sourceNode) {
    int result = -1;
    base::guarded(session.errors, "frmAnforderungsprofil.FillListView", [&] {
        TreeNode* copy = KopiereNodeHelp(session, ws, parentNode, sourceNode);
        if (!copy) {
            return;
        }
        // The children as they were before copying: a copy never copies itself.
        const std::vector<TreeNode*> children = sourceNode->children;
        for (TreeNode* child : children) {
            // A failure further down ends all levels of the recursion, as each one returns with
            // its result still -1.
            if (KopiereNode(session, ws, copy, child) == -1) {
                return;
            }
        }
        result = 0;
    });
    return result;
}

} // namespace aw::catalog
