#pragma once

namespace aw::workspace {

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const TwipsRect&) const = default;
};

// What the layout of the workspace window depends on; all sizes in twips.
struct LayoutInput {
    int innerWidth = 0;
    int innerHeight = 0;
    int treeLeft = 0;
    int treeWidth = 0;
    int mode = -1;
    int activeFrame = -1;
    int tabHeight = 0;
    bool chartTabSelected = false;
    int chartButtonWidth = 0;
    int chartButtonHeight = 0;
};

// Where everything goes. The frame's content (grid, explorer list, contact list, chart and its
// buttons) is placed relative to the frame.
struct WorkspaceLayout {
    TwipsRect tree;
    TwipsRect splitBar;
    int tabStrip = -1; // -1 none, 0 the evaluation views, 1 checklist management
    TwipsRect tabs;
    TwipsRect frame;
    TwipsRect content;
    bool chartVisible = false;
    TwipsRect chart;
    TwipsRect chartPrevious;
    TwipsRect chartNext;
};

inline constexpr int SplitBarWidth = 30;

WorkspaceLayout OptimizePicFrame(const LayoutInput& in);

// The tree's new width after the split bar was dragged: its right edge follows the mouse but stays
// between 5% and 80% of the window's inner width.
int SizeBarMove(int barLeft, int mouseOffset, int treeLeft, int innerWidth);

} // namespace aw::workspace
