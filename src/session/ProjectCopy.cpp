#include "session/ProjectCopy.h"

#include "base/Error.h"
#include "base/Guard.h"
#include "base/SystemFolders.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "store/Database.h"
#include "store/Parameters.h"
#include "store/ProjectQueries.h"
#include "store/RecentFiles.h"
#include "store/SelectiveCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace aw::session {

using store::Database;
using store::Statement;
using store::Transaction;

namespace {

// Removes a file with the journal a broken-off write may have left beside it: a journal left over
// from an earlier file of that name would otherwise be played back into the new one.
void removeWithJournal(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

bool samePath(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

// Compacts into a fresh file beside the target and moves it into place only when complete, so
// that a failed copy never leaves a half-written or lost target.
void compactReplacing(ProjectSession& session, const QString& source, const QString& target) {
    const QFileInfo info(target);
    const QString partial =
        info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".partial");
    removeWithJournal(partial);
    try {
        std::unique_ptr<Database> db = Database::open(source, false, true);
        // A copy cannot stop half-way; the window only shows that the program is working.
        session.progress.WaitDoIt(1);
        session.progress.disableCancel();
        db->compactInto(partial, [&session] { session.progress.keepAlive(); });
        session.progress.hide();
    } catch (...) {
        session.progress.hide();
        removeWithJournal(partial);
        throw;
    }
    QFile::remove(target + QStringLiteral("-journal"));
    if (std::rename(QFile::encodeName(partial).constData(),
                    QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        QFile::remove(partial);
        throw aw::Error(
            errnum::EngineOther,
            QCoreApplication::translate("ProjectCopy", "Die Datei '%1' kann nicht geschrieben werden.")
                .arg(target));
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

int copyFile(ProjectSession& session, const QString& source, const QString& target, bool askBeforeReplacing) {
    if (samePath(source, target)) {
        session.ui.message(QCoreApplication::translate(
                               "ProjectCopy", "Fehler: Ziel- und Quelldatenbankname sind identisch: %1")
                               .arg(source),
                           base::MessageIcon::Critical);
        return -1;
    }
    if (askBeforeReplacing && QFileInfo::exists(target) &&
        !session.ui.question(
            QCoreApplication::translate(
                "ProjectCopy", "ACHTUNG: Datenbank %1 ist bereits vorhanden. Soll sie überschrieben werden?")
                .arg(target))) {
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
    session.errors.intShowError(
        number,
        description +
            QCoreApplication::translate("ProjectCopy", "(Quelldatei: %1 Zieldatei: %2)").arg(source, target),
        QStringLiteral("*Thread mdlIO.CopyDatabaseFileFile"));
    return -1;
}

} // namespace

int CopyDatabaseFileFile(ProjectSession& session, const QString& source, const QString& target) {
    return copyFile(session, source, target, true);
}

int CopyDatabaseFile(ProjectSession& session, const QString& target) {
    const QString source = session.project.path;
    if (samePath(source, target)) {
        session.ui.message(QCoreApplication::translate(
                               "ProjectCopy", "Fehler: Ziel- und Quelldatenbankname sind identisch: %1")
                               .arg(target),
                           base::MessageIcon::Critical);
        return -1;
    }
    const QString templateName = QLatin1String(base::SystemFolders::TemplateName);
    if (target.contains(templateName, Qt::CaseInsensitive)) {
        session.ui.message(
            QCoreApplication::translate(
                "ProjectCopy", "Fehler: Die Vorlagen-Datenbank kann nicht als Ziel verwendet werden: %1")
                .arg(templateName),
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

int CopyDatabase(ProjectSession& session, const QString& target, qint64 performanceKey, qint64 requirementKey,
                 bool emptyChecklist, bool setProjectName, bool keepContacts) {
    const QString source = session.project.path;
    if (samePath(source, target)) {
        session.ui.message(QCoreApplication::translate(
                               "ProjectCopy", "Fehler: Ziel- und Quelldatenbankname sind identisch: %1")
                               .arg(target),
                           base::MessageIcon::Critical);
        return -1;
    }
    // The copy is written beside the target and takes its place only when it is finished: a copy
    // that breaks off never leaves a half-written file under the target's name.
    const QFileInfo info(target);
    const QString staged =
        info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".neu");
    removeWithJournal(staged);
    // The copy reads the project on a connection of its own; the open one holds the file.
    session.project.db.reset();
    int result = base::guarded(session.errors, "mdlIO.CopyDatabase", [&] {
        // Only what the copy keeps is written, so nothing left out can be found in its bytes.
        session.progress.WaitDoIt(1);
        session.progress.disableCancel();
        try {
            store::copySelected(source, staged,
                                {performanceKey, requirementKey, emptyChecklist, keepContacts},
                                [&session] { session.progress.keepAlive(); });
            if (setProjectName) {
                std::unique_ptr<Database> copy = Database::open(staged, true, false);
                store::saveParameter(*copy, false, 2, store::shortenPath(target));
            }
        } catch (...) {
            session.progress.hide();
            throw;
        }
        session.progress.hide();
    });
    if (KatalogDatenbankOeffnen(session) != 0) {
        removeWithJournal(staged);
        session.endProgram();
        return -1;
    }
    if (result == 0) {
        result = base::guarded(session.errors, "mdlIO.CopyDatabase", [&] {
            refuseTargetInUse(target);
            QFile::remove(target + QStringLiteral("-journal"));
            if (std::rename(QFile::encodeName(staged).constData(),
                            QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
                throw aw::Error(errnum::EngineOther,
                                QCoreApplication::translate("ProjectCopy",
                                                            "Die Datei '%1' kann nicht geschrieben werden.")
                                    .arg(target));
            }
        });
    }
    if (result != 0) {
        removeWithJournal(staged);
    }
    return result;
}

} // namespace aw::session
