#include "BenchProject.h"
#include "core/ProfileTypes.h"
#include "exchange/ExcelExport.h"
#include "exchange/WorkbookReader.h"
#include "profiles/EntryGrid.h"
#include "workspace/Mode.h"

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>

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

// A filled-in questionnaire as a vendor sends it back: one sheet per chapter, 40,000 rows of five
// columns in all (number, feature, answer, hint, remark), some answers as numbers.
aw::exchange::Workbook answeredQuestionnaire() {
    static const char* const features[] = {
        "Das System unterstützt die Anmeldung über einen Verzeichnisdienst",
        "Berichte lassen sich als PDF und als Tabelle ausgeben und versenden",
        "Die Oberfläche ist in deutscher und englischer Sprache verfügbar",
        "Änderungen an Stammdaten werden mit Benutzer und Zeitpunkt protokolliert",
        "Schnittstelle zur Finanzbuchhaltung für Buchungen & Belege (REST)",
    };
    static const char* const answers[] = {"ja", "nein", "teilweise", "geplant"};
    static const char* const hints[] = {"Bitte auswählen", "Mehrfachnennung möglich", "Zahl von 0 bis 10",
                                        "Angabe in Tagen"};
    static const char* const remarks[] = {
        "Ab Version 4.2 im Standard enthalten.",
        "Über Zusatzmodul \"Schnittstellen\" gegen Aufpreis.",
        "Umsetzung im nächsten Release vorgesehen; Termin <noch offen>.",
        "",
    };
    constexpr int sheets = 10;
    constexpr int rowsPerSheet = 4000;
    aw::exchange::Workbook book;
    for (int s = 0; s < sheets; ++s) {
        aw::exchange::Sheet sheet;
        sheet.name = QStringLiteral("Kapitel %1").arg(s + 1);
        for (int r = 0; r < rowsPerSheet; ++r) {
            const int n = s * rowsPerSheet + r;
            aw::exchange::Row row;
            row.index = r;
            const auto text = [&](int column, const QString& t) {
                row.cells.push_back(aw::exchange::Cell{column, t, std::nullopt, {}});
            };
            const auto number = [&](int column, double v) {
                row.cells.push_back(aw::exchange::Cell{column, {}, v, {}});
            };
            text(0, QStringLiteral("%1.%2.%3.").arg(s + 1).arg(r / 50 + 1).arg(r % 50 + 1));
            text(1, QString::fromUtf8(features[n % 5]) + QStringLiteral(" (%1)").arg(n));
            if (n % 4 == 3) {
                number(2, (n * 7) % 11);
            } else {
                text(2, QString::fromUtf8(answers[n % 4]));
            }
            text(3, QString::fromUtf8(hints[n % 4]));
            if (n % 10 == 9) {
                number(4, n * 0.25);
            } else {
                text(4, QString::fromUtf8(remarks[n % 3]) + QStringLiteral(" Zeile %1").arg(n));
            }
            sheet.rows.push_back(std::move(row));
        }
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

// Reading a workbook of 200,000 cells back.
void BM_ArbeitsmappeLesen(benchmark::State& state) {
    const QString path = QDir(aw::bench::runFolder()).filePath(QStringLiteral("Antworten.xlsx"));
    QString error;
    if (!aw::exchange::writeXlsx(answeredQuestionnaire(), path, &error)) {
        state.SkipWithError("Arbeitsmappe nicht geschrieben");
        return;
    }
    std::int64_t cells = 0;
    for (auto _ : state) {
        const std::optional<aw::exchange::ReadWorkbook> book = aw::exchange::readWorkbook(path, &error);
        if (!book) {
            state.SkipWithError("Arbeitsmappe nicht gelesen");
            break;
        }
        for (const aw::exchange::ReadSheet& sheet : book->sheets) {
            cells += static_cast<std::int64_t>(sheet.cells.size());
        }
    }
    state.counters["cells_per_second"] =
        benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsRate);
    state.counters["xlsx_bytes"] = static_cast<double>(QFileInfo(path).size());
    state.counters["peak_mb"] = aw::bench::peakMemoryMb();
}
BENCHMARK(BM_ArbeitsmappeLesen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return aw::bench::runOnProject(argc, argv, QStringLiteral("M"), true);
}
