/*
 * Benchmarks building a report and writing it as PDF, once for a requirement profile of the
 * generated project and once for the vendor comparison of a demo project copied into the run's
 * folder. Both benchmarks open the project and bring the workspace into the wanted mode before the
 * loop, so the loop times only showing the node and printing. printToPdf takes its content from
 * what the workspace shows at that moment, so the node has to be shown before the call. A step
 * that fails is reported through SkipWithError, and main hands the run to runOnProject.
 */
#include "BenchProject.h"
#include "catalog/ChecklistEditor.h"
#include "evaluation/ComparisonAnalysis.h"
#include "printing/PdfExport.h"
#include "printing/ReportPrinter.h"
#include "profiles/EntryGrid.h"
#include "workspace/Mode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace Mode = aw::workspace::Mode;

// Prints what the workspace shows and writes the report as PDF into the run's folder.
bool printToPdf(aw::bench::OpenProject& p, aw::profiles::EntryGrid& grid, benchmark::State& state) {
    aw::printing::ReportPrinter printer(p.session, *p.workspace);
    // The lambda holds the grid by reference, which works because the printer ends with this
    // function while the grid belongs to the caller.
    printer.explanations = [&grid] { return &grid.rowExplanations(); };
    const std::unique_ptr<aw::printing::ReportDocument> report =
        printer.TabelleDrucken(QStringLiteral("Bericht"));
    if (!report) {
        state.SkipWithError("Bericht nicht erstellt");
        return false;
    }
    QString error;
    const QString path = QDir(aw::bench::runFolder()).filePath(QStringLiteral("Bericht.pdf"));
    if (!aw::printing::writePdf(*report, path, QStringLiteral("Bericht"), &error)) {
        state.SkipWithError("PDF nicht geschrieben");
        return false;
    }
    // Assigned, not added up, so after several iterations the counters hold the values of the last
    // report.
    state.counters["pages"] = report->pageCount();
    state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(path).size());
    return true;
}

// The first requirement profile of the generated project, every chapter from the root down: one
// table per lowest chapter and the table of contents in front.
void BM_DruckenAnforderungsprofil(benchmark::State& state) {
    aw::bench::OpenProject p;
    if (!p.open(aw::bench::projectPath())) {
        state.SkipWithError("Projekt nicht geöffnet");
        return;
    }
    aw::workspace::Workspace& ws = *p.workspace;
    aw::profiles::EntryGrid grid(p.session, ws, std::make_shared<aw::profiles::FixedTextMeasure>());
    grid.setGridWidth(14000);
    // Handler and preset profile are both set before AnforderungsprofilDoIt is called below.
    ws.setHandler(Mode::RequirementEntry, &grid);
    const qint64 requirement = p.firstProfile("SELECT min(KeyAnforderungBez) FROM AnforderungBezeichnung");
    ws.presetProfile = {requirement, QStringLiteral("Soll")};
    if (ws.AnforderungsprofilDoIt(Mode::RequirementEntry) != 0 || !ws.tree.firstNode()) {
        state.SkipWithError("Anforderungsprofil nicht geöffnet");
        return;
    }
    aw::workspace::TreeNode* root = ws.tree.firstNode();
    for (auto _ : state) {
        ws.tree.select(root);
        ws.showNode(root);
        if (!printToPdf(p, grid, state)) {
            // printToPdf has already reported the error to the state, so leaving the loop is
            // enough.
            break;
        }
    }
    p.finish(state, aw::bench::projectRows());
}
BENCHMARK(BM_DruckenAnforderungsprofil)->Unit(benchmark::kMillisecond)->Iterations(1);

// The demo project's detailed comparison of all five vendors.
void BM_DruckenDemoAuswertung(benchmark::State& state) {
    const QString demo = QDir(aw::bench::runFolder()).filePath(QStringLiteral("Demo/Demo-Auswahl.awx"));
    QDir().mkpath(QFileInfo(demo).path());
    // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
    QFile::remove(demo);
    QFile::copy(QStringLiteral(AW_BENCH_SHARE_DIR "/Demo-Auswahl.awx"), demo);
    // QFile::copy takes over the permissions of the source; a read-only shared file would
    // otherwise give a project that cannot be written.
    QFile(demo).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    aw::bench::OpenProject p;
    if (!p.open(demo)) {
        state.SkipWithError("Projekt nicht geöffnet");
        return;
    }
    aw::workspace::Workspace& ws = *p.workspace;
    aw::profiles::EntryGrid grid(p.session, ws, std::make_shared<aw::profiles::FixedTextMeasure>());
    aw::evaluation::ComparisonAnalysis analysis(p.session, ws,
                                                std::make_shared<aw::profiles::FixedTextMeasure>());
    analysis.isSelected = [](qint64) { return true; };
    const qint64 requirement = p.firstProfile("SELECT min(KeyAnforderungBez) FROM AnforderungBezeichnung");
    // Answers the profile choice without a dialog. The key is captured by value, so the hook does
    // not depend on this function's local variable.
    ws.hooks.chooseProfile = [requirement](aw::workspace::ProfileRequest) {
        return aw::workspace::ProfileChoice{requirement, QStringLiteral("Soll")};
    };
    ws.viewTab[0] = 2;
    if (ws.AnforderungsprofilDoIt(Mode::Evaluation) != 0) {
        state.SkipWithError("Auswertung nicht geöffnet");
        return;
    }
    // The node may be missing; the loop checks it before use, so that case ends as a skipped
    // benchmark.
    aw::workspace::TreeNode* node = ws.tree.find(QStringLiteral("X2"));
    for (auto _ : state) {
        // The order matters: the click has to succeed before printing, because the short circuit
        // keeps a failed analysis from being printed.
        if (!node || analysis.treAnf_NodeClickAuswertung(node) != 0 || !printToPdf(p, grid, state)) {
            state.SkipWithError("Auswertung nicht gedruckt");
            break;
        }
    }
    p.finish(state, 0);
}
BENCHMARK(BM_DruckenDemoAuswertung)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return aw::bench::runOnProject(argc, argv, QStringLiteral("M"), true);
}
