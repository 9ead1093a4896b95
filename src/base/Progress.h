#pragma once

#include "base/UserInterface.h"

#include <QElapsedTimer>

namespace aw::base {

// The progress window's logic with the global cancel switch that long operations poll.
class Progress final {
public:
    explicit Progress(UserInterface& ui) : m_ui(ui) {}

    void WaitDoIt(long maximum);
    void WaitProgress(long progressValue);
    void hide();
    // Lets the windows repaint now and then during a step whose length is unknown and that cannot be
    // interrupted (the user's clicks and keys wait); the window keeps its caption.
    void keepAlive();
    // Lets pending events run now and then during a long operation that polls the cancel switch,
    // whether the window is shown or not: only the progress window hears the user meanwhile.
    void yield();
    // Shows the window again in front (the main window was activated while a node click runs): as
    // it was when it is shown, else with the plain caption and an empty bar.
    void showAgain();
    // How often pending events run at most while the bar stands still (50 ms).
    void setEventInterval(int milliseconds) { m_eventInterval = milliseconds; }
    // How long an operation that shows the window only when it is slow runs before it does (500 ms).
    void setShowDelay(int milliseconds) { m_showDelay = milliseconds; }
    int showDelay() const { return m_showDelay; }

    // The window was closed by the user (or "Abbrechen" was clicked).
    void cancel() {
        m_cancelled = true;
        m_cancelEnabled = false;
    }
    void clearCancel() { m_cancelled = false; }
    // For operations that cannot stop half-way.
    void disableCancel() {
        m_cancelEnabled = false;
        m_ui.setProgressCancelable(false);
    }
    bool cancelled() const { return m_cancelled; }
    bool cancelEnabled() const { return m_cancelEnabled; }
    bool visible() const { return m_visible; }
    int percent() const { return m_percent; }
    const QString& caption() const { return m_caption; }

private:
    // Runs pending events at most every event interval.
    void pumpEvents(bool userInput);

    UserInterface& m_ui;
    long m_max = 0;
    int m_percent = 0;
    QString m_caption;
    bool m_visible = false;
    bool m_percentShown = false;
    QElapsedTimer m_eventTimer;
    int m_eventInterval = 50;
    int m_showDelay = 500;
    bool m_cancelled = false;
    bool m_cancelEnabled = false;
};

} // namespace aw::base
