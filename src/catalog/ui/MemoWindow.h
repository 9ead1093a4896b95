#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace aw::ui {

// The explanation window `frmMemo` beside the entry grid: caption "Erläuterung", fixed size, no
// minimise or maximise box, the read-only text `txtMemo` filling the window. Hidden at start.
class MemoWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MemoWindow)

public:
    explicit MemoWindow(QWidget* parent = nullptr);

    QPlainTextEdit* textBox() const { return m_text; }

    // Hides the window, gives it the text, places it on the rectangle (in its parent's
    // coordinates, or the screen's without a parent) and shows it.
    void showAt(const QString& text, const QRect& geometry);

Q_SIGNALS:
    // The window was closed: the entry grid repaints its buttons.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* m_text = nullptr;
};

} // namespace aw::ui
