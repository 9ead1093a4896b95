#pragma once

#include <QMainWindow>

class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace aw::app {
class AppContext;
}

namespace aw::ui {

// The program's main window: the MDI area that holds the background window with the project's
// title, the caption "Auswahlwerk - " + project name, and the file commands that exist so far.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(app::AppContext& ctx, QWidget* parent = nullptr);

    void setProjectName(const QString& name);
    // Lays out the background window with the title and subtitle of the open project.
    void showBackground();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    app::AppContext& m_ctx;
    QMdiArea* m_mdi = nullptr;
    QMdiSubWindow* m_background = nullptr;
    QLabel* m_subtitle = nullptr;
    QLabel* m_title = nullptr;
};

} // namespace aw::ui
