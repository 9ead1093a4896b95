/*
 * Checks the windows that appear around program start, and the picture and document files they and
 * the toolbars use. The about box and the start assistant are modal: the call that shows them
 * returns only once they are closed. A test therefore queues a zero-delay timer before that call;
 * its lambda runs inside the window's own event loop, notes what it sees there and usually closes
 * the window. The expectations after the call then check the noted values and the state left
 * behind. The expected texts are the German ones of the user interface.
 */
#include "AccessKeys.h"
#include "TestEnvironment.h"
#include "app/Release.h"
#include "app/ui/AboutBox.h"
#include "app/ui/NewOpenDialog.h"
#include "app/ui/StartAssistant.h"
#include "base/SystemFolders.h"
#include "base/Version.h"
#include "desktop/Icons.h"
#include "workspace/ui/TreeIcons.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace aw::test {

namespace {

// Clicks the middle of a widget through raw mouse events, so it also works for widgets that have
// no click() method. For a widget of 100 x 20 the position is (50, 10). sendEvent delivers at
// once, so whatever the click triggers has happened when this function returns.
void click(QWidget* widget) {
    const QPointF pos(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    // The button list of a mouse event describes the state after it, so the release carries
    // NoButton although the left button caused it.
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// Presses "&OK" should a modal box still be open long after the test expected it closed, so that
// a broken timer fails the test instead of hanging it.
class Rescue final {
public:
    // Must be declared after the box it guards: it is then destroyed first, and its timer goes
    // with it, so the lambda cannot run on a box that is gone. The timer needs a running event
    // loop, which the modal box provides. Its 20 seconds are a thousand times the 20 ms the tests
    // give the box.
    explicit Rescue(ui::AboutBox& box) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &box, [this, &box] {
            m_fired = true;
            box.okButton()->click();
        });
        m_timer.start(20000);
    }
    bool fired() const { return m_fired; }

private:
    QTimer m_timer;
    bool m_fired = false;
};

TEST(ReleaseCaption, namesTheVersionWithoutTheBuild) {
    EXPECT_EQ(app::releaseCaption(4, 2), QStringLiteral("Version 4.2"));
    EXPECT_EQ(app::releaseCaption(1, 0), QStringLiteral("Version 1.0"));
    EXPECT_EQ(app::releaseCaption(), app::releaseCaption(version::major, version::minor));
    // The pattern is anchored at both ends, so a caption with a third number, such as "Version
    // 4.2.7", would fail.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+$")).match(app::releaseCaption()).hasMatch());
}

class StartWindowsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each has its own environment. It exists
    // before the windows a test body creates and before the members of derived fixtures.
    TestEnvironment env;
};

