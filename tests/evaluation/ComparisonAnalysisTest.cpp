/*
 * Checks how vendor profiles are scored against a requirement profile, from the table down to its
 * explanations, symbols, sensitivity and printed output. The fixture writes a small project into a
 * real store, opens it in a session and wires a workspace to the analysis. A test then calls
 * enter() to pick the requirement, click() to select a tree node, which starts the run, and reads
 * the result from the workspace's grid. Command-line tests first close that project and run the
 * tool on the same path. The last tests call the view helpers directly, without a project.
 */
#include "evaluation/ComparisonAnalysis.h"

#include "AppFixture.h"
#include "ChecklistBuilder.h"
#include "cli/CliCommands.h"
#include "core/EntryCodes.h"
#include "core/ParameterKeys.h"
#include "core/ProfileTypes.h"
#include "evaluation/EvaluationCells.h"
#include "evaluation/EvaluationViews.h"
#include "evaluation/Explanation.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileStore.h"
#include "session/ProjectOpener.h"
#include "session/RatingSystems.h"
#include "store/Parameters.h"
#include "store/RecentFiles.h"
#include "workspace/Mode.h"
#include "workspace/Workspace.h"

#include <QFile>
#include <QSet>

#include <memory>

namespace aw::evaluation {

namespace {

using workspace::TreeNode;

// A project rated in points (maximum 10), computed by hand:
//   1. Kapitel A
//     1.1. Teil A1: 1.1.1. Standard (v1 "muss (KO)", v2 "wichtig", t text value),
//                   1.1.2. Alternative (a1, a2, a3 each "wichtig")
//     1.2. Teil A2: 1.2.1. Ja/nein (j1 "nice to have")
//   2. Kapitel B
//     2.1. Teil B1: 2.1.1. Steigerung (s1 "sehr wichtig", s2 "unwichtig")
//   3. Kapitel C, not evaluable
// Maximum: v1 60, v2 20, the alternative 20 (not 60), j1 10, s1 30 → A 110, B 30, total 140.
//   Alpha: v1 10, v2 5, a1 ja, j1 ja, s1 ja, s2 ja      → A 35 / 100, B 20 / 30, total 130 (93 %)
//   Beta:  v1 empty (KO), v2 12 (→ 10), a2 ja, j1 nein, s1 ja → A 20 / 40, B 10 / 30, total 70 [KO]
//   Gamma and Delta: v1 10, a3 ja, j1 ja                 → A 30 / 90, total 90 each
class ComparisonAnalysisTest : public test::AppFixture {
protected:
    // The order matters: the project must exist on disk before the session opens it, and the
    // workspace is created before KatalogOeffnen, a sequence that unusualKeysGiveTheSameResult
    // repeats when it reopens the project. The analysis comes last because it takes references to
    // both the session and the workspace.
    ComparisonAnalysisTest() {
        openParameters();
        session.project.path = env.makeProject(QStringLiteral("auswertung.awx"));
        {
            // The store is opened in its own block so that this handle is gone before
            // KatalogOeffnen opens the same path for the session.
            auto db = store::Database::open(session.project.path, false, false);
            // Selects the points system with its maximum of 10, on which the hand-computed figures
            // above rest. It is written before the project is opened, so the session finds it
            // there.
            store::saveParameter(*db, false, core::ProjectParameter::RatingSystem, QStringLiteral("0"));
            build(*db);
        }
        workspace = std::make_unique<workspace::Workspace>(session);
        EXPECT_EQ(session::KatalogOeffnen(session), 0);
        // A fixed text measure makes column widths independent of the fonts on the machine. Widths
        // come out at 100 per character, so the five characters of "140,0" and two blanks give
        // 700.
        analysis = std::make_unique<ComparisonAnalysis>(
            session, *workspace, std::make_shared<profiles::FixedTextMeasure>(100, 264, 195));
        // The analysis asks this callback instead of holding a list of its own, so a test can
        // change `selected` between two clicks and the next run follows it.
        analysis->isSelected = [this](qint64 key) { return selected.contains(key); };
        selected = {alpha, beta, gamma, delta};
    }

    // Each add() takes the parent's key (0 for the top level), the position among its siblings,
    // the entry code and the text, and returns the new key. Parents therefore have to be added
    // before their children.
    void build(store::Database& db) {
        test::ChecklistBuilder b(db);
        const qint64 a = b.add(0, 1, aw::core::EntryCode::RatedChapter, QStringLiteral("1. Kapitel A"));
        const qint64 bb = b.add(0, 2, aw::core::EntryCode::RatedChapter, QStringLiteral("2. Kapitel B"));
        const qint64 c = b.add(0, 3, aw::core::EntryCode::UnratedChapter, QStringLiteral("3. Kapitel C"));
        // This a1 is the chapter "1.1. Teil A1". The value labelled "a1" is kept in alt1, so the
        // two must not be swapped when a test needs a node or a weight.
        a1 = b.add(a, 1, aw::core::EntryCode::RatedChapter, QStringLiteral("1.1. Teil A1"));
        const qint64 a2 = b.add(a, 2, aw::core::EntryCode::RatedChapter, QStringLiteral("1.2. Teil A2"));
        const qint64 b1 = b.add(bb, 1, aw::core::EntryCode::RatedChapter, QStringLiteral("2.1. Teil B1"));
        const qint64 c1 = b.add(c, 1, aw::core::EntryCode::UnratedChapter, QStringLiteral("3.1. Teil C1"));
        const qint64 standard =
            b.add(a1, 1, aw::core::EntryCode::StandardFeature, QStringLiteral("1.1.1. Standard"));
        const qint64 alternative =
            b.add(a1, 2, aw::core::EntryCode::AlternativeFeature, QStringLiteral("1.1.2. Alternative"));
        const qint64 yesNo =
            b.add(a2, 1, aw::core::EntryCode::YesNoFeature, QStringLiteral("1.2.1. Ja/nein"));
        const qint64 increasing =
            b.add(b1, 1, aw::core::EntryCode::IncrementalFeature, QStringLiteral("2.1.1. Steigerung"));
        const qint64 ignored =
            b.add(c1, 1, aw::core::EntryCode::StandardFeature, QStringLiteral("3.1.1. Ohne Bewertung"));
        v1 = b.add(standard, 1, aw::core::EntryCode::RatedValue, QStringLiteral("v1"));
        v2 = b.add(standard, 2, aw::core::EntryCode::RatedValue, QStringLiteral("v2"));
        // The text value gets neither a weight nor an answer. It still takes a row in the detailed
        // table, with maximum 0 and row height 0, so the row numbers in the tests count it.
        t = b.add(standard, 3, aw::core::EntryCode::TextValue, QStringLiteral("t"));
        alt1 = b.add(alternative, 1, aw::core::EntryCode::RatedValue, QStringLiteral("a1"));
        alt2 = b.add(alternative, 2, aw::core::EntryCode::RatedValue, QStringLiteral("a2"));
        alt3 = b.add(alternative, 3, aw::core::EntryCode::RatedValue, QStringLiteral("a3"));
        j1 = b.add(yesNo, 1, aw::core::EntryCode::RatedValue, QStringLiteral("j1"));
        s1 = b.add(increasing, 1, aw::core::EntryCode::RatedValue, QStringLiteral("s1"));
        s2 = b.add(increasing, 2, aw::core::EntryCode::RatedValue, QStringLiteral("s2"));
        // This value carries the weight "muss (KO)" below the chapter that is not evaluable, and
        // no profile answers it. If that chapter were evaluated by mistake, the maximum would rise
        // from 140 to 200 and every profile would be knocked out.
        const qint64 x = b.add(ignored, 1, aw::core::EntryCode::RatedValue, QStringLiteral("x"));

        soll = b.requirementProfile(QStringLiteral("Soll"));
        // Weights are stored as text from "0" to "4". The factors that follow are 0, 1, 2, 3 and
        // 6, so at 10 points v1 with weight 4 counts for 60, while s1 with weight 3 counts for 30.
        for (const auto& [entry, weight] : std::initializer_list<std::pair<qint64, const char*>>{{v1, "4"},
                                                                                                 {v2, "2"},
                                                                                                 {alt1, "2"},
                                                                                                 {alt2, "2"},
                                                                                                 {alt3, "2"},
                                                                                                 {j1, "1"},
                                                                                                 {s1, "3"},
                                                                                                 {s2, "0"},
                                                                                                 {x, "4"}}) {
            b.requirement(soll, entry, QString::fromUtf8(weight));
        }
        // A requirement profile without a single weight, for the case where the maximum is 0 and
        // no ratio can be formed.
        leer = b.requirementProfile(QStringLiteral("Leer"));

        alpha = b.performanceProfile(QStringLiteral("Alpha"));
        beta = b.performanceProfile(QStringLiteral("Beta"));
        gamma = b.performanceProfile(QStringLiteral("Gamma"));
        delta = b.performanceProfile(QStringLiteral("Delta"));
        // The two actual-state profiles differ from vendors only in the type given here. The
        // comparison runs leave them out and the GAP analysis shows them.
        system = b.performanceProfile(QStringLiteral("Ist System"), core::ActualStateSystem);
        organisation =
            b.performanceProfile(QStringLiteral("Ist Organisation"), core::ActualStateOrganisation);
        // What an answer means depends on the feature. On the standard feature it is the number of
        // points typed in; on the alternative, yes/no and increasing features "0" stands for ja
        // and "1" for nein, so a "0" there earns the full points.
        const auto answers = [&](qint64 profile, std::initializer_list<std::pair<qint64, const char*>> list) {
            for (const auto& [entry, value] : list) {
                b.performance(profile, entry, QString::fromUtf8(value));
            }
        };
        answers(
            alpha,
            {{v1, "10"}, {v2, "5"}, {alt1, "0"}, {alt2, "1"}, {alt3, "1"}, {j1, "0"}, {s1, "0"}, {s2, "0"}});
        // Covers two edge cases at once: the empty answer to v1 earns nothing and knocks Beta out,
        // and the 12 typed for v2 is above the maximum and counts as 10. Weighted, that leaves 0 +
        // 20 for the standard feature.
        answers(beta, {{v1, ""}, {v2, "12"}, {alt2, "0"}, {j1, "1"}, {s1, "0"}, {s2, "1"}});
        // Gamma and Delta reach the same 90 points by different ways: Gamma with explicit zeros
        // and nein, Delta with text that is not a number and with no answer to s1 and s2. Neither
        // is a knock-out, since v1, the value weighted "muss (KO)", is met.
        answers(gamma, {{v1, "10"}, {v2, "0"}, {alt3, "0"}, {j1, "0"}, {s1, "1"}, {s2, "1"}});
        answers(delta, {{v1, "10"}, {v2, "abc"}, {alt3, "0"}, {j1, "0"}});
        // Meets everything with a weight above 0 and so reaches the maximum of 140. The
        // organisation profile below it has 0 points on v1 and is knocked out, which puts it
        // second in the GAP table.
        answers(system, {{v1, "10"}, {v2, "10"}, {alt1, "0"}, {j1, "0"}, {s1, "0"}});
        answers(organisation, {{v1, "0"}});
    }

