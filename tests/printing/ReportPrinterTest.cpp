/*
 * Prints single chapters, whole profiles and evaluations from a copy of the demo project and
 * checks the texts, links, tags and outline of the resulting document. The fixture connects the
 * entry grid, checklist editor, analysis and printer to one session and workspace. A test enters a
 * mode, selects a node or runs an evaluation, and prints only then, because the output follows
 * from the state of the workspace. A refused or cancelled print returns a null document, and
 * messages are collected in ui. Many expected titles and counts rest on the content of the demo
 * project.
 */
#include "printing/ReportPrinter.h"

#include "AppFixture.h"
#include "catalog/ChecklistEditor.h"
#include "evaluation/ComparisonAnalysis.h"
#include "printing/ReportDocument.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileStore.h"
#include "session/ProjectOpener.h"
#include "workspace/Mode.h"
#include "workspace/NodeTree.h"
#include "workspace/Workspace.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QSet>

#include <memory>
#include <set>

namespace aw::printing {

namespace {

namespace Mode = workspace::Mode;
using workspace::TreeNode;

const QString Caption = QStringLiteral("Auswahlwerk - Demo");

// The texts of a page's text operations, in the order drawn.
QStringList pageTexts(const ReportDocument& doc, int page) {
    QStringList texts;
    for (const DrawOp& op : doc.page(page).ops) {
        if (op.kind == DrawOp::Kind::Text) {
            texts << op.text;
        }
    }
    return texts;
}

// The demo project of the installation data, opened with the entry grid and the analysis wired as
// the program wires them.
class ReportPrinterTest : public test::AppFixture {
protected:
    ReportPrinterTest() {
        openParameters();
        const QString folder = env.path(QStringLiteral("Projekte"));
        // Tests change the project database, so they work on a copy. The folder must exist first,
        // since QFile::copy() creates none, and the copy is then given write permission for the
        // owner.
        QDir().mkpath(folder);
        session.project.path = folder + QStringLiteral("/Demo-Auswahl.awx");
        QFile::copy(test::TestEnvironment::shareFolder() + QStringLiteral("/Demo-Auswahl.awx"),
                    session.project.path);
        QFile(session.project.path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        workspace = std::make_unique<workspace::Workspace>(session);
        entryGrid = std::make_unique<profiles::EntryGrid>(session, *workspace,
                                                          std::make_shared<profiles::FixedTextMeasure>());
        entryGrid->setGridWidth(15000);
        for (int mode : {Mode::RequirementEntry, Mode::PerformanceEntry, Mode::PerformanceView}) {
            workspace->setHandler(mode, entryGrid.get());
        }
        editor = std::make_unique<catalog::ChecklistEditor>(session, *workspace);
        editor->showPreview = [this](TreeNode& node) { entryGrid->inttreAnf_NodeClickErfassung(node, 0); };
        analysis = std::make_unique<evaluation::ComparisonAnalysis>(
            session, *workspace, std::make_shared<profiles::FixedTextMeasure>());
        // The callback captures this and not a copy of the set, so vendors that a test inserts
        // later count as selected.
        analysis->isSelected = [this](qint64 key) { return vendors.contains(key); };
        // EXPECT and not ASSERT, because a fatal GoogleTest assertion returns from the function
        // and cannot be used in a constructor.
        EXPECT_EQ(session::KatalogOeffnen(session), 0);
        printer = std::make_unique<ReportPrinter>(session, *workspace);
        printer->explanations = [this] { return &entryGrid->rowExplanations(); };
    }

    void enter(int mode, qint64 profile) {
        const workspace::ProfileChoice choice{profile, QStringLiteral("Profil")};
        // The profile is supplied both as a preset and as the answer of the selection hook, so
        // either way leads to the same choice. The hook holds its own copy because it outlives
        // this call. A failing ASSERT leaves only this helper; the calling test goes on.
        workspace->presetProfile = choice;
        workspace->hooks.chooseProfile = [choice](workspace::ProfileRequest) { return choice; };
        ASSERT_EQ(workspace->AnforderungsprofilDoIt(mode), 0);
    }
    void click(const QString& key) {
        TreeNode* node = workspace->tree.find(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        // The node is selected as well as shown, so that the tree's selection and the displayed
        // content agree before a print.
        workspace->tree.select(node);
        workspace->showNode(node);
    }
    std::unique_ptr<ReportDocument> print() { return printer->TabelleDrucken(Caption); }

    // Members are destroyed in reverse order of declaration. The workspace stands first so that it
    // outlives the grid, editor, analysis and printer that were built on it.
    std::unique_ptr<workspace::Workspace> workspace;
    std::unique_ptr<profiles::EntryGrid> entryGrid;
    std::unique_ptr<catalog::ChecklistEditor> editor;
    std::unique_ptr<evaluation::ComparisonAnalysis> analysis;
    std::unique_ptr<ReportPrinter> printer;
    QSet<qint64> vendors;
};

} // namespace

TEST_F(ReportPrinterTest, refusalsShowTheirMessageAndPrintNothing) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString message;
    };
    // The cases share one fixture and run in this order. "no mode" has to come first, since
    // nothing leaves the evaluation mode again once enter() has been called.
    const std::vector<Case> cases = {
        {"no mode", [] {}, QStringLiteral("Es ist keine Erfassung oder Auswertung aktiv.")},
        {"symbols",
         [this] {
             enter(Mode::Evaluation, 1);
             workspace->viewTab[0] = 1;
         },
         QStringLiteral(
             "Die Auswertung mit Grafiken oder Symbolen kann nicht ausgedruckt werden.\nBitte wählen "
             "Sie zum Ausdruck die Tabellendarstellung.")},
        {"evaluation without table",
         [this] {
             enter(Mode::Evaluation, 1);
             // The table view is chosen here, but no analysis has run, so there is no table to
             // print.
             workspace->viewTab[0] = 2;
         },
         QStringLiteral("Bitte selektieren Sie zuvor, welche Auswertung Sie drucken möchten.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        c.prepare();
        EXPECT_EQ(print(), nullptr);
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages.front(), c.message);
    }
}

TEST_F(ReportPrinterTest, checklistManagementPrintsOnlyFromThePreview) {
    // A feature without values, below the first chapter.
    session.projectDb()
        .prepare(
            "INSERT INTO Katalog (ToKeyKatalog, KatReihenfolge, KatTyp, KatBezeichnung) VALUES (2, 99, 9, "
            "'Merkmal ohne Ausprägungen')")
        .exec();
    // The id is read straight after the insert, before another insert could change it. The
    // catalogue is then opened again so that the tree contains the new feature.
    const QString bareFeature = QLatin1Char('K') + QString::number(session.projectDb().lastInsertId());
    ASSERT_EQ(session::KatalogOeffnen(session), 0);
    enter(Mode::Checklist, 0);
    workspace->viewTab[1] = 1;
    TreeNode* feature = workspace->tree.find(QStringLiteral("K3"));
    // This guards the premise: if the first child of K3 had children of its own, K3 would be a
    // chapter of chapters, which does print, as the next test shows with K1.
    ASSERT_TRUE(feature && feature->child() && !feature->child()->hasChildren());
    // A feature with its values, a value and a feature without values: none is a chapter of chapters
    // nor an empty chapter, and none prints.
    for (const QString& key : {QStringLiteral("K3"), feature->child()->key, bareFeature}) {
        SCOPED_TRACE(key.toStdString());
        ui.messages.clear();
        click(key);
        EXPECT_EQ(print(), nullptr);
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages.front(),
                  QStringLiteral("Das Drucken aus der Checklisten - Verwaltung ist nicht möglich, "
                                 "bitte wählen Sie zuerst eine Checklisten - Vorschau"));
    }
}

// A chapter of chapters printed from checklist management opens with its contents, as it does
// from a profile.
TEST_F(ReportPrinterTest, aChapterOfChaptersPrintsItsContentsFromChecklistManagement) {
    enter(Mode::Checklist, 0);
    click(QStringLiteral("K1"));
    ASSERT_TRUE(workspace->tree.find(QStringLiteral("K1"))->child()->hasChildren());
    const std::unique_ptr<ReportDocument> doc = print();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(doc->page(0).header, QStringLiteral("|Inhaltsverzeichnis|"));
    EXPECT_TRUE(pageTexts(*doc, 0).contains(QStringLiteral("1.1. Stammdaten")));
    EXPECT_TRUE(doc->findTag(QStringLiteral("H1|1|1.1. Stammdaten")));
}

TEST_F(ReportPrinterTest, aSingleChapterPrintsItsTableWithFootersAndNoContents) {
    enter(Mode::RequirementEntry, 1);
    click(QStringLiteral("K2"));
    // Frame 0 holds the table of a single chapter. The root node activates another frame, and
    // printing from there covers the whole profile.
    ASSERT_EQ(workspace->activeFrame, 0);
    const std::unique_ptr<ReportDocument> doc = print();
    ASSERT_NE(doc, nullptr);
    ASSERT_GE(doc->pageCount(), 1);
    // findTag() matches beginnings, so "H" would find a chapter tag of any level.
    EXPECT_FALSE(doc->findTag(QStringLiteral("H")));
    const QString printed =
        QStringLiteral("Gedruckt am ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yy"));
    for (int i = 0; i < doc->pageCount(); ++i) {
        const QStringList texts = pageTexts(*doc, i);
        EXPECT_TRUE(texts.contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(doc->pageCount()))) << i;
        EXPECT_TRUE(texts.contains(printed)) << i;
        // The second header line gives the path from the profile through the parent chapter to the
        // printed one, and continuation pages repeat it.
        EXPECT_EQ(doc->page(i).header, QStringLiteral("|%1\nAnforderungsprofil - Profil - 1. "
                                                      "Kontaktverwaltung - 1.1. Stammdaten|")
                                           .arg(Caption));
    }
    const QStringList first = pageTexts(*doc, 0);
    // The weight labels stand upright and whole over their narrow columns.
    for (const char* label : {"unwichtig", "nice to have", "wichtig", "sehr wichtig", "muss (KO)"}) {
        const auto op = std::find_if(doc->page(0).ops.begin(), doc->page(0).ops.end(), [&](const DrawOp& o) {
            return o.kind == DrawOp::Kind::Text && o.text == QString::fromUtf8(label);
        });
        ASSERT_NE(op, doc->page(0).ops.end()) << label;
        EXPECT_EQ(op->rotation, 90) << label;
        const QFontMetricsF metrics(doc->fonts()[static_cast<size_t>(op->font)]);
        // The rectangle is measured on the page: the label's length has to fit its height, while
        // the width stays that of the narrow column.
        EXPECT_GE(op->rect.height(), metrics.horizontalAdvance(op->text)) << label;
        EXPECT_LE(op->rect.width(), 400) << label;
    }
    EXPECT_TRUE(first.contains(QStringLiteral("Bemerkung")));
}

