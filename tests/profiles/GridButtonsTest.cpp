/*
 * Checks how buttons for explanations and links are laid out over the remark column of a grid, and
 * what a click on them yields. The first tests use no widgets: hand-made row geometry and one
 * explanation string per row go in, and tagged buttons with twips positions come out. The tag, a
 * letter plus the row number, is what a later click resolves against the same strings. The last
 * fixture builds a real project and table view and follows the same path through pixels, click
 * callbacks and the removal of the buttons.
 */
#include "profiles/GridButtons.h"

#include "AppFixture.h"
#include "ChecklistBuilder.h"
#include "core/EntryCodes.h"
#include "profiles/EntryGrid.h"
#include "profiles/ui/GridButtonOverlay.h"
#include "session/ProjectOpener.h"
#include "workspace/Mode.h"
#include "workspace/Workspace.h"
#include "workspace/ui/GridItemModel.h"

#include <QApplication>
#include <QTableView>
#include <QToolButton>

#include <cstdlib>
#include <memory>

namespace aw::profiles {

namespace {

// Separates the fields of an entry. The entries below hold the explanation, an empty field, then
// pairs of description and target: "Takt", two separators, "Datenblatt", a separator and
// "/doc/a.pdf" give one explanation and one link.
const QString tr = QStringLiteral("[<TR>]");

// Rows of 300 twips one below the other, the header 600 high; the remark column starts at 9000.
GridViewGeometry rowsFrom(int first, int last) {
    // Tops count from the first row shown, not from row 0: rows 0 to 2 lie at 0, 600 and 900,
    // while rows 1 to 2 lie at 0 and 300. Eight column lefts make 7 the highest usable column
    // index.
    GridViewGeometry g;
    g.columnLefts = {0, 500, 5000, 6000, 7000, 8000, 8500, 9000};
    int top = 0;
    for (int r = first; r <= last; ++r) {
        const int height = r == 0 ? 600 : 300;
        g.rows.push_back({r, top, height});
        top += height;
    }
    return g;
}

class GridButtonsTest : public test::AppFixture {
protected:
    // The base class is constructed first, so its ui already exists here. Messages raised during
    // layout are read back from ui.messages.
    GridButtons buttons{ui};
};

} // namespace

TEST_F(GridButtonsTest, theChapterButtonIsCentredInTheHeaderRow) {
    // The index in the list is the grid row, so the empty string stands for row 1 and leaves it
    // without a button.
    const std::vector<QString> explanations{QStringLiteral("Kapitelhinweis"), QString(),
                                            QStringLiteral("Merkmal")};
    const std::vector<GridButton> placed =
        buttons.PositionAllcmdButton(explanations, workspace::Mode::RequirementEntry, 7, rowsFrom(0, 2));
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].tag, QStringLiteral("E0"));
    EXPECT_EQ(placed[0].picture, QStringLiteral("explanation"));
    EXPECT_EQ(placed[0].toolTip, QStringLiteral("Erläuterung"));
    EXPECT_EQ(placed[0].left, 9000);
    // A button is 255 twips high, and integer division gives (600 - 255) / 2 = 172.
    EXPECT_EQ(placed[0].top, (600 - 255) / 2);
    // Other rows keep their buttons at the top of the cell.
    EXPECT_EQ(placed[1].tag, QStringLiteral("E2"));
    EXPECT_EQ(placed[1].left, 9000);
    EXPECT_EQ(placed[1].top, 900);
    EXPECT_TRUE(ui.messages.isEmpty());

    // A header lower than a button keeps it at its top; a scrolled grid lays out the rows shown.
    GridViewGeometry low = rowsFrom(0, 2);
    // Centring alone would give (200 - 255) / 2 = -27, which lies above the row; the expected top
    // is clamped to 0. The tops of the rows below stay at 600 and 900.
    low.rows[0].height = 200;
    EXPECT_EQ(buttons.PositionAllcmdButton(explanations, workspace::Mode::RequirementEntry, 7, low)[0].top,
              0);
    // The header is not among the rows shown, so its explanation gets no button although the list
    // still holds it. Tags keep the real row number: the button is E2, not one counted from the
    // first visible row.
    const std::vector<GridButton> scrolled =
        buttons.PositionAllcmdButton(explanations, workspace::Mode::RequirementEntry, 7, rowsFrom(1, 2));
    ASSERT_EQ(scrolled.size(), 1u);
    EXPECT_EQ(scrolled[0].tag, QStringLiteral("E2"));
}

