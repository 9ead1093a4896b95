#pragma once

namespace aw::session {
class ProjectSession;
}

namespace aw::workspace {
class Workspace;
struct TreeNode;
} // namespace aw::workspace

namespace aw::catalog {

// Copies one checklist entry of the management tree: the new node gets the key "N" + the number
// of management rows, the source's text and icon (as closed, expanded and selected image) and is
// appended as the last child of parentNode; a management row with the source's type and memo
// follows. Nothing when the source has no management row (reported as an internal error).
workspace::TreeNode* KopiereNodeHelp(session::ProjectSession& session, workspace::Workspace& ws,
                                     workspace::TreeNode* parentNode, workspace::TreeNode* sourceNode);

// Copies an entry with everything below it as the last child of parentNode, in tree order.
// 0 on success, -1 at the first failed copy (the copies made so far stay in the tree).
int KopiereNode(session::ProjectSession& session, workspace::Workspace& ws, workspace::TreeNode* parentNode,
                workspace::TreeNode* sourceNode);

} // namespace aw::catalog
