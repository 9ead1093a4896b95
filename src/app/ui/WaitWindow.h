#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;

namespace aw::ui {

// The progress window frmWait, shown without blocking while a long operation runs. Closing it by
// the title bar asks to cancel the operation; so does "&Abbruch", which the layout keeps hidden.
class WaitWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WaitWindow)

public:
    explicit WaitWindow(QWidget* parent = nullptr);

    // Shows the window (enabling "&Abbruch" when it was hidden) with the caption and bar position.
    void showProgress(const QString& caption, int percent);

    QProgressBar* bar() const { return m_bar; }
    QPushButton* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace aw::ui
