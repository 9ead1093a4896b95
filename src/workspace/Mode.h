#pragma once

namespace aw::workspace {

// The modes of the workspace window (what it shows and who handles a node click).
namespace Mode {
enum : int {
    RequirementEntry = 0,
    PerformanceEntry = 1,
    Checklist = 2,
    PerformanceView = 3,
    Evaluation = 4,
    Contacts = 5,
    Count = 6,
};
} // namespace Mode

// The two modes in which the user enters profile values.
inline bool isEntryMode(int mode) {
    return mode == Mode::RequirementEntry || mode == Mode::PerformanceEntry;
}

} // namespace aw::workspace
