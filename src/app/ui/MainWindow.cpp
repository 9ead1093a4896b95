#include "app/ui/MainWindow.h"

#include "app/AppContext.h"
#include "app/Guard.h"
#include "store/Parameters.h"
#include "store/ProjectCopy.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspaceWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QVBoxLayout>

namespace aw::ui {

MainWindow::MainWindow(app::AppContext& ctx, workspace::Workspace& workspace, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx), m_workspace(workspace) {
    setWindowTitle(QStringLiteral("Auswahlwerk"));
    // 5000 twips at 1440 twips per inch and 96 dots per inch.
    setMinimumSize(5000 * 96 / 1440, 5000 * 96 / 1440);
    resize(1000, 700);

    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(QBrush(QColor(0x80, 0x80, 0x80)));
    setCentralWidget(m_mdi);

    auto* background = new QWidget;
    auto* layout = new QVBoxLayout(background);
    m_subtitle = new QLabel(background);
    m_title = new QLabel(background);
    m_title->setWordWrap(true);
    QFont titleFont = m_title->font();
    titleFont.setPointSize(titleFont.pointSize() * 2);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    for (QLabel* label : {m_subtitle, m_title}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    m_background = m_mdi->addSubWindow(background, Qt::FramelessWindowHint);
    m_background->resize(520, 200);

    m_workspaceWindow = m_mdi->addSubWindow(new WorkspaceWindow(ctx, workspace), Qt::FramelessWindowHint);
    m_workspaceWindow->hide();
    m_workspace.hooks.showWindow = [this](bool shown) {
        if (shown) {
            fitWorkspace();
            m_workspaceWindow->show();
            m_mdi->setActiveSubWindow(m_workspaceWindow);
        } else {
            m_workspaceWindow->hide();
        }
    };
    m_workspace.hooks.showBackground = [this](bool shown) {
        if (shown) {
            showBackground();
        } else {
            m_background->hide();
        }
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    file->addAction(QStringLiteral("Speichern &unter"), this, [this] {
        app::guarded(m_ctx.errors, "frmMain.mnuDateiSpeichernUnter_Click", [this] { store::SaveProjectAs(m_ctx); });
    });
    file->addSeparator();
    file->addAction(QStringLiteral("&Beenden"), this, &QWidget::close);

    QMenu* checklist = menuBar()->addMenu(QStringLiteral("&Checkliste"));
    checklist->addAction(QStringLiteral("&Checkliste verwalten"), this, [this] { enterMode(2); });
    QMenu* profiles = menuBar()->addMenu(QStringLiteral("&Leistungsprofile"));
    profiles->addAction(QStringLiteral("&Ansehen"), this, [this] { enterMode(3); });
}

void MainWindow::enterMode(int mode) {
    m_workspace.gintAnbTyp = 0;
    m_workspace.AnforderungsprofilDoIt(mode);
}

void MainWindow::fitWorkspace() {
    m_workspaceWindow->setGeometry(QRect(QPoint(0, 0), m_mdi->viewport()->size()));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitWorkspace();
    if (m_background->isVisible()) {
        showBackground();
    }
}

void MainWindow::setProjectName(const QString& name) {
    setWindowTitle(QStringLiteral("Auswahlwerk - ") + name);
    if (m_mdi->activeSubWindow() == m_background || m_mdi->activeSubWindow() == nullptr) {
        showBackground();
    }
}

void MainWindow::showBackground() {
    if (!m_ctx.project.isOpen()) {
        return;
    }
    const QString subtitle = store::ReadProjektParameter(m_ctx, 113).trimmed();
    QString title = store::ReadProjektParameter(m_ctx, 112).trimmed();
    if (title.isEmpty()) {
        title = m_ctx.project.name;
    }
    m_subtitle->setText(subtitle);
    m_title->setText(title);
    m_background->show();
    const QSize area = m_mdi->viewport()->size();
    m_background->move((area.width() - m_background->width()) / 2, (area.height() - m_background->height()) / 2);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    m_ctx.endProgram();
}

} // namespace aw::ui