TEST_F(GridButtonsTest, buttonsFollowTheModeAndTheContent) {
    const QString both =
        QStringLiteral("Takt") + tr + tr + QStringLiteral("Datenblatt") + tr + QStringLiteral("/doc/a.pdf");
    const QString linksOnly = tr + tr + QStringLiteral("Handbuch") + tr + QStringLiteral("/doc/h.pdf");
    // Row 1 has links only and row 3 has both, so the modes can be told apart by which of the two
    // kinds they drop.
    const std::vector<QString> explanations{QString(), linksOnly, QString(), both};

    struct Expect {
        QString tag;
        QString picture;
        QString toolTip;
        int left;
    };
    // Requirement entry and checklist show both kinds, the performance modes only explanations,
    // and the last two modes nothing. In row 3 the link stands one button width right of the
    // explanation, 9000 + 255 = 9255; without an explanation, as in row 1, it takes the first
    // place itself. The checklist shifts everything by 50 twips, hence 9050 and 9305.
    const struct {
        int mode;
        std::vector<Expect> placed;
    } cases[] = {
        {workspace::Mode::RequirementEntry,
         {{QStringLiteral("L1"), QStringLiteral("link"), QStringLiteral("Handbuch"), 9000},
          {QStringLiteral("E3"), QStringLiteral("explanation"), QStringLiteral("Erläuterung"), 9000},
          {QStringLiteral("L3"), QStringLiteral("link"), QStringLiteral("Datenblatt"), 9255}}},
        {workspace::Mode::Checklist,
         {{QStringLiteral("L1"), QStringLiteral("link"), QStringLiteral("Handbuch"), 9050},
          {QStringLiteral("E3"), QStringLiteral("explanation"), QStringLiteral("Erläuterung"), 9050},
          {QStringLiteral("L3"), QStringLiteral("link"), QStringLiteral("Datenblatt"), 9305}}},
        {workspace::Mode::PerformanceEntry,
         {{QStringLiteral("E3"), QStringLiteral("explanation"), QStringLiteral("Erläuterung"), 9000}}},
        {workspace::Mode::PerformanceView,
         {{QStringLiteral("E3"), QStringLiteral("explanation"), QStringLiteral("Erläuterung"), 9000}}},
        {workspace::Mode::Evaluation, {}},
        {workspace::Mode::Contacts, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Checklist management has its remark in column 2.
        GridViewGeometry view = rowsFrom(0, 3);
        if (c.mode == workspace::Mode::Checklist) {
            view.columnLefts = {0, 500, 9000};
        }
        const std::vector<GridButton> placed = buttons.PositionAllcmdButton(
            explanations, c.mode, c.mode == workspace::Mode::Checklist ? 2 : 7, view);
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same counter.
        ASSERT_EQ(placed.size(), c.placed.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].tag, c.placed[i].tag);
            EXPECT_EQ(placed[i].picture, c.placed[i].picture);
            EXPECT_EQ(placed[i].toolTip, c.placed[i].toolTip);
            EXPECT_EQ(placed[i].left, c.placed[i].left);
        }
    }
}

