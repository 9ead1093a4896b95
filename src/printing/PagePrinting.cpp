/*
 * Puts report pages on a paged paint device and finds the link under a point of a page. Painting
 * scales each page to one target rectangle, worked out once from the device's layout, while
 * linkAt() stays in the report's own twips and needs no device.
 */
#include "printing/PagePrinting.h"

#include "printing/ReportDocument.h"
#include "printing/ReportRenderer.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <iterator>

namespace aw::printing {

QPageLayout reportPageLayout(const PageSetup& setup) {
    const QSizeF paper = QSizeF(setup.paper) / TwipsPerPoint;
    const bool landscape = paper.width() > paper.height();
    // QPageSize takes the upright format and the layout carries the orientation: paper of 16838 x
    // 11906 twips becomes 595.3 x 841.9 points plus Landscape.
    const QPageSize size(landscape ? paper.transposed() : paper, QPageSize::Point);
    QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

namespace {

// The largest rectangle of the report's proportions centred in the sheet.
QRectF fitPaper(const QSizeF& paper, const QRectF& sheet) {
    // Paper of 1:2 on a sheet of 1000 x 1000 gives 500 x 1000, moved 250 to the right.
    const QSizeF size = paper.scaled(sheet.size(), Qt::KeepAspectRatio);
    return {sheet.left() + (sheet.width() - size.width()) / 2,
            sheet.top() + (sheet.height() - size.height()) / 2, size.width(), size.height()};
}

} // namespace

bool printPages(const ReportDocument& document, QPagedPaintDevice& device, const std::vector<int>& pages) {
    std::vector<int> valid;
    std::copy_if(pages.begin(), pages.end(), std::back_inserter(valid),
                 [&](int page) { return page >= 0 && page < document.pageCount(); });
    if (valid.empty()) {
        // Returns before begin(), which would already start a print job.
        return true;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // The painter starts at the corner of the printable area; the report places itself on the
    // whole sheet.
    const QPageLayout layout = device.pageLayout();
    const int resolution = device.logicalDpiX();
    // If the printable area starts at pixel (100, 100), the sheet's corner lies at (-100, -100)
    // for the painter.
    const QRectF sheet =
        QRectF(layout.fullRectPixels(resolution)).translated(-layout.paintRectPixels(resolution).topLeft());
    const QRectF target = fitPaper(QSizeF(document.setup().paper), sheet);
    bool first = true;
    for (int page : valid) {
        // begin() has already opened the first sheet, so a new one is due only between pages.
        if (!first && !device.newPage()) {
            return false;
        }
        first = false;
        paintPage(painter, document, page, target);
    }
    return painter.end();
}

std::optional<PageLink> linkAt(const ReportDocument& document, int page, const QPointF& point) {
    if (page < 0 || page >= document.pageCount()) {
        return std::nullopt;
    }
    for (const PageLink& link : document.page(page).links) {
        // As a QRectF the rectangle includes fractions up to its full width and height. Where
        // links overlap, the first in the list wins.
        if (QRectF(link.rect).contains(point)) {
            return link;
        }
    }
    return std::nullopt;
}

} // namespace aw::printing
