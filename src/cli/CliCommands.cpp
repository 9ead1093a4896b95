/*
 * Runs one command line and returns its exit code. The first argument picks the command: printing,
 * export, evaluation and import go to their own functions with all arguments, while check and info
 * are handled here. Those two open the parameter database, then check the project file, and info
 * goes on to print the project's figures. Results go to out and errors to err, so a caller can
 * pass its own streams.
 */
#include "cli/CliCommands.h"

#include "app/Startup.h"
#include "base/Error.h"
#include "cli/CommandOptions.h"
#include "cli/ConsoleUi.h"
#include "cli/EvaluateCommand.h"
#include "cli/ImportCommand.h"
#include "cli/PrintCommand.h"
#include "core/EntryCodes.h"
#include "core/ParameterKeys.h"
#include "core/ProfileTypes.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "store/Database.h"
#include "store/Parameters.h"
#include "store/ProjectQueries.h"

#include <QFileInfo>

namespace aw::cli {

namespace {

void printInfo(store::Database& db, QTextStream& out) {
    const QString system = store::readParameter(db, false, core::ProjectParameter::RatingSystem);
    out << "Projektname: " << store::readParameter(db, false, core::ProjectParameter::ProjectName) << '\n';
    // A rating system without a value is shown as 2.
    out << "Bewertungssystem: " << (system.isEmpty() ? QStringLiteral("2") : system.trimmed()) << '\n';
    out << "Nachkommastellen: " << store::readParameter(db, false, core::ProjectParameter::Decimals).trimmed()
        << '\n';
    const store::ProjectFigures figures = store::countProjectRows(db);
    out << "Checklisteneinträge: " << figures.entries << '\n';
    out << "Kapitel: " << figures.chapters << '\n';
    out << "Merkmale: " << figures.features << '\n';
    out << "Merkmalsausprägungen: " << figures.featureValues << '\n';
    out << "Anforderungsprofile: " << figures.requirementProfiles << '\n';
    // The order must match figures.performanceProfiles, since the same index i picks the type for
    // the label and the count beside it.
    const std::array<int, 3> types{core::VendorProfile, core::ActualStateSystem,
                                   core::ActualStateOrganisation};
    for (size_t i = 0; i < types.size(); ++i) {
        out << "Leistungsprofile AnbTyp " << types[i] << ": " << figures.performanceProfiles[i] << '\n';
    }
    out << "Kontakte: " << figures.contacts << '\n';
}

} // namespace

int run(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    return run(arguments, out, err);
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString command = arguments.isEmpty() ? QString() : arguments[0];
    // The last arm of the chain has no test of its own. A command added to this condition but not
    // to the chain would run exportQuestionnaire().
    if (command == QLatin1String("print") || command == QLatin1String("export") ||
        command == QLatin1String("export-questionnaire")) {
        const int code = command == QLatin1String("print")    ? print(arguments, out, err)
                         : command == QLatin1String("export") ? exportTable(arguments, out, err)
                                                              : exportQuestionnaire(arguments, out, err);
        return code;
    }
    // Here too the last arm takes whatever is left, so a new command needs both an entry in the
    // condition and its own arm before importVendorFile().
    if (command == QLatin1String("evaluate") || command == QLatin1String("explain") ||
        command == QLatin1String("import-questionnaire") || command == QLatin1String("vendorfile") ||
        command == QLatin1String("import-vendorfile")) {
        const int code = command == QLatin1String("evaluate")  ? evaluate(arguments, out, err)
                         : command == QLatin1String("explain") ? explain(arguments, out, err)
                         : command == QLatin1String("import-questionnaire")
                             ? importQuestionnaire(arguments, out, err)
                         : command == QLatin1String("vendorfile") ? vendorFile(arguments, out, err)
                                                                  : importVendorFile(arguments, out, err);
        return code;
    }
    // Exactly the command and one path are allowed. The size is tested first, so arguments[0] is
    // not read from an empty list; an unknown command also ends here.
    if (arguments.size() != 2 ||
        (arguments[0] != QLatin1String("check") && arguments[0] != QLatin1String("info"))) {
        return wrongArguments(err);
    }
    ConsoleUi ui(err);
    session::ProjectSession session(ui);
    // The session ends the program through this callback. Throwing unwinds the stack to the catch
    // below, so the caller gets exit code 1 and the local objects are destroyed.
    session.terminate = [] { throw ProgramEnded(); };
    try {
        // The same parameter database as the program, put in place when missing.
        if (app::openParameterDatabase(session) != 0) {
            return 1;
        }
        // Relative paths are taken from the working folder, as a shell user expects.
        const QString path = QFileInfo(arguments[1]).absoluteFilePath();
        if (session::checkProjectFile(session, path, 0) != 0) {
            return 1;
        }
        // For check, passing the project check is the whole result, and nothing is written to out.
        if (arguments[0] == QLatin1String("check")) {
            return 0;
        }
        std::unique_ptr<store::Database> db = store::Database::open(path, false, true);
        printInfo(*db, out);
        // The stream buffers its text, and a caller's stream may live on after the return, so the
        // figures are pushed out now.
        out.flush();
        return 0;
    } catch (const ProgramEnded&) {
        // Adds no message of its own, unlike the handler for errors below; both give exit code 1.
        return 1;
    } catch (const aw::Error& e) {
        err << e.description() << '\n';
        return 1;
    }
}

} // namespace aw::cli