    // Enters the evaluation with a requirement profile, as a comparison (0) or GAP analysis (10).
    void enter(qint64 requirement, int anbTyp = core::VendorProfile) {
        // The profile type decides between comparison and GAP analysis, so it is set before the
        // mode is entered.
        workspace->profileType = anbTyp;
        // Stands in for the dialog that asks for a requirement profile. The key is captured by
        // value because the hook stays in the workspace after enter() has returned.
        workspace->hooks.chooseProfile = [requirement](workspace::ProfileRequest) {
            return workspace::ProfileChoice{requirement, QStringLiteral("Soll")};
        };
        // A failed ASSERT in a helper leaves only the helper, not the test that called it. The
        // test then runs on and reports further failures, of which the first is the one to look
        // at.
        ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Evaluation), 0);
    }
    // Does what a user's click does: the node is selected in the tree and then shown, and showing
    // it runs the evaluation. "X1" gives the compressed table, "X2" the detailed one, and a key
    // built by k() the table of one entry. Clicking the same node again computes afresh.
    void click(const QString& key) {
        TreeNode* n = workspace->tree.find(key);
        ASSERT_NE(n, nullptr) << key.toStdString();
        workspace->tree.select(n);
        workspace->showNode(n);
    }
    workspace::GridModel& grid() { return workspace->grid; }
    // Reads the cells as text over all current columns, so the length of the list also shows how
    // many profiles took part: 3 fixed columns and 2 per profile, which makes 11 for four vendors.
    QStringList row(int r) {
        QStringList cells;
        for (int c = 0; c < grid().cols(); ++c) {
            cells << grid().text(r, c);
        }
        return cells;
    }
    QStringList column(int c) {
        QStringList cells;
        for (int r = 0; r < grid().rows(); ++r) {
            cells << grid().text(r, c);
        }
        return cells;
    }
    static QString k(qint64 key) { return QLatin1Char('K') + QString::number(key); }

    // Closes the project for the command-line tool; returns its path.
    QString closeProject() {
        // The analysis goes first because it refers to the workspace, and the store goes last.
        // After this the grid, click() and projectDb() can no longer be used in the test, while
        // the session's program parameters stay open.
        analysis.reset();
        workspace.reset();
        session.project.db.reset();
        return session.project.path;
    }
    // Runs the command-line tool; its output and messages go to the strings.
    static int run(const QStringList& arguments, QString* printed, QString* messages) {
        // The stream appends to what the string already holds. Tests that compare a whole output
        // therefore clear the string before the next run.
        QTextStream out(printed);
        QTextStream err(messages);
        const int code = cli::run(arguments, out, err);
        out.flush();
        err.flush();
        return code;
    }

    // Declared before the analysis on purpose: members are destroyed in reverse order, so the
    // analysis goes before the workspace it refers to.
    std::unique_ptr<workspace::Workspace> workspace;
    std::unique_ptr<ComparisonAnalysis> analysis;
    QSet<qint64> selected;
    qint64 a1 = 0, v1 = 0, v2 = 0, t = 0, alt1 = 0, alt2 = 0, alt3 = 0, j1 = 0, s1 = 0, s2 = 0;
    qint64 soll = 0, leer = 0, alpha = 0, beta = 0, gamma = 0, delta = 0, system = 0, organisation = 0;
};

} // namespace