TEST_F(ReportPrinterTest, theWholeProfilePrintsChaptersWithContentsInFront) {
    enter(Mode::RequirementEntry, 1);
    TreeNode* root = workspace->tree.firstNode();
    ASSERT_NE(root, nullptr);
    workspace->tree.select(root);
    workspace->showNode(root);
    ASSERT_NE(workspace->activeFrame, 0);
    const std::unique_ptr<ReportDocument> doc = print();
    ASSERT_NE(doc, nullptr);

    // The contents come first: its pages carry the header "Inhaltsverzeichnis" and no footer.
    ASSERT_EQ(doc->page(0).header, QStringLiteral("|Inhaltsverzeichnis|"));
    int tocPages = 0;
    // The contents are recognised by their page header and counted, so the checks below hold for
    // other lengths too. tocPages is then also the index of the first page behind them.
    while (tocPages < doc->pageCount() &&
           doc->page(tocPages).header == QStringLiteral("|Inhaltsverzeichnis|")) {
        ++tocPages;
    }
    const int contentPages = doc->pageCount() - tocPages;
    const QStringList toc = pageTexts(*doc, 0);
    EXPECT_FALSE(toc.join(QLatin1Char(' ')).contains(QStringLiteral("Seite 1 von")));
    // Page numbers in the footer leave out the contents: with one contents page and ten pages in
    // all, index 1 reads "Seite 1 von 9".
    EXPECT_TRUE(pageTexts(*doc, tocPages).contains(QStringLiteral("Seite 1 von %1").arg(contentPages)));

    // "1. Kontaktverwaltung" opens the contents as a parent chapter, "1.1. Stammdaten" below it,
    // further in; each line leads to the page of its chapter.
    const auto lineOf = [&](const QString& text) -> const DrawOp* {
        // Only the contents pages are searched, so a chapter title elsewhere in the document
        // cannot be taken for its line.
        for (int p = 0; p < tocPages; ++p) {
            for (const DrawOp& op : doc->page(p).ops) {
                if (op.kind == DrawOp::Kind::Text && op.text == text) {
                    return &op;
                }
            }
        }
        return nullptr;
    };
    const DrawOp* parent = lineOf(QStringLiteral("1. Kontaktverwaltung"));
    const DrawOp* chapter = lineOf(QStringLiteral("1.1. Stammdaten"));
    const DrawOp* later = lineOf(QStringLiteral("8.2. Rechte der Betroffenen"));
    ASSERT_TRUE(parent && chapter && later);
    EXPECT_LT(parent->rect.left(), chapter->rect.left());
    EXPECT_LT(parent->rect.top(), chapter->rect.top());

    const auto tag = doc->findTag(QStringLiteral("H1|1|"));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->tag, QStringLiteral("H1|1|1.1. Stammdaten"));
    EXPECT_EQ(tag->page, tocPages);
    // Tags and outline count levels in opposite directions. The printed chapter is H1 and its
    // parent H2 in the tags, whereas the outline gives the parent level 1 and the chapter level 2.
    EXPECT_TRUE(doc->findTag(QStringLiteral("H2|1|1. Kontaktverwaltung")));
    const auto last = doc->findTag(QStringLiteral("H1|"));
    bool linked = false;
    for (const PageLink& link : doc->page(0).links) {
        // A link belongs to a line when its area covers the middle of the line's text.
        linked = linked || (link.rect.contains(chapter->rect.center()) && link.targetPage == tag->page);
    }
    EXPECT_TRUE(linked);

    // The page numbers of both levels stand right-aligned in one column, and the 31 lines keep to
    // one page.
    EXPECT_EQ(tocPages, 1);
    std::set<int> numberEdges;
    for (const DrawOp& op : doc->page(0).ops) {
        bool number = false;
        // toInt() succeeds only when the whole text is a number, which leaves out titles such as
        // "1.1. Stammdaten". A single right edge in the set then means that both levels share one
        // column.
        op.text.toInt(&number);
        if (op.kind == DrawOp::Kind::Text && number) {
            numberEdges.insert(op.rect.right());
        }
    }
    EXPECT_EQ(numberEdges.size(), 1u);

    // The outline nests the printed chapters below their parents.
    const std::vector<OutlineEntry>& outline = doc->outline();
    ASSERT_GE(outline.size(), 2u);
    EXPECT_EQ(outline[0].title, QStringLiteral("1. Kontaktverwaltung"));
    EXPECT_EQ(outline[0].level, 1);
    EXPECT_EQ(outline[1].title, QStringLiteral("1.1. Stammdaten"));
    EXPECT_EQ(outline[1].level, 2);
    EXPECT_EQ(outline[1].page, tocPages);
}

