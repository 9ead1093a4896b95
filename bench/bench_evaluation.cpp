/*
 * Measures the vendor comparison: computing it for a tree node, switching between its views, and
 * ranking again when sensitivity multipliers change. Evaluation opens the project and enters
 * evaluation mode, with callbacks giving the answers a user would give. evaluate then clicks a
 * node or changes tabs in the timed loop, whereas sensitivity computes the comparison once
 * beforehand and times only what is derived from its result. The iteration counts are fixed at
 * registration, so runs stay comparable in the amount of work.
 */
#include "BenchProject.h"
#include "evaluation/ComparisonAnalysis.h"
#include "evaluation/Sensitivity.h"
#include "generator/ProjectGenerator.h"
#include "profiles/EntryGrid.h"
#include "workspace/Mode.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

// The bench project with the evaluation entered in the table view: the first requirement profile,
// every vendor ticked.
struct Evaluation {
    // Declared first so that it outlives analysis, which is constructed with its session and
    // workspace.
    aw::bench::OpenProject p;
    std::unique_ptr<aw::evaluation::ComparisonAnalysis> analysis;

    // False after the benchmark was told why.
    bool enter(benchmark::State& state) {
        if (!p.open(aw::bench::projectPath())) {
            state.SkipWithError("Projekt nicht geöffnet");
            return false;
        }
        aw::workspace::Workspace& ws = *p.workspace;
        analysis = std::make_unique<aw::evaluation::ComparisonAnalysis>(
            p.session, ws, std::make_shared<aw::profiles::FixedTextMeasure>());
        // Accepts whatever key it is asked about, so the number of compared vendors depends on the
        // project alone.
        analysis->isSelected = [](qint64) { return true; };
        const qint64 requirement =
            p.firstProfile("SELECT min(KeyAnforderungBez) FROM AnforderungBezeichnung");
        // Answers the request for a profile without a dialog. The key is captured by value because
        // the hook stays in the workspace after enter has returned.
        ws.hooks.chooseProfile = [requirement](aw::workspace::ProfileRequest) {
            return aw::workspace::ProfileChoice{requirement, QStringLiteral("Soll")};
        };
        // Chosen before the mode is entered, so that the evaluation opens in the table; evaluate
        // relies on this as its starting tab.
        ws.viewTab[0] = 2;
        if (ws.AnforderungsprofilDoIt(aw::workspace::Mode::Evaluation) != 0) {
            state.SkipWithError("Auswertung nicht geöffnet");
            return false;
        }
        return true;
    }
};

// Every vendor ticked, the first requirement profile, the node clicked again and again; with
// switchViews the node is computed once and the loop switches between "Symbole" and "Tabelle".
void evaluate(benchmark::State& state, const char* nodeKey, bool switchViews = false) {
    Evaluation e;
    if (!e.enter(state)) {
        return;
    }
    aw::bench::OpenProject& p = e.p;
    aw::workspace::Workspace& ws = *p.workspace;
    aw::evaluation::ComparisonAnalysis& analysis = *e.analysis;
    aw::workspace::TreeNode* node = ws.tree.find(QString::fromLatin1(nodeKey));
    if (switchViews) {
        ws.tree.select(node);
        ws.showNode(node);
    }
    // Matches the tab set by enter, so the first iteration already changes the view: 2 to 1, then
    // 1 to 2. The four registered iterations make two full round trips.
    int tab = 2;
    for (auto _ : state) {
        if (switchViews) {
            tab = tab == 2 ? 1 : 2;
            ws.selectViewTab(0, tab);
            if (ws.activeFrame != 0) {
                state.SkipWithError("Ansicht nicht gezeigt");
                break;
            }
        } else if (analysis.treAnf_NodeClickAuswertung(node) != 0) {
            state.SkipWithError("Auswertung fehlgeschlagen");
            break;
        }
    }
    // The counters read analysis and workspace, so they are set before finish destroys the
    // workspace.
    state.counters["store_reads"] = analysis.storeReads();
    state.counters["grid_rows"] = ws.grid.rows();
    state.counters["profiles"] = analysis.profileCount();
    p.finish(state, aw::bench::projectRows());
}

void BM_GesamtauswertungKomprimiert(benchmark::State& state) {
    evaluate(state, "X1");
}
BENCHMARK(BM_GesamtauswertungKomprimiert)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GesamtauswertungDetailliert(benchmark::State& state) {
    evaluate(state, "X2");
}
BENCHMARK(BM_GesamtauswertungDetailliert)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AnsichtWechseln(benchmark::State& state) {
    evaluate(state, "X2", true);
}
BENCHMARK(BM_AnsichtWechseln)->Unit(benchmark::kMillisecond)->Iterations(4);

// The sensitivity view of the compressed comparison: one slider moved, every vendor ranked again
// (what each change of a multiplier costs); with stability also the table "Stabilität des
// Ergebnisses" made anew from the comparison, as when the view is entered.
void sensitivity(benchmark::State& state, bool stability) {
    Evaluation e;
    if (!e.enter(state)) {
        return;
    }
    aw::bench::OpenProject& p = e.p;
    aw::evaluation::ComparisonAnalysis& analysis = *e.analysis;
    // result is tested only after the click has succeeded; it is dereferenced below and must not
    // be null there.
    if (analysis.treAnf_NodeClickAuswertung(p.workspace->tree.find(QStringLiteral("X1"))) != 0 ||
        !analysis.result()) {
        state.SkipWithError("Auswertung fehlgeschlagen");
        return;
    }
    // Holding the shared pointer keeps the comparison alive for view and for each fresh object
    // built from it in the loop.
    const std::shared_ptr<const aw::evaluation::ComparisonResult> result = analysis.result();
    const aw::evaluation::Sensitivity view(*result, analysis.sensitivityChapters());
    std::vector<double> multipliers(view.chapters().size(), 1.0);
    int step = 0;
    for (auto _ : state) {
        if (stability) {
            // Built inside the loop on purpose, since entering the view includes this
            // construction. DoNotOptimize keeps the compiler from dropping a table that nobody
            // reads.
            const aw::evaluation::Sensitivity fresh(*result, analysis.sensitivityChapters());
            benchmark::DoNotOptimize(aw::evaluation::stabilityTable(fresh, *result));
        } else {
            // Moves one slider per iteration, going round the chapters, with values from 0.0 to
            // 2.9. With 4 chapters, step 35 sets multiplier 3 to (35 % 30) / 10.0 = 0.5. The other
            // sliders keep their earlier values, so the mix changes steadily. At least one chapter
            // is needed, as the index is taken modulo their number.
            multipliers[static_cast<size_t>(step) % multipliers.size()] = (step % 30) / 10.0;
            benchmark::DoNotOptimize(view.totals(multipliers));
            benchmark::DoNotOptimize(view.ranking(multipliers));
            ++step;
        }
    }
    state.counters["chapters"] = static_cast<double>(view.chapters().size());
    state.counters["profiles"] = view.profileCount();
    p.finish(state, aw::bench::projectRows());
}

void BM_SensitivitaetAendern(benchmark::State& state) {
    sensitivity(state, false);
}
BENCHMARK(BM_SensitivitaetAendern)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_SensitivitaetStabilitaet(benchmark::State& state) {
    sensitivity(state, true);
}
BENCHMARK(BM_SensitivitaetStabilitaet)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    return aw::bench::runOnProject(argc, argv, QStringLiteral("M"));
}
