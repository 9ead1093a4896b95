#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace aw::ui {

// The splash box frmAbout: a borderless white window with the logo picture, the release text
// `lblRelease` and "&OK". At start-up it hides itself after three seconds; once that timer has
// fired or "&OK" stopped it, the box waits for "&OK" whenever it is shown again (the Help menu's
// "&Info über Auswahlwerk"). Keep one box for the whole run so that it remembers this.
class AboutBox final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutBox)

public:
    explicit AboutBox(QWidget* parent = nullptr);

    // Shows the box modally, centred on the screen of `over`, with the timer running unless it was
    // stopped.
    void showAtStart(QWidget* over);
    // Shows the box modally, centred on the screen of `over`, until "&OK".
    void showFromMenu(QWidget* over);

    QLabel* releaseLabel() const { return m_release; }
    QPushButton* okButton() const { return m_ok; }
    // Whether the hiding timer is counting now.
    bool timerActive() const;
    // Whether the timer will still run at the next start-up showing.
    bool timerEnabled() const { return m_timerEnabled; }
    // Tests shorten the three seconds.
    void setTimerInterval(int milliseconds);

private:
    void showModal(QWidget* over, bool withTimer);
    void stopTimer();

    QLabel* m_picture = nullptr;
    QLabel* m_release = nullptr;
    QPushButton* m_ok = nullptr;
    QTimer* m_timer = nullptr;
    bool m_timerEnabled = true;
};

// Moves a top-level window so that it stands centred over `over` (on the screen when null).
void centreOver(QWidget* window, QWidget* over);

} // namespace aw::ui
