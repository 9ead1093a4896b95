/*
 * Paints single report pages through a QPainter and turns points of the target back into page
 * coordinates. Both entry points take the same mapping from paperMapping, so a point that is
 * looked up matches what was painted there. paintPage first moves the painter into page units,
 * then draws the white paper, the header and the page's draw operations in their stored order, so
 * later ones cover earlier ones. A scale of 0 is the sign that there is nothing to map, and both
 * entry points check for it before they use the mapping.
 */
#include "printing/ReportRenderer.h"

#include "printing/ReportDocument.h"

#include <QPainter>

#include <algorithm>

namespace aw::printing {

namespace {

// The width of box borders and table lines.
constexpr int BorderWidth = 10;
// The band of the page header: from this far below the paper's top edge to this far above the
// printable area.
constexpr int HeaderTop = 360;
constexpr int HeaderGap = 120;

// How the paper lies in target: uniformly scaled and centred.
struct PaperMapping {
    double scale = 1;
    QPointF origin;
};

// The smaller of the two ratios wins, so the whole paper fits, and the spare room is split evenly.
// Paper of 12000 x 16000 in a target of 600 x 1000 gives 0.05 and 0.0625; 0.05 is taken, the page
// becomes 600 x 800 and starts 100 below the target's top.
PaperMapping paperMapping(const ReportDocument& document, const QRectF& target) {
    const QSize paper = document.setup().paper;
    PaperMapping mapping;
    // Guards the divisions below against an empty paper size.
    if (paper.isEmpty() || target.isEmpty()) {
        mapping.scale = 0;
        mapping.origin = target.topLeft();
        return mapping;
    }
    mapping.scale = std::min(target.width() / paper.width(), target.height() / paper.height());
    mapping.origin = {target.left() + (target.width() - paper.width() * mapping.scale) / 2,
                      target.top() + (target.height() - paper.height() * mapping.scale) / 2};
    return mapping;
}

// The header text holds up to three parts split by '|': left, centre and right. An empty part
// keeps its place, so "A||B" paints only left and right; parts after the third are dropped.
void paintHeader(QPainter& painter, const ReportDocument& document, const QString& header) {
    if (header.isEmpty() || document.headerFont() < 0) {
        return;
    }
    const PageSetup& setup = document.setup();
    const QRect area = setup.printableArea();
    // A top margin of 1440 gives a band 960 high, from 360 to 1320. With 480 or less the height is
    // 0, and the text still appears because it is not clipped.
    const int bandHeight = std::max(setup.margins.top() - HeaderGap - HeaderTop, 0);
    const QRect band(area.left(), HeaderTop, area.width(), bandHeight);
    const QStringList parts = header.split(QLatin1Char('|'));
    painter.setFont(document.fonts()[static_cast<size_t>(document.headerFont())]);
    painter.setPen(Qt::black);
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (qsizetype i = 0; i < std::min<qsizetype>(parts.size(), 3); ++i) {
        if (!parts[i].isEmpty()) {
            painter.drawText(band, int(alignments[i] | Qt::AlignVCenter) | Qt::TextDontClip, parts[i]);
        }
    }
}

// The fill goes first so that the border lies on top of it. An invalid colour leaves out the fill
// or the border.
void paintBox(QPainter& painter, const DrawOp& op) {
    const QRect& r = op.rect;
    if (op.fill.isValid() && r.width() > 0 && r.height() > 0) {
        painter.fillRect(r, op.fill);
    }
    if (!op.color.isValid()) {
        return;
    }
    // The square caps lengthen a line by half its width at both ends, so that rules meeting at a
    // corner close it.
    QPen pen(op.color, BorderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A box without width or height is a line (table rules).
    if (r.width() == 0 || r.height() == 0) {
        // Left plus width is used because QRect::right() is one less than that.
        painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.left() + r.width(), r.top() + r.height()));
    } else {
        painter.drawRect(QRectF(r.left(), r.top(), r.width(), r.height()));
    }
}

void paintPicture(QPainter& painter, const ReportDocument& document, const DrawOp& op) {
    if (op.picture < 0 || op.picture >= static_cast<int>(document.pictures().size())) {
        return;
    }
    const QImage& picture = document.pictures()[static_cast<size_t>(op.picture)];
    if (picture.isNull() || op.rect.isEmpty()) {
        return;
    }
    // A picture of 200 x 100 in a square of 1000 becomes 1000 x 500 and starts 250 below the top.
    const QSizeF size = QSizeF(picture.size()).scaled(QSizeF(op.rect.size()), Qt::KeepAspectRatio);
    const QRectF rect(op.rect.left() + (op.rect.width() - size.width()) / 2,
                      op.rect.top() + (op.rect.height() - size.height()) / 2, size.width(), size.height());
    painter.drawImage(rect, picture);
}

} // namespace

void paintPage(QPainter& painter, const ReportDocument& document, int page, const QRectF& target) {
    if (page < 0 || page >= document.pageCount()) {
        return;
    }
    const PaperMapping mapping = paperMapping(document, target);
    if (mapping.scale <= 0) {
        return;
    }
    painter.save();
    // The order matters: a page point p lands at origin + p * scale, which is what pagePoint
    // reverses.
    painter.translate(mapping.origin);
    painter.scale(mapping.scale, mapping.scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(QRect(QPoint(0, 0), document.setup().paper), Qt::white);

    const Page& content = document.page(page);
    paintHeader(painter, document, content.header);

    const std::vector<QFont>& fonts = document.fonts();
    // These three remember what the painter is set to, to save repeated changes. They start as
    // unset because paintHeader may have left its own font and pen.
    int currentFont = -1;
    QColor currentColor;
    bool textPen = false;
    for (const DrawOp& op : content.ops) {
        switch (op.kind) {
        case DrawOp::Kind::Text:
            if (op.text.isEmpty() || op.font < 0 || op.font >= static_cast<int>(fonts.size())) {
                break;
            }
            if (op.font != currentFont) {
                painter.setFont(fonts[static_cast<size_t>(op.font)]);
                currentFont = op.font;
            }
            if (!textPen || op.color != currentColor) {
                painter.setPen(op.color.isValid() ? op.color : QColor(Qt::black));
                currentColor = op.color;
                textPen = true;
            }
            // The origin moves to the lower left corner and turns counterclockwise, so the text
            // reads upwards. Width and height swap: a cell 300 wide and 2000 high is laid out as
            // 2000 x 300.
            if (op.rotation == 90) {
                painter.save();
                painter.translate(op.rect.left(), op.rect.bottom() + 1);
                painter.rotate(-90);
                painter.drawText(QRect(0, 0, op.rect.height(), op.rect.width()), op.flags, op.text);
                painter.restore();
            } else {
                painter.drawText(op.rect, op.flags, op.text);
            }
            break;
        case DrawOp::Kind::Box:
            paintBox(painter, op);
            // paintBox may have replaced the pen, so the next text must set its own again; the
            // font is untouched.
            textPen = false;
            break;
        case DrawOp::Kind::Picture:
            paintPicture(painter, document, op);
            break;
        }
    }
    painter.restore();
}

// With an origin of (16, 16) and a scale of 0.05, the point (66, 116) becomes (1000, 2000). Points
// beside the paper are not clamped and give coordinates outside the page.
QPointF pagePoint(const ReportDocument& document, const QRectF& target, const QPointF& point) {
    const PaperMapping mapping = paperMapping(document, target);
    if (mapping.scale <= 0) {
        return {};
    }
    return (point - mapping.origin) / mapping.scale;
}

} // namespace aw::printing
