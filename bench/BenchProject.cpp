/*
 * Prepares the surroundings and the project of a benchmark suite, then hands control to the
 * benchmark library. runOnProject creates the application object and a temporary root, points the
 * folder variables into it, generates or reuses a project and stores its path, size name and row
 * count in function-local statics. Benchmarks read these statics later, so they must be filled
 * before RunSpecifiedBenchmarks. OpenProject gives a benchmark its own session on a project: open
 * sets up parameters, workspace and database in that order, finish releases them and turns
 * messages that were shown into an error.
 */
#include "BenchProject.h"

#include "app/Startup.h"
#include "base/Error.h"
#include "session/ProjectOpener.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace aw::bench {

// The variables change the environment of this process, so the call must come before code that
// looks a folder up.
void redirectFolders(const QString& root) {
    for (const char* sub :
         {"home/.local/share", "home/.config", "home/.cache", "Dokumente", "Daten", "tmp", "runtime"}) {
        QDir(root).mkpath(QString::fromUtf8(sub));
    }
    // The XDG rules ask for a runtime folder that only its owner can enter (mode 0700); Qt warns
    // about other permissions.
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", (root + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/home/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/home/.config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/home/.cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toUtf8());
    qputenv("AUSWAHLWERK_DOCUMENTS_DIR", (root + QStringLiteral("/Dokumente")).toUtf8());
    qputenv("AUSWAHLWERK_DATA_DIR", (root + QStringLiteral("/Daten")).toUtf8());
    // The one path here that does not lie below root: it is a string literal fixed when the suite
    // is built.
    qputenv("AUSWAHLWERK_SHARE_DIR", QByteArrayLiteral(AW_BENCH_SHARE_DIR));
    qputenv("AWTEMP", (root + QStringLiteral("/tmp")).toUtf8());
}

namespace {

// Raised whenever the generator writes other content for the same options, so that kept projects
// are generated again.
constexpr int GeneratorRevision = 2;

// Returns a reference to the pointer so that runOnProject can set and clear it. The pointer owns
// nothing; the folder object lives on the stack of runOnProject.
QTemporaryDir*& runDirectory() {
    static QTemporaryDir* dir = nullptr;
    return dir;
}

// keptProject compares this text as a whole, so a change in one listed option is enough to have
// the project generated again. Each arg call fills the lowest marker still open, so the calls must
// stay in the order of the numbers.
QString describe(const GeneratorOptions& o) {
    return QStringLiteral("revision %1, levels %2, top %3, chapters %4, features %5, values %6, vendors %7, "
                          "requirements %8, actual state %9, system %10, seed %11")
        .arg(GeneratorRevision)
        .arg(o.chapterLevels)
        .arg(o.topChapters)
        .arg(o.chaptersPerLevel)
        .arg(o.featuresPerChapter)
        .arg(o.valuesPerFeature)
        .arg(o.vendorProfiles)
        .arg(o.requirementProfiles)
        .arg(o.actualStateProfiles ? 1 : 0)
        .arg(o.ratingSystem)
        .arg(o.seed);
}

// An unreadable file gives an empty string, which never equals a description, so the project is
// then generated again.
QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The project of the options in folder: kept when its description matches, else generated anew.
QString keptProject(const QString& folder, const QString& size, const GeneratorOptions& options,
                    bool& generated) {
    QDir().mkpath(folder);
    const QString fileName = size + QStringLiteral(".awx");
    const QString path = QDir(folder).filePath(fileName);
    const QString descriptionPath = path + QStringLiteral(".options");
    const QString description = describe(options);
    generated = false;
    if (QFileInfo::exists(path) && readAll(descriptionPath) == description) {
        return path;
    }
    // The old description goes before generating and the new one is written last. If
    // generateProject throws, no description is left that could vouch for a half-written project,
    // and the next run starts afresh.
    QFile::remove(path);
    QFile::remove(descriptionPath);
    generateProject(folder, fileName, options);
    QFile file(descriptionPath);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(description.toUtf8());
    }
    generated = true;
    return path;
}

} // namespace

QString& projectPath() {
    static QString path;
    return path;
}

QString& projectSize() {
    static QString size;
    return size;
}

qint64& projectRows() {
    static qint64 rows = 0;
    return rows;
}

QString runFolder() {
    return runDirectory() ? runDirectory()->path() : QString();
}

