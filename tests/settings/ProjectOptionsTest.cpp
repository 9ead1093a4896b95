/*
 * Runs the project options dialog and its points dialogs through callbacks that answer in the
 * user's place, then checks the stored parameters, the session in memory and the recorded
 * messages. Most tests go through the fixture, which opens a project and whose change() runs the
 * whole command, taking one step per showing. Tests that need only the boxes build a
 * ProjectOptions themselves and load it before they touch it. The points dialog is reached in
 * three ways: from the options dialog, by its own command with a request, and as a bare form
 * without a session.
 */
#include "settings/ProjectOptions.h"

#include "AppFixture.h"
#include "ChecklistBuilder.h"
#include "core/ParameterKeys.h"
#include "session/ProjectOpener.h"
#include "store/Parameters.h"
#include "store/Pictures.h"

#include <QFile>

namespace aw::test {
namespace {

namespace Key = core::ProjectParameter;
using settings::PointsForm;
using settings::PointsRequest;
using settings::ProjectOptions;

class ProjectOptionsTest : public AppFixture {
protected:
    // The order matters: the path must be set before KatalogOeffnen, which works on the session's
    // project, and the counter is connected last so that it starts at 0 after opening. EXPECT is
    // used because a fatal ASSERT returns from the function, which a constructor does not allow.
    ProjectOptionsTest() {
        openParameters();
        session.project.path = env.makeProject(QStringLiteral("optionen.awx"));
        EXPECT_EQ(session::KatalogOeffnen(session), 0);
        QObject::connect(&session, &session::ProjectSession::startPictureChanged,
                         [this] { ++pictureRefreshes; });
    }

    // Reads from the project database, so a check sees what was really saved and not what a dialog
    // or the session holds in memory.
    QString stored(long key) { return store::readParameter(session.projectDb(), false, key); }
    void store(long key, const QString& value) {
        store::saveParameter(session.projectDb(), false, key, value);
    }

    // Runs the command; each showing of the dialog runs the next step (and closes with "&OK" when
    // the step returns true).
    int change(int tab, std::vector<std::function<bool(ProjectOptions&)>> steps) {
        // Each call builds a new dialog object. Between two calls only the session, the database
        // and the fixture's records carry over.
        ProjectOptions options(session);
        size_t shown = 0;
        options.show = [&](ProjectOptions& o) {
            shownTabs.push_back(o.currentTab());
            // Once the steps are used up the dialog counts as cancelled. A showing that a test did
            // not expect therefore ends the command instead of reading past the vector, and it
            // still leaves its tab in shownTabs.
            return shown < steps.size() ? steps[shown++](o) : false;
        };
        options.showPoints = [this](PointsForm& form) {
            // The request is recorded before the answer runs, so a cancelled points dialog is
            // counted too. Without answerPoints it is always cancelled.
            pointsForms.push_back(form.request());
            return answerPoints ? answerPoints(form) : false;
        };
        return options.ChangeProjektEigenschaften(tab);
    }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(env.path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The name is copied into the result before the QFile is destroyed. Its destructor flushes
        // and closes the file, so the bytes are on disk when the caller gets the path.
        return file.fileName();
    }

