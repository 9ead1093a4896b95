/*
 * Drives the preview dialog and the printing functions without a user: makePreview() hands it a
 * fixed four-page report, and the tests trigger actions, set boxes or send mouse events and then
 * read the state back. Pages count from 0 in the code and from 1 in the page box and the print
 * range. Zoom is checked as a factor of the paper's real size on the screen, so expected values
 * are worked out from the screen's dpi. Printing and saving write PDF files, whose page count is
 * read with pdfinfo where it is installed.
 */
#include "printing/ui/PrintPreview.h"

#include "AccessKeys.h"
#include "TestEnvironment.h"
#include "printing/PagePrinting.h"
#include "printing/ReportDocument.h"
#include "printing/ui/PageView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using aw::printing::ReportDocument;
using aw::ui::PageView;
using aw::ui::PrintPreview;
using aw::ui::ZoomChoice;

namespace {

constexpr int pageCount = 4;
// The link on the first page leads to the third page, 5000 twips below its top.
const QRect linkRect(1440, 2000, 4000, 400);
// Counted from 0, so 2 is the third page and the page box shows 3 for it.
constexpr int linkTarget = 2;
constexpr int linkTargetTop = 5000;

std::unique_ptr<ReportDocument> makeReport() {
    auto report = std::make_unique<ReportDocument>();
    for (int page = 0; page < pageCount; ++page) {
        // A new report already has its first page; calling newPage() for page 0 too would give
        // five pages and break the expected counts.
        if (page > 0) {
            report->newPage();
        }
        report->drawBox(page, QRect(1440, 1440, 3000, 1000), QColor(0xe0, 0xe0, 0xff));
        report->drawText(page, QRect(1440, 3000, 6000, 400), QStringLiteral("Seite %1").arg(page + 1),
                         QStringLiteral("Normal"));
    }
    report->addLink(0, linkRect, linkTarget, linkTargetTop);
    return report;
}

// The preview takes over the report, so a test that needs the report itself makes its own with
// makeReport().
std::unique_ptr<PrintPreview> makePreview(const QString& pdfPath = QString()) {
    return std::make_unique<PrintPreview>(makeReport(), QStringLiteral("Projekt Alpha"), pdfPath);
}

QAction* action(const PrintPreview& preview, const char* name) {
    // The search goes by object name, also through nested children, and gives a null pointer when
    // nothing matches.
    return preview.findChild<QAction*>(QString::fromLatin1(name));
}

// The point of the page view that shows a point of the page (in twips).
QPointF viewPoint(const PrintPreview& preview, const QPointF& twips) {
    const QRectF page = preview.pageView()->pageRect();
    // The scale is in view pixels per twip. The page's corner is added because a margin lies
    // between it and the edge of the view.
    return page.topLeft() + twips * preview.pageView()->scale();
}

// What pdfinfo says about a file; empty when pdfinfo is not installed.
QString pdfInfo(const QString& path) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        // An empty text is the sign for callers to leave out their checks of the file's content.
        return {};
    }
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString& info) {
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // -1 matches no expected count, so a text without a page line fails the comparison.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

double percentOfScreen(const PrintPreview& preview) {
    // Pixels per twip times twips per inch gives pixels per inch; divided by the screen's dpi,
    // real size is 1.0. At 96 dpi a scale of 96 / 1440 = 0.0667 is 100 %.
    return preview.pageView()->scale() * aw::printing::TwipsPerInch / preview.pageView()->logicalDpiX();
}

} // namespace

