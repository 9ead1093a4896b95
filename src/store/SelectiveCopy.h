#pragma once

#include <QString>

#include <functional>

namespace aw::store {

// What a copy of a project keeps: one performance profile and one requirement profile (-1 keeps
// none of that kind) with their values, the checklist unless it is emptied, the contacts unless
// they are left out, and everything else of the file.
struct CopySelection {
    long long performanceKey = -1;
    long long requirementKey = -1;
    bool emptyChecklist = false;
    bool keepContacts = true;
};

// Writes a new project file at target with the schema of the file at source and only the rows
// the selection keeps; the key counters and the file's version stay as in the source. Nothing
// that is left out is ever written, so no trace of it is in the new file. The source must not be
// held by another connection. Target must not exist; a failed copy leaves a file that the caller
// removes. poll is called now and then while the rows are copied.
void copySelected(const QString& source, const QString& target, const CopySelection& selection,
                  const std::function<void()>& poll = {});

} // namespace aw::store
