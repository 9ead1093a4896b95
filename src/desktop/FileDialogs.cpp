#include "desktop/FileDialogs.h"

#include "session/ProjectSession.h"
#include "desktop/ShellOpen.h"
#include "base/SystemFolders.h"
#include "core/ParameterKeys.h"
#include "store/Parameters.h"
#include "session/ProjectCopy.h"
#include "session/ProjectOpener.h"
#include "store/RecentFiles.h"

#include <QFileInfo>

#include <optional>

namespace aw::app {

namespace {

const QString projectFilter = QStringLiteral("Auswahlwerk Projekt (*.awx)");
const QString workbookFilter = QStringLiteral("Microsoft Office Excel-Arbeitsmappe (*.xlsx)");
const QString workbookOpenFilter = QStringLiteral("Microsoft Office Excel-Arbeitsmappe (*.xlsx *.xls)");

QString startFolder(ProjectSession& session) {
    if (session.project.folder.isEmpty()) {
        session.project.folder = SystemFolders::projectFolder() + QLatin1Char('/');
    }
    return session.project.folder;
}

// The project a new/open choice starts from: the template for a new empty project (or another
// file the user picks when it is missing; empty when the user does not), else the chosen recent
// file or a file picked in the file dialog. None when the dialog is to be shown again.
std::optional<QString> chosenSource(ProjectSession& session, int option, int selected,
                                    const QList<store::RecentEntry>& recent) {
    QString source;
    if (option == NewOpenDialogState::NewEmpty) {
        source = SystemFolders::templatePath();
        if (session::checkProjectFile(session, source, 0) != 0) {
            source.clear();
            if (session.ui.question(
                    QStringLiteral("Vorlage für neues Projekt konnte im Programmverzeichnis nicht "
                                   "gefunden werden. Möchten Sie eine andere Vorlage auswählen?"))) {
                source = DatenbankAuswaehlen(session, 0);
                if (source.isEmpty()) {
                    return std::nullopt;
                }
            }
        }
        session.newFromTemplate = true;
        return source;
    }
    if (selected <= 0 || selected > recent.size()) {
        source = DatenbankAuswaehlen(session, 0);
        if (source.isEmpty()) {
            return std::nullopt;
        }
    } else {
        source = recent.at(selected - 1).path;
    }
    const QString templateName = QLatin1String(SystemFolders::TemplateName);
    if (source.contains(templateName, Qt::CaseInsensitive)) {
        session.ui.message(
            QStringLiteral("Fehler: Die Vorlagen-Datenbank kann nicht verwendet werden: ") + templateName +
                QStringLiteral("\r\nErstellen Sie eine leere Datei mit der Auswahl 'Neues Projekt'."),
            base::MessageIcon::Critical);
        return std::nullopt;
    }
    return source;
}

// Makes the new project file target as a copy of source (without its profiles, and without its
// checklist when empty) and shows the options of the new project. The connection is closed
// afterwards whatever happened.
void copyIntoNewProject(ProjectSession& session, const QString& source, const QString& target, bool empty) {
    // The copy is made from the open project: the source becomes it for the moment.
    session.project.db.reset();
    session.project.path = source;
    if (session::KatalogDatenbankOeffnen(session) == 0) {
        if (session::CopyDatabase(session, target, -1, -1, empty, empty) == 0) {
            session.ui.message(QStringLiteral("Datenbank wurde unter ") + target +
                           QStringLiteral(" gespeichert. Im folgenden Dialog können Sie die "
                                          "Projekteigenschaften definieren."));
            session.project.db.reset();
            session.project.path = target;
            if (session::KatalogDatenbankOeffnen(session) == 0 && session.showProjectOptions) {
                session.ratingSystemUnchosen = true;
                session.showProjectOptions();
            }
        } else {
            session.ui.message(QStringLiteral("Fehler beim Erstellen aufgetreten."), base::MessageIcon::Critical);
        }
    }
    session.project.db.reset();
}

} // namespace

FileDialogRequest fileDialogRequest(ProjectSession& session, int intModus) {
    FileDialogRequest r;
    r.mode = intModus;
    switch (intModus) {
    case 0:
        r = {0,
             QStringLiteral("Datei auswählen"),
             projectFilter,
             QStringLiteral("awx"),
             false,
             startFolder(session)};
        break;
    case 1:
        r = {1,
             QStringLiteral("Datei speichern unter"),
             projectFilter,
             QStringLiteral("awx"),
             true,
             startFolder(session)};
        break;
    case 2:
        r = {2,
             QStringLiteral("Datei für Anbieter speichern unter"),
             projectFilter,
             QStringLiteral("awx"),
             true,
             startFolder(session)};
        break;
    case 3:
        if (session.linkFolder.isEmpty()) {
            session.linkFolder = SystemFolders::projectFolder() + QLatin1Char('/');
        }
        r = {3,
             QStringLiteral("Datei auswählen"),
             QStringLiteral("Alle Dateien (*)"),
             QString(),
             false,
             session.linkFolder};
        break;
    case 4:
        r = {4,
             QStringLiteral("Excel für Anbieter speichern unter"),
             workbookFilter,
             QStringLiteral("xlsx"),
             true,
             startFolder(session)};
        break;
    case 5:
        r = {5,
             QStringLiteral("Excel-Datei auswählen zum importieren"),
             workbookOpenFilter,
             QStringLiteral("xlsx"),
             false,
             startFolder(session)};
        break;
    default:
        break;
    }
    return r;
}

QString DatenbankAuswaehlen(ProjectSession& session, int intModus) {
    for (;;) {
        const QString path = session.ui.fileDialog(fileDialogRequest(session, intModus));
        if (path.isEmpty() || intModus != 0) {
            return path;
        }
        if (session::checkProjectFile(session, path, 0) == 0) {
            return path;
        }
    }
}

QString DateiAuswaehlen(ProjectSession& session, int intModus, const QString& strDateiPfadVorgabe) {
    FileDialogRequest request = fileDialogRequest(session, intModus);
    if (!strDateiPfadVorgabe.isEmpty()) {
        request.folder = strDateiPfadVorgabe;
    }
    const QString path = session.ui.fileDialog(request);
    if (!path.isEmpty()) {
        session.linkFolder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    }
    return path;
}

QString downloadAddress(ProjectSession& session) {
    const QString configured =
        session.paramDb
            ? store::readParameter(*session.paramDb, true, core::ProgramParameter::DownloadAddress).trimmed()
            : QString();
    return configured.isEmpty() ? QStringLiteral("https://www.auswahlwerk.de/checklisten") : configured;
}

QString DatenbankNeuOeffnen(ProjectSession& session, int intNeu) {
    int option = intNeu == 1 ? NewOpenDialogState::NewFromProject : NewOpenDialogState::Open;
    for (;;) {
        const QList<store::RecentEntry> recent = session::ReadProjektDBs(session);
        NewOpenDialogState state;
        state.items << QStringLiteral("Weitere Dateien...");
        for (const store::RecentEntry& e : recent) {
            state.items << e.shortPath;
        }
        state.selected = state.items.size() >= 2 ? 1 : 0;
        state.option = option;
        state.webAddress = downloadAddress(session);

        const NewOpenDialogResult choice = session.ui.newOpenDialog(state);
        if (choice.button == NewOpenDialogResult::Cancel) {
            session.newProject = false;
            return {};
        }
        if (choice.button == NewOpenDialogResult::Link) {
            openDocument(session, state.webAddress, true);
            continue;
        }
        option = choice.option;

        const std::optional<QString> chosen = chosenSource(session, option, choice.selected, recent);
        if (!chosen) {
            continue;
        }
        const QString source = *chosen;

        QString path = source;
        if (option != NewOpenDialogState::Open) {
            session.newProject = true;
            if (!source.isEmpty()) {
                const QString target = DatenbankAuswaehlen(session, 1);
                if (target.isEmpty()) {
                    continue;
                }
                copyIntoNewProject(session, source, target, option == NewOpenDialogState::NewEmpty);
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

} // namespace aw::app
