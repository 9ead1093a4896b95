/*
 * Builds the workspace window's widgets, lays them out and carries events between them and
 * Workspace. User actions such as choosing a node, clicking a tab or clicking a list entry are
 * handed to m_ws, whose signals lead back to OptimizePicFrame or fillExplorer. The tree view and
 * the NodeTree are kept in step in both directions, and m_syncing marks the changes the window
 * makes itself so that they do not return as user actions. The workspace and the layout reckon in
 * twips, the widgets in pixels, so lengths are converted wherever they cross over.
 */
#include "workspace/ui/WorkspaceWindow.h"

#include "core/Twips.h"
#include "desktop/Icons.h"
#include "session/ProgramParameters.h"
#include "session/ProjectSession.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceLayout.h"
#include "workspace/ui/GridItemModel.h"
#include "workspace/ui/GridView.h"
#include "workspace/ui/NodeTreeItemModel.h"
#include "workspace/ui/TreeIcons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace aw::ui {

using core::pixelsToTwips;
using core::twipsToPixels;

// The movable bar between tree and frame.
class SplitBar final : public QWidget {
public:
    explicit SplitBar(WorkspaceWindow* window) : QWidget(window), m_window(window) {
        setCursor(Qt::SplitHCursor);
    }

protected:
    // The press position stays valid for the whole drag because it is relative to the bar, which
    // follows the mouse. Pressed at 2 with the mouse now at 12, the offset is 10; once the bar has
    // moved by 10 the mouse is at 2 again and the offset is 0.
    void mousePressEvent(QMouseEvent* e) override { m_pressX = e->position().toPoint().x(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (e->buttons() & Qt::LeftButton) {
            m_window->moveSplitBar(e->position().toPoint().x() - m_pressX);
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_window->rememberTreeWidth(); }

private:
    WorkspaceWindow* m_window;
    int m_pressX = 0;
};

namespace {

// The picture of a grid cell: the value-range symbols of the evaluation come from the program
// parameters, everything else from the program's icons.
QString pictureFile(const session::ProjectSession& session, const QString& key) {
    // "symbol3" asks for range 3. When the rest of the key is not a number the path is empty, and
    // the key is not tried as a program icon.
    if (key.startsWith(QLatin1String("symbol"))) {
        bool ok = false;
        const int range = key.mid(6).toInt(&ok);
        return ok ? session.programParameters.symbolPath(range) : QString();
    }
    return desktop::iconPath(desktop::shownPictureName(key));
}

QRect toPixels(const workspace::TwipsRect& r) {
    return {twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width), twipsToPixels(r.height)};
}

} // namespace

// The model keeps a reference to ws.tree and the window keeps references to session and ws, so all
// of them must outlive the window. The widgets and models are children of the window or of its
// frames, and Qt deletes them with their parents.
WorkspaceWindow::WorkspaceWindow(session::ProjectSession& session, workspace::Workspace& ws, QWidget* parent)
    : QWidget(parent), m_session(session), m_ws(ws) {
    setWindowTitle(tr("Arbeitsbereich"));

    m_treeModel = new NodeTreeItemModel(ws.tree, &treeIcon, this);
    m_tree = new QTreeView(this);
    m_tree->setModel(m_treeModel);
    m_tree->setHeaderHidden(true);
    // Lets the view measure one row and use that height for the rest, which holds as long as every
    // node has the same height.
    m_tree->setUniformRowHeights(true);
    m_tree->setAnimated(false);

    m_splitBar = new SplitBar(this);
    buildTabs();
    buildFrames();
    connectTree();

    connect(&m_ws, &workspace::Workspace::framesChanged, this, [this] { OptimizePicFrame(); });
    connect(&m_ws, &workspace::Workspace::explorerChanged, this, [this] { fillExplorer(); });
    // Qt keeps override cursors on a stack: each busyChanged(true) needs its own false, or the
    // wait cursor stays.
    connect(&m_ws, &workspace::Workspace::busyChanged, this, [](bool on) {
        if (on) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    });
}

void WorkspaceWindow::buildTabs() {
    const QStringList tabTexts[2] = {{tr("Grafik"), tr("Symbole"), tr("Tabelle"), tr("Sensitivität")},
                                     {tr("V&orschau"), tr("Ver&waltung")}};
    for (int i = 0; i < 2; ++i) {
        m_tabs[i] = new QTabBar(this);
        for (const QString& t : tabTexts[i]) {
            m_tabs[i]->addTab(t);
        }
        m_tabs[i]->hide();
        // tabBarClicked comes only from the mouse, unlike currentChanged. OptimizePicFrame can
        // therefore set the current tab without calling selectViewTab again. A click beside the
        // tabs arrives as -1 and is dropped.
        connect(m_tabs[i], &QTabBar::tabBarClicked, this, [this, i](int tab) {
            if (tab >= 0) {
                m_ws.selectViewTab(i, tab);
            }
        });
    }
}

// The frame numbers are those of Workspace::activeFrame. Frame 0 gets the grid and frame 4 the
// explorer list; the others stay empty here and are reached through frame(). All start hidden
// until a layout shows the active one.
void WorkspaceWindow::buildFrames() {
    for (size_t i = 0; i < m_frames.size(); ++i) {
        m_frames[i] = new QWidget(this);
        m_frames[i]->hide();
    }
    m_grid = new GridView(m_frames[0]);
    m_grid->columnsResizable = [this] { return m_ws.gridColumnsResizable; };
    connect(m_grid, &GridView::columnResizeRequested, this, [this](int column, int pixels) {
        // The model may have fewer columns by the time the request arrives, so the column is
        // checked against the grid. A twip is 1/1440 inch: at 96 dpi, 100 pixels become 1500
        // twips. The lower bound of 1 keeps the width above zero.
        if (m_ws.gridColumnsResizable && column < m_ws.grid.cols()) {
            m_ws.grid.setColWidth(column, std::max(1, pixelsToTwips(pixels, m_grid->logicalDpiX())));
        }
    });
    m_gridModel = new GridItemModel(
        &m_ws.grid,
        [&session = m_session](const QString& key) {
            // One cache for the whole run, so a picture is loaded once per key however often the
            // cells are painted.
            static QHash<QString, QPixmap> cache;
            auto it = cache.find(key);
            if (it == cache.end()) {
                it = cache.insert(key, desktop::picture(pictureFile(session, key)));
            }
            return *it;
        },
        this);
    bindGridView(m_grid, m_gridModel);

    m_explorer = new QListWidget(m_frames[4]);
    m_explorer->setViewMode(QListView::IconMode);
    m_explorer->setResizeMode(QListView::Adjust);
    m_explorer->setWordWrap(true);
    m_explorer->setMovement(QListView::Static);
    connect(m_explorer, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_ws.lvwExplorer_Click(item->data(Qt::UserRole).toString()); });
    connect(m_explorer, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_ws.lvwExplorer_DblClick(item->data(Qt::UserRole).toString());
    });
}

