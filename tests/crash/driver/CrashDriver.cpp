// Performs one kind of write on a project and can be ended by SIGKILL at its n-th write, truncate,
// sync or delete of a file, counted through an SQLite VFS that wraps the system's one. Without a
// kill point it prints how many such steps the write took.
//
//   aw-crashwrite KIND PROJECT [FILE]     AW_KILL_AT=n (0 or unset: run to the end)

#include "app/Startup.h"
#include "base/Error.h"
#include "catalog/ChecklistEditor.h"
#include "cli/ConsoleUi.h"
#include "contacts/Contacts.h"
#include "exchange/ExcelImport.h"
#include "exchange/VendorFiles.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileSelection.h"
#include "profiles/ProfileStore.h"
#include "session/ProjectCopy.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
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

sqlite3_vfs* system = nullptr;
sqlite3_vfs killing;
long steps = 0;
long killAt = 0;

void step() {
    if (++steps == killAt) {
        std::raise(SIGKILL);
    }
}

struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

int xClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    step();
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    step();
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    step();
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int lock) {
    return real(f)->pMethods->xLock(real(f), lock);
}
int xUnlock(sqlite3_file* f, int lock) {
    return real(f)->pMethods->xUnlock(real(f), lock);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

const sqlite3_io_methods methods = {1,
                                    xClose,
                                    xRead,
                                    xWrite,
                                    xTruncate,
                                    xSync,
                                    xFileSize,
                                    xLock,
                                    xUnlock,
                                    xCheckReservedLock,
                                    xFileControl,
                                    xSectorSize,
                                    xDeviceCharacteristics,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = system->xOpen(system, name, file->real, flags, outFlags);
    file->base.pMethods = rc == SQLITE_OK && file->real->pMethods ? &methods : nullptr;
    return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    step();
    return system->xDelete(system, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return system->xAccess(system, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return system->xFullPathname(system, name, size, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) {
    return system->xDlOpen(system, name);
}
void xDlError(sqlite3_vfs*, int size, char* out) {
    system->xDlError(system, size, out);
}
void (*xDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return system->xDlSym(system, handle, symbol);
}
void xDlClose(sqlite3_vfs*, void* handle) {
    system->xDlClose(system, handle);
}
int xRandomness(sqlite3_vfs*, int size, char* out) {
    return system->xRandomness(system, size, out);
}
int xSleep(sqlite3_vfs*, int microseconds) {
    return system->xSleep(system, microseconds);
}
int xCurrentTime(sqlite3_vfs*, double* out) {
    return system->xCurrentTime(system, out);
}
int xGetLastError(sqlite3_vfs*, int size, char* out) {
    return system->xGetLastError(system, size, out);
}

void installKillingVfs() {
    system = sqlite3_vfs_find(nullptr);
    std::memset(&killing, 0, sizeof killing);
    killing.iVersion = 1;
    killing.szOsFile = static_cast<int>(sizeof(File)) + system->szOsFile;
    killing.mxPathname = system->mxPathname;
    killing.zName = "aw-kill";
    killing.xOpen = xOpen;
    killing.xDelete = xDelete;
    killing.xAccess = xAccess;
    killing.xFullPathname = xFullPathname;
    killing.xDlOpen = xDlOpen;
    killing.xDlError = xDlError;
    killing.xDlSym = xDlSym;
    killing.xDlClose = xDlClose;
    killing.xRandomness = xRandomness;
    killing.xSleep = xSleep;
    killing.xCurrentTime = xCurrentTime;
    killing.xGetLastError = xGetLastError;
    sqlite3_vfs_register(&killing, 1);
}

// The first chapter without sub-chapters below the node.
aw::workspace::TreeNode* firstChapter(aw::workspace::TreeNode* node) {
    while (node && node->hasChildren() && node->child()->hasChildren()) {
        node = node->child();
    }
    return node ? node->child() : nullptr;
}

int perform(const QString& kind, aw::session::ProjectSession& session, const QString& file) {
    using namespace aw;
    namespace Mode = workspace::Mode;
    workspace::Workspace ws(session);
    profiles::EntryGrid grid(session, ws, std::make_shared<profiles::FixedTextMeasure>());
    grid.setGridWidth(15000);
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
        if (s.createButton().visible && !s.name().isEmpty()) {
            s.create();
        } else if (!s.entries().empty()) {
            s.doubleClick(0);
        } else {
            s.cancel();
        }
    };
    ws.hooks.chooseProfile = [&](workspace::ProfileRequest) {
        workspace::ProfileChoice choice;
        choice.key = selection.lngBezeichnungDoIt(db, profiles::SelectionMode::ImportTarget, choice.name);
        return choice;
    };
    if (kind == u"requirement-chapter" || kind == u"performance-chapter") {
        const bool requirement = kind == u"requirement-chapter";
        ws.presetProfile = {1, QStringLiteral("Profil")};
        if (ws.AnforderungsprofilDoIt(requirement ? Mode::RequirementEntry : Mode::PerformanceEntry) != 0) {
            return 3;
        }
        workspace::TreeNode* chapter = firstChapter(ws.tree.firstNode());
        if (!chapter) {
            return 3;
        }
        ws.tree.select(chapter);
        ws.treAnf_NodeClick(chapter);
        for (int r = 1; r < static_cast<int>(grid.gridInfo().size()); ++r) {
            if (!grid.gridInfo()[static_cast<size_t>(r)].key.isEmpty()) {
                grid.gridInfo()[static_cast<size_t>(r)].value = QStringLiteral("1");
                ws.grid.setText(r, ws.gridSettings.columnNumber, QStringLiteral("nach dem Absturz?"));
            }
        }
        ws.setDataChanged(true);
        ws.SaveData();
        return 0;
    }
    const profiles::ProfileSource performance = profiles::ProfileSource::performance(profiles::VendorProfile);
    if (kind == u"profile-copy") {
        return profiles::ProfileStore::copy(db, performance, 1, QStringLiteral("Kopie")) > 0 ? 0 : 3;
    }
    if (kind == u"profile-delete") {
        profiles::ProfileStore::remove(db, performance, 1);
        return 0;
    }
    if (kind == u"questionnaire-import") {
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
        workspace::TreeNode* first = ws.tree.firstNode()->child();
        ws.tree.select(first);
        ws.treAnf_NodeClick(first);
        contacts.setField(0, QStringLiteral("Firma nach dem Absturz"));
        contacts.setField(8, QStringLiteral("Bemerkung\r\nin zwei Zeilen"));
        ws.SaveData();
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
        std::swap(root->children[0], root->children[1]);
        root->children[0]->row = 0;
        root->children[1]->row = 1;
        return editor.SaveDataKatalog() == 0 ? 0 : 3;
    }
    if (kind == u"save-as") {
        return session::CopyDatabaseFile(session, file) == 0 ? 0 : 3;
    }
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

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "Aufruf: aw-crashwrite ART PROJEKT [DATEI]\n");
        return 2;
    }
    killAt = std::atol(qgetenv("AW_KILL_AT").constData());
    installKillingVfs();
    QTextStream err(stderr);
    aw::cli::ConsoleUi ui(err);
    // "Kontakt speichern?" and the like are answered Yes: the write is what is tested.
    ui.answerYes = true;
    aw::session::ProjectSession session(ui);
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
        code = perform(arguments[1], session,
                       arguments.size() > 3 ? QFileInfo(arguments[3]).absoluteFilePath() : QString());
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 3;
    }
    err.flush();
    std::printf("%ld\n", steps);
    return code;
}
