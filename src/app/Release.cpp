/*
 * Builds the version caption from a translatable pattern; the overload without arguments feeds it
 * the build's own numbers.
 */
#include "app/Release.h"

#include "base/Version.h"

#include <QCoreApplication>

namespace aw::app {

QString releaseCaption(int major, int minor) {
    return QCoreApplication::translate("Release", "Version %1.%2").arg(major).arg(minor);
}

QString releaseCaption() {
    return releaseCaption(aw::version::major, aw::version::minor);
}

} // namespace aw::app
