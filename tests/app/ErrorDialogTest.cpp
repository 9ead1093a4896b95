/*
 * Tests the error dialog, the message, question and file dialogs and the progress window on real
 * Qt widgets. Tests of a dialog's contents build it directly over a ScriptedUi, whose messages and
 * clipboard can be read afterwards. Tests of a modal call go through QtUserInterface and block
 * until the dialog ends, so the reply has to be queued with whenModal before the call. The reply
 * runs inside the dialog's event loop and stores what it sees in local variables, most of which
 * are checked after the call returns. The progress tests share a fixture that connects Progress
 * and the user interface with each other.
 */
#include "app/ui/ErrorDialog.h"

#include "AccessKeys.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "app/ui/QtUserInterface.h"
#include "app/ui/WaitWindow.h"
#include "base/ErrorService.h"
#include "base/Progress.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using aw::base::ErrorChoice;
using aw::base::ErrorDialogRequest;
using aw::ui::ErrorDialog;

// Runs the action on the modal dialog of type T that is open when the event loop next runs. When
// no such dialog is open the test fails and every modal window is closed, so the test cannot hang.
template <typename T> void whenModal(std::function<void(T*)> action) {
    // The zero timer fires once the dialog's own event loop runs, so whenModal must come before
    // the blocking call. The action is captured by copy because whenModal has returned by then;
    // locals the action itself refers to must still exist.
    QTimer::singleShot(0, [action] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            action(dialog);
            return;
        }
        ADD_FAILURE() << "expected modal dialog not open";
        // Hiding a dialog ends its exec().
        for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i) {
            // Hiding one window can make another modal one active, hence the loop. The limit of 10
            // ends it even if a window stays active.
            QApplication::activeModalWidget()->hide();
        }
    });
}

// The first two fields go into the request, the other three are what the dialog must make of them.
// With {1, 12, true, 1, true} retry is enabled and the default, and help is shown.
struct ButtonRule {
    int retry;
    int helpNumber;
    bool retryEnabled;
    int defaultButton;
    bool helpVisible;
};

class ErrorDialogButtons : public ::testing::TestWithParam<ButtonRule> {};

TEST_P(ErrorDialogButtons, followRetryAndHelpArguments) {
    const ButtonRule rule = GetParam();
    aw::test::ScriptedUi ui;
    aw::base::ErrorService service(ui);
    ErrorDialog dialog({3024, QStringLiteral("Datei nicht gefunden"),
                        QStringLiteral("*Thread mdlIO.KatalogOeffnen"), rule.helpNumber, rule.retry},
                       service);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Fehler"));
    EXPECT_EQ(dialog.actionButton(0)->text(), QStringLiteral("Prg. &beenden"));
    EXPECT_EQ(dialog.actionButton(1)->text(), QStringLiteral("&Wiederholen"));
    EXPECT_EQ(dialog.actionButton(2)->text(), QStringLiteral("&Ignorieren"));
    EXPECT_EQ(dialog.actionButton(3)->text(), QStringLiteral("&Hilfe"));
    EXPECT_EQ(dialog.copyButton()->text(), QStringLiteral("Kopieren"));

    EXPECT_EQ(dialog.actionButton(1)->isEnabled(), rule.retryEnabled);
    // Checks all four buttons, so a second default button would fail as well.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog.actionButton(i)->isDefault(), i == rule.defaultButton) << "button " << i;
    }
    // The dialog is never shown, so isVisible() would be false for every button. isHidden() tells
    // whether the button itself was hidden.
    EXPECT_EQ(!dialog.actionButton(3)->isHidden(), rule.helpVisible);
    EXPECT_FALSE(dialog.actionButton(0)->isHidden());
    EXPECT_FALSE(dialog.actionButton(2)->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    RetryAndHelp, ErrorDialogButtons,
    ::testing::Values(ButtonRule{0, 0, false, 0, false}, ButtonRule{1, 0, true, 1, false},
                      ButtonRule{0, 12, false, 0, true}, ButtonRule{1, 12, true, 1, true}),
    [](const ::testing::TestParamInfo<ButtonRule>& info) {
        // Yields names such as retry1help12. The pair of arguments differs in each case, as the
        // names must be unique.
        return "retry" + std::to_string(info.param.retry) + "help" + std::to_string(info.param.helpNumber);
    });

