#pragma once

#include "desktop/ShellOpen.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace aw::session {
class ProjectSession;
}

namespace aw::catalog {

// Opens the links of an entry (`LinkOeffnen` of the link window): one link at once, of several the
// one the user chooses in the link window.
class LinkOpener final {
public:
    explicit LinkOpener(session::ProjectSession& session);

    // Shows the link window modally with the lines (sorted, the first selected) and returns the
    // index of the confirmed line, or -1 when the window was cancelled. Unset: nothing is chosen.
    std::function<int(const QStringList& lines)> chooseLine;
    // Whether the desktop has a program for an existing file; unset asks the desktop.
    desktop::ProgramLookup hasProgram;

    // No line: nothing. One line: opens it. Several: opens the line the user chooses. The lines
    // are link lines (description + "-->" + target) and are offered in sorted order.
    void LinkOeffnen(const QStringList& lines);
    // The links of an entry's memo, as the link button of the entry grid opens them.
    void openMemoLinks(const QString& memo);

    // Opens the target of one link line: an empty target shows "Kein Link angegeben.", a target
    // below the project folder ("[PROJEKTDIR]\…") is completed with the open project's folder.
    // Returns the result of opening with the desktop, -1 when there was nothing to open.
    int openLine(const QString& line);

private:
    session::ProjectSession& m_session;
};

} // namespace aw::catalog
