/*
 * Measures opening a project, loading its parts into memory, building the checklist tree, saving,
 * copying, and reading the Katalog table directly. openProject repeats the whole opening within
 * one session, while the Lade benchmarks open once through OpenProject and time a single loading
 * step. Saving and copying work on the writable copy and keep their preparation out of the
 * measured time. The last two bypass session and workspace and differ in how they hold the rows,
 * so comparing them shows what it costs to fetch numbers as text.
 */
#include "BenchProject.h"
#include "app/Startup.h"
#include "base/Error.h"
#include "catalog/ChecklistEditor.h"
#include "cli/ConsoleUi.h"
#include "core/ProfileTypes.h"
#include "generator/ProjectGenerator.h"
#include "session/ProjectCopy.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "store/Database.h"
#include "workspace/Mode.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opens the project again and again in one run of the program; with the workspace, opening also
// checks the file first and loads the checklist into memory, as the program does.
void openProject(benchmark::State& state, bool withWorkspace) {
    // The setup follows OpenProject::open but is spelled out, because the loop closes and reopens
    // the database itself. The order of declaration lets shown, err and ui outlive the session
    // built on them.
    QString shown;
    QTextStream err(&shown);
    aw::cli::ConsoleUi ui(err);
    aw::session::ProjectSession session(ui);
    session.terminate = [] { throw aw::ProgramEnded(); };
    if (aw::app::openParameterDatabase(session) != 0) {
        state.SkipWithError("Parameterdatenbank nicht geöffnet");
        return;
    }
    session.programParameters.load(*session.paramDb);
    std::unique_ptr<aw::workspace::Workspace> workspace;
    if (withWorkspace) {
        // Created once, before the loop: its presence makes KatalogOeffnen load the checklist as
        // well, which is the difference between the two benchmarks.
        workspace = std::make_unique<aw::workspace::Workspace>(session);
    }
    for (auto _ : state) {
        // The file is checked closed, as when the program starts with it.
        session.project.db.reset();
        session.project.path = aw::bench::projectPath();
        if (withWorkspace && aw::session::checkProjectFile(session, session.project.path, 0) != 0) {
            state.SkipWithError("Projektprüfung meldet -1");
            break;
        }
        if (aw::session::KatalogOeffnen(session) != 0) {
            state.SkipWithError("KatalogOeffnen meldet -1");
            break;
        }
    }
    // Guards against timing an incomplete load: the catalog must hold as many entries as the
    // generator reports for this size.
    if (workspace && workspace->catalog.catalogCount() != aw::bench::projectRows()) {
        state.SkipWithError("Checkliste nicht vollständig geladen");
    }
    // Same order as in OpenProject::finish: workspace, database, then the flush that brings the
    // last messages into shown. A break out of the loop ends up here too, so the text explaining a
    // failure is still printed.
    workspace.reset();
    session.project.db.reset();
    err.flush();
    if (!shown.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(shown));
        state.SkipWithError("Meldungen beim Öffnen");
    }
    state.counters["rows"] = static_cast<double>(aw::bench::projectRows());
    state.counters["peak_mb"] = aw::bench::peakMemoryMb();
}

void BM_KatalogOeffnen(benchmark::State& state) {
    openProject(state, false);
}
BENCHMARK(BM_KatalogOeffnen)->Unit(benchmark::kMillisecond);

void BM_KatalogOeffnenMitCheckliste(benchmark::State& state) {
    openProject(state, true);
}
BENCHMARK(BM_KatalogOeffnenMitCheckliste)->Unit(benchmark::kMillisecond);

using aw::bench::OpenProject;
using aw::bench::redirectFolders;

void BM_LadeKatalogInSpeicher(benchmark::State& state) {
    OpenProject p;
    if (!p.open(aw::bench::projectPath())) {
        state.SkipWithError("Projekt nicht geöffnet");
        return;
    }
    for (auto _ : state) {
        // open has already loaded the checklist, so each iteration measures loading it again over
        // existing contents.
        p.workspace->catalog.intLadeKatalogInSpeicher();
    }
    p.finish(state, aw::bench::projectRows());
}
BENCHMARK(BM_LadeKatalogInSpeicher)->Unit(benchmark::kMillisecond);

void BM_LadeAnbieterInSpeicher(benchmark::State& state) {
    OpenProject p;
    if (!p.open(aw::bench::projectPath())) {
        state.SkipWithError("Projekt nicht geöffnet");
        return;
    }
    // The loading call takes no argument and works with this key, so it has to be set before the
    // loop. The smallest key gives the same vendor in each run.
    p.workspace->catalog.vendorKey = p.firstProfile(
        "SELECT min(KeyAnbieterBez) FROM AnbieterBezeichnung WHERE AnbTyp=?1", aw::core::VendorProfile);
    for (auto _ : state) {
        p.workspace->catalog.intLadeAnbieterInSpeicher();
    }
    p.finish(state, aw::bench::projectRows());
}
BENCHMARK(BM_LadeAnbieterInSpeicher)->Unit(benchmark::kMillisecond);

void BM_LadeAnforderungInSpeicher(benchmark::State& state) {
    OpenProject p;
    if (!p.open(aw::bench::projectPath())) {
        state.SkipWithError("Projekt nicht geöffnet");
        return;
    }
    // Set beforehand for the same reason as the vendor key; this query needs no profile type.
    p.workspace->catalog.requirementKey =
        p.firstProfile("SELECT min(KeyAnforderungBez) FROM AnforderungBezeichnung");
    for (auto _ : state) {
        p.workspace->catalog.intLadeAnforderungInSpeicher();
    }
    p.finish(state, aw::bench::projectRows());
}
BENCHMARK(BM_LadeAnforderungInSpeicher)->Unit(benchmark::kMillisecond);

