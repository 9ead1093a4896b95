/*
 * Turns the workspace's grid into a paginated report document. A print run starts in
 * TabelleDrucken, which prints either the one grid on show or the subtree below the selected node;
 * there it selects and shows node after node, so that the grid holds the chapter to be copied
 * next. For each table the run records tags and the page header, defines the columns, copies the
 * rows and lays the table out, in that order, because each step builds on the one before. A Job
 * carries the document, the table under construction and the counters through these steps. The
 * closing step adds contents, footers and caption bands, and has to come last because it needs the
 * final number of content pages.
 */
#include "printing/ReportPrinter.h"

#include "base/Guard.h"
#include "core/EntryCodes.h"
#include "core/Weights.h"
#include "desktop/Icons.h"
#include "profiles/GridButtons.h"
#include "session/ProjectSession.h"
#include "workspace/GridModel.h"
#include "workspace/Mode.h"
#include "workspace/NodeTree.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QDate>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace aw::printing {

using workspace::GridModel;
using workspace::TreeNode;
namespace Mode = workspace::Mode;

// Names under which DruckenBeginn defines the paragraph styles; applyStyle and drawText look the
// styles up by these names.
const QString ReportPrinter::Heading = QStringLiteral("Ueberschrift");
const QString ReportPrinter::Data = QStringLiteral("Daten");
const QString ReportPrinter::TocMain = QStringLiteral("InhaltsverzeichnisHaupt");
const QString ReportPrinter::TocSub = QStringLiteral("InhaltsverzeichnisUnter");
const QString ReportPrinter::Footer = QStringLiteral("Fusszeile");

