#pragma once

namespace aw::workspace {

struct TreeNode;

// What a workspace mode does with a clicked node and with its pending changes. The checklist
// editor, the entry grid, the evaluation and the contacts each register one.
class ModeHandler {
public:
    virtual ~ModeHandler() = default;
    // Resets what the previous click left (per-click tables of the grid).
    virtual void resetClick() {}
    virtual void nodeClick(TreeNode& node) = 0;
    // Writes the pending changes; called by the workspace's saving step when changes exist. False
    // when they could not be written (full disk, file no longer writable): they stay pending.
    virtual bool save() { return true; }
    // After save(): true when the last save put what it wrote into the workspace's memory as well,
    // so that the profile need not be read again.
    virtual bool savedIntoMemory() const { return false; }
    // The user declined to save: forget the pending changes.
    virtual void discard() {}
    // The tree is being rebuilt: nodes kept from it are gone.
    virtual void treeCleared() {}
    // "&Rückgängig" (0) or "&Wiederholen" (1) of the mode's last changes.
    virtual void undoRedo(int clickMode) { (void)clickMode; }
    // Fills the tree below the mode's root when the mode has its own content (contacts); 0 or -1.
    virtual int fillTree() { return 0; }
};

} // namespace aw::workspace