TEST(ErrorDialog, showsNumberDescriptionAndLocationReadOnly) {
    aw::test::ScriptedUi ui;
    aw::base::ErrorService service(ui);
    const ErrorDialog dialog({3045, QStringLiteral("Datei wird bereits verwendet"),
                              QStringLiteral("*Thread mdlIO.KatalogOeffnen"), 0, 0},
                             service);

    EXPECT_EQ(dialog.errorFrame()->title(), QStringLiteral("Fehler: (3045)"));
    EXPECT_EQ(dialog.locationFrame()->title(), QStringLiteral("Ort:"));
    EXPECT_EQ(dialog.descriptionBox()->toPlainText(), QStringLiteral("Datei wird bereits verwendet"));
    EXPECT_EQ(dialog.locationBox()->text(), QStringLiteral("*Thread mdlIO.KatalogOeffnen"));
    EXPECT_TRUE(dialog.descriptionBox()->isReadOnly());
    EXPECT_TRUE(dialog.locationBox()->isReadOnly());
}

// choice is what the dialog reports, result what intShowError returns. Ending the program and help
// both return 0, so the result alone cannot tell them apart.
struct ChoiceCase {
    int button; // -1: the window is closed by its title bar
    ErrorChoice choice;
    int result;
};

class ErrorDialogChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ErrorDialogChoice, returnsTheClickedButtonsChoice) {
    const ChoiceCase c = GetParam();
    aw::ui::QtUserInterface ui;
    aw::base::ErrorService service(ui);
    bool ended = false;
    // Ending the program only sets a flag here, so the test process goes on and the call can be
    // checked.
    service.setEndProgram([&ended] { ended = true; });

    // Differs from the expected choice in every case but button 0, so a reply that never ran is
    // noticed there.
    ErrorChoice seen = ErrorChoice::EndProgram;
    whenModal<ErrorDialog>([&](ErrorDialog* dialog) {
        // An empty list means that no access key is used twice in the dialog.
        EXPECT_EQ(aw::test::repeatedAccessKeysOnEveryPage(dialog), QStringList());
        if (c.button < 0) {
            dialog->close();
        } else {
            dialog->actionButton(c.button)->click();
        }
        // Read while the dialog is still open; the pointer is not to be used after intShowError
        // has returned.
        seen = dialog->choice();
    });
    // Both trailing arguments are 1 so that retry and help can be used: click() on a disabled
    // button does nothing.
    const int result = service.intShowError(91, QStringLiteral("Objektvariable nicht festgelegt"),
                                            QStringLiteral("*Thread mdlMain.Main"), 1, 1);

    EXPECT_EQ(seen, c.choice);
    EXPECT_EQ(result, c.result);
    // The end action must run for button 0 alone, although help returns 0 too.
    EXPECT_EQ(ended, c.choice == ErrorChoice::EndProgram);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ErrorDialogChoice,
                         ::testing::Values(ChoiceCase{0, ErrorChoice::EndProgram, 0},
                                           ChoiceCase{1, ErrorChoice::Retry, 4},
                                           ChoiceCase{2, ErrorChoice::Ignore, 5},
                                           ChoiceCase{3, ErrorChoice::Help, 0},
                                           ChoiceCase{-1, ErrorChoice::Ignore, 5}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                             // A test name may hold only letters, digits and underscores, so -1
                             // needs a name of its own.
                             return info.param.button < 0 ? std::string("closedByTitleBar")
                                                          : "button" + std::to_string(info.param.button);
                         });

