#pragma once

#include "store/Database.h"

#include <QString>

#include <array>
#include <memory>

namespace aw::store {

// Access restrictions of a project (project parameters 513 to 515).
struct Permissions {
    bool performanceProfilesBarred = false; // 513: "&Verwalten" of performance profiles disabled
    bool checklistBarred = false;           // 514: checklist management disabled
    bool picturesHidden = false;            // 515: "&Bildverwaltung" hidden
};

// The open project: its exclusive connection and what opening it read into memory.
struct Project {
    std::unique_ptr<Database> db;
    QString path;   // full path of the project file
    QString folder; // path up to and including the last separator
    QString name;   // project parameter 2
    // Text colours of the five requirement options, platform colour numbers (red in the low byte).
    std::array<qint64, 5> optionColours{};
    Permissions permissions;
    int ratingSystem = 2;
    int decimals = 0;
    // Counts the opens of project files in this run: what was built from one project is told apart
    // from the next, even when both have the same path.
    quint64 openCount = 0;

    bool isOpen() const { return db != nullptr; }
};

} // namespace aw::store
