/*
 * Shows an error report and turns the button pressed into the choice that the caller reads with
 * choice(). The constructor builds the window from the request; after that the buttons end in
 * choose, while Escape and the title bar end in reject. Both store the choice before the dialog
 * closes. The report can be copied through the error service without closing the dialog.
 */
#include "app/ui/ErrorDialog.h"

#include "base/ErrorService.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace aw::ui {

// The request is copied, so copyReport can use it as long as the dialog lives; the service is held
// by reference and must outlive the dialog.
ErrorDialog::ErrorDialog(const base::ErrorDialogRequest& request, base::ErrorService& service,
                         QWidget* parent)
    : QDialog(parent), m_request(request), m_service(service) {
    setWindowTitle(tr("Fehler"));
    setCursor(Qt::ArrowCursor);

    m_errorFrame = new QGroupBox(
        tr("Fehler:") + QStringLiteral(" (") + QString::number(request.number) + QLatin1Char(')'), this);
    m_description = new QPlainTextEdit(request.description, m_errorFrame);
    m_description->setReadOnly(true);
    auto* errorLayout = new QVBoxLayout(m_errorFrame);
    errorLayout->addWidget(m_description);

    m_locationFrame = new QGroupBox(tr("Ort:"), this);
    m_location = new QLineEdit(request.location, m_locationFrame);
    m_location->setReadOnly(true);
    auto* locationLayout = new QVBoxLayout(m_locationFrame);
    locationLayout->addWidget(m_location);

    // A click into either text box copies the report, as the "Kopieren" button does.
    m_description->viewport()->installEventFilter(this);
    // The line edit receives its mouse events itself, while the description is a scroll area whose
    // viewport gets them.
    m_location->installEventFilter(this);

    // The position of a caption becomes the ErrorChoice by a cast below, so captions, m_actions
    // and the enumeration must keep the same order.
    const std::array<QString, 4> captions{tr("Prg. &beenden"), tr("&Wiederholen"), tr("&Ignorieren"),
                                          tr("&Hilfe")};
    auto* buttons = new QHBoxLayout;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        auto* button = new QPushButton(captions.at(i), this);
        // Without this, a focused button would become the default and take the Enter key from the
        // one chosen below.
        button->setAutoDefault(false);
        const auto choice = static_cast<base::ErrorChoice>(i);
        connect(button, &QPushButton::clicked, this, [this, choice] { choose(choice); });
        buttons->addWidget(button);
        m_actions.at(i) = button;
    }
    m_copy = new QPushButton(tr("Kopieren"), this);
    m_copy->setAutoDefault(false);
    connect(m_copy, &QPushButton::clicked, this, &ErrorDialog::copyReport);
    buttons->addStretch();
    buttons->addWidget(m_copy);

    const bool retry = request.retry == 1;
    // "&Wiederholen" stays visible but disabled when the error cannot be retried; Enter then falls
    // to "Prg. &beenden".
    m_actions[1]->setEnabled(retry);
    (retry ? m_actions[1] : m_actions[0])->setDefault(true);
    m_actions[3]->setVisible(request.helpNumber != 0);

    // The standard critical icon beside the description, as in the program's other error boxes.
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgFehler"));
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(m_errorFrame, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_locationFrame);
    layout->addLayout(buttons);
    resize(520, 300);
}

void ErrorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QApplication::beep();
}

bool ErrorDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == m_description->viewport() || watched == m_location)) {
        // Copy after the click was handled, so that the message box does not take the mouse release.
        QMetaObject::invokeMethod(this, &ErrorDialog::copyReport, Qt::QueuedConnection);
    }
    // The click is passed on as usual, so placing the cursor and selecting text still work.
    return QDialog::eventFilter(watched, event);
}

// Resetting the choice here keeps a dismissed dialog from reporting anything but Ignore.
void ErrorDialog::reject() {
    m_choice = base::ErrorChoice::Ignore;
    QDialog::reject();
}

// Closes with accept for each button, even "&Ignorieren", so the dialog's result code does not
// tell the buttons apart; only choice() does.
void ErrorDialog::choose(base::ErrorChoice choice) {
    m_choice = choice;
    accept();
}

void ErrorDialog::copyReport() {
    m_service.copyReport(m_request);
}

} // namespace aw::ui
