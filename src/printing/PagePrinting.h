#pragma once

#include <QPageLayout>
#include <QPointF>

#include <optional>
#include <vector>

class QPagedPaintDevice;

namespace aw::printing {

class ReportDocument;
struct PageLink;
struct PageSetup;

// The paper of a report as a page layout without margins: the report draws its own margins.
QPageLayout reportPageLayout(const PageSetup& setup);

// Paints the given pages (0-based, in this order) onto the device, one per sheet. Each page fills
// the device's paper, kept in its proportions when the paper differs from the report's. Pages
// outside the document are left out; without any page the device stays untouched. False when the
// device cannot be painted on.
bool printPages(const ReportDocument& document, QPagedPaintDevice& device, const std::vector<int>& pages);

// The link of the page (0-based) whose rectangle holds the point (in twips of that page); none
// when the point hits no link.
std::optional<PageLink> linkAt(const ReportDocument& document, int page, const QPointF& point);

} // namespace aw::printing
