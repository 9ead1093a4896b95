/*
 * Runs the program parameter dialog modally and operates its widgets as a user would. Each test
 * queues its checks with a zero timer and then calls ChangeProgrammParameter, which blocks until
 * the dialog closes. The timer fires inside the dialog's event loop, finds the active modal
 * widget, edits it and closes it with a button. After the call has returned, the test compares the
 * parameter database and the session with what was typed.
 */
#include "settings/ui/ProgramParameterDialog.h"

#include "AccessKeys.h"
#include "AppFixture.h"
#include "core/ParameterKeys.h"
#include "store/Parameters.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace aw::test {
namespace {

namespace Key = core::ProgramParameter;

class ProgramParameterDialogTest : public AppFixture {
protected:
    ProgramParameterDialogTest() { openParameters(); }

    // Finds a widget by type and object name. A missing one is reported with its name and gives
    // null; EXPECT is used because ASSERT needs a function that returns void.
    template <typename Widget> static Widget* child(QWidget* dialog, const QString& name) {
        auto* widget = dialog->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    QString stored(long id) { return store::readParameter(*session.paramDb, true, id); }
};

TEST_F(ProgramParameterDialogTest, colourBoxesShowTheirExampleAndOkSaves) {
    bool ran = false;
    // Has to be queued before the blocking call below. Capturing by reference works because that
    // call returns only after the dialog has closed, while the locals still exist.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ui::ProgramParameterDialog*>(QApplication::activeModalWidget());
        // A failing ASSERT leaves only this lambda. `ran` then stays false, and the check after
        // the call ends the test.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Programmparameter"));
        auto* tabs = child<QTabWidget>(dialog, QStringLiteral("SSTab1"));
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("&Symbole"));
        EXPECT_EQ(aw::test::repeatedAccessKeysOnEveryPage(dialog), QStringList());
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("&Farbvorgaben"));
        EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("txtEMail303"))->text(), QStringLiteral("75"));
        EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("txtEMail320"))->text(),
                  QStringLiteral("SymbolKO.png"));

        auto* box = child<QLineEdit>(dialog, QStringLiteral("txtEMail201"));
        auto* sample = child<QLabel>(dialog, QStringLiteral("lblBeispiel201"));
        EXPECT_EQ(sample->text(), QStringLiteral("Beispiel"));
        // Colour numbers hold red in the lowest byte, so this green of 128 is the number 128 * 256
        // = 32768.
        EXPECT_EQ(sample->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        box->setText(QStringLiteral("abc"));
        EXPECT_EQ(sample->text(), QStringLiteral("Ungültig"));
        EXPECT_EQ(sample->palette().color(QPalette::WindowText), QColor(Qt::black));

        QColor preset;
        dialog->chooseColour = [&](const QColor& colour) {
            // An invalid colour means that the choice was cancelled. The box must keep "255", and
            // `preset` shows that the number was offered as red.
            preset = colour;
            return QColor();
        };
        auto* button = child<QPushButton>(dialog, QStringLiteral("cmdFarbe204"));
        EXPECT_EQ(button->text(), QStringLiteral("Farbe wählen…"));
        button->click();
        EXPECT_EQ(preset, QColor(255, 0, 0));
        EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("txtEMail204"))->text(), QStringLiteral("255"));

        dialog->chooseColour = [](const QColor&) { return QColor(0, 0, 255); };
        button->click();
        // Blue is the third byte: 255 * 65536 = 16711680. Box, example and swatch all have to
        // follow the chosen colour.
        EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("txtEMail204"))->text(),
                  QStringLiteral("16711680"));
        EXPECT_EQ(
            child<QLabel>(dialog, QStringLiteral("lblBeispiel204"))->palette().color(QPalette::WindowText),
            QColor(0, 0, 255));
        EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("lblFarbfeld204"))->palette().color(QPalette::Window),
                  QColor(0, 0, 255));

        child<QLineEdit>(dialog, QStringLiteral("txtEMail305"))->setText(QStringLiteral("99"));
        ran = true;
        child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
    });
    ui::ChangeProgrammParameter(session, nullptr);
    ASSERT_TRUE(ran);
    // The number in a box name is the parameter id, so txtEMail201 ends up here. Text that is no
    // colour is stored as typed.
    EXPECT_EQ(stored(Key::FirstColour + 1), QStringLiteral("abc"));
    EXPECT_EQ(stored(Key::FirstColour + 4), QStringLiteral("16711680"));
    EXPECT_EQ(stored(Key::FirstThreshold + 5), QStringLiteral("99"));
    EXPECT_EQ(session.programParameters.defaultColours[4], 16711680);
    // The saved 99 does not reach the loaded thresholds, whereas the new colour above is in use at
    // once.
    EXPECT_EQ(session.programParameters.thresholds[5], -1);
}

// The typed 10 has to be dropped by the cancel button, so the database still holds "0".
TEST_F(ProgramParameterDialogTest, abbruchSavesNothing) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        child<QLineEdit>(dialog, QStringLiteral("txtEMail300"))->setText(QStringLiteral("10"));
        auto* cancel = child<QPushButton>(dialog, QStringLiteral("cmdAbort"));
        EXPECT_EQ(cancel->text(), QStringLiteral("&Abbruch"));
        ran = true;
        cancel->click();
    });
    ui::ChangeProgrammParameter(session, nullptr);
    ASSERT_TRUE(ran);
    EXPECT_EQ(stored(Key::FirstThreshold), QStringLiteral("0"));
}

} // namespace
} // namespace aw::test