namespace {

// The tab of the evaluation views that shows the table.
constexpr int TableTab = 2;

// Header rows print in HeaderGrey, those of the evaluation in LightGrey. Silver stands in for dark
// row colours and fills the caption bands.
const QColor HeaderGrey(153, 153, 153);
const QColor LightGrey(224, 224, 224);
const QColor Silver(192, 192, 192);

// The label a header picture of the grid stands for.
QString headerLabel(const QString& picture) {
    // Built once, on the first call. The keys are the picture names the grid reports for its
    // header cells.
    static const QHash<QString, QString> labels = {
        {desktop::weightIconName(0), core::weightLabel(0)},
        {desktop::weightIconName(1), core::weightLabel(1)},
        {desktop::weightIconName(2), core::weightLabel(2)},
        {desktop::weightIconName(3), core::weightLabel(3)},
        {desktop::weightIconName(4), core::weightLabel(4)},
        {QStringLiteral("janein-1"), QStringLiteral("Bewertung")},
        {QStringLiteral("janein-2"), QStringLiteral("Bewertungshinweis")},
        {QStringLiteral("janein-3"), QStringLiteral("ja / nein")},
        {QStringLiteral("janein-4"), QStringLiteral("Bewertung")},
    };
    // A picture without an entry yields an empty string, so its header cell stays empty instead of
    // holding two blanks. The blanks around a known label are trimmed again where KopfzeileDef
    // sets labels upright.
    const QString label = labels.value(picture);
    return label.isEmpty() ? QString() : QLatin1Char(' ') + label + QLatin1Char(' ');
}

// The background a grid row prints with: white stays white (none), light colours stay, dark ones
// (the chapter and total rows) print silver.
QColor printedBackground(qint64 colour) {
    // An invalid colour means no filling, both here and in the table cell that receives it.
    // Near-white counts as white: 240, 240, 240 gives none, while 239, 240, 240 is kept.
    const QColor c = workspace::toQColor(colour);
    if (!c.isValid() || (c.red() >= 240 && c.green() >= 240 && c.blue() >= 240)) {
        return {};
    }
    // Lightness is the mean of the strongest and the weakest channel: 0, 0, 200 gives 100 and
    // prints silver, 200, 220, 255 gives about 227 and stays as it is.
    return c.lightness() < 128 ? Silver : c;
}

// An alignment left out defers to the column's alignment, and a background left out is an invalid
// colour, so the cell is not filled.
TableCell textCell(const QString& text, Qt::Alignment alignment = {}, const QColor& background = {}) {
    TableCell cell;
    cell.text = text;
    cell.alignment = alignment;
    cell.background = background;
    return cell;
}

// Accepts a decimal comma by turning it into a point on a copy: "3,5" is a number, while an empty
// text and "1.000,5" (which becomes "1.000.5") are not.
bool isNumber(const QString& text) {
    bool ok = false;
    QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok;
}

// A picture that cannot be loaded comes back as a null image, which bothIcons tests for.
QImage loadIcon(const QString& name) {
    QImage image(desktop::iconPath(name));
    return image;
}

// The explanation and the link picture side by side.
QImage bothIcons() {
    const QImage explanation = loadIcon(QStringLiteral("explanation"));
    const QImage link = loadIcon(QStringLiteral("link"));
    // With one picture missing the other stands alone; with both missing the result is null.
    if (explanation.isNull() || link.isNull()) {
        return explanation.isNull() ? link : explanation;
    }
    QImage both(explanation.width() + link.width(), std::max(explanation.height(), link.height()),
                QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it must be cleared before drawing; otherwise the
    // area below the lower of the two pictures would show garbage.
    both.fill(Qt::transparent);
    QPainter p(&both);
    p.drawImage(0, 0, explanation);
    p.drawImage(explanation.width(), 0, link);
    return both;
}

} // namespace

// The state of one print run. TabelleDrucken creates it and passes it by reference through every
// step; at the end the document is moved out of it.
struct ReportPrinter::Job {
    // Null until DruckenBeginn has run.
    std::unique_ptr<ReportDocument> doc;
    // The workspace's active mode, copied when the run starts.
    int mode = -1;
    QString caption;
    // Number of chapters tagged so far. It is the second field of their tags, and DruckenEnde
    // counts up to it to collect the contents.
    int headingNumber = 0;
    // Levels below the top node, measured along first children. It stays 0 when a single grid is
    // printed, which switches off tags, outline and contents, since they need more than 1.
    int depth = 0;
    // The node whose subtree is printed; null when a single grid is printed. Walks up the tree
    // stop here.
    TreeNode* top = nullptr;
    // Once set it stays set, and every loop over nodes ends on it.
    bool cancelled = false;
    // Line spacing of the data font in twips; DruckenBeginn replaces the starting value with the
    // measured one.
    double lineHeight = 230;
    // Indexes into the document's pictures, so they are valid for this job's document only.
    int checkedPicture = -1;
    int uncheckedPicture = -1;
    // Explanation, link, and both side by side; indexed by the state of a row's explanation minus
    // 1.
    std::array<int, 3> infoPictures{-1, -1, -1};
    // The table being built.
    Table table;
    // Evaluation: the profile columns of the grid and, per printed block, its profile count and
    // the header rows it occupies.
    std::vector<int> profileColumns;
    // The profile count must be set and the block appended before KopfzeileDef runs, because that
    // reads the last block. The headers and column edges can only be filled in once the table is
    // laid out.
    struct Block {
        int profiles = 0;
        std::vector<std::pair<int, QRect>> headers;
        // The left edges of the columns as laid out, and the right edge.
        std::vector<int> columns;
    };
    // A block's position in this list decides which profile columns it shows, so blocks are
    // appended in print order.
    std::vector<Block> blocks;
    // The spacing of the contents' lines (-1: the usual).
    int tocPaddingY = -1;
};

// Keeps references only; the session and the workspace must outlive the printer.
ReportPrinter::ReportPrinter(session::ProjectSession& session, workspace::Workspace& ws)
    : m_session(session), m_ws(ws) {}

// Contacts come from a grid supplied through a callback, all other modes from the workspace's own.
// The result is null when the callback is not set, and the steps that use it then report failure.
const GridModel* ReportPrinter::printedGrid() const {
    if (m_ws.activeMode == Mode::Contacts) {
        return contactList ? contactList() : nullptr;
    }
    return &m_ws.grid;
}

// Outside the checklist every node counts as a chapter, even a null one. In the checklist the root
// does, and otherwise the node's type code decides; null does not.
bool ReportPrinter::isChapterNode(TreeNode* node) const {
    if (m_ws.activeMode != Mode::Checklist) {
        return true;
    }
    return node && (!node->parent || core::isChapterCode(m_ws.GetTyp(node)));
}

// Only the first child is looked at, so it decides for all its siblings. Outside the checklist
// this simply means that the node has a child.
bool ReportPrinter::hasSubChapters(TreeNode* node) const {
    TreeNode* first = node ? node->child() : nullptr;
    return first && isChapterNode(first);
}

// Walks up to the root and puts each text in front, which gives "Root - Chapter - Subchapter".
// Checklist nodes that are no chapters are left out; a null node gives an empty text.
QString ReportPrinter::nodePath(const TreeNode* node) const {
    QStringList parts;
    for (const TreeNode* n = node; n; n = n->parent) {
        if (isChapterNode(const_cast<TreeNode*>(n))) {
            parts.prepend(n->text);
        }
    }
    return parts.join(QStringLiteral(" - "));
}

// The printing steps read the tree's selected node and the workspace's grid, so a node has to be
// selected and shown before its table is built. Returns false once the run is cancelled.
bool ReportPrinter::clickNode(Job& job, TreeNode* node) {
    m_ws.tree.select(node);
    m_ws.showNode(node);
    if (m_session.progress.cancelled()) {
        job.cancelled = true;
    }
    return !job.cancelled;
}

// Returns null when printing is refused, cancelled or ends in an error. The checks leave the
// guarded block early with ok still false, which is how a refusal is told from a finished report.
std::unique_ptr<ReportDocument> ReportPrinter::TabelleDrucken(const QString& windowCaption) {
    Job job;
    bool ok = false;
    const int status = base::guarded(m_session.errors, "frmPrint.TabelleDrucken", [&] {
        if (!m_ws.SaveData()) {
            return;
        }
        job.mode = m_ws.activeMode;
        job.caption = windowCaption;
        TreeNode* selected = m_ws.tree.selected();
        // Set before the checks below, so the report name changes even when no document results.
        // It reads "Project - Node" or "Project - Kontakte".
        m_reportName = m_session.project.name;
        if (selected && job.mode != Mode::Contacts) {
            m_reportName += QStringLiteral(" - ") + selected->text;
        } else if (job.mode == Mode::Contacts) {
            m_reportName += QStringLiteral(" - Kontakte");
        }

        if (job.mode == Mode::Contacts) {
            Drucken(job);
            ok = !job.cancelled;
            return;
        }
        if (job.mode == Mode::Evaluation && m_ws.viewTab[0] != TableTab) {
            m_session.ui.message(QCoreApplication::translate(
                "ReportPrinter", "Die Auswertung mit Grafiken oder Symbolen kann nicht ausgedruckt "
                                 "werden.\nBitte wählen Sie zum Ausdruck die Tabellendarstellung."));
            return;
        }
        // A range test, so it relies on the order of the mode constants. Contacts has been dealt
        // with above and need not lie inside the range.
        if (job.mode < Mode::RequirementEntry || job.mode > Mode::Evaluation) {
            m_session.ui.message(QCoreApplication::translate(
                "ReportPrinter", "Es ist keine Erfassung oder Auswertung aktiv."));
            return;
        }
        // Frame 0 prints the grid as it stands; the checks that follow concern the walk through
        // the subtree.
        if (m_ws.activeFrame == 0) {
            Drucken(job);
            ok = !job.cancelled;
            return;
        }
        if (job.mode == Mode::Checklist) {
            // The root, or a chapter that is empty or holds chapters; a feature or a value prints
            // nothing of its own.
            const bool printable =
                selected && (!selected->parent || (isChapterNode(selected) &&
                                                   (!selected->hasChildren() || hasSubChapters(selected))));
            if (!printable) {
                m_session.ui.message(QCoreApplication::translate(
                    "ReportPrinter", "Das Drucken aus der Checklisten - Verwaltung ist nicht möglich, "
                                     "bitte wählen Sie zuerst eine Checklisten - Vorschau"));
                return;
            }
        }
        if (!m_ws.visible) {
            m_session.ui.message(QCoreApplication::translate(
                "ReportPrinter", "Es ist keine Erfassung oder Auswertung aktiv."));
            return;
        }
        if (job.mode == Mode::Evaluation) {
            m_session.ui.message(QCoreApplication::translate(
                "ReportPrinter", "Bitte selektieren Sie zuvor, welche Auswertung Sie drucken möchten."));
            return;
        }
        if (!selected) {
            m_session.ui.message(QCoreApplication::translate(
                "ReportPrinter", "Es ist keine Erfassung oder Auswertung aktiv."));
            return;
        }

        // The subtree of the selected node, chapter by chapter.
        job.top = selected;
        // printChild switches this tab for the checklist preview; the old value is put back after
        // the loop.
        const int savedTab = m_ws.viewTab[1];
        DruckenBeginn(job);
        // The levels of first children below the node, of whatever type.
        for (TreeNode* n = selected->child(); n; n = n->child()) {
            // A node whose first child is a leaf gives 1, one whose first child has a child of its
            // own gives 2. From 2 on the entry and performance modes get a table of contents.
            ++job.depth;
        }
        // Iterates over a copy of the pointer list, because showing a node runs workspace code
        // between the steps; the nodes themselves are not copied.
        const std::vector<TreeNode*> children = selected->children;
        for (size_t i = 0; i < children.size() && !job.cancelled; ++i) {
            if (i > 0) {
                job.doc->newPage();
            }
            if (!printChild(job, children[i])) {
                break;
            }
        }
        // Reached after a cancelled loop too, so the user gets the selection back in either case.
        // The tab is restored first so that the node is shown with it.
        m_ws.viewTab[1] = savedTab;
        m_ws.tree.select(selected);
        m_ws.showNode(selected);
        if (job.cancelled) {
            return;
        }
        DruckenEnde(job);
        ok = true;
    });
    // Outside the guarded block, so the progress display goes away after an error or an early
    // return as well.
    m_session.progress.hide();
    if (status != 0 || !ok || job.cancelled) {
        return nullptr;
    }
    // The document is a member of a local object, not a local variable itself, so without the
    // explicit move this would be a copy, which unique_ptr does not allow.
    return std::move(job.doc);
}

// Prints one node, calling TabelleDruckenUntergeordnete when it has chapters below it, which in
// turn calls this method for each of them. True also stands for a node that was passed over; false
// makes the callers stop.
bool ReportPrinter::printChild(Job& job, TreeNode* child) {
    if (job.mode == Mode::Checklist) {
        // The checklist prints its preview: chapters with features as tables, chapters with
        // chapters below them chapter by chapter, empty chapters not at all.
        if (!child->hasChildren() || !isChapterNode(child)) {
            return true;
        }
        // Chosen before the node is shown, so that showing it already fills the preview.
        m_ws.viewTab[1] = 0;
        if (!clickNode(job, child)) {
            return false;
        }
        if (hasSubChapters(child)) {
            return TabelleDruckenUntergeordnete(job, child);
        }
        return DruckenTabelle(job);
    }
    // Other modes print childless nodes too. A node with children prints no table of its own, only
    // those of its descendants.
    if (!clickNode(job, child)) {
        return false;
    }
    if (hasSubChapters(child)) {
        return TabelleDruckenUntergeordnete(job, child);
    }
    return DruckenTabelle(job);
}

// The recursive half of the walk. The result is false when a child fails, the run is cancelled or
// the guard reports an error, and this passes up through every level.
bool ReportPrinter::TabelleDruckenUntergeordnete(Job& job, TreeNode* node) {
    bool ok = true;
    const int status = base::guarded(m_session.errors, "frmPrint.TabelleDruckenUntergeordnete", [&] {
        const std::vector<TreeNode*> children = node->children;
        m_session.progress.WaitDoIt(static_cast<long>(children.size()));
        for (size_t i = 0; i < children.size(); ++i) {
            m_session.progress.WaitProgress(static_cast<long>(i + 1));
            if (m_session.progress.cancelled()) {
                job.cancelled = true;
            }
            if (job.cancelled || !printChild(job, children[i])) {
                ok = false;
                break;
            }
            // Pages are started between children only. After the last one the loop of the caller
            // starts the page for the next sibling, so nested levels do not add empty pages.
            if (i + 1 < children.size()) {
                job.doc->newPage();
            }
        }
        m_session.progress.hide();
    });
    return status == 0 && ok;
}

// Has to run before any table is built: it creates the document, and the steps that follow refer
// to its styles and picture indexes.
void ReportPrinter::DruckenBeginn(Job& job) {
    job.doc = std::make_unique<ReportDocument>();
    ReportDocument& doc = *job.doc;
    doc.defineStyle(Heading, {QStringLiteral("Arial"), 16, true});
    doc.defineStyle(Data, {QStringLiteral("Arial"), 10, false});
    doc.defineStyle(TocMain, {QStringLiteral("Arial"), 12, true});
    doc.defineStyle(TocSub, {QStringLiteral("Arial"), 12, false});
    doc.defineStyle(Footer, {QStringLiteral("Arial"), 10, true});
    doc.applyStyle(Data);
    QFont font(QStringLiteral("Arial"));
    // The document measures its fonts with one pixel per twip. 10 points become 200 pixels, so the
    // line spacing read below is in twips as well.
    font.setPixelSize(10 * TwipsPerPoint);
    job.lineHeight = QFontMetricsF(font).lineSpacing();
    // Each picture is added once per document, and cells refer to it by index, however many rows
    // show it.
    job.checkedPicture = doc.addPicture(loadIcon(QStringLiteral("checked")));
    job.uncheckedPicture = doc.addPicture(loadIcon(QStringLiteral("unchecked")));
    job.infoPictures = {doc.addPicture(loadIcon(QStringLiteral("explanation"))),
                        doc.addPicture(loadIcon(QStringLiteral("link"))), doc.addPicture(bothIcons())};
}

// Prints the grid now on show without selecting a node. The job's top and depth keep their initial
// values, so the report gets no contents.
void ReportPrinter::Drucken(Job& job) {
    DruckenBeginn(job);
    if (DruckenTabelle(job)) {
        DruckenEnde(job);
    }
}

// Builds and lays out the table for the current grid. The preparation comes first because tags and
// outline entries record the flow's position, which must still be the top of the table.
// KopfzeileDef resets the table, so the rows can only be added after it.
bool ReportPrinter::DruckenTabelle(Job& job) {
    if (!VorbereitungDatenANDDummyFormat(job)) {
        return false;
    }
    if (job.mode != Mode::Evaluation) {
        if (!KopfzeileDef(job) || !SchreibeGridAnfInArray(job)) {
            return false;
        }
        job.doc->addTable(job.table);
        return true;
    }
    // The evaluation prints its profile columns in blocks of at most eight.
    const GridModel& grid = m_ws.grid;
    job.profileColumns.clear();
    // Profiles start at column 3, after the number, the text and the maximum. Columns no wider
    // than 10 are left out.
    for (int c = 3; c < grid.cols(); ++c) {
        if (grid.colWidth(c) > 10) {
            job.profileColumns.push_back(c);
        }
    }
    const int count = static_cast<int>(job.profileColumns.size());
    // Rounds up: 17 profiles give (17 + 7) / 8 = 3 blocks of 8, 8 and 1. Without profiles there is
    // still one block, with a count of 0, so the three leading columns get printed.
    const int blocks = std::max(1, (count + MaxBlockProfiles - 1) / MaxBlockProfiles);
    for (int b = 0; b < blocks; ++b) {
        // Each block of profiles starts on a page of its own, under its own caption band.
        if (b > 0) {
            job.doc->newPage();
        }
        Job::Block block;
        block.profiles = std::min(MaxBlockProfiles, count - b * MaxBlockProfiles);
        // Appended before the header is defined, because both table steps take their profiles from
        // the last block.
        job.blocks.push_back(block);
        if (!KopfzeileDef(job) || !SchreibeGridAnfInArray(job)) {
            return false;
        }
        job.doc->addTable(job.table);
        // The document remembers these for its last table only, so they are copied before the next
        // block is laid out.
        job.blocks.back().headers = job.doc->lastTableHeaders();
        job.blocks.back().columns = job.doc->lastTableColumns();
    }
    return true;
}

// Records where a chapter starts (tags for the contents, entries for the outline) and sets the
// page header. It reads the selected node, so that node must be the one whose table follows.
bool ReportPrinter::VorbereitungDatenANDDummyFormat(Job& job) {
    bool ok = false;
    base::guarded(m_session.errors, "frmPrint.VorbereitungDatenANDDummyFormat", [&] {
        ReportDocument& doc = *job.doc;
        TreeNode* node = m_ws.tree.selected();
        if (job.mode >= Mode::RequirementEntry && job.mode <= Mode::PerformanceView && job.depth > 1 &&
            node) {
            // One number per printed chapter; the parents it opens share it and differ from it by
            // the level in their tags.
            const int n = ++job.headingNumber;
            // The chapter, then its parents as long as it opens them.
            std::vector<std::pair<int, TreeNode*>> chain{{1, node}};
            int level = 2;
            // Parents have no table of their own, so the first chapter below them marks their
            // start. If A holds A1 and A2, printing A1 gives A1 at level 1 and A at level 2, while
            // A2 gives only itself. The top node is not included.
            for (TreeNode* current = node; current != job.top && current->parent &&
                                           current->parent != job.top && current->parent->child() == current;
                 current = current->parent) {
                chain.emplace_back(level++, current->parent);
            }
            for (const auto& [tagLevel, n2] : chain) {
                // Yields for example "H2|1|A". The node's text is appended after the numbers are
                // filled in, so a percent sign in it is not taken for a placeholder.
                doc.addTag(QStringLiteral("H%1|%2|").arg(tagLevel).arg(n) + n2->text);
            }
            // Walks the chain backwards so that a parent enters the outline before its child, as
            // the nesting by level requires.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                int outlineLevel = 0;
                // Counts from the node up to the top node, leaving the latter out: a direct child
                // of the top is at level 1, its child at level 2. This runs opposite to the tag
                // levels, which count upwards from the printed chapter.
                for (const TreeNode* a = it->second; a && a != job.top; a = a->parent) {
                    ++outlineLevel;
                }
                doc.addOutline(it->second->text, std::max(1, outlineLevel), doc.currentPage(),
                               doc.cursorTop());
            }
        }
        if (job.mode >= Mode::RequirementEntry && job.mode <= Mode::Evaluation) {
            // Only the centre part is filled: the window caption, and the node's path on a second
            // line.
            doc.setHeader(QLatin1Char('|') + job.caption + QLatin1Char('\n') + nodePath(node) +
                          QLatin1Char('|'));
        } else if (job.mode == Mode::Contacts) {
            doc.setHeader(QLatin1Char('|') + job.caption + QStringLiteral(" - Kontakte |"));
        } else {
            m_session.ui.messageWithTitle(
                QCoreApplication::translate(
                    "ReportPrinter",
                    "Schwerer Ausnahmefehler in VorbereitungDatenANDDummyFormat, drucken nicht möglich"),
                QCoreApplication::translate("ReportPrinter", "Schwerer Ausnahmefehler"),
                base::MessageIcon::Critical);
            return;
        }
        ok = true;
    });
    return ok;
}

