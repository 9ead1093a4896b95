#include "session/ProjectCopy.h"

#include "session/ProjectSession.h"
#include "base/Error.h"
#include "desktop/FileDialogs.h"
#include "base/Guard.h"
#include "base/SystemFolders.h"
#include "core/ParameterKeys.h"
#include "store/Database.h"
#include "store/Parameters.h"
#include "session/ProjectOpener.h"
#include "store/RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace aw::store {

namespace {

bool samePath(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

// Compacts into a fresh file beside the target and moves it into place only when complete, so
// that a failed copy never leaves a half-written or lost target.
void compactReplacing(session::ProjectSession& session, const QString& source, const QString& target) {
    const QFileInfo info(target);
    const QString partial =
        info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".partial");
    QFile::remove(partial);
    try {
        std::unique_ptr<Database> db = Database::open(source, false, true);
        // A copy cannot stop half-way; the window only shows that the program is working.
        session.progress.WaitDoIt(1);
        session.progress.disableCancel();
        db->compactInto(partial, [&session] { session.progress.keepAlive(); });
        session.progress.hide();
    } catch (...) {
        session.progress.hide();
        QFile::remove(partial);
        throw;
    }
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
        Database::open(target, true, false);
    } catch (const aw::Error& e) {
        if (e.number() == errnum::DbInUse || e.number() == errnum::DbNoPermission) {
            throw;
        }
    }
}

int copyFile(session::ProjectSession& session, const QString& source, const QString& target, bool askBeforeReplacing) {
    if (samePath(source, target)) {
        session.ui.message(QStringLiteral("Fehler: Ziel- und Quelldatenbankname sind identisch: ") + source,
                       base::MessageIcon::Critical);
        return -1;
    }
    if (askBeforeReplacing && QFileInfo::exists(target) &&
        !session.ui.question(QStringLiteral("ACHTUNG: Datenbank ") + target +
                         QStringLiteral(" ist bereits vorhanden. Soll sie überschrieben werden?"))) {
        return -1;
    }
    long number = 0;
    QString description;
    try {
        refuseTargetInUse(target);
        compactReplacing(session, source, target);
        return 0;
    } catch (const ProgramEnded&) {
        throw;
    } catch (const aw::Error& e) {
        number = e.number();
        description = e.description();
    } catch (const std::exception& e) {
        number = 5;
        description = QString::fromUtf8(e.what());
    }
    session.errors.intShowError(number,
                            description + QStringLiteral("(Quelldatei: ") + source +
                                QStringLiteral(" Zieldatei: ") + target + QStringLiteral(")"),
                            QStringLiteral("*Thread mdlIO.CopyDatabaseFileFile"));
    return -1;
}

} // namespace

int CopyDatabaseFileFile(session::ProjectSession& session, const QString& source, const QString& target) {
    return copyFile(session, source, target, true);
}

int CopyDatabaseFile(session::ProjectSession& session, const QString& target) {
    const QString source = session.project.path;
    if (samePath(source, target)) {
        session.ui.message(QStringLiteral("Fehler: Ziel- und Quelldatenbankname sind identisch: ") + target,
                       base::MessageIcon::Critical);
        return -1;
    }
    const QString templateName = QLatin1String(base::SystemFolders::TemplateName);
    if (target.contains(templateName, Qt::CaseInsensitive)) {
        session.ui.message(
            QStringLiteral("Fehler: Die Vorlagen-Datenbank kann nicht als Ziel verwendet werden: ") +
                templateName,
            base::MessageIcon::Critical);
        return -1;
    }
    session.project.db.reset();
    // The save dialog has asked before an existing target is replaced; the old target stays until
    // the copy is complete.
    const int result = copyFile(session, source, target, false);
    if (KatalogDatenbankOeffnen(session) != 0) {
        session.endProgram();
        return -1;
    }
    return result;
}

int CopyDatabase(session::ProjectSession& session, const QString& target, qint64 performanceKey, qint64 requirementKey,
                 bool emptyChecklist, bool setProjectName) {
    if (CopyDatabaseFile(session, target) != 0) {
        return -1;
    }
    std::unique_ptr<Database> copy;
    try {
        copy = Database::open(target, true, false);
    } catch (const aw::Error&) {
        session.ui.message(QStringLiteral("Fehler beim Öffnen der Datenbank ") + target +
                           QStringLiteral(". Die Leistungsprofile konnten nicht gelöscht werden."),
                       base::MessageIcon::Critical);
        return -1;
    }
    return base::guarded(session.errors, "mdlIO.CopyDatabase", [&] {
        Transaction t(*copy);
        Statement performance = copy->prepare("DELETE FROM AnbieterBezeichnung WHERE KeyAnbieterBez<>?1");
        performance.bind(1, performanceKey).exec();
        Statement requirement =
            copy->prepare("DELETE FROM AnforderungBezeichnung WHERE KeyAnforderungBez<>?1");
        requirement.bind(1, requirementKey).exec();
        if (emptyChecklist) {
            copy->exec("DELETE FROM Katalog");
        }
        if (setProjectName) {
            saveParameter(*copy, false, core::ProjectParameter::ProjectName, shortenPath(target));
        }
        t.commit();
    });
}

int SaveProjectAs(session::ProjectSession& session) {
    if (session.saveWorkspace) {
        session.saveWorkspace();
    }
    const QString target = desktop::DatenbankAuswaehlen(session, 1);
    if (target.isEmpty()) {
        return -1;
    }
    if (CopyDatabaseFile(session, target) != 0) {
        session.ui.message(QStringLiteral("Fehler beim Speichern aufgetreten."), base::MessageIcon::Critical);
        return -1;
    }
    if (session.ui.question(QStringLiteral("Datenbank wurde unter ") + target +
                        QStringLiteral(" gespeichert. Möchten Sie nun mit der neuen Datenbank arbeiten?"))) {
        session.project.path = target;
        if (KatalogOeffnen(session) != 0) {
            session.endProgram();
            return -1;
        }
    } else {
        session.ui.message(QStringLiteral("Hinweis: Sie arbeiten noch mit der ursprünglichen Datenbank: ") +
                       session.project.path);
    }
    return 0;
}

} // namespace aw::store
