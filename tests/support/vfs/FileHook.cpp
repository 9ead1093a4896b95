/*
 * Wraps SQLite's default VFS in one that forwards every call, asking a hook before writes,
 * truncates, syncs and deletes. Each open file is a File record with the system's own file object
 * directly behind it in the same memory, and the I/O methods reach the real file through that
 * record. The wrapped VFS, its replacement and the hook are shared by the whole process without a
 * lock, so change the hook only while no other thread uses SQLite.
 */
#include "FileHook.h"

#include <sqlite3.h>

#include <cstring>

namespace aw::test {

namespace {

// Null until install has run, which makes it the mark for "already installed" as well.
sqlite3_vfs* system = nullptr;
// Static because SQLite keeps the pointer to a registered VFS instead of copying the structure.
sqlite3_vfs hooked;
FileHook currentHook;

// Without a hook each step is allowed. A null path, which SQLite uses for temporary files, reaches
// the hook as an empty string.
int ask(FileStep step, const char* path) {
    return currentHook ? currentHook(step, path ? path : "") : SQLITE_OK;
}

// base has to stay the first member: SQLite knows only the sqlite3_file pointer, and the casts
// below turn that address back into a File.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    const char* path;
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}
const char* pathOf(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->path;
}

// Closes the real file only; the memory of both objects belongs to SQLite.
int xClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
// When the hook returns SQLITE_FULL, for example, SQLite sees a full disk while the file keeps its
// old content. Truncate, sync and delete follow the same pattern.
int xWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    const int rc = ask(FileStep::Write, pathOf(f));
    return rc != SQLITE_OK ? rc : real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    const int rc = ask(FileStep::Truncate, pathOf(f));
    return rc != SQLITE_OK ? rc : real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    const int rc = ask(FileStep::Sync, pathOf(f));
    return rc != SQLITE_OK ? rc : real(f)->pMethods->xSync(real(f), flags);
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

// Version 1 ends at xDeviceCharacteristics, so SQLite does not call the null entries for shared
// memory and memory mapping. All file content therefore passes through xRead and xWrite.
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
    // The system's file object starts right behind the File record. With three 8-byte pointers the
    // record takes 24 bytes, so the real object begins at offset 24; szOsFile in install reserves
    // the room for both.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // SQLite keeps the name valid until the file is closed.
    file->path = name;
    const int rc = system->xOpen(system, name, file->real, flags, outFlags);
    // SQLite calls xClose only when pMethods is set, so a failed open must leave it null.
    file->base.pMethods = rc == SQLITE_OK && file->real->pMethods ? &methods : nullptr;
    return rc;
}
// With a rollback journal in delete mode, removing the journal is what completes a commit, so a
// hook can make a transaction fail at this very point.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    const int rc = ask(FileStep::Delete, name);
    return rc != SQLITE_OK ? rc : system->xDelete(system, name, syncDir);
}
// This and the following functions pass system instead of the received VFS, because the real
// implementation expects its own structure.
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

void install() {
    // A second pass would find the hooked VFS as the default and make it forward to itself without
    // end.
    if (system) {
        return;
    }
    system = sqlite3_vfs_find(nullptr);
    std::memset(&hooked, 0, sizeof hooked);
    hooked.iVersion = 1;
    // SQLite allocates this many bytes per file: the File record plus whatever the system's VFS
    // needs for its own.
    hooked.szOsFile = static_cast<int>(sizeof(File)) + system->szOsFile;
    hooked.mxPathname = system->mxPathname;
    hooked.zName = "aw-hooked";
    hooked.xOpen = xOpen;
    hooked.xDelete = xDelete;
    hooked.xAccess = xAccess;
    hooked.xFullPathname = xFullPathname;
    hooked.xDlOpen = xDlOpen;
    hooked.xDlError = xDlError;
    hooked.xDlSym = xDlSym;
    hooked.xDlClose = xDlClose;
    hooked.xRandomness = xRandomness;
    hooked.xSleep = xSleep;
    hooked.xCurrentTime = xCurrentTime;
    hooked.xGetLastError = xGetLastError;
    // The 1 makes it the default, so code that opens a database without naming a VFS gets the
    // hooked one.
    sqlite3_vfs_register(&hooked, 1);
}

} // namespace

// The hook is looked up at each step, so a new one also applies to files already open through this
// VFS. An empty hook ends the interference, but the VFS stays registered.
void setFileHook(FileHook hook) {
    install();
    currentHook = std::move(hook);
}

} // namespace aw::test
