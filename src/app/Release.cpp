#include "app/Release.h"

#include "app/Version.h"

namespace aw::app {

QString releaseCaption(int major, int minor, int revision) {
    return QStringLiteral("Release %1.%2  (M%3)").arg(major).arg(minor).arg(revision);
}

QString releaseCaption() {
    return releaseCaption(aw::version::major, aw::version::minor, aw::version::revision);
}

} // namespace aw::app
