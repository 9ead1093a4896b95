#include "cli/CliCommands.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return aw::cli::run(QCoreApplication::arguments().mid(1));
}
