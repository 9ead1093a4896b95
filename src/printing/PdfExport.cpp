/*
 * Writes a report as a PDF in two passes. render() lets Qt draw the pages into memory; finish()
 * then loads those bytes into qpdf, adds link annotations, bookmarks and title, and streams the
 * result into a QSaveFile. Between the passes pageGeometry() measures the finished pages, and
 * links and bookmarks both take their positions from it. Failures travel as exceptions up to
 * writePdf(), which turns them into false and a message; the target file is replaced only by the
 * commit at the very end.
 */
#include "printing/PdfExport.h"

#include "printing/ReportDocument.h"
#include "printing/ReportRenderer.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

// qpdf's own smart pointer is not used here.
#define POINTERHOLDER_TRANSITION 4
#include <QCoreApplication>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace aw::printing {

namespace {

// Dots per inch of the grid the painter draws on: a page 595 points wide measures about 9917 units
// (595 / 72 * 1200).
constexpr int Resolution = 1200;

// Carries a reason as UTF-8 through std::exception, so that one handler in writePdf() catches it
// together with qpdf's own exceptions.
class WriteFailed : public std::runtime_error {
public:
    explicit WriteFailed(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

// Hands the bytes qpdf writes to the save file, so the target is replaced only when all is written.
class SaveFilePipeline final : public Pipeline {
public:
    // The null successor makes this the last stage of qpdf's pipeline chain.
    explicit SaveFilePipeline(QSaveFile& file) : Pipeline("save file", nullptr), m_file(file) {}

    void write(unsigned char const* data, size_t length) override {
        const auto size = static_cast<qint64>(length);
        // A short write counts as a failure too; the exception passes through qpdf and ends the
        // writing.
        if (m_file.write(reinterpret_cast<const char*>(data), size) != size) {
            throw WriteFailed(m_file.errorString());
        }
    }
    // Does nothing on purpose of the file's state: committing is left to writePdf(), after qpdf
    // has returned without an error.
    void finish() override {}

private:
    QSaveFile& m_file;
};

// Where a page of the report lies in PDF user space: twips from the top left corner of the paper
// map onto the page's media box, whose origin is at the bottom left.
struct PageGeometry {
    QPDFObjectHandle page;
    double left = 0;
    double top = 0;
    double scaleX = 1;
    double scaleY = 1;

    double x(int twips) const { return left + twips * scaleX; }
    // Subtracts because PDF counts upwards: with top 842 and scaleY 0.05, a spot 1440 twips below
    // the paper's edge lies at 842 - 72 = 770.
    double y(int twips) const { return top - twips * scaleY; }
};

QPDFObjectHandle number(double value) {
    // Two decimals, a hundredth of a point.
    return QPDFObjectHandle::newReal(value, 2);
}

void render(const ReportDocument& document, QIODevice& device, const QString& title) {
    const QSize paper = document.setup().paper;
    const QSizeF portrait(std::min(paper.width(), paper.height()) / double(TwipsPerPoint),
                          std::max(paper.width(), paper.height()) / double(TwipsPerPoint));
    // The size is given upright and the orientation separately, as QPageSize expects. ExactMatch
    // keeps Qt from swapping in a standard size that is merely close.
    const QPageLayout layout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch),
                             paper.width() > paper.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF());

    QPdfWriter writer(&device);
    writer.setResolution(Resolution);
    writer.setPageLayout(layout);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Auswahlwerk"));

