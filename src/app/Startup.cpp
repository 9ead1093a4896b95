#include "app/Startup.h"

#include "app/AppContext.h"
#include "app/FileAssociation.h"
#include "app/Guard.h"
#include "app/InstallData.h"
#include "app/SystemFolders.h"
#include "store/ProjectOpener.h"

namespace aw::app {

QString commandLineOf(const QStringList& arguments) {
    return arguments.join(QLatin1Char(' ')).trimmed().remove(QLatin1Char('"'));
}

int openParameterDatabase(AppContext& ctx, bool* firstStart) {
    const InstallResult installed = installMissingData(SystemFolders::shareFolder());
    if (firstStart) {
        *firstStart = installed.parameterDatabaseInstalled;
    }
    QString path = SystemFolders::parameterDatabasePath();
    ctx.paramDb = store::IOOpenDatabase(ctx, path, false, false);
    if (!ctx.paramDb) {
        return -1;
    }
    return 0;
}

int Main(AppContext& ctx, const QStringList& arguments, const QString& programPath, const StartupWindows& windows) {
    bool running = false;
    guarded(ctx.errors, "mdlMain.Main", [&] {
        QString commandLine = commandLineOf(arguments);

        bool firstStart = false;
        if (openParameterDatabase(ctx, &firstStart) != 0) {
            ctx.endProgram();
            return;
        }

        ctx.vendorWorkbookExport = false;
        ctx.profileImportRunning = false;
        ctx.newFromTemplate = false;
        ctx.ownRatingPoints = false;

        if (windows.showMainWindow) {
            windows.showMainWindow();
        }
        guarded(ctx.errors, "frmPrgParameter.LadeProgrammEigenschaften",
                [&] { ctx.programParameters.load(*ctx.paramDb); });

        if (firstStart) {
            CreateFileAssociation(ctx, programPath);
        } else if (commandLine.toUpper() == QLatin1String("/REG")) {
            if (ctx.ui.question(QStringLiteral("Möchten Sie die Dateiendung .awx diesem Programm zuweisen?"))) {
                CreateFileAssociation(ctx, programPath);
            }
            commandLine.clear();
        }
        if (commandLine.toUpper() == QLatin1String("/REG")) {
            commandLine.clear();
        }

        ctx.ui.processEvents();
        if (windows.showSplashAndAssistant) {
            windows.showSplashAndAssistant();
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
                path = ctx.ui.chooseProject();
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
