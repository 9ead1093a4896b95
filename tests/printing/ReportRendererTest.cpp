/*
 * Paints small report documents into images and judges the result by reading single pixels and by
 * counting the non-white ones in a rectangle. The first two tests check what a page shows: text,
 * header, boxes, table cells and pictures, with the margins left white. The other two check how
 * the paper is fitted into a target of another shape, the way back from a target point to paper
 * coordinates, and page numbers outside the document. Positions on paper are in twips, while the
 * rectangles and points checked in the images are in pixels.
 */
#include "printing/ReportRenderer.h"

#include "printing/ReportDocument.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace aw::printing {

namespace {

// Paper 12000 × 10000 twips painted at a tenth: 1200 × 1000 pixels, one pixel is 10 twips.
PageSetup testSetup() {
    PageSetup setup;
    setup.paper = QSize(12000, 10000);
    // A margin of 1000 twips is 100 pixels at a tenth, so the printable area spans x 100 to 1100
    // and y 100 to 900 in the images below.
    setup.margins = QMargins(1000, 1000, 1000, 1000);
    return setup;
}

QImage render(const ReportDocument& doc, int page, QSize size, const QRectF& target, QColor background) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    paintPage(painter, doc, page, target);
    // Painting has to be finished before the image leaves the function, as the painter still
    // refers to it until then.
    painter.end();
    return image;
}

// The pixels of rect (in image pixels) that are not white.
int inkIn(const QImage& image, const QRect& rect) {
    int ink = 0;
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence the <=
    // in both loops.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                ++ink;
            }
        }
    }
    return ink;
}

TEST(ReportRendererTest, paintsTextBoxesAndHeaderAndLeavesTheMarginWhite) {
    ReportDocument doc(testSetup());
    doc.setHeader(QStringLiteral("Projekt|Auswertung\nTeil 2|Seite 1"));
    doc.paragraph(QStringLiteral("XXXXXXXXXXXXXXXX"));
    doc.drawBox(0, QRect(4000, 5000, 2000, 1000), Qt::red, QColor());
    doc.drawBox(0, QRect(7005, 5005, 2000, 1000), QColor(0, 0, 255), Qt::black);
    // The image starts transparent, which inkIn would count as ink. The white margins below
    // therefore also show that paintPage fills the paper itself.
    const QImage image = render(doc, 0, QSize(1200, 1000), QRectF(0, 0, 1200, 1000), Qt::transparent);

    EXPECT_EQ(image.pixelColor(500, 550), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(800, 550), QColor(0, 0, 255));
    // The left edge lies at 7005 twips, which is 700.5 pixels, in the middle of the pixel read
    // here.
    EXPECT_EQ(image.pixelColor(700, 550), QColor(Qt::black)); // its left border covers the pixel
    // The paragraph on the first line of the printable area.
    EXPECT_GT(inkIn(image, QRect(100, 100, 200, 25)), 50);
    // The header: left, centre and right part in the top margin.
    EXPECT_GT(inkIn(image, QRect(100, 36, 150, 52)), 20);
    EXPECT_GT(inkIn(image, QRect(500, 36, 200, 52)), 20);
    EXPECT_GT(inkIn(image, QRect(1000, 36, 100, 52)), 20);
    // Margins stay white.
    EXPECT_EQ(inkIn(image, QRect(0, 0, 1200, 30)), 0);
    EXPECT_EQ(inkIn(image, QRect(0, 910, 1200, 90)), 0);
    EXPECT_EQ(inkIn(image, QRect(0, 100, 90, 800)), 0);
    EXPECT_EQ(inkIn(image, QRect(1110, 100, 90, 800)), 0);
}

