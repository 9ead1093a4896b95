/*
 * Shows the progress of an operation and turns the button, Escape and closing the window into the
 * one signal cancelRequested(), leaving the stopping to whoever receives it.
 */
#include "app/ui/WaitWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace aw::ui {

WaitWindow::WaitWindow(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setWindowTitle(tr("Bitte warten..."));
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);

    m_cancel = new QPushButton(tr("Abbrechen"), this);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // Blocks a second request by click or Escape until the button is enabled again.
        m_cancel->setEnabled(false);
        Q_EMIT cancelRequested();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    resize(360, 60);
}

void WaitWindow::showProgress(const QString& caption, int percent) {
    // Only a fresh showing enables the button; later updates keep a click already made or a
    // setCancelable(false).
    if (isHidden()) {
        m_cancel->setEnabled(true);
    }
    setWindowTitle(caption);
    m_bar->setValue(percent);
    show();
    raise();
    // Draws the bar at once, even if the busy operation does not return to the event loop.
    m_bar->repaint();
}

void WaitWindow::setCancelable(bool cancelable) {
    m_cancel->setEnabled(cancelable);
}

void WaitWindow::closeEvent(QCloseEvent* event) {
    Q_EMIT cancelRequested();
    QWidget::closeEvent(event);
}

void WaitWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancel->isEnabled()) {
            m_cancel->click();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace aw::ui
