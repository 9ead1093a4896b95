#include "BenchProject.h"
#include "evaluation/ComparisonAnalysis.h"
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

namespace {

// Every vendor ticked, the first requirement profile, the node clicked again and again; with
// switchViews the node is computed once and the loop switches between "Symbole" and "Tabelle".
void evaluate(benchmark::State& state, const char* nodeKey, bool switchViews = false) {
    aw::bench::OpenProject p;
    if (!p.open(aw::bench::projectPath())) {
        state.SkipWithError("Projekt nicht geöffnet");
        return;
    }
    aw::workspace::Workspace& ws = *p.workspace;
    aw::evaluation::ComparisonAnalysis analysis(p.session, ws,
                                                std::make_shared<aw::profiles::FixedTextMeasure>());
    analysis.isSelected = [](qint64) { return true; };
    const qint64 requirement = p.firstProfile("SELECT min(KeyAnforderungBez) FROM AnforderungBezeichnung");
    ws.hooks.chooseProfile = [requirement](aw::workspace::ProfileRequest) {
        return aw::workspace::ProfileChoice{requirement, QStringLiteral("Soll")};
    };
    ws.viewTab[0] = 2;
    if (ws.AnforderungsprofilDoIt(aw::workspace::Mode::Evaluation) != 0) {
        state.SkipWithError("Auswertung nicht geöffnet");
        return;
    }
    aw::workspace::TreeNode* node = ws.tree.find(QString::fromLatin1(nodeKey));
    if (switchViews) {
        ws.tree.select(node);
        ws.treAnf_NodeClick(node);
    }
    int tab = 2;
    for (auto _ : state) {
        if (switchViews) {
            tab = tab == 2 ? 1 : 2;
            ws.tabAnsicht_Click(0, tab);
            if (ws.activeFrame != 0) {
                state.SkipWithError("Ansicht nicht gezeigt");
                break;
            }
        } else if (analysis.treAnf_NodeClickAuswertung(node) != 0) {
            state.SkipWithError("Auswertung fehlgeschlagen");
            break;
        }
    }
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

} // namespace

int main(int argc, char** argv) {
    return aw::bench::runOnProject(argc, argv, QStringLiteral("M"));
}
