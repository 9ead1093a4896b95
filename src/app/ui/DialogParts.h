#pragma once

#include <QString>

class QBoxLayout;
class QColor;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace aw::ui {

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// Adds the row of "&OK" (the default button, "cmdOK") and the cancel button ("cmdAbort", which
// rejects the dialog) at the right of the layout. The caller connects "&OK".
DialogButtons addDialogButtons(QDialog* dialog, QBoxLayout* layout,
                               const QString& cancelCaption = QStringLiteral("&Abbrechen"));

// A box the user can edit has the window background, a locked or disabled one the button face.
void setBoxBackground(QLineEdit* box, bool editable);

// A label's text colour.
void setTextColour(QLabel* label, const QColor& colour);

// A message with an OK button over parent, titled as the program.
void showMessageBox(QWidget* parent, const QString& text);

} // namespace aw::ui
