/*
 * Lays out the logo box by hand with fixed coordinates and shows it modally, centred on a screen.
 * Both ways of showing meet in showModal, which starts the closing timer only for a start-up
 * showing, blocks in exec() until the box closes and then switches the timer off for good.
 * centreOver is a separate helper that places one window over another.
 */
#include "app/ui/AboutBox.h"

#include "app/Release.h"
#include "base/SystemFolders.h"
#include "desktop/Icons.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace aw::ui {

namespace {

// The logo leaves its lowest strip free for the release text and the button.
constexpr int stripHeight = 46;
constexpr int margin = 20;

} // namespace

void centreOver(QWidget* window, QWidget* over) {
    QRect area;
    if (over) {
        // A child widget stands for its top-level window here, frame included; with neither a
        // widget nor a screen the window keeps its place.
        area = over->window()->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) {
        const QSize size = window->frameGeometry().size();
        window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("Info über Auswahlwerk"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    const QPixmap logo = desktop::picture(base::SystemFolders::shareFolder() + QStringLiteral("/logo.png"));
    // Without a logo the box takes 440 by 250, which the two extra pixels for the frame make 442
    // by 252.
    const QSize size = logo.isNull() ? QSize(440, 250) : logo.deviceIndependentSize().toSize();
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgLogo"));
    m_picture->setPixmap(logo);
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setGeometry(0, 0, size.width() + 2, size.height() + 2);
    m_picture->setAlignment(Qt::AlignCenter);
    // Fixed before the controls are placed, because they are positioned from width() and height():
    // at 442 by 252 the button starts at x = 442 - 20 - 90 = 332 and y = 252 - 46 + 8 = 214.
    setFixedSize(m_picture->size());

    m_release = new QLabel(app::releaseCaption(), this);
    m_release->setObjectName(QStringLiteral("lblRelease"));
    m_release->setGeometry(margin, height() - stripHeight + 8, width() / 2, stripHeight - 16);
    m_release->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_ok = new QPushButton(tr("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdAktion"));
    m_ok->setDefault(true);
    m_ok->setGeometry(width() - margin - 90, height() - stripHeight + 8, 90, stripHeight - 16);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(3000);
    connect(m_timer, &QTimer::timeout, this, [this] {
        stopTimer();
        accept();
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        stopTimer();
        accept();
    });
}

void AboutBox::showAtStart(QWidget* over) {
    showModal(over, true);
}

void AboutBox::showFromMenu(QWidget* over) {
    showModal(over, false);
}

bool AboutBox::timerActive() const {
    return m_timer->isActive();
}

void AboutBox::setTimerInterval(int milliseconds) {
    m_timer->setInterval(milliseconds);
}

void AboutBox::showModal(QWidget* over, bool withTimer) {
    // The box stands in the middle of the screen of the main window, whatever that window's size.
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QSize size = frameGeometry().size();
        move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    }
    m_ok->setFocus();
    // m_timerEnabled stays false after the first closing, so a second start-up showing waits for
    // the button.
    if (withTimer && m_timerEnabled) {
        m_timer->start();
    }
    exec();
    // However the box was closed, the next showing waits for "&OK".
    stopTimer();
}

void AboutBox::stopTimer() {
    // Runs twice when the button or the timer closes the box, there and after exec(); the second
    // call changes nothing.
    m_timer->stop();
    m_timerEnabled = false;
}

} // namespace aw::ui
