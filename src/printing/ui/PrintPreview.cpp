/*
 * Runs the preview dialog for a finished report: it shows one page at a time and can print the
 * report or write it as a PDF. Buttons, page box and links all lead to showPage, which changes the
 * view and then brings the controls in line. The view holds the current page, counted from 0,
 * while the page box counts from 1. The dialog stores the zoom as a choice and not as a factor, so
 * the choices that follow the window can be worked out again whenever its size changes.
 */
#include "printing/ui/PrintPreview.h"

#include "printing/PagePrinting.h"
#include "printing/PdfExport.h"
#include "printing/ReportDocument.h"
#include "printing/ui/PageView.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace aw::ui {

namespace {

// The label is only marked for translation here; createToolBar translates it when it fills the
// zoom box.
struct ZoomItem {
    ZoomChoice choice;
    const char* label;
    double factor; // 0 for the choices that follow the window
};

// The fixed factors must stay in ascending order: zoomIn takes the first larger one from the
// front, zoomOut the first smaller one from the back. The order is also that of the zoom box.
const std::array<ZoomItem, 8> zoomItems{{
    {ZoomChoice::PageWidth, QT_TRANSLATE_NOOP("aw::ui::PrintPreview", "Seitenbreite"), 0},
    {ZoomChoice::WholePage, QT_TRANSLATE_NOOP("aw::ui::PrintPreview", "Ganze Seite"), 0},
    {ZoomChoice::Percent50, QT_TRANSLATE_NOOP("aw::ui::PrintPreview", "50 %"), 0.5},
    {ZoomChoice::Percent75, QT_TRANSLATE_NOOP("aw::ui::PrintPreview", "75 %"), 0.75},
    {ZoomChoice::Percent100, QT_TRANSLATE_NOOP("aw::ui::PrintPreview", "100 %"), 1},
    {ZoomChoice::Percent150, QT_TRANSLATE_NOOP("aw::ui::PrintPreview", "150 %"), 1.5},
    {ZoomChoice::Percent200, QT_TRANSLATE_NOOP("aw::ui::PrintPreview", "200 %"), 2},
    {ZoomChoice::Percent400, QT_TRANSLATE_NOOP("aw::ui::PrintPreview", "400 %"), 4},
}};

// The least zoom of the fitting choices, so that a tiny window still shows a page.
constexpr double minimumZoom = 0.05;
// A link's target stands this far below the top of the view.
constexpr int linkTargetMargin = 300;

} // namespace

// The report must not be null, since the view takes a reference to it at once. The dialog owns the
// report and the view only refers to it.
PrintPreview::PrintPreview(std::unique_ptr<printing::ReportDocument> report, const QString& title,
                           const QString& defaultPdfPath, QWidget* parent)
    : QDialog(parent), m_document(std::move(report)), m_title(title), m_defaultPdfPath(defaultPdfPath) {
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(tr("Drucken"));
    setWindowFlags((windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) &
                   ~Qt::WindowContextHelpButtonHint);
    resize(1000, 700);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    m_view = new PageView(*m_document);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScrollArea"));
    QPalette ground = m_scroll->palette();
    ground.setColor(QPalette::Dark, PageView::groundColor());
    m_scroll->setPalette(ground);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignCenter);
    // The view sets its own fixed size from the scale, so the scroll area must not stretch it.
    m_scroll->setWidgetResizable(false);
    m_scroll->setWidget(m_view);
    // Lets eventFilter see when the scroll area changes size, to fit the page again.
    m_scroll->installEventFilter(this);
    connect(m_view, &PageView::linkActivated, this, &PrintPreview::followLink);

    createToolBar();
    layout->addWidget(m_scroll, 1);

    applyZoom();
    // Needs the page box and the navigation actions, so createToolBar has to run before it.
    updatePageControls();
    // With the focus here the arrow keys scroll the page from the start.
    m_scroll->setFocus();
}

PrintPreview::~PrintPreview() = default;

