/*
 * Builds a frameless dialog from a background picture with clickable labels laid over it at fixed
 * positions. A click goes from ClickLabel through onClick to choose(), which closes the dialog,
 * calls one of the two functions given to the constructor, or does both. The tick for hiding the
 * assistant lives only in the check box, so the caller sets it before showOver() and reads it
 * afterwards.
 */
#include "app/ui/StartAssistant.h"

#include "app/ui/AboutBox.h"
#include "base/SystemFolders.h"
#include "desktop/Icons.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <utility>

namespace aw::ui {

namespace {

// A picture or text that acts on a click, like the assistant's labels.
class ClickLabel final : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The button must be released inside the label, so a press can be withdrawn by dragging
        // away. Other buttons, and a label without onClick, get QLabel's normal handling.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick) {
            onClick();
            return;
        }
        QLabel::mouseReleaseEvent(event);
    }
};

// The choices stand in the white area right of the picture's band, below its greeting.
constexpr int choicesLeft = 222;
constexpr int choicesTop = 112;
// Choice i starts at 112 + i * 40, so the five labels stand at 112 to 272; at 28 pixels high they
// leave 12 between them.
constexpr int choiceStep = 40;

} // namespace

StartAssistant::StartAssistant(std::function<void(const QString&)> openDocument,
                               std::function<void()> openDownloadPage, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_openDocument(std::move(openDocument)),
      m_openDownloadPage(std::move(openDownloadPage)) {
    setObjectName(QStringLiteral("frmAssistent"));
    setWindowTitle(QStringLiteral("Auswahlwerk"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    const QPixmap picture =
        desktop::picture(base::SystemFolders::shareFolder() + QStringLiteral("/assistent.png"));
    // Without the picture the dialog falls back to a fixed size, so the choices still have room.
    // The size is taken in device-independent pixels, as a high-resolution picture would otherwise
    // make the window too large.
    const QSize size = picture.isNull() ? QSize(560, 340) : picture.deviceIndependentSize().toSize();
    // Created before the labels and the check box, since later siblings are stacked above earlier
    // ones; created last, it would cover them.
    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("imgAssistent"));
    background->setPixmap(picture);
    background->setFrameShape(QFrame::Box);
    // The box frame takes one pixel on each side, hence the 2 extra; the fallback size gives a
    // window of 562 x 342.
    background->setGeometry(0, 0, size.width() + 2, size.height() + 2);
    setFixedSize(background->size());

    const QString captions[] = {tr("Auswahlwerk starten"), tr("Methode verstehen"),
                                tr("Funktionen kennenlernen"), tr("Tools überblicken"),
                                tr("Checklisten downloaden")};
    for (int i = 0; i < 5; ++i) {
        auto* label = new ClickLabel(captions[i], this);
        label->setObjectName(QStringLiteral("lblAssistent%1").arg(i));
        QFont font = label->font();
        font.setPointSizeF(12);
        font.setBold(i == 0);
        label->setFont(font);
        label->setStyleSheet(
            QStringLiteral("QLabel { color: #2B5C9E; } QLabel:hover { text-decoration: underline; }"));
        label->setAttribute(Qt::WA_Hover);
        label->setCursor(Qt::PointingHandCursor);
        // Leaves 24 pixels free at the right edge: in a window 562 wide the label is 562 - 222 -
        // 24 = 316 wide.
        label->setGeometry(choicesLeft, choicesTop + i * choiceStep, width() - choicesLeft - 24, 28);
        label->onClick = [this, i] { choose(i); };
        m_choices[i] = label;
    }

    auto* close = new ClickLabel(this);
    close->setObjectName(QStringLiteral("Picture1"));
    const QPixmap closeMark = desktop::picture(desktop::iconPath(QStringLiteral("assistant-close")));
    close->setPixmap(closeMark);
    close->setToolTip(tr("Auswahlwerk starten"));
    close->setCursor(Qt::PointingHandCursor);
    // A missing closing picture still leaves an area of 18 x 18 that can be clicked.
    const QSize closeSize = closeMark.isNull() ? QSize(18, 18) : closeMark.deviceIndependentSize().toSize();
    close->setGeometry(width() - closeSize.width() - 10, 10, closeSize.width(), closeSize.height());
    close->onClick = [this] { accept(); };
    m_close = close;

    m_hideAtStart = new QCheckBox(tr("Beim Start nicht mehr anzeigen"), this);
    m_hideAtStart->setObjectName(QStringLiteral("chkNichtMehrAnzeigen"));
    // No style sheet of its own: the box is drawn like every check box (a style sheet would draw
    // the unticked box without its frame); a check box fills no background of its own anyway.
    m_hideAtStart->adjustSize();
    // Measured from the bottom edge, so both the window's fixed size and the box's adjusted size
    // must be set by now.
    m_hideAtStart->move(choicesLeft, height() - m_hideAtStart->height() - 12);
}

bool StartAssistant::hiddenAtStart() const {
    return m_hideAtStart->isChecked();
}

void StartAssistant::setHiddenAtStart(bool hidden) {
    m_hideAtStart->setChecked(hidden);
}

void StartAssistant::showOver(QWidget* over) {
    centreOver(this, over);
    exec();
}

void StartAssistant::choose(int index) {
    switch (index) {
    case 0:
        accept();
        break;
    case 1:
    case 2:
    case 3:
        // What the desktop makes of the document is its own business: the assistant stays.
        if (m_openDocument) {
            m_openDocument(documentPath(index));
        }
        break;
    case 4:
        // accept() hides the dialog and tells its event loop to end, but exec() returns only
        // later: the download page is asked for before showOver() comes back.
        accept();
        if (m_openDownloadPage) {
            m_openDownloadPage();
        }
        break;
    default:
        break;
    }
}

// Index 2 gives "Assistent2.pdf" in the share folder. Neither the index nor the existence of the
// file is checked here.
QString StartAssistant::documentPath(int index) {
    return base::SystemFolders::shareFolder() + QStringLiteral("/Assistent%1.pdf").arg(index);
}

void StartAssistant::keyPressEvent(QKeyEvent* event) {
    // QDialog would pass Enter to a default push button, and this dialog has none. Other keys go
    // on to QDialog, where Escape rejects the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace aw::ui
