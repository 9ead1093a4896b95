#pragma once

#include <QMainWindow>

class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace aw::app {
class AppContext;
}
namespace aw::workspace {
class Workspace;
}

namespace aw::ui {

// The program's main window: the MDI area that holds the background window with the project's
// title, the caption "Auswahlwerk - " + project name, and the file commands that exist so far.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(app::AppContext& ctx, workspace::Workspace& workspace, QWidget* parent = nullptr);

    void setProjectName(const QString& name);
    // Lays out the background window with the title and subtitle of the open project.
    void showBackground();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void enterMode(int mode);
    void fitWorkspace();

    app::AppContext& m_ctx;
    workspace::Workspace& m_workspace;
    QMdiArea* m_mdi = nullptr;
    QMdiSubWindow* m_workspaceWindow = nullptr;
    QMdiSubWindow* m_background = nullptr;
    QLabel* m_subtitle = nullptr;
    QLabel* m_title = nullptr;
};

} // namespace aw::ui