// Resets the job's table and sets its columns and header cells for the mode. Header colours,
// heights and missing alignments are left to SchreibeGridAnfInArray.
bool ReportPrinter::KopfzeileDef(Job& job) {
    bool ok = false;
    base::guarded(m_session.errors, "frmPrint.KopfzeileDef", [&] {
        const GridModel* grid = printedGrid();
        if (!grid) {
            return;
        }
        Table& table = job.table;
        // The same table object serves every chapter and block, so the rows and settings of the
        // previous one are cleared here.
        table = Table{};
        TableRow& header = table.header;
        switch (job.mode) {
        case Mode::RequirementEntry:
            table.columnFormat = QStringLiteral(">700|6000|400|400|400|400|400|5400");
            table.fitColumns = {0};
            break;
        case Mode::PerformanceEntry:
        case Mode::PerformanceView:
            table.columnFormat = QStringLiteral(">700|6500|1200|5900");
            table.fitColumns = {0, 2};
            break;
        case Mode::Checklist:
            table.columnFormat = QStringLiteral(">1300|6500|6500");
            table.fitColumns = {0};
            break;
        case Mode::Evaluation: {
            // The profile columns are appended to this. Without profiles the text ends in a bar,
            // which parseColumnFormat ignores.
            QString format = QStringLiteral(">500|3000|700|");
            const Job::Block& block = job.blocks.back();
            // "Anbieter" labels the profile columns; the narrow number column would cut it, so it
            // stands at the right of the text column.
            header.cells.push_back({});
            // The trailing line breaks push the word up, away from the foot of the cell, where
            // drawCaptionBands later puts its boxes.
            header.cells.push_back(
                textCell(QStringLiteral("Anbieter\n\n"), Qt::AlignRight | Qt::AlignVCenter));
            header.cells.push_back({});
            // Index of the block's first profile: the third block starts at (3 - 1) * 8 = 16.
            const int first = static_cast<int>(job.blocks.size() - 1) * MaxBlockProfiles;
            table.fitColumns = {0, 2};
            for (int i = 0; i < block.profiles; ++i) {
                format += (i > 0 ? QStringLiteral("|>") : QStringLiteral(">")) +
                          QString::number(ProfileColumnWidth);
                const int col = job.profileColumns[static_cast<size_t>(first + i)];
                // The whole name, wrapped at its blanks inside the column.
                const QString title = columnTitle ? columnTitle(col) : QString();
                // Without a title callback, or when it returns an empty title, the text of the
                // grid's first row is used. The line breaks leave room for the caption box here
                // too.
                header.cells.push_back(
                    textCell((title.isEmpty() ? grid->text(0, col) : title) + QStringLiteral("\n\n")));
                // Three fixed columns come first, so profile i is table column 3 + i.
                table.fitColumns.push_back(3 + i);
            }
            table.columnFormat = format;
            break;
        }
        case Mode::Contacts:
            table.columnFormat = QStringLiteral("2500|1800|2000|>1700|>1700|2300|2000");
            break;
        default:
            return;
        }
        // The evaluation has built its header cells above. For a grid without rows the header
        // stays empty, and the table then has no header row.
        if (job.mode != Mode::Evaluation && grid->rows() > 0) {
            for (int c = 0; c < grid->cols(); ++c) {
                // Contact columns of width 0 are skipped here and again when the rows are copied;
                // both loops must skip the same ones, or cells would stand under the wrong header.
                if (job.mode == Mode::Contacts && grid->colWidth(c) == 0) {
                    continue;
                }
                const QString picture = grid->picture(0, c);
                header.cells.push_back(textCell(picture.isEmpty() ? grid->text(0, c) : headerLabel(picture)));
            }
        }
        if (job.mode == Mode::RequirementEntry) {
            // The five weight labels stand upright over their narrow columns.
            for (size_t c = 2; c <= 6 && c < header.cells.size(); ++c) {
                // Removes the blanks headerLabel puts around a label, since the height of an
                // upright cell follows the length of its text.
                header.cells[c].text = header.cells[c].text.trimmed();
                header.cells[c].upright = true;
            }
        }
        // The text column takes what the others leave of the page.
        if (job.mode != Mode::Contacts) {
            // On the default page 15398 twips are printable. The requirement columns other than
            // the text take 8100, so the text column grows from 6000 to 7298, less whatever the
            // number column gains by fitting.
            table.stretchColumn = 1;
        }
        ok = true;
    });
    return ok;
}

