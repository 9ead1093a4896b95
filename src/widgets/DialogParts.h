#pragma once

#include <QCoreApplication>
#include <QString>

class QBoxLayout;
class QColor;
class QDialog;
class QGridLayout;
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
                               const QString& cancelCaption = QCoreApplication::translate("DialogParts",
                                                                                          "&Abbrechen"));

// A box the user can edit has the window background, a locked or disabled one the button face.
void setBoxBackground(QLineEdit* box, bool editable);

// A label's text colour.
void setTextColour(QLabel* label, const QColor& colour);

// One row of an option colour in the program parameters and the project options: the weight's
// caption, the number box, a swatch of the colour, the button "Farbe wählen…" and the example
// label. Object names end in the parameter number: "lblFarbfeld", "cmdFarbe", "lblBeispiel".
struct ColourRow {
    QLabel* caption = nullptr;
    QLabel* swatch = nullptr;
    QPushButton* button = nullptr;
    QLabel* example = nullptr;
};
// Adds the row of weight 0..4 (parameter number `id`) to the grid with the given number box.
ColourRow addColourRow(QGridLayout* grid, int weight, int id, QLineEdit* box, QWidget* parent);
// Shows an example text and its colour in the example label and the swatch.
void showColourExample(const ColourRow& row, const QString& text, const QColor& colour);

// A message with an OK button over parent, titled as the program.
void showMessageBox(QWidget* parent, const QString& text);

} // namespace aw::ui
