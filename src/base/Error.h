#pragma once

#include <QString>

#include <stdexcept>

namespace aw {

// An error with the number the rest of the program branches on (3024 file not found, 3045 in use,
// 3051 no permission, 3078 table missing, 3201 related row missing, 3204 target exists, 53 file
// missing, 94 null value) and a German description for the user.
class Error : public std::runtime_error {
public:
    Error(long number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}

    long number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    long m_number;
    QString m_description;
};

// Thrown by the ending sequence when the run must stop here (tests and the command-line tool);
// every guard lets it pass.
class ProgramEnded : public std::exception {
public:
    const char* what() const noexcept override { return "program ended"; }
};

namespace errnum {
inline constexpr long FileNotFound = 53;
inline constexpr long PathFileAccess = 75;
inline constexpr long InvalidUse = 94;
inline constexpr long DbFileNotFound = 3024;
inline constexpr long DbInUse = 3045;
inline constexpr long DbNoPermission = 3051;
inline constexpr long TableNotFound = 3078;
inline constexpr long RelatedRecordMissing = 3201;
inline constexpr long TargetExists = 3204;
inline constexpr long NotADatabase = 3343;
inline constexpr long EngineOther = 3146;
} // namespace errnum

} // namespace aw