TEST(PrintPreviewTest, opensOnTheFirstPageAtPageWidth) {
    auto preview = makePreview();
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Drucken"));
    EXPECT_EQ(preview->pageCount(), pageCount);
    EXPECT_EQ(preview->currentPage(), 0);
    EXPECT_EQ(preview->pageBox()->minimum(), 1);
    EXPECT_EQ(preview->pageBox()->maximum(), pageCount);
    EXPECT_EQ(preview->pageBox()->value(), 1);
    EXPECT_EQ(preview->pageBox()->suffix(), QStringLiteral(" von 4"));
    EXPECT_EQ(preview->zoom(), ZoomChoice::PageWidth);
    preview->show();
    EXPECT_EQ(aw::test::repeatedAccessKeysOnEveryPage(preview.get()), QStringList());
    preview->hide();

    QStringList zoomTexts;
    for (int i = 0; i < preview->zoomBox()->count(); ++i) {
        zoomTexts << preview->zoomBox()->itemText(i);
    }
    EXPECT_EQ(zoomTexts, QStringList({"Seitenbreite", "Ganze Seite", "50 %", "75 %", "100 %", "150 %",
                                      "200 %", "400 %"}));
    EXPECT_EQ(preview->zoomBox()->currentText(), QStringLiteral("Seitenbreite"));

    const std::vector<std::pair<const char*, QString>> actions{
        {"actionPrint", QStringLiteral("Drucken…")},
        {"actionSavePdf", QStringLiteral("Als PDF speichern…")},
        {"actionFirstPage", QStringLiteral("Erste Seite")},
        {"actionPreviousPage", QStringLiteral("Vorherige Seite")},
        {"actionNextPage", QStringLiteral("Nächste Seite")},
        {"actionLastPage", QStringLiteral("Letzte Seite")},
        {"actionClose", QStringLiteral("Schließen")},
    };
    for (const auto& [name, text] : actions) {
        SCOPED_TRACE(name);
        QAction* found = action(*preview, name);
        // ASSERT ends the test on a missing action, since the next lines use the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text(), text);
        EXPECT_EQ(found->toolTip(), text);
    }
    EXPECT_TRUE(action(*preview, "actionPrint")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_P)));
}

TEST(PrintPreviewTest, runShowsTheWindowMaximisedAndModal) {
    auto preview = makePreview();
    bool maximised = false;
    bool modal = false;
    // run() blocks until the dialog closes. The timer fires once the dialog's event loop is
    // running, reads the state while the window is open and then closes it; without the close the
    // test would hang.
    QTimer::singleShot(0, preview.get(), [&] {
        maximised = preview->windowState().testFlag(Qt::WindowMaximized);
        modal = preview->isModal();
        action(*preview, "actionClose")->trigger();
    });
    EXPECT_EQ(preview->run(), QDialog::Rejected);
    EXPECT_TRUE(maximised);
    EXPECT_TRUE(modal);
}

TEST(PrintPreviewTest, navigationKeepsWithinThePages) {
    struct Case {
        int start;
        const char* action;
        QKeySequence key;
        int expected;
    };
    const Case cases[] = {
        {0, "actionNextPage", QKeySequence(Qt::Key_PageDown), 1},
        {3, "actionNextPage", QKeySequence(Qt::Key_PageDown), 3},
        {2, "actionPreviousPage", QKeySequence(Qt::Key_PageUp), 1},
        {0, "actionPreviousPage", QKeySequence(Qt::Key_PageUp), 0},
        {2, "actionFirstPage", QKeySequence(Qt::Key_Home), 0},
        {1, "actionLastPage", QKeySequence(Qt::Key_End), 3},
        {3, "actionLastPage", QKeySequence(Qt::Key_End), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " from page " << c.start);
        // A new preview for each case keeps the start free of what earlier cases did.
        auto preview = makePreview();
        preview->showPage(c.start);
        QAction* found = action(*preview, c.action);
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(found->shortcuts().contains(c.key));
        found->trigger();
        // Dialog, view and box each report the page, so all three are compared.
        EXPECT_EQ(preview->currentPage(), c.expected);
        EXPECT_EQ(preview->pageView()->page(), c.expected);
        EXPECT_EQ(preview->pageBox()->value(), c.expected + 1);
    }
}

TEST(PrintPreviewTest, navigationButtonsAreEnabledWhereThereIsAPageToGoTo) {
    struct Case {
        int page;
        bool backward;
        bool forward;
    };
    const Case cases[] = {{0, false, true}, {1, true, true}, {3, true, false}};
    // One preview serves all cases, so the buttons have to change while it lives: backward from
    // off to on, forward from on to off.
    auto preview = makePreview();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        preview->showPage(c.page);
        EXPECT_EQ(action(*preview, "actionFirstPage")->isEnabled(), c.backward);
        EXPECT_EQ(action(*preview, "actionPreviousPage")->isEnabled(), c.backward);
        EXPECT_EQ(action(*preview, "actionNextPage")->isEnabled(), c.forward);
        EXPECT_EQ(action(*preview, "actionLastPage")->isEnabled(), c.forward);
    }
}

TEST(PrintPreviewTest, pageBoxAndShowPageChooseThePage) {
    auto preview = makePreview();
    preview->pageBox()->setValue(3);
    EXPECT_EQ(preview->currentPage(), 2);
    EXPECT_EQ(preview->pageView()->page(), 2);

    // Numbers outside the report are limited to the nearest page: 99 becomes 3 and -5 becomes 0.
    preview->showPage(99);
    EXPECT_EQ(preview->currentPage(), pageCount - 1);
    EXPECT_EQ(preview->pageBox()->value(), pageCount);
    preview->showPage(-5);
    EXPECT_EQ(preview->currentPage(), 0);
    EXPECT_EQ(preview->pageBox()->value(), 1);
}