void PrintPreview::createToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("printToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    qobject_cast<QVBoxLayout*>(layout())->addWidget(bar);

    // The action belongs to the dialog but is not yet attached to a widget, and its shortcuts work
    // only once it is. The lambda addAction does that through the tool bar; the zoom keys are
    // attached to the dialog itself.
    auto makeAction = [this](const QString& name, const QString& text, const QIcon& icon,
                             const QList<QKeySequence>& keys, void (PrintPreview::*slot)()) {
        auto* action = new QAction(icon, text, this);
        action->setObjectName(name);
        action->setToolTip(text);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    auto addAction = [&](const QString& name, const QString& text, const QIcon& icon,
                         const QList<QKeySequence>& keys, void (PrintPreview::*slot)()) {
        QAction* action = makeAction(name, text, icon, keys, slot);
        bar->addAction(action);
        return action;
    };

    addAction(QStringLiteral("actionPrint"), tr("Drucken…"), {}, {QKeySequence::Print}, &PrintPreview::print);
    addAction(QStringLiteral("actionSavePdf"), tr("Als PDF speichern…"), {}, {}, &PrintPreview::saveAsPdf);
    bar->addSeparator();

    // The navigation shows icons only; its texts are the tool tips.
    auto addNavigation = [&](const QString& name, const QString& text, QStyle::StandardPixmap pixmap,
                             const QList<QKeySequence>& keys, void (PrintPreview::*slot)()) {
        QAction* action = addAction(name, text, style()->standardIcon(pixmap), keys, slot);
        if (auto* button = bar->widgetForAction(action)) {
            qobject_cast<QToolButton*>(button)->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        return action;
    };
    m_first = addNavigation(
        QStringLiteral("actionFirstPage"), tr("Erste Seite"), QStyle::SP_MediaSkipBackward,
        {QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_Home)}, &PrintPreview::firstPage);
    m_previous =
        addNavigation(QStringLiteral("actionPreviousPage"), tr("Vorherige Seite"), QStyle::SP_ArrowLeft,
                      {QKeySequence(Qt::Key_PageUp)}, &PrintPreview::previousPage);

    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("pageBox"));
    // Typing 12 must not show page 1 on the way; the value counts only on Enter or when the box
    // loses the focus.
    m_pageBox->setKeyboardTracking(false);
    m_pageBox->setToolTip(tr("Seite"));
    bar->addWidget(m_pageBox);
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });

    m_next = addNavigation(QStringLiteral("actionNextPage"), tr("Nächste Seite"), QStyle::SP_ArrowRight,
                           {QKeySequence(Qt::Key_PageDown)}, &PrintPreview::nextPage);
    m_last = addNavigation(QStringLiteral("actionLastPage"), tr("Letzte Seite"), QStyle::SP_MediaSkipForward,
                           {QKeySequence(Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_End)},
                           &PrintPreview::lastPage);
    bar->addSeparator();

    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("zoomBox"));
    m_zoomBox->setToolTip(tr("Zoom"));
    for (const ZoomItem& item : zoomItems) {
        m_zoomBox->addItem(QCoreApplication::translate("aw::ui::PrintPreview", item.label),
                           static_cast<int>(item.choice));
    }
    // The signal is connected only after this. Adding the first item to an empty box already
    // selects it, which would otherwise call setZoom and overwrite m_zoom before it is read here.
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(static_cast<int>(m_zoom)));
    bar->addWidget(m_zoomBox);
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { setZoom(static_cast<ZoomChoice>(m_zoomBox->itemData(index).toInt())); });

    // The zoom keys act without a button of their own.
    QList<QKeySequence> zoomInKeys = QKeySequence::keyBindings(QKeySequence::ZoomIn);
    // On keyboards where plus is the shifted equals key, this zooms in without Shift.
    zoomInKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    // The class name is needed because the local lambda addAction hides the member of that name.
    QDialog::addAction(
        makeAction(QStringLiteral("actionZoomIn"), tr("Vergrößern"), {}, zoomInKeys, &PrintPreview::zoomIn));
    QDialog::addAction(makeAction(QStringLiteral("actionZoomOut"), tr("Verkleinern"), {},
                                  QKeySequence::keyBindings(QKeySequence::ZoomOut), &PrintPreview::zoomOut));
    bar->addSeparator();

    addAction(QStringLiteral("actionClose"), tr("Schließen"), {}, {}, &PrintPreview::reject);
}

// Blocks until the dialog is closed and returns its result code.
int PrintPreview::run() {
    setWindowState(windowState() | Qt::WindowMaximized);
    return exec();
}

int PrintPreview::currentPage() const {
    return m_view->page();
}

int PrintPreview::pageCount() const {
    return m_document->pageCount();
}

// Clamping lets callers step past either end: previousPage on page 0 asks for -1 and stays there.
// The report needs at least one page, as the bounds of the clamp would otherwise cross. A new page
// starts at its top, while asking for the current page keeps the scroll position.
void PrintPreview::showPage(int page) {
    page = std::clamp(page, 0, pageCount() - 1);
    if (page != currentPage()) {
        m_view->setPage(page);
        m_scroll->verticalScrollBar()->setValue(0);
    }
    updatePageControls();
}

