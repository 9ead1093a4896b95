#pragma once

#include "widgets/DialogParts.h"
#include "settings/ProgramParameterForm.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <map>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace aw::session {
class ProjectSession;
}

namespace aw::ui {

// The program parameter dialog "Programmparameter": value ranges with their symbol files on the
// first tab, the default colours of the requirement options on the second. The boxes edit the
// form; the dialog itself decides nothing.
class ProgramParameterDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgramParameterDialog)

public:
    explicit ProgramParameterDialog(settings::ProgramParameterForm& form, QWidget* parent = nullptr);

    // Shows the dialog modally on its first tab; true when it was closed with "&OK".
    static bool run(settings::ProgramParameterForm& form, QWidget* parent);

    QTabWidget* tabs() const { return m_tabs; }
    // The box of a parameter number (200..204, 300..320), nullptr for others.
    QLineEdit* box(int id) const;
    QPushButton* colourButton(int id) const;
    QLabel* example(int id) const;
    // The swatch that shows the colour of a colour box.
    QLabel* swatch(int id) const;
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    // Opens the colour chooser with the current colour; returns an invalid colour when cancelled.
    // Replaceable, so that the buttons can be tested without a modal chooser.
    std::function<QColor(const QColor&)> chooseColour;

private:
    QWidget* makeSymbolTab();
    QWidget* makeColourTab();
    QLineEdit* makeBox(int id, QWidget* parent);
    void boxChanged(int id, const QString& text);
    void colourButtonClicked(int id);

    settings::ProgramParameterForm& m_form;
    QTabWidget* m_tabs = nullptr;
    std::map<int, QLineEdit*> m_boxes;
    std::map<int, ColourRow> m_colourRows;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The command that opens the dialog: load the boxes, show the dialog, save after "&OK".
void ChangeProgrammParameter(session::ProjectSession& session, QWidget* parent);

} // namespace aw::ui
