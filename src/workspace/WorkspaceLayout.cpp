/*
 * Pure geometry in twips: one function places tree, split bar, tabs, frame and content for a
 * window state, the other turns a split bar drag into a tree width.
 */
#include "workspace/WorkspaceLayout.h"

#include "workspace/Mode.h"

#include <algorithm>

namespace aw::workspace {

WorkspaceLayout OptimizePicFrame(const LayoutInput& in) {
    WorkspaceLayout out;
    out.tree = {in.treeLeft, 0, in.treeWidth, in.innerHeight};
    out.splitBar = {out.tree.right(), out.tree.top, SplitBarWidth, out.tree.height};
    // With no active frame, tabStrip stays -1 and the remaining rectangles stay zero-sized.
    if (in.activeFrame < 0) {
        return out;
    }

    int top = 0;
    const int frameLeft = out.tree.right() + SplitBarWidth;
    // A tree wider than the window would make this negative, hence the floor at 0.
    const int frameWidth = std::max(0, in.innerWidth - frameLeft);
    if (in.mode == Mode::Evaluation || in.mode == Mode::Checklist) {
        out.tabStrip = in.mode == Mode::Evaluation ? 0 : 1;
        out.tabs = {frameLeft, 0, frameWidth, in.tabHeight};
        top = in.tabHeight;
    }
    out.frame = {frameLeft, top, frameWidth, std::max(0, in.innerHeight - top)};

    const int w = out.frame.width;
    const int h = out.frame.height;
    if (in.activeFrame == 3 && in.mode == Mode::Contacts) {
        out.content = {0, 0, std::max(0, w - 110), std::max(0, h - 110)};
    } else if (in.activeFrame == 0 || in.activeFrame == 4) {
        out.content = {0, 0, std::max(0, w - 100), std::max(0, h - 100)};
    } else {
        out.content = {0, 0, w, h};
    }

    if (in.mode == Mode::Evaluation && in.activeFrame == 0 && in.chartTabSelected) {
        out.chartVisible = true;
        out.chart = out.content;
        // Next is placed first, 200 from the content's right and bottom edges, because Previous is
        // measured from its left edge.
        const int buttonTop = out.content.bottom() - 200 - in.chartButtonHeight;
        out.chartNext = {out.content.right() - 200 - in.chartButtonWidth, buttonTop, in.chartButtonWidth,
                         in.chartButtonHeight};
        out.chartPrevious = {out.chartNext.left - 200 - in.chartButtonWidth, buttonTop, in.chartButtonWidth,
                             in.chartButtonHeight};
    }
    return out;
}

int SizeBarMove(int barLeft, int mouseOffset, int treeLeft, int innerWidth) {
    const int low = innerWidth * 5 / 100;
    const int high = innerWidth * 80 / 100;
    // With innerWidth 10000 the limits are 500 and 8000, so 3000 + 6000 ends at 8000. The inner
    // max keeps the bounds ordered for a negative width, as std::clamp requires.
    const int edge = std::clamp(barLeft + mouseOffset, low, std::max(low, high));
    return std::max(0, edge - treeLeft);
}

} // namespace aw::workspace
