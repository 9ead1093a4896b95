#pragma once

#include <QString>

namespace aw::session {
class ProjectSession;
}

namespace aw::store {

// Writes a compacted copy of source to target. Refuses a target equal to the source; asks before
// an existing target is replaced. 0 on success, -1 otherwise.
int CopyDatabaseFileFile(session::ProjectSession& session, const QString& source, const QString& target);

// Copies the open project to target and reopens the open project (also when the copy failed).
int CopyDatabaseFile(session::ProjectSession& session, const QString& target);

// Copies the open project to target and then removes from the copy every requirement and
// performance profile but the given ones (-1 keeps none); optionally empties the checklist and
// names the copy after its file. The open project stays open.
int CopyDatabase(session::ProjectSession& session, const QString& target, qint64 performanceKey, qint64 requirementKey,
                 bool emptyChecklist, bool setProjectName);

// "Speichern unter": asks for the target, copies, and offers to go on with the copy.
// -1 when nothing was saved.
int SaveProjectAs(session::ProjectSession& session);

} // namespace aw::store
