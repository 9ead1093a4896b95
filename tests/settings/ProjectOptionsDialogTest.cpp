/*
 * Drives the project options, the rating points dialog and the Extras menu through their real
 * widgets. Since a modal dialog blocks its caller, each test queues its checks with whenShown()
 * first and then opens the dialog; the checks run in its event loop and must close it. What was
 * typed is verified in the project database after the call has returned. Fixture tests that need a
 * project call open(), which can store parameters in the project file before it is opened. Nested
 * dialogs work the same way, with a second whenShown() queued from inside the first.
 */
#include "settings/ui/ProjectOptionsDialog.h"

#include "AccessKeys.h"
#include "AppFixture.h"
#include "app/ui/MainWindow.h"
#include "core/ParameterKeys.h"
#include "session/ProjectOpener.h"
#include "settings/ui/ProgramParameterDialog.h"
#include "settings/ui/RatingPointsDialog.h"
#include "store/Parameters.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace aw::test {
namespace {

namespace Key = core::ProjectParameter;

// Looks a widget up by type and exact object name. If there is none, the failure shows the name
// and null is returned.
template <typename Widget> Widget* child(QWidget* dialog, const QString& name) {
    auto* widget = dialog->findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

// Runs the checks on the modal dialog as soon as it is shown; they close it themselves.
void whenShown(std::function<void(QWidget*)> checks) {
    // The zero timer fires in the next event loop that runs, which is that of the dialog opened
    // afterwards. The checks are moved into the timer because this function returns before they
    // run; whatever they capture by reference has to live until the dialog is closed.
    QTimer::singleShot(0, [checks = std::move(checks)] {
        QWidget* dialog = QApplication::activeModalWidget();
        // Stops before the checks if no dialog is open. The tests notice this by a flag or value
        // that the checks should have set.
        ASSERT_NE(dialog, nullptr);
        checks(dialog);
    });
}

// Leaving a box the way a click elsewhere does.
void leave(QWidget* box) {
    // setText() alone does not count as leaving the box. sendEvent() delivers at once, so the
    // event may live on the stack and the box has already reacted when this returns.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &out);
}

// Opens the parameter database for each test but leaves the project to open(), since not all tests
// need one or need it at the start.
class ProjectOptionsDialogTest : public AppFixture {
protected:
    ProjectOptionsDialogTest() { openParameters(); }

    // Makes a project file, stores the given parameters in it and opens it. ASSERT works here
    // because the function returns void.
    void open(std::initializer_list<std::pair<long, const char*>> parameters = {}) {
        session.project.path = env.makeProject(QStringLiteral("optionen.awx"));
        {
            // The parameters must be in the file before KatalogOeffnen, so that opening already
            // finds them. The inner block ends the use of this database object before the session
            // opens the file.
            auto db = store::Database::open(session.project.path, false, false);
            for (const auto& [key, value] : parameters) {
                store::saveParameter(*db, false, key, QString::fromUtf8(value));
            }
        }
        ASSERT_EQ(session::KatalogOeffnen(session), 0);
    }

    QString stored(long key) { return store::readParameter(session.projectDb(), false, key); }
};

// Opens the dialog on tab 0 with a locked project name and checks the captions, the read-only
// boxes and the access keys.
TEST_F(ProjectOptionsDialogTest, showsFiveTabsAndLocksTheBoxesOfTheProject) {
    open({{Key::ProjectName, "Projekt A"}, {Key::NameLocked, "1"}});
    bool ran = false;
    whenShown([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Optionen"));
        auto* tabs = child<QTabWidget>(dialog, QStringLiteral("SSTab1"));
        const QStringList captions{QStringLiteral("All&gemeines"), QStringLiteral("&Bewertungssystem"),
                                   QStringLiteral("&Kontakt"), QStringLiteral("&Farben"),
                                   QStringLiteral("Bild&verwaltung")};
        // Must stop here on a wrong count, because the loop below takes captions by the tab's
        // index.
        ASSERT_EQ(tabs->count(), captions.size());
        for (int tab = 0; tab < tabs->count(); ++tab) {
            EXPECT_EQ(tabs->tabText(tab), captions.at(tab));
            EXPECT_TRUE(tabs->isTabVisible(tab)) << tab;
        }
        EXPECT_EQ(tabs->currentIndex(), 0);

        auto* name = child<QLineEdit>(dialog, QStringLiteral("txtProjektName"));
        EXPECT_EQ(name->text(), QStringLiteral("Projekt A"));
        // Read-only because NameLocked is "1". The next box has no lock set and stays editable, so
        // the lock does not spread to the whole tab.
        EXPECT_TRUE(name->isReadOnly());
        EXPECT_FALSE(child<QLineEdit>(dialog, QStringLiteral("txtEMail112"))->isReadOnly());
        auto* file = child<QLineEdit>(dialog, QStringLiteral("txtProjektDatenbank"));
        EXPECT_TRUE(file->isReadOnly());
        // Only the end is compared, as the folder depends on the test environment.
        EXPECT_TRUE(file->text().endsWith(QStringLiteral("optionen.awx")));

        auto* pictures = child<QListWidget>(dialog, QStringLiteral("lstBilder"));
        EXPECT_EQ(pictures->item(0)->text(), QStringLiteral("Start- / Hintergrundbild"));
        EXPECT_EQ(pictures->currentRow(), 0);
        // No access key leads to two places on any page.
        EXPECT_EQ(aw::test::repeatedAccessKeysOnEveryPage(dialog), QStringList());
        ran = true;
        // Without this click the dialog would stay open and the call below would never return.
        child<QPushButton>(dialog, QStringLiteral("cmdAbort"))->click();
    });
    ui::ChangeProjektEigenschaften(session, 0, nullptr);
    EXPECT_TRUE(ran);
}

// The same permission gives two results, depending on the tab asked for. Opened on tab 0, the
// first four tabs are visible and the picture tab is hidden. Opened on tab 4, the picture tab is
// shown alone in spite of the permission.
TEST_F(ProjectOptionsDialogTest, pictureTabIsHiddenByThePermissionButShownAlone) {
    open({{Key::PicturesBarred, "1"}});
    int ran = 0;
    whenShown([&](QWidget* dialog) {
        auto* tabs = child<QTabWidget>(dialog, QStringLiteral("SSTab1"));
        for (int tab = 0; tab < 4; ++tab) {
            EXPECT_TRUE(tabs->isTabVisible(tab)) << tab;
        }
        EXPECT_FALSE(tabs->isTabVisible(4));
        ++ran;
        child<QPushButton>(dialog, QStringLiteral("cmdAbort"))->click();
    });
    ui::ChangeProjektEigenschaften(session, 0, nullptr);

    // Queued only after the first dialog has closed; otherwise both timers would fire while the
    // first one is open.
    whenShown([&](QWidget* dialog) {
        auto* tabs = child<QTabWidget>(dialog, QStringLiteral("SSTab1"));
        for (int tab = 0; tab < 4; ++tab) {
            EXPECT_FALSE(tabs->isTabVisible(tab)) << tab;
        }
        EXPECT_TRUE(tabs->isTabVisible(4));
        EXPECT_EQ(tabs->currentIndex(), 4);
        ++ran;
        child<QPushButton>(dialog, QStringLiteral("cmdAbort"))->click();
    });
    ui::ChangeProjektEigenschaften(session, 4, nullptr);
    // Two proves that both sets of checks ran to their end, as each adds one just before closing.
    EXPECT_EQ(ran, 2);
}

TEST_F(ProjectOptionsDialogTest, colourExamplesAndDecimalsFollowTheBoxes) {
    open();
    // Built here and not through ui::ChangeProjektEigenschaften, so that the colour choice can be
    // replaced while the real dialog is still shown.
    settings::ProjectOptions options(session);
    options.show = [](settings::ProjectOptions& shown) {
        return ui::ProjectOptionsDialog::run(shown, nullptr);
    };
    // Answers the colour choice with blue at once, so no further dialog opens when the button is
    // clicked.
    options.chooseColour = [](const QColor&) { return QColor(0, 0, 255); };
    bool ran = false;
    whenShown([&](QWidget* dialog) {
        auto* box = child<QLineEdit>(dialog, QStringLiteral("txtEMail201"));
        auto* sample = child<QLabel>(dialog, QStringLiteral("lblBeispiel201"));
        // Three states of a project colour are told apart: text that is no colour, an empty box
        // for the program's default, and a valid number of the project's own.
        box->setText(QStringLiteral("abc"));
        EXPECT_EQ(sample->text(), QStringLiteral("Ungültig - Programmvorgabe wird verwendet"));
        box->setText(QString());
        EXPECT_EQ(sample->text(), QStringLiteral("Beispiel - Vorgabe"));
        // An empty box shows the program colour it falls back to.
        const QColor programColour = settings::colourFromNumber(session.programParameters.defaultColours[1]);
        // Swatch and example both have to take the default, otherwise an empty box would look as
        // if it had no colour.
        EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("lblFarbfeld201"))->palette().color(QPalette::Window),
                  programColour);
        EXPECT_EQ(sample->palette().color(QPalette::WindowText), programColour);

        auto* button = child<QPushButton>(dialog, QStringLiteral("cmdFarbe202"));
        EXPECT_EQ(button->text(), QStringLiteral("Farbe wählen…"));
        button->click();
        EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("txtEMail202"))->text(),
                  QStringLiteral("16711680"));
        auto* chosen = child<QLabel>(dialog, QStringLiteral("lblBeispiel202"));
        EXPECT_EQ(chosen->text(), QStringLiteral("Beispiel - Projektspezifisch"));
        EXPECT_EQ(chosen->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("lblFarbfeld202"))->palette().color(QPalette::Window),
                  QColor(0, 0, 255));

        // The program parameters show the same rows: caption, box, swatch, button and example.
        settings::ProgramParameterForm form;
        // Loaded from the same parameter database that supplies the defaults, so both dialogs
        // describe the same colours.
        form.load(session.parameterDb());
        // Only constructed and never run: its widgets can be compared without a second modal loop.
        ui::ProgramParameterDialog program(form);
        for (int id = Key::FirstColour; id <= Key::LastColour; ++id) {
            // Finds a caption through the buddy link between label and box, the link that also
            // makes the label's access key lead to the box. No linked label gives an empty text.
            const auto captionOf = [id](QWidget* window, QLineEdit* buddyBox) {
                for (QLabel* label : window->findChildren<QLabel*>()) {
                    if (label->buddy() == buddyBox) {
                        return label->text();
                    }
                }
                return QString();
            };
            const QString caption =
                captionOf(dialog, child<QLineEdit>(dialog, QStringLiteral("txtEMail%1").arg(id)));
            // Needed before the comparison: two missing captions would otherwise be equal and
            // pass.
            EXPECT_FALSE(caption.isEmpty()) << id;
            EXPECT_EQ(captionOf(&program, program.box(id)), caption) << id;
            EXPECT_EQ(program.colourButton(id)->text(), QStringLiteral("Farbe wählen…"));
            ASSERT_NE(program.swatch(id), nullptr);
            // Taking the value directly relies on each stored program colour being a valid number,
            // as it is with the defaults used here.
            EXPECT_EQ(program.swatch(id)->palette().color(QPalette::Window),
                      settings::colourFromNumber(*form.colourNumber(id)))
                << id;
        }

        auto* decimals = child<QLineEdit>(dialog, QStringLiteral("txtEMail115"));
        // A number above the limit is cut to 9 when the box is left, not while typing, hence the
        // explicit leave().
        decimals->setText(QStringLiteral("12"));
        leave(decimals);
        EXPECT_EQ(decimals->text(), QStringLiteral("9"));
        ran = true;
        child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
    });
    EXPECT_EQ(options.ChangeProjektEigenschaften(settings::ProjectOptions::Colours), 0);
    ASSERT_TRUE(ran);
    EXPECT_EQ(stored(Key::Decimals), QStringLiteral("9"));
    // Stored because the button wrote the blue into box 202, which belongs to option 2.
    EXPECT_EQ(stored(Key::colourOf(2)), QStringLiteral("16711680"));
}

