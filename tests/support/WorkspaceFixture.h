/*
 * Builds a fresh project from the template, fills it with a fixed checklist and a few profiles,
 * and opens it in a workspace. The rows are written through a separate connection before the
 * session opens the file, so the first load already sees them. Tests refer to entries through the
 * key members, which buildChecklist fills. Row positions expected by tests depend on the order in
 * which the entries are inserted there.
 */
#pragma once

#include "AppFixture.h"
#include "ChecklistBuilder.h"
#include "core/EntryCodes.h"
#include "core/ProfileTypes.h"
#include "session/ProjectOpener.h"
#include "workspace/Workspace.h"

#include <memory>

namespace aw::test {

// An open project with a small checklist:
//   1. Hardware (evaluated)          2. Software (not evaluated)
//     1.1. Server (evaluated)          2.1. Lizenzen (evaluated)
//       1.1.1. Prozessor (standard)      2.1.1. Modell (incremental): Miete
//         Intel, AMD
//       1.1.2. Gehäuse (yes/no): vorhanden
//     1.2. Netz (not evaluated)
//       1.2.1. Switch (alternative): managed, Text (no rating)
class WorkspaceFixture : public AppFixture {
protected:
    WorkspaceFixture() {
        openParameters();
        session.project.path = env.makeProject(QStringLiteral("ws.awx"));
        {
            // The handle lives only in this block, so it is gone before the session opens the same
            // file.
            auto db = store::Database::open(session.project.path, false, false);
            buildChecklist(*db);
        }
        workspace = std::make_unique<workspace::Workspace>(session);
        EXPECT_EQ(session::KatalogOeffnen(session), 0);
    }

    // Inserts each parent before its children, since a child needs the parent's key. The order
    // also decides how keys rise: Server gets a lower key than Netz, so the children of Server
    // come before those of Netz when the rows are grouped by parent key.
    void buildChecklist(store::Database& db) {
        ChecklistBuilder b(db);
        hardware = b.add(0, 1, aw::core::EntryCode::RatedChapter, QStringLiteral("1. Hardware"));
        software = b.add(0, 2, aw::core::EntryCode::UnratedChapter, QStringLiteral("2. Software"));
        server = b.add(hardware, 1, aw::core::EntryCode::RatedChapter, QStringLiteral("1.1. Server"));
        netz = b.add(hardware, 2, aw::core::EntryCode::UnratedChapter, QStringLiteral("1.2. Netz"));
        // The one entry with a memo; the others store NULL, which lets tests compare both cases.
        prozessor = b.add(server, 1, aw::core::EntryCode::StandardFeature, QStringLiteral("1.1.1. Prozessor"),
                          QStringLiteral("Erklärung"));
        gehaeuse = b.add(server, 2, aw::core::EntryCode::YesNoFeature, QStringLiteral("1.1.2. Gehäuse"));
        intel = b.add(prozessor, 1, aw::core::EntryCode::RatedValue, QStringLiteral("Intel"));
        amd = b.add(prozessor, 2, aw::core::EntryCode::RatedValue, QStringLiteral("AMD"));
        vorhanden = b.add(gehaeuse, 1, aw::core::EntryCode::RatedValue, QStringLiteral("vorhanden"));
        sw = b.add(netz, 1, aw::core::EntryCode::AlternativeFeature, QStringLiteral("1.2.1. Switch"));
        managed = b.add(sw, 1, aw::core::EntryCode::RatedValue, QStringLiteral("managed"));
        text = b.add(sw, 2, aw::core::EntryCode::TextValue, QStringLiteral("Text"));
        lizenzen = b.add(software, 1, aw::core::EntryCode::RatedChapter, QStringLiteral("2.1. Lizenzen"));
        modell = b.add(lizenzen, 1, aw::core::EntryCode::IncrementalFeature, QStringLiteral("2.1.1. Modell"));
        miete = b.add(modell, 1, aw::core::EntryCode::RatedValue, QStringLiteral("Miete"));
        requirement = b.requirementProfile(QStringLiteral("Soll"));
        // Only Intel and Miete get a requirement row. The remaining entries show which default a
        // load gives to an entry without one.
        b.requirement(requirement, intel, QStringLiteral("4"), QStringLiteral("KO"));
        b.requirement(requirement, miete, QStringLiteral("2"));
        // Beta is written before Alpha, so the order of keys and the alphabetical order of the
        // names differ.
        vendorB = b.performanceProfile(QStringLiteral("Beta GmbH"));
        vendorA = b.performanceProfile(QStringLiteral("Alpha AG"));
        // A profile of another type beside the two vendors; its key is not kept.
        b.performanceProfile(QStringLiteral("Ist"), core::ActualStateSystem);
        // Alpha rates AMD but not Intel, the processor the requirement rates, so the two profiles
        // share no rated entry.
        b.performance(vendorA, amd, QStringLiteral("1"), QStringLiteral("teilweise"));
    }

    // Tree key of a checklist entry: key 7 gives "K7".
    static QString k(qint64 key) { return QLatin1Char('K') + QString::number(key); }
    // An entry type as the workspace keeps it, and its key in the type tree of checklist management.
    static QString typeText(int code) { return QString::number(code); }
    // The other prefix keeps type keys apart from entry keys: code 9 gives "T9".
    static QString typeKey(int code) { return QLatin1Char('T') + typeText(code); }

    std::unique_ptr<workspace::Workspace> workspace;
    // Zero until buildChecklist has run; 0 is also the parent of the top-level entries, so it
    // never stands for an entry here.
    qint64 hardware = 0, software = 0, server = 0, netz = 0, prozessor = 0, gehaeuse = 0, intel = 0, amd = 0,
           vorhanden = 0, sw = 0, managed = 0, text = 0, lizenzen = 0, modell = 0, miete = 0;
    qint64 requirement = 0, vendorA = 0, vendorB = 0;
};

} // namespace aw::test
