#include "BenchProject.h"
#include "core/ProfileTypes.h"
#include "exchange/ExcelExport.h"
#include "profiles/EntryGrid.h"
#include "workspace/Mode.h"

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace Mode = aw::workspace::Mode;

bool write(const aw::exchange::Workbook& book, benchmark::State& state) {
    QString error;
    const QString path = QDir(aw::bench::runFolder()).filePath(QStringLiteral("Export.xlsx"));
    if (!aw::exchange::writeXlsx(book, path, &error)) {
        state.SkipWithError("Arbeitsmappe nicht geschrieben");
        return false;
    }
    state.counters["sheets"] = static_cast<double>(book.sheets.size());
    state.counters["xlsx_bytes"] = static_cast<double>(QFileInfo(path).size());
    return true;
}

// The vendor questionnaire of the whole checklist, written as a workbook.
void BM_FragebogenExport(benchmark::State& state) {
    aw::bench::OpenProject p;
    if (!p.open(aw::bench::writableProjectPath())) {
        state.SkipWithError("Projekt nicht geöffnet");
        return;
    }
    aw::workspace::Workspace& ws = *p.workspace;
    aw::profiles::EntryGrid grid(p.session, ws, std::make_shared<aw::profiles::FixedTextMeasure>());
    grid.setGridWidth(14000);
    ws.setHandler(Mode::PerformanceEntry, &grid);
    aw::exchange::ExcelExport exporter(p.session, ws, grid);
    for (auto _ : state) {
        const std::optional<aw::exchange::Workbook> book = exporter.questionnaireWorkbook();
        if (!book || !write(*book, state)) {
            state.SkipWithError("Fragebogen nicht erstellt");
            break;
        }
    }
    p.finish(state, aw::bench::projectRows());
}
BENCHMARK(BM_FragebogenExport)->Unit(benchmark::kMillisecond)->Iterations(1);

// The table export of the first lowest chapter in performance entry.
void BM_TabelleExportKapitel(benchmark::State& state) {
    aw::bench::OpenProject p;
    if (!p.open(aw::bench::projectPath())) {
        state.SkipWithError("Projekt nicht geöffnet");
        return;
    }
    aw::workspace::Workspace& ws = *p.workspace;
    aw::profiles::EntryGrid grid(p.session, ws, std::make_shared<aw::profiles::FixedTextMeasure>());
    grid.setGridWidth(14000);
    ws.setHandler(Mode::PerformanceEntry, &grid);
    const qint64 vendor = p.firstProfile(
        "SELECT min(KeyAnbieterBez) FROM AnbieterBezeichnung WHERE AnbTyp=?1", aw::core::VendorProfile);
    ws.presetProfile = {vendor, QStringLiteral("Anbieter")};
    if (ws.AnforderungsprofilDoIt(Mode::PerformanceEntry) != 0 || !ws.tree.firstNode()) {
        state.SkipWithError("Leistungsprofil nicht geöffnet");
        return;
    }
    aw::workspace::TreeNode* chapter = ws.tree.firstNode();
    while (chapter->child()) {
        chapter = chapter->child();
    }
    ws.tree.select(chapter);
    ws.treAnf_NodeClick(chapter);
    aw::exchange::ExcelExport exporter(p.session, ws, grid);
    for (auto _ : state) {
        const std::optional<aw::exchange::Workbook> book = exporter.tableWorkbook();
        if (!book || !write(*book, state)) {
            state.SkipWithError("Tabelle nicht exportiert");
            break;
        }
    }
    p.finish(state, aw::bench::projectRows());
}
BENCHMARK(BM_TabelleExportKapitel)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return aw::bench::runOnProject(argc, argv, QStringLiteral("M"), true);
}
