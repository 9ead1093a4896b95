// Performs one kind of write on a project and can be ended by SIGKILL at its n-th write, truncate,
// sync or delete of a file, counted through an SQLite VFS that wraps the system's one. Without a
// kill point it prints how many such steps the write took.
//
//   aw-crashwrite KIND PROJECT [FILE]     AW_KILL_AT=n (0 or unset: run to the end)

#include "FileHook.h"
#include "app/Startup.h"
#include "base/Error.h"
#include "catalog/ChecklistEditor.h"
#include "catalog/StructureChange.h"
#include "cli/ConsoleUi.h"
#include "contacts/Contacts.h"
#include "core/ParameterKeys.h"
#include "exchange/ExcelImport.h"
#include "exchange/VendorFiles.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileSelection.h"
#include "profiles/ProfileStore.h"
#include "session/ProjectCopy.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "settings/ProjectOptions.h"
#include "store/Pictures.h"
#include "workspace/Mode.h"
#include "workspace/NodeTree.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Counted up by the file hook in main, set back to 0 once the parameters are open, and printed at
// the end of a full run.
long steps = 0;
// With 0 the kill never comes: the hook counts before it compares, so the first step is already
// number 1.
long killAt = 0;

// The first chapter without sub-chapters below the node.
aw::workspace::TreeNode* firstChapter(aw::workspace::TreeNode* node) {
    // Goes down along first children while the first child has children of its own. With root, A
    // below it and the leaf B below A, it moves on to A, stops there because B has none, and
    // returns B. A null node gives null.
    while (node && node->hasChildren() && node->child()->hasChildren()) {
        node = node->child();
    }
    return node ? node->child() : nullptr;
}