TEST_F(ComparisonAnalysisTest, compressedRunTotalsPlacesAndMarksKnockOuts) {
    enter(soll);
    click(QStringLiteral("X1"));
    // Two header rows, chapters A and B, the total and the degree of fulfilment. Chapter C adds no
    // row because it is not evaluable.
    ASSERT_EQ(grid().rows(), 6);
    EXPECT_EQ(
        row(0).mid(0, 5),
        (QStringList{QStringLiteral("Leistungsprofil"), QStringLiteral("Leistungsprofil"),
                     QStringLiteral("Leistungsprofil"), QStringLiteral("Alpha"), QStringLiteral("Alpha")}));
    EXPECT_EQ(row(1).mid(0, 5),
              (QStringList{QStringLiteral("Nr."), QStringLiteral("Ebene/Merkmal/Frage"),
                           QStringLiteral("Max."), QStringLiteral("Std."), QStringLiteral("Punktzahl")}));
    // Best first, equal totals in name order, the knock-out last although it has points.
    EXPECT_EQ(row(0).mid(5), (QStringList{QStringLiteral("Delta"), QStringLiteral("Delta"),
                                          QStringLiteral("Gamma"), QStringLiteral("Gamma"),
                                          QStringLiteral("Beta [KO]"), QStringLiteral("Beta [KO]")}));
    EXPECT_EQ(row(2), (QStringList{QStringLiteral("1."), QStringLiteral("Kapitel A"), QStringLiteral("110,0"),
                                   QStringLiteral("35,0"), QStringLiteral("100,0"), QStringLiteral("30,0"),
                                   QStringLiteral("90,0"), QStringLiteral("30,0"), QStringLiteral("90,0"),
                                   QStringLiteral("20,0"), QStringLiteral("40,0")}));
    EXPECT_EQ(row(3).mid(0, 5),
              (QStringList{QStringLiteral("2."), QStringLiteral("Kapitel B"), QStringLiteral("30,0"),
                           QStringLiteral("20,0"), QStringLiteral("30,0")}));
    EXPECT_EQ(row(4), (QStringList{QString(), QStringLiteral("Gesamtsumme "), QStringLiteral("140,0"),
                                   QStringLiteral("55,0"), QStringLiteral("130,0"), QStringLiteral("30,0"),
                                   QStringLiteral("90,0"), QStringLiteral("30,0"), QStringLiteral("90,0"),
                                   QStringLiteral("30,0"), QStringLiteral("70,0")}));
    // Both figures of a profile are divided by the weighted maximum of 140. For Alpha that is 55 /
    // 140 = 39 % for the plain points and 130 / 140 = 93 % for the weighted ones, so the first of
    // them stays below 100 % even for a perfect profile.
    EXPECT_EQ(row(5), (QStringList{QString(), QStringLiteral("Erfüllungsgrad "), QStringLiteral("100%"),
                                   QStringLiteral("39%"), QStringLiteral("93%"), QStringLiteral("21%"),
                                   QStringLiteral("64%"), QStringLiteral("21%"), QStringLiteral("64%"),
                                   QStringLiteral("[KO] 21%"), QStringLiteral("[KO] 50%")}));
    // Profile number p, counted from 0, has its plain points in column 3 + 2p and its weighted
    // points in column 4 + 2p. Beta stands at position 3, and the column reported for the first
    // knock-out is the weighted one: 4 + 2 * 3 = 10.
    EXPECT_EQ(analysis->firstKoColumn(), 10);
    EXPECT_EQ(grid().fixedCols(), 3);
    EXPECT_EQ(grid().fixedRows(), 2);
    EXPECT_EQ(grid().colData(4), 0);
    // The plain points are there in the grid, but in the compressed table their column has width
    // 0. Their texts can still be read, which is why row() returns them.
    EXPECT_EQ(grid().colWidth(3), 0);
    EXPECT_EQ(grid().colWidth(4), 1100);
    // "140,0" and two blanks need more than the usual 550 twips.
    EXPECT_EQ(grid().colWidth(2), 700);
    EXPECT_EQ(grid().backColor(2, 0), ComparisonAnalysis::ChapterBackColor);
    EXPECT_EQ(grid().alignment(5, 10), workspace::CellAlignment::RightCenter);
    EXPECT_TRUE(ui.errors.empty());

    // "K0" evaluates the same.
    const QStringList compressed = row(4);
    click(QStringLiteral("K0"));
    EXPECT_EQ(row(4), compressed);
    // "X0" shows nothing.
    click(QStringLiteral("X0"));
    EXPECT_EQ(workspace->activeFrame, -1);
}

// Two profiles of one name side by side (the same vendor imported twice) each keep a header over
// their own columns.
TEST_F(ComparisonAnalysisTest, twoProfilesOfOneNameKeepTheirOwnHeaders) {
    // Renamed directly in the store, after the project was opened. The run still shows the new
    // name because each run reads the profiles from there.
    session.projectDb()
        .prepare(
            "UPDATE AnbieterBezeichnung SET AnbBezeichnung='Kundaro Basis' WHERE KeyAnbieterBez IN (?1, ?2)")
        .bind(1, gamma)
        .bind(2, delta)
        .exec();
    enter(soll);
    click(QStringLiteral("X1"));
    const QString name = QStringLiteral("Kundaro Basis");
    EXPECT_EQ(row(0).mid(5, 4), (QStringList{name, name, name, name}));
    // Pairs of column and merged span in the header row. The first column of a group carries the
    // span and a column it covers reports 0. Merging simply by equal text would join columns 5 to
    // 8 into one header of span 4.
    const std::vector<std::pair<int, int>> spans = {{0, 3}, {3, 2}, {4, 0}, {5, 2},
                                                    {6, 0}, {7, 2}, {8, 0}, {9, 2}};
    for (const auto& [column, span] : spans) {
        EXPECT_EQ(grid().mergedSpan(0, column), span) << column;
    }
}

TEST_F(ComparisonAnalysisTest, unusualKeysGiveTheSameResult) {
    enter(soll);
    click(QStringLiteral("X1"));
    const QStringList totals = row(4);
    // Values far beyond the others or below 0, as a project merged from several sources may have.
    qint64 key = v2;
    // The first value does not fit into 32 bits and the second is negative. A key that is narrowed
    // on the way, used as an index or tested with "greater than 0" would change the totals.
    for (const qint64 unusual : {Q_INT64_C(5000000000), Q_INT64_C(-7)}) {
        // Everything that holds the project is released before its keys are rewritten, in the same
        // order as in closeProject(), and is built anew below. The session thus reads the changed
        // keys when it opens.
        analysis.reset();
        workspace.reset();
        session.project.db.reset();
        {
            auto db = store::Database::open(session.project.path, false, false);
            // The key is changed in the catalogue first and in the answers and weights after it.
            // In between, those rows point to a key that no longer exists, which enforced foreign
            // keys could refuse.
            db->exec("PRAGMA foreign_keys=OFF");
            for (const char* sql : {"UPDATE Katalog SET KeyKatalog=?2 WHERE KeyKatalog=?1",
                                    "UPDATE Anbieter SET ToKeyKatalog=?2 WHERE ToKeyKatalog=?1",
                                    "UPDATE Anforderung SET ToKeyKatalog=?2 WHERE ToKeyKatalog=?1"}) {
                db->prepare(sql).bind(1, key).bind(2, unusual).exec();
            }
        }
        // The second round has to start from the key written by the first one. The member v2 still
        // holds the original key, which no longer exists in the store.
        key = unusual;
        workspace = std::make_unique<workspace::Workspace>(session);
        ASSERT_EQ(session::KatalogOeffnen(session), 0);
        analysis = std::make_unique<ComparisonAnalysis>(
            session, *workspace, std::make_shared<profiles::FixedTextMeasure>(100, 264, 195));
        analysis->isSelected = [this](qint64 k) { return selected.contains(k); };
        enter(soll);
        click(QStringLiteral("X1"));
        EXPECT_EQ(row(4), totals) << unusual;
    }
}

TEST_F(ComparisonAnalysisTest, closingTheProgressWindowKeepsTheProfilesComputedSoFar) {
    enter(soll);
    // The first half of the bar reads the answers, the second computes profile by profile.
    ui.onProgress = [this](int percent) {
        // Cancelling only beyond 50 % lets all answers be read and stops the run while it
        // computes. Alpha is finished by then and is the only profile in the table, with the same
        // figures as in a full run.
        if (percent > 50) {
            session.progress.cancel();
        }
    };
    click(QStringLiteral("X1"));
    EXPECT_EQ(row(0).mid(3), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Alpha")}));
    EXPECT_EQ(row(4).mid(2),
              (QStringList{QStringLiteral("140,0"), QStringLiteral("55,0"), QStringLiteral("130,0")}));
    EXPECT_FALSE(session.progress.visible());
    // The table does not pass for a complete one.
    EXPECT_FALSE(analysis->complete());
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral(
                               "Die Auswertung wurde abgebrochen; die Tabelle ist unvollständig.")});
    EXPECT_EQ(ui.messageIcons, std::vector<base::MessageIcon>{base::MessageIcon::Warning});

    // The next run starts afresh.
    ui.onProgress = nullptr;
    click(QStringLiteral("X1"));
    EXPECT_EQ(grid().cols(), 11);
    EXPECT_TRUE(analysis->complete());
    // Still one message, the one from the cancelled run: a complete run adds none.
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(ComparisonAnalysisTest, closingTheProgressWindowBeforeAnyProfileIsComputedSaysSo) {
    enter(soll);
    // The window is closed as soon as it is shown.
    session.progress.setEventInterval(0);
    bool running = false;
    // The flag keeps events that are processed before the progress has started from cancelling.
    // Only those after the first progress report do.
    ui.onProgress = [&](int) { running = true; };
    ui.onProcessEvents = [&] {
        if (running) {
            session.progress.cancel();
        }
    };
    click(QStringLiteral("X1"));
    EXPECT_EQ(grid().cols(), 3);
    EXPECT_FALSE(analysis->complete());
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral(
                               "Die Auswertung wurde abgebrochen; die Tabelle ist unvollständig.")});
    // Both callbacks refer to the local `running`, while `ui` belongs to the fixture and lives
    // longer. They are removed before that variable goes out of scope.
    ui.onProgress = nullptr;
    ui.onProcessEvents = nullptr;
}

