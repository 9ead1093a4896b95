#include "cli/CliCommands.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

int main(int argc, char** argv) {
    // Printing and the exports lay out text with fonts: they need the GUI application, but no screen.
    const bool printing = argc > 1 && (qstrcmp(argv[1], "print") == 0 || qstrcmp(argv[1], "export") == 0 ||
                                       qstrcmp(argv[1], "export-questionnaire") == 0);
    std::unique_ptr<QCoreApplication> app;
    if (printing) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return aw::cli::run(QCoreApplication::arguments().mid(1));
}