// Entering checklist management builds the tree of every entry.
void BM_ChecklisteVerwalten(benchmark::State& state) {
    OpenProject p;
    if (!p.open(aw::bench::projectPath())) {
        state.SkipWithError("Projekt nicht geöffnet");
        return;
    }
    for (auto _ : state) {
        p.workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist);
    }
    // The tree has one node more than the checklist has rows, so 1000 rows give 1001 nodes. As the
    // count is taken after repeated entering, it also shows that the tree is rebuilt and not added
    // to.
    if (p.workspace->tree.count() != aw::bench::projectRows() + 1) {
        state.SkipWithError("Baum nicht vollständig");
    }
    p.finish(state, aw::bench::projectRows());
}
BENCHMARK(BM_ChecklisteVerwalten)->Unit(benchmark::kMillisecond);

// Saving the whole checklist from checklist management: every entry renumbered and written.
void BM_SaveDataKatalog(benchmark::State& state) {
    OpenProject p;
    if (!p.open(aw::bench::writableProjectPath())) {
        state.SkipWithError("Projekt nicht geöffnet");
        return;
    }
    aw::catalog::ChecklistEditor editor(p.session, *p.workspace);
    for (auto _ : state) {
        // Each save starts from a newly built tree, and building it is kept out of the measured
        // time.
        state.PauseTiming();
        p.workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist);
        state.ResumeTiming();
        if (editor.SaveDataKatalog() != 0) {
            state.SkipWithError("Speichern fehlgeschlagen");
            break;
        }
    }
    p.finish(state, aw::bench::projectRows());
}
BENCHMARK(BM_SaveDataKatalog)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Speichern unter": a compacted copy of the open project, which is opened again afterwards.
void BM_DateiSpeichernUnter(benchmark::State& state) {
    OpenProject p;
    if (!p.open(aw::bench::writableProjectPath())) {
        state.SkipWithError("Projekt nicht geöffnet");
        return;
    }
    const QString target = QDir(aw::bench::runFolder()).filePath(QStringLiteral("Kopie.awx"));
    for (auto _ : state) {
        // The previous copy is deleted outside the measured time, so every iteration writes to a
        // path where no file exists.
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        if (aw::session::CopyDatabaseFile(p.session, target) != 0) {
            state.SkipWithError("Kopie fehlgeschlagen");
            break;
        }
    }
    // Describes the copy made last; the earlier ones were removed.
    state.counters["bytes"] = static_cast<double>(QFileInfo(target).size());
    p.finish(state, aw::bench::projectRows());
}
BENCHMARK(BM_DateiSpeichernUnter)->Unit(benchmark::kMillisecond)->Iterations(3);

// All checklist rows as the in-memory checklist holds them: six texts per row.
void BM_ReadKatalogAsText(benchmark::State& state) {
    std::unique_ptr<aw::store::Database> db =
        aw::store::Database::open(aw::bench::projectPath(), false, true);
    // Declared outside the loop: clear keeps the capacity, so after the first iteration the vector
    // no longer has to grow, and mostly reading and text creation are measured.
    std::vector<std::array<QString, 6>> rows;
    for (auto _ : state) {
        rows.clear();
        // The columns are read by position, so the loop depends on their order in the table. The
        // typed variant uses the same statement; change both together, or the two are no longer
        // comparable.
        aw::store::Statement st = db->prepare("SELECT * FROM Katalog ORDER BY ToKeyKatalog, KatReihenfolge");
        while (st.step()) {
            std::array<QString, 6>& row = rows.emplace_back();
            for (int c = 0; c < 6; ++c) {
                row[static_cast<std::size_t>(c)] = st.text(c);
            }
        }
        // Makes the rows count as used, so that the compiler cannot drop the work of filling them.
        benchmark::DoNotOptimize(rows.data());
    }
    // Every iteration reads the same rows, so the size of the last result times the iterations
    // gives the total for the rate of rows per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows.size()));
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_ReadKatalogAsText)->Unit(benchmark::kMillisecond);

// The same rows with the numbers kept as numbers.
struct KatalogRow {
    // The fields follow the column order of the query, and the braces in BM_ReadKatalogTyped fill
    // them by position. Moving a field means changing the initializer too.
    qint64 key = 0;
    qint64 parent = 0;
    qint64 position = 0;
    int type = 0;
    QString text;
    QString memo;
};

void BM_ReadKatalogTyped(benchmark::State& state) {
    std::unique_ptr<aw::store::Database> db =
        aw::store::Database::open(aw::bench::projectPath(), false, true);
    std::vector<KatalogRow> rows;
    for (auto _ : state) {
        rows.clear();
        aw::store::Statement st = db->prepare("SELECT * FROM Katalog ORDER BY ToKeyKatalog, KatReihenfolge");
        while (st.step()) {
            // The cast is explicit because brace initialization does not accept a narrowing
            // conversion to int.
            rows.push_back({st.toInt(0), st.toInt(1), st.toInt(2), static_cast<int>(st.toInt(3)), st.text(4),
                            st.text(5)});
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows.size()));
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_ReadKatalogTyped)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return aw::bench::runOnProject(argc, argv, QStringLiteral("M"));
}