TEST(PrintPreviewTest, zoomFactorsForAViewport) {
    auto preview = makePreview();
    const double dpi = preview->pageView()->logicalDpiX();
    // A4 landscape at its real size on the screen.
    const double paperWidth = 16838 * dpi / 1440;
    const double paperHeight = 11906 * dpi / 1440;
    // The margin lies on both sides of the page, so a fitting zoom has the viewport less twice the
    // margin to fill.
    const int margin = PageView::Margin;
    const QSize wide(1600, 600);
    const QSize tall(800, 1200);
    struct Case {
        ZoomChoice zoom;
        QSize viewport;
        double expected;
    };
    // Page width looks at the width alone. Whole page takes the smaller ratio: in the wide
    // viewport the height decides, in the tall one the width. A viewport of one pixel has no
    // useful room, which shows the lower limit of 0.05. Fixed steps ignore the viewport.
    const Case cases[] = {
        {ZoomChoice::PageWidth, wide, (1600 - 2 * margin) / paperWidth},
        {ZoomChoice::PageWidth, tall, (800 - 2 * margin) / paperWidth},
        {ZoomChoice::WholePage, wide, (600 - 2 * margin) / paperHeight},
        {ZoomChoice::WholePage, tall, (800 - 2 * margin) / paperWidth},
        {ZoomChoice::WholePage, QSize(1, 1), 0.05},
        {ZoomChoice::Percent50, wide, 0.5},
        {ZoomChoice::Percent75, wide, 0.75},
        {ZoomChoice::Percent100, tall, 1.0},
        {ZoomChoice::Percent150, wide, 1.5},
        {ZoomChoice::Percent200, wide, 2.0},
        {ZoomChoice::Percent400, tall, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.zoom) << " in " << c.viewport.width() << "x"
                                        << c.viewport.height());
        EXPECT_NEAR(preview->zoomFactor(c.zoom, c.viewport), c.expected, 1e-9);
    }
}

TEST(PrintPreviewTest, zoomSetsThePageSizeAndSteps) {
    auto preview = makePreview();
    preview->setZoom(ZoomChoice::Percent100);
    EXPECT_EQ(preview->zoomBox()->currentText(), QStringLiteral("100 %"));
    EXPECT_NEAR(percentOfScreen(*preview), 1.0, 1e-9);
    const double dpi = preview->pageView()->logicalDpiX();
    // The page is rounded up to whole pixels, at 96 dpi from 1122.5 to 1123, and a margin is added
    // on each side.
    EXPECT_EQ(preview->pageView()->width(),
              static_cast<int>(std::ceil(16838 * dpi / 1440)) + 2 * PageView::Margin);

    preview->zoomBox()->setCurrentIndex(preview->zoomBox()->findText(QStringLiteral("200 %")));
    EXPECT_EQ(preview->zoom(), ZoomChoice::Percent200);
    EXPECT_NEAR(percentOfScreen(*preview), 2.0, 1e-9);

    struct Case {
        ZoomChoice start;
        const char* action;
        ZoomChoice expected;
    };
    // The steps follow the fixed choices, so 200 % goes straight to 400 %, and both ends of the
    // row stay where they are.
    const Case cases[] = {
        {ZoomChoice::Percent100, "actionZoomIn", ZoomChoice::Percent150},
        {ZoomChoice::Percent200, "actionZoomIn", ZoomChoice::Percent400},
        {ZoomChoice::Percent400, "actionZoomIn", ZoomChoice::Percent400},
        {ZoomChoice::Percent100, "actionZoomOut", ZoomChoice::Percent75},
        {ZoomChoice::Percent50, "actionZoomOut", ZoomChoice::Percent50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        preview->setZoom(c.start);
        action(*preview, c.action)->trigger();
        EXPECT_EQ(preview->zoom(), c.expected);
    }
    EXPECT_TRUE(
        action(*preview, "actionZoomIn")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Plus)));
    EXPECT_TRUE(
        action(*preview, "actionZoomOut")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Minus)));
}

