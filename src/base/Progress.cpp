#include "base/Progress.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace aw::base {

void Progress::WaitDoIt(long maximum) {
    m_max = maximum;
    m_percent = 0;
    m_caption = QCoreApplication::translate("Progress", "Bitte warten...");
    m_percentShown = false;
    m_visible = true;
    m_ui.showProgress(m_caption, m_percent);
    m_ui.processProgressEvents();
    m_cancelEnabled = true;
    m_ui.setProgressCancelable(true);
}

void Progress::WaitProgress(long progressValue) {
    const long value = std::min(progressValue, m_max);
    int percent = m_max > 0 ? static_cast<int>(std::lround(100.0 * static_cast<double>(value) / m_max)) : 0;
    percent = std::clamp(percent, 0, 100);
    // The window shows whole percents: redrawing it for every row of a long run only costs time.
    if (m_visible && m_percentShown && percent == m_percent) {
        // The bar shows whole percents; pending events still run now and then, so that closing
        // the window is noticed during a long step.
        pumpEvents(true);
        return;
    }
    m_percentShown = true;
    m_percent = percent;
    m_caption = QCoreApplication::translate("Progress", "Bitte warten...(%1%)").arg(m_percent);
    m_visible = true;
    m_ui.showProgress(m_caption, m_percent);
    m_ui.processProgressEvents();
    m_eventTimer.start();
}

void Progress::keepAlive() {
    pumpEvents(false);
}

void Progress::yield() {
    pumpEvents(true);
}

void Progress::showAgain() {
    if (!m_visible) {
        m_max = 0;
        m_percent = 0;
        m_caption = QCoreApplication::translate("Progress", "Bitte warten...");
        m_percentShown = false;
        m_visible = true;
        m_cancelEnabled = true;
    }
    m_ui.showProgress(m_caption, m_percent);
    m_ui.setProgressCancelable(m_cancelEnabled);
}

void Progress::pumpEvents(bool userInput) {
    if (!m_eventTimer.isValid() || m_eventTimer.elapsed() >= m_eventInterval) {
        if (userInput) {
            m_ui.processProgressEvents();
        } else {
            m_ui.processEventsWithoutInput();
        }
        m_eventTimer.start();
    }
}

void Progress::hide() {
    if (m_visible) {
        m_visible = false;
        m_ui.hideProgress();
    }
}

} // namespace aw::base
