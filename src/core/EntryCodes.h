#pragma once

namespace aw::core {

// The type code of a checklist entry, as stored in the column KatTyp: every code below the first
// feature code is a chapter, the feature values come last.
namespace EntryCode {
enum : int {
    RatedChapter = 0,
    UnratedChapter = 1,
    IncrementalFeature = 6,
    YesNoFeature = 7,
    AlternativeFeature = 8,
    StandardFeature = 9,
    TextValue = 10,
    RatedValue = 11,
};
} // namespace EntryCode

inline bool isChapterCode(int code) {
    return code < EntryCode::IncrementalFeature;
}
inline bool isFeatureCode(int code) {
    return code >= EntryCode::IncrementalFeature && code <= EntryCode::StandardFeature;
}
inline bool isValueCode(int code) {
    return code >= EntryCode::TextValue;
}
// Features whose values are answered with the yes/no levels whatever the project's rating system.
inline bool answeredYesNo(int code) {
    return code == EntryCode::IncrementalFeature || code == EntryCode::YesNoFeature ||
           code == EntryCode::AlternativeFeature;
}

} // namespace aw::core
