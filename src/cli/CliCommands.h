#pragma once

#include <QStringList>
#include <QTextStream>

namespace aw::cli {

// Runs one command of the command-line tool and returns the process exit code.
//   check FILE   0 for a usable project file, else 1 and the reason on standard error
//   info FILE    the project's key figures, one "Name: value" line each
//   evaluate FILE --requirement KEY ...   the evaluation grid (see EvaluateCommand.h)
int run(const QStringList& arguments);
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace aw::cli
