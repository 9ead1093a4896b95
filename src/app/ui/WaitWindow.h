#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;

namespace aw::ui {

// The progress window frmWait, shown without blocking while a long operation runs. Closing it by
// the title bar asks to cancel the operation; so do "Abbrechen" and the Escape key while the
// operation can stop.
class WaitWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WaitWindow)

public:
    explicit WaitWindow(QWidget* parent = nullptr);

    // Shows the window in front (enabling "Abbrechen" when it was hidden) with the caption and bar
    // position.
    void showProgress(const QString& caption, int percent);
    // Whether "Abbrechen" and Escape can cancel the running operation.
    void setCancelable(bool cancelable);

    QProgressBar* bar() const { return m_bar; }
    QPushButton* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace aw::ui
