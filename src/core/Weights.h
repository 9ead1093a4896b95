#pragma once

#include <QString>

namespace aw::core {

// Weights 0 ("unwichtig") to 4 ("muss (KO)").
inline constexpr int WeightCount = 5;

// The labels of the requirement weights 0..4, as the project's reports and workbooks name them:
// "unwichtig", "nice to have", "wichtig", "sehr wichtig", "muss (KO)"; empty outside 0..4.
QString weightLabel(int weight);
// The same label in the language of the interface, for the screen.
QString shownWeightLabel(int weight);

} // namespace aw::core