// Needs the model already set on the view: setModel creates the selection model used below. It
// also connects the view's own reset first, and Qt calls slots in the order of connection, so
// restoreTreeState finds the view already reset.
void WorkspaceWindow::connectTree() {
    connect(m_treeModel, &QAbstractItemModel::modelReset, this, &WorkspaceWindow::restoreTreeState);
    // The workspace opens and closes nodes itself (explorer list, collapse handling).
    connect(m_treeModel, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
        const workspace::TreeNode* node = NodeTreeItemModel::nodeOf(topLeft);
        // The comparison skips changes that only concern text or image. The guard keeps the
        // expanded and collapsed handlers below from reporting the workspace's own change back to
        // it.
        if (node && m_tree->isExpanded(topLeft) != node->expanded) {
            m_syncing = true;
            m_tree->setExpanded(topLeft, node->expanded);
            m_syncing = false;
        }
    });
    connect(m_treeModel, &NodeTreeItemModel::treeSelectionChanged, this, [this](const QModelIndex& index) {
        m_syncing = true;
        m_tree->setCurrentIndex(index);
        m_syncing = false;
    });
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { currentNodeChanged(current); });
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        workspace::TreeNode* node = NodeTreeItemModel::nodeOf(index);
        // Only an opening the node does not know about yet comes from the user. If node->expanded
        // is already true, the view is merely catching up.
        if (node && !m_syncing && !node->expanded) {
            m_ws.treAnf_Expand(node);
        }
    });
    connect(m_tree, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        workspace::TreeNode* node = NodeTreeItemModel::nodeOf(index);
        if (node && !m_syncing && node->expanded) {
            m_ws.treAnf_Collapse(node);
        }
    });
}

WorkspaceWindow::~WorkspaceWindow() {
    // Going, the window is hidden once more; nobody is to hear of it.
    blockSignals(true);
}

// Handles a node chosen in the view. While m_syncing is set the change came from the program, and
// calling showNode then would show a node the user did not choose.
void WorkspaceWindow::currentNodeChanged(const QModelIndex& current) {
    if (m_syncing) {
        return;
    }
    workspace::TreeNode* node = NodeTreeItemModel::nodeOf(current);
    if (!node) {
        return;
    }
    m_syncing = true;
    // The tree records the selection before showNode runs, so the workspace already finds the new
    // node selected. The guard covers the signal that select() may send back to the view.
    m_ws.tree.select(node);
    m_syncing = false;
    m_ws.showNode(node);
}

void WorkspaceWindow::restoreTreeState() {
    m_syncing = true;
    // Open what the workspace has opened; the view starts with everything closed after a reset.
    std::vector<workspace::TreeNode*> pending(m_ws.tree.topLevel().begin(), m_ws.tree.topLevel().end());
    // Walks the tree with a stack, parents before their children. Children are added only for an
    // open node, so an open node below a closed one is not opened in the view.
    while (!pending.empty()) {
        workspace::TreeNode* node = pending.back();
        pending.pop_back();
        if (node->expanded) {
            m_tree->setExpanded(m_treeModel->indexOf(node), true);
            pending.insert(pending.end(), node->children.begin(), node->children.end());
        }
    }
    m_tree->setCurrentIndex(m_treeModel->indexOf(m_ws.tree.selected()));
    m_syncing = false;
    // The tree is rebuilt when a mode is entered, after its profile was chosen.
    updateCaption();
}

