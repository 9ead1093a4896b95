/*
 * Measures building the entry table of one chapter and saving it, each for requirement and
 * performance entry. ChapterEntry brings project, grid and chapter into the same starting state
 * for both. buildGrid then clicks the chapter in every iteration, while saveChapter clicks it once
 * before the loop and times only the saving. Opening and closing the project stay outside the
 * timed loops.
 */
#include "BenchProject.h"
#include "core/ProfileTypes.h"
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

// The project open in requirement (0) or performance entry (1) with its first profile, and the grid
// of its first lowest chapter (200 features with 800 values in the large project). Saving writes
// into a copy of the project.
struct ChapterEntry {
    // Declared before grid and therefore destroyed after it, as the grid is constructed with this
    // project's session and workspace.
    aw::bench::OpenProject project;
    std::unique_ptr<aw::profiles::EntryGrid> grid;
    // Borrowed from the workspace's tree, so it must not be used once finish has released the
    // workspace.
    aw::workspace::TreeNode* chapter = nullptr;

    bool open(int mode, bool writes) {
        if (!project.open(writes ? aw::bench::writableProjectPath() : aw::bench::projectPath())) {
            return false;
        }
        aw::workspace::Workspace& ws = *project.workspace;
        // Taking the smallest key selects the same profile in each run. Only the vendor query has
        // a parameter, so only that call passes a profile type.
        const qint64 profile =
            mode == aw::workspace::Mode::RequirementEntry
                ? project.firstProfile("SELECT min(KeyAnforderungBez) FROM AnforderungBezeichnung")
                : project.firstProfile("SELECT min(KeyAnbieterBez) FROM AnbieterBezeichnung WHERE AnbTyp=?1",
                                       aw::core::VendorProfile);
        ws.presetProfile = {profile, QStringLiteral("Profil")};
        grid = std::make_unique<aw::profiles::EntryGrid>(project.session, ws,
                                                         std::make_shared<aw::profiles::FixedTextMeasure>());
        grid->setGridWidth(14000);
        if (ws.AnforderungsprofilDoIt(mode) != 0 || !ws.tree.firstNode() || !ws.tree.firstNode()->child()) {
            return false;
        }
        // Starts below the first node, which the check above has shown to have a child, and
        // follows first children down to a node without any.
        chapter = ws.tree.firstNode()->child();
        while (chapter->child()) {
            chapter = chapter->child();
        }
        return true;
    }
};

void buildGrid(benchmark::State& state, int mode) {
    ChapterEntry entry;
    if (!entry.open(mode, false)) {
        state.SkipWithError("Projekt nicht geöffnet");
        return;
    }
    for (auto _ : state) {
        if (entry.grid->inttreAnf_NodeClickErfassung(*entry.chapter, 0) != 0) {
            state.SkipWithError("Tabelle nicht aufgebaut");
            break;
        }
    }
    // Has to be read before finish, which destroys the workspace and its grid.
    state.counters["grid_rows"] = entry.project.workspace->grid.rows();
    entry.project.finish(state, aw::bench::projectRows());
}

void BM_GridAnforderung(benchmark::State& state) {
    buildGrid(state, aw::workspace::Mode::RequirementEntry);
}
BENCHMARK(BM_GridAnforderung)->Unit(benchmark::kMillisecond);

void BM_GridAnbieter(benchmark::State& state) {
    buildGrid(state, aw::workspace::Mode::PerformanceEntry);
}
BENCHMARK(BM_GridAnbieter)->Unit(benchmark::kMillisecond);

// Saving the shown chapter: one row per value, updated in place after the first run.
void saveChapter(benchmark::State& state, int mode) {
    ChapterEntry entry;
    // The chapter is set only by a successful open, so the order of the two conditions matters.
    // The click fills the table that the loop then saves.
    if (!entry.open(mode, true) || entry.grid->inttreAnf_NodeClickErfassung(*entry.chapter, 0) != 0) {
        state.SkipWithError("Projekt nicht geöffnet");
        return;
    }
    for (auto _ : state) {
        if (mode == aw::workspace::Mode::RequirementEntry) {
            entry.grid->SaveDataAnforderung();
        } else {
            entry.grid->SaveDataAnbieter();
        }
    }
    entry.project.finish(state, aw::bench::projectRows());
}

void BM_SaveDataAnforderung(benchmark::State& state) {
    saveChapter(state, aw::workspace::Mode::RequirementEntry);
}
BENCHMARK(BM_SaveDataAnforderung)->Unit(benchmark::kMillisecond);

void BM_SaveDataAnbieter(benchmark::State& state) {
    saveChapter(state, aw::workspace::Mode::PerformanceEntry);
}
BENCHMARK(BM_SaveDataAnbieter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return aw::bench::runOnProject(argc, argv, QStringLiteral("M"));
}
