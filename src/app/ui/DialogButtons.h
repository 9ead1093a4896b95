#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace aw::ui {

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// Adds the row of "&OK" (the default button, "cmdOK") and the cancel button ("cmdAbort", which
// rejects the dialog) at the right of the layout. The caller connects "&OK".
DialogButtons addDialogButtons(QDialog* dialog, QBoxLayout* layout,
                               const QString& cancelCaption = QStringLiteral("&Abbrechen"));

} // namespace aw::ui
