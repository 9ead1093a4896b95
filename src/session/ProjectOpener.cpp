/*
 * Opens project databases in layers and turns failures into messages and return codes.
 * IOOpenDatabase does the raw open and tells the user why it failed; checkProjectFile probes a
 * file read-only, while KatalogDatenbankOeffnen makes one the session's open project.
 * KatalogOeffnen builds on the latter and reads name, settings and checklist into the session, so
 * session.project.path has to be set before either is called. A null connection travels up as -1,
 * and the opened signal goes out only after each required step has succeeded.
 */
#include "session/ProjectOpener.h"

#include "base/Guard.h"
#include "base/SystemFolders.h"
#include "core/Numbers.h"
#include "core/ParameterKeys.h"
#include "session/ProjectSession.h"
#include "store/Database.h"
#include "store/Parameters.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace aw::session {

using store::Database;
using store::Statement;

// Returns null on failure. path is rewritten in place, so a caller that keeps it afterwards has
// the full path. toldUser is set only for the three errors that get their own message here, which
// lets the caller avoid a second one.
std::unique_ptr<Database> IOOpenDatabase(ProjectSession& session, QString& path, bool readOnly,
                                         bool exclusive, bool quietOtherErrors, bool* toldUser) {
    const auto told = [toldUser] {
        if (toldUser) {
            *toldUser = true;
        }
    };
    // Both separators are tested, so "a\b.x" and "a/b.x" stay as they are, while a plain "b.x"
    // gets the project folder in front.
    if (!path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\'))) {
        path = base::SystemFolders::projectFolder() + QLatin1Char('/') + path;
    }
    if (!readOnly) {
        // A write-protected file becomes writable, as far as the file system lets us.
        const QFileInfo info(path);
        // Adds the owner's write bit to the existing permissions. The result is not checked: if
        // the change fails, the open below decides what happens.
        if (info.isFile() && !(info.permissions() & QFileDevice::WriteOwner)) {
            QFile::setPermissions(path, info.permissions() | QFileDevice::WriteOwner);
        }
    }
    try {
        // The two flags are passed in the opposite order to this function's own parameters; both
        // are bool, so the compiler would not notice a swap.
        return Database::open(path, exclusive, readOnly);
    } catch (const aw::Error& e) {
        switch (e.number()) {
        case errnum::DbInUse:
            told();
            session.ui.message(
                QCoreApplication::translate(
                    "ProjectOpener",
                    "Die Datei ist bereits geöffnet und kann nicht erneut verwendet werden: %1")
                    .arg(path),
                base::MessageIcon::Critical);
            break;
        case errnum::DbFileNotFound:
            told();
            session.ui.message(QCoreApplication::translate("ProjectOpener",
                                                           "Die ausgewählte Datei ist nicht mehr vorhanden!"),
                               base::MessageIcon::Critical);
            break;
        case errnum::DbNoPermission:
            told();
            session.ui.message(e.description(), base::MessageIcon::Critical);
            break;
        default:
            if (!quietOtherErrors) {
                session.errors.intShowError(e.number(), e.description(),
                                            QStringLiteral("*Thread mdlIO.IOOpenDatabase"));
            }
            break;
        }
    }
    return nullptr;
}

// Opens the file read-only and shared, with other errors kept quiet, because a file that is no
// database is an expected answer here and not a fault to report.
int checkProjectFile(ProjectSession& session, const QString& path, int quiet) {
    bool isProject = false;
    // Works on a copy because IOOpenDatabase may rewrite the path; the message below shows the
    // name as the caller gave it.
    QString openedPath = path;
    bool hadOpenMessage = false;
    if (std::unique_ptr<Database> db =
            IOOpenDatabase(session, openedPath, true, false, true, &hadOpenMessage)) {
        try {
            // Surrounding blanks are ignored, but the comparison is by text: " 1 " passes, "01"
            // does not.
            isProject = store::readParameter(*db, false, core::ProjectParameter::ProjectMark).trimmed() ==
                        QLatin1String("1");
        } catch (const aw::Error&) {
            isProject = false;
        }
    }
    if (isProject) {
        return 0;
    }
    // hadOpenMessage keeps a file that is in use, not found or not permitted from producing two
    // messages in a row.
    if (quiet != 1 && !hadOpenMessage) {
        session.ui.message(QCoreApplication::translate(
                               "ProjectOpener",
                               "Die Datenbank %1 ist keine Auswahlwerk-Projekt-Datenbank oder kann nicht "
                               "verwendet werden.")
                               .arg(path),
                           base::MessageIcon::Critical);
    }
    return -1;
}

// The later of the two separators wins, so mixed paths work: in "/data/p/x.db" the last one is at
// index 7 and left(8) gives "/data/p/". Without a separator both searches give -1 and the result
// is empty.
QString projectFolderOf(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : path.left(cut + 1);
}

int KatalogDatenbankOeffnen(ProjectSession& session) {
    // A new open replaces the previous project; its connection goes first, so that reopening the
    // same file is not refused as "in use".
    session.project.db.reset();
    QString path = session.project.path;
    std::unique_ptr<Database> db = IOOpenDatabase(session, path, false, true);
    if (!db) {
        return -1;
    }
    // Path, folder and connection change only after a successful open. On failure the old path and
    // folder remain, but project.db is already null.
    session.project.path = path;
    session.project.folder = projectFolderOf(path);
    session.project.db = std::move(db);
    // Counts successful opens, including a reopening of the same file, and does so even if the
    // table step below fails.
    ++session.project.openCount;
    return base::guarded(session.errors, "mdlIO.KatalogDatenbankOeffnen", [&] {
        store::Schema::ensureSystemanbieter(*session.project.db);
        store::Schema::ensureBildObjekte(*session.project.db);
    });
}

namespace {

// Any number other than zero counts as set, so "2" or "-1" bars as "1" does.
bool isSet(const QString& value) {
    return core::toNumber(value) != 0;
}

} // namespace

store::Permissions readPermissions(Database& db) {
    store::Permissions p;
    p.performanceProfilesBarred = isSet(store::readParameter(db, false, 513));
    p.checklistBarred = isSet(store::readParameter(db, false, 514));
    p.picturesHidden = isSet(store::readParameter(db, false, 515));
    return p;
}

// The opening signal is sent before anything can fail, so listeners must cope with an opening that
// no opened signal follows.
int KatalogOeffnen(ProjectSession& session, bool rememberRecent) {
    Q_EMIT session.opening();
    if (KatalogDatenbankOeffnen(session) != 0) {
        return -1;
    }
    // Separates the two ways to fail: an early return inside the guarded block raises no error and
    // leaves status at 0, so only this flag shows that the end was not reached.
    bool loaded = false;
    const int status = base::guarded(session.errors, "mdlIO.KatalogOeffnen", [&] {
        Database& db = *session.project.db;
        store::Schema::widenKatBezeichnung(db);

        session.setProjectName(store::readParameter(db, false, 2));

        // Settings come before the checklist: when the rating systems cannot be used, loadCatalog
        // is not called at all.
        const bool consistent = session.readProjectSettings();
        if (!consistent) {
            return;
        }
        if (session.loadCatalog && !session.loadCatalog()) {
            return;
        }
        loaded = true;
    });
    if (status != 0 || !loaded) {
        session.progress.hide();
        return -1;
    }
    // The result is ignored on purpose of the flow: a recent list that cannot be saved does not
    // make the opened project fail.
    if (rememberRecent) {
        SaveProjektDBList(session, session.project.path);
    }
    session.progress.hide();
    Q_EMIT session.opened();
    return 0;
}

} // namespace aw::session