    std::vector<int> shownTabs;
    std::vector<PointsRequest> pointsForms;
    std::function<bool(PointsForm&)> answerPoints;
    int pictureRefreshes = 0;
};

TEST_F(ProjectOptionsTest, everyBoxRoundTripsAndReachesMemory) {
    // Quotes, a semicolon, an apostrophe and a line break would damage the text if it were pasted
    // into SQL or cut at a line end. The five colours mix valid, missing, invalid and blank
    // entries.
    const std::vector<std::pair<int, QString>> values{
        {Key::ProjectName, QStringLiteral("CRM \"Nord\"; Auswahl")},
        {Key::FirstContact, QStringLiteral("Muster & Co")},
        {Key::FirstContact + 1, QStringLiteral("Weg 1\r\n12345 Ort")},
        {Key::FirstContact + 2, QStringLiteral("Frau O'Neill")},
        {Key::FirstContact + 3, QStringLiteral("0123 456")},
        {Key::LastContact, QStringLiteral("a@b.example")},
        {Key::Title, QStringLiteral("Titel")},
        {Key::Subtitle, QStringLiteral("Untertitel")},
        {Key::colourOf(0), QStringLiteral("255")},
        {Key::colourOf(1), QString()},
        {Key::colourOf(2), QStringLiteral("abc")},
        {Key::colourOf(3), QStringLiteral("65280")},
        {Key::colourOf(4), QStringLiteral("  ")},
        {Key::Decimals, QStringLiteral("2")},
    };
    QString named;
    QObject::connect(&session, &session::ProjectSession::nameChanged,
                     [&](const QString& name) { named = name; });
    EXPECT_EQ(change(0, {[&](ProjectOptions& o) {
                         for (const auto& [key, value] : values) {
                             o.setText(key, value);
                         }
                         o.SSTab1_Click(ProjectOptions::Rating);
                         o.setSelectedSystem(4);
                         return true;
                     }}),
              0);

    // Saving keeps the text exactly as typed, even "abc" and the two blanks in the colour boxes.
    // Only the values taken over into the session are checked and replaced.
    for (const auto& [key, value] : values) {
        EXPECT_EQ(stored(key), value) << key;
    }
    EXPECT_EQ(stored(Key::RatingSystem), QStringLiteral("4"));
    EXPECT_EQ(named, values.front().second);
    EXPECT_EQ(session.project.name, values.front().second);
    EXPECT_EQ(session.ratings.projectSystem(), 4);
    EXPECT_EQ(session.ratings.decimals(), 2);
    // The colour texts arrive as numbers: "255" is full red and "65280", which is 255 * 256, is
    // full green.
    EXPECT_EQ(session.project.optionColours[0], 255);
    EXPECT_EQ(session.project.optionColours[3], 65280);
    // Blank and invalid colours fall back to the program's colours.
    for (int i : {1, 2, 4}) {
        EXPECT_EQ(session.project.optionColours[static_cast<size_t>(i)],
                  session.programParameters.defaultColours[static_cast<size_t>(i)]);
    }

    // Reopened, the boxes show what was saved.
    ProjectOptions again(session);
    ASSERT_EQ(again.LadeProjektEigenschaften(), 0);
    for (const auto& [key, value] : values) {
        EXPECT_EQ(again.text(key), value) << key;
    }
    EXPECT_EQ(again.selectedSystem(), 4);
}

TEST_F(ProjectOptionsTest, cancelledDialogChangesNothing) {
    int redrawn = 0;
    QObject::connect(&session, &session::ProjectSession::settingsChanged, [&] { ++redrawn; });
    // An accepted dialog announces settingsChanged once even though no box was edited. This also
    // proves that the counter works before the cancelled run is expected to leave it at 1.
    change(0, {[](ProjectOptions&) { return true; }});
    EXPECT_EQ(redrawn, 1);
    const QString before = stored(Key::ProjectName);
    // The command returns 0 for a cancelled dialog as well, so a caller cannot tell OK from Cancel
    // by the result. The stored name and the signal count have to show it.
    EXPECT_EQ(change(0, {[](ProjectOptions& o) {
                         o.setText(Key::ProjectName, QStringLiteral("anders"));
                         return false;
                     }}),
              0);
    EXPECT_EQ(stored(Key::ProjectName), before);
    EXPECT_EQ(redrawn, 1);
}

TEST_F(ProjectOptionsTest, colourExamples) {
    ProjectOptions o(session);
    ASSERT_EQ(o.LadeProjektEigenschaften(), 0);
    const QColor programDefault(0, 128, 0); // weight 1 of the installation: 32768
    // Colour numbers hold red in the lowest byte and blue in the highest, the reverse of the usual
    // RRGGBB notation. Green sits in the middle either way, so 0x008000 is QColor(0, 128, 0).
    ASSERT_EQ(session.programParameters.defaultColours[1], 0x008000);
    // Valid numbers run from 0 to 16777215, so 16777216 and -1 are both just outside. Blank text
    // means "use the default" and is no error, though it gives the same colour as an invalid
    // entry; only the example text differs. Spaces around a number are ignored: " 16711680 " is
    // 255 * 65536, pure blue.
    const struct {
        QString text;
        QString example;
        QColor colour;
    } cases[] = {
        {QStringLiteral("abc"), QStringLiteral("Ungültig - Programmvorgabe wird verwendet"), programDefault},
        {QStringLiteral("16777216"), QStringLiteral("Ungültig - Programmvorgabe wird verwendet"),
         programDefault},
        {QStringLiteral("-1"), QStringLiteral("Ungültig - Programmvorgabe wird verwendet"), programDefault},
        {QString(), QStringLiteral("Beispiel - Vorgabe"), programDefault},
        {QStringLiteral("   "), QStringLiteral("Beispiel - Vorgabe"), programDefault},
        {QStringLiteral("255"), QStringLiteral("Beispiel - Projektspezifisch"), QColor(255, 0, 0)},
        {QStringLiteral(" 16711680 "), QStringLiteral("Beispiel - Projektspezifisch"), QColor(0, 0, 255)},
    };
    for (const auto& c : cases) {
        o.setText(Key::colourOf(1), c.text);
        EXPECT_EQ(o.colourExample(Key::colourOf(1)).text, c.example) << c.text.toStdString();
        EXPECT_EQ(o.colourExample(Key::colourOf(1)).colour, c.colour) << c.text.toStdString();
    }

    // The colour picker must start from the colour in the box, here 255 for red. The blue it
    // returns is written back as a number, 16711680.
    QColor preset;
    o.chooseColour = [&](const QColor& colour) {
        preset = colour;
        return QColor(0, 0, 255);
    };
    o.setText(Key::colourOf(1), QStringLiteral("255"));
    o.cmdFarbe_Click(Key::colourOf(1));
    EXPECT_EQ(preset, QColor(255, 0, 0));
    EXPECT_EQ(o.text(Key::colourOf(1)), QStringLiteral("16711680"));
    // An invalid QColor is what Qt's colour dialog returns when it is cancelled. The box must then
    // keep its number.
    o.chooseColour = [](const QColor&) { return QColor(); };
    o.cmdFarbe_Click(Key::colourOf(1));
    EXPECT_EQ(o.text(Key::colourOf(1)), QStringLiteral("16711680"));
}

TEST_F(ProjectOptionsTest, decimalsStayBetweenZeroAndNine) {
    ProjectOptions o(session);
    ASSERT_EQ(o.LadeProjektEigenschaften(), 0);
    // One decimal is the value the new project brings along. Other tests rely on it when they
    // expect points such as "5,0".
    EXPECT_EQ(o.text(Key::Decimals), QStringLiteral("1"));
    // Numbers outside the range are moved to the nearer end, so 12 becomes 9 and -3 becomes 0. The
    // comma is the decimal separator and fractions are rounded, which turns "2,6" into 3. Text
    // that is no number counts as 0.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("12"), QStringLiteral("9")},  {QStringLiteral("-3"), QStringLiteral("0")},
        {QStringLiteral("2"), QStringLiteral("2")},   {QStringLiteral("2,6"), QStringLiteral("3")},
        {QStringLiteral("abc"), QStringLiteral("0")}, {QString(), QStringLiteral("0")},
    };
    for (const auto& [typed, shown] : cases) {
        o.setText(Key::Decimals, typed);
        // Setting the text does not stand for leaving the box, so the event that corrects the
        // entry is called by hand.
        o.decimalsLostFocus();
        EXPECT_EQ(o.text(Key::Decimals), shown) << typed.toStdString();
    }
}

TEST_F(ProjectOptionsTest, tabsFollowThePicturePermission) {
    store(Key::PicturesBarred, QStringLiteral("1"));
    store(Key::NameLocked, QStringLiteral("1"));
    std::vector<std::array<bool, 5>> visible;
    std::vector<bool> locked;
    // Each showing adds a row to visible but overwrites locked, so the locks checked at the end
    // are those of the last showing. Returning false cancels, and nothing is saved between the
    // runs.
    auto capture = [&](ProjectOptions& o) {
        visible.push_back(
            {o.isTabVisible(0), o.isTabVisible(1), o.isTabVisible(2), o.isTabVisible(3), o.isTabVisible(4)});
        locked = {o.isLocked(Key::ProjectName), o.isLocked(Key::Title), o.isLocked(Key::Subtitle)};
        return false;
    };
    change(0, {capture});
    // Opening directly on tab 4 shows that tab alone, even while pictures are barred. From any
    // other start the bar merely hides tab 4, and without it all five tabs appear.
    change(4, {capture});
    store(Key::PicturesBarred, QStringLiteral("0"));
    change(2, {capture});
    ASSERT_EQ(visible.size(), 3u);
    EXPECT_EQ(visible[0], (std::array<bool, 5>{true, true, true, true, false}));
    EXPECT_EQ(visible[1], (std::array<bool, 5>{false, false, false, false, true}));
    EXPECT_EQ(visible[2], (std::array<bool, 5>{true, true, true, true, true}));
    EXPECT_EQ(shownTabs, (std::vector<int>{0, 4, 2}));
    // Locking the name leaves title and subtitle open for editing.
    EXPECT_EQ(locked, (std::vector<bool>{true, false, false}));
}

TEST_F(ProjectOptionsTest, newProjectMustLookAtTheRatingSystem) {
    session.ratingSystemUnchosen = true;
    // The first OK is not accepted: a message appears and the dialog returns on tab 1. The second
    // OK passes although no system was picked, because having been shown the tab is enough, and
    // the flag is cleared.
    change(0, {[](ProjectOptions&) { return true; }, [](ProjectOptions&) { return true; }});
    EXPECT_EQ(shownTabs, (std::vector<int>{0, 1}));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Sie haben noch kein Bewertungssystem")));
    EXPECT_FALSE(session.ratingSystemUnchosen);
}

TEST_F(ProjectOptionsTest, pictureManagementAloneNeverInsistsOnTheRatingSystem) {
    // Both reasons for bringing the dialog back are present: no system has been chosen yet, and
    // the own system 5 is selected without being confirmed. Started on tab 4, the dialog must
    // still appear only once and without a message.
    store(Key::RatingSystem, QStringLiteral("5"));
    store(Key::OwnConfirmed, QStringLiteral("false"));
    session.ratingSystemUnchosen = true;
    change(4, {[](ProjectOptions&) { return false; }, [](ProjectOptions&) { return false; }});
    EXPECT_EQ(shownTabs, (std::vector<int>{4}));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(ProjectOptionsTest, ownSystemMustBeConfirmed) {
    session.newProject = true;
    // accept() returns an error message, or an empty text when the entries are valid. The form
    // therefore closes with OK only if it was really accepted.
    answerPoints = [](PointsForm& form) { return form.accept().isEmpty(); };
    // The first OK picks system 5 and is turned back to tab 1, as its points were never confirmed.
    // In the second showing the double click opens the points dialog, whose acceptance gives the
    // confirmation, so the next OK goes through.
    change(0, {[](ProjectOptions& o) {
                   o.SSTab1_Click(ProjectOptions::Rating);
                   o.setSelectedSystem(5);
                   return true;
               },
               [](ProjectOptions& o) {
                   o.lstBewertungssystem_DblClick();
                   return true;
               }});
    EXPECT_EQ(ui.messages,
              QStringList{QStringLiteral("Bitte Bewertungspunkte und Bewertungsbezeichnungen bearbeiten")});
    EXPECT_EQ(shownTabs, (std::vector<int>{0, 1}));
    ASSERT_EQ(pointsForms.size(), 1u);
    EXPECT_EQ(pointsForms[0].title,
              QStringLiteral("Bewertungssystem \"eigenes Bewertungssystem definieren\""));
    // The template's own system has five levels (parameter 600 = 3).
    EXPECT_EQ(stored(Key::OwnConfirmed), QStringLiteral("True"));
    EXPECT_EQ(stored(Key::OwnLevels), QStringLiteral("3"));
    EXPECT_EQ(stored(Key::RatingSystem), QStringLiteral("5"));
    EXPECT_EQ(stored(Key::pointsOf(5)),
              QStringLiteral("5,0|3,0|2,0|1,0|0,0")); // the template shows one decimal
    EXPECT_EQ(stored(Key::OwnLabels),
              QStringLiteral("Bezeichnung 1|Bezeichnung 2|Bezeichnung 3|Bezeichnung 4|Bezeichnung 5"));
    // The session is updated along with the database. The stored level value is two less than the
    // number of levels, so 3 gives a levelCount of 5, and zeroLevel 4 is the index, counted from
    // 0, of the last entry "0,0".
    EXPECT_EQ(session.ratings.projectSystem(), 5);
    EXPECT_EQ(session.ratings.system(5).levelCount, 5);
    EXPECT_EQ(session.ratings.system(5).maximum, 5);
    EXPECT_EQ(session.ratings.system(5).zeroLevel, 4);
}

TEST_F(ProjectOptionsTest, pointsDialogOfASystemEditsTheWorkingList) {
    // The checks inside the callback see the form as it opens: six rows, filled with one decimal
    // as the request asks. Only the first row is then changed.
    answerPoints = [](PointsForm& form) {
        EXPECT_FALSE(form.own());
        EXPECT_EQ(form.visibleRows(), 6);
        EXPECT_EQ(form.pointText(0), QStringLiteral("5,0"));
        EXPECT_EQ(form.label(5), QStringLiteral("6 ungenügend"));
        form.setPointText(0, QStringLiteral("7"));
        return form.accept().isEmpty();
    };
    change(1, {[](ProjectOptions& o) {
               o.setSelectedSystem(4);
               o.cmdBSEigenschaften_Click();
               // The new points are in the dialog's working list as soon as the points form is
               // accepted, before the options dialog is closed. The edited box keeps its typed "7"
               // while the others stay as they were formatted.
               EXPECT_EQ(o.workingPoints(4), QStringLiteral("7|4,0|3,0|2,0|1,0|0,0"));
               return true;
           }});
    ASSERT_EQ(pointsForms.size(), 1u);
    EXPECT_EQ(pointsForms[0].hint,
              QStringLiteral("Ggf. bitte die Vorbelegung der jeweiligen Punktzahl für die "
                             "Bewertung ändern:"));
    EXPECT_EQ(pointsForms[0].decimals, 1);
    EXPECT_EQ(stored(Key::pointsOf(4)), QStringLiteral("7|4,0|3,0|2,0|1,0|0,0"));
    // The maximum follows the edited points and rises from 5 to 7.
    EXPECT_EQ(session.ratings.system(4).maximum, 7);
}

TEST_F(ProjectOptionsTest, ratingSystemIsFixedOnceAPerformanceProfileExists) {
    // The profile has to be in the database before the dialog loads, as the lock on the rating
    // list is checked right after loading.
    ChecklistBuilder(session.projectDb()).performanceProfile(QStringLiteral("Alpha AG"));
    ProjectOptions o(session);
    ASSERT_EQ(o.LadeProjektEigenschaften(), 0);
    EXPECT_FALSE(o.ratingListEnabled());
    // The attempt to choose system 0 is ignored without a message or an error, and the project's
    // system 2 stays selected.
    o.setSelectedSystem(0);
    EXPECT_EQ(o.selectedSystem(), 2);
}

TEST_F(ProjectOptionsTest, unknownRatingSystemFallsBackToPoints) {
    // No system has the number 9. Loading still succeeds with 0: the user gets one warning and the
    // selection falls back to system 0.
    store(Key::RatingSystem, QStringLiteral("9"));
    ProjectOptions o(session);
    ASSERT_EQ(o.LadeProjektEigenschaften(), 0);
    EXPECT_EQ(o.selectedSystem(), 0);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(
        ui.messages[0].startsWith(QStringLiteral("ACHTUNG: Ungültiger Wert für das Bewertungssystem.")));
}

TEST_F(ProjectOptionsTest, pictureIsLoadedChangedAndRemoved) {
    // Only the first eight bytes, the PNG signature, are genuine. The filler could not be decoded
    // as an image, so being accepted here does not depend on a complete decode. With more than
    // 65536 bytes, the later comparison would also notice a picture cut off at 64 KiB.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(70000, 'x');
    const QString picture = writeFile(QStringLiteral("bild.png"), png);
    const QString text = writeFile(QStringLiteral("notiz.txt"), "kein Bild");

    ProjectOptions o(session);
    ASSERT_EQ(o.LadeProjektEigenschaften(), 0);
    o.lstBilder_Click(0);
    EXPECT_TRUE(o.preview().isEmpty());

    ui.fileChoices = {picture};
    o.cmdBildLaden_Click();
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].title, QStringLiteral("Bild-Datei auswählen"));
    EXPECT_EQ(ui.fileDialogs[0].folder, session.project.folder);
    EXPECT_EQ(o.preview(), png);
    // The count is kept as a starting point because only a minimum is fixed for loading. The
    // removal at the end must raise it further.
    const int refreshes = pictureRefreshes;
    EXPECT_GE(refreshes, 2);

