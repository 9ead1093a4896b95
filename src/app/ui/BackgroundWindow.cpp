/*
 * Shows the project's start picture with a title and a subtitle drawn over it. Loading and layout
 * are separate steps: loadStartPicture keeps the chosen picture in the image label, and Optimize
 * reads it back from there to size the window and place the texts. Load first, therefore, or the
 * layout uses the previous picture or the default size. The title exists as two labels in the same
 * font, of which Optimize leaves one visible.
 */
#include "app/ui/BackgroundWindow.h"

#include "session/ProjectSession.h"
#include "app/Background.h"
#include "core/Twips.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>

namespace aw::ui {

using core::pixelsToTwips;
using core::twipsToPixels;

BackgroundWindow::BackgroundWindow(session::ProjectSession& session, QWidget* parent) : QWidget(parent), m_session(session) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_image = new QLabel(this);
    m_subtitle = new QLabel(this);
    m_title = new QLabel(this);
    m_wrapped = new QLabel(this);
    m_wrapped->setWordWrap(true);
    m_wrapped->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_wrapped->setFont(titleFont);
    QFont subFont = m_subtitle->font();
    subFont.setPointSizeF(subFont.pointSizeF() * 1.2);
    m_subtitle->setFont(subFont);
    // The texts lie over the picture, so mouse events pass through them as if they were not there.
    for (QLabel* l : {m_subtitle, m_title, m_wrapped}) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    resize(520, 300);
}

void BackgroundWindow::loadStartPicture() {
    QStringList temporary;
    QPixmap picture;
    // The loop does not stop at the first hit, because a later candidate that loads replaces an
    // earlier one. Candidates that cannot be read give a null pixmap and are skipped.
    for (const QString& candidate : app::startPictureCandidates(m_session, temporary)) {
        QPixmap p(candidate);
        if (!p.isNull()) {
            picture = p;
        }
    }
    // The pixmaps hold their own image data by now, so the temporary files can go. Removing them
    // before the loop above would lose those candidates.
    for (const QString& file : temporary) {
        QFile::remove(file);
    }
    // Set even when nothing loaded: a null pixmap clears the picture of the project shown before.
    m_image->setPixmap(picture);
    if (!picture.isNull()) {
        m_image->resize(picture.size());
    }
}

void BackgroundWindow::Optimize() {
    const QPixmap picture = m_image->pixmap(Qt::ReturnByValue);
    const QSize size = picture.isNull() ? QSize(520, 300) : picture.size();
    resize(size);
    m_image->setGeometry(0, 0, size.width(), size.height());

    m_subtitle->setText(app::backgroundSubtitle(m_session));
    m_title->setText(app::backgroundTitle(m_session));
    // The labels must shrink or grow to their new texts first, since the layout below is computed
    // from their widths. The one-line title is measured even if it ends up hidden.
    m_subtitle->adjustSize();
    m_title->adjustSize();

    const app::BackgroundLayout layout = app::layoutBackground(
        pixelsToTwips(width()), pixelsToTwips(m_title->width()), pixelsToTwips(m_subtitle->width()));
    const int titleTop = height() / 2 - m_title->height() / 2;
    if (layout.titleOnOneLine) {
        m_title->move(twipsToPixels(layout.titleLeft), titleTop);
        m_title->show();
        m_wrapped->hide();
    } else {
        m_title->hide();
        m_wrapped->setText(m_title->text());
        // The wrapped title gets the lower two thirds with a margin of 10 pixels on each side: in
        // a window of 520 x 300 it starts at (10, 100) and is 500 x 200.
        m_wrapped->setGeometry(10, height() / 3, width() - 20, height() - height() / 3);
        m_wrapped->show();
    }
    m_subtitle->move(twipsToPixels(layout.subtitleLeft), height() / 4 - m_subtitle->height() / 2);
    m_subtitle->show();
}

} // namespace aw::ui
