/*
 * Exercises the profile manager at three levels: its own state and results, the dialog drawn from
 * it, and the store that reads and writes the name tables. Many tests go through open(), which
 * plugs a callback into the manager in place of a window; the callback acts as the user, and the
 * returned Result tells how the visit ended. The fixture's `ui` hands out queued answers and
 * inputs and records the questions, prompts, messages and errors, so a test must fill the queues
 * before the action that uses them. Outcomes are then checked with plain SQL on the project
 * database, independently of what the manager reports.
 */
#include "profiles/ProfileManager.h"

#include "AccessKeys.h"
#include "WorkspaceFixture.h"
#include "core/ProfileTypes.h"
#include "profiles/ProfileStore.h"
#include "profiles/ui/ProfileManagerDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace aw::test {
namespace {

using profiles::ProfileManager;
using profiles::ProfileSource;
namespace ProfileStore = profiles::ProfileStore;
using Result = ProfileManager::Result;

// Tests compare the recorded question and message lists with these texts as a whole, so a change
// of wording in the program has to be repeated here.
const QString Delete = QStringLiteral("Anforderung zum Löschen: Sind Sie sicher?");
const QString TooLong =
    QStringLiteral("Maximale Länge von 250 überschritten. Die Bezeichnung wird entsprechend gekürzt.");

// The fixture's project: requirement profile "Soll", vendors "Beta GmbH" and "Alpha AG" and the
// actual-state profile "Ist" (type 11); the second actual-state tab is empty.
class ProfileManagerTest : public WorkspaceFixture {
protected:
    store::Database& db() { return session.projectDb(); }

    // Returns the first column of the first row as a number, or -1 when there is no row, so that a
    // missing record is not mistaken for a count of 0.
    qint64 count(const char* sql, qint64 key = 0) {
        store::Statement st = db().prepare(sql);
        // Binds the key only if the statement has a ?1, so the same helper also serves queries
        // without a parameter.
        if (std::string_view(sql).find("?1") != std::string_view::npos) {
            st.bind(1, static_cast<long long>(key));
        }
        return st.step() ? st.toInt(0) : -1;
    }

    QString text(const char* sql, qint64 key) {
        store::Statement st = db().prepare(sql);
        st.bind(1, static_cast<long long>(key));
        return st.step() ? st.text(0) : QStringLiteral("<none>");
    }

    // The rows of a performance profile as "entry|rating|remark", in entry order.
    QStringList performanceRows(qint64 key) {
        store::Statement st = db().prepare("SELECT ToKeyKatalog, AnbBewertung, AnbBemerkung FROM Anbieter "
                                           "WHERE ToKeyAnbieterBez=?1 ORDER BY ToKeyKatalog");
        st.bind(1, static_cast<long long>(key));
        QStringList rows;
        while (st.step()) {
            // The two texts go into one arg() call, which fills both places in a single pass; with
            // chained calls a "%3" inside a rating would be taken for a placeholder. The profile's
            // own key is left out, so the rows of a copy can equal those of its source.
            rows << QStringLiteral("%1|%2|%3").arg(st.toInt(0)).arg(st.text(1), st.text(2));
        }
        return rows;
    }

    static QStringList names(const ProfileManager& m) {
        QStringList result;
        for (const auto& entry : m.entries()) {
            result << entry.name;
        }
        return result;
    }

    // Walks the button values from 0 upwards, so the expected lists in the tests must follow the
    // order of the enum, and the enum must run without gaps up to ButtonCount.
    static QStringList visibleButtons(const ProfileManager& m) {
        QStringList result;
        for (int i = 0; i < ProfileManager::ButtonCount; ++i) {
            if (m.visible(static_cast<ProfileManager::Button>(i))) {
                result << ProfileManager::buttonText(static_cast<ProfileManager::Button>(i));
            }
        }
        return result;
    }

