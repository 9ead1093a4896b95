#pragma once

namespace aw::profiles {

// The modes of the profile selection dialog: which profiles it lists and what the choice is for.
namespace SelectionMode {
enum : int {
    EvaluationRequirement = 4, // the requirement profile an evaluation compares with
    VendorFileImport = 100,    // a performance profile of a vendor's file, to import it
    VendorRequirement = 101,   // the requirement profile written into a vendor's file
    VendorPerformance = 102,   // the performance profile written into a vendor's file
    GapProfiles = 103,         // the vendors' profiles of a GAP analysis (multiple choice)
    ComparisonProfiles = 104,  // the vendors' profiles of a comparison analysis (multiple choice)
    ImportTarget = 105,        // the profile a running import fills, or a new one
};
} // namespace SelectionMode

} // namespace aw::profiles
