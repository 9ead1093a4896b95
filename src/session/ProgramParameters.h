#pragma once

#include "core/ParameterKeys.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

namespace aw::session {
class ProjectSession;
}

namespace aw::store {
class Database;
}

namespace aw::session {

// The program's own settings from the parameter database: default option colours, value ranges
// with their symbol files and the defaults of the six rating systems.
struct ProgramParameters {
    std::array<qint64, 5> defaultColours{0x000000, 0x800000, 0x008000, 0x008080, 0x0000FF};
    std::array<double, 10> thresholds{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}; // fraction, -1 undefined
    std::array<QString, 11> symbolFiles;                                       // 310..320
    std::array<QString, 6> defaultPoints;                                      // 400..405
    std::array<QString, 6> menuLabels;                                         // 450..455 with "&"
    std::array<QString, 6> labels;                                             // the same without "&"
    std::array<QString, 6> furtherLists;                                       // 500..505
    // Width of the workspace's checklist tree (twips, 600): the split bar's last position, at
    // first wide enough for the demo project's chapter headings and profile names.
    static constexpr long TreeWidthKey = core::ProgramParameter::TreeWidth;
    static constexpr int DefaultTreeWidth = 5800;
    int treeWidth = DefaultTreeWidth;

    // Full paths of the symbol files found in the installation data folder at the last load;
    // empty where no file is set or the file is missing.
    std::array<QString, 11> symbolPaths;
    // Full paths of symbol files set but not found at the last load.
    QStringList missingSymbols;
    // Missing symbol files already reported in this run of the program.
    QSet<QString> reportedMissingSymbols;

    // Reads the parameters from the parameter database; rows that are missing keep the defaults.
    void load(store::Database& paramDb);

    // The picture of value range 0..9, or 10 for knock-out results: a full path, or empty when
    // the range has no symbol or its file was missing.
    QString symbolPath(int index) const;
};

// Keeps the tree's width for the next start (program parameter 600); errors are not reported,
// the width is only a convenience.
void saveTreeWidth(session::ProjectSession& session, int twips);

// Reads the program parameters into session.programParameters. A missing symbol file is reported
// once per run ("Fehlende Symboldatei: " + path) and loading goes on. 0, or -1 after the error
// dialog.
int LadeProgrammEigenschaften(session::ProjectSession& session);

} // namespace aw::session