// Finishes the header's look and copies the visible grid rows into the table. KopfzeileDef must
// have filled the header for the same grid and block first, since the cells are matched by
// position.
bool ReportPrinter::SchreibeGridAnfInArray(Job& job) {
    bool ok = false;
    base::guarded(m_session.errors, "frmPrint.SchreibeGridAnfInArray", [&] {
        const GridModel* grid = printedGrid();
        if (!grid) {
            return;
        }
        Table& table = job.table;
        // Heights follow the font: a line spacing of 230 gives 345 twips for a data row and 391
        // for a header row.
        const int dataHeight = static_cast<int>(std::lround(job.lineHeight * 1.5));
        const Qt::Alignment centred = Qt::AlignCenter;
        for (TableCell& cell : table.header.cells) {
            // Only cells without an alignment are centred, so the "Anbieter" cell keeps its place
            // on the right.
            if (!cell.alignment) {
                cell.alignment = centred;
            }
            cell.background = job.mode == Mode::Evaluation ? LightGrey : HeaderGrey;
        }
        // The extra 400 twips of the evaluation leave room for the caption boxes, which take 300
        // plus a gap of 40 at the foot of the header.
        table.header.minHeight = job.mode == Mode::Evaluation
                                     ? grid->rowHeight(0) + 400
                                     : static_cast<int>(std::lround(job.lineHeight * 1.7));

        if (job.mode == Mode::Evaluation) {
            const int first = static_cast<int>(job.blocks.size() - 1) * MaxBlockProfiles;
            // The same order as the header cells: three fixed columns, then the profiles of this
            // block.
            std::vector<int> columns{0, 1, 2};
            for (int i = 0; i < job.blocks.back().profiles; ++i) {
                columns.push_back(job.profileColumns[static_cast<size_t>(first + i)]);
            }
            // The evaluation's data starts at row 2. With fewer rows the start is capped at the
            // row count, so the size reserved below cannot become negative.
            const int firstRow = std::min(grid->rows(), 2);
            table.rows.reserve(static_cast<size_t>(grid->rows() - firstRow));
            for (int r = firstRow; r < grid->rows(); ++r) {
                if (grid->isRowHidden(r)) {
                    continue;
                }
                TableRow row;
                row.minHeight = dataHeight;
                // The colour of the first column is used for the whole row.
                const QColor back = printedBackground(grid->backColor(r, 0));
                row.cells.reserve(columns.size());
                for (int c : columns) {
                    TableCell cell =
                        textCell(grid->text(r, c), workspace::toQtAlignment(grid->alignment(r, c)), back);
                    cell.bold = grid->bold(r, c);
                    row.cells.push_back(std::move(cell));
                }
                table.rows.push_back(std::move(row));
            }
            ok = true;
            return;
        }

        // Null for contacts, or without a callback; rows then get no explanation or link picture.
        const std::vector<QString>* rowExplanations =
            job.mode != Mode::Contacts && explanations ? explanations() : nullptr;
        const int remarkColumn = m_ws.gridSettings.columnNumber;
        // Row 0 is the header; the lower bound keeps an empty grid from giving a negative size.
        table.rows.reserve(static_cast<size_t>(std::max(0, grid->rows() - 1)));
        for (int r = 1; r < grid->rows(); ++r) {
            if (grid->isRowHidden(r)) {
                continue;
            }
            TableRow row;
            row.minHeight = dataHeight;
            const QColor back =
                job.mode == Mode::Contacts ? QColor() : printedBackground(grid->backColor(r, 0));
            int state = 0;
            if (rowExplanations) {
                QString content;
                profiles::GridButtons::intGetErlauterungen(*rowExplanations, r, content, state);
                // A state without any content is dropped, so the row shows no picture for it.
                if (content.isEmpty()) {
                    state = 0;
                }
            }
            for (int c = 0; c < grid->cols(); ++c) {
                if (job.mode == Mode::Contacts && grid->colWidth(c) == 0) {
                    continue;
                }
                TableCell cell = textCell(grid->text(r, c), {}, back);
                cell.bold = grid->bold(r, c);
                const QString picture = grid->picture(r, c);
                if (picture == QLatin1String("checked")) {
                    cell.picture = job.checkedPicture;
                } else if (picture == QLatin1String("unchecked")) {
                    cell.picture = job.uncheckedPicture;
                }
                // Numbers in the third column stand on the right, so "3,5" lines up with its
                // neighbours; other texts keep the column's alignment.
                if (c == 2 && job.mode != Mode::Contacts && isNumber(cell.text)) {
                    cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
                }
                // States 1 to 3 select the explanation, the link or both. This comes after the
                // checkbox pictures and replaces one in the remark column.
                if (c == remarkColumn && state >= 1 && state <= 3 && job.mode != Mode::Contacts) {
                    cell.picture = job.infoPictures[static_cast<size_t>(state - 1)];
                }
                row.cells.push_back(std::move(cell));
            }
            table.rows.push_back(std::move(row));
        }
        ok = true;
    });
    return ok;
}