TEST_F(ComparisonAnalysisTest, detailedRunShowsEveryLevelWithFeaturesAndValues) {
    enter(soll);
    click(QStringLiteral("X2"));
    QStringList numbers = column(0);
    QStringList maxima = column(2);
    // The first data row is row 2. Later tests address rows by this list: v1 is row 5, v2 row 6,
    // the hidden text value row 7, a1 row 9, j1 row 14, s1 row 18, s2 row 19, the total row 20 and
    // the fulfilment row 21.
    EXPECT_EQ(numbers.mid(2), (QStringList{QStringLiteral("1."),
                                           QStringLiteral("1.1."),
                                           QStringLiteral("1.1.1."),
                                           QStringLiteral("1)"),
                                           QStringLiteral("2)"),
                                           QStringLiteral("3)"),
                                           QStringLiteral("1.1.2."),
                                           QStringLiteral("1)"),
                                           QStringLiteral("2)"),
                                           QStringLiteral("3)"),
                                           QStringLiteral("1.2."),
                                           QStringLiteral("1.2.1."),
                                           QStringLiteral("1)"),
                                           QStringLiteral("2."),
                                           QStringLiteral("2.1."),
                                           QStringLiteral("2.1.1."),
                                           QStringLiteral("1)"),
                                           QStringLiteral("2)"),
                                           QString(),
                                           QString()}));
    // A maximum is summed upwards: 60 + 20 + 0 for the standard feature and only once 20 for the
    // alternative give 100 for chapter 1.1, and 10 from chapter 1.2 makes 110. The alternative's
    // three rows each show 20, so adding up the value rows would give 40 too much.
    EXPECT_EQ(maxima.mid(2),
              (QStringList{QStringLiteral("110,0"), QStringLiteral("100,0"), QStringLiteral("80,0"),
                           QStringLiteral("60,0"),  QStringLiteral("20,0"),  QStringLiteral("0,0"),
                           QStringLiteral("20,0"),  QStringLiteral("20,0"),  QStringLiteral("20,0"),
                           QStringLiteral("20,0"),  QStringLiteral("10,0"),  QStringLiteral("10,0"),
                           QStringLiteral("10,0"),  QStringLiteral("30,0"),  QStringLiteral("30,0"),
                           QStringLiteral("30,0"),  QStringLiteral("30,0"),  QStringLiteral("0,0"),
                           QStringLiteral("140,0"), QStringLiteral("100%")}));
    // The text value is hidden, the feature rows grey, the value texts in their weight's colour.
    EXPECT_EQ(grid().rowHeight(7), 0);
    EXPECT_EQ(grid().backColor(4, 4), ComparisonAnalysis::FeatureBackColor);
    EXPECT_EQ(grid().foreColor(5, 1), session.project.optionColours[4]);
    // The weight of a row is asked for through weightLabelOfRow(); the cell text itself must stay
    // free of the separator checked below.
    EXPECT_EQ(analysis->weightLabelOfRow(5), QStringLiteral("muss (KO)"));
    EXPECT_FALSE(grid().text(5, 1).contains(QLatin1String("//#//")));
    // Alpha's points per value row: v1 10 (60), a1 ja 10 (20), the increasing s2 ja 10 (0).
    EXPECT_EQ(grid().text(5, 3), QStringLiteral("10,0"));
    EXPECT_EQ(grid().text(5, 4), QStringLiteral("60,0"));
    EXPECT_EQ(grid().text(9, 4), QStringLiteral("20,0"));
    EXPECT_EQ(grid().text(19, 3), QStringLiteral("10,0"));
    EXPECT_EQ(grid().text(19, 4), QStringLiteral("0,0"));
    EXPECT_EQ(grid().text(20, 4), QStringLiteral("130,0"));

    // A chapter without sub-chapters lists its features and values.
    click(k(a1));
    EXPECT_EQ(column(0).mid(2),
              (QStringList{QStringLiteral("1.1.1."), QStringLiteral("1)"), QStringLiteral("2)"),
                           QStringLiteral("3)"), QStringLiteral("1.1.2."), QStringLiteral("1)"),
                           QStringLiteral("2)"), QStringLiteral("3)"), QString(), QString()}));
    // Only the clicked chapter counts here: 60 + 20 + 20 as maximum, and for Alpha 60 + 10 + 20 =
    // 90. The yes/no value belongs to chapter 1.2 and is missing from both sums.
    EXPECT_EQ(grid().text(10, 2), QStringLiteral("100,0"));
    EXPECT_EQ(grid().text(10, 4), QStringLiteral("90,0"));
}

TEST_F(ComparisonAnalysisTest, featureRowsAreGreyAndNumbersSitAtTheTopInEveryColumn) {
    enter(soll);
    click(QStringLiteral("X2"));
    ASSERT_EQ(grid().cols(), 11);
    // Rows of the features 1.1.1., 1.1.2., 1.2.1. and 2.1.1. in the detailed table. They shift if
    // an entry is added to or taken from the test project.
    const int featureRows[] = {4, 8, 13, 17};
    for (const int row : featureRows) {
        for (int c = 0; c < grid().cols(); ++c) {
            EXPECT_EQ(grid().backColor(row, c), ComparisonAnalysis::FeatureBackColor) << row << "/" << c;
            EXPECT_EQ(grid().foreColor(row, c), ComparisonAnalysis::Black) << row << "/" << c;
        }
    }
    // A value row keeps its ivory columns 0 to 2 and the profiles' default background.
    EXPECT_EQ(grid().backColor(5, 2), ComparisonAnalysis::ValueBackColor);
    EXPECT_EQ(grid().backColor(5, 10), workspace::DefaultColor);
    // Texts and numbers of a row that takes two lines begin on the same line.
    const auto expected = [](int c) {
        return c == 1 ? workspace::CellAlignment::LeftTop : workspace::CellAlignment::RightTop;
    };
    for (const int row : {4, 5}) {
        for (int c = 0; c < grid().cols(); ++c) {
            EXPECT_EQ(grid().alignment(row, c), expected(c)) << row << "/" << c;
        }
    }
}

TEST_F(ComparisonAnalysisTest, levelSystemsRateLevelsAndYesNoRowsEarnTheirMaximum) {
    // "Schulnoten": levels 0..5 worth 5, 4, 3, 2, 1, 0 points.
    ASSERT_TRUE(session.ratings.load(
        session.programParameters, [](long key) { return key == 114 ? QStringLiteral("4") : QString(); },
        [](const QString&) {}));
    enter(soll);
    click(QStringLiteral("X2"));
    const int alphaPoints = 4;
    // Alpha's v1 "10" is no level: 0 points on a "muss (KO)" value, so Alpha fails.
    EXPECT_EQ(grid().text(5, alphaPoints - 1), QStringLiteral("0,0"));
    // The maximum follows the system: 5 points times the factor 6 of "muss (KO)" is 30, where the
    // points system gives 60.
    EXPECT_EQ(grid().text(5, 2), QStringLiteral("30,0"));
    // v2 "5" is the last level, worth 0; the yes/no value j1 "ja" earns the system's maximum 5.
    EXPECT_EQ(grid().text(6, alphaPoints - 1), QStringLiteral("0,0"));
    EXPECT_EQ(grid().text(14, alphaPoints - 1), QStringLiteral("5,0"));
    EXPECT_EQ(grid().text(14, 2), QStringLiteral("5,0"));
    // Every vendor answered v1 with no level (or not at all): all fail, Alpha still leads them.
    EXPECT_EQ(grid().text(0, alphaPoints), QStringLiteral("Alpha [KO]"));
    EXPECT_EQ(analysis->firstKoColumn(), alphaPoints);
}