TEST(ErrorDialog, copyButtonPutsTheReportOnTheClipboard) {
    aw::ui::QtUserInterface ui;
    aw::base::ErrorService service(ui);
    // Emptied first, so that text from an earlier test cannot pass for the report.
    QGuiApplication::clipboard()->clear();

    QString confirmation;
    whenModal<ErrorDialog>([&](ErrorDialog* dialog) {
        // Queued before the click below, because the click opens the confirmation box and does not
        // return until that box is accepted.
        whenModal<QMessageBox>([&](QMessageBox* box) {
            confirmation = box->text();
            box->accept();
        });
        dialog->copyButton()->click();
        // Copying leaves the error dialog open. Without this click intShowError would never
        // return.
        dialog->actionButton(2)->click();
    });
    service.intShowError(3024, QStringLiteral("Datei nicht gefunden"),
                         QStringLiteral("*Thread mdlIO.KatalogOeffnen"));

    const QString report = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(report.startsWith(QStringLiteral("\r\n\r\nBitte senden Sie diese Informationen")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nDescription: Datei nicht gefunden\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nLocation: *Thread mdlIO.KatalogOeffnen\r\n")));
    // The service is new and has reported no error before this one, so there is no previous
    // location.
    EXPECT_TRUE(report.endsWith(QStringLiteral("Previous Location: *none")));
    EXPECT_TRUE(confirmation.startsWith(
        QStringLiteral("Fehlerinformationen wurden in den Zwischenspeicher kopiert.")));
}

TEST(ErrorDialog, clickIntoEitherTextBoxCopiesTheReport) {
    aw::test::ScriptedUi ui;
    aw::base::ErrorService service(ui);
    ErrorDialog dialog(
        {5, QStringLiteral("Ungültiger Prozeduraufruf"), QStringLiteral("*Thread mdlIO.Kopieren"), 0, 0},
        service);

    // A QPlainTextEdit receives its mouse events on the viewport, a QLineEdit on the widget
    // itself.
    for (QWidget* box : {dialog.descriptionBox()->viewport(), static_cast<QWidget*>(dialog.locationBox())}) {
        // Each box must fill the clipboard by itself; the first report would otherwise satisfy the
        // second check.
        ui.clipboard.clear();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        // Delivers whatever the click has queued, so the check holds whether the report is copied
        // at once or a step later.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(ui.clipboard.contains(QStringLiteral("Description: Ungültiger Prozeduraufruf")));
    }
    // The messages are not cleared between the clicks, so this is one for each box.
    EXPECT_EQ(ui.messages.size(), 2);
}

TEST(QtUserInterface, questionHasGermanYesNoButtons) {
    aw::ui::QtUserInterface ui;
    for (const bool yes : {true, false}) {
        QStringList captions;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            captions << box->windowTitle() << box->text();
            for (QAbstractButton* button : box->buttons()) {
                captions << button->text();
            }
            // The button is found by its role, not its caption, so a wrong caption fails the
            // checks below and does not leave the box open.
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        EXPECT_EQ(ui.question(QStringLiteral("Katalog speichern?")), yes);
        EXPECT_TRUE(captions.contains(QStringLiteral("Auswahlwerk")));
        // contains() compares whole entries: a caption such as "&Ja" would not match.
        EXPECT_TRUE(captions.contains(QStringLiteral("Ja")));
        EXPECT_TRUE(captions.contains(QStringLiteral("Nein")));
    }
}

TEST(ErrorDialog, carriesTheCriticalIcon) {
    aw::test::ScriptedUi ui;
    aw::base::ErrorService service(ui);
    const ErrorDialog dialog(
        {53, QStringLiteral("Datei nicht gefunden"), QStringLiteral("*Thread mdlIO.Test"), 0, 0}, service);
    auto* icon = dialog.findChild<QLabel*>(QStringLiteral("imgFehler"));
    ASSERT_NE(icon, nullptr);
    const QImage shown = icon->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    // The pixels are compared below, so the expected icon must be drawn at the size the style
    // gives message boxes.
    const int size = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
    EXPECT_EQ(shown, dialog.style()
                         ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &dialog)
                         .pixmap(size, size)
                         .toImage());
}

TEST(QtUserInterface, messagesCarryTheirIconAndBoxesShowTheirTitle) {
    aw::ui::QtUserInterface ui;
    const struct {
        aw::base::MessageIcon icon;
        QMessageBox::Icon shown;
    } cases[] = {{aw::base::MessageIcon::None, QMessageBox::NoIcon},
                 {aw::base::MessageIcon::Warning, QMessageBox::Warning},
                 {aw::base::MessageIcon::Critical, QMessageBox::Critical}};
    for (const auto& c : cases) {
        // Information is in none of the cases, so a box that was never examined cannot match by
        // chance.
        QMessageBox::Icon icon = QMessageBox::Information;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        ui.message(QStringLiteral("Kurz."), c.icon);
        EXPECT_EQ(icon, c.shown);
    }

    // A short question is still wide enough for its title.
    const QString title = QStringLiteral("Ein recht langer Titel einer kleinen Frage");
    int width = 0;
    int titleWidth = 0;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        width = box->width();
        titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(ui.questionDefaultNo(QStringLiteral("Ja?"), title));
    // A width of 0 would make the next check say little about the title.
    EXPECT_GT(titleWidth, 0);
    // The text is much shorter than the title, so the title has to decide the width: one of 250
    // pixels needs a box of at least 350.
    EXPECT_GE(width, titleWidth + 100);
}

TEST(QtUserInterface, fileDialogsShowDetailsAtAFullSizeInGerman) {
    aw::test::TestEnvironment env;
    // The label checks below depend on the loaded translation, so the test stops here without it.
    ASSERT_TRUE(aw::ui::QtUserInterface::loadQtTranslations());
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Datei&name:"));
    aw::ui::QtUserInterface ui;
    QSize size;
    // Starts as List so that Detail can only come from the dialog.
    QFileDialog::ViewMode view = QFileDialog::List;
    QString nameLabel;
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        size = dialog->size();
        view = dialog->viewMode();
        nameLabel = dialog->labelText(QFileDialog::FileName);
        dialog->reject();
    });
    aw::base::FileDialogRequest request;
    request.title = QStringLiteral("Datei auswählen");
    request.filter = QStringLiteral("Auswahlwerk Projekt (*.awx)");
    request.folder = env.root();
    // A rejected dialog gives an empty path.
    EXPECT_EQ(ui.fileDialog(request), QString());
    EXPECT_EQ(view, QFileDialog::Detail);
    // Wide enough for names, sizes, types and dates, as far as the screen allows.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // Each side is limited to nine tenths of the screen. On 1920 x 1080 the size stays 960 x 600;
    // on 800 x 600 it becomes 720 x 540.
    EXPECT_EQ(size, QSize(960, 600).boundedTo(screen * 9 / 10));
    EXPECT_EQ(nameLabel, QStringLiteral("Datei&name:"));
}