TEST_F(GridButtonsTest, linkToolTipsNameDescriptionsOrTargets) {
    // Descriptions that are present are joined with a comma and links without one are left out.
    // Only when no link has a description does the target stand in, and with several such targets
    // the general word "Links" is used.
    const struct {
        QString entry;
        QString toolTip;
    } cases[] = {
        {tr + tr + QStringLiteral("Handbuch") + tr + QStringLiteral("/doc/h.pdf"),
         QStringLiteral("Handbuch")},
        {tr + tr + QStringLiteral("A") + tr + QStringLiteral("/a") + tr + QStringLiteral("B") + tr +
             QStringLiteral("/b"),
         QStringLiteral("A, B")},
        {tr + tr + tr + QStringLiteral("/doc/h.pdf"), QStringLiteral("/doc/h.pdf")},
        {tr + tr + tr + QStringLiteral("/a") + tr + tr + QStringLiteral("/b"), QStringLiteral("Links")},
        {tr + tr + QStringLiteral("A") + tr + QStringLiteral("/a") + tr + tr + QStringLiteral("/b"),
         QStringLiteral("A")},
    };
    for (const auto& c : cases) {
        // Row 0 is left empty so that the single button expected belongs to row 1.
        const std::vector<GridButton> placed = buttons.PositionAllcmdButton(
            {QString(), c.entry}, workspace::Mode::RequirementEntry, 7, rowsFrom(0, 1));
        ASSERT_EQ(placed.size(), 1u) << c.entry.toStdString();
        EXPECT_EQ(placed[0].tag, QStringLiteral("L1"));
        EXPECT_EQ(placed[0].toolTip, c.toolTip) << c.entry.toStdString();
    }
    // An explanation item alone and a link list without anything in it give no link button.
    EXPECT_EQ(buttons
                  .PositionAllcmdButton({QString(), QStringLiteral("Nur Text")},
                                        workspace::Mode::RequirementEntry, 7, rowsFrom(0, 1))
                  .size(),
              1u);
    // Two separators alone split into three empty fields, so there is neither an explanation nor a
    // link to show.
    EXPECT_TRUE(
        buttons
            .PositionAllcmdButton({QString(), tr + tr}, workspace::Mode::RequirementEntry, 7, rowsFrom(0, 1))
            .empty());
}

TEST_F(GridButtonsTest, rowsBeyondTheTableEndTheLayout) {
    const std::vector<QString> explanations{QString(), QStringLiteral("a"), QString()};
    // The view offers rows 0 to 9 but the list ends at row 2; the surplus rows must be skipped
    // without reading past its end.
    const std::vector<GridButton> placed =
        buttons.PositionAllcmdButton(explanations, workspace::Mode::RequirementEntry, 7, rowsFrom(0, 9));
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].tag, QStringLiteral("E1"));
    EXPECT_TRUE(
        buttons.PositionAllcmdButton({}, workspace::Mode::RequirementEntry, 7, rowsFrom(0, 3)).empty());
    // Column 8 has no left position, since the geometry ends at index 7, so nothing can be placed
    // even though row 1 has an explanation.
    EXPECT_TRUE(
        buttons.PositionAllcmdButton(explanations, workspace::Mode::RequirementEntry, 8, rowsFrom(0, 3))
            .empty());
}

TEST_F(GridButtonsTest, moreThanFiftyButtonsGiveAMessage) {
    // Thirty rows with explanation and link need sixty buttons.
    std::vector<QString> explanations(1);
    for (int r = 1; r <= 30; ++r) {
        explanations.push_back(QStringLiteral("E") + tr + tr + QStringLiteral("D") + tr +
                               QStringLiteral("/t"));
    }
    const std::vector<GridButton> placed =
        buttons.PositionAllcmdButton(explanations, workspace::Mode::RequirementEntry, 7, rowsFrom(0, 30));
    ASSERT_EQ(placed.size(), 50u);
    // Each row takes two places, explanation before link, so the fiftieth button is the link of
    // row 25. Rows 26 to 30 get none.
    EXPECT_EQ(placed.back().tag, QStringLiteral("L25"));
    // Comparing the whole list also proves that the message comes once per layout, not once for
    // each of the ten buttons left out.
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral(
                               "Mehr als 49 Erläuterungen oder Links auf diesem Bildschirmausschnitt")});
}

