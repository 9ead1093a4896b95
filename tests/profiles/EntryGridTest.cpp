/*
 * Checks the grid in which a chapter of the checklist is shown and filled in, against a project
 * file built for the purpose. EntryGridTest writes the checklist and its profiles and opens them;
 * the fixtures for saving, editing and feature rules derive from it and add lookups or a further
 * chapter. A test enters a mode with a profile, shows a tree node and then works on the rows
 * built. What the user sees (cells) and what gets stored (gridInfo) are separate, so many checks
 * read both. Fixed character widths make column widths and row heights exact numbers.
 */
#include "profiles/EntryGrid.h"

#include "AppFixture.h"
#include "ChecklistBuilder.h"
#include "core/EntryCodes.h"
#include "desktop/Icons.h"
#include "profiles/ui/EntryCellEditor.h"
#include "session/ProjectOpener.h"
#include "workspace/Mode.h"
#include "workspace/Workspace.h"
#include "workspace/ui/GridItemModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>

#include <functional>
#include <memory>

namespace aw::profiles {

namespace {

namespace Mode = workspace::Mode;

using workspace::CellAlignment;
using workspace::TreeNode;

// 62 characters, 6200 twips at the fixed width. The question column of 4500 twips less two blanks
// holds 43 characters to a line, so this value needs two lines and a taller row.
const QString longValue = QStringLiteral("Der Lüfter bleibt auch bei voller Last angenehm leise und kühl");

// An open project whose checklist has every kind of row the grid shows:
//   1. Technik
//     1.1. Rechner (explanation "Hinweis zum Kapitel")
//       1.1.1. Prozessor (standard, explanation and a link): Intel, AMD, Notiz (no rating)
//       1.1.2. Gehäuse (yes/no): vorhanden
//       1.1.3. Netzteil (alternative): intern, extern
//       Lüfter (standard, without number): one value with a long text
//     1.2. Texte
//       1.2.1. Beschreibung (standard): Freitext (no rating)
//     1.3. Leer (no features)
// The requirement profile "Soll" weights Intel "muss (KO)", vorhanden "wichtig" and gives extern a
// remark of forty lines; "Leer" has no rows. The vendor "Alpha AG" rates Intel with level 1.
// Texts measure 100 twips per character; the grid is 14000 twips wide.
class EntryGridTest : public test::AppFixture {
protected:
    // The order matters: the project file is made and filled before the session opens it, because
    // KatalogOeffnen has to find the finished checklist. EXPECT is used since GoogleTest's fatal
    // assertions cannot be used in a constructor.
    EntryGridTest() {
        openParameters();
        session.project.path = env.makeProject(QStringLiteral("grid.awx"));
        {
            // The block ends the life of this database object before the session opens the same
            // file.
            auto db = store::Database::open(session.project.path, false, false);
            buildChecklist(*db);
        }
        workspace = std::make_unique<workspace::Workspace>(session);
        EXPECT_EQ(session::KatalogOeffnen(session), 0);
        // 100 twips per character, 264 for a row of one line and 195 for every further line. A row
        // of two lines is therefore 459 high.
        grid = std::make_unique<EntryGrid>(session, *workspace,
                                           std::make_shared<FixedTextMeasure>(100, 264, 195));
        // Set before any chapter is shown, as the remark column gets what this width leaves over.
        grid->setGridWidth(14000);
    }

    void buildChecklist(store::Database& db) {
        test::ChecklistBuilder b(db);
        // add returns the key of the new entry, which its children need as their parent, so
        // entries are written from the top of the tree downwards. The second argument is the
        // position among the siblings.
        technik = b.add(0, 1, aw::core::EntryCode::RatedChapter, QStringLiteral("1. Technik"));
        rechner = b.add(technik, 1, aw::core::EntryCode::RatedChapter, QStringLiteral("1.1. Rechner"),
                        QStringLiteral("Hinweis zum Kapitel"));
        texte = b.add(technik, 2, aw::core::EntryCode::UnratedChapter, QStringLiteral("1.2. Texte"));
        leer = b.add(technik, 3, aw::core::EntryCode::RatedChapter, QStringLiteral("1.3. Leer"));
        prozessor = b.add(rechner, 1, aw::core::EntryCode::StandardFeature,
                          QStringLiteral("1.1.1. Prozessor"), prozessorMemo);
        gehaeuse = b.add(rechner, 2, aw::core::EntryCode::YesNoFeature, QStringLiteral("1.1.2. Gehäuse"));
        netzteil =
            b.add(rechner, 3, aw::core::EntryCode::AlternativeFeature, QStringLiteral("1.1.3. Netzteil"));
        // There is no number in this text. The grid then puts the position, 4, into its number
        // column, while the other features show the number cut off the front of their text.
        luefter = b.add(rechner, 4, aw::core::EntryCode::StandardFeature, QStringLiteral("Lüfter"));
        intel = b.add(prozessor, 1, aw::core::EntryCode::RatedValue, QStringLiteral("Intel"));
        amd = b.add(prozessor, 2, aw::core::EntryCode::RatedValue, QStringLiteral("AMD"));
        notiz = b.add(prozessor, 3, aw::core::EntryCode::TextValue, QStringLiteral("Notiz"));
        vorhanden = b.add(gehaeuse, 1, aw::core::EntryCode::RatedValue, QStringLiteral("vorhanden"));
        intern = b.add(netzteil, 1, aw::core::EntryCode::RatedValue, QStringLiteral("intern"));
        // The underscore is needed because extern is a keyword of C++.
        extern_ = b.add(netzteil, 2, aw::core::EntryCode::RatedValue, QStringLiteral("extern"));
        leise = b.add(luefter, 1, aw::core::EntryCode::RatedValue, longValue);
        beschreibung =
            b.add(texte, 1, aw::core::EntryCode::StandardFeature, QStringLiteral("1.2.1. Beschreibung"));
        freitext = b.add(beschreibung, 1, aw::core::EntryCode::TextValue, QStringLiteral("Freitext"));
        soll = b.requirementProfile(QStringLiteral("Soll"));
        // Only three of the seven values of this chapter get a row in the profile. The others test
        // what the grid shows for a value that has no entry yet.
        b.requirement(soll, intel, QStringLiteral("4"), QStringLiteral("KO-Kriterium"));
        b.requirement(soll, vorhanden, QStringLiteral("2"));
        // Forty lines would need 264 + 39 × 195 = 7869 twips, well over the highest row allowed,
        // so this remark tests the limit.
        b.requirement(soll, extern_, QStringLiteral("1"),
                      QStringList(40, QStringLiteral("Zeile")).join(QLatin1Char('\n')));
        leerProfil = b.requirementProfile(QStringLiteral("Leer"));
        alpha = b.performanceProfile(QStringLiteral("Alpha AG"));
        b.performance(alpha, intel, QStringLiteral("1"), QStringLiteral("teilweise"));
    }

    // The key of an entry in the tree is K and its number, so entry 12 is found as K12. Nodes
    // below a vendor carry an A part in front of it.
    static QString k(qint64 key) { return QLatin1Char('K') + QString::number(key); }

    // Enters a mode with a profile already chosen. The profile is preset before the mode starts;
    // tests of the checklist and of the view leave it at 0. A failed ASSERT in here leaves this
    // helper, not the test that called it.
    void enter(int mode, qint64 profile = 0) {
        workspace->presetProfile = {profile, QStringLiteral("Profil")};
        ASSERT_EQ(workspace->AnforderungsprofilDoIt(mode), 0);
    }
    TreeNode& node(const QString& key) const {
        TreeNode* n = workspace->tree.find(key);
        EXPECT_NE(n, nullptr) << key.toStdString();
        return *n;
    }
    // Calls the click handler directly, without the workspace between. The result is 0 on success
    // and -1 after a reported error; the 0 passed last asks for the grid to be shown.
    int show(const QString& key) { return grid->inttreAnf_NodeClickErfassung(node(key), 0); }
    // A reference to the workspace's own model and not a copy, so a test that keeps it sees the
    // rows of the chapter shown last.
    workspace::GridModel& cells() const { return workspace->grid; }
    // The texts of a row from left to right, for comparing a whole row at once. Columns that hold
    // just a picture give an empty string.
    QStringList rowTexts(int row) const {
        QStringList t;
        for (int c = 0; c < cells().cols(); ++c) {
            t << cells().text(row, c);
        }
        return t;
    }
    // Loads the rating systems again with another project system (and the own system's labels).
    void useProjectSystem(const QString& system) {
        // The lambda stands in for the project's stored parameters: 114 yields the system wanted,
        // 505 the labels of the own system, and other keys an empty string. Tests call this before
        // show, which takes labels, alignment and widths from the systems loaded.
        ASSERT_TRUE(session.ratings.load(
            session.programParameters,
            [&](long key) {
                if (key == 114) {
                    return system;
                }
                return key == 505 ? QStringLiteral("gut|mittel|schlecht") : QString();
            },
            [](const QString&) {}));
    }

    // The markers in the text are kept as they are: the explanation of the feature row is compared
    // with this very string. As a member with an initializer it is ready before the constructor
    // body uses it.
    const QString prozessorMemo = QStringLiteral("Takt und Kerne[<TR>][<TR>]Datenblatt[<TR>]/doc/cpu.pdf");
    std::unique_ptr<workspace::Workspace> workspace;
    // Declared after the workspace it is built on, so it is destroyed first.
    std::unique_ptr<EntryGrid> grid;
    qint64 technik = 0, rechner = 0, texte = 0, leer = 0, prozessor = 0, gehaeuse = 0, netzteil = 0,
           luefter = 0, intel = 0, amd = 0, notiz = 0, vorhanden = 0, intern = 0, extern_ = 0, leise = 0,
           beschreibung = 0, freitext = 0;
    qint64 soll = 0, leerProfil = 0, alpha = 0;
};

} // namespace

// Characters of width 100 in a column of 1000 twips with two blanks of margin: eight fit on a line.
TEST(TextMeasureTest, linesBreakAtTheLastBlankOrInsideAWordAndAtLineBreaks) {
    const FixedTextMeasure measure(100);
    // Traces at 100 per character: 1000 less 200 of margin leaves 800, which is eight characters,
    // and 999 leaves room for seven. Blanks at both ends do not count, a trailing line break does
    // add a line, and CR LF is one break. Twenty letters without a blank are cut into 8, 8 and 4.
    // At a width of 250 not even one character fits beside the margin, and the answer is then one
    // line.
    const struct {
        const char* text;
        int width;
        int lines;
    } cases[] = {
        {"", 1000, 1},
        {"abcdefgh", 1000, 1},
        {"abcdefghi", 1000, 2},
        {"   abcdefgh   ", 1000, 1},
        {"abcd efgh ij", 1000, 2},
        {"abcdefgh ijkl", 1000, 2},
        {"ab cd ef gh ij kl mn op", 1000, 3},
        {"aaaaaaaaaaaaaaaaaaaa", 1000, 3},
        {"ab\ncd", 1000, 2},
        {"ab\r\ncd", 1000, 2},
        {"ab\n\ncd", 1000, 3},
        {"ab\n", 1000, 2},
        {"abcdefghij\nkl", 1000, 3},
        {"abc", 250, 1},
        {"abcdefgh", 1001, 1},
        {"abcdefgh", 999, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(measure.lineCount(c.width, QString::fromUtf8(c.text)), c.lines) << c.text << " " << c.width;
    }
}

// Follows one chapter through the whole build: cell texts, row values, systems, colours, check
// boxes, column widths, row heights and explanations. The rows come in tree order, a feature
// followed by its values.
TEST_F(EntryGridTest, requirementEntryBuildsFeatureAndValueRows) {
    enter(Mode::RequirementEntry, soll);
    ASSERT_EQ(show(k(rechner)), 0);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(workspace->activeFrame, 0);

    const workspace::GridModel& g = cells();
    // The header, four features and 3 + 1 + 2 + 1 values make twelve rows. The eight columns are
    // number, question, five weights and remark.
    ASSERT_EQ(g.rows(), 12);
    ASSERT_EQ(g.cols(), 8);
    EXPECT_EQ(g.fixedRows(), 1);
    // "Nr." and "Merkmal/Frage" stay in sight when the grid scrolls sideways.
    EXPECT_EQ(g.fixedCols(), 2);
    EXPECT_EQ(rowTexts(0), (QStringList{QStringLiteral("Nr."),
                                        QStringLiteral("Merkmal/Frage"),
                                        {},
                                        {},
                                        {},
                                        {},
                                        {},
                                        QStringLiteral("Bemerkung")}));
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(g.alignment(0, c), CellAlignment::CenterCenter) << c;
    }

    // One expected row. An empty key marks a feature row, whose value then holds the feature's
    // type (9 standard, 7 yes/no, 8 alternative); in a value row the value is its weight.
    struct Row {
        int row;
        QString nr;
        QString text;
        QString key;
        QString value;
        int system;
    };
    // The project answers in system 2; yes/no and alternative features in system 1.
    const Row expected[] = {
        {1, QStringLiteral("1.1.1."), QStringLiteral("Prozessor"), {}, QStringLiteral("9"), 2},
        {2, QStringLiteral("1)"), QStringLiteral("Intel"), QString::number(intel), QStringLiteral("4"), 2},
        {3, QStringLiteral("2)"), QStringLiteral("AMD"), QString::number(amd), QStringLiteral("0"), 2},
        {4, QStringLiteral("3)"), QStringLiteral("Notiz"), QString::number(notiz), QStringLiteral("0"), 2},
        {5, QStringLiteral("1.1.2."), QStringLiteral("Gehäuse"), {}, QStringLiteral("7"), 1},
        {6, QStringLiteral("1)"), QStringLiteral("vorhanden"), QString::number(vorhanden),
         QStringLiteral("2"), 1},
        {7, QStringLiteral("1.1.3."), QStringLiteral("Netzteil"), {}, QStringLiteral("8"), 1},
        {8, QStringLiteral("1)"), QStringLiteral("intern"), QString::number(intern), QStringLiteral("0"), 1},
        {9, QStringLiteral("2)"), QStringLiteral("extern"), QString::number(extern_), QStringLiteral("1"), 1},
        {10, QStringLiteral("4"), QStringLiteral("Lüfter"), {}, QStringLiteral("9"), 2},
        {11, QStringLiteral("1)"), longValue, QString::number(leise), QStringLiteral("0"), 2},
    };
    for (const Row& r : expected) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(g.text(r.row, 0), r.nr);
        EXPECT_EQ(g.text(r.row, 1), r.text);
        // getmstrGridInfo takes the column of the hidden table first and the row second, the other
        // way round from the cells: 0 asks for the key, 1 for the value.
        EXPECT_EQ(grid->getmstrGridInfo(0, r.row), r.key);
        EXPECT_EQ(grid->getmstrGridInfo(1, r.row), r.value);
        EXPECT_EQ(grid->getBewertungssystemProZeile(r.row, 1), r.system);
        const bool feature = r.key.isEmpty();
        // A feature row is coloured over its full width. In a value row only number and question
        // are checked here, as the remark cell keeps the default colour, tested below.
        const int coloured = feature ? 7 : 1;
        for (int c = 0; c <= coloured; ++c) {
            EXPECT_EQ(g.backColor(r.row, c),
                      feature ? EntryGrid::FeatureBackColor : EntryGrid::ValueBackColor)
                << c;
        }
        if (feature) {
            EXPECT_EQ(g.foreColor(r.row, 1), EntryGrid::TextColor);
        } else {
            EXPECT_EQ(g.foreColor(r.row, 0), EntryGrid::TextColor);
            // The colour of the question text follows the weight, so a click on another weight has
            // to change this column as well. Text values count as weight 0.
            EXPECT_EQ(g.foreColor(r.row, 1),
                      session.project.optionColours[static_cast<size_t>(r.value.toInt())]);
            EXPECT_EQ(g.backColor(r.row, 7), workspace::DefaultColor);
        }
    }
    EXPECT_EQ(g.text(2, 7), QStringLiteral("KO-Kriterium"));

