#pragma once

namespace aw::core {

// Sizes of the program's layouts are kept in twips (1/1440 inch) and converted only where a widget
// or a page needs device units. Both directions round to the nearest whole unit.
inline constexpr int TwipsPerInch = 1440;

int twipsToPixels(int twips, double dpi = 96);
int pixelsToTwips(int pixels, double dpi = 96);

} // namespace aw::core