TEST_F(GridButtonsTest, aClickOpensTheExplanationOrTheLinks) {
    const QString both = QStringLiteral("Takt") + tr + tr + QStringLiteral("Datenblatt") + tr +
                         QStringLiteral("/doc/a.pdf") + tr + tr + QStringLiteral("/doc/b.pdf");
    const std::vector<QString> explanations{QStringLiteral("Kapitel"), both, QString()};

    // The click needs no layout: the letter of the tag selects explanation or links, and the
    // number selects the entry in the list.
    GridButtonAction a = GridButtons::cmdButtom_Click(explanations, QStringLiteral("E1"));
    EXPECT_EQ(a.kind, GridButtonAction::Kind::Explanation);
    EXPECT_EQ(a.row, 1);
    EXPECT_EQ(a.text, QStringLiteral("Takt"));

    a = GridButtons::cmdButtom_Click(explanations, QStringLiteral("L1"));
    EXPECT_EQ(a.kind, GridButtonAction::Kind::Links);
    // Each link becomes one line of description, arrow and target. A link without a description
    // keeps the arrow, so the target can still be found behind it.
    EXPECT_EQ(a.links,
              (QStringList{QStringLiteral("Datenblatt-->/doc/a.pdf"), QStringLiteral("-->/doc/b.pdf")}));

    a = GridButtons::cmdButtom_Click(explanations, QStringLiteral("E0"));
    EXPECT_EQ(a.text, QStringLiteral("Kapitel"));

    // These tags lack a valid number, name an unknown letter, or point to a row that is empty or
    // beyond the list. They must yield no action instead of an index error.
    for (const QString& tag : {QStringLiteral("E"), QStringLiteral(""), QStringLiteral("E2"),
                               QStringLiteral("E9"), QStringLiteral("X1"), QStringLiteral("Ex")}) {
        EXPECT_EQ(GridButtons::cmdButtom_Click(explanations, tag).kind, GridButtonAction::Kind::None)
            << tag.toStdString();
    }
}

TEST_F(GridButtonsTest, printableExplanationsCarryTheirStatus) {
    const QString note =
        QStringLiteral("Zu dieser Frage/ diesem Merkmal sind weiterführende Dokumente vorhanden");
    const std::vector<QString> explanations{
        QStringLiteral("Nur Erklärung"),
        tr + tr + QStringLiteral("D") + tr + QStringLiteral("/t"),
        QStringLiteral("Erklärung") + tr + tr + QStringLiteral("D") + tr + QStringLiteral("/t"),
        QString(),
    };
    // The status is 1 for an explanation, 2 for links and 3 for both, where a dashed line parts
    // the text from the note. For an empty or absent row the status passed in, here 7, survives
    // while the text is still cleared.
    const struct {
        int row;
        int status;
        QString text;
    } cases[] = {
        {0, 1, QStringLiteral("Nur Erklärung")},
        {1, 2, note},
        {2, 3, QStringLiteral("Erklärung\n------------------------\n") + note},
        {3, 7, QString()},
        {9, 7, QString()},
    };
    for (const auto& c : cases) {
        // A non-empty start value shows that the text really is overwritten, even where the result
        // is empty.
        QString text = QStringLiteral("alt");
        int status = 7;
        EXPECT_EQ(GridButtons::intGetErlauterungen(explanations, c.row, text, status), c.status) << c.row;
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(text, c.text) << c.row;
    }
}

// The buttons over a real grid view, built for a chapter whose feature has an explanation and a
// link.
class GridButtonOverlayTest : public test::AppFixture {
protected:
    GridButtonOverlayTest() {
        openParameters();
        session.project.path = env.makeProject(QStringLiteral("buttons.awx"));
        {
            // The handle and the builder live only in this block, so both are gone before the
            // session opens the catalogue below.
            auto db = store::Database::open(session.project.path, false, false);
            test::ChecklistBuilder b(*db);
            chapter = b.add(0, 1, aw::core::EntryCode::RatedChapter, QStringLiteral("1. Kapitel"),
                            QStringLiteral("Kapitelhinweis"));
            const qint64 feature =
                b.add(chapter, 1, aw::core::EntryCode::StandardFeature, QStringLiteral("1.1. Merkmal"),
                      QStringLiteral("Takt") + tr + tr + QStringLiteral("Datenblatt") + tr +
                          QStringLiteral("/doc/a.pdf"));
            b.add(feature, 1, aw::core::EntryCode::RatedValue, QStringLiteral("Wert"));
            profile = b.requirementProfile(QStringLiteral("Soll"));
        }
        workspace = std::make_unique<workspace::Workspace>(session);
        // EXPECT is used because the ASSERT macros contain a return statement that a constructor
        // does not allow.
        EXPECT_EQ(session::KatalogOeffnen(session), 0);
        grid = std::make_unique<EntryGrid>(session, *workspace);
        model = std::make_unique<ui::GridItemModel>(&workspace->grid);
        view = std::make_unique<QTableView>();
        ui::bindGridView(view.get(), model.get());
        view->resize(900, 400);
        overlay = new ui::GridButtonOverlay(session, *workspace, *grid, view.get());
    }

