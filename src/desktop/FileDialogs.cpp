/*
 * Prepares the file dialogs and runs the loop in which the user opens a project or creates one
 * from the template or another project. Requests are built by mode number, shown through
 * session.ui and answered with a path, an empty one being treated as cancelled. The session is
 * shared state throughout: it remembers the start folders, and its project database is swapped
 * while a copy is made. A project file has to pass checkProjectFile, where 0 means accepted,
 * before its path is returned for opening.
 */
#include "desktop/FileDialogs.h"

#include "base/SystemFolders.h"
#include "desktop/ShellOpen.h"
#include "session/ProjectCopy.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "store/Parameters.h"
#include "store/RecentFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace aw::desktop {

namespace {

// File dialog filters: the words are translated where the dialog is built, the patterns stay.
constexpr const char* projectFilter = QT_TRANSLATE_NOOP("FileDialogs", "Auswahlwerk Projekt (*.awx)");
constexpr const char* workbookFilter =
    QT_TRANSLATE_NOOP("FileDialogs", "Microsoft Office Excel-Arbeitsmappe (*.xlsx)");
constexpr const char* workbookOpenFilter =
    QT_TRANSLATE_NOOP("FileDialogs", "Arbeitsmappe (*.xlsx *.xls *.ods)");

// Asking for the folder also sets it: an empty project folder is replaced in the session, with the
// closing slash included.
QString startFolder(session::ProjectSession& session) {
    if (session.project.folder.isEmpty()) {
        session.project.folder = base::SystemFolders::projectFolder() + QLatin1Char('/');
    }
    return session.project.folder;
}

} // namespace

// The mode fixes title, filter, suffix and start folder together; the flag before the folder is
// true for the saving modes 1, 2 and 4. Building a request may change the session, because an
// empty start folder is filled in on the way.
base::FileDialogRequest fileDialogRequest(session::ProjectSession& session, int requestedMode) {
    base::FileDialogRequest r;
    r.mode = requestedMode;
    switch (requestedMode) {
    case 0:
        r = {0,
             QCoreApplication::translate("FileDialogs", "Datei auswählen"),
             QCoreApplication::translate("FileDialogs", projectFilter),
             QStringLiteral("awx"),
             false,
             startFolder(session)};
        break;
    case 1:
        r = {1,
             QCoreApplication::translate("FileDialogs", "Datei speichern unter"),
             QCoreApplication::translate("FileDialogs", projectFilter),
             QStringLiteral("awx"),
             true,
             startFolder(session)};
        break;
    case 2:
        r = {2,
             QCoreApplication::translate("FileDialogs", "Datei für Anbieter speichern unter"),
             QCoreApplication::translate("FileDialogs", projectFilter),
             QStringLiteral("awx"),
             true,
             startFolder(session)};
        break;
    case 3:
        // Linked files have a start folder of their own, so choosing one does not move the folder
        // in which projects are looked for.
        if (session.linkFolder.isEmpty()) {
            session.linkFolder = base::SystemFolders::projectFolder() + QLatin1Char('/');
        }
        r = {3,
             QCoreApplication::translate("FileDialogs", "Datei auswählen"),
             QCoreApplication::translate("FileDialogs", "Alle Dateien (*)"),
             QString(),
             false,
             session.linkFolder};
        break;
    case 4:
        r = {4,
             QCoreApplication::translate("FileDialogs", "Excel für Anbieter speichern unter"),
             QCoreApplication::translate("FileDialogs", workbookFilter),
             QStringLiteral("xlsx"),
             true,
             startFolder(session)};
        break;
    case 5:
        r = {5,
             QCoreApplication::translate("FileDialogs", "Excel-Datei auswählen zum importieren"),
             QCoreApplication::translate("FileDialogs", workbookOpenFilter),
             QStringLiteral("xlsx"),
             false,
             startFolder(session)};
        break;
    // An unknown mode yields a request that carries nothing but its number.
    default:
        break;
    }
    return r;
}

// In mode 0 a rejected file brings the dialog up again until a file passes or the user cancels.
// Other modes return the path unchecked, as a target for saving need not exist yet.
QString DatenbankAuswaehlen(session::ProjectSession& session, int requestedMode) {
    for (;;) {
        const QString path = session.ui.fileDialog(fileDialogRequest(session, requestedMode));
        if (path.isEmpty() || requestedMode != 0) {
            return path;
        }
        if (session::checkProjectFile(session, path, 0) == 0) {
            return path;
        }
    }
}

// A default path replaces the start folder for this one request. Whatever the mode, the folder of
// the chosen file becomes the next link folder: "C:/Data/offer.pdf" leaves "C:/Data/".
QString DateiAuswaehlen(session::ProjectSession& session, int requestedMode, const QString& defaultPath) {
    base::FileDialogRequest request = fileDialogRequest(session, requestedMode);
    if (!defaultPath.isEmpty()) {
        request.folder = defaultPath;
    }
    const QString path = session.ui.fileDialog(request);
    if (!path.isEmpty()) {
        session.linkFolder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    }
    return path;
}

// A missing parameter database and a setting that is blank after trimming both lead to the
// built-in address.
QString downloadAddress(session::ProjectSession& session) {
    const QString configured =
        session.paramDb ? store::readParameter(*session.paramDb, true, 11).trimmed() : QString();
    return configured.isEmpty() ? QStringLiteral("https://www.auswahlwerk.de/checklisten") : configured;
}