    QPainter painter;
    if (!painter.begin(&writer)) {
        throw WriteFailed(device.errorString());
    }
    const QRectF target(0, 0, writer.width(), writer.height());
    for (int i = 0; i < document.pageCount(); ++i) {
        // begin() has opened the first page already; a call for page 0 would put an empty page in
        // front.
        if (i > 0) {
            writer.newPage();
        }
        paintPage(painter, document, i, target);
    }
    // Ending the painter completes the PDF in the device, so the bytes are usable only from here
    // on.
    painter.end();
}

std::vector<PageGeometry> pageGeometry(QPDF& pdf, const ReportDocument& document) {
    const std::vector<QPDFObjectHandle>& pages = pdf.getAllPages();
    // The geometry is indexed by report page number, which works only if both sides have the same
    // number of pages.
    if (pages.size() != static_cast<size_t>(document.pageCount())) {
        throw WriteFailed(
            QStringLiteral("%1 pages written instead of %2").arg(pages.size()).arg(document.pageCount()));
    }
    const QSize paper = document.setup().paper;
    std::vector<PageGeometry> geometry;
    geometry.reserve(pages.size());
    for (const QPDFObjectHandle& page : pages) {
        const QPDFObjectHandle::Rectangle box =
            QPDFPageObjectHelper(page).getMediaBox().getArrayAsRectangle();
        // The scale comes from the box as written, not from a fixed factor, so the paper's edges
        // meet the box's edges even if the box was rounded: 595 points for 11906 twips give
        // 0.04998 instead of 0.05.
        geometry.push_back({page, box.llx, box.ury, (box.urx - box.llx) / paper.width(),
                            (box.ury - box.lly) / paper.height()});
    }
    return geometry;
}

void addLinks(QPDF& pdf, const ReportDocument& document, const std::vector<PageGeometry>& geometry) {
    for (int i = 0; i < document.pageCount(); ++i) {
        const std::vector<PageLink>& links = document.page(i).links;
        if (links.empty()) {
            continue;
        }
        const PageGeometry& page = geometry[static_cast<size_t>(i)];
        // A handle refers to its object, so changes made through this copy reach the page in the
        // document.
        QPDFObjectHandle pageObject = page.page;
        QPDFObjectHandle annotations = pageObject.getKey("/Annots");
        // A missing key yields a null object, which is no array either; an existing array is kept
        // and extended.
        if (!annotations.isArray()) {
            annotations = QPDFObjectHandle::newArray();
            pageObject.replaceKey("/Annots", annotations);
        }
        for (const PageLink& link : links) {
            // A target outside the report has no geometry to look up, so such a link is left out.
            if (link.targetPage < 0 || link.targetPage >= document.pageCount()) {
                continue;
            }
            const PageGeometry& target = geometry[static_cast<size_t>(link.targetPage)];
            const QRect& rect = link.rect;
            QPDFObjectHandle annotation = QPDFObjectHandle::newDictionary();
            annotation.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
            annotation.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
            // PDF wants the lower left corner first, then the upper right. Top plus height is used
            // because QRect::bottom() is one less: top 100 and height 50 end at 150, but bottom()
            // gives 149.
            annotation.replaceKey(
                "/Rect", QPDFObjectHandle::newArray(
                             {number(page.x(rect.left())), number(page.y(rect.top() + rect.height())),
                              number(page.x(rect.left() + rect.width())), number(page.y(rect.top()))}));
            // Without this entry viewers would draw a frame one unit wide around the link.
            annotation.replaceKey("/Border", QPDFObjectHandle::newArray({QPDFObjectHandle::newInteger(0),
                                                                         QPDFObjectHandle::newInteger(0),
                                                                         QPDFObjectHandle::newInteger(0)}));
            // /XYZ takes left, top and zoom; the null leaves the reader's zoom as it is.
            annotation.replaceKey("/Dest",
                                  QPDFObjectHandle::newArray(
                                      {target.page, QPDFObjectHandle::newName("/XYZ"), number(target.left),
                                       number(target.y(link.targetTop)), QPDFObjectHandle::newNull()}));
            annotations.appendItem(pdf.makeIndirectObject(annotation));
        }
    }
}

// The outline entries nested by level: an entry is a child of the nearest entry before it with a
// lower level. Every item is open.
void addOutline(QPDF& pdf, const ReportDocument& document, const std::vector<PageGeometry>& geometry) {
    const std::vector<OutlineEntry>& entries = document.outline();
    if (entries.empty()) {
        return;
    }
    // The links between items are kept as indexes into nodes, since an item's last child and
    // number of descendants are known only after the walk over the entries.
    struct Node {
        QPDFObjectHandle item;
        int parent = -1; // -1: the outline root
        int first = -1;
        int last = -1;
        int descendants = 0;
    };
    std::vector<Node> nodes;
    nodes.reserve(entries.size());
    Node root{pdf.makeIndirectObject(QPDFObjectHandle::newDictionary())};
    root.item.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    std::vector<int> open; // the chain of entries the next one may nest under
    for (const OutlineEntry& entry : entries) {
        // Drops what cannot be a parent of this entry. With levels 1, 3, 2 the third entry drops
        // the second and nests under the first; another 1 would empty the chain and go under the
        // root.
        while (!open.empty() && entries[static_cast<size_t>(open.back())].level >= entry.level) {
            open.pop_back();
        }
        const int index = static_cast<int>(nodes.size());
        Node node{pdf.makeIndirectObject(QPDFObjectHandle::newDictionary())};
        node.parent = open.empty() ? -1 : open.back();
        Node& parent = node.parent < 0 ? root : nodes[static_cast<size_t>(node.parent)];
        node.item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(entry.title.toStdString()));
        node.item.replaceKey("/Parent", parent.item);
        // Siblings are chained in both directions; a first child has no /Prev and is noted as its
        // parent's first instead.
        if (parent.last >= 0) {
            QPDFObjectHandle previous = nodes[static_cast<size_t>(parent.last)].item;
            previous.replaceKey("/Next", node.item);
            node.item.replaceKey("/Prev", previous);
        } else {
            parent.first = index;
        }
        parent.last = index;
        // An entry with a page outside the report stays as a bookmark without a destination, so
        // entries below it keep their parent.
        if (entry.page >= 0 && entry.page < document.pageCount()) {
            const PageGeometry& target = geometry[static_cast<size_t>(entry.page)];
            node.item.replaceKey(
                "/Dest", QPDFObjectHandle::newArray({target.page, QPDFObjectHandle::newName("/XYZ"),
                                                     QPDFObjectHandle::newNull(), number(target.y(entry.top)),
                                                     QPDFObjectHandle::newNull()}));
        }
        // Adds the entry to every ancestor, not just its parent. The root is not in nodes and the
        // loop ends at -1, hence its separate count.
        for (int ancestor = node.parent; ancestor >= 0;
             ancestor = nodes[static_cast<size_t>(ancestor)].parent) {
            ++nodes[static_cast<size_t>(ancestor)].descendants;
        }
        ++root.descendants;
        nodes.push_back(std::move(node));
        open.push_back(index);
    }
    // Fills in what the walk has collected. A positive /Count marks an item as open and gives the
    // number of visible items below it, here all descendants: levels 1, 2, 2, 1 give 4 for the
    // root and 2 for the first entry.
    auto close = [&nodes](Node& node) {
        if (node.first < 0) {
            return;
        }
        node.item.replaceKey("/First", nodes[static_cast<size_t>(node.first)].item);
        node.item.replaceKey("/Last", nodes[static_cast<size_t>(node.last)].item);
        node.item.replaceKey("/Count", QPDFObjectHandle::newInteger(node.descendants));
    };
    close(root);
    for (Node& node : nodes) {
        close(node);
    }
    QPDFObjectHandle catalog = pdf.getRoot();
    catalog.replaceKey("/Outlines", root.item);
    // Asks the viewer to show the bookmark panel when the document opens.
    catalog.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

void setTitle(QPDF& pdf, const QString& title) {
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    // An existing dictionary is changed in place, so its other entries, such as the creator,
    // survive.
    if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title.toStdString()));
}