// Carries out the write called kind through the same classes the program uses, without a window.
// The workspace, grid and profile selection are set up first, then the project is opened, then one
// branch runs and returns. The result becomes the exit code: 0 for done, 3 when a step was refused
// or its nodes were not found, 2 for an unknown kind.
int perform(const QString& kind, aw::session::ProjectSession& session, const QString& file) {
    using namespace aw;
    namespace Mode = workspace::Mode;
    workspace::Workspace ws(session);
    profiles::EntryGrid grid(session, ws, std::make_shared<profiles::FixedTextMeasure>());
    grid.setGridWidth(15000);
    // Both entry modes share one grid, so the chapter branch below can fill grid whichever of the
    // two it enters.
    for (int mode : {Mode::RequirementEntry, Mode::PerformanceEntry}) {
        ws.setHandler(mode, &grid);
    }
    if (session::KatalogOeffnen(session, false) != 0) {
        return 3;
    }
    store::Database& db = session.projectDb();
    profiles::ProfileSelection selection(session);
    // The selection takes the first profile listed, or creates one with the proposed name.
    selection.show = [](profiles::ProfileSelection& s) {
        // Creating comes first and needs both a visible button and a proposed name; otherwise the
        // first entry is taken. Cancelling on an empty list gives the selection an answer in that
        // case too, as nobody is there to close it.
        if (s.createButton().visible && !s.name().isEmpty()) {
            s.create();
        } else if (!s.entries().empty()) {
            s.doubleClick(0);
        } else {
            s.cancel();
        }
    };
    // Answers the workspace's question for a profile through the scripted selection above. The
    // lambda holds selection and db by reference, so it may be called only while perform is
    // running.
    ws.hooks.chooseProfile = [&](workspace::ProfileRequest) {
        workspace::ProfileChoice choice;
        choice.key = selection.chooseProfile(db, profiles::SelectionMode::ImportTarget, choice.name);
        return choice;
    };
    if (kind == u"requirement-chapter" || kind == u"performance-chapter") {
        const bool requirement = kind == u"requirement-chapter";
        // Set before the mode is entered, so that profile 1 is already named when
        // AnforderungsprofilDoIt runs.
        ws.presetProfile = {1, QStringLiteral("Profil")};
        if (ws.AnforderungsprofilDoIt(requirement ? Mode::RequirementEntry : Mode::PerformanceEntry) != 0) {
            return 3;
        }
        workspace::TreeNode* chapter = firstChapter(ws.tree.firstNode());
        if (!chapter) {
            return 3;
        }
        ws.tree.select(chapter);
        ws.showNode(chapter);
        // Row 0 is passed over, and so are rows without a key. The value goes into the grid's own
        // record and the remark into the visible cell, so both places hold new content when saving
        // starts.
        for (int r = 1; r < static_cast<int>(grid.gridInfo().size()); ++r) {
            if (!grid.gridInfo()[static_cast<size_t>(r)].key.isEmpty()) {
                grid.gridInfo()[static_cast<size_t>(r)].value = QStringLiteral("1");
                ws.grid.setText(r, ws.gridSettings.columnNumber, QStringLiteral("nach dem Absturz?"));
            }
        }
        // The cells were filled directly and not by typing, so the change is reported by hand
        // before SaveData is called.
        ws.setDataChanged(true);
        ws.SaveData();
        return 0;
    }
    const profiles::ProfileSource performance = profiles::ProfileSource::performance(profiles::VendorProfile);
    if (kind == u"profile-copy") {
        // Only a result above zero counts as a finished copy; zero or less ends with code 3.
        return profiles::ProfileStore::copy(db, performance, 1, QStringLiteral("Kopie")) > 0 ? 0 : 3;
    }
    if (kind == u"profile-delete") {
        profiles::ProfileStore::remove(db, performance, 1);
        return 0;
    }
    if (kind == u"questionnaire-import") {
        // The summary callback is replaced by an empty one, so the import goes on to its end
        // without showing anything.
        exchange::ExcelImport import(session, ws, grid);
        import.showSummary = [](const QString&, const QString&){};
        return import.importWorkbook(file) == exchange::ExcelImport::Outcome::Imported ? 0 : 3;
    }
    if (kind == u"contact-save") {
        contacts::ContactsMode contacts(session, ws);
        if (ws.AnforderungsprofilDoIt(Mode::Contacts) != 0 || !ws.tree.firstNode() ||
            !ws.tree.firstNode()->hasChildren()) {
            return 3;
        }
        // The first contact is selected and shown before its fields are set, so the edits belong
        // to an existing entry and not to a new one.
        workspace::TreeNode* first = ws.tree.firstNode()->child();
        ws.tree.select(first);
        ws.showNode(first);
        contacts.setField(0, QStringLiteral("Firma nach dem Absturz"));
        // The line break inside the text makes the save carry a remark of more than one line.
        contacts.setField(8, QStringLiteral("Bemerkung\r\nin zwei Zeilen"));
        ws.SaveData();
        // A contact still marked as changed after SaveData was not written, which counts as
        // failure.
        return contacts.contactChanged() ? 3 : 0;
    }
    if (kind == u"checklist-save") {
        // The first two chapters change places: every number below them is written anew.
        catalog::ChecklistEditor editor(session, ws);
        if (ws.AnforderungsprofilDoIt(Mode::Checklist) != 0 || !ws.tree.firstNode() ||
            ws.tree.firstNode()->children.size() < 2) {
            return 3;
        }
        workspace::TreeNode* root = ws.tree.firstNode();
        // Swapping the pointers changes only the order in the list. Each node also carries its
        // row, so both are set to the new places; otherwise list and rows would contradict each
        // other when the checklist is saved.
        std::swap(root->children[0], root->children[1]);
        root->children[0]->row = 0;
        root->children[1]->row = 1;
        return editor.SaveDataKatalog() == 0 ? 0 : 3;
    }
    if (kind == u"structure-change") {
        // The level below the root is rebuilt from copies of its entries (new keys for all).
        catalog::ChecklistEditor editor(session, ws);
        if (ws.AnforderungsprofilDoIt(Mode::Checklist) != 0 || !ws.tree.firstNode()) {
            return 3;
        }
        ws.viewTab[1] = 1;
        // Confirms the change in place of the user. It must be set before cmdSonst_Click below,
        // which starts the structure change.
        editor.showStructureChange = [](catalog::StructureChange& change) {
            change.confirm();
            return true;
        };
        workspace::TreeNode* root = ws.tree.firstNode();
        ws.tree.select(root);
        ws.showNode(root);
        // The click hands back no result to test here. The crash test notices a change that did
        // not happen, because it requires the project's state to differ after a full run.
        editor.cmdSonst_Click(1);
        return 0;
    }
    if (kind == u"options-save") {
        namespace Key = core::ProjectParameter;
        settings::ProjectOptions options(session);
        if (options.LadeProjektEigenschaften() != 0) {
            return 3;
        }
        options.setText(Key::ProjectName, QStringLiteral("Nach dem Absturz"));
        options.setText(Key::Title, QStringLiteral("Titel nach dem Absturz"));
        options.setText(Key::FirstContact, QStringLiteral("Firma nach dem Absturz"));
        return options.SpeichereProjektEigenschaften() == 0 ? 0 : 3;
    }
    if (kind == u"picture-load") {
        return store::BildObjektSave(session.errors, db, 1, file) == 0 ? 0 : 3;
    }
    if (kind == u"save-as") {
        return session::CopyDatabaseFile(session, file) == 0 ? 0 : 3;
    }
    // The two kinds that remain both work with vendor files and share this object.
    exchange::VendorFiles files(session, ws, selection);
    if (kind == u"vendor-import") {
        return files.InsertAnbieter(file, -1) == 0 ? 0 : 3;
    }
    if (kind == u"vendor-copy") {
        return files.saveVendorFile(file, 2, 1) == 0 ? 0 : 3;
    }
    return 2;
}

} // namespace

