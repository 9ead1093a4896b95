/*
 * Exercises the profile selection without widgets: a callback takes the dialog's place and calls
 * the methods that a user's clicks would reach. The helper choose wraps chooseProfile, which reads
 * the list for the given mode, calls show and turns the state left behind into a key, a number of
 * ticks or -1 for a cancel. The mode decides which profiles are listed and which controls can be
 * used. One selection object serves all calls of a test, so ticks, names and the session's import
 * flag carry over from call to call.
 */
#include "profiles/ProfileSelection.h"

#include "ChecklistBuilder.h"
#include "WorkspaceFixture.h"
#include "core/ProfileTypes.h"
#include "profiles/ProfileManager.h"

#include <functional>

namespace aw::test {
namespace {

using profiles::ControlState;
using profiles::ProfileSelection;
namespace Mode = profiles::SelectionMode;

const QString NoName = QStringLiteral("Sie müssen eine Bezeichnung angeben.");
// Place reported for errors in choosing a profile. A list that cannot be read is reported with
// "*Thread " in front of it.
const QString Location = QStringLiteral("frmBezeichnung.BezeichnungDoIt");

// Folds the two flags into one word that the table of modes can hold. Hidden wins: a control that
// is not visible reads "hidden" whatever its enabled flag says.
QString describe(ControlState c) {
    if (!c.visible) {
        return QStringLiteral("hidden");
    }
    return c.enabled ? QStringLiteral("enabled") : QStringLiteral("disabled");
}

// Keeps the order of the entries, so comparing the result checks the sorting as well as the
// contents.
QStringList names(const ProfileSelection& s) {
    QStringList result;
    for (const profiles::SelectionEntry& e : s.entries()) {
        result << e.name;
    }
    return result;
}

// The fixture's project: requirement profile "Soll", vendors "Alpha AG" and "Beta GmbH" and the
// actual-state profile "Ist" (type 11). Each call runs the given actions inside the dialog.
class ProfileSelectionTest : public WorkspaceFixture {
protected:
    // Runs one selection with the actions standing in for the user and passes on the result of
    // chooseProfile. Without db the session's project is used; a test passes another database to
    // choose from that one instead.
    qint64 choose(int mode, const std::function<void(ProfileSelection&)>& actions,
                  store::Database* db = nullptr) {
        // Reset on each call, so that 1 means the dialog was shown and 0 that chooseProfile
        // returned before reaching it.
        shown = 0;
        // The actions are captured by value, because selection keeps the callback after choose has
        // returned.
        selection.show = [this, actions](ProfileSelection& s) {
            ++shown;
            actions(s);
        };
        return selection.chooseProfile(db ? *db : session.projectDb(), mode, chosenName);
    }

    // Runs a query with the key bound to ?1 and strings the columns of all rows into one flat
    // list. One row of two columns gives two strings; no matching row gives an empty list.
    QStringList texts(const char* sql, qint64 key) {
        store::Statement st = session.projectDb().prepare(sql);
        st.bind(1, static_cast<long long>(key));
        QStringList result;
        while (st.step()) {
            for (int c = 0; c < st.columnCount(); ++c) {
                result << st.text(c);
            }
        }
        return result;
    }

