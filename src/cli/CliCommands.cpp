#include "cli/CliCommands.h"

namespace aw::cli {

int run(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    return run(arguments, out, err);
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Q_UNUSED(arguments);
    Q_UNUSED(out);
    err << "Aufruf: auswahlwerk-cli check DATEI | info DATEI\n";
    return 2;
}

} // namespace aw::cli
