#pragma once

#include <QString>

namespace aw::app {

// The version text of the splash box: "Version " major "." minor, for version 4.2 "Version 4.2".
// The build's revision is named only in the error report.
QString releaseCaption(int major, int minor);
// The same for this build's version.
QString releaseCaption();

} // namespace aw::app