    // A file that is no picture leaves the stored one alone.
    ui.fileChoices = {text};
    o.cmdBildLaden_Click();
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(o.preview(), png);

    // No file chosen: removed after Yes only.
    ui.answers = {false, true};
    o.cmdBildLaden_Click();
    EXPECT_EQ(o.preview(), png);
    o.cmdBildLaden_Click();
    EXPECT_TRUE(o.preview().isEmpty());
    EXPECT_EQ(ui.questions.size(), 2);
    EXPECT_EQ(ui.questions[0],
              QStringLiteral("Sind Sie sicher, dass Sie die Bildinformation löschen möchten?"));
    QString path;
    // Loading through the session confirms that the picture is gone from the project and not just
    // from the preview; -1 reports that there is none.
    EXPECT_EQ(session::BildObjektLoad(session, 1, path), -1);
    EXPECT_GT(pictureRefreshes, refreshes);
}

// --- points dialogs ---

TEST(OwnSystemDefaults, pointsPerNumberOfLevels) {
    // With n levels the list starts at n, skips n-1 and then counts down to 0: five levels give
    // 5|3|2|1|0. Two levels are the exception, as they give 1|0 and not 2|0.
    const QStringList expected{QStringLiteral("1|0"),
                               QStringLiteral("3|1|0"),
                               QStringLiteral("4|2|1|0"),
                               QStringLiteral("5|3|2|1|0"),
                               QStringLiteral("6|4|3|2|1|0"),
                               QStringLiteral("7|5|4|3|2|1|0"),
                               QStringLiteral("8|6|5|4|3|2|1|0"),
                               QStringLiteral("9|7|6|5|4|3|2|1|0"),
                               QStringLiteral("10|8|7|6|5|4|3|2|1|0")};
    for (int levels = 2; levels <= 10; ++levels) {
        EXPECT_EQ(settings::ownSystemDefaultPoints(levels), expected.at(levels - 2)) << levels;
    }
}

