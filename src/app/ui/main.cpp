#include "app/ui/Application.h"
#include "app/ui/QtUserInterface.h"
#include "session/ProjectSession.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    aw::ui::Application::prepareQt();
    aw::ui::QtUserInterface ui;
    aw::session::ProjectSession session(ui);
    aw::ui::Application application(session, ui);
    application.start(QCoreApplication::arguments().mid(1), QCoreApplication::applicationFilePath());
    return QApplication::exec();
}