// Writes one line of the contents as a borderless table with a single row. The page passed in is
// the number shown, counted from 1, while the link uses the tag's page, counted from 0.
void ReportPrinter::AddToTOC(Job& job, const TagPosition& tag, int page, int level) {
    ReportDocument& doc = *job.doc;
    // Level 1 marks the printed chapters themselves and is written in normal weight; the parents
    // above them are bold.
    doc.applyStyle(tag.tag.startsWith(QLatin1String("H1")) ? TocSub : TocMain);
    Table line;
    line.borders = false;
    // Higher levels stand further left: with a depth of 3, level 3 is indented by 100, level 2 by
    // 150 and level 1 by 300.
    line.indent = static_cast<int>(std::lround(static_cast<double>(job.depth) / level * 100));
    // The page numbers of every level stand right-aligned in one column.
    line.columnFormat = QStringLiteral("%1|>1000").arg(std::max(1000, 7800 + 100 * job.depth - line.indent));
    line.paddingY = job.tocPaddingY;
    // Refers to the page before the contents move to the front; movePagesToFront adjusts the link.
    line.linkTarget = tag.page;
    // Takes everything after the second bar, so a title that contains bars itself stays whole.
    line.rows.push_back(
        TableRow{{textCell(tag.tag.section(QLatin1Char('|'), 2)), textCell(QString::number(page))}});
    doc.addTable(line);
}

