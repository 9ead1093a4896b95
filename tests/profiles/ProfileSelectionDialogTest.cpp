/*
 * Drives the real profile dialog through ProfileSelection::chooseProfile and checks that widgets,
 * selection object and return value agree. Each test sets a show callback, which chooseProfile
 * calls with the selection; the callback opens the modal dialog there. Because the dialog blocks
 * until it closes, the simulated clicks and keys are queued first on a zero-delay timer and run
 * inside the dialog's own event loop. Once the dialog is gone, the test reads the key or count
 * returned, the chosen name and the ticked profiles.
 */
#include "profiles/ui/ProfileSelectionDialog.h"

#include "AccessKeys.h"
#include "WorkspaceFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace aw::test {
namespace {

using profiles::ProfileSelection;
namespace Mode = profiles::SelectionMode;

class ProfileSelectionDialogTest : public WorkspaceFixture {
protected:
    // Looks a widget up by object name, so the strings in the tests must match the names the
    // dialog gives its controls. A miss is reported with EXPECT, since ASSERT works only in
    // functions returning void, and null is still returned.
    template <typename Widget> static Widget* child(QWidget* dialog, const char* name) {
        auto* widget = dialog->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    ProfileSelection selection{session};
    // Output argument of chooseProfile. It is not reset between calls, which lets a cancelled call
    // show that the earlier name stays.
    QString chosenName;
};

TEST_F(ProfileSelectionDialogTest, tickingAProfileEnablesOkWhichReturnsTheCount) {
    // Set just before the OK click, so the check at the end shows that the timer's lambda got
    // through its assertions and the dialog did not end in some other way.
    bool checked = false;
    selection.show = [&](ProfileSelection& s) {
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Auswahl der Leistungsprofile"));
            auto* single = child<QListWidget>(dialog, "lstOeffnen");
            auto* multi = child<QListWidget>(dialog, "lstMulti");
            auto* ok = child<QPushButton>(dialog, "cmdOeffnen");
            auto* all = child<QCheckBox>(dialog, "chkAlle");
            EXPECT_FALSE(single->isVisible());
            EXPECT_TRUE(multi->isVisible());
            EXPECT_EQ(all->text(), QStringLiteral("All&e auswählen"));
            EXPECT_TRUE(all->isVisible());
            EXPECT_TRUE(child<QLabel>(dialog, "lblStrgInfo")->isVisible());
            EXPECT_FALSE(child<QLineEdit>(dialog, "txtErstellen")->isVisible());
            EXPECT_FALSE(child<QPushButton>(dialog, "cmdErstellen")->isVisible());
            EXPECT_FALSE(child<QPushButton>(dialog, "cmdImport")->isVisible());
            EXPECT_FALSE(child<QPushButton>(dialog, "cmdLoeschen")->isVisible());
            EXPECT_EQ(child<QPushButton>(dialog, "cmdAbbruch")->text(), QStringLiteral("&Abbruch"));
            // One row for each of the fixture's two vendors. The row carries the profile's key in
            // UserRole, so a choice need not be traced back through the visible name.
            ASSERT_EQ(multi->count(), 2);
            EXPECT_EQ(multi->item(1)->text(), QStringLiteral("Beta GmbH"));
            EXPECT_EQ(multi->item(1)->data(Qt::UserRole).toLongLong(), vendorB);
            EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
            EXPECT_FALSE(ok->isEnabled());

            // Ticks both rows. Unticking row 0 must then clear the all box but leave row 1 alone,
            // so one tick remains. The number of ticks goes on 1, 0, 1, and OK follows it:
            // enabled, disabled, enabled.
            all->click();
            EXPECT_EQ(multi->item(0)->checkState(), Qt::Checked);
            multi->item(0)->setCheckState(Qt::Unchecked);
            EXPECT_FALSE(all->isChecked());
            EXPECT_EQ(multi->item(1)->checkState(), Qt::Checked);
            EXPECT_TRUE(ok->isEnabled());
            multi->item(1)->setCheckState(Qt::Unchecked);
            EXPECT_FALSE(ok->isEnabled());
            multi->item(1)->setCheckState(Qt::Checked);
            EXPECT_TRUE(ok->isEnabled());
            checked = true;
            ok->click();
        });
        ui::ProfileSelectionDialog::run(s, nullptr);
    };
    // Where several profiles can be ticked, the result is their number and not a key: 1 here, for
    // Beta alone. Which ones they were is asked afterwards with PruefeInListeEnthalten.
    EXPECT_EQ(selection.chooseProfile(session.projectDb(), Mode::GapProfiles, chosenName), 1);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(selection.PruefeInListeEnthalten(vendorA));
    EXPECT_TRUE(selection.PruefeInListeEnthalten(vendorB));
}

