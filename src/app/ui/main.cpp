#include "app/AppContext.h"
#include "app/Startup.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtUserInterface.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Auswahlwerk"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qtGerman;
    if (qtGerman.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtGerman);
    }

    aw::ui::QtUserInterface ui;
    aw::app::AppContext ctx(ui);
    ui.setProgress(&ctx.progress);

    aw::workspace::Workspace workspace(ctx);
    aw::ui::MainWindow window(ctx, workspace);
    ui.setParentWidget(&window);
    ctx.projectNameChanged = [&window](const QString& name) { window.setProjectName(name); };
    ctx.projectOpened = [&window] { window.showBackground(); };

    aw::app::StartupWindows windows;
    windows.showMainWindow = [&window] { window.show(); };
    // After a failed start the main window stays as it is; the user ends the program from it.
    aw::app::Main(ctx, QCoreApplication::arguments().mid(1), QCoreApplication::applicationFilePath(), windows);
    return QApplication::exec();
}