// Completes the laid-out document. The contents are written behind the last page, because their
// entries need the final page numbers, and are moved to the front at the very end.
void ReportPrinter::DruckenEnde(Job& job) {
    base::guarded(m_session.errors, "frmPrint.DruckenEnde", [&] {
        ReportDocument& doc = *job.doc;
        // Taken before the contents are added: footers and page numbers count the content pages
        // only.
        const int contentPages = doc.pageCount();
        const bool contents =
            job.mode >= Mode::RequirementEntry && job.mode <= Mode::PerformanceView && job.depth > 1;
        if (contents) {
            doc.newPage();
            // Set after the new page has begun; before that it would replace the header of the
            // last content page.
            doc.setHeader(QStringLiteral("|Inhaltsverzeichnis|"));
            m_session.progress.WaitDoIt(std::max(1, job.headingNumber));
            std::vector<std::pair<TagPosition, int>> entries;
            for (int n = 1; n <= job.headingNumber; ++n) {
                m_session.progress.WaitProgress(n);
                // Going from the highest level down puts a parent's line above that of its first
                // chapter. Levels the chapter does not open have no tag and are skipped.
                for (int level = job.depth; level >= 1; --level) {
                    // The closing bar belongs to the prefix; without it, number 1 would also match
                    // 10.
                    if (const auto tag = doc.findTag(QStringLiteral("H%1|%2|").arg(level).arg(n))) {
                        entries.emplace_back(*tag, level);
                    }
                }
            }
            // A little less spacing where it saves a page of the contents.
            doc.applyStyle(TocMain);
            // Line heights depend on the current style, hence the switch to TocMain just before.
            // If 27 lines fit normally and 31 without padding, 30 entries need one page instead of
            // two and the compact form is used; 32 entries need two either way and keep the usual
            // spacing.
            const int perPage = doc.printableArea().height() / doc.tableLineHeight();
            const int perPageCompact = doc.printableArea().height() / doc.tableLineHeight(0);
            const int count = static_cast<int>(entries.size());
            if (perPage > 0 && perPageCompact > 0 &&
                (count + perPageCompact - 1) / perPageCompact < (count + perPage - 1) / perPage) {
                job.tocPaddingY = 0;
            }
            for (const auto& [tag, level] : entries) {
                AddToTOC(job, tag, tag.page + 1, level);
            }
            m_session.progress.hide();
            doc.applyStyle(Data);
        }

        const QRect area = doc.printableArea();
        const QString printed =
            QStringLiteral("Gedruckt am ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yy"));
        // QRect's bottom is the last unit inside the area, so 1 is added to get its edge. On the
        // default page this gives 11026; with a height of 400 the footer ends at 11426, above the
        // paper's edge at 11906.
        const int footerTop = area.bottom() + 1 + 200;
        for (int i = 0; i < contentPages; ++i) {
            doc.drawText(i, QRect(area.left(), footerTop, area.width() / 2, 400), printed, Footer);
            // The box ends at the right edge of the printable area; its text is left-aligned by
            // default.
            doc.drawText(i, QRect(area.right() + 1 - 1800, footerTop, 1800, 400),
                         QStringLiteral("Seite %1 von %2").arg(i + 1).arg(contentPages), Footer);
        }
        // Uses page indexes recorded during layout, which hold only until pages are moved, so it
        // must stay before the move below.
        if (job.mode == Mode::Evaluation) {
            drawCaptionBands(job);
        }
        if (contents && doc.pageCount() > contentPages) {
            doc.movePagesToFront(contentPages, doc.pageCount() - 1);
        }
    });
}

