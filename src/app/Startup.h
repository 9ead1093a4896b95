#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace aw::app {

class AppContext;

// What the windows add to the start-up; each may be left empty (tests, command-line tool).
struct StartupWindows {
    std::function<void()> showMainWindow;
    std::function<void()> showSplashAndAssistant;
    std::function<void()> fillRecentFilesMenu;
};

// The start of the program: opens the parameter database (putting the installation data in place
// on the first start), loads the program parameters, handles the command line ("/REG" or a project
// path), lets the user choose a project and opens it. 0 when a project is open; -1 when the
// program ended or an error stopped the start.
int Main(AppContext& ctx, const QStringList& arguments, const QString& programPath,
         const StartupWindows& windows = {});

// The command line as the start-up reads it: joined, trimmed, without double quotes.
QString commandLineOf(const QStringList& arguments);

// Opens the parameter database for the run (shared, read-write), putting it in place when missing.
// Returns 0, or -1 after its message.
int openParameterDatabase(AppContext& ctx);

// Program parameter that records that the file type was registered on the first start.
inline constexpr long AssociationDoneParameter = 10;

} // namespace aw::app