TEST_F(ComparisonAnalysisTest, profilesTakePartByAnalysisAndSelection) {
    // Nobody selected in a comparison: the message instead of a table.
    selected.clear();
    enter(soll);
    click(QStringLiteral("X1"));
    // Three columns and one pair, which holds the message in place of a profile. There are only
    // the two header rows, and no column is fixed.
    EXPECT_EQ(grid().cols(), 5);
    EXPECT_EQ(grid().rows(), 2);
    EXPECT_EQ(grid().text(0, 3), QStringLiteral("Keinen passenden Anbieter gefunden"));
    EXPECT_EQ(grid().fixedCols(), 0);

    // A GAP analysis without vendors still shows both actual-state profiles, coloured.
    enter(soll, core::ActualStateOrganisation);
    click(QStringLiteral("X1"));
    EXPECT_EQ(row(0).mid(3), (QStringList{QStringLiteral("Ist System"), QStringLiteral("Ist System"),
                                          QStringLiteral("Ist Organisation [KO]"),
                                          QStringLiteral("Ist Organisation [KO]")}));
    // The organisation's column comes first in this pair and the system's second, whatever their
    // places in the table are. Here the organisation stands to the right at column 6, because a
    // knock-out is sorted last.
    EXPECT_EQ(analysis->gapColumns(), (std::array<int, 2>{6, 4}));
    EXPECT_EQ(grid().backColor(0, 6), ComparisonAnalysis::ChapterBackColor);
    EXPECT_EQ(grid().backColor(0, 4), ComparisonAnalysis::RedHeader);
    EXPECT_EQ(grid().colData(4), 11);

    // With vendors selected they come along.
    selected = {gamma};
    click(QStringLiteral("X1"));
    // 3 fixed columns and a pair each for the two actual-state profiles and Gamma: 3 + 2 * 3 = 9.
    EXPECT_EQ(grid().cols(), 9);
}

// With no weight the maximum is 0 and a profile's degree would be a division by 0, so its cell
// stays empty. The column of the maximum still says 100 %.
TEST_F(ComparisonAnalysisTest, aRequirementWithoutWeightsLeavesTheFulfilmentEmpty) {
    enter(leer);
    click(QStringLiteral("X1"));
    EXPECT_EQ(grid().text(grid().rows() - 2, 2), QStringLiteral("0,0"));
    EXPECT_EQ(grid().text(grid().rows() - 1, 4), QString());
    EXPECT_EQ(grid().text(grid().rows() - 1, 2), QStringLiteral("100%"));
}

