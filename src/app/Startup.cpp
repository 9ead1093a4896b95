/*
 * Carries a program start from the raw arguments to an open project. Main opens the parameter
 * database first, because later steps read and write program parameters through the session, then
 * shows the windows, deals with the file type and gets a project path from the command line or the
 * user. The windows come in as callbacks, and empty ones are skipped. If the database or the
 * catalogue cannot be opened, Main asks the session to end the program and returns -1.
 */
#include "app/Startup.h"

#include "app/FileAssociation.h"
#include "app/InstallData.h"
#include "base/Guard.h"
#include "base/SystemFolders.h"
#include "core/ParameterKeys.h"
#include "desktop/FileDialogs.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "store/Parameters.h"

#include <QCoreApplication>

namespace aw::app {

QString commandLineOf(const QStringList& arguments) {
    // A path that was split at its blanks becomes whole again: the arguments "My" and "file.awx"
    // give "My file.awx".
    return arguments.join(QLatin1Char(' ')).trimmed().remove(QLatin1Char('"'));
}

StartWindowsChoice startWindowsFor(const QString& commandLine, bool assistantHidden) {
    if (!commandLine.isEmpty()) {
        return {false, false};
    }
    return {true, !assistantHidden};
}

bool assistantHiddenAtStart(session::ProjectSession& session) {
    return session::ReadProgramParameter(session, core::ProgramParameter::AssistantHidden) ==
           QLatin1String("1");
}

void setAssistantHiddenAtStart(session::ProjectSession& session, bool hidden) {
    session::SaveProgramParameter(session, core::ProgramParameter::AssistantHidden,
                                  hidden ? QStringLiteral("1") : QStringLiteral("0"));
}

int openParameterDatabase(session::ProjectSession& session) {
    const InstallResult installed = installMissingData(base::SystemFolders::shareFolder());
    if (!installed.error.isEmpty()) {
        // A failed installation is reported but does not stop the start; whether the database then
        // opens decides the result.
        session.ui.message(installed.error, base::MessageIcon::Critical);
    }
    QString path = base::SystemFolders::parameterDatabasePath();
    session.paramDb = session::IOOpenDatabase(session, path, false, false);
    return session.paramDb ? 0 : -1;
}

int Main(session::ProjectSession& session, const QStringList& arguments, const QString& programPath,
         const StartupWindows& windows) {
    // Set only as the last step of the guarded block, so an early return or an error caught by the
    // guard yields -1.
    bool running = false;
    base::guarded(session.errors, "mdlMain.Main", [&] {
        QString commandLine = commandLineOf(arguments);

        if (openParameterDatabase(session) != 0) {
            session.endProgram();
            return;
        }
        // The first start of the program (not of the command-line tool) registers the file type,
        // unless the installation registered it for every user.
        const bool firstStart =
            session::ReadProgramParameter(session, core::ProgramParameter::AssociationDone).isEmpty() &&
            !FileAssociation::installedSystemWide();

        session.vendorWorkbookExport = false;
        session.profileImportRunning = false;

        if (windows.showMainWindow) {
            windows.showMainWindow();
        }
        session::LadeProgrammEigenschaften(session);

        if (firstStart) {
            if (CreateFileAssociation(session, programPath) == 0) {
                // Stored only after success, so a failed registration is tried again at the next
                // start.
                session::SaveProgramParameter(session, core::ProgramParameter::AssociationDone,
                                              QStringLiteral("1"));
            }
        } else if (commandLine.toUpper() == QLatin1String("/REG")) {
            if (session.ui.question(QCoreApplication::translate(
                    "Startup", "Möchten Sie die Dateiendung .awx diesem Programm zuweisen?"))) {
                CreateFileAssociation(session, programPath);
            }
            commandLine.clear();
        }
        // On a first start the branch above registers without looking at "/REG", which would
        // otherwise be taken for a project path below.
        if (commandLine.toUpper() == QLatin1String("/REG")) {
            commandLine.clear();
        }

        session.ui.processEvents();
        const StartWindowsChoice startWindows = startWindowsFor(commandLine, assistantHiddenAtStart(session));
        if (startWindows.splash && windows.showSplash) {
            windows.showSplash();
        }
        if (startWindows.assistant && windows.showAssistant) {
            windows.showAssistant();
        }
        if (windows.fillRecentFilesMenu) {
            windows.fillRecentFilesMenu();
        }

        QString path;
        for (;;) {
            for (;;) {
                // The command line gets one try: it is emptied before the check, so a rejected
                // file leads to the dialog on the next pass instead of looping.
                if (!commandLine.isEmpty()) {
                    path = commandLine;
                    commandLine.clear();
                    if (session::checkProjectFile(session, path, 0) != 0) {
                        path.clear();
                        continue;
                    }
                    break;
                }
                path = desktop::DatenbankNeuOeffnen(session, 0);
                break;
            }
            if (!path.isEmpty()) {
                break;
            }
            // Answering No returns to the dialog, since there is no way on without a path.
            if (session.ui.question(QCoreApplication::translate(
                    "Startup", "Sie müssen eine Datei auswählen. Möchten Sie das Programm beenden?"))) {
                session.endProgram();
                return;
            }
        }

        // KatalogOeffnen gets no path of its own, so the session must hold it before the call.
        session.project.path = path;
        if (session::KatalogOeffnen(session) != 0) {
            session.endProgram();
            return;
        }
        running = true;
    });
    return running ? 0 : -1;
}

} // namespace aw::app
