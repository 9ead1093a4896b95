/*
 * Converts lengths between twips and pixels at a given resolution; at 96 dpi, 15 twips make one
 * pixel.
 */
#include "core/Twips.h"

#include <cmath>

namespace aw::core {

int twipsToPixels(int twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / TwipsPerInch));
}

int pixelsToTwips(int pixels, double dpi) {
    // Keeps the division below from meeting a zero resolution.
    if (dpi <= 0) {
        return 0;
    }
    return static_cast<int>(std::lround(pixels * TwipsPerInch / dpi));
}

} // namespace aw::core