TEST_F(ComparisonAnalysisTest, symbolViewShowsRangesAndWeights) {
    // Each entry is the lower bound of a range, as a share of the maximum, and negative entries
    // are unused. With 0, 0.5 and 0.8 there are three ranges, and a value of 10 out of 20 has the
    // ratio 0.5 and falls into range 1.
    session.programParameters.thresholds = {0, 0.5, 0.8, -1, -1, -1, -1, -1, -1, -1};
    enter(soll);
    click(QStringLiteral("X2"));
    // Works on a grid that already holds the numbers, so the click that computes the table has to
    // come first. Weighted points give way to pictures and the maxima of value rows to weight
    // labels, while the plain points stay as text.
    AuswertungSymboleStattZahlen(*analysis, grid(), session.programParameters);
    // v1: Alpha 60 of 60 → range 2; Beta (last pair) fails the "muss (KO)" value: the knock-out
    // symbol instead of range 0. v2: Alpha 10 of 20 → range 1; Beta 20 of 20 → range 2.
    EXPECT_EQ(grid().picture(5, 4), symbolKey(2));
    EXPECT_EQ(grid().picture(5, 10), symbolKey(KnockOutSymbol));
    EXPECT_EQ(grid().picture(6, 4), symbolKey(1));
    EXPECT_EQ(grid().picture(6, 10), symbolKey(2));
    // Alpha's a1 "ja" on the "wichtig" alternative: a range, though the row has 0 in other columns.
    EXPECT_EQ(grid().picture(9, 4), symbolKey(2));
    // Gamma answers s1 "nein" on "sehr wichtig": range 0, no knock-out on a value without "muss (KO)".
    EXPECT_EQ(grid().picture(18, 8), symbolKey(0));
    EXPECT_EQ(grid().alignment(5, 10), workspace::CellAlignment::CenterTop);
    EXPECT_EQ(grid().text(5, 4), QString());
    EXPECT_EQ(grid().text(5, 3), QStringLiteral("10,0"));
    EXPECT_EQ(grid().text(5, 2), QStringLiteral("muss (KO)"));
    EXPECT_EQ(grid().text(4, 2), QString());
    // The text value has maximum 0: no symbol.
    EXPECT_EQ(grid().picture(7, 4), QString());
    // The row of totals is hidden in this view. The degree of fulfilment below it remains and
    // keeps its knock-out mark.
    EXPECT_EQ(grid().rowHeight(20), 0);
    // The weight labels fit uncut: "sehr wichtig" and two blanks in the test's measure.
    EXPECT_EQ(grid().colWidth(2), 1400);
    EXPECT_EQ(grid().text(1, 2), QStringLiteral("Anforderung"));
    EXPECT_EQ(grid().text(1, 4), QStringLiteral("Bewertung"));
    EXPECT_EQ(grid().text(21, 10), QStringLiteral("[KO] 50%"));

    struct Case {
        double ratio;
        // A bound belongs to the range it opens: 0.8 gives range 2 and 0.79 still range 1.
        // Anything above 1 stays in the highest range, and a negative ratio has none, which shows
        // as -1.
        int range;
    } cases[] = {{0.8, 2}, {0.79, 1}, {0.0, 0}, {1.5, 2}, {-0.1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(symbolRange(session.programParameters.thresholds, c.ratio), c.range) << c.ratio;
    }
}

TEST_F(ComparisonAnalysisTest, switchingTheViewShowsTheLastResultWithoutReadingAgain) {
    session.programParameters.thresholds = {0, 0.5, 0.8, -1, -1, -1, -1, -1, -1, -1};
    enter(soll);
    // The tab is set before the click, so the first result is already laid out for it. Later
    // changes go through selectViewTab(), which must use the kept result.
    workspace->viewTab[0] = 2;
    click(QStringLiteral("X2"));
    // The profiles, then all answers in one pass.
    EXPECT_EQ(analysis->storeReads(), 2);
    const std::shared_ptr<const ComparisonResult> result = analysis->result();
    ASSERT_NE(result, nullptr);
    // Hides the member v1, the key of the value, for the rest of this test: here it is the text of
    // that value's grid row.
    const QStringList v1 = row(5);
    EXPECT_EQ(v1.mid(2, 3),
              (QStringList{QStringLiteral("60,0"), QStringLiteral("10,0"), QStringLiteral("60,0")}));

    struct Case {
        int tab;
        const char* maximum;
        QString alphaPicture;
    } cases[] = {
        {1, "muss (KO)", symbolKey(2)},
        {0, "60,0", QString()},
        {2, "60,0", QString()},
    };
    for (const Case& c : cases) {
        workspace->selectViewTab(0, c.tab);
        EXPECT_EQ(analysis->storeReads(), 2) << c.tab;
        EXPECT_EQ(analysis->result(), result) << c.tab;
        EXPECT_EQ(grid().text(5, 2), QString::fromUtf8(c.maximum)) << c.tab;
        EXPECT_EQ(grid().picture(5, 4), c.alphaPicture) << c.tab;
    }
    EXPECT_EQ(row(5), v1);

    // A click in the same view computes anew; leaving the analysis lets the result go.
    click(QStringLiteral("X2"));
    // Two more reads, the profiles and the answers, on top of the first two.
    EXPECT_EQ(analysis->storeReads(), 4);
    // The test still holds the first result, so its address cannot be reused and different
    // pointers really mean a new object.
    EXPECT_NE(analysis->result(), result);
    EXPECT_EQ(grid().cellSource(), analysis->cells());
    enter(soll);
    EXPECT_EQ(analysis->result(), nullptr);
    EXPECT_EQ(analysis->cells(), nullptr);
    // The grid takes its cells from the analysis, so it has to let go of them together with the
    // result. Otherwise it would go on drawing from cells the analysis no longer has.
    EXPECT_EQ(grid().cellSource(), nullptr);
    EXPECT_EQ(grid().text(5, 4), QString());
}

TEST_F(ComparisonAnalysisTest, theExplanationOfEveryCellAddsUpToItInEveryRatingSystem) {
    int systems = 0;
    for (int system = 0; system < session::RatingSystems::Count; ++system) {
        const QString number = QString::number(system);
        // Numbers that do not load as a rating system are skipped. The count at the end makes sure
        // that the test does not pass by skipping nearly all of them.
        if (!session.ratings.load(
                session.programParameters, [&number](long key) { return key == 114 ? number : QString(); },
                [](const QString&) {})) {
            continue;
        }
        ++systems;
        enter(soll);
        for (const char* node : {"X1", "X2"}) {
            click(QString::fromLatin1(node));
            const std::shared_ptr<const ComparisonResult> result = analysis->result();
            ASSERT_NE(result, nullptr);
            for (int row = 0; row < result->rowCount; ++row) {
                for (int position = 0; position < static_cast<int>(result->order.size()); ++position) {
                    const ComparisonResult::Column& column = result->placed(position);
                    // Positions run in display order, best first, and `placed` maps them to the
                    // columns of the result. The + 1 picks the weighted points, the second column
                    // of the pair.
                    const int points = EvaluationCells::FirstProfileColumn + 2 * position + 1;
                    const std::optional<Explanation> e =
                        analysis->explain(ComparisonAnalysis::HeaderRows + row, points);
                    ASSERT_TRUE(e.has_value());
                    const auto where = [&] {
                        return QStringLiteral("system %1, %2, row %3, %4")
                            .arg(system)
                            .arg(QString::fromLatin1(node))
                            .arg(row)
                            .arg(column.profile.name)
                            .toStdString();
                    };
                    // Compared exactly, unlike the sum of the lines below: the explanation has to
                    // arrive at the very number in the table, while adding the lines up here may
                    // round differently in the last digits.
                    EXPECT_EQ(e->total, column.weighted[static_cast<size_t>(row)]) << where();
                    EXPECT_EQ(e->maximum, result->maximum[static_cast<size_t>(row)]) << where();
                    double sum = 0;
                    for (const Explanation::Line& line : e->lines) {
                        sum += line.weighted;
                        EXPECT_EQ(line.weighted, line.points * line.factor) << where();
                    }
                    EXPECT_DOUBLE_EQ(sum, e->total) << where();
                    EXPECT_EQ(e->profile, column.profile.name);
                }
            }
            // The whole requirement adds up to each profile's total.
            for (const ComparisonResult::Column& column : result->columns) {
                // Asks by profile key and not by cell, so this also covers the whole requirement
                // where no single row of the table stands for it.
                const std::optional<Explanation> total = analysis->explainProfile(column.profile.key);
                ASSERT_TRUE(total.has_value());
                EXPECT_EQ(total->total, column.weightedTotal) << system << node;
            }
        }
    }
    EXPECT_GE(systems, 5);
}

TEST_F(ComparisonAnalysisTest, theExplanationListsWeightsAnswersAndTheMaximumThatCounts) {
    enter(soll);
    click(QStringLiteral("X2"));
    const std::shared_ptr<const ComparisonResult> result = analysis->result();
    ASSERT_NE(result, nullptr);
    // Chapter "1.1. Teil A1" of Beta, placed last: v1 unanswered under "muss (KO)", v2 typed 12
    // (capped at 10), the alternative answered in a2.
    const int betaPoints = EvaluationCells::FirstProfileColumn + 2 * 3 + 1;
    ASSERT_EQ(result->placed(3).profile.name, QStringLiteral("Beta"));
    const std::optional<Explanation> e = analysis->explain(ComparisonAnalysis::HeaderRows + 1, betaPoints);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->rowNumber, QStringLiteral("1.1."));
    EXPECT_EQ(e->rowText, QStringLiteral("Teil A1"));
    struct Expected {
        const char* number;
        const char* value;
        int weight;
        double factor;
        double weighted;
        double maximum;
        bool alternative;
        bool knockOut;
    };
    // The alternative's maximum counts once, at the last of its equally weighted values, a3,
    // although Beta's answer is in a2. The lines thus add up to 0 + 20 + 0 + 20 + 0 = 40 points
    // out of 60 + 20 + 0 + 0 + 20 = 100. The text value has no line.
    const Expected expected[] = {
        {"1.1.1. 1)", "v1", 4, 6, 0, 60, false, true}, {"1.1.1. 2)", "v2", 2, 2, 20, 20, false, false},
        {"1.1.2. 1)", "a1", 2, 2, 0, 0, true, false},  {"1.1.2. 2)", "a2", 2, 2, 20, 0, true, false},
        {"1.1.2. 3)", "a3", 2, 2, 0, 20, true, false},
    };
    ASSERT_EQ(e->lines.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Explanation::Line& line = e->lines[i];
        EXPECT_EQ(line.number, QString::fromLatin1(expected[i].number)) << i;
        EXPECT_EQ(line.value, QString::fromLatin1(expected[i].value)) << i;
        EXPECT_EQ(line.weight, expected[i].weight) << i;
        EXPECT_EQ(line.factor, expected[i].factor) << i;
        EXPECT_EQ(line.weighted, expected[i].weighted) << i;
        EXPECT_EQ(line.maximum, expected[i].maximum) << i;
        EXPECT_EQ(line.alternative, expected[i].alternative) << i;
        EXPECT_EQ(line.knockOut, expected[i].knockOut) << i;
    }
    EXPECT_EQ(e->lines[0].answer, QStringLiteral("keine Angabe"));
    EXPECT_EQ(e->total, 40);
    EXPECT_EQ(e->maximum, 100);
    EXPECT_TRUE(e->knockedOut);
    // Copied as tab-separated text: captions, a line per value, the sum.
    const QStringList text = e->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The captions, five values and the sum.
    ASSERT_EQ(text.size(), 7);
    EXPECT_TRUE(
        text.first().startsWith(QStringLiteral("Nr.\tMerkmal/Frage\tMerkmalsausprägung\tGewichtung")));
    // The empty fields keep the sums below the columns of weighted points and maximum when the
    // text is pasted into a spreadsheet.
    EXPECT_EQ(text.last(), QStringLiteral("\tSumme\t\t\t\t\t\t40,0\t100,0\t[KO]"));
    // Only profile cells of data rows are explained.
    EXPECT_FALSE(
        analysis->explain(ComparisonAnalysis::HeaderRows + 1, ComparisonAnalysis::MaxColumn).has_value());
    EXPECT_FALSE(analysis->explain(analysis->totalRow(), betaPoints).has_value());
    EXPECT_FALSE(analysis->explain(0, betaPoints).has_value());
}

