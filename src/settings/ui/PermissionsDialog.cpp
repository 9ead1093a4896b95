/*
 * Puts a PermissionsForm into a modal Qt window. The constructor copies the form's values into the
 * widgets, okClicked() copies them back and lets the form judge them, and "&OK" closes the window
 * only when the form raises no objection. ChangeProjektSicherheit() hands run() to ProjectSecurity
 * as its show callback, which links the window to the session's data.
 */
#include "settings/ui/PermissionsDialog.h"

#include "widgets/DialogParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace aw::ui {

using settings::PermissionsForm;

PermissionsDialog::PermissionsDialog(PermissionsForm& form, QWidget* parent) : QDialog(parent), m_form(form) {
    setObjectName(QStringLiteral("frmProjektSicherheit"));
    setWindowTitle(tr("Berechtigungen verwalten"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    // okClicked() reports objections through this callback and shows nothing when it is empty.
    showMessage = [this](const QString& text) { showMessageBox(this, text); };

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_required = new QCheckBox(tr("Kennwort zum Ändern von Berechtigungen &erforderlich"), this);
    m_required->setObjectName(QStringLiteral("chkKennwort"));
    m_required->setChecked(form.passwordRequired);
    layout->addWidget(m_required);

    auto* grid = new QGridLayout;
    m_password = new QLineEdit(form.password, this);
    m_password->setObjectName(QStringLiteral("txtKennwort"));
    m_repetition = new QLineEdit(form.repetition, this);
    m_repetition->setObjectName(QStringLiteral("txtKennwortWiederholung"));
    int row = 0;
    for (const auto& [caption, box] :
         {std::pair{tr("Kennwort"), m_password}, std::pair{tr("Kennwortwiederholung"), m_repetition}}) {
        box->setEchoMode(QLineEdit::Password);
        box->setMinimumWidth(200);
        box->setToolTip(tr("Leer lassen, um das gespeicherte Kennwort beizubehalten."));
        box->installEventFilter(this);
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        ++row;
    }
    layout->addLayout(grid);
    // toggled fires only on a change and is connected after setChecked(), so the starting state is
    // applied by hand.
    enablePasswordBoxes(m_required->isChecked());
    connect(m_required, &QCheckBox::toggled, this, &PermissionsDialog::enablePasswordBoxes);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    for (int index = 0; index < PermissionsForm::RestrictionCount; ++index) {
        auto* check = new QCheckBox(PermissionsForm::restrictionCaption(index), this);
        check->setObjectName(QStringLiteral("chkSicherheit") + QString::number(index));
        check->setChecked(form.restrictions.at(static_cast<size_t>(index)));
        // The index ties the box to its entry in form.restrictions; okClicked() writes it back
        // under the same index.
        m_restrictions.at(static_cast<size_t>(index)) = check;
        layout->addWidget(check);
    }

    const DialogButtons buttons = addDialogButtons(this, layout);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    connect(m_ok, &QPushButton::clicked, this, &PermissionsDialog::okClicked);
}

// exec() blocks until the window closes, and the dialog is gone once this returns, so the form
// carries the entered values.
bool PermissionsDialog::run(PermissionsForm& form, QWidget* parent) {
    PermissionsDialog dialog(form, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Selects the whole text of a password box on focus, so typing replaces it. The event is passed
// on, not consumed, and the box is the timer's context, so the call is dropped if the box is
// destroyed first.
bool PermissionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            // After the mouse click that brought the focus, which would place the cursor.
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Disabling leaves the texts in place, and okClicked() still copies them into the form.
void PermissionsDialog::enablePasswordBoxes(bool enabled) {
    for (QLineEdit* box : {m_password, m_repetition}) {
        box->setEnabled(enabled);
        setBoxBackground(box, enabled);
    }
}

// The form gets the values before its accept() judges them, so after an objection it already holds
// the current texts although the window stays open.
void PermissionsDialog::okClicked() {
    m_form.passwordRequired = m_required->isChecked();
    m_form.password = m_password->text();
    m_form.repetition = m_repetition->text();
    for (int index = 0; index < PermissionsForm::RestrictionCount; ++index) {
        m_form.restrictions.at(static_cast<size_t>(index)) = restriction(index)->isChecked();
    }
    const QString objection = m_form.accept();
    if (!objection.isEmpty()) {
        if (showMessage) {
            showMessage(objection);
        }
        return;
    }
    // This is the dialog's accept(), not the form's: it ends exec() in run() with Accepted.
    accept();
}

void ChangeProjektSicherheit(session::ProjectSession& session, QWidget* parent) {
    settings::ProjectSecurity security(session);
    security.show = [parent](PermissionsForm& form) { return PermissionsDialog::run(form, parent); };
    security.ChangeProjektSicherheit();
}

} // namespace aw::ui
