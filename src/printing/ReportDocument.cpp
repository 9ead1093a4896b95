/*
 * Lays out paragraphs and tables from top to bottom and records the result as drawing operations
 * and links on pages, without painting anything. Impl holds the flow's position (page and top) and
 * the current style, which paragraph and addTable read and advance, starting new pages as needed.
 * Fonts are registered once and named by index, with their metrics kept beside them for measuring.
 * The draw functions add to a given page without moving the flow. Tags, links and outline entries
 * refer to page indexes, which movePagesToFront adjusts when it reorders the pages.
 */
#include "printing/ReportDocument.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace aw::printing {

namespace {

// The room between a cell's border and its text.
constexpr int CellPaddingX = 60;
constexpr int CellPaddingY = 30;
// The gap between a cell's picture and its text.
constexpr int PictureGap = 60;
const QColor BorderColor(64, 64, 64);
const QString NormalStyle = QStringLiteral("Normal");

// The installed family that stands in for the requested one.
QString installedFamily(const QString& requested) {
    // The families are read once per process, as is the fallback below, so a font installed later
    // is not noticed.
    static const QStringList families = QFontDatabase::families();
    if (families.contains(requested, Qt::CaseInsensitive)) {
        return requested;
    }
    static const QString fallback = [] {
        const QString liberation = QStringLiteral("Liberation Sans");
        if (families.contains(liberation, Qt::CaseInsensitive)) {
            return liberation;
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return fallback;
}

// The size of a picture on paper, from its resolution (96 dpi when it has none).
QSize pictureTwips(const QImage& picture) {
    const auto twips = [](int pixels, int dotsPerMeter) {
        // Dots per metre times 0.0254 are dots per inch: 300 pixels at 11811 dots per metre are
        // one inch, 1440 twips. Each axis uses its own resolution, so pictures with uneven
        // resolutions keep their shape.
        const double dpi = dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0;
        return qRound(pixels * TwipsPerInch / dpi);
    };
    return {twips(picture.width(), picture.dotsPerMeterX()),
            twips(picture.height(), picture.dotsPerMeterY())};
}

// Shrinks size to fit into bounds, keeping its aspect.
QSize fitInto(QSize size, int maxWidth, int maxHeight) {
    // Without room or picture the result is a default QSize, which counts as empty and has a
    // height of -1. A picture that already fits is never enlarged.
    if (size.isEmpty() || maxWidth <= 0 || maxHeight <= 0) {
        return {};
    }
    if (size.width() > maxWidth || size.height() > maxHeight) {
        size = size.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio);
    }
    return size;
}

} // namespace

// Reads widths separated by bars, with a leading > for right alignment. ">1500| |abc|600" gives
// three columns: 1500 right-aligned, 0 and 600. Blank parts are dropped and do not count as
// columns, whereas unreadable or negative widths become 0 and keep their place, so the cells after
// them still match.
std::vector<ColumnFormat> parseColumnFormat(const QString& format) {
    std::vector<ColumnFormat> columns;
    const QStringList parts = format.split(QLatin1Char('|'));
    for (const QString& rawPart : parts) {
        QString part = rawPart.trimmed();
        if (part.isEmpty()) {
            continue;
        }
        ColumnFormat column;
        if (part.startsWith(QLatin1Char('>'))) {
            column.rightAligned = true;
            part = part.mid(1).trimmed();
        }
        bool ok = false;
        const int width = part.toInt(&ok);
        column.width = ok ? std::max(0, width) : 0;
        columns.push_back(column);
    }
    return columns;
}

// The layout state behind the document. It works directly on the document's pages, fonts and
// pictures through a reference, so the document must stay at its address for as long as this
// exists.
struct ReportDocument::Impl {
    // A cell measured for layout.
    struct CellMeasure {
        int font = -1;
        int textHeight = 0;
        QSize picture;
    };

    explicit Impl(ReportDocument& document) : doc(document) {}

