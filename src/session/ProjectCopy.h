#pragma once

#include <QString>

namespace aw::session {

class ProjectSession;

// Writes a compacted copy of source to target. Refuses a target equal to the source; asks before
// an existing target is replaced. 0 on success, -1 otherwise.
int CopyDatabaseFileFile(ProjectSession& session, const QString& source, const QString& target);

// Copies the open project to target and reopens the open project (also when the copy failed).
int CopyDatabaseFile(ProjectSession& session, const QString& target);

// Writes to target a copy of the open project with no requirement and performance profile but
// the given ones (-1 keeps none); optionally without the checklist's rows, named after its file
// and without the contacts. What is left out is never written, so it leaves no trace in the file.
// The open project stays open.
int CopyDatabase(ProjectSession& session, const QString& target, qint64 performanceKey, qint64 requirementKey,
                 bool emptyChecklist, bool setProjectName, bool keepContacts = true);

} // namespace aw::session
