#pragma once

#include <QString>

#include <functional>

namespace aw::app {

class ProjectSession;

// Result codes of opening a document with the desktop, numbered as the messages below know them.
namespace ShellResult {
inline constexpr int Opened = 0;
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int AccessDenied = 5;
inline constexpr int NoProgram = 31;
} // namespace ShellResult

// The text of a result code for the message "Fehler - " + text + ": " + file; empty for codes
// that show no message (0 among them).
QString shellResultText(int code);

// Whether the desktop has a program for files of the MIME type: asks `xdg-mime query default`
// for the type and its parent types (a short wait each). When xdg-mime cannot be run, a program
// is assumed to exist, as the desktop may still know one.
bool desktopHasProgramFor(const QString& mimeType);

// Decides whether the desktop can open an existing file; tests replace it.
using ProgramLookup = std::function<bool(const QString& filePath)>;

// Whether a local file or folder can be shown: 0, or 2 file missing in an existing folder, 3
// folder missing, 5 no access.
int checkLocalDocument(const QString& path);

// "Fehler - " + text + ": " + target; empty for codes without a text.
QString openFailureText(int code, const QString& target);
// Shows openFailureText with the critical icon; codes without a text show nothing.
void reportOpenFailure(ProjectSession& session, int code, const QString& target);

// Opens a file, folder or web address (http, https, ftp, mailto, or "www." …) with the desktop's
// program. Shows the progress window at 100 % meanwhile; a failure shows "Fehler - " + text + ": "
// + target. Returns the result code: 0 opened, 2 file missing in an existing folder, 3 folder
// missing, 5 no access, 31 no program for the type (or the desktop could not start one).
// `maximised` asks for a maximised window, which the desktop's programs decide for themselves.
int openDocument(ProjectSession& session, const QString& target, bool maximised);
int openDocument(ProjectSession& session, const QString& target, bool maximised, const ProgramLookup& hasProgram);

} // namespace aw::app