// Opens the points dialog from within the options dialog and follows one value from the inner box
// to the project database.
TEST_F(ProjectOptionsDialogTest, pointsDialogShowsThePointsWithTheDecimalsOfTheBox) {
    open();
    QStringList messages;
    bool pointsShown = false;
    whenShown([&](QWidget* options) {
        EXPECT_EQ(child<QTabWidget>(options, QStringLiteral("SSTab1"))->currentIndex(), 1);
        auto* systems = child<QListWidget>(options, QStringLiteral("lstBewertungssystem"));
        EXPECT_TRUE(systems->isEnabled());
        EXPECT_EQ(systems->currentRow(), 2);
        // Changes from the preselected system 2 to system 0, whose points the button below will
        // open.
        systems->setCurrentRow(0);
        // Typed but not saved and the box not left: the points dialog must still take its two
        // decimals from here, which turns 10 into "10,00".
        child<QLineEdit>(options, QStringLiteral("txtEMail115"))->setText(QStringLiteral("2"));

        // Queued before the button is clicked, because that click blocks until the points dialog
        // has closed. By the time it fires, the points dialog is the active modal widget.
        whenShown([&](QWidget* dialog) {
            auto* points = qobject_cast<ui::RatingPointsDialog*>(dialog);
            ASSERT_NE(points, nullptr);
            EXPECT_EQ(points->windowTitle(), QStringLiteral("Bewertungssystem \"Punkte\""));
            EXPECT_EQ(aw::test::repeatedAccessKeysOnEveryPage(dialog), QStringList());
            auto* first = child<QLineEdit>(dialog, QStringLiteral("txtPunkte0"));
            EXPECT_EQ(first->text(), QStringLiteral("10,00"));
            EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("lblPunkte0"))->text(), QStringLiteral("Punkte"));
            // isHidden() asks whether the widget itself was hidden, whatever the state of its
            // parents. This system has one value only, so the second box is not offered.
            EXPECT_TRUE(child<QLineEdit>(dialog, QStringLiteral("txtPunkte1"))->isHidden());

            // Collects the message in a list, so that the refused entry opens no message box that
            // would wait for an answer.
            points->showMessage = [&](const QString& text) { messages << text; };
            first->setText(QStringLiteral("viel"));
            child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
            // The refused OK must leave the dialog open, so that the entry can be corrected.
            EXPECT_EQ(QApplication::activeModalWidget(), dialog);

            first->setText(QStringLiteral("4"));
            // Leaving the box formats the entry with the two decimals: "4" becomes "4,00".
            leave(first);
            EXPECT_EQ(first->text(), QStringLiteral("4,00"));
            pointsShown = true;
            child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
        });
        // Returns only when the points dialog is closed, so the options dialog is confirmed
        // afterwards with the new points already taken over.
        child<QPushButton>(options, QStringLiteral("cmdBSEigenschaften"))->click();
        child<QPushButton>(options, QStringLiteral("cmdOK"))->click();
    });
    ui::ChangeProjektEigenschaften(session, 1, nullptr);
    ASSERT_TRUE(pointsShown);
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Bitte geben Sie als Punkte nur Zahlen ab 0 ein: \"viel\"")});
    EXPECT_EQ(stored(Key::RatingSystem), QStringLiteral("0"));
    // Stored with the decimals as shown, not as the bare "4" that was typed.
    EXPECT_EQ(stored(Key::pointsOf(0)), QStringLiteral("4,00"));
}

