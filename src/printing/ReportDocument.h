#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace aw::printing {

// Every length of a report is in twips (1/1440 inch, 1/20 point); page coordinates start at the
// top left corner of the paper.
inline constexpr int TwipsPerInch = 1440;
inline constexpr int TwipsPerPoint = 20;

// Paper and margins. The page header is written into the top margin, the footers below the
// printable area into the bottom margin.
struct PageSetup {
    QSize paper{16838, 11906};              // A4 landscape
    QMargins margins{720, 1440, 720, 1080}; // left, top, right, bottom

    QRect printableArea() const {
        return {margins.left(), margins.top(), paper.width() - margins.left() - margins.right(),
                paper.height() - margins.top() - margins.bottom()};
    }
};

// A named paragraph style. The family falls back to a metric-compatible font (Liberation Sans) or
// the default sans-serif font when it is not installed.
struct ParagraphStyle {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
};

// One column of the column-format notation ">700|6000|400": its width and whether its cells are
// right-aligned (a leading ">").
struct ColumnFormat {
    int width = 0;
    bool rightAligned = false;
};
// The columns of a format text; empty parts (such as after a trailing "|") are left out, parts
// that are no number count as width 0.
std::vector<ColumnFormat> parseColumnFormat(const QString& format);

// One cell of a table. Alignment 0 takes the column's alignment (left, or right for ">"),
// vertically centred. A picture is an index from ReportDocument::addPicture, drawn centred in the
// cell (at the left edge when the cell also has text).
struct TableCell {
    QString text;
    Qt::Alignment alignment = {};
    QColor background; // invalid: none
    int picture = -1;
    bool bold = false;
    // Turned a quarter to the left (read from bottom to top) on one line: a short label over a
    // narrow column. The row is as high as the text is long.
    bool upright = false;
};

struct TableRow {
    std::vector<TableCell> cells;
    // The least height; the row grows when its wrapped text needs more.
    int minHeight = 0;
};

// A table: rows are kept whole and move to the next page when they do not fit; the header row is
// repeated at the top of every page the table continues on. A row taller than the printable
// area starts a page of its own and is cut at its bottom.
struct Table {
    QString columnFormat;
    // Empty cells: no header row.
    TableRow header;
    std::vector<TableRow> rows;
    bool borders = true;
    // Distance of the table from the left edge of the printable area.
    int indent = 0;
    // Each row of a table with a link target is a link to that page (0-based).
    std::optional<int> linkTarget;
    // Columns that widen to the widest text of their rows on one line (numbers, short labels):
    // those texts never wrap. The header row wraps at blanks and widens its column to its longest
    // word only.
    std::vector<int> fitColumns;
    // The column that takes the width the others leave up to the right edge of the printable
    // area (-1: none). It gives up width to fitted columns down to its own width of the format.
    int stretchColumn = -1;
    // Space above and below the text of each cell (-1: the usual).
    int paddingY = -1;
};

// A drawing operation of a finished page.
struct DrawOp {
    enum class Kind : std::uint8_t { Text, Box, Picture };
    Kind kind = Kind::Text;
    QRect rect;
    QString text;     // Text
    int font = -1;    // Text: index into ReportDocument::fonts()
    int flags = 0;    // Text: Qt::AlignmentFlag | Qt::TextWordWrap
    QColor color;     // Text: the colour; Box: the border (invalid: none)
    QColor fill;      // Box: the filling (invalid: none)
    int picture = -1; // Picture: index into ReportDocument::pictures()
    int rotation = 0; // Text: 90 turns it a quarter to the left within rect, read from bottom to top
};

// A rectangle of a page that leads to another page (a table-of-contents line).
struct PageLink {
    QRect rect;
    int targetPage = 0; // 0-based
    int targetTop = 0;  // twips from the top of the target page
};

struct Page {
    QString header; // three-part notation "left|centre|right"; centre and right may hold "\n"
    std::vector<DrawOp> ops;
    std::vector<PageLink> links;
};

// A tag written into the flow: where it stands and what it says.
struct TagPosition {
    QString tag;
    int page = 0; // 0-based
    int top = 0;
};

