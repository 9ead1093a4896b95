#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace aw::session {
class ProjectSession;
}

namespace aw::app {

// What the windows add to the start-up; each may be left empty (tests, command-line tool).
struct StartupWindows {
    std::function<void()> showMainWindow;
    std::function<void()> showSplash;
    std::function<void()> showAssistant;
    std::function<void()> fillRecentFilesMenu;
};

// Which of the splash box and the start assistant the start shows before a project is chosen.
struct StartWindowsChoice {
    bool splash = true;
    bool assistant = true;
    bool operator==(const StartWindowsChoice&) const = default;
};

// A project named on the command line (a double click on a project file) opens at once: neither
// the splash box nor the assistant stands before it. Otherwise the splash box shows, and the
// assistant too unless the user chose "Beim Start nicht mehr anzeigen". `commandLine` is the one
// left after "/REG" was handled.
StartWindowsChoice startWindowsFor(const QString& commandLine, bool assistantHidden);

bool assistantHiddenAtStart(session::ProjectSession& session);
void setAssistantHiddenAtStart(session::ProjectSession& session, bool hidden);

// The start of the program: opens the parameter database (putting the installation data in place
// on the first start), loads the program parameters, handles the command line ("/REG" or a project
// path), lets the user choose a project and opens it. 0 when a project is open; -1 when the
// program ended or an error stopped the start.
int Main(session::ProjectSession& session, const QStringList& arguments, const QString& programPath,
         const StartupWindows& windows = {});

// The command line as the start-up reads it: joined, trimmed, without double quotes.
QString commandLineOf(const QStringList& arguments);

// Opens the parameter database for the run (shared, read-write), putting it in place when missing.
// Returns 0, or -1 after its message.
int openParameterDatabase(session::ProjectSession& session);

} // namespace aw::app