    // Opens the dialog on a tab; the user does what `actions` says.
    Result open(int tab, const std::function<void(ProfileManager&)>& actions) {
        // The callback refers to `actions` without copying it, so it is good only until open()
        // returns. A test that calls ProfileVerwaltenDoIt itself must set `show` first, as the
        // last steps of the double-click test and the dialog test do.
        manager.show = [&](ProfileManager& m) {
            ++shows;
            actions(m);
        };
        // If `actions` neither picks, views nor cancels, the callback simply returns with the
        // manager still open, and the result is then Cancelled.
        return manager.ProfileVerwaltenDoIt(tab);
    }

    ProfileManager manager{session};
    // Counts the visits within one test; it tells a dialog that stayed open from one that was
    // shown again, and shows when none appeared at all.
    int shows = 0;
};

TEST_F(ProfileManagerTest, eachTabListsItsProfilesAndArrangesItsButtons) {
    EXPECT_EQ(ProfileManager::caption, QStringLiteral("Profile verwalten"));
    const QString requirementTip =
        QStringLiteral("Vergeben Sie hier eine aussagekräftige Bezeichnung für Ihr Anforderungsprofil.");
    const QString gapTip =
        QStringLiteral("Vergeben Sie hier eine aussagekräftige Bezeichnung für Ihr Profil.");
    const QStringList manage{QStringLiteral("&Erstellen"),  QStringLiteral("&Bearbeiten"),
                             QStringLiteral("&Umbenennen"), QStringLiteral("&Kopieren"),
                             QStringLiteral("&Löschen"),    QStringLiteral("&Abbruch")};

    // The first actual-state tab comes first on purpose of the later check: it sets the profile
    // type, and the requirement tab selected next must leave that type alone.
    ASSERT_TRUE(manager.selectTab(ProfileManager::Gap1));
    EXPECT_EQ(ProfileManager::tabCaption(2), QStringLiteral("&GAP-Profil 1"));
    EXPECT_EQ(manager.profileType, core::ActualStateSystem);
    EXPECT_EQ(manager.source().type, core::ActualStateSystem);
    EXPECT_EQ(names(manager), QStringList{QStringLiteral("Ist")});
    EXPECT_EQ(
        visibleButtons(manager),
        (QStringList{QStringLiteral("&Erstellen"), QStringLiteral("&Bearbeiten"),
                     QStringLiteral("&Umbenennen"), QStringLiteral("&Löschen"), QStringLiteral("&Abbruch")}));
    EXPECT_EQ(manager.nameToolTip(), gapTip);
    // The tab already holds "Ist" and takes no second profile, so creating is off while editing
    // stays on.
    EXPECT_FALSE(manager.enabled(ProfileManager::Erstellen));
    EXPECT_TRUE(manager.enabled(ProfileManager::Bearbeiten));
    EXPECT_EQ(manager.selected(), 0);

    ASSERT_TRUE(manager.selectTab(ProfileManager::Requirements));
    EXPECT_EQ(ProfileManager::tabCaption(0), QStringLiteral("An&forderungsprofile"));
    EXPECT_TRUE(manager.source().requirement);
    EXPECT_EQ(manager.profileType, core::ActualStateSystem)
        << "the requirement tab leaves the profile type as it was";
    EXPECT_EQ(names(manager), QStringList{QStringLiteral("Soll")});
    EXPECT_EQ(visibleButtons(manager), manage);
    EXPECT_EQ(manager.nameToolTip(), requirementTip);
    EXPECT_TRUE(manager.enabled(ProfileManager::Erstellen));

    ASSERT_TRUE(manager.selectTab(ProfileManager::Performance));
    EXPECT_EQ(ProfileManager::tabCaption(1), QStringLiteral("Leis&tungsprofile"));
    EXPECT_EQ(manager.profileType, core::VendorProfile);
    EXPECT_EQ(manager.source().type, core::VendorProfile);
    // Sorted by name, not in the order in which the fixture lists the vendors.
    EXPECT_EQ(names(manager), (QStringList{QStringLiteral("Alpha AG"), QStringLiteral("Beta GmbH")}));
    EXPECT_EQ(manager.entries()[0].key, vendorA);
    // One button more than the six of the requirement tab.
    EXPECT_EQ(visibleButtons(manager).size(), 7);
    EXPECT_EQ(manager.nameToolTip(), QStringLiteral("Geben Sie hier den Produktnamen, ggf. Firmennamen an."));

    // A name typed halfway must not travel to the next tab; the check for an empty name below
    // relies on this line.
    manager.setName(QStringLiteral("angefangen"));
    ASSERT_TRUE(manager.selectTab(ProfileManager::Gap2));
    EXPECT_EQ(ProfileManager::tabCaption(3), QStringLiteral("GAP-&Profil 2"));
    EXPECT_EQ(manager.profileType, core::ActualStateOrganisation);
    EXPECT_TRUE(manager.entries().empty());
    // With no entries there is no selection, shown as -1; a filled list starts with row 0
    // selected.
    EXPECT_EQ(manager.selected(), -1);
    EXPECT_TRUE(manager.name().isEmpty());
    EXPECT_EQ(manager.nameToolTip(), gapTip);
    EXPECT_TRUE(manager.enabled(ProfileManager::Erstellen));
    // These four need a selected profile, so an empty list turns them off even though creating is
    // possible.
    for (auto b : {ProfileManager::Bearbeiten, ProfileManager::Loeschen, ProfileManager::Umbenennen,
                   ProfileManager::Kopieren}) {
        EXPECT_FALSE(manager.enabled(b)) << ProfileManager::buttonText(b).toStdString();
    }
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ProfileManagerTest, withoutTheRightThePerformanceTabOnlyOffersViewing) {
    manager.performanceManageable = false;
    const Result result = open(ProfileManager::Performance, [](ProfileManager& m) {
        EXPECT_EQ(visibleButtons(m), (QStringList{QStringLiteral("An&sehen"), QStringLiteral("&Abbruch")}));
        EXPECT_FALSE(m.nameBoxVisible());
        m.setName(QStringLiteral("Gamma"));
        // The buttons for these actions are hidden, but the methods can still be called. Each call
        // must do nothing by itself: no new profile, no pick, no prompt, and the manager stays
        // open until view().
        m.create();
        m.edit();
        m.doubleClick(0);
        m.rename();
        EXPECT_FALSE(m.closed());
        m.view();
    });
    EXPECT_EQ(result.kind, Result::View);
    EXPECT_EQ(result.tab, 1);
    EXPECT_EQ(result.workspaceMode, 1);
    // Three is the untouched stock: the two vendors and "Ist", which share this table and differ
    // in AnbTyp.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AnbieterBezeichnung"), 3);
    EXPECT_TRUE(ui.prompts.empty());
}

TEST_F(ProfileManagerTest, creatingWithoutANameAsksForOneAndStaysOpen) {
    const Result result = open(ProfileManager::Requirements, [this](ProfileManager& m) {
        // Blanks alone count as no name, although blanks around a real name are kept, as the next
        // test shows.
        m.setName(QStringLiteral("   "));
        m.create();
        EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Sie müssen eine Bezeichnung angeben.")});
        EXPECT_FALSE(m.closed());
    });
    EXPECT_EQ(result.kind, Result::Cancelled);
    // One visit only: the message appears within the open dialog, which is not closed and shown
    // again.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AnforderungBezeichnung"), 1);
}

TEST_F(ProfileManagerTest, creatingPicksTheNewProfileWithTheTypeAndModeOfItsTab) {
    // Tab 2 is left out because it already holds "Ist" and would refuse a second profile.
    for (int tab : {0, 1, 3}) {
        // The leading blank is part of the test: " Neu 1" must reach both the result and the table
        // untrimmed.
        const QString name = QStringLiteral(" Neu %1").arg(tab);
        const Result result = open(tab, [&](ProfileManager& m) {
            m.setName(name);
            m.create();
        });
        ASSERT_EQ(result.kind, Result::Picked) << tab;
        EXPECT_EQ(result.name, name);
        EXPECT_EQ(result.tab, tab);
        // Requirement profiles open the workspace in mode 0, profiles of the other tabs in mode 1.
        EXPECT_EQ(result.workspaceMode, tab == 0 ? 0 : 1);
        // Requirement profiles live in a table of their own without the type check, so only the
        // other two tabs are asked for AnbTyp and the profile type.
        if (tab == 0) {
            EXPECT_EQ(text("SELECT AnfBezeichnung FROM AnforderungBezeichnung WHERE KeyAnforderungBez=?1",
                           result.key),
                      name);
        } else {
            EXPECT_EQ(
                text("SELECT AnbBezeichnung FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1", result.key),
                name);
            EXPECT_EQ(count("SELECT AnbTyp FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1", result.key),
                      tab == 1 ? core::VendorProfile : core::ActualStateOrganisation);
            EXPECT_EQ(result.profileType, tab == 1 ? core::VendorProfile : core::ActualStateOrganisation);
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ProfileManagerTest, aGapTabHoldsOneProfileUntilItIsDeleted) {
    // Used up in order: the first deletion is declined, the second confirmed.
    ui.answers = {false, true};
    const Result result = open(ProfileManager::Gap1, [this](ProfileManager& m) {
        EXPECT_FALSE(m.enabled(ProfileManager::Erstellen));
        m.setName(QStringLiteral("Zweites"));
        // Ignored although a name is given, because the tab is full; the manager must stay open.
        m.create();
        EXPECT_FALSE(m.closed());

        m.remove();
        EXPECT_EQ(names(m), QStringList{QStringLiteral("Ist")});
        EXPECT_FALSE(m.enabled(ProfileManager::Erstellen));

        m.remove();
        EXPECT_TRUE(m.entries().empty());
        // Creating becomes possible within the same visit, so the deletion has to refresh the
        // button states as well as the list.
        EXPECT_TRUE(m.enabled(ProfileManager::Erstellen));
        EXPECT_FALSE(m.enabled(ProfileManager::Loeschen));
        m.cancel();
    });
    EXPECT_EQ(result.kind, Result::Cancelled);
    EXPECT_EQ(ui.questions, (QStringList{Delete, Delete}));
    // The key parameter carries the profile type here, since ?1 stands for AnbTyp.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AnbieterBezeichnung WHERE AnbTyp=?1", core::ActualStateSystem), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AnbieterBezeichnung"), 2);
}

TEST_F(ProfileManagerTest, aNameOfThreeHundredCharactersIsCutToTheFirst250) {
    // The first 250 characters are all "a" and the remaining 50 all "b", so a cut at the wrong end
    // or one character too late leaves a "b" in the stored name.
    const QString answer = QString(250, QLatin1Char('a')) + QString(50, QLatin1Char('b'));
    ui.inputs = {answer};
    open(ProfileManager::Performance, [](ProfileManager& m) {
        // Row 1 is "Beta GmbH". Its new name begins with "aa" and sorts before "Alpha AG", so the
        // refilled list has the renamed profile in row 0 and "Alpha AG" last.
        m.select(1);
        m.rename();
        EXPECT_EQ(names(m).last(), QStringLiteral("Alpha AG")) << "the list is filled again";
        EXPECT_EQ(m.selected(), 0);
        m.cancel();
    });
    EXPECT_EQ(ui.prompts, QStringList{QStringLiteral("Bitte geben Sie eine neue Bezeichnung ein: ")});
    EXPECT_EQ(ui.titles, QStringList{QStringLiteral("Umbenennen")});
    EXPECT_EQ(ui.messages, QStringList{TooLong});
    EXPECT_EQ(text("SELECT AnbBezeichnung FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1", vendorB),
              answer.left(250));
}

TEST_F(ProfileManagerTest, aCancelledRenameChangesNothing) {
    // No input is queued, so the prompt ends as cancelled. The recorded title proves that the
    // prompt did appear and that the rename was not skipped earlier.
    open(ProfileManager::Requirements, [](ProfileManager& m) { m.rename(); });
    EXPECT_EQ(ui.titles, QStringList{QStringLiteral("Umbenennen")});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(
        text("SELECT AnfBezeichnung FROM AnforderungBezeichnung WHERE KeyAnforderungBez=?1", requirement),
        QStringLiteral("Soll"));
}

TEST_F(ProfileManagerTest, copyingAPerformanceProfileCopiesEveryValueAndStaysOpen) {
    ChecklistBuilder b(db());
    // With the row from the fixture these two make three. One has a line break in its remark, the
    // other a remark but no rating, so a copy that drops unrated rows would be noticed.
    b.performance(vendorA, intel, QStringLiteral("3"), QStringLiteral("Zeile 1\nZeile 2"));
    b.performance(vendorA, miete, QString(), QStringLiteral("nur eine Bemerkung"));
    ui.inputs = {QStringLiteral("Alpha \"Kopie\"")};
    open(ProfileManager::Performance, [this](ProfileManager& m) {
        m.copy();
        EXPECT_FALSE(m.closed());
        // The quotation mark sorts before the letter A, which puts the copy in front of its source
        // and makes it entry 0 below.
        EXPECT_EQ(names(m), (QStringList{QStringLiteral("Alpha \"Kopie\""), QStringLiteral("Alpha AG"),
                                         QStringLiteral("Beta GmbH")}));
        EXPECT_EQ(ui.titles, QStringList{QStringLiteral("Kopieren")});
        EXPECT_EQ(ui.prompts,
                  QStringList{QStringLiteral("Bitte geben Sie eine Bezeichnung für das neue Profil ein: ")});
        const qint64 copy = m.entries()[0].key;
        EXPECT_EQ(performanceRows(copy), performanceRows(vendorA));
        EXPECT_EQ(performanceRows(copy).size(), 3);
        EXPECT_EQ(count("SELECT AnbTyp FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1", copy),
                  core::VendorProfile);
    });

    // An actual-state profile keeps its type too.
    const qint64 ist =
        ProfileStore::list(db(), ProfileSource::performance(core::ActualStateSystem)).front().key;
    b.performance(ist, intel, QStringLiteral("2"), QStringLiteral("heute"));
    // Goes straight to the store, because the tab of this type offers no copy button.
    const qint64 copy = ProfileStore::copy(db(), ProfileSource::performance(core::ActualStateSystem), ist,
                                           QStringLiteral("Ist 2"));
    EXPECT_EQ(count("SELECT AnbTyp FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1", copy),
              core::ActualStateSystem);
    EXPECT_EQ(performanceRows(copy), performanceRows(ist));
}

TEST_F(ProfileManagerTest, copyingARequirementProfileKeepsItsFurtherNumber) {
    // Gives the number a value of its own, so that a copy which falls back to a default would
    // show.
    db().prepare("UPDATE AnforderungBezeichnung SET AnfZusatz=7 WHERE KeyAnforderungBez=?1")
        .bind(1, static_cast<long long>(requirement))
        .exec();
    ui.inputs = {QStringLiteral("Soll 2")};
    open(ProfileManager::Requirements, [](ProfileManager& m) { m.copy(); });
    // "Soll 2" sorts after "Soll", so the copy is the last entry.
    const qint64 copy = ProfileStore::list(db(), ProfileSource::requirements()).back().key;
    // Had the copy failed, the last entry would be the original and the checks below would pass on
    // it; this line rules that out.
    EXPECT_NE(copy, requirement);
    EXPECT_EQ(count("SELECT AnfZusatz FROM AnforderungBezeichnung WHERE KeyAnforderungBez=?1", copy), 7);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Anforderung WHERE ToKeyAnforderungBez=?1", copy), 2);
    EXPECT_EQ(
        text("SELECT AnfBemerkung FROM Anforderung WHERE ToKeyAnforderungBez=?1 AND AnfBewertung='4'", copy),
        QStringLiteral("KO"));
}

TEST_F(ProfileManagerTest, deletingRemovesTheValuesAndTheNameAndLeavesNoOrphans) {
    // One confirmation for each of the two visits below.
    ui.answers = {true, true};
    open(ProfileManager::Performance, [](ProfileManager& m) {
        // Nothing is selected by hand, so this hits row 0, "Alpha AG", whose key is vendorA.
        m.remove();
        EXPECT_EQ(names(m), QStringList{QStringLiteral("Beta GmbH")});
    });
    open(ProfileManager::Requirements, [](ProfileManager& m) { m.remove(); });
    EXPECT_EQ(count("SELECT COUNT(*) FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1", vendorA), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AnforderungBezeichnung"), 0);
    // Counts value rows whose profile no longer has a name row. For requirements a plain count of
    // 0 is enough, because their only profile was deleted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Anbieter WHERE ToKeyAnbieterBez NOT IN "
                    "(SELECT KeyAnbieterBez FROM AnbieterBezeichnung)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Anforderung"), 0);
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ProfileManagerTest, openingThePerformanceTabRemovesALeftoverExportProfile) {
    ChecklistBuilder b(db());
    const qint64 leftover = b.performanceProfile(profiles::ExcelExportLeer);
    b.performance(leftover, intel, QStringLiteral("1"));
    // Same reserved name but another type: the cleanup must go by name and type together, so this
    // one has to survive.
    const qint64 gap = b.performanceProfile(profiles::ExcelExportLeer, core::ActualStateOrganisation);

    open(ProfileManager::Performance, [](ProfileManager& m) {
        EXPECT_EQ(names(m), (QStringList{QStringLiteral("Alpha AG"), QStringLiteral("Beta GmbH")}));
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1", leftover), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Anbieter WHERE ToKeyAnbieterBez=?1", leftover), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1", gap), 1);
}

TEST_F(ProfileManagerTest, namesWithQuotationMarksAreStoredAsTyped) {
    // Contains the characters that end a string, end a statement and start a comment in SQL. It
    // comes back unchanged only if it is handed over as a value and not as part of the statement.
    const QString name = QStringLiteral("Profil \"A\" ' ; --");
    ui.inputs = {QStringLiteral("Sag \"Hallo\"")};
    ui.answers = {true};
    const Result result = open(ProfileManager::Gap2, [&](ProfileManager& m) {
        m.setName(name);
        m.create();
    });
    ASSERT_EQ(result.kind, Result::Picked);
    EXPECT_EQ(text("SELECT AnbBezeichnung FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1", result.key),
              name);
    // Creating closed the first visit, so a second one is needed to rename and delete; the queued
    // input and answer are used here.
    open(ProfileManager::Gap2, [&](ProfileManager& m) {
        EXPECT_EQ(names(m), QStringList{name});
        m.rename();
        EXPECT_EQ(names(m), QStringList{QStringLiteral("Sag \"Hallo\"")});
        m.remove();
        EXPECT_TRUE(m.entries().empty());
    });
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ProfileManagerTest, anUnknownTabIsReportedAndNothingIsShown) {
    // Tabs run from 0 to 3, so 4 is the first value out of range. The manager must report it
    // before calling `show`.
    const Result result = open(4, [](ProfileManager&) {});
    EXPECT_EQ(result.kind, Result::Cancelled);
    EXPECT_EQ(shows, 0);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].number, 0);
    EXPECT_EQ(ui.errors[0].description, QStringLiteral("Falscher Wert für mintModus."));
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("frmProfileVerwalten.ProfileVerwaltenDoIt"));
}

