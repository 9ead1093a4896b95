/*
 * Opens a project database, brings its tables up to date and fills the shared application context
 * with its settings. KatalogOeffnen runs the whole sequence: KatalogDatenbankOeffnen replaces the
 * connection held in ctx.project, then settings, ratings and catalog are loaded, and the recent
 * list is touched only once all that has worked. checkProjectFile is a separate probe that opens a
 * file read-only and leaves ctx.project alone. Both routes go through IOOpenDatabase, which
 * reports open errors and notes in ctx.failedOpenWithMessage when it has shown a message of its
 * own.
 */
#include "store/ProjectOpener.h"

#include "app/AppContext.h"
#include "app/Guard.h"
#include "app/SystemFolders.h"
#include "core/Numbers.h"
#include "core/ParameterKeys.h"
#include "store/Database.h"
#include "store/Parameters.h"
#include "store/RecentFiles.h"
#include "store/Schema.h"

#include <QFile>
#include <QFileInfo>

namespace aw::store {

// Returns an open connection, or null once an aw::Error has been handled here. A bare file name is
// completed in place, so the caller learns the full path through the reference. quietOtherErrors
// silences only the default branch; the three named cases show their message regardless.
std::unique_ptr<Database> IOOpenDatabase(app::AppContext& ctx, QString& path, bool readOnly, bool exclusive,
                                         bool quietOtherErrors) {
    if (!path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\'))) {
        path = app::SystemFolders::projectFolder() + QLatin1Char('/') + path;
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
            ctx.failedOpenWithMessage = true;
            ctx.ui.message(
                QStringLiteral("Die Datei ist bereits geöffnet und kann nicht erneut verwendet werden: ") +
                    path,
                app::MessageIcon::Critical);
            break;
        case errnum::DbFileNotFound:
            ctx.failedOpenWithMessage = true;
            ctx.ui.message(QStringLiteral("Die ausgewählte Datei ist nicht mehr vorhanden!"),
                           app::MessageIcon::Critical);
            break;
        case errnum::DbNoPermission:
            ctx.failedOpenWithMessage = true;
            ctx.ui.message(e.description(), app::MessageIcon::Critical);
            break;
        default:
            if (!quietOtherErrors) {
                ctx.errors.intShowError(e.number(), e.description(),
                                        QStringLiteral("*Thread mdlIO.IOOpenDatabase"));
            }
            break;
        }
    }
    return nullptr;
}

// Returns 0 when the ProjectMark parameter reads "1" after trimming, otherwise -1; a missing row
// or a failing query counts as no project. The user sees at most one message: either
// IOOpenDatabase has shown its own and set the flag, or the general one below follows unless quiet
// is 1.
int checkProjectFile(app::AppContext& ctx, const QString& path, int quiet) {
    bool isProject = false;
    QString openedPath = path;
    if (std::unique_ptr<Database> db = IOOpenDatabase(ctx, openedPath, true, false, true)) {
        try {
            Statement st = db->prepare("SELECT ParameterWert FROM ProjektParameter WHERE KeyParameter=?1");
            st.bind(1, core::ProjectParameter::ProjectMark);
            isProject = st.step() && st.text(0).trimmed() == QLatin1String("1");
        } catch (const aw::Error&) {
            isProject = false;
        }
    }
    // The switch only silences the message that would follow its own; it never outlives a check.
    const bool hadOpenMessage = ctx.failedOpenWithMessage;
    ctx.failedOpenWithMessage = false;
    if (isProject) {
        return 0;
    }
    if (quiet != 1 && !hadOpenMessage) {
        ctx.ui.message(
            QStringLiteral("Die Datenbank ") + path +
                QStringLiteral(" ist keine Auswahlwerk-Projekt-Datenbank oder kann nicht verwendet werden."),
            app::MessageIcon::Critical);
    }
    return -1;
}

QString projectFolderOf(const QString& path) {
    // The later of the two kinds of separator wins: in "D:/x\y.db" they stand at 2 and 4, so the
    // result is "D:/x\". Without a separator both searches give -1 and the folder is empty.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : path.left(cut + 1);
}

int KatalogDatenbankOeffnen(app::AppContext& ctx) {
    // A new open replaces the previous project; its connection goes first, so that reopening the
    // same file is not refused as "in use".
    ctx.project.db.reset();
    // Works on a copy, so a failed open leaves ctx.project.path as it was; on success the
    // completed path is stored back.
    QString path = ctx.project.path;
    std::unique_ptr<Database> db = IOOpenDatabase(ctx, path, false, true);
    if (!db) {
        return -1;
    }
    ctx.project.path = path;
    ctx.project.folder = projectFolderOf(path);
    ctx.project.db = std::move(db);
    ++ctx.project.openCount;
    // The connection is already in ctx.project here and stays there if a schema step fails; only
    // the returned status tells the caller.
    return app::guarded(ctx.errors, "mdlIO.KatalogDatenbankOeffnen", [&] {
        Schema::ensureSystemanbieter(*ctx.project.db);
        Schema::ensureBildObjekte(*ctx.project.db);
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

void readOptionColours(app::AppContext& ctx) {
    Database& db = *ctx.project.db;
    for (int i = 0; i < 5; ++i) {
        qint64 colour = ctx.programParameters.defaultColours[static_cast<size_t>(i)];
        bool ok = false;
        const qint64 own =
            readParameter(db, false, core::ProjectParameter::colourOf(i)).trimmed().toLongLong(&ok);
        // Missing or non-numeric text leaves ok false and keeps the program's default; so does a
        // number outside 0 to 16777215, such as -1 or 16777216.
        if (ok && own >= 0 && own <= 0xFFFFFF) {
            colour = own;
        }
        ctx.project.optionColours[static_cast<size_t>(i)] = colour;
    }
}

bool readProjectSettings(app::AppContext& ctx) {
    Database& db = *ctx.project.db;
    readOptionColours(ctx);

    ctx.project.permissions = readPermissions(db);

    const bool consistent = ctx.ratings.load(
        ctx.programParameters, [&](long key) { return readParameter(db, false, key); },
        [&](const QString& text) {
            ctx.errors.intShowError(0, text, QStringLiteral("mdlIO.KatalogOeffnen"));
        });
    ctx.project.ratingSystem = ctx.ratings.projectSystem();
    ctx.project.decimals = ctx.ratings.decimals();
    return consistent;
}

int KatalogOeffnen(app::AppContext& ctx) {
    if (ctx.hideWorkspace) {
        ctx.hideWorkspace();
    }
    if (KatalogDatenbankOeffnen(ctx) != 0) {
        return -1;
    }
    // The guarded block can stop early without an exception, which status alone would not show;
    // loaded marks a complete run.
    bool loaded = false;
    const int status = app::guarded(ctx.errors, "mdlIO.KatalogOeffnen", [&] {
        Database& db = *ctx.project.db;
        // Runs before the catalog is loaded, since it may rebuild the Katalog table.
        Schema::widenKatBezeichnung(db);

        ctx.setProjectName(readParameter(db, false, core::ProjectParameter::ProjectName));

        const bool consistent = readProjectSettings(ctx);
        if (!consistent) {
            return;
        }
        if (ctx.loadCatalog && !ctx.loadCatalog()) {
            return;
        }
        loaded = true;
    });
    if (status != 0 || !loaded) {
        ctx.progress.hide();
        return -1;
    }
    if (ctx.rememberRecentProjects) {
        SaveProjektDBList(ctx, ctx.project.path);
    }
    ctx.progress.hide();
    if (ctx.projectOpened) {
        ctx.projectOpened();
    }
    return 0;
}

} // namespace aw::store
