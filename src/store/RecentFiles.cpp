/*
 * Keeps the recently used project files in table ProjektDB of the parameter database and prepares
 * them for display. SaveProjektDBList rewrites the table from the new path and the old list, then
 * calls session.recentFilesChanged if it is set. ReadProjektDBs reads the list back with shortened
 * paths, from which recentMenuCaptions makes the menu texts. KeyProjektDB carries the order,
 * lowest first.
 */
#include "store/RecentFiles.h"

#include "session/ProjectSession.h"
#include "base/Guard.h"
#include "store/Database.h"

#include <algorithm>

namespace aw::store {

namespace {

constexpr int ShortenFrom = 48;
constexpr int KeptTail = 47;

QStringList readPaths(Database& db) {
    QStringList paths;
    Statement st = db.prepare("SELECT ProjektDBName FROM ProjektDB ORDER BY KeyProjektDB");
    while (st.step()) {
        paths << st.text(0);
    }
    return paths;
}

} // namespace

QString shortenPath(const QString& path) {
    if (path.size() < ShortenFrom) {
        return path;
    }
    QString rest = path.right(KeptTail);
    const auto isSeparator = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
    const auto found = std::find_if(rest.cbegin(), rest.cend(), isSeparator);
    // A separator at index 0 needs no cut. If the tail of a 60-character path has its first
    // separator at index 5, 42 characters remain and the result is 44 long.
    const qsizetype separator = found == rest.cend() ? -1 : found - rest.cbegin();
    if (separator > 0) {
        rest = rest.mid(separator);
    } else if (separator < 0 && rest.front().isLowSurrogate()) {
        rest = rest.mid(1); // never show half a character
    }
    return QStringLiteral("..") + rest;
}

QList<RecentEntry> ReadProjektDBs(session::ProjectSession& session) {
    QList<RecentEntry> entries;
    base::guarded(session.errors, "mdlIO.ReadProjektDBs", [&] {
        for (const QString& path : readPaths(session.parameterDb())) {
            entries.append({path, shortenPath(path)});
        }
    });
    return entries;
}

int SaveProjektDBList(session::ProjectSession& session, const QString& path) {
    const int result = base::guarded(session.errors, "mdlIO.SaveProjektDBList", [&] {
        Database& db = session.parameterDb();
        Transaction transaction(db);
        const QStringList previous = readPaths(db);
        db.exec("DELETE FROM ProjektDB");

        Statement insert = db.prepare("INSERT INTO ProjektDB (KeyProjektDB, ProjektDBName) VALUES (?1, ?2)");
        int key = 0;
        auto add = [&](const QString& p) {
            insert.bind(1, key++).bind(2, p);
            insert.exec();
            insert.reset();
        };
        if (!path.isEmpty()) {
            add(path);
        }
        // Only entries equal to path are left out, so an empty path drops stored empty ones. Keys
        // start at 0, and the loop ends once key 24 is written.
        const QString upperPath = path.toUpper();
        for (const QString& p : previous) {
            if (key >= MaxRecentEntries) {
                break;
            }
            if (p.toUpper() != upperPath) {
                add(p);
            }
        }
        transaction.commit();
    });
    // Comes after the commit, so a listener that reads the list finds the new rows.
    if (result == 0 && session.recentFilesChanged) {
        session.recentFilesChanged();
    }
    return result;
}

QStringList recentMenuCaptions(const QList<RecentEntry>& entries) {
    QStringList captions;
    for (qsizetype i = 0; i < entries.size() && i < RecentMenuItems; ++i) {
        // The number is filled in before the path is appended, so a "%1" inside a path is left
        // alone.
        captions << QStringLiteral("&%1 ").arg(i + 1) + entries[i].shortPath;
    }
    return captions;
}

} // namespace aw::store
