#include "catalog/NodeCopy.h"

#include "session/ProjectSession.h"
#include "base/Guard.h"
#include "workspace/Workspace.h"

namespace aw::catalog {

using workspace::Relation;
using workspace::TreeNode;

TreeNode* KopiereNodeHelp(session::ProjectSession& session, workspace::Workspace& ws, TreeNode* nodParent,
                          TreeNode* nodSource) {
    TreeNode* copy = nullptr;
    base::guarded(session.errors, "frmAnforderungsprofil.KopiereNodeHelp", [&] {
        const int position = ws.findVerwaltung(nodSource->key);
        if (position < 0) {
            session.errors.intShowError(0, QStringLiteral("Interner Fehler: mintVerwaltungPosition = -1"),
                                    QStringLiteral("frmAnforderungsprofil.KopiereNodeHelp"));
            return;
        }
        // Taken by value: appending the new row may move the table.
        const workspace::VerwaltungRecord source = ws.verwaltung(position);
        const QString key = QLatin1Char('N') + QString::number(ws.mintVerwaltungCount());
        const int image = nodSource->image;
        TreeNode* node =
            nodParent->hasChildren()
                ? ws.tree.add(nodParent->child()->key, Relation::Last, key, nodSource->text, image, image)
                : ws.tree.add(nodParent->key, Relation::Child, key, nodSource->text, image, image);
        ws.tree.setImages(node, image, image, image);
        ws.appendVerwaltung({key, source.typ, source.memo});
        copy = node;
    });
    return copy;
}

int KopiereNode(session::ProjectSession& session, workspace::Workspace& ws, TreeNode* nodParent, TreeNode* nodSource) {
    int result = -1;
    base::guarded(session.errors, "frmAnforderungsprofil.FillListView", [&] {
        TreeNode* copy = KopiereNodeHelp(session, ws, nodParent, nodSource);
        if (!copy) {
            return;
        }
        // The children as they were before copying: a copy never copies itself.
        const std::vector<TreeNode*> children = nodSource->children;
        for (TreeNode* child : children) {
            if (KopiereNode(session, ws, copy, child) == -1) {
                return;
            }
        }
        result = 0;
    });
    return result;
}

} // namespace aw::catalog