// Each pass of the loop shows the start dialog afresh. Cancelling a later step or choosing an
// unusable file returns to it through continue, and the recent files are read again.
QString DatenbankNeuOeffnen(session::ProjectSession& session, int creating) {
    const QString templateName = QLatin1String(base::SystemFolders::TemplateName);
    int option = creating == 1 ? base::NewOpenDialogState::NewFromProject : base::NewOpenDialogState::Open;
    for (;;) {
        const QList<store::RecentEntry> recent = session::ReadProjektDBs(session);
        base::NewOpenDialogState state;
        state.items << QCoreApplication::translate("FileDialogs", "Weitere Dateien...");
        for (const store::RecentEntry& e : recent) {
            state.items << e.shortPath;
        }
        // Item 0 is the entry for further files, so the first recent file, if there is one, is
        // preselected as item 1.
        state.selected = state.items.size() >= 2 ? 1 : 0;
        state.option = option;
        state.webAddress = downloadAddress(session);

        const base::NewOpenDialogResult choice = session.ui.newOpenDialog(state);
        if (choice.button == base::NewOpenDialogResult::Cancel) {
            session.newProject = false;
            return {};
        }
        if (choice.button == base::NewOpenDialogResult::Link) {
            openDocument(session, state.webAddress, true);
            continue;
        }
        // Kept outside the loop so that the dialog comes back with the user's last choice.
        option = choice.option;

        QString source;
        if (option == base::NewOpenDialogState::NewEmpty) {
            source = base::SystemFolders::templatePath();
            // If the user declines to pick another template, source stays empty; the copy is then
            // skipped and the function ends with an empty path.
            if (session::checkProjectFile(session, source, 0) != 0) {
                source.clear();
                if (session.ui.question(QCoreApplication::translate(
                        "FileDialogs", "Vorlage für neues Projekt konnte im Programmverzeichnis nicht "
                                       "gefunden werden. Möchten Sie eine andere Vorlage auswählen?"))) {
                    source = DatenbankAuswaehlen(session, 0);
                    if (source.isEmpty()) {
                        continue;
                    }
                }
            }
        } else {
            // Items are one ahead of the list: item 3 is recent.at(2). Item 0 or a number out of
            // range opens the file dialog instead.
            if (choice.selected <= 0 || choice.selected > recent.size()) {
                source = DatenbankAuswaehlen(session, 0);
                if (source.isEmpty()) {
                    continue;
                }
            } else {
                source = recent.at(choice.selected - 1).path;
            }
            // Covers recent and hand-picked files alike, ignoring case. A new empty project does
            // not pass here, since the template is its proper source.
            if (source.contains(templateName, Qt::CaseInsensitive)) {
                session.ui.message(QCoreApplication::translate(
                                       "FileDialogs",
                                       "Fehler: Die Vorlagen-Datenbank kann nicht verwendet werden: %1\r\n"
                                       "Erstellen Sie eine leere Datei mit der Auswahl 'Neues Projekt'.")
                                       .arg(templateName),
                                   base::MessageIcon::Critical);
                continue;
            }
        }

        QString path = source;
        if (option != base::NewOpenDialogState::Open) {
            session.newProject = true;
            if (!source.isEmpty()) {
                // The target is asked for before the session is touched, so cancelling here leaves
                // the open project as it was.
                const QString target = DatenbankAuswaehlen(session, 1);
                if (target.isEmpty()) {
                    continue;
                }
                // The copy is made from the open project: the source becomes it for the moment.
                session.project.db.reset();
                session.project.path = source;
                if (session::KatalogDatenbankOeffnen(session) == 0) {
                    const bool empty = option == base::NewOpenDialogState::NewEmpty;
                    // Both closing flags are true for a new empty project and false for one made
                    // from an existing project.
                    if (session::CopyDatabase(session, target, -1, -1, empty, empty) == 0) {
                        session.ui.message(QCoreApplication::translate(
                                               "FileDialogs",
                                               "Datenbank wurde unter %1 gespeichert. Im folgenden Dialog "
                                               "können Sie die Projekteigenschaften definieren.")
                                               .arg(target));
                        // The session moves from the source to the copy before the options are
                        // requested, so that the properties are set in the new file and not in its
                        // source.
                        session.project.db.reset();
                        session.project.path = target;
                        if (session::KatalogDatenbankOeffnen(session) == 0) {
                            // Set before the signal, so that its receivers already find it.
                            session.ratingSystemUnchosen = true;
                            Q_EMIT session.optionsRequested();
                        }
                    } else {
                        session.ui.message(
                            QCoreApplication::translate("FileDialogs", "Fehler beim Erstellen aufgetreten."),
                            base::MessageIcon::Critical);
                    }
                }
                // Closes whichever file the steps above left open, the source or the copy; the
                // target then goes through the same check as an opened file.
                session.project.db.reset();
                path = target;
            }
        }
        if (path.isEmpty()) {
            return {};
        }
        if (session::checkProjectFile(session, path, 0) != 0) {
            continue;
        }
        return path;
    }
}

} // namespace aw::desktop
