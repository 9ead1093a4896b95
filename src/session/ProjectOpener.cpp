#include "session/ProjectOpener.h"

#include "session/ProjectSession.h"
#include "base/Guard.h"
#include "base/SystemFolders.h"
#include "core/Numbers.h"
#include "core/ParameterKeys.h"
#include "store/Database.h"
#include "store/Parameters.h"
#include "store/RecentFiles.h"
#include "store/Schema.h"

#include <QFile>
#include <QFileInfo>

namespace aw::store {

std::unique_ptr<Database> IOOpenDatabase(session::ProjectSession& session, QString& path, bool readOnly, bool exclusive,
                                         bool quietOtherErrors) {
    if (!path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\'))) {
        path = base::SystemFolders::projectFolder() + QLatin1Char('/') + path;
    }
    if (!readOnly) {
        // A write-protected file becomes writable, as far as the file system lets us.
        const QFileInfo info(path);
        if (info.isFile() && !(info.permissions() & QFileDevice::WriteOwner)) {
            QFile::setPermissions(path, info.permissions() | QFileDevice::WriteOwner);
        }
    }
    try {
        return Database::open(path, exclusive, readOnly);
    } catch (const aw::Error& e) {
        switch (e.number()) {
        case errnum::DbInUse:
            session.failedOpenWithMessage = true;
            session.ui.message(
                QStringLiteral("Die Datei ist bereits geöffnet und kann nicht erneut verwendet werden: ") +
                    path,
                base::MessageIcon::Critical);
            break;
        case errnum::DbFileNotFound:
            session.failedOpenWithMessage = true;
            session.ui.message(QStringLiteral("Die ausgewählte Datei ist nicht mehr vorhanden!"),
                           base::MessageIcon::Critical);
            break;
        case errnum::DbNoPermission:
            session.failedOpenWithMessage = true;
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

int checkProjectFile(session::ProjectSession& session, const QString& path, int quiet) {
    bool isProject = false;
    QString openedPath = path;
    if (std::unique_ptr<Database> db = IOOpenDatabase(session, openedPath, true, false, true)) {
        try {
            Statement st = db->prepare("SELECT ParameterWert FROM ProjektParameter WHERE KeyParameter=?1");
            st.bind(1, core::ProjectParameter::ProjectMark);
            isProject = st.step() && st.text(0).trimmed() == QLatin1String("1");
        } catch (const aw::Error&) {
            isProject = false;
        }
    }
    // The switch only silences the message that would follow its own; it never outlives a check.
    const bool hadOpenMessage = session.failedOpenWithMessage;
    session.failedOpenWithMessage = false;
    if (isProject) {
        return 0;
    }
    if (quiet != 1 && !hadOpenMessage) {
        session.ui.message(
            QStringLiteral("Die Datenbank ") + path +
                QStringLiteral(" ist keine Auswahlwerk-Projekt-Datenbank oder kann nicht verwendet werden."),
            base::MessageIcon::Critical);
    }
    return -1;
}

QString projectFolderOf(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : path.left(cut + 1);
}

int KatalogDatenbankOeffnen(session::ProjectSession& session) {
    // A new open replaces the previous project; its connection goes first, so that reopening the
    // same file is not refused as "in use".
    session.project.db.reset();
    QString path = session.project.path;
    std::unique_ptr<Database> db = IOOpenDatabase(session, path, false, true);
    if (!db) {
        return -1;
    }
    session.project.path = path;
    session.project.folder = projectFolderOf(path);
    session.project.db = std::move(db);
    ++session.project.openCount;
    return base::guarded(session.errors, "mdlIO.KatalogDatenbankOeffnen", [&] {
        Schema::ensureSystemanbieter(*session.project.db);
        Schema::ensureBildObjekte(*session.project.db);
    });
}

namespace {

bool isSet(const QString& value) {
    return core::toNumber(value) != 0;
}

} // namespace

Permissions readPermissions(Database& db) {
    Permissions p;
    p.performanceProfilesBarred = isSet(readParameter(db, false, core::ProjectParameter::ProfilesBarred));
    p.checklistBarred = isSet(readParameter(db, false, core::ProjectParameter::ChecklistBarred));
    p.picturesHidden = isSet(readParameter(db, false, core::ProjectParameter::PicturesBarred));
    return p;
}

void readOptionColours(session::ProjectSession& session) {
    Database& db = *session.project.db;
    for (int i = 0; i < 5; ++i) {
        qint64 colour = session.programParameters.defaultColours[static_cast<size_t>(i)];
        bool ok = false;
        const qint64 own =
            readParameter(db, false, core::ProjectParameter::colourOf(i)).trimmed().toLongLong(&ok);
        if (ok && own >= 0 && own <= 0xFFFFFF) {
            colour = own;
        }
        session.project.optionColours[static_cast<size_t>(i)] = colour;
    }
}

bool readProjectSettings(session::ProjectSession& session) {
    Database& db = *session.project.db;
    readOptionColours(session);

    session.project.permissions = readPermissions(db);

    const bool consistent = session.ratings.load(
        session.programParameters, [&](long key) { return readParameter(db, false, key); },
        [&](const QString& text) {
            session.errors.intShowError(0, text, QStringLiteral("mdlIO.KatalogOeffnen"));
        });
    session.project.ratingSystem = session.ratings.projectSystem();
    session.project.decimals = session.ratings.decimals();
    return consistent;
}

int KatalogOeffnen(session::ProjectSession& session) {
    if (session.hideWorkspace) {
        session.hideWorkspace();
    }
    if (KatalogDatenbankOeffnen(session) != 0) {
        return -1;
    }
    bool loaded = false;
    const int status = base::guarded(session.errors, "mdlIO.KatalogOeffnen", [&] {
        Database& db = *session.project.db;
        Schema::widenKatBezeichnung(db);

        session.setProjectName(readParameter(db, false, core::ProjectParameter::ProjectName));

        const bool consistent = readProjectSettings(session);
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
    if (session.rememberRecentProjects) {
        SaveProjektDBList(session, session.project.path);
    }
    session.progress.hide();
    if (session.projectOpened) {
        session.projectOpened();
    }
    return 0;
}

} // namespace aw::store