TEST_F(StartWindowsTest, aboutBoxShowsLogoAndRelease) {
    ui::AboutBox box;
    EXPECT_EQ(box.releaseLabel()->objectName(), QStringLiteral("lblRelease"));
    EXPECT_EQ(box.releaseLabel()->text(), app::releaseCaption());
    EXPECT_EQ(box.okButton()->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(box.okButton()->isDefault());
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QImage logo(env.shareFolder() + QStringLiteral("/logo.png"));
    // A picture that cannot be loaded has the size 0 x 0, and the comparison below would then ask
    // for a box of 2 x 2. Stopping here names the real cause.
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(box.size(), logo.size() + QSize(2, 2));
}

TEST(NewOpenDialog, everyAccessKeyLeadsToOnePlace) {
    base::NewOpenDialogState state;
    state.items = {QStringLiteral("Weitere Dateien..."), QStringLiteral("/tmp/a.awx")};
    state.webAddress = QStringLiteral("https://example.org");
    for (int option : {base::NewOpenDialogState::NewEmpty, base::NewOpenDialogState::NewFromProject,
                       base::NewOpenDialogState::Open}) {
        state.option = option;
        // The state is handed over on construction, so each option needs a dialog of its own. An
        // empty list means that no access key is used twice; on failure the option's number is
        // printed.
        ui::NewOpenDialog dialog(state);
        dialog.show();
        EXPECT_EQ(aw::test::repeatedAccessKeysOnEveryPage(&dialog), QStringList()) << option;
    }
}

TEST_F(StartWindowsTest, aboutBoxHidesItselfAtStart) {
    ui::AboutBox box;
    box.setTimerInterval(20);
    Rescue rescue(box);
    bool shownWithTimer = false;
    QTimer::singleShot(0, &box, [&] { shownWithTimer = box.isVisible() && box.timerActive(); });

    // Nothing in this test presses "&OK", so the call returns through the box's own timer, or
    // after 20 seconds through the Rescue, which the check of fired() below would reveal.
    box.showAtStart(nullptr);

    EXPECT_TRUE(shownWithTimer);
    EXPECT_FALSE(rescue.fired());
    EXPECT_TRUE(box.isHidden());
    EXPECT_FALSE(box.timerActive());
    // Beyond having stopped, the timer is switched off for later showings of the same box. The
    // next test builds on this.
    EXPECT_FALSE(box.timerEnabled());
}

TEST_F(StartWindowsTest, aboutBoxWaitsForOkOnceTheTimerHasFired) {
    ui::AboutBox box;
    box.setTimerInterval(20);
    Rescue rescue(box);
    box.showAtStart(nullptr);
    // The rest only makes sense if the box closed by its timer, so a rescue ends the test here.
    ASSERT_FALSE(rescue.fired());

    bool waiting = false;
    QTimer::singleShot(0, &box, [&] {
        // Both halves matter: the box must be on the screen, and no timer may be counting towards
        // closing it. The click then ends the modal call, which would otherwise last until the
        // Rescue steps in.
        waiting = box.isVisible() && !box.timerActive();
        box.okButton()->click();
    });
    box.showFromMenu(nullptr);
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(box.isHidden());

    // Even a second start-up showing keeps waiting.
    waiting = false;
    QTimer::singleShot(0, &box, [&] {
        waiting = box.isVisible() && !box.timerActive();
        box.okButton()->click();
    });
    box.showAtStart(nullptr);
    EXPECT_TRUE(waiting);
}

TEST_F(StartWindowsTest, aboutBoxFromTheMenuRunsNoTimer) {
    ui::AboutBox box;
    bool waiting = false;
    // This box is new and its timer has never fired, so a missing timer here is due to the way it
    // was shown and not to an earlier showing.
    QTimer::singleShot(0, &box, [&] {
        waiting = box.isVisible() && !box.timerActive();
        box.okButton()->click();
    });
    box.showFromMenu(nullptr);
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(box.isHidden());
}

TEST_F(StartWindowsTest, okClosesTheBoxAndStopsTheTimer) {
    ui::AboutBox box;
    bool running = false;
    QTimer::singleShot(0, &box, [&] {
        // The timer has to be seen running before the click; otherwise the expectation that it is
        // stopped afterwards would prove nothing. Pressing the button also switches it off for
        // good, just as its firing does.
        running = box.timerActive();
        box.okButton()->click();
    });
    box.showAtStart(nullptr);
    EXPECT_TRUE(running);
    EXPECT_TRUE(box.isHidden());
    EXPECT_FALSE(box.timerActive());
    EXPECT_FALSE(box.timerEnabled());
}

TEST_F(StartWindowsTest, aboutBoxStandsCentredOnTheScreenEachTime) {
    QWidget main;
    // The centre of this window is (349, 279). A box centred on its parent instead of the screen
    // is noticed wherever the screen's centre lies elsewhere.
    main.setGeometry(100, 80, 500, 400);
    main.show();
    ui::AboutBox box(&main);
    const QPoint screenCentre = main.screen()->availableGeometry().center();
    for (const QPoint moved : {QPoint(0, 0), QPoint(37, 21)}) {
        QPoint centre;
        QTimer::singleShot(0, &box, [&] {
            centre = box.frameGeometry().center();
            // Moved by the user; the next showing is centred again.
            box.move(box.pos() + moved);
            box.okButton()->click();
        });
        box.showFromMenu(&main);
        // The tolerance allows for whole-pixel rounding: one pixel off in both directions gives a
        // length of 1 + 1 = 2.
        EXPECT_LE((centre - screenCentre).manhattanLength(), 2) << moved.x();
    }
}

class StartAssistantTest : public StartWindowsTest {
protected:
    QStringList opened;
    int downloads = 0;
    // The callbacks only record what the assistant asks for, so no viewer or browser is started.
    // They write to the two members above, which must stay declared before the assistant so that
    // they are built earlier and destroyed later.
    ui::StartAssistant assistant{[this](const QString& path) { opened << path; }, [this] { ++downloads; }};
};

TEST_F(StartAssistantTest, showsTheChoicesOnItsPicture) {
    const QStringList captions = {QStringLiteral("Auswahlwerk starten"), QStringLiteral("Methode verstehen"),
                                  QStringLiteral("Funktionen kennenlernen"),
                                  QStringLiteral("Tools überblicken"),
                                  QStringLiteral("Checklisten downloaden")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(assistant.choice(i)->text(), captions[i]);
        EXPECT_EQ(assistant.choice(i)->objectName(), QStringLiteral("lblAssistent%1").arg(i));
    }
    const QImage picture(env.shareFolder() + QStringLiteral("/assistent.png"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(assistant.size(), picture.size() + QSize(2, 2));
    EXPECT_TRUE(assistant.windowFlags().testFlag(Qt::FramelessWindowHint));
}

// The unticked box of "Beim Start nicht mehr anzeigen" has its frame, as every check box of the style.
TEST_F(StartAssistantTest, theUntickedBoxIsDrawnWithItsFrame) {
    auto* box = assistant.findChild<QCheckBox*>(QStringLiteral("chkNichtMehrAnzeigen"));
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->isChecked());
    // The frame has to come from the widget style itself, so the box may not carry a style sheet
    // of its own.
    EXPECT_TRUE(box->styleSheet().isEmpty());
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QImage drawn = box->grab().toImage();
    int dark = 0;
    for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
        for (int x = indicator.left(); x <= indicator.right(); ++x) {
            // The indicator is measured in widget coordinates, while the grabbed image can have
            // more pixels on a scaled screen. With a box 200 wide and an image 400 wide, x = 7
            // reads pixel 14.
            dark +=
                qGray(drawn.pixel(x * drawn.width() / box->width(), y * drawn.height() / box->height())) < 220
                    ? 1
                    : 0;
        }
    }
    // The four sides of the frame are darker than the paper behind them.
    EXPECT_GT(dark, 2 * indicator.width());
}

TEST_F(StartAssistantTest, guidesOpenTheirDocumentsAndTheAssistantStays) {
    bool stayed = false;
    QTimer::singleShot(0, &assistant, [&] {
        click(assistant.choice(1));
        click(assistant.choice(2));
        click(assistant.choice(3));
        // Read after the three guides and before choice 0, which is the one that closes the
        // assistant and lets showOver return.
        stayed = assistant.isVisible();
        click(assistant.choice(0));
    });
    assistant.showOver(nullptr);

    const QString share = base::SystemFolders::shareFolder();
    EXPECT_EQ(opened, QStringList({share + QStringLiteral("/Assistent1.pdf"),
                                   share + QStringLiteral("/Assistent2.pdf"),
                                   share + QStringLiteral("/Assistent3.pdf")}));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(assistant.isHidden());
    EXPECT_EQ(downloads, 0);
    for (const QString& path : opened) {
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    }
}

TEST_F(StartAssistantTest, downloadClosesAndOpensTheDownloadPage) {
    // No other click follows, so showOver returns only because this choice closes the window
    // itself.
    QTimer::singleShot(0, &assistant, [&] { click(assistant.choice(4)); });
    assistant.showOver(nullptr);
    EXPECT_EQ(downloads, 1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(assistant.isHidden());
}

TEST_F(StartAssistantTest, smallPictureCloses) {
    QTimer::singleShot(0, &assistant, [&] { click(assistant.closePicture()); });
    assistant.showOver(nullptr);
    EXPECT_TRUE(assistant.isHidden());
    EXPECT_EQ(downloads, 0);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(StartAssistantTest, enterKeyCloses) {
    QTimer::singleShot(0, &assistant, [&] {
        // Sent to the assistant itself and not to a child, so the window must handle the key
        // whichever widget has the focus.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(&assistant, &enter);
    });
    assistant.showOver(nullptr);
    EXPECT_TRUE(assistant.isHidden());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(StartAssistantTest, boxTellsWhetherTheAssistantShowsAtStart) {
    QCheckBox* box = assistant.hideAtStartBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Beim Start nicht mehr anzeigen"));
    EXPECT_FALSE(assistant.hiddenAtStart());
    assistant.setHiddenAtStart(true);
    EXPECT_TRUE(box->isChecked());
    QTimer::singleShot(0, &assistant, [&] {
        // The box was ticked through setHiddenAtStart, so this click unticks it. The value read
        // after closing must follow the user's click and not the earlier setting.
        box->click();
        click(assistant.choice(0));
    });
    assistant.showOver(nullptr);
    EXPECT_FALSE(assistant.hiddenAtStart());
    // The box stands inside the window, below the last choice.
    EXPECT_TRUE(assistant.rect().contains(box->geometry()));
    EXPECT_GE(box->geometry().top(), assistant.choice(4)->geometry().bottom());
}

TEST_F(StartWindowsTest, buildMakesThePicturesAndDocuments) {
    // A missing file loads as a null image of size 0 x 0, so both checks fail and print its name.
    auto expectPicture = [](const QString& name, QSize size) {
        const QImage image(desktop::iconPath(name));
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.size(), size) << name.toStdString();
    };
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        expectPicture(QStringLiteral("auswahlwerk-%1").arg(size), QSize(size, size));
    }
    for (int i = 1; i <= 16; ++i) {
        // The number is padded to two digits: 1 gives "tree01" and 16 gives "tree16".
        expectPicture(QStringLiteral("tree%1").arg(i, 2, 10, QLatin1Char('0')), QSize(16, 16));
        EXPECT_FALSE(ui::treeIcon(i).isNull()) << i;
    }
    // Numbers just outside 1 to 16 must give an empty icon.
    EXPECT_TRUE(ui::treeIcon(0).isNull());
    EXPECT_TRUE(ui::treeIcon(17).isNull());
    for (const char* key : {"Neu", "Oeffnen", "Speichern", "Drucken", "ExcelExport", "Rueckgaengig",
                            "Wiederholen", "keyCheckliste", "keyProfile", "Auswertung",
                            "BenchmarkingAuswertung", "Hilfe", "Leistungsprofil"}) {
        for (bool grey : {false, true}) {
            const QImage image(desktop::toolbarIconPath(QLatin1String(key), grey));
            EXPECT_EQ(image.size(), QSize(24, 24)) << key << grey;
        }
    }
    expectPicture(QStringLiteral("checked"), QSize(16, 16));
    expectPicture(QStringLiteral("unchecked"), QSize(16, 16));
    expectPicture(QStringLiteral("explanation"), QSize(17, 17));
    expectPicture(QStringLiteral("link"), QSize(17, 17));
    for (int weight = 0; weight <= 4; ++weight) {
        EXPECT_FALSE(QImage(desktop::iconPath(desktop::weightIconName(weight))).isNull()) << weight;
    }
    EXPECT_EQ(desktop::weightIconName(4), QStringLiteral("weight-komerkmal"));
    EXPECT_TRUE(desktop::weightIconName(5).isEmpty());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(QImage(desktop::iconPath(QStringLiteral("janein-%1").arg(i))).isNull()) << i;
    }
    // One size for each of the seven program pictures checked at the top of this test.
    EXPECT_EQ(desktop::programIcon().availableSizes().size(), 7);

    const QString share = base::SystemFolders::shareFolder();
    const QImage start(share + QStringLiteral("/AuswahlwerkHintergrundbild.bmp"));
    EXPECT_EQ(start.size(), QSize(520, 300));
    EXPECT_TRUE(QFileInfo(share + QStringLiteral("/AuswahlwerkHilfe.html")).isFile());
    for (int i = 1; i <= 3; ++i) {
        QFile pdf(ui::StartAssistant::documentPath(i));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << i;
        EXPECT_TRUE(pdf.read(5) == "%PDF-") << i;
    }
}

TEST_F(StartWindowsTest, missingPicturesGiveEmptyIcons) {
    qputenv("AUSWAHLWERK_SHARE_DIR", env.path(QStringLiteral("leer")).toUtf8());
    // Icon 3 loads from the normal folder in the test above, so an icon kept in memory regardless
    // of the folder would show up here when both run in one process.
    EXPECT_TRUE(ui::treeIcon(3).isNull());
    EXPECT_TRUE(desktop::programIcon().isNull());
}

} // namespace

} // namespace aw::test