// Sets up the hook, then the session, opens the parameter database and hands the project to
// perform. Exit code 2 means too few arguments or an unknown kind, 3 a refusal or an exception.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "Aufruf: aw-crashwrite ART PROJEKT [DATEI]\n");
        return 2;
    }
    // An unset variable gives an empty text, which atol turns into 0, the value for running to the
    // end.
    killAt = std::atol(qgetenv("AW_KILL_AT").constData());
    // Installed before the first database is opened. SIGKILL cannot be caught, so no destructor,
    // rollback or flush runs after it, and the files stay just as the steps so far left them.
    aw::test::setFileHook([](aw::test::FileStep, const char*) {
        if (++steps == killAt) {
            std::raise(SIGKILL);
        }
        return SQLITE_OK;
    });
    QTextStream err(stderr);
    aw::cli::ConsoleUi ui(err);
    // "Kontakt speichern?" and the like are answered Yes: the write is what is tested.
    ui.answerYes = true;
    aw::session::ProjectSession session(ui);
    // A request to end the program becomes an exception thrown through the code that asked for it.
    session.terminate = [] { throw aw::ProgramEnded(); };
    int code = 1;
    try {
        if (aw::app::openParameterDatabase(session) != 0) {
            return 3;
        }
        session.programParameters.load(*session.paramDb);
        session.project.path = QFileInfo(arguments[2]).absoluteFilePath();
        // Only the writes of the operation count, not opening the parameters.
        steps = 0;
        // Paths are made absolute, so they do not depend on the working directory later on. Kinds
        // that need no file get an empty text.
        code = perform(arguments[1], session,
                       arguments.size() > 3 ? QFileInfo(arguments[3]).absoluteFilePath() : QString());
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 3;
    }
    err.flush();
    // Standard output carries nothing but this number, because the crash test reads the whole
    // output as one integer; messages go to standard error.
    std::printf("%ld\n", steps);
    return code;
}
