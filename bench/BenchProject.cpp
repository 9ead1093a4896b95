#include "BenchProject.h"

#include "app/Error.h"
#include "app/Startup.h"
#include "store/Database.h"
#include "store/ProjectOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QFile>

#include <cstdio>
#include <exception>
#include <string>

namespace aw::bench {

void redirectFolders(const QString& root) {
    for (const char* sub :
         {"home/.local/share", "home/.config", "home/.cache", "Dokumente", "Daten", "tmp", "runtime"}) {
        QDir(root).mkpath(QString::fromUtf8(sub));
    }
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", (root + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/home/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/home/.config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/home/.cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toUtf8());
    qputenv("AUSWAHLWERK_DOCUMENTS_DIR", (root + QStringLiteral("/Dokumente")).toUtf8());
    qputenv("AUSWAHLWERK_DATA_DIR", (root + QStringLiteral("/Daten")).toUtf8());
    qputenv("AUSWAHLWERK_SHARE_DIR", QByteArrayLiteral(AW_BENCH_SHARE_DIR));
    qputenv("AWTEMP", (root + QStringLiteral("/tmp")).toUtf8());
}

QString& projectPath() {
    static QString path;
    return path;
}

qint64& projectRows() {
    static qint64 rows = 0;
    return rows;
}

int runOnProject(int argc, char** argv, const GeneratorOptions& options, const QString& fileName) {
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid()) {
        std::fprintf(stderr, "Kein temporärer Ordner\n");
        return 1;
    }
    redirectFolders(root.path());
    try {
        QElapsedTimer timer;
        timer.start();
        projectPath() = generateProject(root.filePath(QStringLiteral("Projekte")), fileName, options);
        projectRows() = catalogRowCount(options);
        benchmark::AddCustomContext("project_rows", std::to_string(projectRows()));
        benchmark::AddCustomContext("project_generated_ms", std::to_string(timer.elapsed()));
        benchmark::AddCustomContext("project_bytes", std::to_string(QFileInfo(projectPath()).size()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Projekt nicht erzeugt: %s\n", e.what());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

bool OpenProject::open(const QString& path) {
    ctx.terminate = [] { throw ProgramEnded(); };
    if (app::openParameterDatabase(ctx) != 0) {
        return false;
    }
    ctx.programParameters.load(*ctx.paramDb);
    workspace = std::make_unique<workspace::Workspace>(ctx);
    ctx.project.path = path;
    return store::KatalogOeffnen(ctx) == 0;
}

qint64 OpenProject::firstProfile(const char* sql) {
    store::Statement st = ctx.project.db->prepare(sql);
    return st.step() ? st.toInt(0) : -1;
}

void OpenProject::finish(benchmark::State& state, qint64 rows) {
    workspace.reset();
    ctx.project.db.reset();
    err.flush();
    if (!shown.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(shown));
        state.SkipWithError("Meldungen");
    }
    state.counters["rows"] = static_cast<double>(rows);
}

} // namespace aw::bench
