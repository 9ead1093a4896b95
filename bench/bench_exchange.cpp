/*
 * Measures the exchange of workbooks in both directions: exporting the questionnaire and the table
 * of one chapter, reading a large workbook back, and importing a filled questionnaire. The exports
 * build a workbook in memory and pass it to write, which puts it into the run folder. The reading
 * benchmark makes its input with answeredQuestionnaire and opens no project. The import benchmark
 * first exports a questionnaire, has filled answer it, and then times the import of that file.
 * Exporter and importer are given an entry grid that is registered as the handler of performance
 * entry beforehand.
 */
#include "BenchProject.h"
#include "core/ProfileTypes.h"
#include "exchange/ExcelExport.h"
#include "exchange/ExcelImport.h"
#include "exchange/WorkbookReader.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileSelection.h"
#include "workspace/Mode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace {

namespace Mode = aw::workspace::Mode;

// Repeated calls write to the same path, and the counters are assigned rather than added, so they
// describe the last workbook. A failure is reported to the state here; the caller only has to
// stop.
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
        // Both building the workbook and writing the file count towards the measured time.
        const std::optional<aw::exchange::Workbook> book = exporter.questionnaireWorkbook();
        if (!book || !write(*book, state)) {
            // The library keeps the first error of a run, so after a failed write the more exact
            // message from there remains.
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
    // Follows first children down to a lowest chapter; a first node without children is itself the
    // chapter.
    aw::workspace::TreeNode* chapter = ws.tree.firstNode();
    while (chapter->child()) {
        chapter = chapter->child();
    }
    // tableWorkbook takes no chapter, so the one to export has to be selected and shown before the
    // loop.
    ws.tree.select(chapter);
    ws.showNode(chapter);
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
    // Umlauts and an ampersand here, quotes and angle brackets in the remarks: the reader has to
    // deal with multi-byte characters and XML escapes, not only with plain ASCII.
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
            // Runs on across the sheets and drives the pattern of the row. For s = 2 and r = 123
            // it is 8123: the number column reads "3.3.24.", the feature is entry 3 with " (8123)"
            // added, the answer is the number 56861 % 11 = 2, and the remark is entry 2 followed
            // by " Zeile 8123".
            const int n = s * rowsPerSheet + r;
            aw::exchange::Row row;
            row.index = r;
            const auto text = [&](int column, const QString& t) {
                // Both helpers refer to the row of this pass, so they must be called before it is
                // moved into the sheet. A cell gets either a text and no number, or a number and
                // an empty text.
                row.cells.push_back(aw::exchange::Cell{column, t, std::nullopt, {}});
            };
            const auto number = [&](int column, double v) {
                row.cells.push_back(aw::exchange::Cell{column, {}, v, {}});
            };
            text(0, QStringLiteral("%1.%2.%3.").arg(s + 1).arg(r / 50 + 1).arg(r % 50 + 1));
            // The appended number makes each feature text different, while answers and hints
            // repeat.
            text(1, QString::fromUtf8(features[n % 5]) + QStringLiteral(" (%1)").arg(n));
            // Every fourth answer is a number from 0 to 10, so that the reader meets numeric cells
            // among the texts of a column.
            if (n % 4 == 3) {
                number(2, (n * 7) % 11);
            } else {
                text(2, QString::fromUtf8(answers[n % 4]));
            }
            text(3, QString::fromUtf8(hints[n % 4]));
            // Every tenth remark is a number with a fraction, such as 19 * 0.25 = 4.75.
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
    // Written once before the loop, so that only reading is timed.
    if (!aw::exchange::writeXlsx(answeredQuestionnaire(), path, &error)) {
        state.SkipWithError("Arbeitsmappe nicht geschrieben");
        return;
    }
    // Adds up over all iterations, since a rate counter divides its value by the time of the whole
    // run. The result is a throughput that does not depend on the number of iterations.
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
    // Set by hand, as there is no OpenProject here whose finish would report it.
    state.counters["peak_mb"] = aw::bench::peakMemoryMb();
}
// Real time governs the iteration count and the rate, so waiting for the disk counts as well as
// processor time.
BENCHMARK(BM_ArbeitsmappeLesen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The questionnaire filled as a vendor fills it: every answer cell gets a label of its row's list
// (or points), every third row a remark.
aw::exchange::Workbook filled(aw::exchange::Workbook book, const aw::session::ProjectSession& session) {
    // Finds the row number in a list source that refers to column IV. Integer division by ten
    // turns it into the key of a rating system: "$IV$23" gives 23 and so system 2.
    static const QRegularExpression source(QStringLiteral("\\$IV\\$(\\d+)"));
    long answers = 0;
    // book was passed by value, so the answers go into a copy and the caller's workbook stays as
    // it was.
    for (aw::exchange::Sheet& sheet : book.sheets) {
        std::map<int, int> systemOfRow;
        for (const aw::exchange::ListValidation& v : sheet.validations) {
            const QRegularExpressionMatch m = source.match(v.source);
            // A validation whose source does not match leaves its rows out of the map; they are
            // answered with points below. Both ends of the range are included.
            for (int r = v.firstRow; m.hasMatch() && r <= v.lastRow; ++r) {
                systemOfRow[r] = m.captured(1).toInt() / 10;
            }
        }
        for (aw::exchange::Row& row : sheet.rows) {
            for (aw::exchange::Cell& cell : row.cells) {
                // Locked cells are left alone, so only cells open for input receive an answer.
                if (cell.column == 2 && !cell.format.locked) {
                    const auto system = systemOfRow.find(row.index);
                    if (system == systemOfRow.end()) {
                        // Rows without a list get points that cycle from 0 to 4.
                        cell.number = static_cast<double>(answers % 5);
                    } else {
                        // Without "nein" the labels are used in turn: with 3 labels and 7 answers
                        // so far, label 7 % 3 = 1 is taken. The list must then have at least one
                        // label.
                        const QStringList& labels = session.ratings.system(system->second).labels;
                        // "nein" wherever it is offered, so that alternative and increasing
                        // features are answered by their rules and the import has nothing to note.
                        const qsizetype no = labels.indexOf(QStringLiteral("nein"));
                        cell.text = no >= 0 ? labels.at(no)
                                            : labels.at(static_cast<qsizetype>(answers % labels.size()));
                    }
                    // Counted before the remark cell of the same row, which lies further right.
                    // The remark test therefore includes this row's answer: the third, sixth and
                    // ninth answers are followed by a remark.
                    ++answers;
                } else if (cell.column == 4 && !cell.format.locked && answers % 3 == 0) {
                    cell.text = QStringLiteral("Bemerkung des Anbieters\nin zwei Zeilen");
                }
            }
        }
    }
    return book;
}

// A filled questionnaire of the whole checklist read into a new performance profile.
void BM_FragebogenImport(benchmark::State& state) {
    aw::bench::OpenProject p;
    if (!p.open(aw::bench::writableProjectPath())) {
        state.SkipWithError("Projekt nicht geöffnet");
        return;
    }
    aw::workspace::Workspace& ws = *p.workspace;
    aw::profiles::EntryGrid grid(p.session, ws, std::make_shared<aw::profiles::FixedTextMeasure>());
    grid.setGridWidth(14000);
    ws.setHandler(Mode::PerformanceEntry, &grid);
    const QString path = QDir(aw::bench::runFolder()).filePath(QStringLiteral("Angebot.xlsx"));
    {
        // The block ends the life of exporter and workbook before the import is timed; only the
        // file is carried over.
        aw::exchange::ExcelExport exporter(p.session, ws, grid);
        const std::optional<aw::exchange::Workbook> book = exporter.questionnaireWorkbook();
        QString error;
        if (!book || !aw::exchange::writeXlsx(filled(*book, p.session), path, &error)) {
            state.SkipWithError("Fragebogen nicht erstellt");
            return;
        }
    }
    // Kept beside the project for the timing of the whole import command.
    const QString kept = aw::bench::projectPath().chopped(4) + QStringLiteral("-Fragebogen.xlsx");
    // The name comes from the project: M.awx loses its last four characters and gives
    // M-Fragebogen.xlsx in the same folder. An older file is removed first, because QFile::copy
    // does not overwrite.
    QFile::remove(kept);
    QFile::copy(path, kept);
    // Supplies the target profile without a dialog: where the selection would be shown, the
    // callback creates a new profile at once. p is captured by reference, which holds because the
    // hook lives in p's own workspace.
    ws.hooks.chooseProfile = [&p](aw::workspace::ProfileRequest) {
        aw::profiles::ProfileSelection selection(p.session);
        selection.show = [](aw::profiles::ProfileSelection& s) { s.create(); };
        aw::workspace::ProfileChoice choice;
        choice.key = selection.chooseProfile(p.session.projectDb(), aw::profiles::SelectionMode::ImportTarget,
                                             choice.name);
        return choice;
    };
    aw::exchange::ExcelImport importer(p.session, ws, grid);
    QStringList messages;
    // Collects the summaries instead of showing them. The answers are chosen so that the import
    // has nothing to note, so a collected text fails the benchmark below.
    importer.showSummary = [&messages](const QString&, const QString& text) { messages << text; };
    for (auto _ : state) {
        if (importer.importWorkbook(path) != aw::exchange::ExcelImport::Outcome::Imported) {
            state.SkipWithError("Fragebogen nicht importiert");
            break;
        }
    }
    if (!messages.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(messages.first().left(2000)));
        state.SkipWithError("Meldungen beim Import");
    }
    // The import ends with its success message.
    p.err.flush();
    // finish treats remaining text as an error, so the expected message is taken out together with
    // its line break. The flush has to come first, or the text could still sit in the stream's
    // buffer. Other messages stay and are reported.
    p.shown.remove(aw::exchange::ExcelImport::SuccessText + QLatin1Char('\n'));
    state.counters["xlsx_bytes"] = static_cast<double>(QFileInfo(path).size());
    p.finish(state, aw::bench::projectRows());
}
// A single iteration, since each import creates another profile and a later one would run on a
// larger project.
BENCHMARK(BM_FragebogenImport)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return aw::bench::runOnProject(argc, argv, QStringLiteral("M"), true);
}
