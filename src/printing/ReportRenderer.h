#pragma once

#include <QPointF>
#include <QRectF>

class QPainter;

namespace aw::printing {

class ReportDocument;

// Paints one page (0-based) so that its paper fills target, in the painter's coordinates: the
// preview, the printer and the PDF show the same page.
void paintPage(QPainter& painter, const ReportDocument& document, int page, const QRectF& target);

// The point of the page (in twips) that lies under a point of target.
QPointF pagePoint(const ReportDocument& document, const QRectF& target, const QPointF& point);

} // namespace aw::printing
