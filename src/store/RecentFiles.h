#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace aw::session {
class ProjectSession;
}

namespace aw::store {

// One project file of the recent list (table ProjektDB of the parameter database).
struct RecentEntry {
    QString path;
    QString shortPath; // shortenPath(path), for menus and the open dialog
};

inline constexpr int MaxRecentEntries = 25;
inline constexpr int RecentMenuItems = 5;

// A path of 48 characters or more becomes ".." + its last 47 characters, cut further to begin at
// their first separator ("/" or "\") when there is one. Shorter paths stay as they are.
QString shortenPath(const QString& path);

// The recent list, most recent first; empty after an error (shown in the error dialog).
QList<RecentEntry> ReadProjektDBs(session::ProjectSession& session);

// Puts path at the top of the recent list: earlier entries equal to it in capital letters go, the
// list keeps at most 25 entries numbered from 0 without gaps. An empty path only renumbers. The
// list is rewritten in one transaction; afterwards session.recentFilesChanged refills the menu.
// 0 on success, -1 after the error dialog (the list is then unchanged).
int SaveProjektDBList(session::ProjectSession& session, const QString& path);

// Captions of the recent-file menu items: "&1 " + short path, … for the first five entries.
QStringList recentMenuCaptions(const QList<RecentEntry>& entries);

} // namespace aw::store