void PrintPreview::firstPage() {
    showPage(0);
}

void PrintPreview::previousPage() {
    showPage(currentPage() - 1);
}

void PrintPreview::nextPage() {
    showPage(currentPage() + 1);
}

void PrintPreview::lastPage() {
    showPage(pageCount() - 1);
}

void PrintPreview::updatePageControls() {
    const int count = pageCount();
    const int page = currentPage();
    {
        // setRange and setValue can both change the value, and the signal would call showPage
        // again from within its own update. The first call already does so: a new spin box stands
        // at 0, and the range moves it to 1.
        const QSignalBlocker blocker(m_pageBox);
        m_pageBox->setRange(1, count);
        m_pageBox->setSuffix(tr(" von %1").arg(count));
        m_pageBox->setValue(page + 1);
    }
    m_first->setEnabled(page > 0);
    m_previous->setEnabled(page > 0);
    m_next->setEnabled(page < count - 1);
    m_last->setEnabled(page < count - 1);
}

// Serves both the zoom box and the zoom keys. The blocker keeps the box from calling back in here
// when a key has changed the zoom.
void PrintPreview::setZoom(ZoomChoice zoom) {
    m_zoom = zoom;
    {
        const QSignalBlocker blocker(m_zoomBox);
        m_zoomBox->setCurrentIndex(m_zoomBox->findData(static_cast<int>(zoom)));
    }
    applyZoom();
}

void PrintPreview::zoomIn() {
    // The real factor is compared, not the choice, so stepping also works from a fitted page: at
    // 1.19 zooming in gives 150 % and zooming out 100 %. The small tolerance treats a fitted
    // 0.9995 as 100 %, so the step goes on to 150 %. From 400 % upwards nothing happens.
    const double current = currentZoomFactor();
    for (const ZoomItem& item : zoomItems) {
        if (item.factor > current * 1.001) {
            setZoom(item.choice);
            return;
        }
    }
}

void PrintPreview::zoomOut() {
    const double current = currentZoomFactor();
    for (auto item = zoomItems.rbegin(); item != zoomItems.rend(); ++item) {
        // The fitting choices carry the factor 0 and would count as smaller, so they are left out.
        // At 50 % or below no item is left and the zoom stays.
        if (item->factor > 0 && item->factor < current * 0.999) {
            setZoom(item->choice);
            return;
        }
    }
}

// A fixed choice returns its factor; the fitting ones divide the viewport, less the ground on both
// sides, by the paper's size in pixels at 100 %. Paper of 12240 x 15840 twips is 816 x 1056 pixels
// at 96 dpi. In a viewport of 1000 x 700 that gives 968 / 816 = 1.19 for the width and 668 / 1056
// = 0.63 for the height; PageWidth takes the first, WholePage the smaller.
double PrintPreview::zoomFactor(ZoomChoice zoom, QSize viewport) const {
    for (const ZoomItem& item : zoomItems) {
        if (item.choice == zoom && item.factor > 0) {
            return item.factor;
        }
    }
    const QSizeF paper = QSizeF(m_document->setup().paper) * m_view->logicalDpiX() / printing::TwipsPerInch;
    const double width = (viewport.width() - 2 * PageView::Margin) / paper.width();
    const double height = (viewport.height() - 2 * PageView::Margin) / paper.height();
    // A viewport narrower than the ground would even give a negative factor; the minimum catches
    // that too.
    return std::max(minimumZoom, zoom == ZoomChoice::WholePage ? std::min(width, height) : width);
}

double PrintPreview::currentZoomFactor() const {
    return zoomFactor(m_zoom, viewportFor(m_zoom));
}

QSize PrintPreview::viewportFor(ZoomChoice zoom) const {
    // This is the size without scroll bars, whether or not they are showing now. Using the current
    // viewport would make the result depend on the previous zoom.
    QSize viewport = m_scroll->maximumViewportSize();
    if (zoom == ZoomChoice::PageWidth) {
        // A page taller than the window brings up the vertical scroll bar, which takes its width.
        const double height = zoomFactor(zoom, viewport) * m_document->setup().paper.height() *
                              m_view->logicalDpiY() / printing::TwipsPerInch;
        // In the 1000 x 700 example the page would be about 1253 high, so the bar is needed and
        // its width is taken off before the final factor is worked out. WholePage needs no such
        // step, as its page fits both ways.
        if (height + 2 * PageView::Margin > viewport.height()) {
            viewport.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
        }
    }
    return viewport;
}