// Checks which entries the Extras menu holds and that each action opens the options on its own
// tab.
TEST_F(ProjectOptionsDialogTest, extrasMenuOpensTheOptionsOnTheirTab) {
    workspace::Workspace workspace(session);
    ui::MainWindow window(session, workspace);
    // The window is created before the project is opened, so its actions have to become enabled
    // through the opening.
    open();

    QStringList extras;
    for (QAction* menu : window.menuBar()->actions()) {
        if (menu->text() == QStringLiteral("&Extras")) {
            for (QAction* item : menu->menu()->actions()) {
                extras << item->objectName();
            }
        }
    }
    // The list is compared with its order, and the action for the pictures must not be in this
    // menu.
    EXPECT_EQ(extras, (QStringList{QStringLiteral("mnuProjektEigenschaften"),
                                   QStringLiteral("mnuProjektEigenschaftenBewertung"),
                                   QStringLiteral("mnuProjektEigenschaftenKontakt"),
                                   QStringLiteral("mnuProgrammParameter")}));

    // The last action is missing from the Extras menu but can still be found by name in the
    // window; it leads to tab 4.
    const std::pair<const char*, int> items[] = {{"mnuProjektEigenschaften", 0},
                                                 {"mnuProjektEigenschaftenBewertung", 1},
                                                 {"mnuProjektEigenschaftenKontakt", 2},
                                                 {"mnuProjektEigenschaftenBilder", 4}};
    for (const auto& [name, tab] : items) {
        QAction* item = window.action(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->isEnabled()) << name;
        // Starts at -1, which is no tab, so an action that opens no dialog fails the comparison
        // below.
        int shownTab = -1;
        whenShown([&](QWidget* dialog) {
            shownTab = child<QTabWidget>(dialog, QStringLiteral("SSTab1"))->currentIndex();
            child<QPushButton>(dialog, QStringLiteral("cmdAbort"))->click();
        });
        // Returns only after the dialog has been closed by the queued checks, so `shownTab` is
        // already set in the next line.
        item->trigger();
        EXPECT_EQ(shownTab, tab) << name;
    }
}