class WaitWindowTest : public ::testing::Test {
protected:
    aw::test::TestEnvironment env;
    aw::ui::QtUserInterface ui;
    // Declared after ui, which it refers to, so it is built later and destroyed earlier. The link
    // in the other direction is made in SetUp.
    aw::base::Progress progress{ui};

    void SetUp() override { ui.setProgress(&progress); }
};

TEST_F(WaitWindowTest, showsCaptionBarAndCancelButton) {
    progress.WaitDoIt(10);
    // 4 of the 10 steps give the 40% expected in both title and bar.
    progress.WaitProgress(4);
    aw::ui::WaitWindow* window = ui.waitWindow();

    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Bitte warten...(40%)"));
    EXPECT_EQ(window->bar()->value(), 40);
    EXPECT_EQ(window->cancelButton()->text(), QStringLiteral("Abbrechen"));
    EXPECT_TRUE(window->cancelButton()->isVisible());
    EXPECT_TRUE(window->cancelButton()->isEnabled());

    // Hiding through Progress is the normal end and must not count as a cancel, unlike closing the
    // window in the next test.
    progress.hide();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(progress.cancelled());
}

TEST_F(WaitWindowTest, closingTheWindowSetsTheCancelSwitch) {
    progress.WaitDoIt(10);
    ui.waitWindow()->close();

    EXPECT_TRUE(progress.cancelled());
    EXPECT_FALSE(ui.waitWindow()->isVisible());
}

