#pragma once

#include "app/UserInterface.h"

#include <QElapsedTimer>

namespace aw::app {

// The progress window's logic with the global cancel switch that long operations poll.
class Progress final {
public:
    explicit Progress(UserInterface& ui) : m_ui(ui) {}

    void WaitDoIt(long lngMax);
    void WaitProgress(long lngWert);
    void hide();
    // Lets the windows repaint now and then during a step whose length is unknown and that cannot be
    // interrupted (the user's clicks and keys wait); the window keeps its caption.
    void keepAlive();

    // The window was closed by the user (or "&Abbruch" was clicked).
    void cancel() {
        m_cancelled = true;
        m_cancelEnabled = false;
    }
    void clearCancel() { m_cancelled = false; }
    // For operations that cannot stop half-way.
    void disableCancel() { m_cancelEnabled = false; }
    bool cancelled() const { return m_cancelled; }
    bool cancelEnabled() const { return m_cancelEnabled; }
    bool visible() const { return m_visible; }
    int percent() const { return m_percent; }
    const QString& caption() const { return m_caption; }

private:
    // Runs pending events at most every 50 ms.
    void pumpEvents(bool userInput);

    UserInterface& m_ui;
    long m_max = 0;
    int m_percent = 0;
    QString m_caption;
    bool m_visible = false;
    bool m_percentShown = false;
    QElapsedTimer m_eventTimer;
    bool m_cancelled = false;
    bool m_cancelEnabled = false;
};

} // namespace aw::app
