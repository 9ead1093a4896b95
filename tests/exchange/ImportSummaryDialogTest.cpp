/*
 * Checks the dialog that lists the import messages: title, read-only text, default button and
 * access keys are read from one instance, which is then run modally and closed by a key press. The
 * child widgets are found by object name. The dialog is shown and hidden once before the modal
 * run, for the access key check.
 */
#include "exchange/ui/ImportSummaryDialog.h"

#include "AccessKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace aw::ui {

TEST(ImportSummaryDialog, showsTheMessagesLineByLineAndEndsWithOk) {
    ImportSummaryDialog dialog(
        QStringLiteral("Zusammenfassung des Excel Import"),
        QStringLiteral("Es sind folgende Fehler aufgetreten:\r\n\r\nFalsches Bewertungssystem"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zusammenfassung des Excel Import"));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtMeldung"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(dialog.text(),
              QStringLiteral("Es sind folgende Fehler aufgetreten:\n\nFalsches Bewertungssystem"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    dialog.show();
    EXPECT_EQ(aw::test::repeatedAccessKeysOnEveryPage(&dialog), QStringList());
    dialog.hide();

    // Enter presses OK.
    QTimer::singleShot(0, [] {
        // Fires in the event loop that exec() starts below, when the dialog is the active modal
        // widget; sent before exec(), the key would have no receiver.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(QApplication::activeModalWidget(), &enter);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

} // namespace aw::ui
