#pragma once

#include <QString>

namespace aw::app {

// The release text of the splash box: "Release " major "." minor "  (M" revision ")", for
// version 4.2 revision 15 "Release 4.2  (M15)".
QString releaseCaption(int major, int minor, int revision);
// The same for this build's version.
QString releaseCaption();

} // namespace aw::app
