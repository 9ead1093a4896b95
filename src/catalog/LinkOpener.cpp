/*
 * Settles on one link line and hands its completed target to the desktop. openMemoLinks turns a
 * stored memo into lines for LinkOeffnen, which runs under the error guard and ends in openLine.
 */
#include "catalog/LinkOpener.h"

#include "base/Guard.h"
#include "catalog/Memo.h"
#include "session/ProjectSession.h"

#include <QCoreApplication>

namespace aw::catalog {

LinkOpener::LinkOpener(session::ProjectSession& session) : m_session(session) {}

void LinkOpener::LinkOeffnen(const QStringList& lines) {
    base::guarded(m_session.errors, "frmLink.LinkOeffnen", [this, &lines] {
        if (lines.isEmpty()) {
            return;
        }
        if (lines.size() == 1) {
            openLine(lines.first());
            return;
        }
        const QStringList offered = sortedLinkLines(lines);
        // The index returned counts in the sorted list, so it is looked up in offered and not in
        // lines: for the lines "b" and "A", index 0 means "A". An unset chooser or an index out of
        // range opens nothing.
        const int chosen = chooseLine ? chooseLine(offered) : -1;
        if (chosen >= 0 && chosen < offered.size()) {
            openLine(offered.at(chosen));
        }
    });
}

void LinkOpener::openMemoLinks(const QString& memo) {
    LinkOeffnen(memoLinkLines(memo));
}

int LinkOpener::openLine(const QString& line) {
    const QString target = splitLinkLine(line).target;
    if (target.isEmpty()) {
        m_session.ui.message(QCoreApplication::translate("LinkOpener", "Kein Link angegeben."),
                             base::MessageIcon::Warning);
        return -1;
    }
    const QString expanded = expandProjectFolder(target, m_session.project.folder);
    // The window comes up restored, as the desktop's program chooses.
    return hasProgram ? desktop::openDocument(m_session, expanded, false, hasProgram)
                      : desktop::openDocument(m_session, expanded, false);
}

} // namespace aw::catalog
