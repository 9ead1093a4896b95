#pragma once

#include "cli/ConsoleUi.h"
#include "generator/ProjectGenerator.h"
#include "session/ProjectSession.h"
#include "workspace/Workspace.h"

#include <QString>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace aw::bench {

// Every folder the program reads or writes points into root, so that no run touches the real home.
void redirectFolders(const QString& root);

// The generated project of the running suite, its size name and number of checklist rows.
QString& projectPath();
QString& projectSize();
qint64& projectRows();
// A copy of the project in the run's temporary folder, made at the first call, for benchmarks that
// write: a kept project stays as it was generated.
QString writableProjectPath();
// The temporary folder of the run.
QString runFolder();

// The main function of a suite: redirects every folder into a temporary one and runs the
// benchmarks on a generated project of the named size (AW_BENCH_SIZE, else defaultSize, see
// namedProjectSize). With AW_BENCH_PROJECTS set, projects are kept in that folder and used again
// while their options are unchanged; otherwise they are generated into the temporary folder.
// The process exit code. With gui, the suite runs in a GUI application without a screen (text
// layout needs fonts).
int runOnProject(int argc, char** argv, const QString& defaultSize, bool gui = false);

// The largest memory the process has used so far, in MB.
double peakMemoryMb();

// An open project with its checklist in memory, for the workspace benchmarks.
struct OpenProject {
    QString shown;
    QTextStream err{&shown};
    cli::ConsoleUi ui{err};
    session::ProjectSession session{ui};
    std::unique_ptr<workspace::Workspace> workspace;

    // Opens the project as the program does; false when that failed.
    bool open(const QString& path);
    // The key in the first row of the query; a profile type is bound to ?1.
    qint64 firstProfile(const char* sql, std::optional<int> profileType = {});
    // Closes the project and reports what was shown: a benchmark that showed a message measured
    // the wrong thing.
    void finish(benchmark::State& state, qint64 rows);
};

} // namespace aw::bench