TEST_F(ProfileManagerTest, aProfileThatVanishedMeanwhileIsReportedAsNotFound) {
    ui.inputs = {QStringLiteral("Neu"), QStringLiteral("Kopie")};
    open(ProfileManager::Requirements, [this](ProfileManager& m) {
        // Removes the record behind the manager's back: its list still holds "Soll" with the old
        // key, so both actions get past the selection and the prompt and fail only in the store.
        db().prepare("DELETE FROM AnforderungBezeichnung").exec();
        m.rename();
        m.copy();
    });
    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_EQ(ui.errors[0].description, QStringLiteral("Satz nicht gefunden"));
    // The description is the same for both failures; the location tells which action reported it.
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("frmProfileVerwalten.cmdUmbenennen_Click"));
    EXPECT_EQ(ui.errors[1].location, QStringLiteral("frmProfileVerwalten.cmdKopieren_Click"));
    // The failed copy must not leave a name row behind either.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AnforderungBezeichnung"), 0);
}

TEST_F(ProfileManagerTest, editingAndDoubleClickingPickTheSelectedProfile) {
    Result result = open(ProfileManager::Performance, [](ProfileManager& m) {
        m.select(1);
        m.edit();
    });
    EXPECT_EQ(result.kind, Result::Picked);
    EXPECT_EQ(result.key, vendorB);
    EXPECT_EQ(result.name, QStringLiteral("Beta GmbH"));

    // The manager is the same object as before, so a new visit must start open and replace the
    // earlier result. The double click picks row 0 without a select() call.
    result = open(ProfileManager::Performance, [](ProfileManager& m) { m.doubleClick(0); });
    EXPECT_EQ(result.key, vendorA);
    EXPECT_EQ(result.workspaceMode, 1);

    // Without a callback there is nothing to show, and the visit must end as Cancelled instead of
    // calling an empty function.
    manager.show = nullptr;
    EXPECT_EQ(manager.ProfileVerwaltenDoIt(ProfileManager::Requirements).kind, Result::Cancelled);
}

