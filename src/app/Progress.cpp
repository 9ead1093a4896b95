/*
 * Turns a step count into the percentage and caption of the progress window; WaitDoIt sets the
 * maximum that later WaitProgress calls divide by.
 */
#include "app/Progress.h"

#include <algorithm>
#include <cmath>

namespace aw::app {

void Progress::WaitDoIt(long lngMax) {
    m_max = lngMax;
    m_percent = 0;
    m_caption = QStringLiteral("Bitte warten...");
    m_visible = true;
    m_ui.showProgress(m_caption, m_percent);
    m_ui.processEvents();
    m_cancelEnabled = true;
}

void Progress::WaitProgress(long lngWert) {
    const long value = std::min(lngWert, m_max);
    // A maximum of zero or less gives 0 instead of a division; with a maximum of 8, the value 3
    // gives 37.5, rounded to 38.
    m_percent = m_max > 0 ? static_cast<int>(std::lround(100.0 * static_cast<double>(value) / m_max)) : 0;
    m_percent = std::clamp(m_percent, 0, 100);
    m_caption = QStringLiteral("Bitte warten...(%1%)").arg(m_percent);
    m_visible = true;
    m_ui.showProgress(m_caption, m_percent);
    m_ui.processEvents();
}

void Progress::hide() {
    if (m_visible) {
        m_visible = false;
        m_ui.hideProgress();
    }
}

} // namespace aw::app
