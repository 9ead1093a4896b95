/*
 * Builds the requests for the program's file dialogs and runs the dialog that starts a new project
 * or opens an existing one. The pickers turn a mode number into a request and hand it to ctx.ui;
 * the new/open loop shows its dialog until a usable project path results or the user gives up.
 * Making a new project borrows the open project's slot in the context: its path and connection are
 * replaced for the copy, and the connection is closed afterwards. Folders chosen as starting
 * points are kept in the context between calls.
 */
#include "app/FileDialogs.h"

#include "app/AppContext.h"
#include "app/ShellOpen.h"
#include "app/SystemFolders.h"
#include "core/ParameterKeys.h"
#include "store/Parameters.h"
#include "store/ProjectCopy.h"
#include "store/ProjectOpener.h"
#include "store/RecentFiles.h"

#include <QFileInfo>

#include <optional>

namespace aw::app {

namespace {

const QString projectFilter = QStringLiteral("Auswahlwerk Projekt (*.awx)");
const QString workbookFilter = QStringLiteral("Microsoft Office Excel-Arbeitsmappe (*.xlsx)");
const QString workbookOpenFilter = QStringLiteral("Microsoft Office Excel-Arbeitsmappe (*.xlsx *.xls)");

// Fills the project's folder on first use and keeps it there, so later dialogs start in the same
// place. The trailing slash marks the value as a folder, the same form DateiAuswaehlen gives
// linkFolder.
QString startFolder(AppContext& ctx) {
    if (ctx.project.folder.isEmpty()) {
        ctx.project.folder = SystemFolders::projectFolder() + QLatin1Char('/');
    }
    return ctx.project.folder;
}

// The project a new/open choice starts from: the template for a new empty project (or another
// file the user picks when it is missing; empty when the user does not), else the chosen recent
// file or a file picked in the file dialog. None when the dialog is to be shown again.
std::optional<QString> chosenSource(AppContext& ctx, int option, int selected,
                                    const QList<store::RecentEntry>& recent) {
    QString source;
    if (option == NewOpenDialogState::NewEmpty) {
        source = SystemFolders::templatePath();
        // A result of 0 means the file is usable, here and in the other checks. The source is
        // cleared before the question, so that answering no leaves it empty rather than pointing
        // at the unusable template.
        if (store::checkProjectFile(ctx, source, 0) != 0) {
            source.clear();
            if (ctx.ui.question(
                    QStringLiteral("Vorlage für neues Projekt konnte im Programmverzeichnis nicht "
                                   "gefunden werden. Möchten Sie eine andere Vorlage auswählen?"))) {
                source = DatenbankAuswaehlen(ctx, 0);
                if (source.isEmpty()) {
                    return std::nullopt;
                }
            }
        }
        ctx.newFromTemplate = true;
        return source;
    }
    // Entry 0 of the dialog's list is "Weitere Dateien...", so recent files count from 1: selected
    // 1 is recent.at(0), and with three recent files 3 is the last valid value. Anything outside
    // that range leads to the file dialog.
    if (selected <= 0 || selected > recent.size()) {
        source = DatenbankAuswaehlen(ctx, 0);
        if (source.isEmpty()) {
            return std::nullopt;
        }
    } else {
        source = recent.at(selected - 1).path;
    }
    const QString templateName = QLatin1String(SystemFolders::TemplateName);
    // The search covers the whole path and ignores case, so a copy whose file name merely contains
    // the template's name is refused as well.
    if (source.contains(templateName, Qt::CaseInsensitive)) {
        ctx.ui.message(
            QStringLiteral("Fehler: Die Vorlagen-Datenbank kann nicht verwendet werden: ") + templateName +
                QStringLiteral("\r\nErstellen Sie eine leere Datei mit der Auswahl 'Neues Projekt'."),
            app::MessageIcon::Critical);
        return std::nullopt;
    }
    return source;
}

// Makes the new project file target as a copy of source (without its profiles, and without its
// checklist when empty) and shows the options of the new project. The connection is closed
// afterwards whatever happened.
void copyIntoNewProject(AppContext& ctx, const QString& source, const QString& target, bool empty) {
    // The copy is made from the open project: the source becomes it for the moment.
    ctx.project.db.reset();
    // The old connection is dropped before the path changes, since KatalogDatenbankOeffnen opens
    // whatever project.path names.
    ctx.project.path = source;
    if (store::KatalogDatenbankOeffnen(ctx) == 0) {
        if (store::CopyDatabase(ctx, target, -1, -1, empty, empty) == 0) {
            ctx.ui.message(QStringLiteral("Datenbank wurde unter ") + target +
                           QStringLiteral(" gespeichert. Im folgenden Dialog können Sie die "
                                          "Projekteigenschaften definieren."));
            // The connection to the source has to go before the target is opened, because the
            // options dialog must edit the copy and not the file it came from. The path stays on
            // the target afterwards.
            ctx.project.db.reset();
            ctx.project.path = target;
            if (store::KatalogDatenbankOeffnen(ctx) == 0 && ctx.showProjectOptions) {
                ctx.ratingSystemUnchosen = true;
                ctx.showProjectOptions();
            }
        } else {
            ctx.ui.message(QStringLiteral("Fehler beim Erstellen aufgetreten."), app::MessageIcon::Critical);
        }
    }
    // Reached on success and on failure alike, so the caller checks and opens the new file without
    // a connection left over from the copy.
    ctx.project.db.reset();
}

} // namespace

// The modes 1, 2 and 4 ask for a file to save and set the fifth value to true; 0, 3 and 5 pick an
// existing file and set it to false. Mode 3 starts in the link folder, the others in the project
// folder. An unknown mode gets a request with only its number set and leaves both folders in the
// context untouched.
FileDialogRequest fileDialogRequest(AppContext& ctx, int intModus) {
    FileDialogRequest r;
    r.mode = intModus;
    switch (intModus) {
    case 0:
        r = {0,
             QStringLiteral("Datei auswählen"),
             projectFilter,
             QStringLiteral("awx"),
             false,
             startFolder(ctx)};
        break;
    case 1:
        r = {1,
             QStringLiteral("Datei speichern unter"),
             projectFilter,
             QStringLiteral("awx"),
             true,
             startFolder(ctx)};
        break;
    case 2:
        r = {2,
             QStringLiteral("Datei für Anbieter speichern unter"),
             projectFilter,
             QStringLiteral("awx"),
             true,
             startFolder(ctx)};
        break;
    case 3:
        if (ctx.linkFolder.isEmpty()) {
            ctx.linkFolder = SystemFolders::projectFolder() + QLatin1Char('/');
        }
        r = {3,
             QStringLiteral("Datei auswählen"),
             QStringLiteral("Alle Dateien (*)"),
             QString(),
             false,
             ctx.linkFolder};
        break;
    case 4:
        r = {4,
             QStringLiteral("Excel für Anbieter speichern unter"),
             workbookFilter,
             QStringLiteral("xlsx"),
             true,
             startFolder(ctx)};
        break;
    case 5:
        r = {5,
             QStringLiteral("Excel-Datei auswählen zum importieren"),
             workbookOpenFilter,
             QStringLiteral("xlsx"),
             false,
             startFolder(ctx)};
        break;
    default:
        break;
    }
    return r;
}

// Only mode 0 checks the pick and asks again until the file passes or the dialog is cancelled,
// which gives an empty path. The other modes return the path unchecked, as the target of a save
// need not exist yet.
QString DatenbankAuswaehlen(AppContext& ctx, int intModus) {
    for (;;) {
        const QString path = ctx.ui.fileDialog(fileDialogRequest(ctx, intModus));
        if (path.isEmpty() || intModus != 0) {
            return path;
        }
        if (store::checkProjectFile(ctx, path, 0) == 0) {
            return path;
        }
    }
}

// A given folder overrides the mode's own for this call only. Each successful pick moves
// linkFolder to the file's folder, whatever the mode: "/data/docs/a.pdf" makes it "/data/docs/",
// where the next mode 3 dialog starts. Cancelling keeps the old value.
QString DateiAuswaehlen(AppContext& ctx, int intModus, const QString& strDateiPfadVorgabe) {
    FileDialogRequest request = fileDialogRequest(ctx, intModus);
    if (!strDateiPfadVorgabe.isEmpty()) {
        request.folder = strDateiPfadVorgabe;
    }
    const QString path = ctx.ui.fileDialog(request);
    if (!path.isEmpty()) {
        ctx.linkFolder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    }
    return path;
}

// Falls back to the built-in address when there is no parameter database or the stored value is
// empty or blank after trimming.
QString downloadAddress(AppContext& ctx) {
    const QString configured =
        ctx.paramDb
            ? store::readParameter(*ctx.paramDb, true, core::ProgramParameter::DownloadAddress).trimmed()
            : QString();
    return configured.isEmpty() ? QStringLiteral("https://www.auswahlwerk.de/checklisten") : configured;
}

// Each "continue" shows the dialog again with a freshly read list of recent files. The result is a
// path that passed the check, or empty after a cancel or when no template was available and the
// user declined another.
QString DatenbankNeuOeffnen(AppContext& ctx, int intNeu) {
    int option = intNeu == 1 ? NewOpenDialogState::NewFromProject : NewOpenDialogState::Open;
    for (;;) {
        const QList<store::RecentEntry> recent = store::ReadProjektDBs(ctx);
        NewOpenDialogState state;
        state.items << QStringLiteral("Weitere Dateien...");
        for (const store::RecentEntry& e : recent) {
            state.items << e.shortPath;
        }
        // Preselects the newest entry offered at position 1, or "Weitere Dateien..." at 0 when
        // there are no recent files.
        state.selected = state.items.size() >= 2 ? 1 : 0;
        state.option = option;
        state.webAddress = downloadAddress(ctx);

        const NewOpenDialogResult choice = ctx.ui.newOpenDialog(state);
        if (choice.button == NewOpenDialogResult::Cancel) {
            ctx.newProject = false;
            return {};
        }
        if (choice.button == NewOpenDialogResult::Link) {
            openDocument(ctx, state.webAddress, true);
            continue;
        }
        // Taken over only after the link case, and kept outside the loop, so that a failed attempt
        // brings the dialog back with the user's last choice.
        option = choice.option;

        const std::optional<QString> chosen = chosenSource(ctx, option, choice.selected, recent);
        if (!chosen) {
            continue;
        }
        const QString source = *chosen;

        QString path = source;
        if (option != NewOpenDialogState::Open) {
            ctx.newProject = true;
            if (!source.isEmpty()) {
                const QString target = DatenbankAuswaehlen(ctx, 1);
                if (target.isEmpty()) {
                    continue;
                }
                copyIntoNewProject(ctx, source, target, option == NewOpenDialogState::NewEmpty);
                path = target;
            }
        }
        if (path.isEmpty()) {
            return {};
        }
        // Also tells whether the copy worked: copyIntoNewProject returns nothing, so a target that
        // was not written properly is caught here and the dialog comes back.
        if (store::checkProjectFile(ctx, path, 0) != 0) {
            continue;
        }
        return path;
    }
}

} // namespace aw::app
