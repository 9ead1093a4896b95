/*
 * Holds the state of one program run and gives the rest of the program a guarded way to its two
 * databases. The member functions throw when a connection is not open; the free functions at the
 * end catch that case first, report it through the session's error service and return an empty or
 * -1 result. Settings are read from the project connection into memory, with the program
 * parameters supplying the defaults. Ending the program follows a fixed order: save, close both
 * connections, terminate.
 */
#include "session/ProjectSession.h"

#include "base/Error.h"
#include "base/Guard.h"
#include "session/ProjectOpener.h"
#include "store/Parameters.h"
#include "store/Pictures.h"
#include "store/ProjectQueries.h"

#include <cstdlib>

namespace aw::session {

// Either own or external must be given, since services is bound to one of them. Binding to
// *m_ownServices works because that member is declared before the references and is therefore
// initialised first; moving it below them would break this.
ProjectSession::ProjectSession(std::unique_ptr<base::Services> own, base::Services* external, QObject* parent)
    : QObject(parent), m_ownServices(std::move(own)), services(external ? *external : *m_ownServices),
      ui(services.ui), errors(services.errors), progress(services.progress), terminate([] { std::exit(0); }) {
    // The callback captures this, which ties the error service to the session's lifetime until the
    // destructor clears it.
    errors.setEndProgram([this] { endProgram(); });
}

ProjectSession::ProjectSession(base::Services& services, QObject* parent)
    : ProjectSession(nullptr, &services, parent) {}

ProjectSession::ProjectSession(base::UserInterface& userInterface, QObject* parent)
    : ProjectSession(std::make_unique<base::Services>(userInterface), nullptr, parent) {}

ProjectSession::~ProjectSession() {
    // External services can outlive the session; with the callback left in place, they would call
    // into a destroyed object.
    errors.setEndProgram(nullptr);
}

store::Database& ProjectSession::projectDb() {
    if (!project.db) {
        throw Error(errnum::EngineOther, tr("Es ist kein Projekt geöffnet."));
    }
    return *project.db;
}

store::Database& ProjectSession::parameterDb() {
    if (!paramDb) {
        throw Error(errnum::EngineOther, tr("Die Parameterdatenbank ist nicht geöffnet."));
    }
    return *paramDb;
}

// The name is stored before the signal goes out, so a slot that reads project.name already sees
// the new one.
void ProjectSession::setProjectName(const QString& name) {
    project.name = name;
    Q_EMIT nameChanged(name);
}

void ProjectSession::endProgram() {
    try {
        // Saving comes first because the connections are still open at this point.
        Q_EMIT saveRequested();
    } catch (const ProgramEnded&) {
        // ProgramEnded has to pass through so that it can unwind to the caller; any other
        // exception from a slot is dropped so that a failed save does not stop the ending.
        throw;
    } catch (...) {
    }
    // Both connections are closed explicitly because std::exit, the default behind terminate, does
    // not unwind the stack or destroy local objects.
    project.db.reset();
    paramDb.reset();
    terminate();
}

// Needs an open project, as project.db is used without a check. Parameters 200 to 204 belong to
// options 0 to 4.
void ProjectSession::readOptionColours() {
    store::Database& db = *project.db;
    for (int i = 0; i < 5; ++i) {
        qint64 colour = programParameters.defaultColours[static_cast<size_t>(i)];
        bool ok = false;
        const qint64 own = store::readParameter(db, false, 200 + i).trimmed().toLongLong(&ok);
        // The text is read as decimal and must lie in 0 to 16777215 (0xFFFFFF). "255" is taken; an
        // empty text, "-1" or "16777216" leaves the program's default.
        if (ok && own >= 0 && own <= 0xFFFFFF) {
            colour = own;
        }
        project.optionColours[static_cast<size_t>(i)] = colour;
    }
}

bool ProjectSession::readProjectSettings() {
    store::Database& db = *project.db;
    readOptionColours();

    project.permissions = readPermissions(db);

    // The rating systems get a reader bound to this project's connection and a reporter for the
    // error dialog, and so need no knowledge of the session.
    const bool consistent = ratings.load(
        programParameters, [&](long key) { return store::readParameter(db, false, key); },
        [&](const QString& text) { errors.intShowError(0, text, QStringLiteral("mdlIO.KatalogOeffnen")); });
    // Copied even when the lists are inconsistent; the return value is what tells KatalogOeffnen
    // to stop.
    project.ratingSystem = ratings.projectSystem();
    project.decimals = ratings.decimals();
    return consistent;
}

namespace {

// The project's connection, or null after the error dialog told that no project is open.
store::Database* openProject(ProjectSession& session, const char* location) {
    // projectDb() is called here just for the error it throws, so that guarded reports the missing
    // project under the caller's location. The pointer returned is then null, and it stays owned
    // by the session.
    if (!session.project.db) {
        base::guarded(session.errors, location, [&] { session.projectDb(); });
    }
    return session.project.db.get();
}

store::Database* openParameters(ProjectSession& session, const char* location) {
    if (!session.paramDb) {
        base::guarded(session.errors, location, [&] { session.parameterDb(); });
    }
    return session.paramDb.get();
}

} // namespace

// An empty result can also mean that no project is open; ProjektParameterExists helps to tell a
// missing parameter apart.
QString ReadProjektParameter(ProjectSession& session, long key) {
    store::Database* db = openProject(session, "mdlIO.ReadProjektParameter");
    return db ? store::ReadProjektParameter(session.errors, *db, key) : QString();
}

// Shows no dialog when no project is open; the answer is then simply false.
bool ProjektParameterExists(ProjectSession& session, long key) {
    return session.project.db && store::ProjektParameterExists(*session.project.db, key);
}

QString ReadProgramParameter(ProjectSession& session, long key) {
    store::Database* db = openParameters(session, "mdlIO.ReadProgramParameter");
    return db ? store::ReadProgramParameter(session.errors, *db, key) : QString();
}

int SaveProgramParameter(ProjectSession& session, long key, const QString& value) {
    store::Database* db = openParameters(session, "mdlIO.SaveProgramParameter");
    return db ? store::SaveProgramParameter(session.errors, *db, key, value) : -1;
}

int BildObjektSave(ProjectSession& session, int number, const QString& path) {
    store::Database* db = openProject(session, "mdlIO.BildObjektSave");
    return db ? store::BildObjektSave(session.errors, *db, number, path) : -1;
}

int BildObjektLoad(ProjectSession& session, int number, QString& outPath) {
    store::Database* db = openProject(session, "mdlIO.BildObjektLoad");
    if (!db) {
        // Cleared so that the caller does not go on with a path left from an earlier picture.
        outPath.clear();
        return -1;
    }
    return store::BildObjektLoad(session.errors, *db, number, outPath);
}

// Checks the connection directly instead of through openProject, which would bring up the error
// dialog.
int BildObjektLoadQuiet(ProjectSession& session, int number, QString& outPath) {
    if (!session.project.db) {
        outPath.clear();
        return -1;
    }
    return store::BildObjektLoadQuiet(*session.project.db, number, outPath);
}

int CheckLeistungExist(ProjectSession& session) {
    store::Database* db = openProject(session, "mdlIO.CheckLeistungExist");
    return db ? store::CheckLeistungExist(session.errors, *db) : -1;
}

int CheckAnbieterExist(ProjectSession& session) {
    store::Database* db = openProject(session, "mdlIO.CheckAnbieterExist");
    return db ? store::CheckAnbieterExist(session.errors, *db) : -1;
}

QList<store::RecentEntry> ReadProjektDBs(ProjectSession& session) {
    store::Database* db = openParameters(session, "mdlIO.ReadProjektDBs");
    return db ? store::ReadProjektDBs(session.errors, *db) : QList<store::RecentEntry>();
}

int SaveProjektDBList(ProjectSession& session, const QString& path) {
    store::Database* db = openParameters(session, "mdlIO.SaveProjektDBList");
    const int result = db ? store::SaveProjektDBList(session.errors, *db, path) : -1;
    // Menus are told only after a successful save, so they do not reload a list that was not
    // changed.
    if (result == 0) {
        Q_EMIT session.recentFilesChanged();
    }
    return result;
}

} // namespace aw::session
