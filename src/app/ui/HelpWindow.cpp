/*
 * Displays local help pages in a text browser with a search box. showPage loads a page, the
 * browser fetches its HTML through HelpBrowser, which converts it for display, and clicked links
 * come back to followLink. Searches from the Enter key and the two buttons run through
 * findFromBox, which reports a miss in the label beside them.
 */
#include "app/ui/HelpWindow.h"

#include "app/Help.h"

#include <QBoxLayout>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>

#include <utility>

namespace aw::ui {

namespace {

// Reads the help's pages in the form the text browser renders.
class HelpBrowser final : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // Only local HTML files are converted. Other resources, such as pictures, and files that
    // cannot be opened go to the base class.
    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::HtmlResource && name.isLocalFile()) {
            QFile file(name.toLocalFile());
            if (file.open(QIODevice::ReadOnly)) {
                return app::helpPageForBrowser(QString::fromUtf8(file.readAll()));
            }
        }
        return QTextBrowser::loadResource(type, name);
    }
};

} // namespace

// Qt::Window makes this a separate window even when it has a parent.
HelpWindow::HelpWindow(std::function<void(const QString&)> openExternal, QWidget* parent)
    : QWidget(parent, Qt::Window), m_openExternal(std::move(openExternal)) {
    setObjectName(QStringLiteral("frmHilfe"));
    setWindowTitle(tr("Auswahlwerk - Hilfe"));

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* home = new QPushButton(tr("&Inhalt"), this);
    home->setObjectName(QStringLiteral("cmdInhalt"));
    bar->addWidget(home);
    bar->addSpacing(12);
    auto* label = new QLabel(tr("&Suchen:"), this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("txtSuchen"));
    m_search->setClearButtonEnabled(true);
    label->setBuddy(m_search);
    m_next = new QPushButton(tr("&Weiter"), this);
    m_next->setObjectName(QStringLiteral("cmdWeiter"));
    m_previous = new QPushButton(tr("&Zurück"), this);
    m_previous->setObjectName(QStringLiteral("cmdZurueck"));
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("lblSuchergebnis"));
    bar->addWidget(label);
    bar->addWidget(m_search, 1);
    bar->addWidget(m_next);
    bar->addWidget(m_previous);
    bar->addWidget(m_result);
    layout->addLayout(bar);

    m_browser = new HelpBrowser(this);
    m_browser->setObjectName(QStringLiteral("txtHilfe"));
    // Every link goes through followLink: pages of the help here, the rest to the desktop.
    m_browser->setOpenLinks(false);
    layout->addWidget(m_browser, 1);

    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(home, &QPushButton::clicked, m_browser, &QTextBrowser::home);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { findFromBox(false); });
    connect(m_next, &QPushButton::clicked, this, [this] { findFromBox(false); });
    connect(m_previous, &QPushButton::clicked, this, [this] { findFromBox(true); });
    // Editing the search text removes the "Nicht gefunden" of the search before.
    connect(m_search, &QLineEdit::textChanged, m_result, &QLabel::clear);

    QSize size(900, 700);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Keeps the window within nine tenths of the usable screen: with 1280 x 720 available the
        // limit is 1152 x 648, so the window becomes 900 x 648.
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(size);
}

void HelpWindow::showPage(const QString& page) {
    // Asking for the same page again only raises the window, so the reader keeps the place. The
    // comparison is with the page last requested, not with one reached through a link.
    if (page != m_page) {
        m_page = page;
        m_browser->setSource(QUrl::fromLocalFile(page));
    }
    show();
    raise();
    activateWindow();
    m_search->setFocus();
}

// Searches from the text cursor, which a hit moves onto the found place, so repeated calls walk
// through the page. An empty text is never found.
bool HelpWindow::find(const QString& text, bool backward) {
    if (text.isEmpty()) {
        return false;
    }
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (m_browser->find(text, flags)) {
        return true;
    }
    // Go on from the other end of the page.
    QTextCursor cursor = m_browser->textCursor();
    // Wraps around once. If the text stands on the page a single time and is already selected, the
    // second search finds that same place and still returns true. After a miss the cursor stays at
    // the end it was moved to.
    cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    m_browser->setTextCursor(cursor);
    return m_browser->find(text, flags);
}

void HelpWindow::findFromBox(bool backward) {
    const QString text = m_search->text();
    if (text.isEmpty()) {
        m_result->clear();
        return;
    }
    m_result->setText(find(text, backward) ? QString() : tr("Nicht gefunden"));
}

void HelpWindow::followLink(const QUrl& link) {
    const QUrl shown = m_browser->source();
    // Links are resolved against the page now shown, which may differ from m_page after a link was
    // followed; m_page serves when the browser's source is not a local file.
    const app::HelpLink target =
        app::helpLinkTarget(link, shown.isLocalFile() ? shown.toLocalFile() : m_page);
    if (target.inHelpWindow) {
        m_browser->setSource(target.source);
    } else if (m_openExternal) {
        m_openExternal(target.target);
    }
}

} // namespace aw::ui
