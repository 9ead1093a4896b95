#pragma once

#include <QString>

namespace aw::session {
class ProjectSession;
}

namespace aw::store {

// Pictures stored inside the open project (table BildObjekte): a header row (Teil 0, text
// "type,length,source path") and data rows Teil 1, 2, … of at most this many bytes.
inline constexpr int PicturePartSize = 32000;

// Replaces picture `number` by the file at path; a blank path only deletes it. The old picture is
// deleted first, so a failed store (missing file: error 53) leaves none. 0 / -1 after the error
// dialog.
int BildObjektSave(session::ProjectSession& session, int number, const QString& path);

// Writes picture `number` to a new file in the temporary folder and sets outPath to it; the caller
// loads and deletes the file. -1 when the project stores no such picture (outPath is then the name
// without type) or after the error dialog.
int BildObjektLoad(session::ProjectSession& session, int number, QString& outPath);
// The same without any message: for the start picture, where a picture that cannot be read is
// simply not shown.
int BildObjektLoadQuiet(session::ProjectSession& session, int number, QString& outPath);

} // namespace aw::store