// Qt's PDF gains the links, the bookmarks and the title; its streams are copied as they are.
void finish(const QByteArray& rendered, const ReportDocument& document, const QString& title,
            QSaveFile& out) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    // qpdf works on these bytes without copying them, so rendered must stay unchanged until
    // write() is done.
    pdf.processMemoryFile("report.pdf", rendered.constData(), static_cast<size_t>(rendered.size()));
    const std::vector<PageGeometry> geometry = pageGeometry(pdf, document);
    addLinks(pdf, document, geometry);
    addOutline(pdf, document, geometry);
    setTitle(pdf, title);

    SaveFilePipeline pipeline(out);
    QPDFWriter writer(pdf);
    writer.setOutputPipeline(&pipeline);
    writer.setDecodeLevel(qpdf_dl_none);
    writer.write();
}

} // namespace

bool writePdf(const ReportDocument& document, const QString& path, const QString& title, QString* error) {
    QSaveFile out(path);
    try {
        // Opened before rendering, so a path that cannot be written fails before the costly work.
        if (!out.open(QIODevice::WriteOnly)) {
            throw WriteFailed(out.errorString());
        }
        // Rendered in memory: the PDF engine asks its device for positions all the time, which a
        // file answers with a system call each.
        QByteArray rendered;
        {
            // The block closes the buffer before finish() reads the bytes.
            QBuffer buffer(&rendered);
            buffer.open(QIODevice::WriteOnly);
            render(document, buffer, title);
        }
        finish(rendered, document, title, out);
        // Only now does the new file take the place of an old one at path.
        if (!out.commit()) {
            throw WriteFailed(out.errorString());
        }
        return true;
    } catch (const std::exception& e) {
        // Drops the temporary file; a file already at path stays as it was.
        out.cancelWriting();
        if (error) {
            *error =
                QCoreApplication::translate("PdfExport", "Die PDF-Datei %1 konnte nicht geschrieben werden.")
                    .arg(path);
            // The reason goes on a second line below the message, or is omitted when empty.
            const QString reason = QString::fromStdString(e.what());
            if (!reason.isEmpty()) {
                *error += QLatin1Char('\n') + reason;
            }
        }
        return false;
    }
}

} // namespace aw::printing