    ProfileSelection selection{session};
    // A starting value that no test chooses, so a call that leaves the name alone can be told from
    // one that empties it.
    QString chosenName = QStringLiteral("unverändert");
    int shown = 0;
};

// Expected state of the dialog in one mode. The fields nameBox, create, ok, import and extras hold
// the words that describe returns.
struct ModeCase {
    int mode;
    QString caption;
    QStringList names;
    bool multiple;
    QString nameBox;
    QString create;
    QString createCaption;
    QString ok;
    QString import;
    QString extras; // "All&e auswählen" and the hint label
    QString toolTip;
};

// Opens and cancels the dialog once in each listed mode. Where one profile is chosen, the first
// entry is already selected and can be confirmed at once. Where several can be ticked, nothing is
// selected at first and OK stays disabled until a tick is set.
TEST_F(ProfileSelectionTest, eachModeShowsItsCaptionListAndControls) {
    const QStringList vendors{QStringLiteral("Alpha AG"), QStringLiteral("Beta GmbH")};
    const QStringList soll{QStringLiteral("Soll")};
    const QString leistung = QStringLiteral("Auswahl der Leistungsprofile");
    const QString tip =
        QStringLiteral("Vergeben Sie hier eine aussagekräftige Bezeichnung für Ihr Leistungsprofil.");
    // The name box and the create button go together: usable for ImportTarget alone, visible but
    // disabled in the other single-choice modes, and hidden where profiles are ticked.
    // VendorFileImport confirms with the import button, so OK is hidden there.
    const ModeCase cases[] = {
        {Mode::EvaluationRequirement, QStringLiteral("Auswahl des Anforderungsprofils"), soll, false,
         "disabled", "disabled", "&Erstellen", "enabled", "hidden", "hidden", ""},
        {Mode::VendorFileImport, QStringLiteral("Leistungsprofil importieren"), vendors, false, "disabled",
         "disabled", "&Erstellen", "hidden", "enabled", "hidden", ""},
        {Mode::VendorRequirement, QStringLiteral("Anforderungsprofil für die Anbieterversion"), soll, false,
         "disabled", "disabled", "&Erstellen", "enabled", "hidden", "hidden", ""},
        {Mode::VendorPerformance, QStringLiteral("Leistungsprofil für die Anbieterversion"), vendors, false,
         "disabled", "disabled", "&Erstellen", "enabled", "hidden", "hidden", ""},
        {Mode::GapProfiles, leistung, vendors, true, "hidden", "hidden", "&Erstellen", "disabled", "hidden",
         "enabled", ""},
        {Mode::ComparisonProfiles, leistung, vendors, true, "hidden", "hidden", "&Erstellen", "disabled",
         "hidden", "enabled", ""},
        // An import fills a vendor's profile: never an actual-state profile.
        {Mode::ImportTarget, QStringLiteral("Leistungsprofil Importieren"), vendors, false, "enabled",
         "enabled", "&Importieren", "hidden", "hidden", "hidden", tip},
    };
    for (const ModeCase& c : cases) {
        // The cases share one loop body, so the mode is added to a failure message to tell them
        // apart.
        SCOPED_TRACE(c.mode);
        const qint64 result = choose(c.mode, [&](ProfileSelection& s) {
            EXPECT_EQ(s.caption(), c.caption);
            EXPECT_EQ(names(s), c.names);
            EXPECT_EQ(s.multiple(), c.multiple);
            EXPECT_EQ(s.selectedIndex(), c.multiple ? -1 : 0);
            EXPECT_EQ(describe(s.nameBox()), c.nameBox);
            EXPECT_EQ(describe(s.createButton()), c.create);
            EXPECT_EQ(s.createCaption(), c.createCaption);
            EXPECT_EQ(describe(s.okButton()), c.ok);
            EXPECT_EQ(describe(s.importButton()), c.import);
            EXPECT_EQ(describe(s.deleteButton()), QStringLiteral("hidden"));
            EXPECT_EQ(describe(s.allBox()), c.extras);
            EXPECT_EQ(describe(s.hint()), c.extras);
            EXPECT_FALSE(s.allTicked());
            EXPECT_EQ(s.nameToolTip(), c.toolTip);
            EXPECT_EQ(s.name(), QString());
            s.cancel();
        });
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(result, -1);
    }
    EXPECT_EQ(
        ProfileSelection::hintText,
        QStringLiteral("Zur Auswahl bitte die Leistungsprofile einzeln anklicken oder \"Alle auswählen\"."));
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ProfileSelectionTest, listsSortNamesAsPeopleCount) {
    // Inserted in this order; every list shows them as in `sorted`.
    const QStringList inserted{
        QStringLiteral("Anbieter 10"), QStringLiteral("anbieter 3"), QStringLiteral("Zeta"),
        QStringLiteral("Anbieter 2"),  QStringLiteral("Äpfel GmbH"), QStringLiteral("Anbieter 1b"),
        QStringLiteral("Anbieter 1a"), QStringLiteral("ABC 100"),    QStringLiteral("abc 20"),
        QStringLiteral("Öko"),         QStringLiteral("Ober")};
    // Case is ignored, digits count as numbers and umlauts stand beside their base letters. So
    // "abc 20" precedes "ABC 100" because 20 is less than 100, "anbieter 3" precedes "Anbieter
    // 10", and "Äpfel GmbH" falls between the Anbieter names and "Beta GmbH". The fixture's "Ist"
    // is missing because actual-state profiles are not listed.
    const QStringList sorted{
        QStringLiteral("abc 20"),      QStringLiteral("ABC 100"),     QStringLiteral("Alpha AG"),
        QStringLiteral("Anbieter 1a"), QStringLiteral("Anbieter 1b"), QStringLiteral("Anbieter 2"),
        QStringLiteral("anbieter 3"),  QStringLiteral("Anbieter 10"), QStringLiteral("Äpfel GmbH"),
        QStringLiteral("Beta GmbH"),   QStringLiteral("Ober"),        QStringLiteral("Öko"),
        QStringLiteral("Zeta")};
    ChecklistBuilder b(session.projectDb());
    for (const QString& name : inserted) {
        // Every name is stored both as a vendor and as a requirement profile, so the lists of both
        // kinds can be checked against the same order.
        b.performanceProfile(name);
        b.requirementProfile(name);
    }
    // The requirement list lacks the fixture's two vendors but has its "Soll", which belongs
    // directly before "Zeta".
    QStringList requirementsSorted = sorted;
    requirementsSorted.removeAll(QStringLiteral("Alpha AG"));
    requirementsSorted.removeAll(QStringLiteral("Beta GmbH"));
    requirementsSorted.insert(requirementsSorted.indexOf(QStringLiteral("Zeta")), QStringLiteral("Soll"));

    const struct {
        int mode;
        QStringList names;
    } cases[] = {{Mode::EvaluationRequirement, requirementsSorted},
                 {Mode::VendorPerformance, sorted},
                 {Mode::ComparisonProfiles, sorted}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        choose(c.mode, [&](ProfileSelection& s) {
            EXPECT_EQ(names(s), c.names);
            s.cancel();
        });
    }

    // The profile manager must show the same order as the selection; tab 0 lists the requirement
    // profiles and tab 1 the vendors.
    profiles::ProfileManager manager(session);
    for (const auto& [tab, expected] : {std::pair{0, requirementsSorted}, std::pair{1, sorted}}) {
        // A structured binding cannot be captured by reference in a lambda before C++20, so
        // expected is copied in by an init capture.
        manager.show = [&, expected = expected](profiles::ProfileManager& m) {
            QStringList shownNames;
            for (const profiles::ProfileEntry& e : m.entries()) {
                shownNames << e.name;
            }
            EXPECT_EQ(shownNames, expected);
            m.cancel();
        };
        manager.ProfileVerwaltenDoIt(tab);
    }

    // Ties keep the order in which the profiles were made.
    EXPECT_FALSE(
        profiles::ProfileStore::nameLess(QStringLiteral("Anbieter 2"), QStringLiteral("anbieter 2")));
    // Both directions have to be false for the two names to count as equal. Breaking the tie by
    // upper and lower case would make one of them true.
    EXPECT_FALSE(
        profiles::ProfileStore::nameLess(QStringLiteral("anbieter 2"), QStringLiteral("Anbieter 2")));
}

TEST_F(ProfileSelectionTest, importFromAVendorFileListsThatFilesProfiles) {
    auto vendorFile = store::Database::open(env.makeProject(QStringLiteral("anbieter.awx")), false, false);
    ChecklistBuilder b(*vendorFile);
    const qint64 offer = b.performanceProfile(QStringLiteral("Angebot Zeta"));
    // An actual-state profile that must not appear in the list, although it lies in the same table
    // as the offer.
    b.performanceProfile(QStringLiteral("Ist extern"), profiles::ActualStateSystem);

    // The entries come from the database passed in and not from the session's project, so neither
    // Alpha nor Beta is listed.
    const qint64 key = choose(
        Mode::VendorFileImport,
        [](ProfileSelection& s) {
            EXPECT_EQ(names(s), QStringList{QStringLiteral("Angebot Zeta")});
            // A call to a control that the mode does not offer has no effect, so the dialog stays
            // open and the import button can still confirm the preselected entry.
            s.ok(); // hidden in this mode
            EXPECT_FALSE(s.closed());
            s.importClicked();
        },
        vendorFile.get());
    EXPECT_EQ(key, offer);
    EXPECT_EQ(chosenName, QStringLiteral("Angebot Zeta"));
}

TEST_F(ProfileSelectionTest, okAndDoubleClickChooseASingleProfile) {
    // No line is selected by hand: the first entry, "Soll", is preselected and OK takes it.
    EXPECT_EQ(choose(Mode::EvaluationRequirement, [](ProfileSelection& s) { s.ok(); }), requirement);
    EXPECT_EQ(chosenName, QStringLiteral("Soll"));

    // A double click selects the row and confirms it in one step, so neither select nor ok is
    // needed.
    EXPECT_EQ(choose(Mode::VendorPerformance, [](ProfileSelection& s) { s.doubleClick(1); }), vendorB);
    EXPECT_EQ(chosenName, QStringLiteral("Beta GmbH"));

    EXPECT_EQ(choose(Mode::VendorPerformance,
                     [](ProfileSelection& s) {
                         // Moving to Beta and back to Alpha shows that the last selection before
                         // OK is the one that counts.
                         s.select(1);
                         s.select(0);
                         s.ok();
                     }),
              vendorA);
    EXPECT_EQ(chosenName, QStringLiteral("Alpha AG"));

    // In the import mode a double click takes an existing profile instead of a new one.
    const qint64 beta = choose(Mode::ImportTarget, [](ProfileSelection& s) { s.doubleClick(1); });
    EXPECT_EQ(chosenName, QStringLiteral("Beta GmbH"));
    // The key is looked up again to show that it leads to a row with the existing name.
    EXPECT_EQ(texts("SELECT AnbBezeichnung FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1", beta),
              QStringList{QStringLiteral("Beta GmbH")});
}

TEST_F(ProfileSelectionTest, creatingNeedsANameAndKeepsTheTablesDefaultType) {
    // The double quotes and the umlaut must come back from the database unchanged.
    const QString name = QStringLiteral("Müller \"Spezial\" AG");
    const qint64 key = choose(Mode::ImportTarget, [&](ProfileSelection& s) {
        // The first attempt has no name and the second only blanks. Each is refused with one
        // NoName message and leaves the dialog open, so the third attempt goes on in the same
        // dialog.
        s.create();
        EXPECT_FALSE(s.closed());
        s.setName(QStringLiteral("   "));
        s.create();
        EXPECT_FALSE(s.closed());
        s.setName(name);
        s.create();
        EXPECT_TRUE(s.closed());
    });
    EXPECT_EQ(ui.messages, (QStringList{NoName, NoName}));
    EXPECT_GT(key, vendorA);
    EXPECT_EQ(chosenName, name);
    // The new row must carry the vendor type; with the actual-state type it would be missing from
    // the vendor list opened next.
    EXPECT_EQ(texts("SELECT AnbBezeichnung, AnbTyp FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1", key),
              (QStringList{name, QString::number(core::VendorProfile)}));

    // The quoted name is listed and chosen like any other.
    EXPECT_EQ(choose(Mode::VendorPerformance,
                     [&](ProfileSelection& s) {
                         // The row is searched by name, because its place depends on how the name
                         // sorts among the others.
                         const qsizetype row = names(s).indexOf(name);
                         ASSERT_GE(row, 0);
                         s.doubleClick(static_cast<int>(row));
                     }),
              key);
    EXPECT_EQ(chosenName, name);
}

// A profile that an import creates under a name another profile has gets the first free number
// behind it, within the 250 characters; outside an import the name is taken as given.
TEST_F(ProfileSelectionTest, anImportKeepsTheNamesOfProfilesApart) {
    const auto create = [this](const QString& name) {
        return choose(Mode::ImportTarget, [name](ProfileSelection& s) {
            s.setName(name);
            s.create();
        });
    };
    // Set once for the whole table of cases: a successful creation leaves the flag on, or the
    // second "Alpha AG" would not be renamed.
    session.profileImportRunning = true;
    const QString longName(250, QLatin1Char('x'));
    // The rows build on each other, so their order matters. The first creates "Alpha AG (2)",
    // which pushes the second to "(3)" and makes the name asked for in the third a taken one,
    // giving "Alpha AG (2) (2)". In the last, " (2)" needs 4 of the 250 characters, so 246 of the
    // x remain.
    const struct {
        QString asked;
        QString given;
    } cases[] = {
        {QStringLiteral("Alpha AG"), QStringLiteral("Alpha AG (2)")},
        {QStringLiteral("Alpha AG"), QStringLiteral("Alpha AG (3)")},
        {QStringLiteral("Alpha AG (2)"), QStringLiteral("Alpha AG (2) (2)")},
        {QStringLiteral("Gamma KG"), QStringLiteral("Gamma KG")},
        {longName, longName},
        {longName, QString(246, QLatin1Char('x')) + QStringLiteral(" (2)")},
    };
    for (const auto& c : cases) {
        const qint64 key = create(c.asked);
        EXPECT_EQ(chosenName, c.given);
        // takenName holds the name asked for when it had to be changed, and is empty when the
        // profile got the name as given.
        EXPECT_EQ(selection.takenName(), c.given == c.asked ? QString() : c.asked);
        EXPECT_EQ(texts("SELECT AnbBezeichnung FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1", key),
                  QStringList{c.given});
    }
    // With the flag off, a second "Beta GmbH" is created beside the first. Names are therefore not
    // unique in the table, and a profile has to be identified by its key.
    session.profileImportRunning = false;
    create(QStringLiteral("Beta GmbH"));
    EXPECT_EQ(chosenName, QStringLiteral("Beta GmbH"));
    EXPECT_EQ(selection.takenName(), QString());
}

TEST_F(ProfileSelectionTest, namesAreCutTo250Characters) {
    const qint64 key = choose(Mode::ImportTarget, [](ProfileSelection& s) {
        // The cut is made in setName, before anything is created, so the name seen in the dialog
        // is the one stored: of 300 characters 250 remain.
        s.setName(QString(300, QLatin1Char('x')));
        EXPECT_EQ(s.name().size(), 250);
        s.create();
    });
    EXPECT_EQ(chosenName, QString(250, QLatin1Char('x')));
    EXPECT_EQ(texts("SELECT AnbBezeichnung FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1", key),
              QStringList{QString(250, QLatin1Char('x'))});
}

TEST_F(ProfileSelectionTest, untickingOneOfAllUnticksTheAllBoxAndCountsTheRest) {
    // A third vendor, so that two ticks are left after one is removed. It sorts last, which gives
    // the rows Alpha 0, Beta 1 and Gamma 2.
    const qint64 gamma = profiles::ProfileStore::create(
        session.projectDb(), profiles::ProfileSource::performance(0), QStringLiteral("Gamma KG"));
    const qint64 count = choose(Mode::GapProfiles, [](ProfileSelection& s) {
        ASSERT_EQ(s.entries().size(), 3u);
        s.ok(); // disabled while nothing is ticked
        EXPECT_FALSE(s.closed());
        s.setAllTicked(true);
        EXPECT_TRUE(s.allTicked());
        EXPECT_EQ(describe(s.okButton()), QStringLiteral("enabled"));
        // Removing Beta's tick clears the all box, but the two remaining ticks stay and keep OK
        // enabled.
        s.setTicked(1, false);
        EXPECT_FALSE(s.allTicked());
        EXPECT_TRUE(s.entries()[0].ticked);
        EXPECT_FALSE(s.entries()[1].ticked);
        EXPECT_TRUE(s.entries()[2].ticked);
        s.ok();
    });
    EXPECT_EQ(count, 2);
    // With several profiles there is no single name to report, so the output name is emptied,
    // unlike on a cancel.
    EXPECT_EQ(chosenName, QString());
    EXPECT_TRUE(selection.PruefeInListeEnthalten(vendorA));
    EXPECT_FALSE(selection.PruefeInListeEnthalten(vendorB));
    EXPECT_TRUE(selection.PruefeInListeEnthalten(gamma));

    // The requirement profile chosen next for the analysis leaves the ticks alone.
    EXPECT_EQ(choose(Mode::EvaluationRequirement, [](ProfileSelection& s) { s.ok(); }), requirement);
    EXPECT_TRUE(selection.PruefeInListeEnthalten(vendorA));
    EXPECT_FALSE(selection.PruefeInListeEnthalten(vendorB));

    // Unticking the all box unticks every entry.
    EXPECT_EQ(choose(Mode::ComparisonProfiles,
                     [](ProfileSelection& s) {
                         s.setAllTicked(true);
                         s.setAllTicked(false);
                         EXPECT_EQ(describe(s.okButton()), QStringLiteral("disabled"));
                         // The tick for Gamma is set after all were cleared, so it is the only one
                         // when OK is pressed.
                         s.setTicked(2, true);
                         s.ok();
                     }),
              1);
    // A new choice of several replaces the earlier one: Alpha was ticked in the GapProfiles call
    // and no longer counts.
    EXPECT_FALSE(selection.PruefeInListeEnthalten(vendorA));
    EXPECT_TRUE(selection.PruefeInListeEnthalten(gamma));
}

TEST_F(ProfileSelectionTest, withoutPerformanceProfilesOnlyCancelLeaves) {
    auto empty = store::Database::open(env.makeProject(QStringLiteral("leer.awx")), false, false);
    const qint64 result = choose(
        Mode::GapProfiles,
        [](ProfileSelection& s) {
            EXPECT_TRUE(s.entries().empty());
            EXPECT_EQ(describe(s.okButton()), QStringLiteral("disabled"));
            // Ticking all of an empty list ticks nothing. OK depends on the ticked entries and not
            // on the all box, so it stays disabled and the call to ok below does nothing.
            s.setAllTicked(true);
            EXPECT_EQ(describe(s.okButton()), QStringLiteral("disabled"));
            s.ok();
            EXPECT_FALSE(s.closed());
            s.cancel();
        },
        empty.get());
    EXPECT_EQ(result, -1);
    EXPECT_EQ(chosenName, QStringLiteral("unverändert"));
}

TEST_F(ProfileSelectionTest, anUnknownModeIsReportedWithoutShowingTheDialog) {
    // The callback would confirm if it were called, so -1 together with a count of 0 shows that
    // the mode is checked before the dialog comes up.
    EXPECT_EQ(choose(5, [](ProfileSelection& s) { s.ok(); }), -1);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].number, 0);
    EXPECT_EQ(ui.errors[0].description, QStringLiteral("Falscher Wert für mintModus."));
    EXPECT_EQ(ui.errors[0].location, Location);
}

