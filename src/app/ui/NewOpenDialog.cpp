/*
 * Builds a modal start dialog from a given state and turns the user's way out of it into a result.
 * The OK and cancel buttons, a double click in the project list and the web link end in closeWith,
 * which stores the button, the option and the list row before it closes the dialog. The caller
 * runs exec() and then reads result(), since the dialog itself opens neither a project nor a web
 * page.
 */
#include "app/ui/NewOpenDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace aw::ui {

NewOpenDialog::NewOpenDialog(const base::NewOpenDialogState& state, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Auswahlwerk"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);

    auto* newBox = new QGroupBox(tr("Neues Projekt"), this);
    auto* newLayout = new QVBoxLayout(newBox);
    m_options[0] = new QRadioButton(tr("&Neues Projekt mit neuer Checkliste erstellen"), newBox);
    m_options[1] = new QRadioButton(tr("&Checkliste aus bestehendem Projekt übernehmen"), newBox);
    newLayout->addWidget(m_options[0]);
    newLayout->addWidget(m_options[1]);
    newLayout->addWidget(new QLabel(tr("(Projekt bitte unten auswählen)"), newBox));
    layout->addWidget(newBox);

    auto* moreBox = new QGroupBox(tr("Weitere Checklisten"), this);
    auto* moreLayout = new QVBoxLayout(moreBox);
    // The href is only a placeholder: a QLabel opens no links by itself unless told to, so
    // activating it just emits linkActivated. The address is escaped because the label parses its
    // text as HTML.
    auto* link =
        new QLabel(QStringLiteral("<a href=\"link\">%1</a>").arg(state.webAddress.toHtmlEscaped()), moreBox);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(link, &QLabel::linkActivated, this, [this] { closeWith(base::NewOpenDialogResult::Link); });
    moreLayout->addWidget(link);
    layout->addWidget(moreBox);

    m_options[2] = new QRadioButton(tr("&Öffnen einer bestehenden Datei"), this);
    layout->addWidget(m_options[2]);

    auto* listBox = new QGroupBox(tr("&Vorhandenes Projekt"), this);
    auto* listLayout = new QVBoxLayout(listBox);
    m_list = new QListWidget(listBox);
    m_list->addItems(state.items);
    if (state.selected >= 0 && state.selected < m_list->count()) {
        m_list->setCurrentRow(state.selected);
    }
    listLayout->addWidget(m_list);
    layout->addWidget(listBox, 1);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this] { closeWith(base::NewOpenDialogResult::Ok); });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(tr("&Abbrechen"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { closeWith(base::NewOpenDialogResult::Ok); });
    connect(cancel, &QPushButton::clicked, this, [this] { closeWith(base::NewOpenDialogResult::Cancel); });
    layout->addWidget(buttons);

    // An option outside 0 to 2 falls back to 2; -1 or 3, for instance, would index outside
    // m_options.
    const int option = state.option >= 0 && state.option <= 2 ? state.option : 2;
    m_options[option]->setChecked(true);
    for (QRadioButton* b : m_options) {
        connect(b, &QRadioButton::toggled, this, &NewOpenDialog::updateList);
    }
    // The initial setChecked ran before the signals were connected, so the list's state has to be
    // set once by hand.
    updateList();
    resize(520, 480);
}

void NewOpenDialog::updateList() {
    // Disabling the list keeps its current row, so closeWith still reports that row.
    m_list->setEnabled(!m_options[0]->isChecked());
}

void NewOpenDialog::closeWith(base::NewOpenDialogResult::Button button) {
    m_result.button = button;
    for (int i = 0; i < 3; ++i) {
        if (m_options[i]->isChecked()) {
            m_result.option = i;
        }
    }
    // This is -1 when no row is current, as in an empty list.
    m_result.selected = m_list->currentRow();
    if (button == base::NewOpenDialogResult::Cancel) {
        reject();
    } else {
        accept();
    }
}

} // namespace aw::ui