    // One check box per weight, the row's weight checked; text values have none.
    const struct {
        int row;
        int checkedColumn;
    } boxes[] = {{2, 6}, {3, 2}, {6, 4}, {8, 2}, {9, 3}, {11, 2}};
    for (const auto& b : boxes) {
        for (int c = 2; c <= 6; ++c) {
            EXPECT_EQ(g.picture(b.row, c),
                      c == b.checkedColumn ? QStringLiteral("checked") : QStringLiteral("unchecked"))
                << b.row << "/" << c;
            EXPECT_EQ(g.alignment(b.row, c), CellAlignment::CenterTop);
            EXPECT_EQ(g.text(b.row, c), QString());
        }
    }
    for (int c = 2; c <= 6; ++c) {
        // A single blank instead of an empty string marks the cells of a text value. Later tests
        // rely on it to tell such rows from rows with check boxes.
        EXPECT_EQ(g.text(4, c), QStringLiteral(" "));
        EXPECT_EQ(g.picture(4, c), QString());
        EXPECT_EQ(g.backColor(4, c), EntryGrid::ValueBackColor);
    }

    // Header pictures of the weights; columns 1.1 × the picture width, the row as high as it.
    const QSize picture = grid->measure().pictureSize(desktop::weightIconName(0));
    ASSERT_GT(picture.width(), 0);
    for (int w = 0; w < 5; ++w) {
        EXPECT_EQ(g.picture(0, 2 + w), desktop::weightIconName(w));
        // The cast cuts off the fraction, so the expected width has to be computed in the same
        // way.
        EXPECT_EQ(g.colWidth(2 + w), static_cast<int>(picture.width() * 1.1));
    }
    EXPECT_EQ(g.rowHeight(0), picture.height());

    // Column 0 grows to the widest number and two blanks; the remark column takes the rest.
    EXPECT_EQ(g.colWidth(0), 800);
    EXPECT_EQ(g.colWidth(1), 4500);
    const int used = 800 + 4500 + 5 * g.colWidth(2);
    // The last column gets the grid's width less the other columns and less a further 500 twips.
    EXPECT_EQ(g.colWidth(7), 14000 - used - 500);
    EXPECT_EQ(g.colAlignment(0), CellAlignment::RightTop);
    EXPECT_EQ(g.colAlignment(1), CellAlignment::LeftTop);
    EXPECT_EQ(g.colAlignment(7), CellAlignment::LeftTop);
    EXPECT_EQ(grid->grdAnfGetColumns(), 8);

    // Heights follow the lines of text and remark, and stop at 5850.
    EXPECT_EQ(g.rowHeight(1), 264);
    EXPECT_EQ(g.rowHeight(2), 264);
    EXPECT_EQ(g.rowHeight(11), 264 + 195);
    EXPECT_EQ(g.rowHeight(9), EntryGrid::MaxRowHeight);
    for (int r = 0; r < g.rows(); ++r) {
        // The number is written out here on purpose beside the constant used above, so that a
        // changed limit shows up in this test.
        EXPECT_LE(g.rowHeight(r), 5850);
    }

    // Row explanations: the chapter's for the header, the feature's for a feature row.
    ASSERT_EQ(grid->rowExplanations().size(), 12u);
    EXPECT_EQ(grid->rowExplanations()[0], QStringLiteral("Hinweis zum Kapitel"));
    EXPECT_EQ(grid->rowExplanations()[1], prozessorMemo);
    EXPECT_EQ(grid->rowExplanations()[2], QString());
    EXPECT_EQ(grid->gridInfo().size(), 12u);
    EXPECT_EQ(grid->getBewertungssystemProZeile(0, 2), 11);
}

// With no stored weight at all the rows fall back to weight 0, in the tick and in the value behind
// it. Both have to agree, since the value is what gets saved.
TEST_F(EntryGridTest, aRequirementProfileWithoutRowsChecksUnwichtig) {
    enter(Mode::RequirementEntry, leerProfil);
    ASSERT_EQ(show(k(rechner)), 0);
    for (int r = 1; r < cells().rows(); ++r) {
        // Skips feature rows, which have no key, and text values, which show a blank in place of
        // check boxes.
        if (grid->getmstrGridInfo(0, r).isEmpty() || cells().text(r, 2) == QStringLiteral(" ")) {
            continue;
        }
        EXPECT_EQ(cells().picture(r, 2), QStringLiteral("checked")) << r;
        for (int c = 3; c <= 6; ++c) {
            EXPECT_EQ(cells().picture(r, c), QStringLiteral("unchecked")) << r;
        }
        EXPECT_EQ(grid->getmstrGridInfo(1, r), QStringLiteral("0"));
    }
}

// In this mode the five weight columns give way to a single value column that shows the label of
// the level, so the remark moves to column 3.
TEST_F(EntryGridTest, performanceEntryShowsLabelsAndTheZeroLevel) {
    enter(Mode::PerformanceEntry, alpha);
    ASSERT_EQ(show(k(rechner)), 0);
    const workspace::GridModel& g = cells();
    ASSERT_EQ(g.cols(), 4);
    EXPECT_EQ(rowTexts(0), (QStringList{QStringLiteral("Nr."),
                                        QStringLiteral("Merkmal/Frage"),
                                        {},
                                        QStringLiteral("Details/Bemerkung")}));

    // Levels count the labels from 0. System 2 has ja, ja mit Einschränkung and nein, so Intel's
    // stored 1 is the middle one and nein is 2; system 1 has just ja and nein, so there nein is 1.
    const struct {
        int row;
        QString shown;
        QString value;
    } values[] = {
        {2, QStringLiteral("ja, mit Einschränkung"), QStringLiteral("1")},
        // Never entered: the zero level of the row's system ("nein" is level 2 of system 2 and
        // level 1 of system 1).
        {3, QStringLiteral("nein"), QStringLiteral("2")},
        {6, QStringLiteral("nein"), QStringLiteral("1")},
        {8, QStringLiteral("nein"), QStringLiteral("1")},
        {11, QStringLiteral("nein"), QStringLiteral("2")},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.row);
        EXPECT_EQ(g.text(v.row, 2), v.shown);
        EXPECT_EQ(g.alignment(v.row, 2), CellAlignment::LeftTop);
        EXPECT_EQ(grid->getmstrGridInfo(1, v.row), v.value);
    }
    EXPECT_EQ(g.text(2, 3), QStringLiteral("teilweise"));
    EXPECT_EQ(g.text(4, 2), QStringLiteral(" "));
    EXPECT_EQ(g.backColor(4, 2), EntryGrid::ValueBackColor);
    // The zero level is kept in memory, so saving writes it.
    EXPECT_EQ(workspace->catalog.vendorText[static_cast<size_t>(workspace->catalog.rowOfKey(amd))].rating,
              QStringLiteral("2"));
    EXPECT_EQ(
        workspace->catalog.vendorText[static_cast<size_t>(workspace->catalog.rowOfKey(vorhanden))].rating,
        QStringLiteral("1"));

    // The value column is as wide as the widest label of the chapter's systems, under its picture.
    EXPECT_EQ(grid->valueColumnWidth(2), 2300);
    EXPECT_EQ(grid->valueColumnWidth(1), 600);
    EXPECT_EQ(g.colWidth(2), 2300);
    EXPECT_EQ(g.picture(0, 2), QStringLiteral("janein-4"));
    EXPECT_EQ(g.rowHeight(0), grid->measure().pictureSize(QStringLiteral("janein-4")).height());
    EXPECT_EQ(grid->grdAnfGetColumns(), 4);

    // The row decides the system in which the level is looked up. Level 3 lies beyond the three
    // labels of row 2 and gives a question mark rather than an error.
    EXPECT_EQ(grid->getPunkteText(2, 0), QStringLiteral("ja"));
    EXPECT_EQ(grid->getPunkteText(2, 3), QStringLiteral("?"));
    EXPECT_EQ(grid->getPunkteText(6, 0), QStringLiteral("ja"));
}

// Nothing in this chapter is rated, so the value column is closed by giving it width 0. It stays
// in the model, and the remark keeps its index 3 although just three columns are counted.
TEST_F(EntryGridTest, aChapterWithOnlyTextValuesHasNoValueColumn) {
    enter(Mode::PerformanceEntry, alpha);
    ASSERT_EQ(show(k(texte)), 0);
    const workspace::GridModel& g = cells();
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.colWidth(2), 0);
    EXPECT_EQ(g.picture(0, 2), QString());
    EXPECT_EQ(grid->grdAnfGetColumns(), 3);
    EXPECT_EQ(g.text(2, 2), QStringLiteral(" "));
    // The remark column stays and takes the free width.
    EXPECT_EQ(g.colWidth(3), 14000 - g.colWidth(0) - 4500 - 500);
}