TEST_F(ProfileSelectionTest, aListThatCannotBeReadIsReportedAndCancels) {
    // Made with create and not with makeProject, so reading the vendor list from it fails. The
    // error is reported and the choice ends before the dialog is shown.
    auto broken = store::Database::create(env.path(QStringLiteral("kaputt.awx")));
    EXPECT_EQ(choose(
                  Mode::VendorPerformance, [](ProfileSelection& s) { s.ok(); }, broken.get()),
              -1);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread ") + Location);
}

TEST_F(ProfileSelectionTest, theVendorWorkbookGetsItsTemporaryProfileWithoutADialog) {
    session.vendorWorkbookExport = true;
    // The callback would cancel, yet a key comes back: with the export flag set, chooseProfile
    // creates the profile itself and never calls show.
    const qint64 key = choose(Mode::ImportTarget, [](ProfileSelection& s) { s.cancel(); });
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(chosenName, profiles::ExcelExportLeer);
    EXPECT_EQ(texts("SELECT AnbBezeichnung, AnbTyp FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1", key),
              (QStringList{QStringLiteral("ExcelExportLeer"), QString::number(core::VendorProfile)}));

    // The temporary profile stays in the table after chooseProfile returns, as the query above
    // shows, and goes only with this call.
    selection.ExcelLeer_loeschen(session.projectDb());
    EXPECT_TRUE(
        texts("SELECT AnbBezeichnung FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1", key).isEmpty());
}

TEST_F(ProfileSelectionTest, anImportProposesTheWorkbooksNameAndCancelEndsIt) {
    session.profileImportRunning = true;
    selection.importFileName = QStringLiteral("/x/y/Angebot.final.xls");
    const qint64 result = choose(Mode::ImportTarget, [](ProfileSelection& s) {
        // The proposal drops the folder and everything from the first dot on, so
        // "Angebot.final.xls" gives "Angebot" and not "Angebot.final".
        EXPECT_EQ(s.name(), QStringLiteral("Angebot"));
        s.cancel();
    });
    EXPECT_EQ(result, -1);
    // A cancel also ends the import, so the flag has to be set again before the next attempt.
    EXPECT_FALSE(session.profileImportRunning);

    // Without a way to show the dialog the choice is cancelled.
    session.profileImportRunning = true;
    // An empty callback is allowed and counts as a cancel, with the same effect on the import
    // flag.
    selection.show = nullptr;
    EXPECT_EQ(selection.chooseProfile(session.projectDb(), Mode::ImportTarget, chosenName), -1);
    EXPECT_FALSE(session.profileImportRunning);
}

} // namespace
} // namespace aw::test