TEST_F(ComparisonAnalysisTest, theCommandLineExplainsAVendorsPoints) {
    // The path is taken after the session has let go of the project, since the tool opens the
    // project itself.
    const QString path = closeProject();
    const QStringList base{QStringLiteral("explain"),       path,
                           QStringLiteral("--requirement"), QString::number(soll),
                           QStringLiteral("--vendor"),      QString::number(beta)};
    QString printed;
    QString messages;
    // Chapter 1.1 of Beta: v1 (KO, 0 of 60), v2 20 of 20, the alternative 20 of its one 20.
    ASSERT_EQ(run(base + QStringList{QStringLiteral("--node"), k(a1)}, &printed, &messages), 0)
        << messages.toStdString();
    QStringList lines = printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.at(1).section(QLatin1Char('\t'), 0, 3),
              QStringLiteral("1.1.1. 1)\tStandard\tv1\tmuss (KO)"));
    EXPECT_EQ(lines.last(), QStringLiteral("\tSumme\t\t\t\t\t\t40,0\t100,0\t[KO]"));

    // Without a node, every rated value of the requirement: Beta's total of 70.
    printed.clear();
    ASSERT_EQ(run(base, &printed, &messages), 0);
    lines = printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.last(), QStringLiteral("\tSumme\t\t\t\t\t\t70,0\t140,0\t[KO]"));

    struct Case {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {base.mid(0, 4), "Das Leistungsprofil fehlt"},
        {base + QStringList{QStringLiteral("--node"), QStringLiteral("K999")}, "Unbekannter Knoten: K999"},
        {base + QStringList{QStringLiteral("--gap")}, "Unbekannte oder unvollständige Angabe: --gap"},
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_EQ(run(c.arguments, &printed, &messages), 2) << c.message;
        EXPECT_TRUE(messages.contains(QString::fromUtf8(c.message))) << messages.toStdString();
    }
}

