#pragma once

#include "profiles/GridButtons.h"

#include <QObject>
#include <QRect>
#include <QStringList>

#include <functional>
#include <vector>

class QTableView;
class QToolButton;

namespace aw::session {
class ProjectSession;
}
namespace aw::workspace {
class Workspace;
}

namespace aw::profiles {
class EntryGrid;
}

namespace aw::ui {

// The explanation and link buttons over the grid view: fifty small tool buttons on the view's
// viewport, laid out by GridButtons for the rows on screen. They follow scrolling, resizing and
// rows that change their height; the workspace asks for a new layout after building the grid.
class GridButtonOverlay final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridButtonOverlay)

public:
    GridButtonOverlay(session::ProjectSession& session, const workspace::Workspace& ws,
                      const profiles::EntryGrid& grid, QTableView* view);
    ~GridButtonOverlay() override;

    // Hides every button and lays them out again for the visible rows (not re-entered).
    void PositionAllcmdButton();
    // Opens what the button with the tag stands for.
    void cmdButtom_Click(const QString& tag);

    const std::vector<QToolButton*>& buttons() const { return m_buttons; }
    // What the rows on screen look like, in twips.
    profiles::GridViewGeometry viewGeometry() const;

    // The explanation of a row, with the place it is shown: the remark column of the row, from the
    // row's top to the bottom of the grid, in global coordinates.
    std::function<void(const QString& text, const QRect& globalRect)> showExplanation;
    // The link lines ("description-->target") of a row.
    std::function<void(const QStringList& lines)> openLinks;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void schedule();

    const workspace::Workspace& m_ws;
    const profiles::EntryGrid& m_grid;
    QTableView* m_view;
    QObject* m_viewport = nullptr;
    profiles::GridButtons m_layout;
    std::vector<QToolButton*> m_buttons;
    bool m_running = false;
    bool m_scheduled = false;
};

} // namespace aw::ui
