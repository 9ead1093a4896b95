/*
 * Tests the permissions dialog on its own and then through the main window's menu. Running the
 * dialog blocks until it closes, so a test queues its checks first, and they work on the widgets
 * from inside the dialog's event loop and press a button to end it. The outcome is read from the
 * form, or in the menu test from the saved project parameter and the visibility of a menu entry. A
 * flag set inside the queued checks proves that they ran.
 */
#include "settings/ui/PermissionsDialog.h"

#include "AccessKeys.h"
#include "AppFixture.h"
#include "app/ui/MainWindow.h"
#include "core/ParameterKeys.h"
#include "session/ProjectOpener.h"
#include "store/Parameters.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace aw::test {
namespace {

// Searches the whole widget tree below the dialog. A wrong name or type is recorded as a failure
// with the name, but the test goes on with the null pointer.
template <typename Widget> Widget* child(QWidget* dialog, const QString& name) {
    auto* widget = dialog->findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

// Runs the checks on the modal permissions dialog as soon as it is shown; they close it themselves.
void whenShown(std::function<void(ui::PermissionsDialog*)> checks) {
    // The zero timer fires once an event loop runs, which is the dialog's own, so this must be
    // called before the dialog opens. The checks are moved into the lambda because this function
    // has returned by then.
    QTimer::singleShot(0, [checks = std::move(checks)] {
        auto* dialog = qobject_cast<ui::PermissionsDialog*>(QApplication::activeModalWidget());
        // ASSERT leaves only this lambda, not the test, which is why the tests also look at their
        // own flag.
        ASSERT_NE(dialog, nullptr);
        checks(dialog);
    });
}

QLineEdit* passwordBox(QWidget* dialog) {
    return child<QLineEdit>(dialog, QStringLiteral("txtKennwort"));
}

QLineEdit* repetitionBox(QWidget* dialog) {
    return child<QLineEdit>(dialog, QStringLiteral("txtKennwortWiederholung"));
}

TEST(PermissionsDialogTest, passwordBoxesAreEnabledOnlyWhileAPasswordIsRequired) {
    settings::PermissionsForm form;
    // Set before the dialog opens, to show that the form fills the check boxes: number 3 is
    // checked and number 0 is not.
    form.restrictions[3] = true;
    bool ran = false;
    whenShown([&](ui::PermissionsDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Berechtigungen verwalten"));
        EXPECT_EQ(aw::test::repeatedAccessKeysOnEveryPage(dialog), QStringList());
        auto* required = child<QCheckBox>(dialog, QStringLiteral("chkKennwort"));
        EXPECT_FALSE(required->isChecked());
        for (QLineEdit* box : {passwordBox(dialog), repetitionBox(dialog)}) {
            EXPECT_FALSE(box->isEnabled());
            EXPECT_TRUE(box->text().isEmpty());
            EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        }
        required->setChecked(true);
        EXPECT_TRUE(passwordBox(dialog)->isEnabled());
        EXPECT_TRUE(repetitionBox(dialog)->isEnabled());
        required->setChecked(false);
        EXPECT_FALSE(passwordBox(dialog)->isEnabled());
        EXPECT_FALSE(repetitionBox(dialog)->isEnabled());

        EXPECT_TRUE(child<QCheckBox>(dialog, QStringLiteral("chkSicherheit3"))->isChecked());
        EXPECT_FALSE(child<QCheckBox>(dialog, QStringLiteral("chkSicherheit0"))->isChecked());
        EXPECT_EQ(child<QCheckBox>(dialog, QStringLiteral("chkSicherheit5"))->text(),
                  settings::PermissionsForm::restrictionCaption(5));
        ran = true;
        child<QPushButton>(dialog, QStringLiteral("cmdAbort"))->click();
    });
    // Leaving through cmdAbort makes run return false, while cmdOK with valid input returns true.
    EXPECT_FALSE(ui::PermissionsDialog::run(form, nullptr));
    EXPECT_TRUE(ran);
}

TEST(PermissionsDialogTest, differingPasswordsKeepTheDialogOpen) {
    settings::PermissionsForm form;
    QStringList messages;
    bool ran = false;
    whenShown([&](ui::PermissionsDialog* dialog) {
        // Collects the text in place of the dialog's own display, so the test can compare it
        // afterwards.
        dialog->showMessage = [&](const QString& text) { messages << text; };
        child<QCheckBox>(dialog, QStringLiteral("chkKennwort"))->setChecked(true);
        passwordBox(dialog)->setText(QStringLiteral("Geheim"));
        // Differs only in the first letter's case, so the comparison has to be case-sensitive.
        repetitionBox(dialog)->setText(QStringLiteral("geheim"));
        child<QCheckBox>(dialog, QStringLiteral("chkSicherheit4"))->setChecked(true);
        auto* ok = child<QPushButton>(dialog, QStringLiteral("cmdOK"));
        ok->click();
        // Still being the active modal widget means that the refused OK did not close the dialog.
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);

        repetitionBox(dialog)->setText(QStringLiteral("Geheim"));
        ran = true;
        ok->click();
    });
    EXPECT_TRUE(ui::PermissionsDialog::run(form, nullptr));
    ASSERT_TRUE(ran);
    // Exactly one message: the first OK is refused, the second one with equal passwords passes
    // silently.
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Das Kennwort muss mit der Kennwortwiederholung identisch sein. "
                                         "Bitte wiederholen Sie Ihre Eingabe.")});
    EXPECT_TRUE(form.passwordRequired);
    EXPECT_EQ(form.password, QStringLiteral("Geheim"));
    EXPECT_TRUE(form.restrictions[4]);
}

class PermissionsCommandTest : public AppFixture {
protected:
    PermissionsCommandTest() { openParameters(); }
};

TEST_F(PermissionsCommandTest, menuItemSavesTheRestrictionsAndTheMenusFollow) {
    workspace::Workspace workspace(session);
    ui::MainWindow window(session, workspace);
    // The window is told to apply the permissions both after an opening and after a change. The
    // connections must exist before the project opens, or the first signal is missed.
    QObject::connect(&session, &session::ProjectSession::opened, [&window] { window.applyPermissions(); });
    QObject::connect(&session, &session::ProjectSession::permissionsChanged,
                     [&window] { window.applyPermissions(); });
    session.project.path = env.makeProject(QStringLiteral("rechte.awx"));
    ASSERT_EQ(session::KatalogOeffnen(session), 0);
    QAction* pictures = window.action(QStringLiteral("mnuProjektEigenschaftenBilder"));
    // The starting state, without which the hidden entry at the end would prove nothing.
    EXPECT_TRUE(pictures->isVisible());

    bool ran = false;
    whenShown([&](ui::PermissionsDialog* dialog) {
        child<QCheckBox>(dialog, QStringLiteral("chkSicherheit5"))->setChecked(true);
        ran = true;
        child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
    });
    // Triggering the action returns only after the dialog is closed, so the saved value and the
    // menu can be checked right after it.
    window.action(QStringLiteral("mnuProjektSchutzfunktion"))->trigger();
    ASSERT_TRUE(ran);
    EXPECT_EQ(store::readParameter(session.projectDb(), false, core::ProjectParameter::PicturesBarred),
              QStringLiteral("1"));
    EXPECT_FALSE(pictures->isVisible());
}

} // namespace
} // namespace aw::test
