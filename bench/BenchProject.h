#pragma once

#include "app/AppContext.h"
#include "cli/ConsoleUi.h"
#include "generator/ProjectGenerator.h"
#include "workspace/Workspace.h"

#include <QString>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>

namespace aw::bench {

// Every folder the program reads or writes points into root, so that no run touches the real home.
void redirectFolders(const QString& root);

// The generated project of the running suite and its number of checklist rows.
QString& projectPath();
qint64& projectRows();
// The main function of a suite: redirects every folder into a temporary one, generates the project
// there, then runs the benchmarks. The process exit code.
int runOnProject(int argc, char** argv, const GeneratorOptions& options, const QString& fileName);

// An open project with its checklist in memory, for the workspace benchmarks.
struct OpenProject {
    QString shown;
    QTextStream err{&shown};
    cli::ConsoleUi ui{err};
    app::AppContext ctx{ui};
    std::unique_ptr<workspace::Workspace> workspace;

    // Opens the project as the program does; false when that failed.
    bool open(const QString& path);
    qint64 firstProfile(const char* sql);
    // Closes the project and reports what was shown: a benchmark that showed a message measured
    // the wrong thing.
    void finish(benchmark::State& state, qint64 rows);
};

} // namespace aw::bench