    ReportDocument& doc;
    QHash<QString, ParagraphStyle> styles;
    // Always a key of styles: the constructor inserts the first value and applyStyle accepts only
    // defined names. The fallback in styleNamed depends on this.
    QString style = NormalStyle;
    QString header;
    // The flow's position: the index of the page being filled and the height at which the next
    // content starts.
    int page = 0;
    int top = 0;
    // Runs parallel to advances and the document's m_fonts; one font index is valid in all three.
    std::vector<QFontMetricsF> metrics;
    // Per font: the advances of the Latin-1 characters met so far (negative: not yet measured).
    std::vector<std::array<float, 256>> advances;
    QHash<QString, int> fontIndexes;

    // Unknown names take the current style.
    const ParagraphStyle& styleNamed(const QString& name) const {
        auto it = styles.constFind(name);
        if (it == styles.constEnd()) {
            it = styles.constFind(style);
        }
        return *it;
    }

    // Returns the index of a font, registering it on first use. The size is part of the key in
    // whole twips, so requests that resolve to the same family, size and weight share one entry.
    // Entries are never removed, which keeps the indexes stored in drawing operations valid.
    int fontIndex(const QString& family, double pointSize, bool bold) {
        const QString resolved = installedFamily(family);
        const int pixelSize = std::max(1, qRound(pointSize * TwipsPerPoint));
        const QString key = resolved + QLatin1Char('/') + QString::number(pixelSize) + (bold ? u'b' : u'r');
        const auto it = fontIndexes.constFind(key);
        if (it != fontIndexes.constEnd()) {
            return *it;
        }
        QFont font(resolved);
        // One pixel of the font stands for one twip (10 points are 200 pixels), so its metrics can
        // be used as page measures without conversion.
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferQuality));
        const int index = static_cast<int>(doc.m_fonts.size());
        doc.m_fonts.push_back(font);
        // Growing these vectors may move their elements. Layout code therefore looks up all its
        // fonts before it takes a reference to a metrics entry.
        metrics.emplace_back(font);
        advances.emplace_back();
        advances.back().fill(-1);
        fontIndexes.insert(key, index);
        return index;
    }

    int styleFont(const QString& name, bool bold = false) {
        const ParagraphStyle& s = styleNamed(name);
        return fontIndex(s.family, s.pointSize, s.bold || bold);
    }

    // The first position below the printable area. QRect::bottom() would be one less, so it is not
    // used here.
    int pageBottom() const {
        const QRect area = doc.printableArea();
        return area.top() + area.height();
    }

    // Appends a page at the end and moves the flow to its top, even if the flow was on an earlier
    // page. The page gets a copy of the header as it is now.
    void startPage() {
        Page next;
        next.header = header;
        // A table's pages take about as many operations as the one before.
        if (!doc.m_pages.empty()) {
            next.ops.reserve(doc.m_pages.back().ops.size());
        }
        doc.m_pages.push_back(std::move(next));
        page = doc.pageCount() - 1;
        top = doc.printableArea().top();
    }

    // The reference holds only until the next startPage, because adding a page may move the
    // others.
    Page& current() { return doc.m_pages[static_cast<size_t>(page)]; }

    // The height the text needs when wrapped into width; the cheap path for a single line that fits.
    int textHeight(int font, const QString& text, int width, int flags) {
        if (text.isEmpty()) {
            return 0;
        }
        const QFontMetricsF& fm = metrics[static_cast<size_t>(font)];
        if (fitsOnOneLine(font, text, width)) {
            return static_cast<int>(std::ceil(fm.height()));
        }
        // The large height leaves the text free to grow downwards. A width of at least 1 covers
        // cells narrower than their padding.
        const QRectF bounds =
            fm.boundingRect(QRectF(0, 0, std::max(1, width), 1e7), flags | Qt::TextWordWrap, text);
        return static_cast<int>(std::ceil(bounds.height()));
    }

    // Whether text fits into width on one line. Summing cached character advances spares shaping
    // the text; kerning changes the sum only a little, so only texts close to width are shaped.
    bool fitsOnOneLine(int font, const QString& text, int width) {
        const QFontMetricsF& fm = metrics[static_cast<size_t>(font)];
        std::array<float, 256>& known = advances[static_cast<size_t>(font)];
        double sum = 0;
        bool latin = true;
        for (const QChar c : text) {
            const char16_t code = c.unicode();
            if (code == u'\n') {
                return false;
            }
            if (code >= 256) {
                latin = false;
                break;
            }
            if (known[code] < 0) {
                known[code] = static_cast<float>(fm.horizontalAdvance(c));
            }
            sum += known[code];
        }
        // For a 10 point font the margin is 30 twips. With a width of 1000, a sum of 960 is
        // accepted and one of 1040 rejected at once; 990 lies too close and is measured exactly.
        // Text with characters beyond Latin-1 is always measured.
        const double margin = doc.m_fonts[static_cast<size_t>(font)].pixelSize() * 0.15;
        if (latin && sum <= width - margin) {
            return true;
        }
        if (latin && sum > width + margin) {
            return false;
        }
        return fm.horizontalAdvance(text) <= width;
    }

    void addText(Page& target, const QRect& rect, const QString& text, int font, int flags,
                 const QColor& color = Qt::black) {
        DrawOp op;
        op.kind = DrawOp::Kind::Text;
        op.rect = rect;
        op.text = text;
        op.font = font;
        // Wrapping is the same flag textHeight measures with, so a text drawn in the width it was
        // measured for keeps its line breaks.
        op.flags = flags | Qt::TextWordWrap;
        op.color = color;
        target.ops.push_back(std::move(op));
    }

    // An invalid colour stands for a missing fill or border. The tables draw their rules with this
    // too, as boxes of zero width or height.
    void addBox(Page& target, const QRect& rect, const QColor& fill, const QColor& border) {
        DrawOp op;
        op.kind = DrawOp::Kind::Box;
        op.rect = rect;
        op.fill = fill;
        op.color = border;
        target.ops.push_back(std::move(op));
    }

    void addPictureOp(Page& target, const QRect& rect, int picture) {
        DrawOp op;
        op.kind = DrawOp::Kind::Picture;
        op.rect = rect;
        op.picture = picture;
        target.ops.push_back(std::move(op));
    }

    void paragraph(const QString& text, int indent);
    std::pair<int, int> addTable(const Table& table);
    void fitColumns(const Table& table, std::vector<ColumnFormat>& columns, int available);
};