// System 0 stands for points, which are shown as numbers and centred. The yes/no feature keeps its
// own system and its labels on the left, so one column holds both kinds.
TEST_F(EntryGridTest, pointsAndOwnSystemsSizeTheValueColumn) {
    useProjectSystem(QStringLiteral("0"));
    enter(Mode::PerformanceEntry, alpha);
    ASSERT_EQ(show(k(rechner)), 0);
    EXPECT_EQ(cells().text(2, 2), QStringLiteral("1"));
    EXPECT_EQ(cells().alignment(2, 2), CellAlignment::CenterTop);
    EXPECT_EQ(cells().text(3, 2), QStringLiteral("0"));
    EXPECT_EQ(cells().alignment(6, 2), CellAlignment::LeftTop);
    // Fractions are shown with a decimal comma.
    EXPECT_EQ(grid->getPunkteText(2, 7.5), QStringLiteral("7,5"));
    // "888,8" for points, then the wider yes/no labels.
    EXPECT_EQ(grid->valueColumnWidth(0), 500);
    EXPECT_EQ(cells().colWidth(2), 600);

    // With the own system, Intel's stored 1 picks the second of the three labels, "mittel". The
    // same chapter is shown again without entering the mode anew, so the systems must be looked up
    // during the build.
    useProjectSystem(QStringLiteral("5"));
    ASSERT_EQ(show(k(rechner)), 0);
    EXPECT_EQ(cells().text(2, 2), QStringLiteral("mittel"));
    EXPECT_EQ(grid->getBewertungssystemProZeile(2, 1), 5);
    EXPECT_EQ(cells().colWidth(2), 2000);
}

TEST_F(EntryGridTest, viewingAPerformanceProfileLoadsItByTheNodeKey) {
    enter(Mode::PerformanceView);
    // In the view a vendor is chosen by the node: the key is A with the vendor's number, then K
    // with the chapter's. No profile was preset, so the vendor can only come from this key.
    const QString key = QLatin1Char('A') + QString::number(alpha) + k(rechner);
    ASSERT_EQ(show(key), 0);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(workspace->catalog.vendorKey, alpha);
    EXPECT_EQ(cells().text(2, 2), QStringLiteral("ja, mit Einschränkung"));
    EXPECT_EQ(cells().text(0, 3), QStringLiteral("Details/Bemerkung"));
    EXPECT_EQ(workspace->activeFrame, 0);

    // A vendor node has chapters below it: no grid.
    workspace->activeFrame = 4;
    ASSERT_EQ(show(QLatin1Char('A') + QString::number(alpha)), 0);
    EXPECT_EQ(workspace->activeFrame, -1);
    EXPECT_TRUE(grid->gridInfo().empty());
}

TEST_F(EntryGridTest, malformedKeysAreInternalErrors) {
    const QString where = QStringLiteral("frmAnforderungsprofil.inttreAnf_NodeClickErfassung");
    // The view wants an A part and a K part, and each one missing has its own message. The entry
    // modes want K at the front, which is why A5K3 is refused in performance entry although it
    // contains a K.
    const struct {
        int mode;
        QString key;
        QString error;
    } cases[] = {
        {Mode::PerformanceView, QStringLiteral("K5"), QStringLiteral("Interner Fehler: A fehlt bei Key")},
        {Mode::PerformanceView, QStringLiteral("A5"), QStringLiteral("Interner Fehler: K fehlt bei Key")},
        {Mode::RequirementEntry, QStringLiteral("X5"), QStringLiteral("Interner Fehler: K fehlt bei Key")},
        {Mode::PerformanceEntry, QStringLiteral("A5K3"), QStringLiteral("Interner Fehler: K fehlt bei Key")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        enter(c.mode, c.mode == Mode::RequirementEntry ? soll : alpha);
        // Cleared after entering the mode, so that the single error counted below belongs to the
        // click.
        ui.errors.clear();
        // A node that is not part of the tree, since the tree has none with such keys. Its key is
        // filled in and nothing else.
        TreeNode lone;
        lone.key = c.key;
        EXPECT_EQ(grid->inttreAnf_NodeClickErfassung(lone, 0), -1);
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_EQ(ui.errors[0].number, 0);
        EXPECT_EQ(ui.errors[0].description, c.error);
        EXPECT_EQ(ui.errors[0].location, where);
        EXPECT_EQ(workspace->activeFrame, -1);
    }

    // Only in the evaluation may the grid be built without being shown.
    enter(Mode::RequirementEntry, soll);
    ui.errors.clear();
    // The last argument 1 asks for a build without showing. The chapter itself is valid, so the
    // mode alone is the reason for the refusal.
    EXPECT_EQ(grid->inttreAnf_NodeClickErfassung(node(k(rechner)), 1), -1);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].description,
              QStringLiteral("Interner Fehler: intNoShow>0 nur bei gintmodus=4 erlaubt"));
}

TEST_F(EntryGridTest, aViewWithoutVendorsEndsSilently) {
    // Deleted before the mode is entered, so that the tree is built without vendors and has a
    // single node. A click on that node has no A part either, yet it must not count as a malformed
    // key.
    session.project.db->exec("DELETE FROM AnbieterBezeichnung");
    enter(Mode::PerformanceView);
    ASSERT_EQ(workspace->tree.count(), 1);
    EXPECT_EQ(show(QStringLiteral("K0")), 0);
    EXPECT_TRUE(ui.errors.empty());
}

// Tells two kinds of chapter without a grid apart: one with nothing below it is reported with its
// key, one with chapters below it is normal and stays silent.
TEST_F(EntryGridTest, aChapterWithoutFeaturesIsADefinitionError) {
    enter(Mode::RequirementEntry, soll);
    EXPECT_EQ(show(k(leer)), -1);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].description,
              QStringLiteral("Definitionsfehler: Kein Merkmal gefunden für ToKeyKatalog ") +
                  QString::number(leer));
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("frmAnforderungsprofil.inttreAnf_NodeClickErfassung"));
    EXPECT_EQ(workspace->activeFrame, -1);

    // A chapter with sub-chapters shows nothing and reports nothing.
    ui.errors.clear();
    EXPECT_EQ(show(k(technik)), 0);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(workspace->activeFrame, -1);
}

