#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QPagedPaintDevice;
class QPrinter;
class QScrollArea;
class QSpinBox;

namespace aw::printing {
class ReportDocument;
}

namespace aw::ui {

class PageView;

// The choices of the zoom box, in its order.
enum class ZoomChoice {
    PageWidth,
    WholePage,
    Percent50,
    Percent75,
    Percent100,
    Percent150,
    Percent200,
    Percent400
};

// The print preview "Drucken": one page of a finished report at a time, with a tool bar to print
// it, save it as a PDF file, move between the pages and zoom. The links of a page (the lines of a
// table of contents) lead to their page.
class PrintPreview final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintPreview)

public:
    // title names the project (the title of a PDF file); defaultPdfPath is the file that "Als PDF
    // speichern…" suggests.
    PrintPreview(std::unique_ptr<printing::ReportDocument> report, const QString& title,
                 const QString& defaultPdfPath, QWidget* parent = nullptr);
    ~PrintPreview() override;

    // Shows the window maximised and waits until it is closed.
    int run();

    const printing::ReportDocument& document() const { return *m_document; }

    // The page shown (0-based); showPage keeps within the document's pages and shows the page
    // from its top.
    int currentPage() const;
    int pageCount() const;
    void showPage(int page);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();

    ZoomChoice zoom() const { return m_zoom; }
    void setZoom(ZoomChoice zoom);
    // The next larger or smaller percentage than the zoom in use.
    void zoomIn();
    void zoomOut();
    // The zoom as a factor of the paper's real size (1 for 100 %) for a viewport of the given
    // size; the page width and the whole page leave the grey margin of the page view around it.
    double zoomFactor(ZoomChoice zoom, QSize viewport) const;
    // The factor in use now.
    double currentZoomFactor() const;

    // A click at a point of the page view: follows the link there to its page, scrolled so that
    // its target stands near the top. False when the point holds no link.
    bool clickAt(const QPointF& point);

    // The pages (0-based) that the print range chosen on the printer asks for.
    static std::vector<int> pagesToPrint(const QPrinter& printer, int pageCount, int currentPage);
    // Writes the report to a PDF file; false with a German message in error.
    bool savePdf(const QString& path, QString* error) const;

    QScrollArea* scrollArea() const { return m_scroll; }
    PageView* pageView() const { return m_view; }
    QSpinBox* pageBox() const { return m_pageBox; }
    QComboBox* zoomBox() const { return m_zoomBox; }

public Q_SLOTS:
    // Asks for the printer and the pages and prints them.
    void print();
    // Asks for the file and writes the report to it.
    void saveAsPdf();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createToolBar();
    QSize viewportFor(ZoomChoice zoom) const;
    void applyZoom();
    void updatePageControls();
    void followLink(int targetPage, int targetTop);

    std::unique_ptr<printing::ReportDocument> m_document;
    QString m_title;
    QString m_defaultPdfPath;
    ZoomChoice m_zoom = ZoomChoice::PageWidth;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QAction* m_first = nullptr;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QAction* m_last = nullptr;
};

} // namespace aw::ui