TEST(PointsForm, zeroRuleAndNumberFormat) {
    // The labels decide how many boxes appear, with one as the minimum; surplus points such as the
    // 7 in "8|7" are dropped. Where there are several boxes at least one must be 0, but a single
    // box is exempt, so "10" passes. Text that is no valid number is shown unformatted and quoted
    // in the message.
    const struct {
        QString points;
        QString labels;
        int decimals;
        QStringList shown;
        QString message;
        QString result;
    } cases[] = {
        // The points system names only its maximum.
        {QStringLiteral("10"),
         QStringLiteral("Punkte"),
         0,
         {QStringLiteral("10")},
         QString(),
         QStringLiteral("10")},
        {QStringLiteral("4|2"),
         QStringLiteral("ja|nein"),
         2,
         {QStringLiteral("4,00"), QStringLiteral("2,00")},
         QStringLiteral("Es muss mindestens ein Wert mit 0 vorbelegt werden."),
         QString()},
        {QStringLiteral("4|0"),
         QStringLiteral("ja|nein"),
         2,
         {QStringLiteral("4,00"), QStringLiteral("0,00")},
         QString(),
         QStringLiteral("4,00|0,00")},
        // Missing points are extended to the labels; an empty box counts as 0.
        {QStringLiteral("3"),
         QStringLiteral("a|b|c"),
         0,
         {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0")},
         QString(),
         QStringLiteral("3|0|0")},
        // No labels: one box.
        {QStringLiteral("8|7"), QString(), 0, {QStringLiteral("8")}, QString(), QStringLiteral("8")},
        {QStringLiteral("x|0"),
         QStringLiteral("a|b"),
         0,
         {QStringLiteral("x"), QStringLiteral("0")},
         QStringLiteral("Bitte geben Sie als Punkte nur Zahlen ab 0 ein: \"x\""),
         QString()},
        {QStringLiteral("-1|0"),
         QStringLiteral("a|b"),
         0,
         {QStringLiteral("-1"), QStringLiteral("0")},
         QStringLiteral("Bitte geben Sie als Punkte nur Zahlen ab 0 ein: \"-1\""),
         QString()},
    };
    for (const auto& c : cases) {
        PointsForm form({QString(), QString(), QString(), c.points, c.labels, c.decimals}, false);
        QStringList shown;
        for (int i = 0; i < form.visibleRows(); ++i) {
            shown << form.pointText(i);
        }
        EXPECT_EQ(shown, c.shown) << c.points.toStdString();
        EXPECT_EQ(form.accept(), c.message) << c.points.toStdString();
        // The result is read after accept(), and stays empty when the entries were refused.
        EXPECT_EQ(form.resultPoints(), c.result) << c.points.toStdString();
    }
}

TEST_F(ProjectOptionsTest, ownPointsDialogLevelsAndLabels) {
    // The request is input and output at once: the command fills the form from it and, on
    // acceptance, writes the new points and labels back.
    PointsRequest request{
        QStringLiteral("Bewertungssystem"),    QString(), QString(), QStringLiteral("3|1|0"),
        QStringLiteral("gut|mittel|schlecht"), 0};
    store(Key::OwnLevels, QStringLiteral("1"));
    EXPECT_EQ(settings::BewertungPunkteAendern(session, request, true,
                                               [](PointsForm& form) {
                                                   EXPECT_TRUE(form.levelChoiceVisible());
                                                   // The index is two less than the number of levels,
                                                   // so the stored 1 stands for three rows and index 3
                                                   // below for five.
                                                   EXPECT_EQ(form.levelIndex(), 1);
                                                   EXPECT_EQ(form.visibleRows(), 3);
                                                   EXPECT_EQ(form.label(1), QStringLiteral("mittel"));
                                                   form.setLevelIndex(3);
                                                   EXPECT_EQ(form.visibleRows(), 5);
                                                   // Changing the number of levels replaces the points
                                                   // with the defaults for that number, here 5|3|2|1|0,
                                                   // but keeps the labels already entered.
                                                   EXPECT_EQ(form.pointText(0), QStringLiteral("5"));
                                                   EXPECT_EQ(form.label(1), QStringLiteral("mittel"));
                                                   form.setLabel(
                                                       3, QStringLiteral("eine sehr lange Bezeichnung"));
                                                   form.setLabel(4, QStringLiteral("ungenügend"));
                                                   return form.accept().isEmpty();
                                               }),
              0);
    EXPECT_EQ(request.points, QStringLiteral("5|3|2|1|0"));
    // Labels are cut to 20 characters, which leaves "eine sehr lange Beze".
    EXPECT_EQ(request.labels, QStringLiteral("gut|mittel|schlecht|eine sehr lange Beze|ungenügend"));
    EXPECT_EQ(stored(Key::OwnLevels), QStringLiteral("3"));
    EXPECT_EQ(stored(Key::OwnConfirmed), QStringLiteral("True"));

    // Cancelled: nothing changes.
    const PointsRequest before = request;
    // Unlike the options command, this one reports a cancelled dialog with a result other than 0,
    // so callers can tell that the request was left alone.
    EXPECT_NE(settings::BewertungPunkteAendern(session, request, true, [](PointsForm&) { return false; }), 0);
    EXPECT_EQ(request.points, before.points);
}

TEST_F(ProjectOptionsTest, ownPointsDialogOfANewProjectStartsFromTenLevels) {
    session.newProject = true;
    store::Database& db = session.projectDb();
    // The level parameter must be missing as well as the project being new, since a stored number
    // of levels would give the form something else to start from.
    db.prepare("DELETE FROM ProjektParameter WHERE KeyParameter=?1").bind(1, Key::OwnLevels).exec();
    PointsRequest request{QString(), QString(), QString(), QStringLiteral("1|0"), QStringLiteral("a|b"), 0};
    // Only used to prove that the callback ran. The form may no longer exist after the call, so
    // the pointer is compared with null and never followed.
    PointsForm* seen = nullptr;
    QStringList labels;
    settings::BewertungPunkteAendern(session, request, true, [&](PointsForm& form) {
        seen = &form;
        for (int i = 0; i < form.visibleRows(); ++i) {
            labels << form.label(i);
        }
        // Index 8 means ten levels, although the request brings only two. Its points and labels
        // give way to the defaults.
        EXPECT_EQ(form.levelIndex(), 8);
        EXPECT_EQ(form.pointText(0), QStringLiteral("10"));
        return false;
    });
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(labels.size(), 10);
    EXPECT_EQ(labels.front(), QStringLiteral("Bezeichnung 1"));
    EXPECT_EQ(labels.back(), QStringLiteral("Bezeichnung 10"));
    // The defaults are offered once, also when the dialog was cancelled.
    EXPECT_FALSE(session.newProject);
}

TEST_F(ProjectOptionsTest, ownPointsDialogHidesTheLevelChoiceOnceAPerformanceProfileExists) {
    ChecklistBuilder(session.projectDb()).performanceProfile(QStringLiteral("Alpha AG"));
    // The levels stay those the answers were given in, whatever the level parameter says.
    for (const QString& levels : {QString(), QStringLiteral("8")}) {
        store(Key::OwnLevels, levels);
        // Built anew in each round, because the call writes its results into the request.
        PointsRequest three{
            QString(), QString(), QString(), QStringLiteral("3|1|0"), QStringLiteral("gut|mittel|schlecht"),
            0};
        EXPECT_EQ(settings::BewertungPunkteAendern(session, three, true,
                                                   [](PointsForm& form) {
                                                       EXPECT_EQ(form.visibleRows(), 3);
                                                       return form.accept().isEmpty();
                                                   }),
                  0);
        EXPECT_EQ(three.points, QStringLiteral("3|1|0"));
        EXPECT_EQ(three.labels, QStringLiteral("gut|mittel|schlecht"));
        // Accepting sets the parameter right again: 1 for the three levels in use, whether it was
        // empty or 8, which would mean ten levels.
        EXPECT_EQ(stored(Key::OwnLevels), QStringLiteral("1"));
    }
    PointsRequest request{
        QString(), QString(), QString(), QStringLiteral("5|3|2|1|0"), QStringLiteral("a|b|c|d|e"), 2};
    settings::BewertungPunkteAendern(session, request, true, [](PointsForm& form) {
        EXPECT_FALSE(form.levelChoiceVisible());
        EXPECT_EQ(form.pointText(0), QStringLiteral("5,00"));
        return false;
    });
}

} // namespace
} // namespace aw::test