TEST_F(ProfileManagerTest, theDialogCreatesTheTypedProfile) {
    manager.gapTabsVisible = false;
    manager.show = [](ProfileManager& m) { aw::ui::ProfileManagerDialog::run(m, nullptr); };
    bool checked = false;
    // The call further down blocks in the dialog's event loop, so the user's steps are queued
    // beforehand and run once that loop starts.
    QTimer::singleShot(0, [&checked] {
        auto* dialog = qobject_cast<aw::ui::ProfileManagerDialog*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda and not the test, which is why `checked` is set
        // at its end and verified outside.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Profile verwalten"));
        auto* tabs = dialog->findChild<QTabBar*>(QStringLiteral("SSTab1"));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->currentIndex(), 0);
        // The hidden tabs keep their places, so indexes 2 and 3 still mean the same pages.
        EXPECT_FALSE(tabs->isTabVisible(2));
        EXPECT_FALSE(tabs->isTabVisible(3));
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstOeffnen"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 1);
        EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("cmdAnsehen"))->isVisible());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("txtErstellen"));
        ASSERT_NE(name, nullptr);
        // The field itself stops at 250 characters, the same limit to which an overlong name from
        // the rename prompt is cut.
        EXPECT_EQ(name->maxLength(), 250);
        name->setText(QStringLiteral("Neues Profil"));
        auto* create = dialog->findChild<QPushButton*>(QStringLiteral("cmdErstellen"));
        EXPECT_EQ(create->text(), QStringLiteral("&Erstellen"));
        checked = true;
        create->click();
    });
    const Result result = manager.ProfileVerwaltenDoIt(ProfileManager::Requirements);
    EXPECT_TRUE(checked);
    ASSERT_EQ(result.kind, Result::Picked);
    EXPECT_EQ(result.name, QStringLiteral("Neues Profil"));
    EXPECT_EQ(
        text("SELECT AnfBezeichnung FROM AnforderungBezeichnung WHERE KeyAnforderungBez=?1", result.key),
        QStringLiteral("Neues Profil"));
}