// Draws the boxes at the foot of every evaluation header, including the headers repeated on
// continuation pages.
void ReportPrinter::drawCaptionBands(Job& job) {
    ReportDocument& doc = *job.doc;
    const int left = doc.printableArea().left();
    constexpr int BandHeight = 300;
    constexpr int Gap = 40;
    for (const Job::Block& block : job.blocks) {
        for (const auto& [page, header] : block.headers) {
            // For a header whose lower edge is at 2400 the boxes run from 2060 to 2360, 40 twips
            // above that edge.
            const int top = header.bottom() + 1 - BandHeight - Gap;
            // Copied because a structured binding cannot be captured by a lambda before C++20.
            const int onPage = page;
            const auto box = [&](int x, int width, const QString& text) {
                const QRect rect(left + x, top, width, BandHeight);
                doc.drawBox(onPage, rect, Silver);
                doc.drawText(onPage, rect, text, Data, Qt::AlignCenter);
            };
            // Over the columns as they were laid out, each box a little narrower than its column.
            const std::vector<int>& x = block.columns;
            const auto over = [&](size_t column, const QString& text) {
                // A column's width needs the edge after it as well, and the list ends with the
                // table's right edge. A column that was not laid out gets no box.
                if (column + 1 < x.size()) {
                    // The box function adds the left margin again, so it is taken off here. Edges
                    // at 720 and 1220 give a box 497 wide.
                    box(x[column] - left, x[column + 1] - x[column] - 3, text);
                }
            };
            over(0, QStringLiteral("Nr."));
            over(1, QStringLiteral("Ebene/Merkmal/Frage"));
            over(2, QStringLiteral("Max"));
            for (int i = 0; i < block.profiles; ++i) {
                over(3 + static_cast<size_t>(i), QStringLiteral("Punktzahl"));
            }
        }
    }
}

} // namespace aw::printing
