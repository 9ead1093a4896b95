/*
 * Starts the program: settles the language, takes the screenshot option out of the arguments,
 * builds the user interface, session and application on each other, and runs the event loop.
 */
#include "app/Language.h"
#include "app/ui/Application.h"
#include "app/ui/QtUserInterface.h"
#include "app/ui/ScreenshotTour.h"
#include "session/ProjectSession.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <memory>

namespace {

// "--screenshots FOLDER" takes the program through its main views and saves a picture of each.
QString takeScreenshotFolder(QStringList& arguments) {
    const qsizetype at = arguments.indexOf(QStringLiteral("--screenshots"));
    // Without a folder after it the option stays in the list and no tour is made.
    if (at < 0 || at + 1 >= arguments.size()) {
        return {};
    }
    const QString folder = arguments.at(at + 1);
    // Removes the option and its folder, so application.start() sees neither.
    arguments.remove(at, 2);
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    // QApplication has already taken out the options it knows; mid(1) drops the program's name.
    aw::app::Language::Choice choice = aw::app::Language::fromArguments(QCoreApplication::arguments().mid(1));
    if (!choice.unknown.isEmpty()) {
        std::fprintf(stderr,
                     "auswahlwerk: unknown language \"%s\" (de or en); the desktop's language is used\n",
                     qPrintable(choice.unknown));
    }
    const QString language = choice.language.isEmpty()
                                 ? aw::app::Language::fromDesktop(QLocale::system().uiLanguages())
                                 : choice.language;
    const QString screenshots = takeScreenshotFolder(choice.arguments);

    aw::ui::Application::prepareQt(language);
    aw::ui::QtUserInterface ui;
    aw::session::ProjectSession session(ui);
    aw::ui::Application application(session, ui);
    application.start(choice.arguments, QCoreApplication::applicationFilePath());
    // Declared outside the condition because the tour's timers need it until exec() returns; being
    // last, it is destroyed before the application it refers to.
    std::unique_ptr<aw::ui::ScreenshotTour> tour;
    if (!screenshots.isEmpty()) {
        tour = std::make_unique<aw::ui::ScreenshotTour>(application, screenshots);
        tour->start();
    }
    return QApplication::exec();
}