TEST(ReportRendererTest, paintsTableCellsAndPictures) {
    ReportDocument doc(testSetup());
    QImage green(20, 10, QImage::Format_RGB32);
    green.fill(Qt::green);
    green.setDotsPerMeterX(3780); // 96 dpi: 300 × 150 twips
    green.setDotsPerMeterY(3780);
    const int picture = doc.addPicture(green);
    // Two columns of 3000 twips from the left margin cover x 100 to 400 and 400 to 700 in pixels,
    // and the least height of 2000 twips covers y 100 to 300. The middle of the second cell is
    // thus (550, 200), where a picture of 30 × 15 pixels leaves x = 450 uncovered.
    Table table;
    table.columnFormat = QStringLiteral("3000|3000");
    TableRow row;
    row.minHeight = 2000;
    row.cells.resize(2);
    row.cells[0].text = QStringLiteral("Zelle");
    row.cells[0].background = QColor(255, 255, 0);
    row.cells[1].picture = picture;
    table.rows = {row};
    doc.addTable(table);
    doc.drawPicture(0, QRect(8000, 6000, 2000, 2000), picture);
    const QImage image = render(doc, 0, QSize(1200, 1000), QRectF(0, 0, 1200, 1000), Qt::white);

    EXPECT_EQ(image.pixelColor(300, 150), QColor(255, 255, 0)); // the background beside the text
    EXPECT_EQ(image.pixelColor(250, 250), QColor(255, 255, 0));
    EXPECT_GT(inkIn(image, QRect(106, 185, 60, 30)), 20);
    EXPECT_EQ(image.pixelColor(550, 200), QColor(Qt::green)); // picture centred in the second cell
    EXPECT_EQ(image.pixelColor(450, 200), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(400, 150), QColor(Qt::white)); // the rule between the cells
    EXPECT_NE(image.pixelColor(400, 150), QColor(255, 255, 0));
    // The picture keeps its aspect: 2000 wide, 1000 high, centred in the square.
    EXPECT_EQ(image.pixelColor(900, 700), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(900, 620), QColor(Qt::white));
}

TEST(ReportRendererTest, paperIsScaledUniformlyAndCentredInTheTarget) {
    ReportDocument doc(testSetup());
    doc.drawBox(0, QRect(2000, 2000, 2000, 1000), Qt::red, QColor());
    // Width would allow a scale of 2400 / 12000 = 0.2, height only 1000 / 10000 = 0.1, and the
    // smaller one counts. The paper is then 1200 wide and starts at 100 + (2400 - 1200) / 2 = 700.
    const QRectF target(100, 0, 2400, 1000);
    const QImage image = render(doc, 0, QSize(2600, 1000), target, Qt::blue);

    // Scale 0.1, the paper from x = 700 to 1900.
    EXPECT_EQ(image.pixelColor(1000, 250), QColor(Qt::red));
    // This point is inside the target but beside the paper, so the background must still be there.
    EXPECT_EQ(image.pixelColor(650, 500), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(710, 500), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(1890, 500), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(1950, 500), QColor(Qt::blue));

    // The inverse of the mapping used for painting: (1000 - 700) / 0.1 gives 3000 twips and 250 /
    // 0.1 gives 2500.
    const QPointF point = pagePoint(doc, target, QPointF(1000, 250));
    EXPECT_DOUBLE_EQ(point.x(), 3000);
    EXPECT_DOUBLE_EQ(point.y(), 2500);
    const QPointF corner = pagePoint(doc, target, QPointF(700, 0));
    EXPECT_DOUBLE_EQ(corner.x(), 0);
    EXPECT_DOUBLE_EQ(corner.y(), 0);
}

TEST(ReportRendererTest, pagesThatDoNotExistPaintNothing) {
    ReportDocument doc(testSetup());
    // The two numbers next to page 0, one below and one above. The blue background must survive,
    // so not even white paper is painted.
    for (const int page : {-1, 1}) {
        const QImage image = render(doc, page, QSize(120, 100), QRectF(0, 0, 120, 100), Qt::blue);
        EXPECT_EQ(image.pixelColor(60, 50), QColor(Qt::blue));
    }
}

} // namespace

} // namespace aw::printing