TEST(PrintPreviewTest, fittingZoomsFollowTheWindowSize) {
    auto preview = makePreview();
    preview->resize(900, 700);
    preview->show();
    // Resizing and layout arrive as events, so they must be processed before the sizes are read.
    QApplication::processEvents();
    const double narrow = percentOfScreen(*preview);
    // The view's width includes its margins; if it were wider than the viewport, the fitted page
    // would need sideways scrolling.
    EXPECT_LE(preview->pageView()->width(), preview->scrollArea()->viewport()->width());

    preview->resize(1300, 700);
    QApplication::processEvents();
    EXPECT_GT(percentOfScreen(*preview), narrow);
    EXPECT_LE(preview->pageView()->width(), preview->scrollArea()->viewport()->width());

    preview->setZoom(ZoomChoice::WholePage);
    QApplication::processEvents();
    EXPECT_LE(preview->pageView()->width(), preview->scrollArea()->viewport()->width());
    EXPECT_LE(preview->pageView()->height(), preview->scrollArea()->viewport()->height());
}

TEST(PrintPreviewTest, clickOnALinkShowsItsTarget) {
    auto preview = makePreview();
    preview->resize(900, 700);
    preview->show();
    // At 200 % the page is much taller than the window, about 1587 pixels at 96 dpi against 700.
    // This leaves the scroll bar the range to reach the link's target instead of stopping at its
    // maximum.
    preview->setZoom(ZoomChoice::Percent200);
    QApplication::processEvents();

    // 10 twips up and left of the corner is just outside the link; false means that the click
    // followed nothing.
    EXPECT_FALSE(preview->clickAt(viewPoint(*preview, linkRect.topLeft() - QPoint(10, 10))));
    EXPECT_EQ(preview->currentPage(), 0);

    EXPECT_TRUE(preview->clickAt(viewPoint(*preview, QRectF(linkRect).center())));
    EXPECT_EQ(preview->currentPage(), linkTarget);
    EXPECT_EQ(preview->pageBox()->value(), linkTarget + 1);
    // The target stands 300 twips below the top of the view.
    const double scale = preview->pageView()->scale();
    // At 96 dpi and 200 % the scale is 0.1333, so 5000 - 300 = 4700 twips give about 627 pixels,
    // to which the margin above the page is added.
    EXPECT_EQ(preview->scrollArea()->verticalScrollBar()->value(),
              std::lround(PageView::Margin + (linkTargetTop - 300) * scale));

    // The third page has no links.
    EXPECT_FALSE(preview->clickAt(viewPoint(*preview, QRectF(linkRect).center())));
    EXPECT_EQ(preview->currentPage(), linkTarget);
}