// The order matters: the Normal style must exist before a font is looked up by style, and the
// first page must exist before current() is used.
ReportDocument::ReportDocument(const PageSetup& setup)
    : m_setup(setup), m_impl(std::make_unique<Impl>(*this)) {
    m_impl->styles.insert(NormalStyle, ParagraphStyle());
    m_headerFont = m_impl->fontIndex(QStringLiteral("Arial"), 12, true);
    m_impl->styleFont(NormalStyle);
    m_impl->startPage();
}

ReportDocument::~ReportDocument() = default;

// Redefining a style affects only what is placed afterwards, since operations already recorded
// hold a font index and not the style's name.
void ReportDocument::defineStyle(const QString& name, const ParagraphStyle& style) {
    m_impl->styles.insert(name, style);
}

void ReportDocument::applyStyle(const QString& name) {
    if (m_impl->styles.contains(name)) {
        m_impl->style = name;
    }
}

QString ReportDocument::currentStyle() const {
    return m_impl->style;
}

// Applies to the page being filled and to those started later; earlier pages keep the header they
// have.
void ReportDocument::setHeader(const QString& threePart) {
    m_impl->header = threePart;
    m_impl->current().header = threePart;
}

void ReportDocument::newPage() {
    m_impl->startPage();
}

int ReportDocument::currentPage() const {
    return m_impl->page;
}

