#pragma once

#include "base/UserInterface.h"

#include <QString>

namespace aw::session {
class ProjectSession;
}

namespace aw::desktop {

// The program's file dialogs by mode: 0 open a project, 1 save a project under a new name,
// 2 save a vendor file, 3 any file for a link, 4 save a vendor workbook, 5 open a workbook.
base::FileDialogRequest fileDialogRequest(session::ProjectSession& session, int requestedMode);

// Shows the file dialog of the mode; in mode 0 only a file that passes the project check is
// returned (the dialog comes again otherwise). Empty when cancelled.
QString DatenbankAuswaehlen(session::ProjectSession& session, int requestedMode);

// A file for a link: a preset path that ends in a separator is offered as that folder. The folder
// of the chosen file becomes the link folder.
QString DateiAuswaehlen(session::ProjectSession& session, int requestedMode, const QString& defaultPath);

// The new/open dialog: a new empty project from the template, a new project with the checklist of
// another project, or an existing project. Returns the path of the project to open, or empty.
QString DatenbankNeuOeffnen(session::ProjectSession& session, int creating);

// The address of the page with further checklists (program parameter 11).
QString downloadAddress(session::ProjectSession& session);

} // namespace aw::desktop
