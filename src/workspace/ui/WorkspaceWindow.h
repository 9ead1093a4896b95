#pragma once

#include "workspace/ui/GridView.h"

#include <QWidget>

#include <array>
#include <functional>

class QListWidget;
class QTabBar;
class QTableView;
class QTreeView;

namespace aw::session {
class ProjectSession;
}
namespace aw::workspace {
class Workspace;
struct WorkspaceLayout;
} // namespace aw::workspace

namespace aw::ui {

class GridItemModel;
class NodeTreeItemModel;
class SplitBar;

// The workspace window: the checklist tree on the left, the split bar, and on the right the frame
// of the mode (grid, checklist editor, contact, contact list or explorer list) under its tab strip.
// Everything it shows comes from the workspace; user actions go back to it.
class WorkspaceWindow final : public QWidget {
    Q_OBJECT
public:
    WorkspaceWindow(session::ProjectSession& session, workspace::Workspace& workspace,
                    QWidget* parent = nullptr);
    ~WorkspaceWindow() override;

    QTreeView* treeView() const { return m_tree; }
    QTableView* gridView() const { return m_grid; }
    GridItemModel* gridModel() const { return m_gridModel; }
    GridView* grid() const { return m_grid; }
    QListWidget* explorer() const { return m_explorer; }
    QWidget* frame(int index) const { return m_frames.at(static_cast<size_t>(index)); }
    QTabBar* tabBar(int index) const { return m_tabs.at(static_cast<size_t>(index)); }

    // The grid's width changed (twips); the entry grid widens its remark column to it.
    std::function<void(int widthTwips)> gridResized;
    // Size of the chart's paging buttons (twips), which the layout places.
    int chartButtonWidth = 0;
    int chartButtonHeight = 0;
    // Called after every layout with where the frame's content went (the chart follows it).
    std::function<void(const workspace::WorkspaceLayout&)> laidOut;

    // Lays out tree, split bar, tabs and the active frame.
    void OptimizePicFrame();
    // Moves the tree's right edge by the given offset (pixels), within the allowed range.
    void moveSplitBar(int offsetPixels);
    // Keeps the tree's width for the next start (the split bar was let go).
    void rememberTreeWidth();

Q_SIGNALS:
    // What the main window's caption adds: the workspace's caption while it is shown, else empty.
    void captionChanged(const QString& caption);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateCaption();
    // Parts of the constructor: the tab bars of the views, the frames with the grid and the
    // explorer list, and the tree's signals.
    void buildTabs();
    void buildFrames();
    void connectTree();
    void restoreTreeState();
    void fillExplorer();
    void currentNodeChanged(const QModelIndex& current);

    session::ProjectSession& m_session;
    workspace::Workspace& m_ws;
    NodeTreeItemModel* m_treeModel = nullptr;
    QTreeView* m_tree = nullptr;
    SplitBar* m_splitBar = nullptr;
    std::array<QTabBar*, 2> m_tabs{};
    std::array<QWidget*, 5> m_frames{};
    GridView* m_grid = nullptr;
    GridItemModel* m_gridModel = nullptr;
    QListWidget* m_explorer = nullptr;
    // 0 until the split bar moves: the program parameter's width.
    int m_treeWidthTwips = 0;
    QString m_shownCaption;
    bool m_syncing = false;
    bool m_splitMoving = false;
};

} // namespace aw::ui