void WorkspaceWindow::fillExplorer() {
    m_explorer->clear();
    for (const workspace::ExplorerItem& item : m_ws.explorerItems()) {
        auto* entry = new QListWidgetItem(treeIcon(item.image), item.text, m_explorer);
        // The key is what both click handlers pass to the workspace; the text is only for display.
        entry->setData(Qt::UserRole, item.key);
        entry->setToolTip(item.text);
    }
}

// Collects the sizes and the workspace's state, lets the layout function compute the rectangles
// and applies them. It runs after a resize, a split bar move and a change of frames, so it must
// give the same result when repeated with the same state.
void WorkspaceWindow::OptimizePicFrame() {
    workspace::LayoutInput in;
    in.innerWidth = pixelsToTwips(width());
    in.innerHeight = pixelsToTwips(height());
    in.treeLeft = 0;
    // A width from dragging wins over the stored one, which applies while m_treeWidthTwips is
    // still 0.
    in.treeWidth = m_treeWidthTwips > 0 ? m_treeWidthTwips : m_session.programParameters.treeWidth;
    in.mode = m_ws.activeMode;
    in.activeFrame = m_ws.activeFrame;
    in.tabHeight = pixelsToTwips(m_tabs[0]->sizeHint().height());
    in.chartTabSelected = m_ws.viewTab[0] == 0;
    in.chartButtonWidth = chartButtonWidth;
    in.chartButtonHeight = chartButtonHeight;
    const workspace::WorkspaceLayout layout = workspace::OptimizePicFrame(in);

    m_tree->setGeometry(toPixels(layout.tree));
    m_splitBar->setGeometry(toPixels(layout.splitBar));
    m_splitBar->show();
    for (int i = 0; i < 2; ++i) {
        // At most one strip is shown; a tabStrip other than 0 or 1 hides both.
        const bool shown = layout.tabStrip == i;
        m_tabs[i]->setVisible(shown);
        if (shown) {
            m_tabs[i]->setGeometry(toPixels(layout.tabs));
            m_tabs[i]->setCurrentIndex(m_ws.viewTab[static_cast<size_t>(i)]);
        }
    }
    for (int i = 0; i < 5; ++i) {
        QWidget* f = m_frames[static_cast<size_t>(i)];
        const bool active = i == m_ws.activeFrame;
        f->setVisible(active);
        if (active) {
            f->setGeometry(toPixels(layout.frame));
        }
    }
    if (m_ws.activeFrame == 0) {
        m_grid->setGeometry(toPixels(layout.content));
    } else if (m_ws.activeFrame == 4) {
        m_explorer->setGeometry(toPixels(layout.content));
    }
    // The grid and the overview share their room: a grid built while the overview is shown gets the
    // width it will be shown in.
    if ((m_ws.activeFrame == 0 || m_ws.activeFrame == 4) && gridResized) {
        gridResized(layout.content.width);
    }
    // Called after the widgets have their new geometry, so a listener can read their final
    // positions.
    if (laidOut) {
        laidOut(layout);
    }
    updateCaption();
}

void WorkspaceWindow::updateCaption() {
    const QString caption = m_ws.caption();
    if (windowTitle() != caption) {
        setWindowTitle(caption);
    }
    // A hidden window contributes an empty caption. The last value sent is remembered, so
    // captionChanged goes out only on a real change, although layouts and tree resets call this
    // method often.
    const QString shown = isVisible() ? caption : QString();
    if (shown != m_shownCaption) {
        m_shownCaption = shown;
        Q_EMIT captionChanged(shown);
    }
}

void WorkspaceWindow::rememberTreeWidth() {
    // A click on the bar without a drag leaves the width at 0, and nothing is saved. Nor is a
    // width equal to the stored one.
    if (m_treeWidthTwips > 0 && m_treeWidthTwips != m_session.programParameters.treeWidth) {
        session::saveTreeWidth(m_session, m_treeWidthTwips);
    }
}

void WorkspaceWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateCaption();
}

void WorkspaceWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updateCaption();
}

void WorkspaceWindow::moveSplitBar(int offsetPixels) {
    // The layout calls gridResized and laidOut, which may lead back here; a nested move is
    // dropped.
    if (m_splitMoving) {
        return;
    }
    m_splitMoving = true;
    // The new position is the bar's current x plus the offset. It serves directly as the tree's
    // width because the tree starts at 0.
    m_treeWidthTwips = workspace::SizeBarMove(pixelsToTwips(m_splitBar->x()), pixelsToTwips(offsetPixels), 0,
                                              pixelsToTwips(width()));
    OptimizePicFrame();
    m_splitMoving = false;
}

void WorkspaceWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    OptimizePicFrame();
}

void WorkspaceWindow::closeEvent(QCloseEvent* event) {
    // When the workspace answers false the close is refused and the window stays open.
    if (!m_ws.saveBeforeClosing(false)) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace aw::ui