// The copy is made once per process and shared, so a benchmark sees what earlier ones wrote into
// it. When copying fails the result is empty and nothing is remembered, so the next call tries
// again.
QString writableProjectPath() {
    static QString copy;
    if (copy.isEmpty()) {
        const QString target =
            QDir(runFolder()).filePath(QStringLiteral("Schreiben/") + QFileInfo(projectPath()).fileName());
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite, so a target that already exists has to go first.
        QFile::remove(target);
        if (!QFile::copy(projectPath(), target)) {
            return {};
        }
        // The copy reaches the disk now, not while a benchmark writes and waits for its own syncs.
        QFile written(target);
        // ReadWrite keeps the contents; WriteOnly alone would truncate the fresh copy.
        if (written.open(QIODevice::ReadWrite)) {
            ::fsync(written.handle());
        }
        copy = target;
    }
    return copy;
}

// Linux reports ru_maxrss in kilobytes, so 204800 gives 200 MB. The peak belongs to the process
// and does not fall, so a benchmark also reports what earlier ones, or generating the project,
// needed.
double peakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

int runOnProject(int argc, char** argv, const QString& defaultSize, bool gui) {
    std::unique_ptr<QCoreApplication> app;
    if (gui) {
        // Must be set before the QGuiApplication is constructed, which loads the platform plugin.
        // A platform chosen by the caller is kept.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTemporaryDir root;
    if (!root.isValid()) {
        std::fprintf(stderr, "Kein temporärer Ordner\n");
        return 1;
    }
    runDirectory() = &root;
    redirectFolders(root.path());
    try {
        const QString sizeName = qEnvironmentVariable("AW_BENCH_SIZE", defaultSize);
        const GeneratorOptions options = namedProjectSize(sizeName);
        QElapsedTimer timer;
        timer.start();
        const QString kept = qEnvironmentVariable("AW_BENCH_PROJECTS");
        // Starts as true because the branch without a kept folder generates every time;
        // keptProject overwrites it.
        bool generated = true;
        projectPath() = kept.isEmpty() ? generateProject(root.filePath(QStringLiteral("Projekte")),
                                                         sizeName + QStringLiteral(".awx"), options)
                                       : keptProject(kept, sizeName, options, generated);
        projectSize() = sizeName;
        projectRows() = catalogRowCount(options);
        benchmark::AddCustomContext("project_size", sizeName.toStdString());
        benchmark::AddCustomContext("project_rows", std::to_string(projectRows()));
        if (generated) {
            benchmark::AddCustomContext("project_generated_ms", std::to_string(timer.elapsed()));
        }
        benchmark::AddCustomContext("project_bytes", std::to_string(QFileInfo(projectPath()).size()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Projekt nicht erzeugt: %s\n", e.what());
        return 1;
    }
    // Takes the library's own flags out of argv; whatever is left counts as unrecognized and ends
    // the suite before a benchmark runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // root is deleted on return, so the pointer is cleared first and runFolder gives an empty
    // string from then on.
    runDirectory() = nullptr;
    return 0;
}

bool OpenProject::open(const QString& path) {
    // A request to end the program becomes an exception, so it unwinds the stack instead of ending
    // the process on the spot.
    session.terminate = [] { throw ProgramEnded(); };
    if (app::openParameterDatabase(session) != 0) {
        return false;
    }
    session.programParameters.load(*session.paramDb);
    // The workspace has to exist before KatalogOeffnen, because opening then also loads the
    // checklist into its catalog.
    workspace = std::make_unique<workspace::Workspace>(session);
    session.project.path = path;
    return session::KatalogOeffnen(session) == 0;
}

// Returns -1 when the query has no row. A plain min() query yields one row even on an empty table,
// so there the value comes from toInt.
qint64 OpenProject::firstProfile(const char* sql, std::optional<int> profileType) {
    store::Statement st = session.project.db->prepare(sql);
    if (profileType) {
        st.bind(1, *profileType);
    }
    return st.step() ? st.toInt(0) : -1;
}

void OpenProject::finish(benchmark::State& state, qint64 rows) {
    // The workspace was built on the session, so it goes before the database. The flush follows
    // both, because QTextStream buffers and shown would otherwise lack the last messages,
    // including those written while closing.
    workspace.reset();
    session.project.db.reset();
    err.flush();
    if (!shown.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(shown));
        state.SkipWithError("Meldungen");
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["peak_mb"] = peakMemoryMb();
}

} // namespace aw::bench
