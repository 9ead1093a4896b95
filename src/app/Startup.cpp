#include "app/Startup.h"

#include "app/AppContext.h"
#include "app/FileAssociation.h"
#include "app/FileDialogs.h"
#include "app/Guard.h"
#include "app/InstallData.h"
#include "app/SystemFolders.h"
#include "core/ParameterKeys.h"
#include "store/Parameters.h"
#include "store/ProjectOpener.h"

namespace aw::app {

QString commandLineOf(const QStringList& arguments) {
    return arguments.join(QLatin1Char(' ')).trimmed().remove(QLatin1Char('"'));
}

StartWindowsChoice startWindowsFor(const QString& commandLine, bool assistantHidden) {
    if (!commandLine.isEmpty()) {
        return {false, false};
    }
    return {true, !assistantHidden};
}

bool assistantHiddenAtStart(AppContext& ctx) {
    return store::ReadProgramParameter(ctx, core::ProgramParameter::AssistantHidden) == QLatin1String("1");
}

void setAssistantHiddenAtStart(AppContext& ctx, bool hidden) {
    store::SaveProgramParameter(ctx, core::ProgramParameter::AssistantHidden,
                                hidden ? QStringLiteral("1") : QStringLiteral("0"));
}

int openParameterDatabase(AppContext& ctx) {
    const InstallResult installed = installMissingData(SystemFolders::shareFolder());
    if (!installed.error.isEmpty()) {
        ctx.ui.message(installed.error, app::MessageIcon::Critical);
    }
    QString path = SystemFolders::parameterDatabasePath();
    ctx.paramDb = store::IOOpenDatabase(ctx, path, false, false);
    return ctx.paramDb ? 0 : -1;
}

int Main(AppContext& ctx, const QStringList& arguments, const QString& programPath,
         const StartupWindows& windows) {
    bool running = false;
    guarded(ctx.errors, "mdlMain.Main", [&] {
        QString commandLine = commandLineOf(arguments);

        if (openParameterDatabase(ctx) != 0) {
            ctx.endProgram();
            return;
        }
        // The first start of the program (not of the command-line tool) registers the file type.
        const bool firstStart =
            store::ReadProgramParameter(ctx, core::ProgramParameter::AssociationDone).isEmpty();

        ctx.vendorWorkbookExport = false;
        ctx.profileImportRunning = false;
        ctx.newFromTemplate = false;
        ctx.ownRatingPoints = false;

        if (windows.showMainWindow) {
            windows.showMainWindow();
        }
        settings::LadeProgrammEigenschaften(ctx);

        if (firstStart) {
            if (CreateFileAssociation(ctx, programPath) == 0) {
                store::SaveProgramParameter(ctx, core::ProgramParameter::AssociationDone,
                                            QStringLiteral("1"));
            }
        } else if (commandLine.toUpper() == QLatin1String("/REG")) {
            if (ctx.ui.question(
                    QStringLiteral("Möchten Sie die Dateiendung .awx diesem Programm zuweisen?"))) {
                CreateFileAssociation(ctx, programPath);
            }
            commandLine.clear();
        }
        if (commandLine.toUpper() == QLatin1String("/REG")) {
            commandLine.clear();
        }

        ctx.ui.processEvents();
        const StartWindowsChoice startWindows = startWindowsFor(commandLine, assistantHiddenAtStart(ctx));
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
                if (!commandLine.isEmpty()) {
                    path = commandLine;
                    commandLine.clear();
                    if (store::checkProjectFile(ctx, path, 0) != 0) {
                        path.clear();
                        continue;
                    }
                    break;
                }
                path = DatenbankNeuOeffnen(ctx, 0);
                break;
            }
            if (!path.isEmpty()) {
                break;
            }
            if (ctx.ui.question(
                    QStringLiteral("Sie müssen eine Datei auswählen. Möchten Sie das Programm beenden?"))) {
                ctx.endProgram();
                return;
            }
        }

        ctx.project.path = path;
        if (store::KatalogOeffnen(ctx) != 0) {
            ctx.endProgram();
            return;
        }
        running = true;
    });
    return running ? 0 : -1;
}

} // namespace aw::app
