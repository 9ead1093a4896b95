/*
 * Tests the program parameters without any widgets, from the parameter database into the session
 * and through the edit form back again. LadeProgrammEigenschaften turns stored texts into
 * fractions, colours and symbol paths, while ProgramParameterForm holds the raw texts.
 * SpeichereProgrammEigenschaften writes the form back, and ChangeProgrammParameter joins loading,
 * editing by a callback and saving. Saved colours take effect at once; thresholds and symbols need
 * another load, and several tests depend on that difference.
 */
#include "session/ProgramParameters.h"

#include "AppFixture.h"
#include "core/ParameterKeys.h"
#include "session/ProjectOpener.h"
#include "settings/ProgramParameterForm.h"
#include "store/Parameters.h"

namespace aw::test {
namespace {

namespace Key = core::ProgramParameter;

using settings::ProgramParameterForm;

class ProgramParametersTest : public AppFixture {
protected:
    ProgramParametersTest() { openParameters(); }

    // Writes past the form and the session, so the session knows the value only after the next
    // LadeProgrammEigenschaften.
    void store(long id, const QString& text) { store::saveParameter(*session.paramDb, true, id, text); }
    QString stored(long id) { return store::readParameter(*session.paramDb, true, id); }
    // Builds the full path that symbolPath() is expected to return for a file of the installation.
    QString share(const char* file) const {
        return base::SystemFolders::shareFolder() + QLatin1Char('/') + QLatin1String(file);
    }
};

// Percent texts are divided by 100, with a comma as decimal sign: "80" gives 0.8 and "12,5" gives
// 0.125. An empty text gives -1, the mark for an undefined range, which is compared exactly
// because it is not calculated.
TEST_F(ProgramParametersTest, thresholdInPercentBecomesAFractionAndEmptyLeavesTheRangeUndefined) {
    store(Key::FirstThreshold, QStringLiteral("80"));
    store(Key::FirstThreshold + 1, QString());
    store(Key::FirstThreshold + 2, QStringLiteral("12,5"));
    ASSERT_EQ(session::LadeProgrammEigenschaften(session), 0);
    EXPECT_DOUBLE_EQ(session.programParameters.thresholds[0], 0.8);
    EXPECT_EQ(session.programParameters.thresholds[1], -1);
    EXPECT_DOUBLE_EQ(session.programParameters.thresholds[2], 0.125);
    // Nothing was stored for this one by the test: the last range is undefined from the start.
    EXPECT_EQ(session.programParameters.thresholds[9], -1);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(ProgramParametersTest, symbolsOfTheInstallationAreFoundInItsDataFolder) {
    ASSERT_EQ(session::LadeProgrammEigenschaften(session), 0);
    EXPECT_EQ(session.programParameters.symbolPath(0), share("Symbol0.png"));
    // Index 10 is the knock-out symbol. Index 5 has no symbol set and 11 lies past the end; both
    // give an empty path.
    EXPECT_EQ(session.programParameters.symbolPath(10), share("SymbolKO.png"));
    EXPECT_EQ(session.programParameters.symbolPath(5), QString());
    EXPECT_EQ(session.programParameters.symbolPath(11), QString());
    EXPECT_TRUE(ui.messages.isEmpty());
}

// Loads twice on purpose: the second load meets the same missing file but must not add a second
// message. Symbol 3 and its points show that loading went on after the missing symbol 2.
TEST_F(ProgramParametersTest, missingSymbolFileIsReportedOncePerRunAndLoadingGoesOn) {
    store(Key::FirstSymbol + 2, QStringLiteral("Fehlt.png"));
    store(Key::pointsOf(3), QStringLiteral("3|2|1|0"));
    ASSERT_EQ(session::LadeProgrammEigenschaften(session), 0);
    ASSERT_EQ(session::LadeProgrammEigenschaften(session), 0);
    // The message names the full path, not just the stored file name.
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Fehlende Symboldatei: ") + share("Fehlt.png")});
    // A missing file leaves an empty path, so callers get no name of a file that does not exist.
    EXPECT_EQ(session.programParameters.symbolPath(2), QString());
    EXPECT_EQ(session.programParameters.symbolPath(3), share("Symbol3.png"));
    EXPECT_EQ(session.programParameters.defaultPoints[3], QStringLiteral("3|2|1|0"));
    EXPECT_TRUE(ui.errors.empty());
}

// Without a database the load fails with -1 and one entry for the error dialog, whose location
// names the routine.
TEST_F(ProgramParametersTest, loadingWithoutParameterDatabaseGoesToTheErrorDialog) {
    session.paramDb.reset();
    EXPECT_EQ(session::LadeProgrammEigenschaften(session), -1);
    ASSERT_EQ(ui.errors.size(), 1U);
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread frmPrgParameter.LadeProgrammEigenschaften"));
}

// The form holds the texts as stored and not the converted values: "25" here is 0.25 in the
// session. No LadeProgrammEigenschaften is needed before it.
TEST_F(ProgramParametersTest, formShowsTheStoredTexts) {
    store(Key::FirstThreshold + 5, QString());
    ProgramParameterForm form;
    form.load(*session.paramDb);
    // 8421504 is 128 in all three colour bytes, a medium grey: 128 + 128 * 256 + 128 * 65536.
    EXPECT_EQ(form.text(Key::FirstColour), QStringLiteral("8421504"));
    EXPECT_EQ(form.text(Key::FirstThreshold + 1), QStringLiteral("25"));
    // A text emptied by the user stays empty and is not filled with a default when the form is
    // loaded.
    EXPECT_EQ(form.text(Key::FirstThreshold + 5), QString());
    EXPECT_EQ(form.text(Key::FirstSymbol + 1), QStringLiteral("Symbol1.png"));
    EXPECT_EQ(form.text(Key::KnockOutSymbol), QStringLiteral("SymbolKO.png"));
    EXPECT_EQ(form.text(Key::pointsOf(0)), QString());
}

TEST_F(ProgramParametersTest, savingWritesEveryBoxBack) {
    ProgramParameterForm form;
    form.load(*session.paramDb);
    // Each id gets its own value, so two boxes saved under each other's id would be noticed.
    for (int id = Key::FirstColour; id <= Key::LastColour; ++id) {
        form.setText(id, QString::number(id * 1000));
    }
    // One loop covers thresholds and symbols, as their ids lie between these two keys. "Wert 300"
    // is neither a number nor a file, yet saving must keep it: the form does not check texts.
    for (int id = Key::FirstThreshold; id <= Key::KnockOutSymbol; ++id) {
        form.setText(id, QStringLiteral("Wert %1").arg(id));
    }
    // Both kinds of quotes have to survive the way into the database and back.
    form.setText(Key::FirstSymbol + 5, QStringLiteral("O'Brien \"Symbol\".png"));
    form.setText(Key::FirstThreshold + 9, QString());
    ASSERT_EQ(settings::SpeichereProgrammEigenschaften(session, form), 0);

    // The path has to be taken before the reset. Closing and reopening the file makes sure that
    // the values are read from what was written.
    const QString path = session.paramDb->path();
    session.paramDb.reset();
    session.paramDb = store::Database::open(path, false, false);
    ProgramParameterForm reread;
    reread.load(*session.paramDb);
    for (int id = Key::FirstColour; id <= Key::LastColour; ++id) {
        EXPECT_EQ(reread.text(id), QString::number(id * 1000)) << id;
    }
    for (int id = Key::FirstThreshold; id <= Key::KnockOutSymbol; ++id) {
        EXPECT_EQ(reread.text(id), form.text(id)) << id;
    }
    EXPECT_EQ(stored(Key::FirstSymbol + 5), QStringLiteral("O'Brien \"Symbol\".png"));
    // Lies outside both ranges of ids written above, so saving the form must leave it as it was.
    EXPECT_EQ(stored(Key::labelsOf(0)), QStringLiteral("&Punkte"));
    EXPECT_TRUE(ui.errors.empty());
}

// Refused are letters, empty text, a negative number and 16777216, which is one more than the
// largest colour 0xFFFFFF. The example then turns black instead of keeping an older colour.
TEST_F(ProgramParametersTest, colourThatIsNoNumberShowsUngueltigInBlack) {
    ProgramParameterForm form;
    for (const QString& text :
         {QStringLiteral("abc"), QString(), QStringLiteral("-1"), QStringLiteral("16777216")}) {
        form.setText(Key::FirstColour + 1, text);
        const settings::ColourExample example = form.colourExample(Key::FirstColour + 1);
        EXPECT_EQ(example.text, QStringLiteral("Ungültig")) << text.toStdString();
        EXPECT_EQ(example.colour, QColor(Qt::black)) << text.toStdString();
    }
}

TEST_F(ProgramParametersTest, colourNumberShowsBeispielInThatColour) {
    ProgramParameterForm form;
    form.setText(Key::FirstColour + 4, QStringLiteral("255"));
    EXPECT_EQ(form.colourExample(Key::FirstColour + 4).text, QStringLiteral("Beispiel"));
    // Red is the lowest byte, so 255 is pure red. This is the reverse of the usual RRGGBB order.
    EXPECT_EQ(form.colourExample(Key::FirstColour + 4).colour, QColor(255, 0, 0));
    // Blanks around the number are ignored. 8388608 is 128 * 65536, so only blue is set, to 128.
    form.setText(Key::FirstColour + 2, QStringLiteral(" 8388608 "));
    EXPECT_EQ(form.colourExample(Key::FirstColour + 2).colour, QColor(0, 0, 128));

    form.setColour(Key::FirstColour + 3, QColor(0, 128, 255));
    // The way back from colour to number: 0 + 128 * 256 + 255 * 65536 = 16744448.
    EXPECT_EQ(form.text(Key::FirstColour + 3), QString::number(0x00 | (0x80 << 8) | (0xFF << 16)));
}

// Loads first so that the session has known values, then saves changes of three kinds and compares
// the session before and after the next load.
TEST_F(ProgramParametersTest, savedColoursAreTheDefaultsAtOnceButRangesWaitForTheNextLoad) {
    ASSERT_EQ(session::LadeProgrammEigenschaften(session), 0);
    ProgramParameterForm form;
    form.load(*session.paramDb);
    form.setText(Key::FirstColour + 1, QStringLiteral("255"));
    form.setText(Key::FirstColour + 2, QStringLiteral("abc"));
    form.setText(Key::FirstThreshold + 1, QStringLiteral("30"));
    form.setText(Key::FirstSymbol + 1, QStringLiteral("Symbol4.png"));
    ASSERT_EQ(settings::SpeichereProgrammEigenschaften(session, form), 0);

    EXPECT_EQ(session.programParameters.defaultColours[1], 255);
    // "abc" is stored but is no colour, so the session keeps its former default 8388608.
    EXPECT_EQ(session.programParameters.defaultColours[2], 8388608);
    // Still the 25 percent of the first load, although "30" is already in the database.
    EXPECT_DOUBLE_EQ(session.programParameters.thresholds[1], 0.25);
    EXPECT_EQ(session.programParameters.symbolPath(1), share("Symbol1.png"));
    EXPECT_EQ(stored(Key::FirstColour + 2), QStringLiteral("abc"));

    ASSERT_EQ(session::LadeProgrammEigenschaften(session), 0);
    EXPECT_DOUBLE_EQ(session.programParameters.thresholds[1], 0.3);
    EXPECT_EQ(session.programParameters.symbolPath(1), share("Symbol4.png"));
}

// Cancelling is no error: the command returns 0 both times, and only the callback's result decides
// whether the form is saved.
TEST_F(ProgramParametersTest, commandSavesOnlyAfterOk) {
    ASSERT_EQ(settings::ChangeProgrammParameter(session,
                                                [](ProgramParameterForm& form) {
                                                    form.setText(Key::FirstThreshold, QStringLiteral("5"));
                                                    return false;
                                                }),
              0);
    EXPECT_EQ(stored(Key::FirstThreshold), QStringLiteral("0"));

    QString shownThreshold;
    ASSERT_EQ(settings::ChangeProgrammParameter(session,
                                                [&](ProgramParameterForm& form) {
                                                    // The form arrives already loaded from the database,
                                                    // so the callback sees the stored "50".
                                                    shownThreshold = form.text(Key::FirstThreshold + 2);
                                                    form.setText(Key::FirstThreshold, QStringLiteral("5"));
                                                    return true;
                                                }),
              0);
    EXPECT_EQ(shownThreshold, QStringLiteral("50"));
    EXPECT_EQ(stored(Key::FirstThreshold), QStringLiteral("5"));
}

// Checks the order of the steps around the dialog and which project colours follow the new
// defaults.
TEST_F(ProgramParametersTest, commandSavesTheWorkspaceFirstAndRecoloursTheOpenProject) {
    ASSERT_EQ(session::LadeProgrammEigenschaften(session), 0);
    session.project.path = env.makeProject(QStringLiteral("farben.awx"));
    ASSERT_EQ(session::KatalogOeffnen(session), 0);
    // The project has its own colour for "unwichtig" only.
    store::saveParameter(session.projectDb(), false, core::ProjectParameter::colourOf(0),
                         QStringLiteral("65280"));
    // An empty project colour means that the program's default applies, unlike option 0, which has
    // its own.
    store::saveParameter(session.projectDb(), false, core::ProjectParameter::colourOf(1), QString());
    // The colours were written directly to the database, so the session has to read them again
    // before the command runs.
    session.readOptionColours();
    ASSERT_EQ(session.project.optionColours[0], 65280);

    // Signals and callback append to the same list, which makes their order comparable and not
    // just their number.
    QStringList steps;
    QObject::connect(&session, &session::ProjectSession::saveRequested,
                     [&] { steps << QStringLiteral("gespeichert"); });
    QObject::connect(&session, &session::ProjectSession::settingsChanged,
                     [&] { steps << QStringLiteral("neu gezeichnet"); });
    // The cancelled run comes first, because the run with OK changes the defaults. Option 0 keeps
    // 65280 in both, as the project's own colour wins over the 128 set in the form. Options 1 and
    // 2 go from 32768 and 8388608 to the new defaults 255 and 16711680.
    const struct {
        bool ok;
        QStringList steps;
        qint64 unwichtig, niceToHave, wichtig;
    } cases[] = {
        // "&Abbrechen" changes no colour.
        {false, {QStringLiteral("gespeichert"), QStringLiteral("Dialog")}, 65280, 32768, 8388608},
        {true,
         {QStringLiteral("gespeichert"), QStringLiteral("Dialog"), QStringLiteral("neu gezeichnet")},
         65280,
         255,
         16711680},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ok);
        steps.clear();
        ASSERT_EQ(settings::ChangeProgrammParameter(
                      session,
                      [&](ProgramParameterForm& form) {
                          steps << QStringLiteral("Dialog");
                          form.setText(Key::FirstColour, QStringLiteral("128"));
                          form.setText(Key::FirstColour + 1, QStringLiteral("255"));
                          form.setText(Key::FirstColour + 2, QStringLiteral("16711680"));
                          return c.ok;
                      }),
                  0);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(session.project.optionColours[0], c.unwichtig);
        EXPECT_EQ(session.project.optionColours[1], c.niceToHave);
        EXPECT_EQ(session.project.optionColours[2], c.wichtig);
    }
    // The new default was taken over; it is only hidden in this project by the project's own
    // colour.
    EXPECT_EQ(session.programParameters.defaultColours[0], 128);
}

// Saving without a database reports its failure the same way as loading: -1 and one entry naming
// the routine.
TEST_F(ProgramParametersTest, savingWithoutParameterDatabaseGoesToTheErrorDialog) {
    ProgramParameterForm form;
    session.paramDb.reset();
    EXPECT_EQ(settings::SpeichereProgrammEigenschaften(session, form), -1);
    ASSERT_EQ(ui.errors.size(), 1U);
    EXPECT_EQ(ui.errors[0].location,
              QStringLiteral("*Thread frmPrgParameter.SpeichereProgrammEigenschaften"));
}

} // namespace
} // namespace aw::test