    std::vector<QToolButton*> shown() const {
        std::vector<QToolButton*> v;
        for (QToolButton* b : overlay->buttons()) {
            // Asks for the button's own state. isVisible() would also be false while the view
            // itself is not shown, and the check for no buttons before the first layout would then
            // prove nothing.
            if (!b->isHidden()) {
                v.push_back(b);
            }
        }
        return v;
    }

    qint64 chapter = 0;
    qint64 profile = 0;
    // Members are destroyed in reverse order: the view goes before its model, and the model and
    // the grid go before the workspace they were built on.
    std::unique_ptr<workspace::Workspace> workspace;
    std::unique_ptr<EntryGrid> grid;
    std::unique_ptr<ui::GridItemModel> model;
    std::unique_ptr<QTableView> view;
    ui::GridButtonOverlay* overlay = nullptr;
};

TEST_F(GridButtonOverlayTest, buttonsSitAtTheRemarkColumnAndOpenTheirContent) {
    // All buttons exist from the start and are only hidden; their number equals the layout's limit
    // of 50.
    EXPECT_EQ(overlay->buttons().size(), 50u);
    EXPECT_TRUE(shown().empty());

    workspace->presetProfile = {profile, QStringLiteral("Soll")};
    // The mode must have started before the node lookup below, whose result is dereferenced
    // unchecked. ASSERT ends the test first if the start fails.
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::RequirementEntry), 0);
    ASSERT_EQ(
        grid->inttreAnf_NodeClickErfassung(*workspace->tree.find(QStringLiteral("K%1").arg(chapter)), 0), 0);
    view->show();
    // Lets Qt finish showing and laying out the view, so that the column and row positions read
    // afterwards are settled.
    QApplication::processEvents();
    overlay->PositionAllcmdButton();

    const std::vector<QToolButton*> b = shown();
    // The chapter's explanation, then the feature's explanation and link. The value row was added
    // without a text and gets no button.
    ASSERT_EQ(b.size(), 3u);
    const int remarkLeft = view->columnViewportPosition(7);
    for (QToolButton* button : b) {
        EXPECT_EQ(button->parentWidget(), view->viewport());
    }
    // One pixel of tolerance allows for rounding in the positions.
    EXPECT_LE(std::abs(b[0]->x() - remarkLeft), 1);
    EXPECT_EQ(b[0]->toolTip(), QStringLiteral("Erläuterung"));
    EXPECT_GT(b[0]->y(), 0);
    EXPECT_LE(std::abs(b[1]->y() - view->rowViewportPosition(1)), 1);
    EXPECT_EQ(b[2]->toolTip(), QStringLiteral("Datenblatt"));
    EXPECT_GT(b[2]->x(), b[1]->x());

    QString explanation;
    QRect where;
    QStringList links;
    // Both callbacks capture locals by reference, so no click may reach the overlay after this
    // test body has ended.
    overlay->showExplanation = [&](const QString& text, const QRect& rect) {
        explanation = text;
        where = rect;
    };
    overlay->openLinks = [&](const QStringList& lines) { links = lines; };
    b[1]->click();
    EXPECT_EQ(explanation, QStringLiteral("Takt"));
    // The rectangle describes the remark cell, not the button: it has the width of the column and
    // starts at the cell's corner in screen coordinates.
    EXPECT_EQ(where.width(), view->columnWidth(7));
    EXPECT_EQ(where.topLeft(),
              view->viewport()->mapToGlobal(QPoint(remarkLeft, view->rowViewportPosition(1))));
    b[2]->click();
    EXPECT_EQ(links, QStringList{QStringLiteral("Datenblatt-->/doc/a.pdf")});

    // A click on a node without a table takes the buttons away.
    grid->resetClick();
    // A new layout pass has to hide the buttons of the pass before, not merely place new ones.
    overlay->PositionAllcmdButton();
    EXPECT_TRUE(shown().empty());
}

} // namespace aw::profiles