TEST_F(ReportPrinterTest, cancellingTheProgressPrintsNothingAndShowsTheStartNodeAgain) {
    enter(Mode::RequirementEntry, 1);
    TreeNode* root = workspace->tree.firstNode();
    ASSERT_NE(root, nullptr);
    workspace->tree.select(root);
    workspace->showNode(root);
    // Cancels at the first progress report, while printing is under way. Cancelling is no failure,
    // so neither a message nor an error may appear, and the tree must end on the node where
    // printing began.
    ui.onProgress = [this](int) { session.progress.cancel(); };
    EXPECT_EQ(print(), nullptr);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(workspace->tree.selected(), root);
    EXPECT_FALSE(session.progress.visible());
}

// The evaluation table takes the width of the page; a vendor's whole name wraps at its blanks in
// its column, and the caption band stands over the columns as laid out.
TEST_F(ReportPrinterTest, anEvaluationUsesThePageAndPrintsWholeNames) {
    const QString longName = QStringLiteral("Kundaro Basis mit Kundenkartenverwaltung und Bonusprogramm");
    // The name is changed before the analysis runs, so that the table is built with the long one.
    session.projectDb()
        .prepare("UPDATE AnbieterBezeichnung SET AnbBezeichnung=?1 WHERE KeyAnbieterBez=5")
        .bind(1, longName)
        .exec();
    for (const profiles::ProfileEntry& e : profiles::ProfileStore::list(
             session.projectDb(), profiles::ProfileSource::performance(profiles::VendorProfile))) {
        vendors.insert(e.key);
    }
    printer->columnTitle = [this](int column) { return analysis->columnTitle(column); };
    enter(Mode::Evaluation, 1);
    workspace->viewTab[0] = 2;
    ASSERT_EQ(analysis->run({QStringLiteral("X1"), false, [this](qint64 k) { return vendors.contains(k); }}),
              0);
    const std::unique_ptr<ReportDocument> doc = print();
    ASSERT_NE(doc, nullptr);
    const QStringList texts = pageTexts(*doc, 0);
    // The cell holds the name followed by two line breaks, and the comparison has to include them.
    EXPECT_TRUE(texts.contains(longName + QStringLiteral("\n\n")))
        << texts.join(QLatin1Char('|')).toStdString();
    const QRect area = doc->printableArea();
    int right = 0;
    for (const DrawOp& op : doc->page(0).ops) {
        if (op.kind == DrawOp::Kind::Box) {
            // QRect::right() is left + width - 1. For a vertical rule of width 0 at x = 11000 that
            // gives 10999, the same as for an area from 1000 with width 10000, so the two can be
            // compared directly.
            right = std::max(right, op.rect.right());
        }
    }
    EXPECT_EQ(right, area.right());
    // The name's longest word fits its column.
    const auto name = std::find_if(doc->page(0).ops.begin(), doc->page(0).ops.end(), [&](const DrawOp& op) {
        return op.text == longName + QStringLiteral("\n\n");
    });
    ASSERT_NE(name, doc->page(0).ops.end());
    const QFontMetricsF metrics(doc->fonts()[static_cast<size_t>(name->font)]);
    EXPECT_GE(name->rect.width(), metrics.horizontalAdvance(QStringLiteral("Kundenkartenverwaltung")));
    // There is one "Punktzahl" for each of the five vendors in the demo project.
    EXPECT_EQ(texts.count(QStringLiteral("Punktzahl")), 5);
}

