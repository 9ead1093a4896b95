#pragma once

#include "printing/ReportDocument.h"

#include <QWidget>

#include <optional>

namespace aw::ui {

// One page of a report on a light grey ground, drawn at a scale and sized to fit it. A click on a
// link of the page asks for its target; the cursor shows a pointing hand over a link.
class PageView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageView)

public:
    // The grey ground around the page, in pixels.
    static constexpr int Margin = 16;
    // The colour of that ground; the scroll area around the view takes it as well.
    static QColor groundColor() { return {0xd4, 0xd4, 0xd4}; }

    explicit PageView(const printing::ReportDocument& document, QWidget* parent = nullptr);

    int page() const { return m_page; }
    void setPage(int page);

    // Pixels per twip of the page; the view takes the size of the page and its ground.
    double scale() const { return m_scale; }
    void setScale(double pixelsPerTwip);

    // Where the paper lies in the view.
    QRectF pageRect() const;
    // The link under a point of the view; none outside the links.
    std::optional<printing::PageLink> linkAt(const QPointF& point) const;

Q_SIGNALS:
    void linkActivated(int targetPage, int targetTop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void updateCursor(const QPointF& point);

    const printing::ReportDocument& m_document;
    int m_page = 0;
    double m_scale = 96.0 / printing::TwipsPerInch;
};

} // namespace aw::ui