TEST_F(EntryGridTest, featureTypeAndRowTablesAreReadByLine) {
    enter(Mode::RequirementEntry, soll);
    ASSERT_EQ(show(k(rechner)), 0);
    // A value row answers with the type of the feature above it: row 3 belongs to the feature in
    // row 1 and gives 9, row 6 to the one in row 5 and gives 7. The header gives 0, and a row past
    // the end gives the type of the last feature.
    const struct {
        int row;
        int type;
    } cases[] = {{0, 0}, {1, 9}, {3, 9}, {4, 9}, {5, 7}, {6, 7}, {9, 8}, {11, 9}, {40, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(grid->GetMerkmalsTypByLine(c.row), c.type) << c.row;
    }
    // Rows and columns outside the tables are answered with an empty string or 0, so callers may
    // ask without checking the range first.
    EXPECT_EQ(grid->getmstrGridInfo(0, 99), QString());
    EXPECT_EQ(grid->getmstrGridInfo(2, 2), QString());
    EXPECT_EQ(grid->getBewertungssystemProZeile(99, 1), 0);
    EXPECT_EQ(grid->getBewertungssystemProZeile(2, 3), 0);
}

// Cancelled before the build starts, so the header is the only row. That is no error: the result
// is 0 and the grid is shown.
TEST_F(EntryGridTest, cancellingKeepsTheRowsBuiltSoFar) {
    enter(Mode::RequirementEntry, soll);
    session.progress.cancel();
    ASSERT_EQ(show(k(rechner)), 0);
    EXPECT_EQ(cells().rows(), 1);
    EXPECT_EQ(cells().fixedRows(), 1);
    EXPECT_EQ(workspace->activeFrame, 0);
}

TEST_F(EntryGridTest, closingTheProgressWindowDuringTheBuildStopsAtTheNextValue) {
    enter(Mode::RequirementEntry, soll);
    // Pending events run after every value; the n-th time the user closes the progress window.
    session.progress.setEventInterval(0);
    // The rows are those finished when the window is closed. After the first value there are
    // header, feature and Intel, 3 rows; the fourth value is the one of the second feature, so 1 +
    // 4 + 2 = 7; the seventh is the last, and the grid is complete with 12.
    const struct {
        int closedAt;
        int rows;
        QString lastValue;
    } cases[] = {{1, 3, QStringLiteral("Intel")},
                 {3, 5, QStringLiteral("Notiz")},
                 {4, 7, QStringLiteral("vorhanden")},
                 {7, 12, longValue}};
    for (const auto& c : cases) {
        // Both are put back before each round. The cancel of the round before would otherwise
        // still be set and stop the new build at its start.
        grid->resetClick();
        session.progress.clearCancel();
        int pending = 0;
        ui.onProcessEvents = [&] {
            if (++pending == c.closedAt) {
                session.progress.cancel();
            }
        };
        ASSERT_EQ(show(k(rechner)), 0) << c.closedAt;
        // No further events are processed once the window is closed, so the count stops exactly at
        // the closing call.
        EXPECT_EQ(pending, c.closedAt) << c.closedAt;
        ASSERT_EQ(cells().rows(), c.rows) << c.closedAt;
        EXPECT_EQ(cells().text(c.rows - 1, 1), c.lastValue) << c.closedAt;
        EXPECT_EQ(cells().fixedRows(), 1) << c.closedAt;
    }
    // The hook holds references to variables of the loop, which no longer exist here.
    ui.onProcessEvents = nullptr;
}

// With no delay and no interval each step of the progress window is visible, which makes the list
// of captions exact. The percentage is that of the features already finished: 0, 25, 50 and 75 of
// four, with no caption for 100.
TEST_F(EntryGridTest, aSlowChapterShowsTheProgressWindowThatStopsIt) {
    enter(Mode::RequirementEntry, soll);
    session.progress.hide();
    ui.progressCaptions.clear();
    session.progress.setShowDelay(0);
    session.progress.setEventInterval(0);
    ASSERT_EQ(show(k(rechner)), 0);
    // The bar counts the chapter's four features.
    EXPECT_EQ(ui.progressCaptions,
              (QStringList{QStringLiteral("Bitte warten..."), QStringLiteral("Bitte warten...(0%)"),
                           QStringLiteral("Bitte warten...(25%)"), QStringLiteral("Bitte warten...(50%)"),
                           QStringLiteral("Bitte warten...(75%)")}));
    EXPECT_EQ(cells().rows(), 12);

    // Closing the window as it reaches the third feature keeps the first two.
    session.progress.hide();
    grid->resetClick();
    session.progress.clearCancel();
    ui.progressCaptions.clear();
    // 50 percent is reported when two of four features are done. The rows kept are the header, the
    // first feature with three values and the second with one, seven in all.
    ui.onProgress = [&](int percent) {
        if (percent == 50) {
            session.progress.cancel();
        }
    };
    ASSERT_EQ(show(k(rechner)), 0);
    ui.onProgress = nullptr;
    EXPECT_EQ(ui.progressCaptions.last(), QStringLiteral("Bitte warten...(50%)"));
    ASSERT_EQ(cells().rows(), 7);
    EXPECT_EQ(cells().text(6, 1), QStringLiteral("vorhanden"));

    // A short chapter shows nothing.
    session.progress.hide();
    session.progress.clearCancel();
    // A delay far longer than the build takes, so the window has no occasion to open.
    session.progress.setShowDelay(60000);
    grid->resetClick();
    ui.progressCaptions.clear();
    ASSERT_EQ(show(k(rechner)), 0);
    EXPECT_TRUE(ui.progressCaptions.isEmpty());
}

// Takes the way of the program: the workspace receives the node and passes it to the handler
// registered for the mode. The signal must come once per grid built, as the counter shows.
TEST_F(EntryGridTest, theWorkspaceBuildsTheGridOnANodeClick) {
    int placed = 0;
    QObject::connect(workspace.get(), &workspace::Workspace::gridBuilt, [&] { ++placed; });
    workspace->setHandler(Mode::RequirementEntry, grid.get());
    enter(Mode::RequirementEntry, soll);
    workspace->tree.select(&node(k(rechner)));
    workspace->showNode(&node(k(rechner)));
    EXPECT_EQ(cells().rows(), 12);
    EXPECT_EQ(workspace->activeFrame, 0);
    EXPECT_EQ(placed, 1);

    // The next click starts with empty tables.
    workspace->showNode(&node(k(technik)));
    EXPECT_TRUE(grid->rowExplanations().empty());
    // The click handler alone leaves the frame at -1 for such a chapter, as seen in the tests
    // above. Through the workspace the frame ends up at 4.
    EXPECT_EQ(workspace->activeFrame, 4);
    // The workspace was given a plain pointer to the grid; it is taken back before the fixture
    // destroys the grid.
    workspace->setHandler(Mode::RequirementEntry, nullptr);
}

// Managing the checklist needs no profile. The rows are the same twelve, but without weights or
// values there are three columns, and the remark gets 14000 - 800 - 4500 - 500 = 8200 twips.
TEST_F(EntryGridTest, checklistManagementShowsTheTableOfAChapter) {
    enter(Mode::Checklist);
    ASSERT_EQ(show(k(rechner)), 0);
    const workspace::GridModel& g = cells();
    ASSERT_EQ(g.cols(), 3);
    ASSERT_EQ(g.rows(), 12);
    EXPECT_EQ(rowTexts(0), (QStringList{QStringLiteral("Nr."), QStringLiteral("Merkmal/Frage"),
                                        QStringLiteral("Bemerkung")}));
    EXPECT_EQ(rowTexts(1), (QStringList{QStringLiteral("1.1.1."), QStringLiteral("Prozessor"), QString()}));
    EXPECT_EQ(rowTexts(3), (QStringList{QStringLiteral("2)"), QStringLiteral("AMD"), QString()}));
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(g.backColor(1, c), EntryGrid::FeatureBackColor);
        EXPECT_EQ(g.picture(3, c), QString());
    }
    EXPECT_EQ(g.backColor(3, 0), EntryGrid::ValueBackColor);
    EXPECT_EQ(g.backColor(3, 1), EntryGrid::ValueBackColor);
    EXPECT_EQ(g.backColor(3, 2), workspace::DefaultColor);
    EXPECT_EQ(g.colWidth(2), 14000 - 800 - 4500 - 500);
    EXPECT_EQ(grid->getmstrGridInfo(0, 3), QString::number(amd));
    EXPECT_EQ(grid->rowExplanations()[0], QStringLiteral("Hinweis zum Kapitel"));
    EXPECT_EQ(workspace->activeFrame, 0);

    // Rows lead back to the tree: the feature's number and the value's position.
    const struct {
        int row;
        std::optional<NavigationTarget> target;
    } rows[] = {
        {0, std::nullopt},
        {1, NavigationTarget{QStringLiteral("1.1.1."), 0}},
        {3, NavigationTarget{QStringLiteral("1.1.1."), 2}},
        {6, NavigationTarget{QStringLiteral("1.1.2."), 1}},
        {10, NavigationTarget{QStringLiteral("4"), 0}},
        {11, NavigationTarget{QStringLiteral("4"), 1}},
        {12, std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const std::optional<NavigationTarget> t = grid->navigationTarget(r.row);
        // Has to be an ASSERT: the fields of the expected target are read below once the grid has
        // returned one.
        ASSERT_EQ(t.has_value(), r.target.has_value());
        if (t) {
            EXPECT_EQ(t->featureNumber, r.target->featureNumber);
            EXPECT_EQ(t->valuePosition, r.target->valuePosition);
        }
    }

    // A feature or a value shows its chapter; a chapter with sub-chapters shows nothing.
    const int position = workspace->managementPosition;
    // AMD is a value, so its chapter is shown with the same twelve rows. Beschreibung then gives
    // the chapter Texte: header, feature and one value.
    ASSERT_EQ(show(k(amd)), 0);
    EXPECT_EQ(g.rows(), 12);
    ASSERT_EQ(show(k(beschreibung)), 0);
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(workspace->managementPosition, position);
    ASSERT_EQ(show(k(technik)), 0);
    EXPECT_EQ(workspace->activeFrame, -1);
    ASSERT_EQ(show(QStringLiteral("K0")), 0);
    EXPECT_EQ(workspace->activeFrame, -1);
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(EntryGridTest, linesAreCountedAtBlanksAndLineBreaks) {
    // The same counting as in the measure's own test, but asked through the grid. In "eins zwei
    // drei" two words with their blank take nine characters, one more than fits, so each word gets
    // its own line.
    const struct {
        int width;
        QString text;
        int lines;
    } cases[] = {
        {1000, QString(), 1},
        {1000, QStringLiteral("   kurz  "), 1},
        {1000, QStringLiteral("abcdefgh"), 1},
        {1000, QStringLiteral("abcdefghi"), 2},
        {1000, QStringLiteral("eins zwei drei"), 3},
        {1000, QStringLiteral("abcdefghijklmnopqrst"), 3},
        {1000, QStringLiteral("a\r\nb"), 2},
        {1000, QStringLiteral("a\nb\nc"), 3},
        {1000, QStringLiteral("eins\r\n\r\nzwei"), 3},
        {1000, QStringLiteral("ab\r\n"), 2},
        {100000, QStringLiteral("ein langer Text"), 1},
        {250, QStringLiteral("abc"), 1},
        {4500, longValue, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid->linesNeeded(c.width, c.text), c.lines) << c.width << " " << c.text.toStdString();
    }

    EXPECT_EQ(grid->rowHeightForLines(1), 264);
    EXPECT_EQ(grid->rowHeightForLines(2), 459);
    // 29 lines give 5724 twips, still below the limit. One more would give 5919 and is cut to
    // 5850.
    EXPECT_EQ(grid->rowHeightForLines(29), 264 + 28 * 195);
    EXPECT_EQ(grid->rowHeightForLines(30), 5850);
}

TEST_F(EntryGridTest, theRemarkColumnTakesTheFreeWidth) {
    enter(Mode::Checklist);
    ASSERT_EQ(show(k(rechner)), 0);
    // 5300 is the sum of the number and question columns. A remark column of 2500 or more is taken
    // as computed; 8299 leaves 2499, and then 3000 is used, even though the grid becomes wider
    // than its window.
    grid->OptimizeLastCol(9000);
    EXPECT_EQ(cells().colWidth(2), 9000 - 5300 - 500);
    grid->OptimizeLastCol(8299);
    EXPECT_EQ(cells().colWidth(2), 3000);
    grid->OptimizeLastCol(8300);
    EXPECT_EQ(cells().colWidth(2), 2500);
}

TEST(FontTextMeasureTest, measuresWithTheApplicationFont) {
    const FontTextMeasure measure;
    EXPECT_GT(measure.lineHeight(), 0);
    EXPECT_GT(measure.baseRowHeight(), measure.lineHeight());
    // The letters have different widths in a proportional font, whereas the fixed measure used in
    // the other tests would return the same number for both texts.
    EXPECT_GT(measure.textWidth(QStringLiteral("WWWWWWWWWW")),
              measure.textWidth(QStringLiteral("iiiiiiiiii")));
    EXPECT_EQ(measure.textWidth(QString()), 0);
    EXPECT_NE(dynamic_cast<const FontTextMeasure*>(defaultTextMeasure().get()), nullptr);
}

// Texts that fit by the bound are not measured: the bound must never fall short of the width, also
// for kerned pairs, ligatures and wide letters; it is unknown outside Latin-1.
TEST(FontTextMeasureTest, theWidthBoundIsNeverBelowTheWidth) {
    const FontTextMeasure measure;
    for (const char* text : {"", "AVAVAVAVAV", "To Ta Ty Te Yo", "WAWAWA LT LY", "office affine fluffig",
                             "MMMMMMMMMMMMMMMMMMMM", "Übergabe an Dritte (§ 5)", "1) 2) 3) 10,5 %", "   "}) {
        const QString t = QString::fromUtf8(text);
        EXPECT_GE(measure.widthBound(t), measure.textWidth(t)) << text;
    }
    // -1 is the answer for a text with a character the bound does not cover, here the euro sign,
    // so a caller must check for it before comparing widths.
    EXPECT_EQ(measure.widthBound(QStringLiteral("Preis in \u20AC")), -1);
    // For a text that fits, the bound and the measurement give the same line count.
    EXPECT_EQ(measure.lineCount(measure.widthBound(QStringLiteral("AVAVAV")) +
                                    measure.textWidth(QStringLiteral("  ")),
                                QStringLiteral("AVAVAV")),
              1);
}

} // namespace aw::profiles

namespace aw::profiles {

namespace {

// Adds direct reads of the project's database, so that the tests compare the stored rows and not
// what the program holds in memory.
class EntryGridSaveTest : public EntryGridTest {
protected:
    long long count(const char* sql, qint64 profile) {
        store::Statement st = session.project.db->prepare(sql);
        st.bind(1, profile);
        // count(*) gives one row even when nothing matches, so the column can be read after a
        // single step.
        st.step();
        return st.toInt(0);
    }
    QString value(const char* sql, qint64 profile, qint64 entry) {
        store::Statement st = session.project.db->prepare(sql);
        st.bind(1, profile).bind(2, entry);
        // The text for a missing row differs from an empty string, so a row that was not written
        // cannot pass for one with an empty remark.
        return st.step() ? st.text(0) : QStringLiteral("<keine Zeile>");
    }
};

} // namespace

TEST_F(EntryGridSaveTest, chapterOfANewRequirementProfileIsWrittenOncePerValue) {
    enter(Mode::RequirementEntry, leerProfil);
    ASSERT_EQ(show(k(rechner)), 0);
    grid->SaveDataAnforderung();
    // The chapter has seven values, and each gets its row although none was touched. Header and
    // feature rows have no key and are not stored.
    EXPECT_EQ(count("SELECT count(*) FROM Anforderung WHERE ToKeyAnforderungBez=?1", leerProfil), 7);
    EXPECT_EQ(value("SELECT AnfBewertung FROM Anforderung WHERE ToKeyAnforderungBez=?1 AND ToKeyKatalog=?2",
                    leerProfil, intel),
              QStringLiteral("0"));

    // Saved again with a remark removed and another typed: the same rows are updated.
    enter(Mode::RequirementEntry, soll);
    ASSERT_EQ(show(k(rechner)), 0);
    for (int r = 0; r < cells().rows(); ++r) {
        if (grid->getmstrGridInfo(0, r) == QString::number(intel)) {
            // columnNumber is the index of the remark column in the mode entered, 7 here and 3 in
            // performance entry.
            cells().setText(r, workspace->gridSettings.columnNumber, QString());
        }
        if (grid->getmstrGridInfo(0, r) == QString::number(amd)) {
            // The quotes are part of the remark and have to reach the database and come back
            // unchanged.
            cells().setText(r, workspace->gridSettings.columnNumber, QStringLiteral("\"günstig\""));
        }
    }
    grid->SaveDataAnforderung();
    // Saving twice must not add rows. The profile began with three rows for this chapter and has
    // seven after either call, one for each value.
    grid->SaveDataAnforderung();
    EXPECT_EQ(count("SELECT count(*) FROM Anforderung WHERE ToKeyAnforderungBez=?1", soll), 7);
    EXPECT_EQ(value("SELECT AnfBemerkung FROM Anforderung WHERE ToKeyAnforderungBez=?1 AND ToKeyKatalog=?2",
                    soll, intel),
              QString());
    // Clearing the remark leaves the weight of the same row alone.
    EXPECT_EQ(value("SELECT AnfBewertung FROM Anforderung WHERE ToKeyAnforderungBez=?1 AND ToKeyKatalog=?2",
                    soll, intel),
              QStringLiteral("4"));
    EXPECT_EQ(value("SELECT AnfBemerkung FROM Anforderung WHERE ToKeyAnforderungBez=?1 AND ToKeyKatalog=?2",
                    soll, amd),
              QStringLiteral("\"günstig\""));
}

TEST_F(EntryGridSaveTest, performanceValuesKeepTheirTextAndEmptyOnesBecomeZero) {
    enter(Mode::PerformanceEntry, alpha);
    ASSERT_EQ(show(k(rechner)), 0);
    // Changes the stored side directly and leaves the cells as they are, which shows that saving
    // takes the value from gridInfo and not from the label on display.
    for (auto& info : grid->gridInfo()) {
        if (info.key == QString::number(amd)) {
            info.value = QStringLiteral("2,5");
        }
        if (info.key == QString::number(notiz)) {
            info.value.clear();
        }
    }
    grid->SaveDataAnbieter();
    EXPECT_EQ(
        value("SELECT AnbBewertung FROM Anbieter WHERE ToKeyAnbieterBez=?1 AND ToKeyKatalog=?2", alpha, amd),
        QStringLiteral("2,5"));
    EXPECT_EQ(value("SELECT AnbBewertung FROM Anbieter WHERE ToKeyAnbieterBez=?1 AND ToKeyKatalog=?2", alpha,
                    notiz),
              QStringLiteral("0"));
    EXPECT_EQ(value("SELECT AnbBemerkung FROM Anbieter WHERE ToKeyAnbieterBez=?1 AND ToKeyKatalog=?2", alpha,
                    intel),
              QStringLiteral("teilweise"));
    // The vendor had a single row before, for Intel. Saving the chapter brings it to one row for
    // each of its seven values.
    EXPECT_EQ(count("SELECT count(*) FROM Anbieter WHERE ToKeyAnbieterBez=?1", alpha), 7);
}

// Saving a chapter through the workspace keeps the profile in memory as reading it again gives it,
// for new value rows and changed ones alike.
TEST_F(EntryGridSaveTest, theSavedChapterIsInMemoryAsInTheFile) {
    // Reduces the loaded values to rating and remark, the two things saving changes, so that two
    // states can be compared with ==.
    const auto asStored = [](const std::vector<workspace::ProfileValue>& values) {
        std::vector<std::pair<QString, QString>> pairs;
        for (const workspace::ProfileValue& v : values) {
            pairs.emplace_back(v.rating, v.remark);
        }
        return pairs;
    };
    struct Case {
        int mode;
        qint64 profile;
    };
    // SaveData reaches the grid through the handler of the active mode, so both modes need one.
    for (int mode : {Mode::RequirementEntry, Mode::PerformanceEntry}) {
        workspace->setHandler(mode, grid.get());
    }
    // A profile without rows tests inserting, while the other two mix rows that exist with new
    // ones.
    for (const Case& c : {Case{Mode::RequirementEntry, leerProfil}, Case{Mode::RequirementEntry, soll},
                          Case{Mode::PerformanceEntry, alpha}}) {
        SCOPED_TRACE(c.profile);
        enter(c.mode, c.profile);
        ASSERT_EQ(show(k(rechner)), 0);
        for (int r = 0; r < cells().rows(); ++r) {
            if (grid->getmstrGridInfo(0, r) == QString::number(amd)) {
                grid->gridInfo()[static_cast<size_t>(r)].value = QStringLiteral("3");
                cells().setText(r, workspace->gridSettings.columnNumber,
                                QStringLiteral("neu\r\nzweite Zeile"));
            }
            if (grid->getmstrGridInfo(0, r) == QString::number(notiz)) {
                // An empty value is stored as 0. Memory has to receive that same 0, or it would
                // differ from what is read back.
                grid->gridInfo()[static_cast<size_t>(r)].value.clear();
            }
        }
        // Set by hand, because the loop above wrote straight into the tables and no click or
        // typing went through the grid.
        workspace->setDataChanged(true);
        workspace->SaveData();
        EXPECT_TRUE(grid->savedIntoMemory());
        const bool requirement = c.mode == Mode::RequirementEntry;
        // Copied before the profile is loaded again, as loading refills the same vector.
        const auto kept =
            asStored(requirement ? workspace->catalog.requirementText : workspace->catalog.vendorText);
        ASSERT_EQ(requirement ? workspace->catalog.intLadeAnforderungInSpeicher()
                              : workspace->catalog.intLadeAnbieterInSpeicher(),
                  0);
        const auto read =
            asStored(requirement ? workspace->catalog.requirementText : workspace->catalog.vendorText);
        EXPECT_EQ(kept, read);
        const int row = workspace->catalog.rowOfKey(amd);
        ASSERT_GE(row, 0);
        EXPECT_EQ(read[static_cast<size_t>(row)],
                  std::pair(QStringLiteral("3"), QStringLiteral("neu\r\nzweite Zeile")));
    }
}

} // namespace aw::profiles

namespace aw::profiles {

namespace {

class EntryGridEditTest : public EntryGridTest {
protected:
    // The row of an entry key in the grid now shown, or -1. Feature rows and the header have empty
    // keys and cannot match, and after another chapter is shown the row has to be looked up again.
    int rowOf(qint64 key) {
        for (int r = 0; r < static_cast<int>(grid->gridInfo().size()); ++r) {
            if (grid->gridInfo()[static_cast<size_t>(r)].key == QString::number(key)) {
                return r;
            }
        }
        return -1;
    }
    // The value behind the row, not the text of its cell. Tests compare the two separately because
    // an edit has to change both.
    QString valueOf(qint64 key) { return grid->getmstrGridInfo(1, rowOf(key)); }
};

} // namespace

TEST_F(EntryGridEditTest, weightClicksMoveTheTickAndTheColour) {
    enter(Mode::RequirementEntry, soll);
    ASSERT_EQ(show(k(rechner)), 0);
    const int row = rowOf(amd);
    // Column 4 is weight 2, as the weights start in column 2. The click sets the weight at once,
    // so no text box is asked for.
    EXPECT_FALSE(grid->grdAnf_ClickHelp(row, 4).open);
    EXPECT_EQ(valueOf(amd), QStringLiteral("2"));
    EXPECT_EQ(cells().picture(row, 4), QStringLiteral("checked"));
    EXPECT_EQ(cells().picture(row, 2), QStringLiteral("unchecked"));
    EXPECT_EQ(cells().foreColor(row, 1), session.project.optionColours[2]);
    EXPECT_TRUE(workspace->dataChanged());
    // A remark click asks for the text box over the cell.
    const EntryGrid::EditRequest edit = grid->grdAnf_ClickHelp(row, 7);
    EXPECT_TRUE(edit.open);
    EXPECT_EQ(edit.col, 7);
    // Feature rows take no clicks.
    EXPECT_FALSE(grid->grdAnf_ClickHelp(rowOf(amd) - 2, 7).open);
}

TEST_F(EntryGridEditTest, levelsComeFromThePopupAndKeepAlternativesExclusive) {
    enter(Mode::PerformanceEntry, alpha);
    ASSERT_EQ(show(k(rechner)), 0);
    // An alternative feature answers yes/no: choosing "ja" for one value sets the other to "nein".
    ui.popupChoices = {0};
    EXPECT_FALSE(grid->grdAnf_ClickHelp(rowOf(intern), 2).open);
    EXPECT_EQ(ui.popups.back(), session.ratings.system(1).menuLabels);
    // Level 0 is "ja" and level 1 "nein". The value not clicked gets both the new level and the
    // new label.
    EXPECT_EQ(valueOf(intern), QStringLiteral("0"));
    EXPECT_EQ(valueOf(extern_), QStringLiteral("1"));
    EXPECT_EQ(cells().text(rowOf(extern_), 2), session.ratings.system(1).labels.at(1));

    // Level 1 of "ja / nein mit Einschränkung" opens the remark of the row.
    ui.popupChoices = {1};
    const EntryGrid::EditRequest edit = grid->grdAnf_ClickHelp(rowOf(amd), 2);
    EXPECT_TRUE(edit.open);
    EXPECT_EQ(edit.col, 3);
    EXPECT_EQ(valueOf(amd), QStringLiteral("1"));

    // Nothing chosen changes nothing; text values have no value cell.
    ui.popupChoices = {-1};
    EXPECT_FALSE(grid->grdAnf_ClickHelp(rowOf(intel), 2).open);
    EXPECT_EQ(valueOf(intel), QStringLiteral("1"));
    EXPECT_FALSE(grid->grdAnf_ClickHelp(rowOf(notiz), 2).open);

    // A value set from outside the grid (an import) changes no other value of its feature; the
    // feature's rule then keeps the first "ja" and names the feature.
    grid->setImportedValue(QStringLiteral("0"), rowOf(intern));
    grid->setImportedValue(QStringLiteral("0"), rowOf(extern_));
    EXPECT_EQ(valueOf(intern), QStringLiteral("0"));
    EXPECT_EQ(valueOf(extern_), QStringLiteral("0"));
    EXPECT_EQ(cells().text(rowOf(extern_), 2), session.ratings.system(1).labels.at(0));
    const std::vector<EntryGrid::FeatureCorrection> corrected = grid->enforceFeatureRules();
    ASSERT_EQ(corrected.size(), 1u);
    // intern is the first value of its feature, so the feature's row is the one directly above it.
    EXPECT_EQ(corrected[0].featureRow, rowOf(intern) - 1);
    EXPECT_EQ(corrected[0].featureType, core::EntryCode::AlternativeFeature);
    EXPECT_EQ(valueOf(intern), QStringLiteral("0"));
    EXPECT_EQ(valueOf(extern_), QStringLiteral("1"));
    EXPECT_EQ(cells().text(rowOf(extern_), 2), session.ratings.system(1).labels.at(1));
    // Values that obey the rule stay as they are.
    EXPECT_TRUE(grid->enforceFeatureRules().empty());
}

TEST_F(EntryGridEditTest, typedPointsAreCheckedAgainstTheMaximum) {
    useProjectSystem(QStringLiteral("0"));
    enter(Mode::PerformanceEntry, alpha);
    ASSERT_EQ(show(k(rechner)), 0);
    // The click tells the grid which cell is being edited; cellTextTyped below has no row or
    // column of its own and writes into that cell.
    const EntryGrid::EditRequest edit = grid->grdAnf_ClickHelp(rowOf(amd), 2);
    ASSERT_TRUE(edit.open);
    EXPECT_TRUE(edit.selectAll);
    const QString tooMany = QStringLiteral("Maximalwert (10) überschritten.");
    // What is typed, what remains of it, and the warnings shown. Blanks around a number are
    // dropped, text that is no number leaves the cell empty without a warning, and anything above
    // 10 is cut to 10 with one.
    struct Case {
        const char* typed;
        const char* kept;
        QStringList messages;
    } cases[] = {{"2,5", "2,5", {}},
                 {"abc", "", {}},
                 {"12", "10", {tooMany}},
                 {" 7 ", "7", {}},
                 // The maximum itself is allowed; a point more is not, nor a fraction more.
                 {"10", "10", {}},
                 {"11", "10", {tooMany}},
                 {"10,5", "10", {tooMany}}};
    for (const Case& c : cases) {
        ui.messages.clear();
        // The returned text is what the text box should show then. It must equal the value and the
        // cell, or the box would differ from what is saved.
        EXPECT_EQ(grid->cellTextTyped(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(valueOf(amd), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(cells().text(rowOf(amd), 2), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(ui.messages, c.messages) << c.typed;
    }
    ui.messages.clear();
    ui.messageIcons.clear();
    grid->cellTextTyped(QStringLiteral("12"));
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Maximalwert (10) überschritten.")});
    EXPECT_EQ(ui.messageIcons, std::vector<base::MessageIcon>{base::MessageIcon::Warning});
}

} // namespace aw::profiles

namespace aw::profiles {

namespace {

// A chapter beside the others with an increasing feature of four values and an alternative one of
// three, all rated yes/no.
class EntryGridRulesTest : public EntryGridEditTest {
protected:
    EntryGridRulesTest() {
        // The base fixture has already opened the project, so the further chapter is written
        // through the session's open database.
        test::ChecklistBuilder b(*session.project.db);
        ausbau = b.add(technik, 4, aw::core::EntryCode::RatedChapter, QStringLiteral("1.4. Ausbau"));
        const qint64 speicher =
            b.add(ausbau, 1, aw::core::EntryCode::IncrementalFeature, QStringLiteral("1.4.1. Speicher"));
        const qint64 gehaeuseform =
            b.add(ausbau, 2, aw::core::EntryCode::AlternativeFeature, QStringLiteral("1.4.2. Bauform"));
        for (int i = 0; i < 4; ++i) {
            // 8 << i doubles at each step: 8, 16, 32 and 64 GB. Positions count from 1, hence i +
            // 1.
            stufen.push_back(
                b.add(speicher, i + 1, aw::core::EntryCode::RatedValue, QStringLiteral("%1 GB").arg(8 << i)));
        }
        for (const char* text : {"Tower", "Desktop", "Rack"}) {
            // The size before the insertion plus one gives the positions 1, 2 and 3.
            formen.push_back(b.add(gehaeuseform, static_cast<int>(formen.size()) + 1,
                                   aw::core::EntryCode::RatedValue, QString::fromUtf8(text)));
        }
        // The catalog was read into memory before the chapter existed. Without this second load
        // the new entries would be in the file but not known to the grid.
        EXPECT_EQ(workspace->catalog.intLadeKatalogInSpeicher(), 0);
    }
    QStringList values(const std::vector<qint64>& keys) {
        QStringList v;
        for (qint64 key : keys) {
            v << valueOf(key);
        }
        return v;
    }
    // Writes the stored values alone, without touching the labels in the cells. It sets up a
    // starting state that bypasses the rules a click would apply.
    void setAll(const std::vector<qint64>& keys, const QString& value) {
        for (qint64 key : keys) {
            grid->gridInfo()[static_cast<size_t>(rowOf(key))].value = value;
        }
    }

    qint64 ausbau = 0;
    std::vector<qint64> stufen;
    std::vector<qint64> formen;
};

} // namespace

TEST_F(EntryGridRulesTest, increasingAndAlternativeFeaturesFollowTheChosenValue) {
    enter(Mode::PerformanceEntry, alpha);
    ASSERT_EQ(show(k(ausbau)), 0);
    // before is given to all values of the feature, clicked is the index of the value clicked,
    // counted from 0, and after lists the resulting levels in order.
    struct Case {
        const char* name;
        const std::vector<qint64>* feature;
        const char* before;
        int clicked;
        int level;
        const char* after;
    } cases[] = {
        // Level 0 in the third value of an increasing feature: the values above follow.
        {"increasing 0", &stufen, "1", 2, 0, "0 0 0 1"},
        // Level 1 in the second: the values below follow.
        {"increasing 1", &stufen, "0", 1, 1, "0 1 1 1"},
        // Any level in an alternative feature sets the others to level 1.
        {"alternative 0", &formen, "0", 1, 0, "1 0 1"},
        {"alternative 1", &formen, "0", 1, 1, "1 1 1"},
    };
    for (const Case& c : cases) {
        setAll(*c.feature, QString::fromUtf8(c.before));
        // In the first case all four values start at 1 and the third is set to 0: the first two
        // follow and the fourth keeps its 1. Where one step of an increasing feature is met, the
        // smaller ones are met as well.
        ui.popupChoices = {c.level};
        EXPECT_FALSE(grid->grdAnf_ClickHelp(rowOf(c.feature->at(static_cast<size_t>(c.clicked))), 2).open);
        EXPECT_EQ(values(*c.feature).join(QLatin1Char(' ')), QString::fromUtf8(c.after)) << c.name;
    }
    // The second case changed this value without a click on its row, so its label must have been
    // redrawn along with its level.
    EXPECT_EQ(cells().text(rowOf(stufen[3]), 2), session.ratings.system(1).labels.at(1));
}

TEST_F(EntryGridRulesTest, theTextBoxMovesBetweenValueRows) {
    enter(Mode::RequirementEntry, soll);
    ASSERT_EQ(show(k(ausbau)), 0);
    const int first = rowOf(stufen[0]);
    const int last = rowOf(stufen[3]);
    const int nextFeatureValue = rowOf(formen[0]);
    // The second argument is the direction, 1 down and -1 up. The result is -1 where no value row
    // is left that way, as above the first value and below the last.
    EXPECT_EQ(grid->nextEntryRow(first, 1), first + 1);
    // The feature row between two features is skipped.
    EXPECT_EQ(grid->nextEntryRow(last, 1), nextFeatureValue);
    EXPECT_EQ(grid->nextEntryRow(nextFeatureValue, -1), last);
    EXPECT_EQ(grid->nextEntryRow(first, -1), -1);
    EXPECT_EQ(grid->nextEntryRow(rowOf(formen[2]), 1), -1);
}

TEST_F(EntryGridRulesTest, theRemarkColumnFollowsTheWidthOfTheGrid) {
    enter(Mode::RequirementEntry, soll);
    ASSERT_EQ(show(k(ausbau)), 0);
    const int row = rowOf(stufen[1]);
    const int other = rowOf(stufen[2]);
    const int remark = workspace->gridSettings.columnNumber;
    // Eleven words of five characters with their blanks: 5400 twips and a margin of 200.
    const QString text = QStringList(11, QStringLiteral("abcd")).join(QLatin1Char(' '));
    ASSERT_TRUE(grid->grdAnf_ClickHelp(row, remark).open);
    grid->cellTextTyped(text);
    // The row is fitted to the remark when editing ends, so that its height starts out right for
    // the present width.
    grid->cellEditingEnded();
    int used = 0;
    for (int c = 0; c < remark; ++c) {
        used += cells().colWidth(c);
    }
    // A row without a remark must not change its height however narrow the column becomes.
    const int otherHeight = cells().rowHeight(other);

    // 6000 and 5600 take the text and its margin on one line, while 5599 is one twip short and
    // needs two. At 3000 there is room for 28 characters: five words take 24, six would take 29,
    // so the words fall into 5, 5 and 1.
    struct {
        int gridWidth;
        int remarkWidth;
        int lines;
    } const cases[] = {
        {used + 500 + 6000, 6000, 1},
        // Five words to a line.
        {used + 500 + 3000, 3000, 3},
        // Narrower than the other columns: the remark column keeps its least width.
        {used - 2000, 3000, 3},
        {used + 500 + 5599, 5599, 2},
        {used + 500 + 5600, 5600, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gridWidth);
        grid->setGridWidth(c.gridWidth);
        EXPECT_EQ(cells().colWidth(remark), c.remarkWidth);
        EXPECT_EQ(cells().rowHeight(row), grid->rowHeightForLines(c.lines));
        EXPECT_EQ(cells().rowHeight(other), otherHeight);
    }

    // The evaluation's grid is not the profile's: its columns stay as they are.
    workspace->activeMode = Mode::Evaluation;
    grid->setGridWidth(used + 500 + 8000);
    EXPECT_EQ(cells().colWidth(remark), 5600);
}

TEST_F(EntryGridRulesTest, aLongRemarkRaisesItsRowWhenTheTextBoxIsLeft) {
    enter(Mode::RequirementEntry, soll);
    ASSERT_EQ(show(k(ausbau)), 0);
    const int row = rowOf(stufen[1]);
    const int remark = workspace->gridSettings.columnNumber;
    // The height for one line, which a short remark must not change.
    const int before = cells().rowHeight(row);
    ASSERT_TRUE(grid->grdAnf_ClickHelp(row, remark).open);
    grid->cellTextTyped(QStringLiteral("kurz"));
    EXPECT_FALSE(grid->cellEditingEnded());
    EXPECT_EQ(cells().rowHeight(row), before);

    // A lone carriage return counts as a line break here. The result true tells the caller that
    // the row became higher and that anything placed by row positions has to move.
    grid->cellTextTyped(QStringList(5, QStringLiteral("Zeile")).join(QLatin1Char('\r')));
    EXPECT_TRUE(grid->cellEditingEnded());
    EXPECT_EQ(cells().rowHeight(row), grid->rowHeightForLines(5));
    // Shorter again: the row keeps its height.
    grid->cellTextTyped(QStringLiteral("kurz"));
    EXPECT_FALSE(grid->cellEditingEnded());
    EXPECT_EQ(cells().rowHeight(row), grid->rowHeightForLines(5));
    // Forty lines stop at the highest row.
    grid->cellTextTyped(QStringList(40, QStringLiteral("Zeile")).join(QLatin1Char('\r')));
    // Still true, as the row grows from five lines to the limit, though not to the full height of
    // forty.
    EXPECT_TRUE(grid->cellEditingEnded());
    EXPECT_EQ(cells().rowHeight(row), EntryGrid::MaxRowHeight);
    // During an import rows do not grow.
    const int other = rowOf(stufen[2]);
    ASSERT_TRUE(grid->grdAnf_ClickHelp(other, remark).open);
    grid->cellTextTyped(QStringList(5, QStringLiteral("Zeile")).join(QLatin1Char('\r')));
    // The flag belongs to the session and is switched back at the end, as it changes how the grid
    // reacts to every edit.
    session.profileImportRunning = true;
    EXPECT_FALSE(grid->cellEditingEnded());
    session.profileImportRunning = false;
}

} // namespace aw::profiles

namespace aw::profiles {

namespace {

// Sends press and release straight to the widget, so the key has been handled when the call
// returns. The events carry no text, which suits keys that move or close but type nothing.
void pressKey(QWidget* widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace

TEST_F(EntryGridRulesTest, theTextBoxLiesOverTheCellAndWritesIntoIt) {
    useProjectSystem(QStringLiteral("0"));
    enter(Mode::PerformanceEntry, alpha);
    ASSERT_EQ(show(k(ausbau)), 0);
    // The view shows the same cells the grid writes to, through this model, so no copy has to be
    // kept up to date.
    ui::GridItemModel model(&workspace->grid);
    QTableView view;
    ui::bindGridView(&view, &model);
    view.resize(900, 500);
    // Declared after the view and the model, so the editor is destroyed before them.
    ui::EntryCellEditor editor(*workspace, *grid, &view);
    int rowMoves = 0;
    QObject::connect(&editor, &ui::EntryCellEditor::rowsChanged, [&] { ++rowMoves; });
    view.show();
    // Lets the view finish its layout; the cell rectangles compared below depend on it.
    QApplication::processEvents();
    QPlainTextEdit* box = editor.textBox();
    const int remark = workspace->gridSettings.columnNumber;

    // A remark: the box covers the cell, typing goes into the cell with the stored line breaks.
    const int first = rowOf(stufen[0]);
    editor.grdAnf_Click(first, remark);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->geometry(), view.visualRect(model.index(first, remark)));
    box->insertPlainText(QStringLiteral("schnell"));
    EXPECT_EQ(cells().text(first, remark), QStringLiteral("schnell"));
    box->insertPlainText(QStringLiteral("\nauch\ngut\nund\nleise"));
    // The box uses a single line feed, the cell CR LF as it is stored. The five lines also give
    // the row something to grow for.
    EXPECT_EQ(cells().text(first, remark), QStringLiteral("schnell\r\nauch\r\ngut\r\nund\r\nleise"));

    // Down moves the box to the next value row; the grown row moves the buttons.
    pressKey(box, Qt::Key_Down);
    // remarkRow and remarkColumn name the cell the text box is open on.
    EXPECT_EQ(grid->remarkRow, first + 1);
    EXPECT_EQ(box->geometry(), view.visualRect(model.index(first + 1, remark)));
    // The row grows as the box leaves it, not while the text is typed, and rowsChanged reports it
    // once.
    EXPECT_EQ(cells().rowHeight(first), grid->rowHeightForLines(5));
    EXPECT_EQ(rowMoves, 1);
    pressKey(box, Qt::Key_Up);
    EXPECT_EQ(grid->remarkRow, first);

    // Points: the text is selected; Enter moves on; too many points are cut to the maximum.
    ASSERT_EQ(show(k(rechner)), 0);
    EXPECT_FALSE(box->isVisible());
    const int cpu = rowOf(intel);
    editor.grdAnf_Click(cpu, 2);
    ASSERT_TRUE(box->isVisible());
    // With the old points selected the next input replaces them instead of being added to them.
    EXPECT_EQ(box->textCursor().selectedText(), cells().text(cpu, 2));
    box->insertPlainText(QStringLiteral("12"));
    // The box itself is corrected as well, so what the user sees matches the value kept.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("10"));
    EXPECT_EQ(valueOf(intel), QStringLiteral("10"));
    pressKey(box, Qt::Key_Return);
    // Return goes down one value row and stays in the same column.
    EXPECT_EQ(grid->remarkRow, rowOf(amd));
    EXPECT_EQ(grid->remarkColumn, 2);

    // Escape closes the box; a new chapter never shows it.
    pressKey(box, Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    editor.grdAnf_Click(rowOf(amd), remark);
    EXPECT_TRUE(box->isVisible());
    ASSERT_EQ(show(k(ausbau)), 0);
    EXPECT_FALSE(box->isVisible());
}

} // namespace aw::profiles

namespace aw::profiles {

TEST_F(EntryGridRulesTest, typingIsUndoneAndRedoneCellByCell) {
    useProjectSystem(QStringLiteral("0"));
    workspace->setHandler(Mode::PerformanceEntry, grid.get());
    enter(Mode::PerformanceEntry, alpha);
    ASSERT_EQ(show(k(rechner)), 0);
    std::vector<EntryGrid::EditRequest> opened;
    // Records the requests the grid makes when it wants a text box opened or closed. The test
    // needs no widget for this.
    grid->openEditor = [&](const EntryGrid::EditRequest& r) { opened.push_back(r); };
    workspace::UndoHistory& undo = workspace->undo;
    const int remark = workspace->gridSettings.columnNumber;
    const int cpu = rowOf(intel);
    const int other = rowOf(amd);
    const QString before = cells().text(cpu, remark);

    // The keystrokes that follow each other in one cell make one step.
    ASSERT_TRUE(grid->grdAnf_ClickHelp(cpu, remark).open);
    grid->cellTextTyped(QStringLiteral("s"));
    grid->cellTextTyped(QStringLiteral("sc"));
    // Two keystrokes, one step: a change directly following another in the same cell is joined to
    // it.
    EXPECT_EQ(undo.position(), 1);
    EXPECT_EQ(undo.undoCaption(), QStringLiteral("&Rückgängig: Eingabe"));
    // Points typed into another row, then the first cell again: a step each.
    ASSERT_TRUE(grid->grdAnf_ClickHelp(other, 2).open);
    grid->cellTextTyped(QStringLiteral("7"));
    EXPECT_EQ(valueOf(amd), QStringLiteral("7"));
    ASSERT_TRUE(grid->grdAnf_ClickHelp(cpu, remark).open);
    grid->cellTextTyped(QStringLiteral("sc!"));
    // Returning to the first cell starts a new step, because the points typed in the other row lie
    // between. The history is then "sc", "7" and "sc!".
    EXPECT_EQ(undo.position(), 3);

    // The argument is the direction: 0 takes a step back, 1 goes forward.
    workspace->undoOrRedo(0);
    EXPECT_EQ(cells().text(cpu, remark), QStringLiteral("sc"));
    workspace->undoOrRedo(0);
    // Points restore the value and the shown text together, here to the 0 the row had before.
    EXPECT_EQ(valueOf(amd), QStringLiteral("0"));
    EXPECT_EQ(cells().text(other, 2), QStringLiteral("0"));
    EXPECT_EQ(undo.redoCaption(), QStringLiteral("&Wiederholen: Eingabe"));
    ASSERT_FALSE(opened.empty());
    // Undo asks for the box on the cell it has changed, so the user is led to the place of the
    // change.
    EXPECT_EQ(opened.back().row, other);
    EXPECT_TRUE(opened.back().open);
    workspace->undoOrRedo(0);
    EXPECT_EQ(cells().text(cpu, remark), before);
    EXPECT_EQ(opened.back().row, cpu);
    EXPECT_EQ(opened.back().col, remark);
    EXPECT_FALSE(undo.undoEnabled());

    // Forward again: each cell comes back as it was after its change.
    workspace->undoOrRedo(1);
    EXPECT_EQ(cells().text(cpu, remark), QStringLiteral("sc"));
    EXPECT_EQ(valueOf(amd), QStringLiteral("0"));
    workspace->undoOrRedo(1);
    EXPECT_EQ(valueOf(amd), QStringLiteral("7"));
    workspace->undoOrRedo(1);
    EXPECT_EQ(cells().text(cpu, remark), QStringLiteral("sc!"));
    EXPECT_FALSE(undo.redoEnabled());

    // A new change after an undo ends the redo; another chapter empties the history.
    workspace->undoOrRedo(0);
    EXPECT_TRUE(undo.redoEnabled());
    grid->cellTextTyped(QStringLiteral("5"));
    EXPECT_FALSE(undo.redoEnabled());
    // The steps refer to rows of the grid that is now gone, so they must not outlive the chapter.
    workspace->showNode(&node(k(ausbau)));
    EXPECT_FALSE(undo.undoEnabled());
    EXPECT_FALSE(undo.redoEnabled());
}

} // namespace aw::profiles

namespace aw::profiles {

namespace {

// A row as the user sees it and the program keeps it: value, then text, picture and text colour of
// every cell after the number.
QStringList rowState(const EntryGrid& grid, const workspace::GridModel& cells, int row) {
    // The hidden value goes in beside the visible parts, so comparing two states also finds an
    // undo that restores one side and forgets the other.
    QStringList state{grid.getmstrGridInfo(1, row)};
    for (int c = 1; c < cells.cols(); ++c) {
        state << cells.text(row, c) << cells.picture(row, c) << QString::number(cells.foreColor(row, c));
    }
    return state;
}

} // namespace

TEST_F(EntryGridEditTest, everyChangeOfTheGridIsAnUndoStep) {
    workspace->setHandler(Mode::RequirementEntry, grid.get());
    workspace->setHandler(Mode::PerformanceEntry, grid.get());
    std::vector<EntryGrid::EditRequest> opened;
    grid->openEditor = [&](const EntryGrid::EditRequest& r) { opened.push_back(r); };
    // One kind of change and what is expected of it. rows lists the entries the change touches,
    // prepare brings the grid into the starting state, and change makes the edit to be undone.
    struct Case {
        const char* name;
        const char* system;
        int mode;
        std::vector<qint64> rows;
        std::function<void()> prepare;
        std::function<void()> change;
        // Values of the rows before and after the change, and whether undo opens the text box again.
        QStringList before;
        QStringList after;
        bool reopens;
    } cases[] = {
        {"weight click",
         "2",
         Mode::RequirementEntry,
         {amd},
         [] {},
         [&] { EXPECT_FALSE(grid->grdAnf_ClickHelp(rowOf(amd), 4).open); },
         {"0"},
         {"2"},
         false},
        {"level from the pop-up menu",
         "2",
         Mode::PerformanceEntry,
         {intern, extern_},
         [&] {
             // Puts extern to "ja" beforehand. The click on intern then changes two rows, and a
             // single undo has to bring back both.
             ui.popupChoices = {0};
             grid->grdAnf_ClickHelp(rowOf(extern_), 2);
         },
         [&] {
             ui.popupChoices = {0};
             EXPECT_FALSE(grid->grdAnf_ClickHelp(rowOf(intern), 2).open);
         },
         {"1", "0"},
         {"0", "1"},
         false},
        {"level that opens the remark",
         "2",
         Mode::PerformanceEntry,
         {amd},
         [] {},
         [&] {
             ui.popupChoices = {1};
             // The change opens the remark box, but the step undone is the choice of a level, so
             // undo does not open the box again.
             EXPECT_TRUE(grid->grdAnf_ClickHelp(rowOf(amd), 2).open);
         },
         {"2"},
         {"1"},
         false},
        {"level by key",
         "2",
         Mode::PerformanceEntry,
         {amd},
         [] {},
         [&] {
             // Digits count the labels from 1, so this key picks level 0, "ja".
             const auto request = grid->grdAnf_KeyPressHelp(rowOf(amd), 2, QLatin1Char('1'));
             ASSERT_TRUE(request.has_value());
             EXPECT_FALSE(request->open);
         },
         {"2"},
         {"0"},
         false},
        {"typed points",
         "0",
         Mode::PerformanceEntry,
         {amd},
         [] {},
         [&] {
             ASSERT_TRUE(grid->grdAnf_ClickHelp(rowOf(amd), 2).open);
             grid->cellTextTyped(QStringLiteral("7"));
         },
         {"0"},
         {"7"},
         true},
        {"typed remark",
         "2",
         Mode::PerformanceEntry,
         {amd},
         [] {},
         [&] {
             // A remark does not change the level, so before and after are the same here; the
             // difference shows up in the compared row states.
             ASSERT_TRUE(grid->grdAnf_ClickHelp(rowOf(amd), 3).open);
             grid->cellTextTyped(QStringLiteral("geprüft"));
         },
         {"2"},
         {"2"},
         true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the stored profiles.
        workspace->setDataChanged(false);
        useProjectSystem(QString::fromUtf8(c.system));
        enter(c.mode, c.mode == Mode::RequirementEntry ? soll : alpha);
        ASSERT_EQ(show(k(rechner)), 0);
        c.prepare();
        // Drops the steps made by prepare, so that the history holds the tested change alone and
        // is empty after one undo.
        workspace->undo.UndoClear();
        // Reads the grid anew at each call, so the same lambda serves before the change, after it,
        // and after undo and redo.
        const auto states = [&] {
            std::vector<QStringList> s;
            for (qint64 key : c.rows) {
                s.push_back(rowState(*grid, cells(), rowOf(key)));
            }
            return s;
        };
        const auto values = [&] {
            QStringList v;
            for (qint64 key : c.rows) {
                v << valueOf(key);
            }
            return v;
        };
        const std::vector<QStringList> before = states();
        EXPECT_EQ(values(), c.before);

        c.change();
        const std::vector<QStringList> after = states();
        EXPECT_EQ(values(), c.after);
        EXPECT_NE(after, before);
        EXPECT_EQ(workspace->undo.undoCaption(), QStringLiteral("&Rückgängig: Eingabe"));

        opened.clear();
        workspace->undoOrRedo(0);
        EXPECT_EQ(states(), before);
        EXPECT_EQ(values(), c.before);
        EXPECT_EQ(workspace->undo.redoCaption(), QStringLiteral("&Wiederholen: Eingabe"));
        EXPECT_FALSE(workspace->undo.undoEnabled());
        // One request is made in any case. Its open flag says whether the text box belongs on the
        // cell, as after typing, or not, as after a click or a key.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened.back().open, c.reopens);

        workspace->undoOrRedo(1);
        EXPECT_EQ(states(), after);
        EXPECT_EQ(values(), c.after);
        EXPECT_FALSE(workspace->undo.redoEnabled());
        // Redo changes the profile again, so it has to count as unsaved.
        EXPECT_TRUE(workspace->dataChanged());
    }
}

TEST_F(EntryGridEditTest, aChangeAfterAnUndoLeavesNothingStaleToRedo) {
    workspace->setHandler(Mode::RequirementEntry, grid.get());
    enter(Mode::RequirementEntry, soll);
    ASSERT_EQ(show(k(rechner)), 0);
    const int row = rowOf(amd);
    // The column that shows the tick, or -1 if none does. Weight w is expected in column 2 + w.
    const auto tickedColumn = [&] {
        for (int c = 2; c <= 6; ++c) {
            if (cells().picture(row, c) == QStringLiteral("checked")) {
                return c;
            }
        }
        return -1;
    };
    grid->grdAnf_ClickHelp(row, 3); // weight 1
    grid->grdAnf_ClickHelp(row, 4); // weight 2
    workspace->undoOrRedo(0);
    EXPECT_EQ(valueOf(amd), QStringLiteral("1"));
    EXPECT_TRUE(workspace->undo.redoEnabled());

    // A new change: weight 4. Redoing the weight 2 is no longer possible.
    grid->grdAnf_ClickHelp(row, 6);
    EXPECT_FALSE(workspace->undo.redoEnabled());
    // With nothing to redo the call has no effect. The old step must not bring back the weight 2.
    workspace->undoOrRedo(1);
    EXPECT_EQ(valueOf(amd), QStringLiteral("4"));
    EXPECT_EQ(tickedColumn(), 6);

    // Back goes to the state before the new change, forward to the state after it.
    workspace->undoOrRedo(0);
    EXPECT_EQ(valueOf(amd), QStringLiteral("1"));
    EXPECT_EQ(tickedColumn(), 3);
    // Undo restores the colour together with the tick; both follow from the weight.
    EXPECT_EQ(cells().foreColor(row, 1), session.project.optionColours[1]);
    workspace->undoOrRedo(1);
    EXPECT_EQ(valueOf(amd), QStringLiteral("4"));
    EXPECT_EQ(tickedColumn(), 6);
    EXPECT_EQ(cells().foreColor(row, 1), session.project.optionColours[4]);
    EXPECT_FALSE(workspace->undo.redoEnabled());

    // All the way back: the weight the profile had.
    workspace->undoOrRedo(0);
    // Two steps are enough, from 4 to 1 and from 1 to 0, since the weight 2 went when the new
    // change was made.
    workspace->undoOrRedo(0);
    EXPECT_EQ(valueOf(amd), QStringLiteral("0"));
    EXPECT_EQ(tickedColumn(), 2);
    EXPECT_FALSE(workspace->undo.undoEnabled());
    // Clicking the weight a row has already is no change.
    grid->grdAnf_ClickHelp(row, 2);
    // A real change would have emptied the redo steps. That the caption still offers one shows
    // that the click was not recorded.
    EXPECT_EQ(workspace->undo.redoCaption(), QStringLiteral("&Wiederholen: Eingabe"));
}

TEST(LevelOfCharacterTest, digitsAndFirstLettersPickLevels) {
    const QStringList restricted{QStringLiteral("ja"), QStringLiteral("ja, mit Einschränkung"),
                                 QStringLiteral("nein")};
    const QStringList plusMinus{QStringLiteral("++"), QStringLiteral("+"), QStringLiteral("-"),
                                QStringLiteral("--")};
    const QStringList marks{QStringLiteral("1 sehr gut"),     QStringLiteral("2 gut"),
                            QStringLiteral("3 befriedigend"), QStringLiteral("4 ausreichend"),
                            QStringLiteral("5 mangelhaft"),   QStringLiteral("6 ungenügend")};
    const QStringList own{QStringLiteral("gut"), QStringLiteral(" mittel"), QStringLiteral("schlecht")};
    // current is the level the cell has before the key. The search for a letter starts after it
    // and goes round: with ja, ja mit Einschränkung and nein, a j at level 0 gives 1, at level 1
    // it comes back to 0, and at 2 it gives 0 as well. A current level of -1 or one past the end
    // is allowed.
    struct Case {
        const QStringList* labels;
        char16_t typed;
        int current;
        int level;
    } cases[] = {
        // Digits count from 1; beyond the last level and 0 pick nothing.
        {&restricted, u'1', 2, 0},
        {&restricted, u'3', 0, 2},
        {&restricted, u'4', 0, -1},
        {&restricted, u'0', 0, -1},
        {&marks, u'6', 0, 5},
        {&marks, u'7', 0, -1},
        // First letters in either case; the same letter again goes on to the next such label.
        {&restricted, u'n', 0, 2},
        {&restricted, u'N', 0, 2},
        {&restricted, u'j', 2, 0},
        {&restricted, u'j', 0, 1},
        {&restricted, u'J', 1, 0},
        {&restricted, u'j', -1, 0},
        {&plusMinus, u'+', 0, 1},
        {&plusMinus, u'+', 1, 0},
        {&plusMinus, u'+', 3, 0},
        {&plusMinus, u'-', 0, 2},
        {&plusMinus, u'-', 2, 3},
        {&plusMinus, u'-', 3, 2},
        // Leading blanks of a label do not count.
        {&own, u'm', 0, 1},
        {&own, u'S', 1, 2},
        {&own, u'g', 5, 0},
        // Letters no label begins with, and blanks, pick nothing.
        {&restricted, u'x', 0, -1},
        {&marks, u's', 0, -1},
        {&restricted, u' ', 0, -1},
    };
    // Digits go by position and letters by the first character of a label. For the marks an s
    // therefore finds nothing, as "1 sehr gut" begins with a digit.
    for (const Case& c : cases) {
        EXPECT_EQ(levelOfCharacter(*c.labels, QChar(c.typed), c.current), c.level)
            << c.labels->join(QLatin1Char('|')).toStdString() << " '" << QString(QChar(c.typed)).toStdString()
            << "' after " << c.current;
    }
}

TEST_F(EntryGridEditTest, keysPickLevelsOnlyInValueCellsRatedByLevels) {
    enter(Mode::PerformanceEntry, alpha);
    ASSERT_EQ(show(k(rechner)), 0);
    // "ja / nein mit Einschränkung" for the processor, "ja / nein" for the case.
    EXPECT_EQ(grid->levelOfKey(rowOf(amd), QLatin1Char('n')), 2);
    EXPECT_EQ(grid->levelOfKey(rowOf(vorhanden), QLatin1Char('n')), 1);
    EXPECT_EQ(grid->levelOfKey(rowOf(vorhanden), QLatin1Char('3')), -1);
    EXPECT_EQ(grid->levelOfKey(rowOf(notiz), QLatin1Char('1')), -1);
    EXPECT_EQ(grid->levelOfKey(rowOf(amd) - 2, QLatin1Char('1')), -1);

    // The remark column, text values and feature rows take no levels.
    EXPECT_FALSE(grid->grdAnf_KeyPressHelp(rowOf(amd), 3, QLatin1Char('1')).has_value());
    EXPECT_FALSE(grid->grdAnf_KeyPressHelp(rowOf(notiz), 2, QLatin1Char('1')).has_value());
    EXPECT_FALSE(grid->grdAnf_KeyPressHelp(rowOf(amd) - 2, 2, QLatin1Char('1')).has_value());
    // A character that picks nothing changes nothing.
    const auto none = grid->grdAnf_KeyPressHelp(rowOf(amd), 2, QLatin1Char('x'));
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->open);
    EXPECT_EQ(valueOf(amd), QStringLiteral("2"));
    EXPECT_FALSE(workspace->undo.undoEnabled());

    // An alternative feature stays exclusive; level 1 of "ja / nein mit Einschränkung" opens the remark.
    ASSERT_TRUE(grid->grdAnf_KeyPressHelp(rowOf(extern_), 2, QLatin1Char('j')).has_value());
    EXPECT_EQ(valueOf(extern_), QStringLiteral("0"));
    EXPECT_EQ(valueOf(intern), QStringLiteral("1"));
    EXPECT_EQ(cells().text(rowOf(extern_), 2), QStringLiteral("ja"));
    const auto remark = grid->grdAnf_KeyPressHelp(rowOf(amd), 2, QLatin1Char('2'));
    ASSERT_TRUE(remark.has_value());
    EXPECT_TRUE(remark->open);
    EXPECT_EQ(remark->col, 3);
    EXPECT_EQ(valueOf(amd), QStringLiteral("1"));
    EXPECT_EQ(cells().text(rowOf(amd), 2), QStringLiteral("ja, mit Einschränkung"));
    EXPECT_TRUE(workspace->dataChanged());
    EXPECT_TRUE(ui.popups.empty());

    // Points are typed, not picked.
    useProjectSystem(QStringLiteral("0"));
    enter(Mode::PerformanceEntry, alpha);
    ASSERT_EQ(show(k(rechner)), 0);
    EXPECT_EQ(grid->levelOfKey(rowOf(amd), QLatin1Char('1')), -1);
    // With points a digit is the start of a number and not a choice, so the key is left to the
    // text box, which isTextCell allows for this cell.
    EXPECT_FALSE(grid->grdAnf_KeyPressHelp(rowOf(amd), 2, QLatin1Char('1')).has_value());
    EXPECT_TRUE(grid->isTextCell(rowOf(amd), 2));
    EXPECT_TRUE(grid->isTextCell(rowOf(amd), 3));
    EXPECT_FALSE(grid->isTextCell(rowOf(notiz), 2));
}

// In requirement entry a digit 1 to 5 or the first letter of a weight label sets the weight of the
// row, as a click on the weight's column does: tick, colour and one undo step.
TEST_F(EntryGridEditTest, keysSetTheWeightInRequirementEntry) {
    enter(Mode::RequirementEntry, soll);
    ASSERT_EQ(show(k(rechner)), 0);
    const int row = rowOf(amd);
    // Digits count from 1, so key 5 sets weight 4 in column 6. Letters go by the first letter of
    // the weight's label, in either case. The cases run on one row, each starting from the weight
    // the last one set.
    struct Case {
        char key;
        int column; // of the weight the row has then
        const char* weight;
    } cases[] = {{'1', 2, "0"}, {'5', 6, "4"}, {'n', 3, "1"}, {'w', 4, "2"},
                 {'s', 5, "3"}, {'m', 6, "4"}, {'U', 2, "0"}, {'3', 4, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // On whichever weight cell of the row.
        const auto request = grid->grdAnf_KeyPressHelp(row, c.column == 3 ? 6 : 3, QLatin1Char(c.key));
        ASSERT_TRUE(request.has_value());
        EXPECT_FALSE(request->open);
        EXPECT_EQ(valueOf(amd), QString::fromLatin1(c.weight));
        for (int column = 2; column <= 6; ++column) {
            EXPECT_EQ(cells().picture(row, column),
                      column == c.column ? QStringLiteral("checked") : QStringLiteral("unchecked"));
        }
        EXPECT_EQ(cells().foreColor(row, 1),
                  session.project.optionColours[static_cast<size_t>(c.column - 2)]);
    }
    EXPECT_TRUE(workspace->undo.undoEnabled());
    // A digit beyond the weights, another letter, the remark column and a feature row set nothing.
    const auto none = grid->grdAnf_KeyPressHelp(row, 3, QLatin1Char('6'));
    ASSERT_TRUE(none.has_value());
    // Key 6 has no weight to go with it. The row keeps the weight of the last case.
    EXPECT_EQ(valueOf(amd), QString::fromLatin1(cases[std::size(cases) - 1].weight));
    EXPECT_FALSE(grid->grdAnf_KeyPressHelp(row, 7, QLatin1Char('1')).has_value());
    EXPECT_FALSE(grid->grdAnf_KeyPressHelp(row - 2, 3, QLatin1Char('1')).has_value());
}

namespace {

// Unlike pressKey it passes the character as well. Widgets take typed text from the event's text
// and not from the key code, so a letter without it would type nothing.
void typeKey(QWidget* widget, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

} // namespace

TEST_F(EntryGridEditTest, keysAndTheRightButtonAnswerOnTheGrid) {
    workspace->setHandler(Mode::PerformanceEntry, grid.get());
    enter(Mode::PerformanceEntry, alpha);
    ASSERT_EQ(show(k(rechner)), 0);
    ui::GridItemModel model(&workspace->grid);
    QTableView view;
    ui::bindGridView(&view, &model);
    view.resize(900, 500);
    ui::EntryCellEditor editor(*workspace, *grid, &view);
    // Joins grid and editor, so that a request made by the grid really opens or closes the box.
    grid->openEditor = [&editor](const EntryGrid::EditRequest& request) { editor.open(request); };
    view.show();
    QApplication::processEvents();
    QPlainTextEdit* box = editor.textBox();
    // The current cell as row and column, to see where the keyboard stands after each action.
    const auto current = [&] {
        return std::make_pair(view.currentIndex().row(), view.currentIndex().column());
    };

    // A digit or a first letter sets the level of the current value cell at once.
    view.setCurrentIndex(model.index(rowOf(amd), 2));
    // AMD stands at "nein". The first label is level 0, and the cell changes without a text box or
    // a menu.
    typeKey(&view, Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(valueOf(amd), QStringLiteral("0"));
    EXPECT_EQ(cells().text(rowOf(amd), 2), QStringLiteral("ja"));
    typeKey(&view, Qt::Key_N, QStringLiteral("n"));
    EXPECT_EQ(valueOf(amd), QStringLiteral("2"));
    EXPECT_EQ(cells().text(rowOf(amd), 2), QStringLiteral("nein"));
    EXPECT_FALSE(box->isVisible());
    // "ja, mit Einschränkung" opens the remark, as the pop-up menu does; Escape closes it again.
    typeKey(&view, Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(valueOf(amd), QStringLiteral("1"));
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(grid->remarkColumn, 3);
    typeKey(box, Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    // The level was picked in column 2, but the remark was opened in column 3, and that is where
    // the keyboard stays.
    EXPECT_EQ(current(), std::make_pair(rowOf(amd), 3));
    EXPECT_TRUE(ui.popups.empty());

    // Up and Down pass over feature rows and stop at the last value.
    view.setCurrentIndex(model.index(rowOf(notiz), 2));
    typeKey(&view, Qt::Key_Down);
    EXPECT_EQ(current(), std::make_pair(rowOf(vorhanden), 2));
    typeKey(&view, Qt::Key_Up);
    EXPECT_EQ(current(), std::make_pair(rowOf(notiz), 2));
    view.setCurrentIndex(model.index(rowOf(leise), 2));
    typeKey(&view, Qt::Key_Down);
    // There is no value row further down, so the current cell does not move.
    EXPECT_EQ(current(), std::make_pair(rowOf(leise), 2));

    // Space, F2 and the right button open the pop-up menu of the row's system.
    const struct {
        const char* name;
        std::function<void()> ask;
        int chosen;
        const char* value;
    } openers[] = {
        {"Space", [&] { typeKey(&view, Qt::Key_Space, QStringLiteral(" ")); }, 0, "0"},
        {"F2", [&] { typeKey(&view, Qt::Key_F2); }, 1, "1"},
        {"right button",
         [&] {
             // The current cell is put on another row first, so the check after the click shows
             // that the menu belongs to the row under the pointer.
             view.setCurrentIndex(model.index(rowOf(intel), 2));
             const QPoint at = view.visualRect(model.index(rowOf(vorhanden), 2)).center();
             // The event goes to the viewport, whose coordinates visualRect uses, and not to the
             // view around it.
             QContextMenuEvent click(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
             QApplication::sendEvent(view.viewport(), &click);
         },
         0, "0"},
    };
    for (const auto& o : openers) {
        SCOPED_TRACE(o.name);
        view.setCurrentIndex(model.index(rowOf(vorhanden), 2));
        // Emptied for each round, as exactly one menu is expected from each way of asking.
        ui.popups.clear();
        ui.popupChoices = {o.chosen};
        o.ask();
        ASSERT_EQ(ui.popups.size(), 1u);
        EXPECT_EQ(ui.popups.back(), session.ratings.system(1).menuLabels);
        EXPECT_EQ(valueOf(vorhanden), QString::fromUtf8(o.value));
        EXPECT_EQ(current(), std::make_pair(rowOf(vorhanden), 2));
    }
    // The right button on a remark is no click; on a text value nothing is picked.
    ui.popups.clear();
    const QPoint remark = view.visualRect(model.index(rowOf(vorhanden), 3)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, remark, view.viewport()->mapToGlobal(remark));
    QApplication::sendEvent(view.viewport(), &click);
    EXPECT_FALSE(box->isVisible());
    const QString textValue = valueOf(notiz);
    view.setCurrentIndex(model.index(rowOf(notiz), 2));
    typeKey(&view, Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(valueOf(notiz), textValue);
    EXPECT_EQ(cells().text(rowOf(notiz), 2), QStringLiteral(" "));
    EXPECT_TRUE(ui.popups.empty());

    // Typing on a remark starts the text box with the character.
    view.setCurrentIndex(model.index(rowOf(intel), 3));
    typeKey(&view, Qt::Key_X, QStringLiteral("x"));
    ASSERT_TRUE(box->isVisible());
    // The character is added to the end of the stored remark and does not replace it, unlike
    // points, where the old text is selected.
    EXPECT_EQ(cells().text(rowOf(intel), 3), QStringLiteral("teilweisex"));
    typeKey(box, Qt::Key_Escape);

    // Ctrl+Z in the text box goes to the program's history.
    view.setCurrentIndex(model.index(rowOf(intel), 3));
    // Typed after the box was closed and opened again, so this character is a step apart from the
    // x before it.
    typeKey(&view, Qt::Key_Y, QStringLiteral("y"));
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(cells().text(rowOf(intel), 3), QStringLiteral("teilweisexy"));
    // The text box has an undo of its own. The key must reach the program's history instead, which
    // takes back the y in the cell and in the box and leaves the x of the earlier step.
    QKeyEvent undoKey(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QApplication::sendEvent(box, &undoKey);
    EXPECT_EQ(cells().text(rowOf(intel), 3), QStringLiteral("teilweisex"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("teilweisex"));
}

} // namespace aw::profiles
