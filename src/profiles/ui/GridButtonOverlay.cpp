/*
 * Places a fixed pool of tool buttons on the grid's viewport and turns a click on one into a
 * callback. Each layout pass measures the rows on screen in twips, lets GridButtons decide what
 * goes where, and converts the answer back to pixels. Scrolling runs a pass at once, while resizes
 * are queued and merged into one. A button carries its tag as a dynamic property, and a click
 * resolves that tag against the row explanations as they are at that moment.
 */
#include "profiles/ui/GridButtonOverlay.h"

#include "core/Twips.h"
#include "desktop/Icons.h"
#include "profiles/EntryGrid.h"
#include "session/ProjectSession.h"
#include "workspace/Workspace.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace aw::ui {

using core::pixelsToTwips;
using core::twipsToPixels;

namespace {

const char* const tagProperty = "awTag";

// Keeps one icon per key for the life of the process, because the layout asks for icons again on
// every scroll step.
QIcon buttonIcon(const QString& key) {
    static QHash<QString, QIcon> icons;
    auto it = icons.find(key);
    if (it == icons.end()) {
        it = icons.insert(key, QIcon(desktop::iconPath(key)));
    }
    return it.value();
}

} // namespace

GridButtonOverlay::GridButtonOverlay(session::ProjectSession& session, const workspace::Workspace& ws,
                                     const profiles::EntryGrid& grid, QTableView* view)
    : QObject(view), m_ws(ws), m_grid(grid), m_view(view), m_layout(session.ui) {
    QWidget* viewport = view->viewport();
    // The horizontal resolution serves for both sides, so the buttons stay square; the size never
    // falls below one pixel.
    const int size = std::max(1, twipsToPixels(profiles::GridButtons::ButtonSize, view->logicalDpiX()));
    m_buttons.reserve(profiles::GridButtons::Count);
    for (int i = 0; i < profiles::GridButtons::Count; ++i) {
        // As children of the viewport the buttons are placed in its coordinates, and they are
        // deleted with it.
        auto* button = new QToolButton(viewport);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(size, size);
        button->setIconSize(QSize(size - 2, size - 2));
        button->hide();
        // The tag is read at the click and not captured here, since each layout pass may give the
        // button to another row.
        connect(button, &QToolButton::clicked, this,
                [this, button] { cmdButtom_Click(button->property(tagProperty).toString()); });
        m_buttons.push_back(button);
    }
    m_viewport = viewport;
    viewport->installEventFilter(this);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &GridButtonOverlay::PositionAllcmdButton);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &GridButtonOverlay::PositionAllcmdButton);
    // Sizes arrive section by section while a grid is laid out; one pass afterwards is enough.
    connect(view->verticalHeader(), &QHeaderView::sectionResized, this, &GridButtonOverlay::schedule);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, &GridButtonOverlay::schedule);
}

GridButtonOverlay::~GridButtonOverlay() = default;

bool GridButtonOverlay::eventFilter(QObject* watched, QEvent* event) {
    // The viewport as it was set up: while the view is destroyed it is no longer asked for it.
    if (watched == m_viewport && event->type() == QEvent::Resize) {
        schedule();
    }
    return QObject::eventFilter(watched, event);
}

// Queues one layout pass. Ten section resizes in a row set the flag once and return nine times, so
// a single pass follows when control is back in the event loop.
void GridButtonOverlay::schedule() {
    if (m_scheduled) {
        return;
    }
    m_scheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the pass, so that a resize caused by the pass can queue another one.
            m_scheduled = false;
            PositionAllcmdButton();
        },
        Qt::QueuedConnection);
}

// Measures relative to the viewport: a column scrolled out to the left has a negative left edge.
// Without a model the geometry is empty.
profiles::GridViewGeometry GridButtonOverlay::viewGeometry() const {
    profiles::GridViewGeometry g;
    const QAbstractItemModel* model = m_view->model();
    if (!model) {
        return g;
    }
    const double dpiX = m_view->logicalDpiX();
    const double dpiY = m_view->logicalDpiY();
    const int first = m_view->rowAt(0);
    // rowAt gives -1 where no row lies, so a grid without visible rows yields columns only.
    if (first >= 0) {
        int last = m_view->rowAt(m_view->viewport()->height() - 1);
        // The rows end above the lower edge of the viewport, so the model's last row closes the
        // range.
        if (last < 0) {
            last = model->rowCount() - 1;
        }
        for (int r = first; r <= last; ++r) {
            if (!m_view->isRowHidden(r)) {
                g.rows.push_back({r, pixelsToTwips(m_view->rowViewportPosition(r), dpiY),
                                  pixelsToTwips(m_view->rowHeight(r), dpiY)});
            }
        }
    }
    const int cols = model->columnCount();
    g.columnLefts.reserve(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        g.columnLefts.push_back(pixelsToTwips(m_view->columnViewportPosition(c), dpiX));
    }
    return g;
}

void GridButtonOverlay::PositionAllcmdButton() {
    if (m_running) {
        return;
    }
    m_running = true;
    // All buttons are hidden first, so those the new layout doesn't need stay hidden.
    for (QToolButton* b : m_buttons) {
        b->hide();
    }
    const std::vector<profiles::GridButton> placed = m_layout.PositionAllcmdButton(
        m_grid.rowExplanations(), m_ws.activeMode, m_ws.gridSettings.columnNumber, viewGeometry());
    const double dpiX = m_view->logicalDpiX();
    const double dpiY = m_view->logicalDpiY();
    // Placements beyond the pool are dropped.
    for (size_t i = 0; i < placed.size() && i < m_buttons.size(); ++i) {
        QToolButton* b = m_buttons[i];
        const profiles::GridButton& p = placed[i];
        b->setIcon(buttonIcon(p.picture));
        b->setToolTip(p.toolTip);
        b->setProperty(tagProperty, p.tag);
        b->move(twipsToPixels(p.left, dpiX), twipsToPixels(p.top, dpiY));
        b->show();
        b->raise();
    }
    m_running = false;
}

void GridButtonOverlay::cmdButtom_Click(const QString& tag) {
    const profiles::GridButtonAction action =
        profiles::GridButtons::cmdButtom_Click(m_grid.rowExplanations(), tag);
    switch (action.kind) {
    case profiles::GridButtonAction::Kind::Explanation: {
        if (!showExplanation) {
            return;
        }
        const int column = m_ws.gridSettings.columnNumber;
        const int top = m_view->rowViewportPosition(action.row);
        // Reaches to the bottom of the viewport, but is at least as high as the row: with the top
        // at 280, a row height of 40 and a viewport height of 300, the result is 40 and not 20.
        const int height = std::max(m_view->rowHeight(action.row), m_view->viewport()->height() - top);
        const QRect local(m_view->columnViewportPosition(column), top, m_view->columnWidth(column), height);
        showExplanation(action.text, QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size()));
        break;
    }
    case profiles::GridButtonAction::Kind::Links:
        if (openLinks) {
            openLinks(action.links);
        }
        break;
    case profiles::GridButtonAction::Kind::None:
        break;
    }
}

} // namespace aw::ui
