#include "BenchProject.h"
#include "evaluation/ComparisonAnalysis.h"
#include "generator/ProjectGenerator.h"
#include "profiles/EntryGrid.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace {

// 10,000 features with 40,000 values below 1,110 chapters, 100 vendors: 4 million answers.
aw::bench::GeneratorOptions largeProject() {
    aw::bench::GeneratorOptions o;
    o.chapterLevels = 3;
    o.chaptersPerLevel = 10;
    o.featuresPerChapter = 10;
    o.valuesPerFeature = 4;
    o.vendorProfiles = 100;
    return o;
}

QString g_projectPath;
qint64 g_rows = 0;

double peakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Every vendor ticked, the first requirement profile, the node clicked again and again.
void evaluate(benchmark::State& state, const char* nodeKey) {
    aw::bench::OpenProject p;
    if (!p.open(g_projectPath)) {
        state.SkipWithError("Projekt nicht geöffnet");
        return;
    }
    aw::workspace::Workspace& ws = *p.workspace;
    aw::evaluation::ComparisonAnalysis analysis(p.ctx, ws, std::make_shared<aw::profiles::FixedTextMeasure>());
    analysis.isSelected = [](qint64) { return true; };
    const qint64 requirement = p.firstProfile("SELECT min(KeyAnforderungBez) FROM AnforderungBezeichnung");
    ws.hooks.chooseProfile = [requirement](int) { return aw::workspace::ProfileChoice{requirement, QStringLiteral("Soll")}; };
    ws.viewTab[0] = 2;
    if (ws.AnforderungsprofilDoIt(4) != 0) {
        state.SkipWithError("Auswertung nicht geöffnet");
        return;
    }
    aw::workspace::TreeNode* node = ws.tree.find(QString::fromLatin1(nodeKey));
    for (auto _ : state) {
        if (analysis.treAnf_NodeClickAuswertung(node) != 0) {
            state.SkipWithError("Auswertung fehlgeschlagen");
            break;
        }
    }
    state.counters["grid_rows"] = ws.grid.rows();
    state.counters["profiles"] = analysis.profileCount();
    state.counters["peak_mb"] = peakMemoryMb();
    p.finish(state, g_rows);
}

void BM_GesamtauswertungKomprimiert(benchmark::State& state) {
    evaluate(state, "X1");
}
BENCHMARK(BM_GesamtauswertungKomprimiert)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GesamtauswertungDetailliert(benchmark::State& state) {
    evaluate(state, "X2");
}
BENCHMARK(BM_GesamtauswertungDetailliert)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid()) {
        std::fprintf(stderr, "Kein temporärer Ordner\n");
        return 1;
    }
    aw::bench::redirectFolders(root.path());
    try {
        const aw::bench::GeneratorOptions options = largeProject();
        g_projectPath = aw::bench::generateProject(root.filePath(QStringLiteral("Projekte")),
                                                   QStringLiteral("Auswertung.awx"), options);
        g_rows = aw::bench::catalogRowCount(options);
        benchmark::AddCustomContext("project_rows", std::to_string(g_rows));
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
