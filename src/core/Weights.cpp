/*
 * Turns a weight number into its label, either as the fixed text or translated for the interface,
 * with an empty string for numbers outside the table.
 */
#include "core/Weights.h"

#include <QCoreApplication>

#include <iterator>

namespace aw::core {

namespace {

constexpr const char* labels[] = {
    QT_TRANSLATE_NOOP("Weights", "unwichtig"), QT_TRANSLATE_NOOP("Weights", "nice to have"),
    QT_TRANSLATE_NOOP("Weights", "wichtig"), QT_TRANSLATE_NOOP("Weights", "sehr wichtig"),
    QT_TRANSLATE_NOOP("Weights", "muss (KO)")};

// Stops the build when table and WeightCount differ, since known() checks against the count before
// labels is indexed.
static_assert(std::size(labels) == WeightCount);

bool known(int weight) {
    return weight >= 0 && weight < WeightCount;
}

} // namespace

QString weightLabel(int weight) {
    return known(weight) ? QString::fromUtf8(labels[weight]) : QString();
}

QString shownWeightLabel(int weight) {
    return known(weight) ? QCoreApplication::translate("Weights", labels[weight]) : QString();
}

} // namespace aw::core