TEST_F(WaitWindowTest, cancelButtonSetsTheSwitchAndDisablesItself) {
    progress.WaitDoIt(10);
    QPushButton* cancel = ui.waitWindow()->cancelButton();
    ASSERT_TRUE(cancel->isEnabled());
    cancel->click();

    EXPECT_TRUE(progress.cancelled());
    EXPECT_FALSE(cancel->isEnabled());

    // The switch is cleared before the next operation starts. The button pointer is used again
    // afterwards, so the window must survive hide() and be reused.
    progress.hide();
    progress.clearCancel();
    progress.WaitDoIt(5);
    EXPECT_TRUE(cancel->isEnabled());
}

TEST_F(WaitWindowTest, escapeCancelsLikeTheButtonWhileTheOperationCanStop) {
    const auto pressEscape = [this] {
        // Sent straight to the window, so the test does not depend on which window has the
        // keyboard focus.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(ui.waitWindow(), &escape);
    };
    // An operation that cannot stop half-way offers no cancel.
    progress.WaitDoIt(10);
    // Comes after WaitDoIt, because starting an operation enables the button, as the second half
    // of the test shows.
    progress.disableCancel();
    EXPECT_FALSE(ui.waitWindow()->cancelButton()->isEnabled());
    pressEscape();
    EXPECT_FALSE(progress.cancelled());
    progress.hide();

    // No clearCancel is needed here, as the ignored Escape left the switch unset.
    progress.WaitDoIt(10);
    EXPECT_TRUE(ui.waitWindow()->cancelButton()->isEnabled());
    pressEscape();
    EXPECT_TRUE(progress.cancelled());
    EXPECT_FALSE(ui.waitWindow()->cancelButton()->isEnabled());
}

TEST_F(WaitWindowTest, duringAnOperationOnlyTheProgressWindowHearsTheUser) {
    QWidget other;
    auto* button = new QPushButton(QStringLiteral("Anderes"), &other);
    other.show();
    int clicked = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicked; });
    const auto postClick = [](QWidget* target) {
        const QPointF at(3, 3);
        // Posted events wait in the queue until events are processed, as real input does. Qt
        // deletes them after delivery, so they have to be created with new. A press and a release
        // inside the button together make one click.
        QCoreApplication::postEvent(target,
                                    new QMouseEvent(QEvent::MouseButtonPress, at, target->mapToGlobal(at),
                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(target,
                                    new QMouseEvent(QEvent::MouseButtonRelease, at, target->mapToGlobal(at),
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    };

    progress.WaitDoIt(10);
    // Both clicks are in the queue before it is processed, so the same pass has to drop this one
    // and deliver the next.
    postClick(button);
    postClick(ui.waitWindow()->cancelButton());
    ui.processProgressEvents();
    EXPECT_EQ(clicked, 0);
    EXPECT_TRUE(progress.cancelled());

    // Afterwards the other windows hear the user again.
    progress.hide();
    postClick(button);
    QCoreApplication::processEvents();
    // 1 and not 2: the click made during the operation was discarded, not kept for later.
    EXPECT_EQ(clicked, 1);
}

} // namespace
