#include "session/ProjectSession.h"

#include "base/Error.h"

#include <cstdlib>

namespace aw::app {

ProjectSession::ProjectSession(UserInterface& userInterface)
    : ui(userInterface), errors(userInterface),
      progress(userInterface), optionTexts{QStringLiteral("unwichtig"), QStringLiteral("nice to have"),
                                           QStringLiteral("wichtig"), QStringLiteral("sehr wichtig"),
                                           QStringLiteral("muss (KO)")},
      columnTitles{QStringLiteral("Bewertung"), QStringLiteral("Bewertungshinweis")},
      terminate([] { std::exit(0); }) {
    errors.setEndProgram([this] { endProgram(); });
}

ProjectSession::~ProjectSession() = default;

store::Database& ProjectSession::projectDb() {
    if (!project.db) {
        throw Error(errnum::EngineOther, QStringLiteral("Es ist kein Projekt geöffnet."));
    }
    return *project.db;
}

store::Database& ProjectSession::parameterDb() {
    if (!paramDb) {
        throw Error(errnum::EngineOther, QStringLiteral("Die Parameterdatenbank ist nicht geöffnet."));
    }
    return *paramDb;
}

void ProjectSession::setProjectName(const QString& name) {
    project.name = name;
    if (projectNameChanged) {
        projectNameChanged(name);
    }
}

void ProjectSession::endProgram() {
    if (saveWorkspace) {
        try {
            saveWorkspace();
        } catch (const ProgramEnded&) {
            throw;
        } catch (...) {
        }
    }
    project.db.reset();
    paramDb.reset();
    terminate();
}

} // namespace aw::app
