/*
 * Builds a modal two-tab dialog over a ProgramParameterForm and keeps the two in step while the
 * user types. Text typed in a box goes through boxChanged into the form, and for a colour row the
 * form's answer comes back as the example's text and colour. Boxes and colour rows sit in maps
 * keyed by parameter number, so the tab builders must run before the constructor fills and
 * connects the boxes. The form is held by reference and must outlive the dialog. Edits reach it at
 * once, so "&OK" merely ends the dialog with Accepted.
 */
#include "settings/ui/ProgramParameterDialog.h"

#include "core/ParameterKeys.h"
#include "widgets/DialogParts.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace aw::ui {

using settings::ProgramParameterForm;

namespace {

QString indexed(const char* name, int id) {
    return QString::fromLatin1(name) + QString::number(id);
}

// find() leaves the map as it is, where operator[] would add a null entry for an unknown id.
template <typename Widget> Widget* widgetOf(const std::map<int, Widget*>& widgets, int id) {
    const auto it = widgets.find(id);
    return it == widgets.end() ? nullptr : it->second;
}

} // namespace

ProgramParameterDialog::ProgramParameterDialog(ProgramParameterForm& form, QWidget* parent)
    : QDialog(parent), m_form(form) {
    setObjectName(QStringLiteral("frmPrgParameter"));
    setWindowTitle(tr("Programmparameter"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    // getColor() returns an invalid colour on cancel, which colourButtonClicked takes as "no
    // change".
    chooseColour = [this](const QColor& preset) { return QColorDialog::getColor(preset, this, QString()); };

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // The builders fill m_boxes and m_colourRows, which the loop at the end of the constructor
    // walks. The pages are created without a parent; addTab() takes them over.
    m_tabs->addTab(makeSymbolTab(), tr("&Symbole"));
    m_tabs->addTab(makeColourTab(), tr("&Farbvorgaben"));
    m_tabs->setCurrentIndex(0);
    layout->addWidget(m_tabs);

    const DialogButtons buttons = addDialogButtons(this, layout, tr("&Abbruch"));
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // The boxes show the form's texts; connected afterwards so that filling them changes nothing.
    for (const auto& [id, edit] : m_boxes) {
        edit->setText(m_form.text(id));
        // textChanged is not connected yet, so the first example and swatch have to be drawn by a
        // direct call.
        if (ProgramParameterForm::isColourBox(id)) {
            boxChanged(id, edit->text());
        }
        connect(edit, &QLineEdit::textChanged, this,
                [this, id](const QString& text) { boxChanged(id, text); });
    }
}

bool ProgramParameterDialog::run(ProgramParameterForm& form, QWidget* parent) {
    ProgramParameterDialog dialog(form, parent);
    return dialog.exec() == QDialog::Accepted;
}

QLineEdit* ProgramParameterDialog::box(int id) const {
    return widgetOf(m_boxes, id);
}

QPushButton* ProgramParameterDialog::colourButton(int id) const {
    const auto it = m_colourRows.find(id);
    return it == m_colourRows.end() ? nullptr : it->second.button;
}

QLabel* ProgramParameterDialog::example(int id) const {
    const auto it = m_colourRows.find(id);
    return it == m_colourRows.end() ? nullptr : it->second.example;
}

QLabel* ProgramParameterDialog::swatch(int id) const {
    const auto it = m_colourRows.find(id);
    return it == m_colourRows.end() ? nullptr : it->second.swatch;
}

QWidget* ProgramParameterDialog::makeSymbolTab() {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* frame = new QGroupBox(tr("Wertebereiche in der Auswertung und zugeordnete Symbole"), page);
    pageLayout->addWidget(frame);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(tr("Erfüllungsgrad in % ab"), frame), 0, 1);
    grid->addWidget(new QLabel(tr("Symboldatei im Prg.-Verzeichnis (z.B. Symbol1.png)"), frame), 0, 2);
    for (int range = 0; range < 10; ++range) {
        QLineEdit* threshold = makeBox(core::ProgramParameter::FirstThreshold + range, frame);
        threshold->setMaximumWidth(80);
        // Grid row 0 holds the headings, so range 0 goes to row 1 and range 9 to row 10; the [KO]
        // line follows in row 11.
        grid->addWidget(threshold, range + 1, 1);
        grid->addWidget(makeBox(core::ProgramParameter::FirstSymbol + range, frame), range + 1, 2);
    }
    auto* knockOut = new QLabel(tr("bei [KO]:"), frame);
    knockOut->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(knockOut, 11, 1);
    QLineEdit* knockOutBox = makeBox(core::ProgramParameter::KnockOutSymbol, frame);
    knockOut->setBuddy(knockOutBox);
    grid->addWidget(knockOutBox, 11, 2);
    auto* ascending = new QLabel(tr("in aufsteigender Reihenfolge"), frame);
    ascending->setWordWrap(true);
    // Spans rows 1 to 10 of column 0, beside the ten ranges but not beside the [KO] row, which has
    // no threshold.
    grid->addWidget(ascending, 1, 0, 10, 1, Qt::AlignTop);

    auto* restart =
        new QLabel(tr("Zur Übernahme der Änderungen muss das Programm neu gestartet werden."), page);
    restart->setWordWrap(true);
    pageLayout->addWidget(restart);
    return page;
}

QWidget* ProgramParameterDialog::makeColourTab() {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* frame = new QGroupBox(tr("Textfarben der Anforderungsoptionen bei der Auswertung"), page);
    pageLayout->addWidget(frame);
    pageLayout->addStretch(1);

    auto* grid = new QGridLayout(frame);
    for (int weight = 0; weight < 5; ++weight) {
        const int id = core::ProgramParameter::FirstColour + weight;
        // makeBox enters the box in m_boxes, and the next line enters the row under the same id.
        // boxChanged relies on that shared id to find the example that belongs to a box.
        const ColourRow row = addColourRow(grid, weight, id, makeBox(id, frame), frame);
        m_colourRows[id] = row;
        connect(row.button, &QPushButton::clicked, this, [this, id] { colourButtonClicked(id); });
    }
    return page;
}

// The id must be new: a second box with the same id would replace the first in the map, and box()
// would no longer find the first.
QLineEdit* ProgramParameterDialog::makeBox(int id, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(indexed("txtEMail", id));
    m_boxes[id] = edit;
    return edit;
}

// The text is stored before the example is asked for, so that the example reflects the new text.
// An id without a colour row ends after the storing.
void ProgramParameterDialog::boxChanged(int id, const QString& text) {
    m_form.setText(id, text);
    const auto row = m_colourRows.find(id);
    if (row == m_colourRows.end()) {
        return;
    }
    const settings::ColourExample shown = m_form.colourExample(id);
    showColourExample(row->second, shown.text, shown.colour);
}

void ProgramParameterDialog::colourButtonClicked(int id) {
    // An emptied chooser counts as cancelled: both give an invalid colour and leave form and box
    // untouched.
    const QColor chosen = chooseColour ? chooseColour(m_form.colour(id)) : QColor();
    if (!chosen.isValid()) {
        return;
    }
    m_form.setColour(id, chosen);
    // The form turns the colour into text. A text that differs fires textChanged, and boxChanged
    // then redraws example and swatch, so no separate refresh is needed here.
    box(id)->setText(m_form.text(id));
}

void ChangeProgrammParameter(session::ProjectSession& session, QWidget* parent) {
    // The callback's result tells the settings function whether the dialog was accepted.
    settings::ChangeProgrammParameter(
        session, [parent](ProgramParameterForm& form) { return ProgramParameterDialog::run(form, parent); });
}

} // namespace aw::ui
