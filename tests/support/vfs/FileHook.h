#pragma once

#include <functional>

namespace aw::test {

// What SQLite is about to do to a file.
enum class FileStep { Write, Truncate, Sync, Delete };

// Puts a VFS around the system's one as SQLite's default, once per process; connections opened
// after that go through it. Every write, truncate, sync and delete asks the hook first: SQLITE_OK
// lets it happen, any other code is the step's result without touching the file. path is the file
// SQLite names (empty for its temporary files). An empty hook lets everything through.
using FileHook = std::function<int(FileStep step, const char* path)>;
void setFileHook(FileHook hook);

} // namespace aw::test