TEST_F(ProfileSelectionDialogTest, theNameBoxCreatesAndEscapeCancels) {
    selection.show = [&](ProfileSelection& s) {
        // Built here and not through run, so that the lambda can reach the dialog directly and its
        // result code can be read after exec returns.
        ui::ProfileSelectionDialog dialog(s);
        // The dialog is the timer's context object, so the call is dropped if the dialog is
        // destroyed before it fires.
        QTimer::singleShot(0, &dialog, [&] {
            auto* name = child<QLineEdit>(&dialog, "txtErstellen");
            auto* create = child<QPushButton>(&dialog, "cmdErstellen");
            EXPECT_EQ(name->maxLength(), 250);
            EXPECT_EQ(create->text(), QStringLiteral("&Importieren"));
            EXPECT_TRUE(create->isDefault());
            EXPECT_TRUE(child<QListWidget>(&dialog, "lstOeffnen")->isVisible());
            EXPECT_FALSE(child<QPushButton>(&dialog, "cmdOeffnen")->isVisible());
            EXPECT_EQ(aw::test::repeatedAccessKeysOnEveryPage(&dialog), QStringList());
            // The name is still empty, so this click is refused with the message checked below and
            // the dialog stays open for a second try.
            create->click();
            EXPECT_TRUE(dialog.isVisible());
            name->setFocus();
            // The selection must take over the text as it changes, before a button is clicked; the
            // click that follows then finds a name and closes the dialog.
            name->insert(QStringLiteral("Neu"));
            EXPECT_EQ(s.name(), QStringLiteral("Neu"));
            create->click();
        });
        dialog.exec();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    };
    EXPECT_GT(selection.chooseProfile(session.projectDb(), Mode::ImportTarget, chosenName), 0);
    EXPECT_EQ(chosenName, QStringLiteral("Neu"));
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Sie müssen eine Bezeichnung angeben.")});

    selection.show = [](ProfileSelection& s) {
        QTimer::singleShot(0, [] {
            // QDialog treats Escape as a rejection, so the key is sent to the dialog itself and
            // not to one of its controls.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(QApplication::activeModalWidget(), &escape);
        });
        ui::ProfileSelectionDialog::run(s, nullptr);
    };
    // A cancel returns -1 and leaves the name of the previous choice in place.
    EXPECT_EQ(selection.chooseProfile(session.projectDb(), Mode::EvaluationRequirement, chosenName), -1);
    EXPECT_EQ(chosenName, QStringLiteral("Neu"));

    // The close box cancels a running import.
    session.profileImportRunning = true;
    selection.show = [](ProfileSelection& s) {
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        ui::ProfileSelectionDialog::run(s, nullptr);
    };
    EXPECT_EQ(selection.chooseProfile(session.projectDb(), Mode::ImportTarget, chosenName), -1);
    EXPECT_FALSE(session.profileImportRunning);
}

// Enter on the list takes the selected line as a double click does; in the list of several it
// confirms the ticked lines.
TEST_F(ProfileSelectionDialogTest, enterConfirmsTheSelectedLine) {
    // Queues an Enter key for the named list. A row from 0 up becomes the current line, as the
    // single list needs. With -1 the first entry is ticked instead, because in the list of several
    // the ticks decide and not the current line.
    const auto pressEnter = [](const char* list, int row) {
        // Both values are copied, since the timer fires after pressEnter has returned. Copying the
        // pointer is enough because the callers pass string literals.
        QTimer::singleShot(0, [list, row] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            auto* widget = dialog->findChild<QListWidget*>(QString::fromLatin1(list));
            ASSERT_NE(widget, nullptr);
            if (row >= 0) {
                widget->setCurrentRow(row);
            } else {
                widget->item(0)->setCheckState(Qt::Checked);
            }
            widget->setFocus();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &enter);
        });
    };
    selection.show = [&](ProfileSelection& s) {
        pressEnter("lstOeffnen", 1);
        ui::ProfileSelectionDialog::run(s, nullptr);
    };
    // Row 1 is Beta GmbH, and a single choice returns the profile's key.
    EXPECT_EQ(selection.chooseProfile(session.projectDb(), Mode::VendorPerformance, chosenName), vendorB);
    EXPECT_EQ(chosenName, QStringLiteral("Beta GmbH"));

    selection.show = [&](ProfileSelection& s) {
        pressEnter("lstMulti", -1);
        ui::ProfileSelectionDialog::run(s, nullptr);
    };
    EXPECT_EQ(selection.chooseProfile(session.projectDb(), Mode::ComparisonProfiles, chosenName), 1);
    EXPECT_TRUE(selection.PruefeInListeEnthalten(vendorA));
}

} // namespace
} // namespace aw::test