// A bookmark of the document outline, nested by level (1 the top level).
struct OutlineEntry {
    QString title;
    int level = 1;
    int page = 0; // 0-based
    int top = 0;
};

// A paginated report: text flows from the top of the printable area down; tables split across
// pages; finished pages take further text and boxes at any position (footers, caption bands).
// The document only lays out; ReportRenderer paints its pages onto any paint device.
class ReportDocument {
public:
    explicit ReportDocument(const PageSetup& setup = PageSetup());
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    const PageSetup& setup() const { return m_setup; }
    QRect printableArea() const { return m_setup.printableArea(); }

    // Styles: define once, apply for the text and tables that follow. "Normal" (Arial 10) is
    // defined and applied from the start.
    void defineStyle(const QString& name, const ParagraphStyle& style);
    void applyStyle(const QString& name);
    QString currentStyle() const;

    // The header of the current page and of every page started afterwards, in the three-part
    // notation; written in Arial 12 bold into the top margin.
    void setHeader(const QString& threePart);

    // Starts a new page; the flow continues at its top. The first page exists from the start.
    void newPage();
    // The 0-based page the flow is on, and its position from the top of the paper.
    int currentPage() const;
    int cursorTop() const;

    // Writes a paragraph in the current style across the printable width (wrapped, left-aligned
    // plus the indent) and moves the flow below it.
    void paragraph(const QString& text, int indent = 0);
    // Records a tag at the flow's position without showing anything.
    void addTag(const QString& tag);
    // The first tag that starts with prefix, in the order written; none when there is none.
    std::optional<TagPosition> findTag(const QString& prefix) const;
    const std::vector<TagPosition>& tags() const { return m_tags; }

    // Lays out the table at the flow's position in the current style; the flow continues below
    // it. The first and the last page it occupies (0-based).
    std::pair<int, int> addTable(const Table& table);
    // Where the last table's header row stands: one entry per page the table occupies, with the
    // row's rectangle. Valid until pages are moved.
    const std::vector<std::pair<int, QRect>>& lastTableHeaders() const { return m_lastHeaders; }
    // The left edges of the last table's columns and its right edge, as laid out (twips).
    const std::vector<int>& lastTableColumns() const { return m_lastColumns; }
    // The height of one line of a table row in the current style, with its padding.
    int tableLineHeight(int paddingY = -1) const;

    // Pictures used by table cells and drawPicture; the index to use.
    int addPicture(const QImage& picture);
    const std::vector<QImage>& pictures() const { return m_pictures; }

    // Writing onto a page that is already laid out (0-based page).
    void drawText(int page, const QRect& rect, const QString& text, const QString& style,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop, const QColor& color = Qt::black);
    void drawBox(int page, const QRect& rect, const QColor& fill, const QColor& border = Qt::black);
    void drawPicture(int page, const QRect& rect, int picture);
    void addLink(int page, const QRect& rect, int targetPage, int targetTop = 0);

    void addOutline(const QString& title, int level, int page, int top);
    const std::vector<OutlineEntry>& outline() const { return m_outline; }

    // Moves pages first..last (0-based, inclusive) in front of the first page; links, tags and
    // the outline follow their pages.
    void movePagesToFront(int first, int last);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const Page& page(int index) const { return m_pages[static_cast<size_t>(index)]; }

    // The fonts of the text operations, in twips (pixel size = point size × 20).
    const std::vector<QFont>& fonts() const { return m_fonts; }
    // The font of the page headers.
    int headerFont() const { return m_headerFont; }

private:
    struct Impl;
    PageSetup m_setup;
    std::vector<Page> m_pages;
    std::vector<TagPosition> m_tags;
    std::vector<OutlineEntry> m_outline;
    std::vector<QImage> m_pictures;
    std::vector<QFont> m_fonts;
    int m_headerFont = -1;
    std::vector<std::pair<int, QRect>> m_lastHeaders;
    std::vector<int> m_lastColumns;
    std::unique_ptr<Impl> m_impl;
};

} // namespace aw::printing