TEST(PrintPreviewTest, mouseOverALinkShowsAHandAndAClickFollowsIt) {
    auto preview = makePreview();
    preview->setZoom(ZoomChoice::Percent100);
    PageView* view = preview->pageView();
    const QPointF onLink = viewPoint(*preview, QRectF(linkRect).center());
    // This point is on the page, but well before the link, which starts at 1440, 2000.
    const QPointF offLink = viewPoint(*preview, QPointF(100, 100));

    QMouseEvent moveOn(QEvent::MouseMove, onLink, view->mapToGlobal(onLink), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
    // sendEvent() delivers the event before it returns, so the cursor can be read at once.
    QApplication::sendEvent(view, &moveOn);
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    QMouseEvent moveOff(QEvent::MouseMove, offLink, view->mapToGlobal(offLink), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &moveOff);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

    // The press alone has to follow the link; no release is sent.
    QMouseEvent press(QEvent::MouseButtonPress, onLink, view->mapToGlobal(onLink), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    EXPECT_EQ(preview->currentPage(), linkTarget);
}

TEST(PrintPreviewTest, linkAtFindsTheLinkUnderAPoint) {
    const auto report = makeReport();
    struct Case {
        int page;
        QPointF point;
        bool hit;
    };
    // The corner itself belongs to the link, one twip further left does not. The area is 400 high
    // from 2000, so 2401 lies below it. Pages -1 and 4 do not exist and must give no link.
    const Case cases[] = {
        {0, QRectF(linkRect).center(), true},
        {0, QPointF(linkRect.left(), linkRect.top()), true},
        {0, QPointF(linkRect.left() - 1, linkRect.top()), false},
        {0, QPointF(linkRect.left(), linkRect.top() + linkRect.height() + 1), false},
        {1, QRectF(linkRect).center(), false},
        {-1, QRectF(linkRect).center(), false},
        {pageCount, QRectF(linkRect).center(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " at " << c.point.x() << "," << c.point.y());
        const auto link = aw::printing::linkAt(*report, c.page, c.point);
        ASSERT_EQ(link.has_value(), c.hit);
        if (link) {
            EXPECT_EQ(link->targetPage, linkTarget);
            EXPECT_EQ(link->targetTop, linkTargetTop);
        }
    }
}

TEST(PrintPreviewTest, pagesToPrintFollowTheChosenRange) {
    struct Case {
        QPrinter::PrintRange range;
        int from;
        int to;
        std::vector<int> expected;
    };
    // The printer's range counts from 1 and the result from 0, so 2 to 3 gives {1, 2}. A range
    // past the end is cut, 3 to 9 giving {2, 3}, and 7 to 9 leaves no page.
    const Case cases[] = {
        {QPrinter::AllPages, 0, 0, {0, 1, 2, 3}}, {QPrinter::PageRange, 2, 3, {1, 2}},
        {QPrinter::PageRange, 4, 4, {3}},         {QPrinter::PageRange, 3, 9, {2, 3}},
        {QPrinter::PageRange, 7, 9, {}},          {QPrinter::CurrentPage, 0, 0, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range << " " << c.from << "-" << c.to);
        QPrinter printer(QPrinter::HighResolution);
        // Output to PDF lets the test run without an installed printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPrintRange(c.range);
        if (c.from > 0) {
            printer.setFromTo(c.from, c.to);
        }
        // The last argument is the page now shown, index 1, which is what the CurrentPage case
        // returns.
        EXPECT_EQ(PrintPreview::pagesToPrint(printer, pageCount, 1), c.expected);
    }
}

TEST(PrintPreviewTest, printsTheChosenPagesOnPaperOfTheReport) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto report = makeReport();
    struct Case {
        std::vector<int> pages;
        int expected;
    };
    // Page numbers that do not exist are left out: {2, 7, -1} prints one page.
    const Case cases[] = {{{0, 1, 2, 3}, 4}, {{1, 2}, 2}, {{3}, 1}, {{2, 7, -1}, 1}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const QString path = dir.filePath(QStringLiteral("print%1.pdf").arg(index++));
        {
            // The inner block ends the writer's life before pdfinfo reads the file, so that the
            // PDF is finished. The layout is set before painting starts, so that it holds from the
            // first page on.
            QPdfWriter writer(path);
            writer.setPageLayout(aw::printing::reportPageLayout(report->setup()));
            ASSERT_TRUE(aw::printing::printPages(*report, writer, c.pages));
        }
        ASSERT_TRUE(QFile::exists(path));
        const QString info = pdfInfo(path);
        if (info.isEmpty()) {
            continue;
        }
        EXPECT_EQ(pdfPages(info), c.expected);
        // 16838 / 20 is 841.9 points, so the pattern takes 841 or 842, with or without decimals.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595"))))
            << info.toStdString();
    }
}

TEST(PrintPreviewTest, reportPageLayoutKeepsPaperAndOrientation) {
    aw::printing::PageSetup landscape;
    const QPageLayout wide = aw::printing::reportPageLayout(landscape);
    EXPECT_EQ(wide.orientation(), QPageLayout::Landscape);
    // The paper size is kept upright with the orientation beside it, so both 16838 x 11906 and the
    // swapped values must be recognised as A4 and not become a custom size.
    EXPECT_EQ(wide.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(wide.margins(), QMarginsF());

    aw::printing::PageSetup portrait;
    portrait.paper = QSize(11906, 16838);
    const QPageLayout tall = aw::printing::reportPageLayout(portrait);
    EXPECT_EQ(tall.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(tall.pageSize().id(), QPageSize::A4);
}

TEST(PrintPreviewTest, savePdfWritesTheReportOrTellsWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto preview = makePreview(dir.filePath(QStringLiteral("Bericht.pdf")));

    const QString path = dir.filePath(QStringLiteral("Bericht.pdf"));
    QString error;
    ASSERT_TRUE(preview->savePdf(path, &error)) << error.toStdString();
    ASSERT_TRUE(QFile::exists(path));
    const QString info = pdfInfo(path);
    if (!info.isEmpty()) {
        EXPECT_EQ(pdfPages(info), pageCount);
        // The title given to makePreview() must end up in the file's document information.
        EXPECT_TRUE(info.contains(QStringLiteral("Projekt Alpha"))) << info.toStdString();
    }

    // Cleared so that a message can only come from the next call, whose target folder does not
    // exist.
    error.clear();
    EXPECT_FALSE(preview->savePdf(dir.filePath(QStringLiteral("fehlt/Bericht.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());
}
