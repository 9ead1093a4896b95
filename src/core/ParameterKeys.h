#pragma once

namespace aw::core {

// Keys of the project settings (table ProjektParameter of the project file). The values are
// texts; lists inside a value are separated by "|".
namespace ProjectParameter {
inline constexpr long ProjectMark = 1;        // "1": marks the file as a project file
inline constexpr long ProjectName = 2;        // the project's name (window caption, start picture)
inline constexpr long FirstContact = 100;     // 100..104: the checklist author's company, address,
inline constexpr long LastContact = 104;      // contact person, telephone and e-mail
inline constexpr long Title = 112;            // title of the start picture
inline constexpr long Subtitle = 113;         // subtitle of the start picture
inline constexpr long RatingSystem = 114;     // the project's rating system, its index 0..5
inline constexpr long Decimals = 115;         // decimal places of the evaluation
inline constexpr long FirstColour = 200;      // 200..204: text colour of requirement option 0..4
inline constexpr long LastColour = 204;       // (a colour number; empty = the program's default)
inline constexpr long FirstPoints = 400;      // 400..405: points list of rating system 0..5
inline constexpr long PasswordRequired = 500; // "1": the permissions dialog asks for the password
inline constexpr long Password = 501;         // the permissions password, hashed
inline constexpr long OwnLabels = 505;        // labels of the own rating system (system 5)
inline constexpr long FirstRestriction = 510; // 510..515: the restrictions below ("1" = set)
inline constexpr long NameLocked = 510;       // the project name cannot be changed
inline constexpr long TitleLocked = 511;      // the title cannot be changed
inline constexpr long SubtitleLocked = 512;   // the subtitle cannot be changed
inline constexpr long ProfilesBarred = 513;   // managing performance profiles is barred
inline constexpr long ChecklistBarred = 514;  // managing the checklist is barred
inline constexpr long PicturesBarred = 515;   // the pictures cannot be changed
inline constexpr long OwnLevels = 600;        // number of levels of the own rating system minus 2
inline constexpr long OwnConfirmed = 601;     // "True" once the own rating system was confirmed

// The points list of a rating system.
inline constexpr long pointsOf(int system) {
    return FirstPoints + system;
}
// The text colour of a requirement option.
inline constexpr long colourOf(int option) {
    return FirstColour + option;
}
} // namespace ProjectParameter

// Keys of the program settings (table Para of the parameter database).
namespace ProgramParameter {
inline constexpr long AssociationDone = 10;       // "1" once the file type was registered
inline constexpr long DownloadAddress = 11;       // address of the checklist downloads
inline constexpr long AssistantHidden = 12;       // "1": the start assistant is not shown at start
inline constexpr long QuestionnairePassword = 13; // sheet protection of the vendor questionnaire
                                                  // (empty: the program's default)
inline constexpr long FirstColour = 200;          // 200..204: default text colour of requirement
inline constexpr long LastColour = 204;           // option 0..4
inline constexpr long FirstThreshold = 300;       // 300..309: threshold of value range 0..9 (percent)
inline constexpr long LastThreshold = 309;
inline constexpr long FirstSymbol = 310; // 310..319: symbol file of value range 0..9
inline constexpr long LastSymbol = 319;
inline constexpr long KnockOutSymbol = 320; // symbol file for knock-out results
inline constexpr long FirstPoints = 400;    // 400..405: default points list of rating system 0..5
inline constexpr long LastPoints = 405;
inline constexpr long FirstLabels = 450;      // 450..455: labels of rating system 0..5, "&" marks
inline constexpr long LastLabels = 455;       // the access key
inline constexpr long FirstFurtherList = 500; // 500..505: further list of rating system 0..5
inline constexpr long LastFurtherList = 505;  // (vendor workbook export and import)
inline constexpr long TreeWidth = 600;        // width of the workspace's checklist tree (twips)

// The default points list and the labels of a rating system.
inline constexpr long pointsOf(int system) {
    return FirstPoints + system;
}
inline constexpr long labelsOf(int system) {
    return FirstLabels + system;
}
inline constexpr long furtherListOf(int system) {
    return FirstFurtherList + system;
}
} // namespace ProgramParameter

} // namespace aw::core
