/*
 * Shows one report page as a widget of fixed size and reports clicks on its links. The scale
 * decides the widget's size, and pageRect derives the paper's place from the same scale, so
 * painting and link lookup agree. The view does not follow a link itself: it emits the target and
 * leaves turning the page to the receiver.
 */
#include "printing/ui/PageView.h"

#include "printing/PagePrinting.h"
#include "printing/ReportRenderer.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace aw::ui {

namespace {

const QColor shadowColor(0x80, 0x80, 0x80);
const QColor borderColor(0x60, 0x60, 0x60);
constexpr int shadowOffset = 3;

} // namespace

PageView::PageView(const printing::ReportDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    // Without tracking, move events would come only while a button is held, and the cursor would
    // not change over links.
    setMouseTracking(true);
    setAutoFillBackground(false);
    setScale(m_scale);
}

void PageView::setPage(int page) {
    if (page == m_page) {
        return;
    }
    m_page = page;
    // The hand may belong to a link of the old page; the next mouse move decides anew.
    unsetCursor();
    update();
}

void PageView::setScale(double pixelsPerTwip) {
    m_scale = pixelsPerTwip;
    const QSizeF paper = QSizeF(m_document.setup().paper) * m_scale;
    // The shadow lies in the margin; a page that fits the window exactly must not bring up scroll
    // bars by a rounding error.
    setFixedSize(static_cast<int>(std::ceil(paper.width() - 0.01)) + 2 * Margin,
                 static_cast<int>(std::ceil(paper.height() - 0.01)) + 2 * Margin);
    update();
}

QRectF PageView::pageRect() const {
    return {QPointF(Margin, Margin), QSizeF(m_document.setup().paper) * m_scale};
}

std::optional<printing::PageLink> PageView::linkAt(const QPointF& point) const {
    const QRectF paper = pageRect();
    if (!paper.contains(point)) {
        return std::nullopt;
    }
    return printing::linkAt(m_document, m_page, printing::pagePoint(m_document, paper, point));
}

void PageView::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), groundColor());
    const QRectF paper = pageRect();
    painter.fillRect(paper.translated(shadowOffset, shadowOffset), shadowColor);
    painter.fillRect(paper, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    printing::paintPage(painter, m_document, m_page, paper);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A pen of width 0 is cosmetic: one pixel wide at any scale.
    painter.setPen(QPen(borderColor, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(paper);
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
    updateCursor(event->position());
    QWidget::mouseMoveEvent(event);
}

void PageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (const auto link = linkAt(event->position())) {
            event->accept();
            Q_EMIT linkActivated(link->targetPage, link->targetTop);
            // A directly connected receiver has already turned the page here, so the same point is
            // tested against the new page.
            updateCursor(event->position());
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void PageView::updateCursor(const QPointF& point) {
    if (linkAt(point)) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

} // namespace aw::ui