TEST_F(ProfileManagerTest, theDialogFollowsTheTabsAndCancelsOnEscape) {
    manager.performanceManageable = false;
    // ProfileVerwaltenDoIt is not used here, so the tab has to be loaded by hand before the dialog
    // is built on the manager.
    ASSERT_TRUE(manager.selectTab(ProfileManager::Requirements));
    aw::ui::ProfileManagerDialog dialog(manager);
    dialog.show();
    EXPECT_EQ(aw::test::repeatedAccessKeysOnEveryPage(&dialog), QStringList());
    // Asks for isHidden() because it reflects the widget's own state, whether or not its parent is
    // on screen.
    EXPECT_TRUE(dialog.button(ProfileManager::Ansehen)->isHidden());
    EXPECT_EQ(dialog.nameBox()->toolTip(), manager.nameToolTip());

    // Switching the tab in the widget must reach the manager, and the manager's new state must
    // come back to buttons, name field and list.
    dialog.tabBar()->setCurrentIndex(ProfileManager::Performance);
    EXPECT_EQ(manager.tab(), ProfileManager::Performance);
    EXPECT_FALSE(dialog.button(ProfileManager::Ansehen)->isHidden());
    EXPECT_TRUE(dialog.nameBox()->isHidden());
    EXPECT_TRUE(dialog.button(ProfileManager::Bearbeiten)->isHidden());
    ASSERT_EQ(dialog.list()->count(), 2);
    // Each list item carries the profile's key, so a row can be matched to its record even if two
    // profiles share a name.
    EXPECT_EQ(dialog.list()->item(0)->data(Qt::UserRole).toLongLong(), vendorA);
    EXPECT_EQ(dialog.list()->currentRow(), 0);

    // QDialog calls reject() when Escape is pressed, so this stands for the key.
    dialog.reject();
    EXPECT_TRUE(manager.closed());
    EXPECT_EQ(manager.result().kind, Result::Cancelled);
}