TEST_F(ComparisonAnalysisTest, multipliersGoIntoACopyOfTheRequirementProfileRoundedToWeights) {
    const struct {
        int weight;
        double multiplier;
        // The product is rounded to a whole weight and a half goes down: 1 * 1.5 stays 1 and 1 *
        // 1.6 becomes 2. The upper limit is 3, so 2 * 2 = 4 ends at 3 and a multiplier can never
        // create a knock-out. Weight 4 is left alone, even by a multiplier of 0.
        int scaled;
    } cases[] = {{2, 1.5, 3}, {1, 1.5, 1}, {1, 1.6, 2}, {3, 0, 0}, {0, 3, 0}, {1, 3, 3},
                 {2, 2, 3},   {3, 1, 3},   {2, 0.7, 1}, {4, 0, 4}, {4, 3, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(ComparisonAnalysis::scaledWeight(c.weight, c.multiplier), c.scaled)
            << c.weight << ' ' << c.multiplier;
    }

    enter(soll);
    click(QStringLiteral("X1"));
    const std::vector<SensitivityChapter> chapters = analysis->sensitivityChapters();
    // Only the evaluable top-level chapters A and B can be weighted; chapter C is not offered.
    ASSERT_EQ(chapters.size(), 2u);
    const std::vector<std::pair<qint64, double>> multipliers{{chapters[0].key, 1.5}, {chapters[1].key, 0.0}};
    // Declining the question creates nothing and returns -1. The second call with the same
    // multipliers is confirmed and returns the key of the new profile.
    ui.answers = {false};
    EXPECT_EQ(analysis->transferMultipliers(multipliers), -1);
    ui.answers = {true};
    const qint64 copy = analysis->transferMultipliers(multipliers);
    ASSERT_GT(copy, 0);
    store::Database& db = session.projectDb();
    // Reads the stored weights straight from the table, so the checks do not depend on what the
    // analysis or the workspace holds in memory.
    const auto weightsOf = [&db](qint64 profile) {
        QHash<qint64, QString> weights;
        store::Statement st =
            db.prepare("SELECT ToKeyKatalog, AnfBewertung FROM Anforderung WHERE ToKeyAnforderungBez = ?1");
        st.bind(1, profile);
        while (st.step()) {
            weights.insert(st.toInt(0), st.text(1));
        }
        return weights;
    };
    const QHash<qint64, QString> copied = weightsOf(copy);
    // Chapter A at 150 %: "wichtig" (2) becomes "sehr wichtig" (3), "nice to have" (1.5) stays,
    // "muss (KO)" stays; chapter B at 0 %: everything "unwichtig".
    EXPECT_EQ(copied.value(v1), QStringLiteral("4"));
    EXPECT_EQ(copied.value(v2), QStringLiteral("3"));
    EXPECT_EQ(copied.value(alt1), QStringLiteral("3"));
    EXPECT_EQ(copied.value(j1), QStringLiteral("1"));
    EXPECT_EQ(copied.value(s1), QStringLiteral("0"));
    EXPECT_EQ(copied.value(s2), QStringLiteral("0"));
    // The profile itself stays as it was.
    EXPECT_EQ(weightsOf(soll).value(v2), QStringLiteral("2"));
    EXPECT_EQ(weightsOf(soll).value(s1), QStringLiteral("3"));
    bool named = false;
    // The copy has to appear in the list of requirement profiles under its derived name, since a
    // user can choose it only from there.
    for (const profiles::ProfileEntry& e :
         profiles::ProfileStore::list(db, profiles::ProfileSource::requirements())) {
        named = named || (e.key == copy && e.name == QStringLiteral("Soll (Sensitivität)"));
    }
    EXPECT_TRUE(named);
    EXPECT_TRUE(
        ui.shown.contains(QStringLiteral("Das Anforderungsprofil \"Soll (Sensitivität)\" wurde angelegt.")))
        << ui.shown.join(QLatin1Char('|')).toStdString();
}

TEST_F(ComparisonAnalysisTest, theCommandLinePrintsTheStabilityOfTheWinner) {
    const QString path = closeProject();
    const QStringList base{QStringLiteral("evaluate"), path, QStringLiteral("--requirement"),
                           QString::number(soll), QStringLiteral("--sensitivity")};
    // Alpha leads in both chapters (A 100 against 90, B 30 against 0); Beta's 70 is a knock-out
    // failure and takes no part: the winner stays at every multiplier.
    QString printed;
    QString messages;
    ASSERT_EQ(run(base, &printed, &messages), 0) << messages.toStdString();
    // Each line gives a chapter, the lowest and highest multiplier in percent at which the winner
    // stays the same, and the profile that takes over outside this range. With the full span of 0
    // to 300 nobody takes over and the last field is empty.
    EXPECT_EQ(printed, QStringLiteral("1.\tKapitel A\t0,0\t300,0\t\n2.\tKapitel B\t0,0\t300,0\t\n"));

    // Without Alpha, Delta and Gamma have the same points in every chapter: Delta, computed first,
    // wins at any multiplier.
    printed.clear();
    ASSERT_EQ(
        run(base + QStringList{QStringLiteral("--vendors"), QStringLiteral("%1,%2").arg(gamma).arg(delta)},
            &printed, &messages),
        0);
    EXPECT_EQ(printed, QStringLiteral("1.\tKapitel A\t0,0\t300,0\t\n2.\tKapitel B\t0,0\t300,0\t\n"));

    // Epsilon: everything in chapter A (110), nothing in B. Alpha (100 + 30m) stays ahead while
    // 30m > 10 in chapter B: below 33,3 % Epsilon wins. In chapter A, 100m + 30 against 110m, the
    // two are level only at 300 %.
    {
        auto db = store::Database::open(path, false, false);
        test::ChecklistBuilder b(*db);
        const qint64 epsilon = b.performanceProfile(QStringLiteral("Epsilon"));
        for (const auto& [entry, value] : std::initializer_list<std::pair<qint64, const char*>>{
                 {v1, "10"}, {v2, "10"}, {alt1, "0"}, {j1, "0"}}) {
            b.performance(epsilon, entry, QString::fromUtf8(value));
        }
        printed.clear();
        ASSERT_EQ(run(base + QStringList{QStringLiteral("--vendors"),
                                         QStringLiteral("%1,%2").arg(alpha).arg(epsilon)},
                      &printed, &messages),
                  0);
        // The level score at exactly 300 % does not cost Alpha the first place, so chapter A keeps
        // its full span and names nobody. In chapter B the bound is 10 / 30 = 33,3 %, and Epsilon
        // is named as the one who wins below it.
        EXPECT_EQ(printed,
                  QStringLiteral("1.\tKapitel A\t0,0\t300,0\t\n2.\tKapitel B\t33,3\t300,0\tEpsilon\n"));
    }

    // The stability covers all chapters of a comparison, so it cannot be combined with a GAP
    // analysis or a single node. The message has to name the option that does not fit.
    for (const QStringList& wrong : {QStringList{QStringLiteral("--gap")},
                                     QStringList{QStringLiteral("--node"), QStringLiteral("X2")}}) {
        messages.clear();
        EXPECT_EQ(run(base + wrong, &printed, &messages), 2);
        EXPECT_TRUE(messages.contains(QStringLiteral("--sensitivity"))) << messages.toStdString();
    }
}

TEST_F(ComparisonAnalysisTest, theCommandLinePrintsTheGridOfTheTableView) {
    const auto recentPaths = [this] {
        QStringList paths;
        for (const store::RecentEntry& e : session::ReadProjektDBs(session)) {
            paths << e.path;
        }
        return paths;
    };
    // Read before and after the runs. This works with the project closed because the list is not
    // kept in the project.
    const QStringList recentBefore = recentPaths();
    const QString path = closeProject();
    QString printed;
    QString messages;
    const QStringList base{QStringLiteral("evaluate"), path, QStringLiteral("--requirement"),
                           QString::number(soll)};
    ASSERT_EQ(
        run(base + QStringList{QStringLiteral("--vendors"),
                               QStringLiteral("%1,%2,%3,%4").arg(alpha).arg(beta).arg(gamma).arg(delta)},
            &printed, &messages),
        0)
        << messages.toStdString();
    // The expected table is a file next to the tests and is compared character by character,
    // including tabs and line ends. A change to a caption or number format has to be made there as
    // well.
    QFile expected(QStringLiteral(AW_EVALUATION_DATA_DIR "/vergleich-x1.tsv"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed, QString::fromUtf8(expected.readAll()));

    // "all" ticks every vendor; a detailed run leaves the hidden text value out.
    printed.clear();
    ASSERT_EQ(run(base + QStringList{QStringLiteral("--node"), QStringLiteral("X2")}, &printed, &messages),
              0);
    // Two header lines, 17 of the 18 data rows of the detailed table, since the hidden text value
    // is left out, and the total with the fulfilment.
    EXPECT_EQ(printed.count(QLatin1Char('\n')), 2 + 17 + 2);
    EXPECT_FALSE(printed.contains(QStringLiteral("\tt\t")));

    struct Case {
        QStringList extra;
        const char* message;
    } cases[] = {
        {{QStringLiteral("--vendors"), QStringLiteral("%1,999").arg(alpha)},
         "Unbekanntes Leistungsprofil: 999"},
        {{QStringLiteral("--vendors"), QString::number(system)}, "Unbekanntes Leistungsprofil: "},
        {{QStringLiteral("--node"), QStringLiteral("K999")}, "Unbekannter Knoten: K999"},
        {{QStringLiteral("--farbe")}, "Unbekannte oder unvollständige Angabe: --farbe"},
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_EQ(run(base + c.extra, &printed, &messages), 2) << c.message;
        EXPECT_TRUE(messages.contains(QString::fromUtf8(c.message))) << messages.toStdString();
    }
    messages.clear();
    EXPECT_EQ(run({QStringLiteral("evaluate"), path, QStringLiteral("--requirement"), QStringLiteral("77")},
                  &printed, &messages),
              2);
    EXPECT_TRUE(messages.startsWith(QStringLiteral("Unbekanntes Anforderungsprofil: 77")));
    // The command line leaves the recent list alone.
    EXPECT_EQ(recentPaths(), recentBefore);
}

TEST(EvaluationViewsTest, longNamesAreCutAndKeepTheirKnockOutMark) {
    const profiles::FixedTextMeasure measure(100);
    // At 100 per character a width of 4000 holds exactly 40 characters. A name of 40 stays whole
    // and one of 41 is cut to 36, so that " ..." still fits. With " [KO]" five more characters are
    // needed and 31 remain.
    EXPECT_EQ(CheckAnbieterText(measure, QStringLiteral("Kurz"), 4000), QStringLiteral("Kurz"));
    const QString longName = QString(50, QLatin1Char('x'));
    // The cut name fits as a whole, its " ..." and its knock-out mark included.
    EXPECT_EQ(CheckAnbieterText(measure, longName, 4000),
              QString(36, QLatin1Char('x')) + QStringLiteral(" ..."));
    EXPECT_EQ(CheckAnbieterText(measure, longName + QStringLiteral(" [KO]"), 4000),
              QString(31, QLatin1Char('x')) + QStringLiteral(" ... [KO]"));
    EXPECT_EQ(CheckAnbieterText(measure, QString(40, QLatin1Char('x')), 4000), QString(40, QLatin1Char('x')));
    EXPECT_EQ(CheckAnbieterText(measure, QString(41, QLatin1Char('x')), 4000),
              QString(36, QLatin1Char('x')) + QStringLiteral(" ..."));
    // Reads the number back from the text of a fulfilment cell, with or without the knock-out
    // mark. A cell without a number gives 0, as it occurs when the maximum is 0.
    EXPECT_DOUBLE_EQ(ComparisonAnalysis::CalcEGrad(QStringLiteral("[KO] 75%")), 75);
    EXPECT_DOUBLE_EQ(ComparisonAnalysis::CalcEGrad(QStringLiteral("93%")), 93);
    EXPECT_DOUBLE_EQ(ComparisonAnalysis::CalcEGrad(QStringLiteral("[KO] ")), 0);
    EXPECT_DOUBLE_EQ(ComparisonAnalysis::CalcEGrad(QString()), 0);
}

TEST(EvaluationViewsTest, markerLinesSitAtTheirDegree) {
    // Bounds in twips: value range from row 1000 (100 %) to 5000 (0 %).
    const QRectF bounds(QPointF(500, 920), QPointF(9000, 5080));
    const MarkerLine zero = IstProfilLinie(bounds, 9450, 0, 100, 0);
    // The line is 50 high and centred on its degree, hence 25 above it. The value range lies 80
    // inside the bounds at top and bottom: 920 + 80 = 1000 and 5080 - 80 = 5000. On the left the
    // line starts 50 inside, at 550.
    EXPECT_DOUBLE_EQ(zero.line.top(), 5000 - 25);
    EXPECT_DOUBLE_EQ(zero.line.height(), 50);
    EXPECT_DOUBLE_EQ(zero.line.left(), 550);
    EXPECT_DOUBLE_EQ(zero.line.right(), 9000);
    EXPECT_DOUBLE_EQ(IstProfilLinie(bounds, 9450, 0, 100, 100).line.top(), 1000 - 25);
    const MarkerLine above = IstProfilLinie(bounds, 9450, 0, 100, 130);
    EXPECT_TRUE(above.aboveMaximum);
    // A degree above the maximum is not drawn to scale, which would leave the chart at 130. The
    // line goes to a fixed place 200 above the 100 % mark, and the flag tells the caller about it.
    EXPECT_DOUBLE_EQ(above.line.top(), 1000 - 200);
    const MarkerLine test = IstProfilLinie(bounds, 9450, 0, 100, -1);
    // A degree of -1 returns the whole value area instead of a line: from 550 to 9000 across and
    // from 1000 to 5000 down.
    EXPECT_EQ(test.line, QRectF(550, 1000, 8450, 4000));
    // Bounds only 100 high have no room for the 80 taken off at each end, and the result is marked
    // as not valid. Callers have to look at that flag before they draw.
    EXPECT_FALSE(IstProfilLinie(QRectF(0, 0, 100, 100), 9450, 0, 100, 50).valid);
}

} // namespace aw::evaluation