// Runs the dialog for a self-defined rating system twice: once with a fixed number of levels and
// once with the choice offered.
TEST_F(ProjectOptionsDialogTest, ownPointsDialogOffersTheLevelsOnlyWhileAllowed) {
    settings::PointsRequest request;
    request.title = QStringLiteral("Bewertungssystem \"eigenes Bewertungssystem definieren\"");
    // Points and labels are lists separated by "|" that belong together by position: three levels,
    // with "mittel" worth 1.
    request.points = QStringLiteral("3|1|0");
    request.labels = QStringLiteral("gut|mittel|schlecht");
    settings::PointsForm fixedLevels(request, true);
    fixedLevels.setLevelChoiceVisible(false);
    bool ran = false;
    whenShown([&](QWidget* dialog) {
        EXPECT_TRUE(child<QComboBox>(dialog, QStringLiteral("cboAuswahl"))->isHidden());
        EXPECT_TRUE(child<QLabel>(dialog, QStringLiteral("lblAuswahl"))->isHidden());
        // Three levels use boxes 0 to 2. These names are written in lower case, unlike txtPunkte0
        // of the fixed systems, and findChild() compares the case.
        EXPECT_FALSE(child<QLineEdit>(dialog, QStringLiteral("txtpunkte2"))->isHidden());
        EXPECT_TRUE(child<QLineEdit>(dialog, QStringLiteral("txtpunkte3"))->isHidden());
        auto* label = child<QLineEdit>(dialog, QStringLiteral("txtBezeichnung1"));
        EXPECT_EQ(label->text(), QStringLiteral("mittel"));
        EXPECT_EQ(label->maxLength(), 20);
        ran = true;
        child<QPushButton>(dialog, QStringLiteral("cmdAbort"))->click();
    });
    // Closing with the cancel button makes run() return false; OK in the second part gives true.
    EXPECT_FALSE(ui::RatingPointsDialog::run(fixedLevels, nullptr));
    ASSERT_TRUE(ran);

    settings::PointsForm chosenLevels(request, true);
    // Index 1 stands for three levels, as the list starts with two: index 0 is 2, index 1 is 3.
    chosenLevels.setLevelIndex(1);
    ran = false;
    whenShown([&](QWidget* dialog) {
        auto* levels = child<QComboBox>(dialog, QStringLiteral("cboAuswahl"));
        EXPECT_FALSE(levels->isHidden());
        ASSERT_EQ(levels->count(), 9);
        EXPECT_EQ(levels->currentText(), QStringLiteral("3"));
        // Going down to two levels fills in new points for that number, so the first box changes
        // from 3 to 1, and the boxes of the third level disappear.
        levels->setCurrentIndex(0);
        EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("txtpunkte0"))->text(), QStringLiteral("1"));
        EXPECT_FALSE(child<QLineEdit>(dialog, QStringLiteral("txtpunkte1"))->isHidden());
        EXPECT_TRUE(child<QLineEdit>(dialog, QStringLiteral("txtpunkte2"))->isHidden());
        EXPECT_TRUE(child<QLineEdit>(dialog, QStringLiteral("txtBezeichnung2"))->isHidden());
        ran = true;
        child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
    });
    EXPECT_TRUE(ui::RatingPointsDialog::run(chosenLevels, nullptr));
    ASSERT_TRUE(ran);
    // The labels are kept by position when the number of levels falls: the first two stay and
    // "schlecht" is dropped.
    EXPECT_EQ(chosenLevels.resultLabels(), QStringLiteral("gut|mittel"));
}

} // namespace
} // namespace aw::test