// The name tables themselves.
class ProfileStoreTest : public ProfileManagerTest {};

TEST_F(ProfileStoreTest, listsAreSortedByNameWithoutRegardToCase) {
    ChecklistBuilder b(db());
    const qint64 first = b.performanceProfile(QStringLiteral("gamma"));
    // Equal to the fixture's "Alpha AG" apart from case; the one created earlier is expected
    // first.
    b.performanceProfile(QStringLiteral("alpha ag"));
    const qint64 second = b.performanceProfile(QStringLiteral("Gamma"));
    QStringList listed;
    QList<qint64> keys;
    for (const auto& entry : ProfileStore::list(db(), ProfileSource::performance(0))) {
        listed << entry.name;
        keys << entry.key;
    }
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("Alpha AG"), QStringLiteral("alpha ag"),
                           QStringLiteral("Beta GmbH"), QStringLiteral("gamma"), QStringLiteral("Gamma")}));
    // "gamma" was created before "Gamma" and must stay ahead of it, whereas a comparison by
    // character code would put the capital letter first. The keys confirm which record is which.
    EXPECT_EQ(keys.mid(3), (QList<qint64>{first, second}));
    // Without a type the list covers the whole table: the five vendors above and "Ist" make six.
    EXPECT_EQ(ProfileStore::list(db(), ProfileSource{false, std::nullopt}).size(), 6u);
}

TEST_F(ProfileStoreTest, aMissingProfileIsNeitherCopiedNorRenamed) {
    EXPECT_EQ(ProfileStore::copy(db(), ProfileSource::performance(0), 9999, QStringLiteral("X")), -1);
    EXPECT_FALSE(ProfileStore::rename(db(), ProfileSource::requirements(), 9999, QStringLiteral("X")));
    // A profile of another type counts as missing.
    EXPECT_FALSE(ProfileStore::rename(db(), ProfileSource::performance(core::ActualStateSystem), vendorA,
                                      QStringLiteral("X")));
    // vendorA exists, but not under type 10, so the copy fails with -1 just as for an unknown key.
    EXPECT_EQ(ProfileStore::copy(db(), ProfileSource::performance(10), vendorA, QStringLiteral("X")), -1);
    // Still the three profiles of the fixture, so neither failed copy left a name row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AnbieterBezeichnung"), 3);
}

} // namespace
} // namespace aw::test
