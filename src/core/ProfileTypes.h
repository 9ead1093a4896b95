#pragma once

namespace aw::core {

// Profile types of performance profiles (AnbTyp): vendors' profiles and the two actual-state
// profiles of the GAP analysis.
enum ProfileType { VendorProfile = 0, ActualStateSystem = 11, ActualStateOrganisation = 10 };

} // namespace aw::core