TEST_F(ReportPrinterTest, seventeenProfilesPrintInBlocksOfEightWithTheirOwnCaptionBands) {
    store::Database& db = session.projectDb();
    for (int i = 0; i < 12; ++i) {
        // The five vendors of the demo project and these twelve, numbered 6 to 17, make 17 = 8 + 8
        // + 1: two full blocks and one with a single profile.
        profiles::ProfileStore::create(db, profiles::ProfileSource::performance(profiles::VendorProfile),
                                       QStringLiteral("Anbieter %1").arg(i + 6));
    }
    for (const profiles::ProfileEntry& e :
         profiles::ProfileStore::list(db, profiles::ProfileSource::performance(profiles::VendorProfile))) {
        vendors.insert(e.key);
    }
    ASSERT_EQ(vendors.size(), 17);
    enter(Mode::Evaluation, 1);
    workspace->viewTab[0] = 2;
    ASSERT_EQ(analysis->run({QStringLiteral("X2"), false, [this](qint64 k) { return vendors.contains(k); }}),
              0);
    ASSERT_EQ(workspace->activeFrame, 0);
    const std::unique_ptr<ReportDocument> doc = print();
    ASSERT_NE(doc, nullptr);

    // Count the "Punktzahl" boxes and the vendor names per page: each page belongs to one block.
    std::vector<int> boxes;
    for (int p = 0; p < doc->pageCount(); ++p) {
        boxes.push_back(static_cast<int>(pageTexts(*doc, p).count(QStringLiteral("Punktzahl"))));
    }
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), 8);
    EXPECT_EQ(boxes.back(), 1);
    int changes = 0;
    for (size_t i = 1; i < boxes.size(); ++i) {
        EXPECT_TRUE(boxes[i] == 8 || boxes[i] == 1) << i;
        // The first two blocks both show 8 boxes, so the only change is the step from 8 to 1. A
        // second change would mean that pages of different blocks are mixed.
        changes += boxes[i] != boxes[i - 1] ? 1 : 0;
    }
    EXPECT_EQ(changes, 1);
    for (int p = 0; p < doc->pageCount(); ++p) {
        const QStringList texts = pageTexts(*doc, p);
        EXPECT_TRUE(texts.contains(QStringLiteral("Nr.")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Ebene/Merkmal/Frage")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Max")));
    }
    // The blocks hold every profile once: eight, eight and the last one.
    const auto profileNames = [&](int page) {
        QSet<QString> names;
        for (const QString& t : pageTexts(*doc, page)) {
            // Names are recognised by their two trailing line breaks. The caption "Anbieter" ends
            // the same way and is left out by comparing the whole text, so "Anbieter 6" still
            // counts.
            if (t.endsWith(QStringLiteral("\n\n")) && t != QStringLiteral("Anbieter\n\n")) {
                names.insert(t);
            }
        }
        return names;
    };
    QSet<QString> all;
    for (int p = 0; p < doc->pageCount(); ++p) {
        // A page must show as many different names as score boxes. The union then covers what the
        // counts cannot tell: if the first block were printed twice in place of the second, every
        // page would pass, but only 8 + 1 = 9 names would be collected.
        EXPECT_EQ(profileNames(p).size(), boxes[static_cast<size_t>(p)]) << p;
        all.unite(profileNames(p));
    }
    EXPECT_EQ(all.size(), 17);
}

} // namespace aw::printing
