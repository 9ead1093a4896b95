#pragma once

#include <QString>

namespace aw::session {

class ProjectSession;

// Writes a compacted copy of source to target. Refuses a target equal to the source; asks before
// an existing target is replaced. 0 on success, -1 otherwise.
int CopyDatabaseFileFile(ProjectSession& session, const QString& source, const QString& target);

// Copies the open project to target and reopens the open project (also when the copy failed).
int CopyDatabaseFile(ProjectSession& session, const QString& target);

// Copies the open project to target and then removes from the copy every requirement and
// performance profile but the given ones (-1 keeps none); optionally empties the checklist, names
// the copy after its file and removes the contacts. What is removed leaves no trace in the file.
// The open project stays open.
int CopyDatabase(ProjectSession& session, const QString& target, qint64 performanceKey, qint64 requirementKey,
                 bool emptyChecklist, bool setProjectName, bool keepContacts = true);

} // namespace aw::session
