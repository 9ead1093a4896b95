#include "app/ui/QtUserInterface.h"

#include "app/Progress.h"
#include "app/SystemFolders.h"
#include "app/ui/ErrorDialog.h"
#include "app/ui/NewOpenDialog.h"
#include "app/ui/WaitWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QUrl>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>

namespace aw::ui {

namespace {
const QString ProgramTitle = QStringLiteral("Auswahlwerk");
}

QtUserInterface::QtUserInterface(QWidget* parent) : m_parent(parent) {}

QtUserInterface::~QtUserInterface() {
    delete m_wait.data();
}

void QtUserInterface::setParentWidget(QWidget* parent) {
    m_parent = parent;
    if (m_wait) {
        m_wait->setParent(parent, m_wait->windowFlags());
    }
}

WaitWindow* QtUserInterface::waitWindow() {
    if (!m_wait) {
        m_wait = new WaitWindow(m_parent);
        QObject::connect(m_wait.data(), &WaitWindow::cancelRequested, m_wait.data(), [this] {
            if (m_progress) {
                m_progress->cancel();
            }
        });
    }
    return m_wait;
}

void QtUserInterface::message(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, ProgramTitle, text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtUserInterface::question(const QString& text) {
    QMessageBox box(QMessageBox::Question, ProgramTitle, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    // German captions even when no translation of Qt's own texts is loaded.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

app::ErrorChoice QtUserInterface::errorDialog(const app::ErrorDialogRequest& request,
                                              app::ErrorService& service) {
    // An operation may have set the wait cursor; the user needs the arrow to choose.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    ErrorDialog dialog(request, service, m_parent);
    dialog.exec();
    QApplication::restoreOverrideCursor();
    return dialog.choice();
}

void QtUserInterface::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void QtUserInterface::showProgress(const QString& caption, int percent) {
    waitWindow()->showProgress(caption, percent);
}

void QtUserInterface::hideProgress() {
    if (m_wait) {
        m_wait->hide();
    }
}

void QtUserInterface::processEvents() {
    QCoreApplication::processEvents();
}

void QtUserInterface::processEventsWithoutInput() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool QtUserInterface::questionDefaultNo(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtUserInterface::inputText(const QString& prompt, const QString& title, const QString& preset) {
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(preset);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

std::optional<QString> QtUserInterface::passwordInput(const QString& prompt, const QString& title) {
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("&Abbrechen"));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

int QtUserInterface::popupMenu(const QStringList& labels, int checked) {
    QMenu menu(m_parent);
    for (int i = 0; i < labels.size(); ++i) {
        QAction* a = menu.addAction(labels.at(i));
        a->setCheckable(true);
        a->setChecked(i == checked);
        a->setData(i);
    }
    // Beside the current cell of the grid that asks (also when a key asked), else at the mouse.
    QPoint at = QCursor::pos();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(QApplication::focusWidget());
        view && view->currentIndex().isValid()) {
        const QRect cell = view->visualRect(view->currentIndex());
        at = view->viewport()->mapToGlobal(QPoint(cell.right(), cell.center().y()));
    }
    QAction* chosen = menu.exec(at);
    return chosen ? chosen->data().toInt() : -1;
}

QString QtUserInterface::fileDialog(const app::FileDialogRequest& request) {
    QFileDialog dialog(m_parent, request.title, request.folder, request.filter);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog adds the file type before it asks about replacing an existing file.
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

app::NewOpenDialogResult QtUserInterface::newOpenDialog(const app::NewOpenDialogState& state) {
    NewOpenDialog dialog(state, m_parent);
    dialog.exec();
    return dialog.result();
}

bool QtUserInterface::openExternal(const QString& target) {
    const QUrl url = target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:"))
                         ? QUrl(target)
                         : QUrl::fromLocalFile(target);
    return QDesktopServices::openUrl(url);
}

} // namespace aw::ui