int ReportDocument::cursorTop() const {
    return m_impl->top;
}

void ReportDocument::paragraph(const QString& text, int indent) {
    m_impl->paragraph(text, indent);
}

// Places text at the flow's position and advances by its height. A text that fits into the rest of
// the page becomes one operation, a longer one is split between lines, with one operation per
// page.
void ReportDocument::Impl::paragraph(const QString& text, int indent) {
    const QRect area = doc.printableArea();
    const int left = area.left() + std::clamp(indent, 0, area.width());
    const int width = std::max(1, area.left() + area.width() - left);
    const int font = styleFont(style);
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    const QFontMetricsF& fm = metrics[static_cast<size_t>(font)];
    // An empty text acts as a blank line. A flow that ends exactly at the page bottom stays there,
    // and the next content decides on the new page.
    if (text.isEmpty()) {
        top += static_cast<int>(std::ceil(fm.height()));
        if (top > pageBottom()) {
            startPage();
        }
        return;
    }
    const int height = textHeight(font, text, width, flags);
    if (top + height <= pageBottom()) {
        addText(current(), QRect(left, top, width, height), text, font, flags);
        top += height;
        return;
    }

    // The paragraph goes on over the page end: place its lines page by page.
    QString laidOut = text;
    // QTextLayout breaks at the line separator but not at a newline. One character replaces one,
    // so the line positions found below also hold in the original text.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, doc.m_fonts[static_cast<size_t>(font)]);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    struct Line {
        int start;
        int end;
        double height;
        double leading;
    };
    std::vector<Line> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides where the line breaks, so it must be set before the length and height
        // are read.
        line.setLineWidth(width);
        lines.push_back(
            {line.textStart(), line.textStart() + line.textLength(), line.height(), line.leading()});
    }
    layout.endLayout();

    size_t first = 0;
    while (first < lines.size()) {
        size_t last = first;
        double used = lines[first].height;
        // Lines after the first are set apart by the font's leading.
        const auto step = [&lines](size_t i) { return lines[i].leading + lines[i].height; };
        // With 500 twips left, a line height of 230 and a leading of 7, the first line uses 230
        // and the second brings it to 467; a third would need 704 and stays for the next page.
        while (last + 1 < lines.size() && top + used + step(last + 1) <= pageBottom()) {
            used += step(last + 1);
            ++last;
        }
        // Not even one line fits, so the same line is tried again on a new page. At the top of a
        // page it is placed regardless; otherwise a line taller than the page would start pages
        // without end.
        if (top + used > pageBottom() && top > area.top()) {
            startPage();
            continue;
        }
        QString chunk = text.mid(lines[first].start, lines[last].end - lines[first].start);
        // The page break already ends the line; a newline left here would be measured as another,
        // empty line.
        while (chunk.endsWith(QLatin1Char('\n'))) {
            chunk.chop(1);
        }
        // The chunk is measured again the way single texts are, and the larger of both heights is
        // taken, so small differences between the two layouts do not cut off the last line.
        const int chunkHeight =
            std::max(textHeight(font, chunk, width, flags), static_cast<int>(std::ceil(used)));
        addText(current(), QRect(left, top, width, chunkHeight), chunk, font, flags);
        top += chunkHeight;
        first = last + 1;
        if (first < lines.size()) {
            startPage();
        }
    }
}

void ReportDocument::addTag(const QString& tag) {
    m_tags.push_back({tag, m_impl->page, m_impl->top});
}

// The earliest tag added wins when several match. As only the beginning is compared, "a1" also
// finds "a12".
std::optional<TagPosition> ReportDocument::findTag(const QString& prefix) const {
    for (const TagPosition& tag : m_tags) {
        if (tag.tag.startsWith(prefix)) {
            return tag;
        }
    }
    return std::nullopt;
}

std::pair<int, int> ReportDocument::addTable(const Table& table) {
    return m_impl->addTable(table);
}

