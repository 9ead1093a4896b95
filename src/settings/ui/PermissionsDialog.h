#pragma once

#include "settings/Permissions.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace aw::session {
class ProjectSession;
}

namespace aw::ui {

// The permissions dialog "Berechtigungen verwalten": the password that guards it and the six
// restrictions of the project. "&OK" copies the boxes into the form, which decides whether they
// are accepted.
class PermissionsDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PermissionsDialog)

public:
    explicit PermissionsDialog(settings::PermissionsForm& form, QWidget* parent = nullptr);

    // Shows the dialog modally; true when it was closed with "&OK" and the form accepted.
    static bool run(settings::PermissionsForm& form, QWidget* parent);

    QCheckBox* passwordRequired() const { return m_required; }
    QLineEdit* passwordBox() const { return m_password; }
    QLineEdit* repetitionBox() const { return m_repetition; }
    QCheckBox* restriction(int index) const { return m_restrictions.at(static_cast<size_t>(index)); }

    // Shows the form's objection to "&OK". Replaceable, so that tests need no modal message box.
    std::function<void(const QString&)> showMessage;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enablePasswordBoxes(bool enabled);
    void okClicked();

    settings::PermissionsForm& m_form;
    QCheckBox* m_required = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_repetition = nullptr;
    std::array<QCheckBox*, settings::PermissionsForm::RestrictionCount> m_restrictions{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The command of "&Berechtigungen": password check, dialog, saving and the menus that follow.
void ChangeProjektSicherheit(session::ProjectSession& session, QWidget* parent);

} // namespace aw::ui
