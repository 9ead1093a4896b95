#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace aw::store {
class Database;
}

namespace aw::settings {

// The program's own settings from the parameter database: default option colours, value ranges
// with their symbol files and the defaults of the six rating systems.
struct ProgramParameters {
    std::array<qint64, 5> defaultColours{0x000000, 0x800000, 0x008000, 0x008080, 0x0000FF};
    std::array<double, 10> thresholds{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}; // fraction, -1 undefined
    std::array<QString, 11> symbolFiles;                                      // 310..320
    std::array<QString, 6> defaultPoints;                                     // 400..405
    std::array<QString, 6> menuLabels;                                        // 450..455 with "&"
    std::array<QString, 6> labels;                                            // the same without "&"
    std::array<QString, 6> furtherLists;                                      // 500..505

    // Reads the parameters from the parameter database; rows that are missing keep the defaults.
    void load(store::Database& paramDb);
};

} // namespace aw::settings
