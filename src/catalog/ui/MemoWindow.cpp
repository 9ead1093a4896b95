/*
 * Shows a read-only text in a separate window that showAt() can fill and place again and again.
 * Closing it only hides the widget unless WA_DeleteOnClose is set, and closed() tells listeners
 * about it.
 */
#include "catalog/ui/MemoWindow.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace aw::ui {

MemoWindow::MemoWindow(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmMemo"));
    setWindowTitle(tr("Erläuterung"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtMemo"));
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_text);
    hide();
}

void MemoWindow::showAt(const QString& text, const QRect& geometry) {
    // hide() sends no close event, so showing a new text does not emit closed().
    hide();
    m_text->setPlainText(text);
    setFixedSize(geometry.size());
    move(geometry.topLeft());
    show();
    raise();
}

void MemoWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The base class may leave the event ignored, and the window then stays open.
    if (event->isAccepted()) {
        Q_EMIT closed();
    }
}

} // namespace aw::ui
