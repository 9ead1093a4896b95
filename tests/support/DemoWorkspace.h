/*
 * Copies the demo project into the test's temporary folder and builds the workspace, entry grid,
 * checklist editor, contacts, analysis and export around the inherited session. The workspace
 * comes first because the other parts are constructed with a reference to it. After opening, a
 * test switches modes with enter and imitates a click in the tree with click. With openNow false
 * the pointers stay null until the test calls openDemo itself.
 */
#pragma once

#include "AppFixture.h"
#include "catalog/ChecklistEditor.h"
#include "contacts/Contacts.h"
#include "evaluation/ComparisonAnalysis.h"
#include "exchange/ExcelExport.h"
#include "profiles/EntryGrid.h"
#include "session/ProjectOpener.h"
#include "workspace/Mode.h"
#include "workspace/NodeTree.h"
#include "workspace/Workspace.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

namespace aw::test {

// A copy of the demo project of the installation data with the workspace wired as the program
// wires it. The project opens when the fixture is made, or later with openDemo() after its file
// was prepared.
class DemoWorkspace : public AppFixture {
protected:
    explicit DemoWorkspace(bool openNow = true) {
        openParameters();
        const QString folder = env.path(QStringLiteral("Projekte"));
        QDir().mkpath(folder);
        session.project.path = folder + QStringLiteral("/Demo-Auswahl.awx");
        QFile::copy(TestEnvironment::shareFolder() + QStringLiteral("/Demo-Auswahl.awx"),
                    session.project.path);
        // A copied file takes over the permissions of its source, which may be read-only, so write
        // access is set explicitly.
        QFile(session.project.path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (openNow) {
            openDemo();
        }
    }

    void openDemo() {
        namespace Mode = workspace::Mode;
        workspace = std::make_unique<workspace::Workspace>(session);
        entryGrid = std::make_unique<profiles::EntryGrid>(session, *workspace,
                                                          std::make_shared<profiles::FixedTextMeasure>());
        entryGrid->setGridWidth(15000);
        // One grid serves all three modes; the workspace gets a plain pointer while entryGrid
        // keeps the ownership.
        for (int mode : {Mode::RequirementEntry, Mode::PerformanceEntry, Mode::PerformanceView}) {
            workspace->setHandler(mode, entryGrid.get());
        }
        editor = std::make_unique<catalog::ChecklistEditor>(session, *workspace);
        editor->showPreview = [this](workspace::TreeNode& node) {
            entryGrid->inttreAnf_NodeClickErfassung(node, 0);
        };
        contacts = std::make_unique<contacts::ContactsMode>(session, *workspace);
        analysis = std::make_unique<evaluation::ComparisonAnalysis>(
            session, *workspace, std::make_shared<profiles::FixedTextMeasure>());
        // Every key counts as selected, so no comparison depends on a prior selection.
        analysis->isSelected = [](qint64) { return true; };
        // EXPECT instead of ASSERT lets the export below still be created when opening fails.
        EXPECT_EQ(session::KatalogOeffnen(session), 0);
        exporter = std::make_unique<exchange::ExcelExport>(session, *workspace, *entryGrid);
        exporter->contactList = [this] { return &std::as_const(*contacts).list(); };
    }

    // Supplies the profile both as preset and through the chooser hook, so either way leads to the
    // same key. An ASSERT that fails here ends only this method, not the calling test.
    void enter(int mode, qint64 profile) {
        const workspace::ProfileChoice choice{profile, QStringLiteral("Profil")};
        workspace->presetProfile = choice;
        // Captured by value, since the hook stays in place after this call has returned.
        workspace->hooks.chooseProfile = [choice](workspace::ProfileRequest) { return choice; };
        ASSERT_EQ(workspace->AnforderungsprofilDoIt(mode), 0);
    }
    void click(const QString& key) {
        workspace::TreeNode* node = workspace->tree.find(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        workspace->tree.select(node);
        workspace->showNode(node);
    }

    // Declared first and therefore destroyed last, after the objects that were built with a
    // reference to it.
    std::unique_ptr<workspace::Workspace> workspace;
    std::unique_ptr<profiles::EntryGrid> entryGrid;
    std::unique_ptr<catalog::ChecklistEditor> editor;
    std::unique_ptr<contacts::ContactsMode> contacts;
    std::unique_ptr<evaluation::ComparisonAnalysis> analysis;
    std::unique_ptr<exchange::ExcelExport> exporter;
};

} // namespace aw::test