// The height of a table row with one line of text in the current style, calculated as addTable
// does for a row without a minimum height. A line height of 230 with the default padding gives
// 290; a negative padding selects that default.
int ReportDocument::tableLineHeight(int paddingY) const {
    const int font = m_impl->styleFont(m_impl->style);
    return static_cast<int>(std::ceil(m_impl->metrics[static_cast<size_t>(font)].height())) +
           2 * (paddingY >= 0 ? paddingY : CellPaddingY);
}

// Widens the listed columns to their contents and then lets the stretch column take up the
// difference to the available width. Columns of width 0 are hidden and stay so.
void ReportDocument::Impl::fitColumns(const Table& table, std::vector<ColumnFormat>& columns, int available) {
    const int normalFont = styleFont(style);
    const int boldFont = styleFont(style, true);
    for (const int column : table.fitColumns) {
        if (column < 0 || column >= static_cast<int>(columns.size()) || columns[column].width <= 0) {
            continue;
        }
        // Rows count with their whole lines, the header (which wraps) with its longest word.
        const auto widen = [&](const TableCell& cell, bool words) {
            // Upright text needs height instead of width, so it does not widen its column.
            if (cell.upright || cell.text.isEmpty()) {
                return;
            }
            const QFontMetricsF& fm = metrics[static_cast<size_t>(cell.bold ? boldFont : normalFont)];
            static const QRegularExpression blanks(QStringLiteral("[\\n ]"));
            double widest = 0;
            const QStringList parts = words ? cell.text.split(blanks) : cell.text.split(QLatin1Char('\n'));
            for (const QString& part : parts) {
                widest = std::max(widest, fm.horizontalAdvance(part));
            }
            // A little more than the text, so that rounding never breaks it.
            const int needed = static_cast<int>(std::ceil(widest)) + 2 * CellPaddingX + CellPaddingX / 2;
            columns[column].width = std::max(columns[column].width, needed);
        };
        if (static_cast<size_t>(column) < table.header.cells.size()) {
            widen(table.header.cells[static_cast<size_t>(column)], true);
        }
        for (const TableRow& row : table.rows) {
            if (static_cast<size_t>(column) < row.cells.size()) {
                widen(row.cells[static_cast<size_t>(column)], false);
            }
        }
    }
    const int stretch = table.stretchColumn;
    if (stretch < 0 || stretch >= static_cast<int>(columns.size())) {
        return;
    }
    int used = 0;
    for (const ColumnFormat& c : columns) {
        used += c.width;
    }
    // Fill the free width, or give back what the fitted columns took, down to the format's width.
    const int format = parseColumnFormat(table.columnFormat)[static_cast<size_t>(stretch)].width;
    columns[stretch].width = std::max(format, columns[stretch].width + available - used);
}

