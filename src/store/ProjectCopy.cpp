/*
 * Copies project databases by compacting them into a new file. CopyDatabaseFile closes the open
 * project for the copy and reopens it afterwards, whether or not the copy worked; if reopening
 * fails, the program is ended. CopyDatabase then deletes rows from the finished copy, and
 * SaveProjectAs offers to go on working with it. The actual copying and its error messages are in
 * copyFile, which these functions share.
 */
#include "store/ProjectCopy.h"

#include "app/AppContext.h"
#include "app/Error.h"
#include "app/FileDialogs.h"
#include "app/Guard.h"
#include "app/SystemFolders.h"
#include "core/ParameterKeys.h"
#include "store/Database.h"
#include "store/Parameters.h"
#include "store/ProjectOpener.h"
#include "store/RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace aw::store {

namespace {

// Case is ignored, so "/data/Plan.db" and "/data/plan.db" count as the same file.
bool samePath(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

// Compacts into a fresh file beside the target and moves it into place only when complete, so
// that a failed copy never leaves a half-written or lost target.
void compactReplacing(app::AppContext& ctx, const QString& source, const QString& target) {
    const QFileInfo info(target);
    // The partial file lies in the target's own folder, so the final rename stays within one file
    // system. For "plan.db" it is ".plan.db.partial".
    const QString partial =
        info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".partial");
    // A partial file left by an interrupted run would make compactInto refuse with TargetExists.
    QFile::remove(partial);
    try {
        // The source is opened shared and read-only, which fails while another connection holds it
        // exclusively, even one of this program. The connection closes at the end of the try
        // block, before the rename.
        std::unique_ptr<Database> db = Database::open(source, false, true);
        // A copy cannot stop half-way; the window only shows that the program is working.
        ctx.progress.WaitDoIt(1);
        ctx.progress.disableCancel();
        db->compactInto(partial, [&ctx] { ctx.progress.keepAlive(); });
        ctx.progress.hide();
    } catch (...) {
        ctx.progress.hide();
        QFile::remove(partial);
        throw;
    }
    // QFile::rename would refuse an existing target, while a POSIX rename replaces it in one step.
    if (std::rename(QFile::encodeName(partial).constData(),
                    QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        QFile::remove(partial);
        throw aw::Error(errnum::EngineOther,
                        QStringLiteral("Die Datei '%1' kann nicht geschrieben werden.").arg(target));
    }
}

// A file that another instance holds open must not be replaced under its feet.
void refuseTargetInUse(const QString& target) {
    if (!QFileInfo::exists(target)) {
        return;
    }
    try {
        // Opening exclusively is just a test: the returned connection is dropped at once, which
        // frees the lock before the copy starts.
        Database::open(target, true, false);
    } catch (const aw::Error& e) {
        // Other errors do not stop the copy: a target that is damaged or no database may be
        // replaced.
        if (e.number() == errnum::DbInUse || e.number() == errnum::DbNoPermission) {
            throw;
        }
    }
}

// Returns 0 or -1. Failures have been shown to the user by then; a "no" to the question gives -1
// without a further message.
int copyFile(app::AppContext& ctx, const QString& source, const QString& target, bool askBeforeReplacing) {
    if (samePath(source, target)) {
        ctx.ui.message(QStringLiteral("Fehler: Ziel- und Quelldatenbankname sind identisch: ") + source,
                       app::MessageIcon::Critical);
        return -1;
    }
    if (askBeforeReplacing && QFileInfo::exists(target) &&
        !ctx.ui.question(QStringLiteral("ACHTUNG: Datenbank ") + target +
                         QStringLiteral(" ist bereits vorhanden. Soll sie überschrieben werden?"))) {
        return -1;
    }
    long number = 0;
    QString description;
    try {
        refuseTargetInUse(target);
        compactReplacing(ctx, source, target);
        return 0;
    } catch (const ProgramEnded&) {
        // Has to come before the general handlers, so that the end of the program is not reported
        // as a failed copy.
        throw;
    } catch (const aw::Error& e) {
        number = e.number();
        description = e.description();
    } catch (const std::exception& e) {
        // A standard exception carries no error number, so a fixed one is reported.
        number = 5;
        description = QString::fromUtf8(e.what());
    }
    ctx.errors.intShowError(number,
                            description + QStringLiteral("(Quelldatei: ") + source +
                                QStringLiteral(" Zieldatei: ") + target + QStringLiteral(")"),
                            QStringLiteral("*Thread mdlIO.CopyDatabaseFileFile"));
    return -1;
}

} // namespace

int CopyDatabaseFileFile(app::AppContext& ctx, const QString& source, const QString& target) {
    return copyFile(ctx, source, target, true);
}

int CopyDatabaseFile(app::AppContext& ctx, const QString& target) {
    const QString source = ctx.project.path;
    // copyFile makes the same check, but here it comes before the project is closed, which saves a
    // needless close and reopen.
    if (samePath(source, target)) {
        ctx.ui.message(QStringLiteral("Fehler: Ziel- und Quelldatenbankname sind identisch: ") + target,
                       app::MessageIcon::Critical);
        return -1;
    }
    const QString templateName = QLatin1String(app::SystemFolders::TemplateName);
    // The whole path is searched, so a folder with the template's name in it rules out the target
    // too.
    if (target.contains(templateName, Qt::CaseInsensitive)) {
        ctx.ui.message(
            QStringLiteral("Fehler: Die Vorlagen-Datenbank kann nicht als Ziel verwendet werden: ") +
                templateName,
            app::MessageIcon::Critical);
        return -1;
    }
    // The project's connection is exclusive and would block the second one that compactReplacing
    // opens on the same file. No statement on it may still be in use here.
    ctx.project.db.reset();
    // The save dialog has asked before an existing target is replaced; the old target stays until
    // the copy is complete.
    const int result = copyFile(ctx, source, target, false);
    // Runs after a failed copy as well, since the project was closed above; the copy's result is
    // kept and returned afterwards.
    if (KatalogDatenbankOeffnen(ctx) != 0) {
        ctx.endProgram();
        return -1;
    }
    return result;
}

int CopyDatabase(app::AppContext& ctx, const QString& target, qint64 performanceKey, qint64 requirementKey,
                 bool emptyChecklist, bool setProjectName) {
    if (CopyDatabaseFile(ctx, target) != 0) {
        return -1;
    }
    std::unique_ptr<Database> copy;
    try {
        // From here on the changes go to the copy, not to the open project. If this fails, the
        // complete copy stays on the disk.
        copy = Database::open(target, true, false);
    } catch (const aw::Error&) {
        ctx.ui.message(QStringLiteral("Fehler beim Öffnen der Datenbank ") + target +
                           QStringLiteral(". Die Leistungsprofile konnten nicht gelöscht werden."),
                       app::MessageIcon::Critical);
        return -1;
    }
    return app::guarded(ctx.errors, "mdlIO.CopyDatabase", [&] {
        // The deletions and the new name take effect together: an error before the commit rolls
        // them back and leaves the copy with its full contents.
        Transaction t(*copy);
        // Keeps the row with the given key; a key that matches no row empties the table. Foreign
        // keys are switched on for this connection, so the schema decides what happens to
        // dependent rows.
        Statement performance = copy->prepare("DELETE FROM AnbieterBezeichnung WHERE KeyAnbieterBez<>?1");
        performance.bind(1, performanceKey).exec();
        Statement requirement =
            copy->prepare("DELETE FROM AnforderungBezeichnung WHERE KeyAnforderungBez<>?1");
        requirement.bind(1, requirementKey).exec();
        if (emptyChecklist) {
            copy->exec("DELETE FROM Katalog");
        }
        if (setProjectName) {
            // The variant without a dialog is used because its exception must reach the guard and
            // undo the deletions too.
            saveParameter(*copy, false, core::ProjectParameter::ProjectName, shortenPath(target));
        }
        t.commit();
    });
}

int SaveProjectAs(app::AppContext& ctx) {
    // Comes before the file dialog, so the workspace is saved even when no target is chosen.
    if (ctx.saveWorkspace) {
        ctx.saveWorkspace();
    }
    const QString target = app::DatenbankAuswaehlen(ctx, 1);
    if (target.isEmpty()) {
        return -1;
    }
    if (CopyDatabaseFile(ctx, target) != 0) {
        ctx.ui.message(QStringLiteral("Fehler beim Speichern aufgetreten."), app::MessageIcon::Critical);
        return -1;
    }
    if (ctx.ui.question(QStringLiteral("Datenbank wurde unter ") + target +
                        QStringLiteral(" gespeichert. Möchten Sie nun mit der neuen Datenbank arbeiten?"))) {
        // The original project is open again at this point. Once the path names the copy, a failed
        // opening leaves no way back to it here, so the program ends.
        ctx.project.path = target;
        if (KatalogOeffnen(ctx) != 0) {
            ctx.endProgram();
            return -1;
        }
    } else {
        ctx.ui.message(QStringLiteral("Hinweis: Sie arbeiten noch mit der ursprünglichen Datenbank: ") +
                       ctx.project.path);
    }
    // The copy has been written, so either answer to the question counts as success.
    return 0;
}

} // namespace aw::store
