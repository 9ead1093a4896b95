#pragma once

#include <QString>

namespace aw::session {
class ProjectSession;
}

namespace aw::app {

// Registers project files (.awx) with the desktop for the current user: a desktop entry that
// starts this program with the file, a shared-mime-info type for *.awx and the program as the
// type's default application. Returns 0, or -1 after an error was shown; running it again
// rewrites the same files.
int CreateFileAssociation(session::ProjectSession& session, const QString& programPath);

namespace FileAssociation {

inline constexpr const char* MimeType = "application/x-auswahlwerk-project";
inline constexpr const char* DesktopFileName = "auswahlwerk.desktop";
inline constexpr const char* MimePackageFileName = "auswahlwerk.xml";

// The desktop entry of an installed program (cmake --install, the Debian package), beside its
// installation data.
inline constexpr const char* InstalledDesktopFileName = "de.auswahlwerk.Auswahlwerk.desktop";

// True when the program's desktop entry and MIME type are installed for every user beside its
// installation data: the first start then registers nothing for the user.
bool installedSystemWide();

// The Exec value: the program path quoted as desktop entries require, then the file argument.
QString execLine(const QString& programPath);
QString desktopEntry(const QString& programPath);
QString mimePackage();
// mimeapps.list with this program as the project type's default application; every other line
// stays as it was.
QString withDefaultApplication(const QString& mimeAppsList);

} // namespace FileAssociation

} // namespace aw::app