// Turns the zoom into pixels per twip: 100 % at 96 dpi is 96 / 1440, or about 0.067.
void PrintPreview::applyZoom() {
    m_view->setScale(currentZoomFactor() * m_view->logicalDpiX() / printing::TwipsPerInch);
}

// Only the fitting choices depend on the window, so a fixed zoom ignores the resize. applyZoom
// resizes the view and not the scroll area, so it does not set off this branch again. The event is
// passed on, as the scroll area still has to lay itself out.
bool PrintPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll && event->type() == QEvent::Resize &&
        (m_zoom == ZoomChoice::PageWidth || m_zoom == ZoomChoice::WholePage)) {
        applyZoom();
    }
    return QDialog::eventFilter(watched, event);
}

// Takes the same way as a mouse click on the page but without an event; the point is in the view's
// coordinates. The result tells whether a link was there.
bool PrintPreview::clickAt(const QPointF& point) {
    const auto link = m_view->linkAt(point);
    if (!link) {
        return false;
    }
    followLink(link->targetPage, link->targetTop);
    return true;
}

void PrintPreview::followLink(int targetPage, int targetTop) {
    // Must come before the scrolling, because turning the page puts the scroll bar back to the
    // top.
    showPage(targetPage);
    // At 96 dpi and 100 %, a target at 3000 gives 16 + 2700 / 15 = 196 pixels. A target at 0 gives
    // -4, which is raised to 0 below; the scroll bar itself limits values beyond its end.
    const double top = m_view->pageRect().top() + (targetTop - linkTargetMargin) * m_view->scale();
    m_scroll->verticalScrollBar()->setValue(std::max(0, static_cast<int>(std::lround(top))));
}

// Turns the printer's choice into page indexes from 0, while its ranges count from 1. The range 2
// to 9 of a report with 5 pages gives 1, 2, 3 and 4. A range wholly beyond the report adds
// nothing, so the list can be empty.
std::vector<int> PrintPreview::pagesToPrint(const QPrinter& printer, int pageCount, int currentPage) {
    std::vector<int> pages;
    switch (printer.printRange()) {
    case QPrinter::CurrentPage:
        pages.push_back(currentPage);
        break;
    case QPrinter::PageRange:
        for (const QPageRanges::Range& range : printer.pageRanges().toRangeList()) {
            for (int page = std::max(range.from, 1); page <= std::min(range.to, pageCount); ++page) {
                pages.push_back(page - 1);
            }
        }
        break;
    case QPrinter::AllPages:
    // The preview has no selection of its own, so this prints the whole report.
    case QPrinter::Selection:
        for (int page = 0; page < pageCount; ++page) {
            pages.push_back(page);
        }
        break;
    }
    return pages;
}

void PrintPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    // Set before the dialog opens, so that it starts with the report's own page layout.
    printer.setPageLayout(printing::reportPageLayout(m_document->setup()));
    printer.setDocName(m_title);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The dialog has written the user's choice into the printer, so the range can be read only
    // after it was accepted.
    const std::vector<int> pages = pagesToPrint(printer, pageCount(), currentPage());
    if (pages.empty()) {
        return;
    }
    if (!printing::printPages(*m_document, printer, pages)) {
        QMessageBox::warning(this, windowTitle(), tr("Der Bericht kann nicht gedruckt werden."));
    }
}

// Shows no message itself, so it can be used without user interaction; saveAsPdf displays the
// error. The text is set only on failure, and error may be null. The writer's own message comes
// first, and the general one with the path fills in when there is none.
bool PrintPreview::savePdf(const QString& path, QString* error) const {
    QString message;
    if (printing::writePdf(*m_document, path, m_title, &message)) {
        return true;
    }
    if (error) {
        *error = message.isEmpty() ? tr("Die Datei %1 kann nicht geschrieben werden.").arg(path) : message;
    }
    return false;
}

void PrintPreview::saveAsPdf() {
    QString path = QFileDialog::getSaveFileName(this, tr("Als PDF speichern"), m_defaultPdfPath,
                                                tr("PDF-Dateien (*.pdf)"));
    // An empty path means that the file dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    // "Bericht" becomes "Bericht.pdf", while a name that already has an extension is kept as
    // typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".pdf");
    }
    QString error;
    if (!savePdf(path, &error)) {
        QMessageBox::warning(this, tr("Als PDF speichern"), error);
    }
}

} // namespace aw::ui