// Places a table at the flow's position and returns its first and last page. Each row is measured
// before it is placed, so a row that does not fit can move to the next page as a whole. The
// stretch of table on one page is a segment with its own header and border. A table without
// columns adds nothing.
std::pair<int, int> ReportDocument::Impl::addTable(const Table& table) {
    doc.m_lastHeaders.clear();
    std::vector<ColumnFormat> columns = parseColumnFormat(table.columnFormat);
    if (columns.empty()) {
        return {page, page};
    }
    const QRect area = doc.printableArea();
    const int tableLeft = area.left() + table.indent;
    const int paddingY = table.paddingY >= 0 ? table.paddingY : CellPaddingY;
    fitColumns(table, columns, area.width() - table.indent);
    // The column edges, one more than there are columns: widths 1500, 0 and 600 from 1000 give
    // 1000, 2500, 2500, 3100. Column i lies between edges i and i + 1.
    std::vector<int> columnX;
    columnX.reserve(columns.size() + 1);
    columnX.push_back(tableLeft);
    for (const ColumnFormat& column : columns) {
        columnX.push_back(columnX.back() + column.width);
    }
    const int tableWidth = columnX.back() - tableLeft;
    doc.m_lastColumns = columnX;
    const int normalFont = styleFont(style);
    const int boldFont = styleFont(style, true);
    const int blankHeight = static_cast<int>(std::ceil(metrics[static_cast<size_t>(normalFont)].height()));
    const int fullHeight = area.height();

    const auto cellFlags = [&](const TableCell& cell, size_t column) {
        // A cell's own alignment replaces the column's entirely, including the vertical centring.
        if (cell.alignment == Qt::Alignment()) {
            return int((columns[column].rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        return int(cell.alignment);
    };

    // Measures a row once; its cells' measures go into measures.
    const auto measure = [&](const TableRow& row, std::vector<CellMeasure>& measures) {
        // Surplus cells are left out. As place loops over the measures, its indexes are valid for
        // both the cells and the columns.
        const size_t count = std::min(row.cells.size(), columns.size());
        measures.assign(count, CellMeasure());
        int content = -1;
        for (size_t i = 0; i < count; ++i) {
            const TableCell& cell = row.cells[i];
            CellMeasure& m = measures[i];
            m.font = cell.bold ? boldFont : normalFont;
            int innerWidth = columns[i].width - 2 * CellPaddingX;
            if (cell.picture >= 0 && cell.picture < static_cast<int>(doc.m_pictures.size())) {
                // Beside text a picture gets at most half the room. In a column of 2000 the inner
                // width is 1880, so the picture is at most 940 wide and leaves the text at least
                // 880 after the gap.
                const int maxWidth = cell.text.isEmpty() ? innerWidth : innerWidth / 2;
                m.picture = fitInto(pictureTwips(doc.m_pictures[static_cast<size_t>(cell.picture)]), maxWidth,
                                    fullHeight - 2 * paddingY);
                content = std::max(content, m.picture.height());
                if (!cell.text.isEmpty()) {
                    innerWidth -= m.picture.width() + PictureGap;
                }
            }
            if (cell.upright && !cell.text.isEmpty()) {
                // The text is turned by 90 degrees, so its length on one line is the height it
                // needs.
                m.textHeight = static_cast<int>(
                    std::ceil(metrics[static_cast<size_t>(m.font)].horizontalAdvance(cell.text)));
                content = std::max(content, m.textHeight);
            } else if (!cell.text.isEmpty()) {
                m.textHeight = textHeight(m.font, cell.text, innerWidth, cellFlags(cell, i));
                content = std::max(content, m.textHeight);
            }
        }
        // Content stays at -1 when no cell has text or a usable picture; such a row is as high as
        // one blank line.
        const int natural = content >= 0 ? content + 2 * paddingY : blankHeight + 2 * paddingY;
        return std::max(row.minHeight, natural);
    };

    // Lays out a row at the flow's position; height is its full height, shown the part above the
    // page end.
    const auto place = [&](const TableRow& row, const std::vector<CellMeasure>& measures, int height,
                           bool link) {
        Page& target = current();
        const int shown = std::max(0, std::min(height, pageBottom() - top));
        const bool cut = shown < height;
        // All backgrounds are added before the rule and the contents, so no cell's fill comes
        // after a neighbour's text.
        for (size_t i = 0; i < measures.size(); ++i) {
            const TableCell& cell = row.cells[i];
            if (columns[i].width <= 0) {
                continue;
            }
            const QRect cellRect(columnX[i], top, columns[i].width, shown);
            if (cell.background.isValid()) {
                addBox(target, cellRect, cell.background, QColor());
            }
        }
        if (table.borders) {
            addBox(target, QRect(tableLeft, top, tableWidth, 0), QColor(), BorderColor);
        }
        for (size_t i = 0; i < measures.size(); ++i) {
            const TableCell& cell = row.cells[i];
            const CellMeasure& m = measures[i];
            if (columns[i].width <= 0) {
                continue;
            }
            int textLeft = columnX[i] + CellPaddingX;
            if (!m.picture.isEmpty()) {
                const int pictureTop = top + std::max(paddingY, (height - m.picture.height()) / 2);
                const int pictureLeft = cell.text.isEmpty()
                                            ? columnX[i] + (columns[i].width - m.picture.width()) / 2
                                            : columnX[i] + CellPaddingX;
                // A picture that begins in the shown part is added in full size, even if it
                // reaches past the page end.
                if (pictureTop < top + shown) {
                    addPictureOp(target, QRect(QPoint(pictureLeft, pictureTop), m.picture), cell.picture);
                }
                if (!cell.text.isEmpty()) {
                    textLeft += m.picture.width() + PictureGap;
                }
            }
            if (cell.text.isEmpty()) {
                continue;
            }
            int flags = cellFlags(cell, i);
            QRect textRect(textLeft, top + paddingY, columnX[i + 1] - CellPaddingX - textLeft,
                           height - 2 * paddingY);
            if (cut) {
                // Show the beginning of the text; what does not fit is cut at the page end.
                flags = (flags & ~int(Qt::AlignVertical_Mask)) | Qt::AlignTop;
                textRect.setHeight(std::max(0, shown - 2 * paddingY));
            }
            if (cell.upright) {
                addText(target, textRect, cell.text, m.font, Qt::AlignCenter);
                target.ops.back().rotation = 90;
                // addText sets the wrap flag, but upright text was measured as a single line, so
                // the flag is removed again.
                target.ops.back().flags = Qt::AlignCenter;
                continue;
            }
            addText(target, textRect, cell.text, m.font, flags);
        }
        // Only body rows are linked, each in its shown part; the header is placed with link false.
        if (link && table.linkTarget) {
            target.links.push_back({QRect(tableLeft, top, tableWidth, shown), *table.linkTarget, 0});
        }
        top += shown;
    };

    std::vector<CellMeasure> headerMeasures;
    const bool hasHeader = !table.header.cells.empty();
    const int headerHeight = hasHeader ? measure(table.header, headerMeasures) : 0;
    std::vector<CellMeasure> measures;

    int segmentTop = top;
    // Ends the table's part on this page with the bottom rule and the vertical lines, since place
    // draws only the rule above each row. It must run before startPage, while page and top still
    // belong to the segment.
    const auto closeSegment = [&] {
        if (!table.borders || top <= segmentTop) {
            return;
        }
        Page& target = current();
        addBox(target, QRect(tableLeft, top, tableWidth, 0), QColor(), BorderColor);
        for (size_t i = 0; i < columnX.size(); ++i) {
            // A hidden column has the same edge on both sides, which is drawn once.
            if (i > 0 && columnX[i] == columnX[i - 1]) {
                continue;
            }
            addBox(target, QRect(columnX[i], segmentTop, 0, top - segmentTop), QColor(), BorderColor);
        }
    };
    // Repeats the header at the top of each segment and notes its page and position in
    // m_lastHeaders. The header's measures are reused, as they do not depend on the page.
    const auto openSegment = [&] {
        segmentTop = top;
        if (hasHeader) {
            const int height = std::min(headerHeight, fullHeight);
            doc.m_lastHeaders.emplace_back(page, QRect(tableLeft, top, tableWidth, height));
            place(table.header, headerMeasures, height, false);
        }
    };

    // Keep the header with the first row: when they do not fit below what is on the page, the
    // table starts on the next one.
    const int firstRowHeight = table.rows.empty() ? 0 : measure(table.rows.front(), measures);
    if (top > area.top() && top + headerHeight + firstRowHeight > pageBottom()) {
        startPage();
    }
    // Taken only now, because the table may just have moved to a new page.
    const int tableFirstPage = page;
    openSegment();
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const TableRow& row = table.rows[r];
        // The first row's measures are still in measures: placing the header used headerMeasures.
        const int height = r == 0 ? firstRowHeight : measure(row, measures);
        if (top + height > pageBottom()) {
            // When only the header stands above the row, a new page would offer no more room, so
            // the row is placed here and cut. Otherwise it moves to a new page, where it is cut
            // only if it is still too high.
            const bool onlyHeader = top == segmentTop + (hasHeader ? std::min(headerHeight, fullHeight) : 0);
            if (!onlyHeader) {
                closeSegment();
                startPage();
                openSegment();
            }
        }
        place(row, measures, height, true);
    }
    closeSegment();
    return {tableFirstPage, page};
}

// Returns the index by which cells and drawPicture refer to the picture. It must be added before a
// table that uses it, because measuring treats an unknown index as no picture.
int ReportDocument::addPicture(const QImage& picture) {
    m_pictures.push_back(picture);
    return static_cast<int>(m_pictures.size()) - 1;
}

// Draws at a fixed place on an existing page, leaving the flow where it is. An unknown style name
// falls back to the current style.
void ReportDocument::drawText(int page, const QRect& rect, const QString& text, const QString& style,
                              Qt::Alignment alignment, const QColor& color) {
    if (page < 0 || page >= pageCount()) {
        return;
    }
    const int font = m_impl->styleFont(style);
    m_impl->addText(m_pages[static_cast<size_t>(page)], rect, text, font, int(alignment), color);
}

void ReportDocument::drawBox(int page, const QRect& rect, const QColor& fill, const QColor& border) {
    if (page < 0 || page >= pageCount()) {
        return;
    }
    m_impl->addBox(m_pages[static_cast<size_t>(page)], rect, fill, border);
}

void ReportDocument::drawPicture(int page, const QRect& rect, int picture) {
    if (page < 0 || page >= pageCount() || picture < 0 || picture >= static_cast<int>(m_pictures.size())) {
        return;
    }
    m_impl->addPictureOp(m_pages[static_cast<size_t>(page)], rect, picture);
}

void ReportDocument::addLink(int page, const QRect& rect, int targetPage, int targetTop) {
    if (page < 0 || page >= pageCount()) {
        return;
    }
    // Only the page carrying the link is checked, so the target may be a page that is added later.
    m_pages[static_cast<size_t>(page)].links.push_back({rect, targetPage, targetTop});
}

void ReportDocument::addOutline(const QString& title, int level, int page, int top) {
    if (page < 0 || page >= pageCount()) {
        return;
    }
    // Entries stay in the order of the calls, also when pages are moved; levels start at 1.
    m_outline.push_back({title, std::max(1, level), page, top});
}

// Moves the pages first to last to the front, for instance a part that could only be laid out
// after the others. An invalid range, or one already at the front, changes nothing.
void ReportDocument::movePagesToFront(int first, int last) {
    if (first <= 0 || last < first || last >= pageCount()) {
        return;
    }
    const int moved = last - first + 1;
    // Moving pages 3 to 4 of six gives the order 3 4 0 1 2 5: page 3 becomes 0, page 0 becomes 2,
    // and page 5 keeps its number.
    const auto remap = [first, last, moved](int page) {
        if (page >= first && page <= last) {
            return page - first;
        }
        if (page >= 0 && page < first) {
            return page + moved;
        }
        return page;
    };
    std::rotate(m_pages.begin(), m_pages.begin() + first, m_pages.begin() + last + 1);
    for (Page& page : m_pages) {
        for (PageLink& link : page.links) {
            link.targetPage = remap(link.targetPage);
        }
    }
    for (TagPosition& tag : m_tags) {
        tag.page = remap(tag.page);
    }
    for (OutlineEntry& entry : m_outline) {
        entry.page = remap(entry.page);
    }
    // The flow stays on the page it was filling, wherever that is now; its height on the page does
    // not change.
    m_impl->page = remap(m_impl->page);
}

} // namespace aw::printing
