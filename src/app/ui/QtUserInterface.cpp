/*
 * Carries out the program's requests to the user with Qt widgets: message boxes, questions, text
 * input, menus, file dialogs, a progress window and the opening of outside targets. The dialogs
 * run nested event loops through exec() and return the answer when they close. One progress window
 * is created on first use and then kept; while a long operation pumps events through
 * processProgressEvents, a temporary application-wide filter lets input through to that window and
 * to a modal dialog only. A replaced parent widget takes over the progress window and gets a new
 * activation watch.
 */
#include "app/ui/QtUserInterface.h"

#include "app/ui/ErrorDialog.h"
#include "app/ui/NewOpenDialog.h"
#include "app/ui/WaitWindow.h"
#include "base/Progress.h"
#include "base/SystemFolders.h"
#include "desktop/ShellOpen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QTranslator>
#include <QTreeView>
#include <QUrl>
#include <QWindow>

namespace aw::ui {

namespace {

const QString ProgramTitle = QStringLiteral("Auswahlwerk");

// Decides what ProgressInputGate may hold back. Types not listed, such as paint and timer events,
// count as no input, so the blocked windows still repaint.
bool isUserInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::Close:
        // Closing a window by its title bar; the program's own closing goes on.
        return event->spontaneous();
    default:
        return false;
    }
}

// The top-level widget or window an event is meant for (a shortcut's through its parent widget).
QObject* windowOf(QObject* receiver) {
    // Starts at the receiver itself, so a plain QObject without a widget or window among its
    // ancestors gives null.
    for (QObject* o = receiver; o; o = o->parent()) {
        if (auto* widget = qobject_cast<QWidget*>(o)) {
            return widget->window();
        }
        if (auto* window = qobject_cast<QWindow*>(o)) {
            return window;
        }
    }
    return nullptr;
}

// While installed, the user's input reaches only the progress window and a modal dialog that is
// open over everything; input for the other windows is dropped, as a modal window would.
class ProgressInputGate final : public QObject {
public:
    explicit ProgressInputGate(QWidget* wait) : m_wait(wait) {
        // A filter on the application object sees events before their receivers do, so no window
        // has to be registered one by one.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ProgressInputGate() override { QCoreApplication::instance()->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(ProgressInputGate)

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isUserInput(event)) {
            return false;
        }
        QObject* target = windowOf(watched);
        // Qt delivers native input to the QWindow first and then to the widget, so both forms of
        // the same window must match; testing only the widget would stop the input at the first
        // stage.
        if (target && m_wait && (target == m_wait || target == m_wait->windowHandle())) {
            return false;
        }
        if (QWidget* modal = QApplication::activeModalWidget();
            target && modal && (target == modal || target == modal->windowHandle())) {
            return false;
        }
        // A close event starts out accepted, and an accepted one lets the window close. Filtering
        // it is therefore not enough; it must also be ignored.
        if (event->type() == QEvent::Close) {
            event->ignore();
        }
        // Input whose window could not be found is dropped here too, since both exceptions need a
        // target.
        return true;
    }

private:
    // Becomes null if the progress window is deleted while events are being processed, so the
    // filter never compares against a dead widget.
    QPointer<QWidget> m_wait;
};

// Reports when the watched window becomes the active window.
class ActivationWatch final : public QObject {
public:
    // The watched widget is also the parent, so the watch is deleted together with it.
    ActivationWatch(QWidget* watched, std::function<void()> activated)
        : QObject(watched), m_activated(std::move(activated)) {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // ActivationChange is sent when the window loses activation as well as when it gains it;
        // isActiveWindow() keeps the gain only.
        if (event->type() == QEvent::ActivationChange && m_activated) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isActiveWindow()) {
                m_activated();
            }
        }
        return false;
    }

private:
    std::function<void()> m_activated;
};

// The desktop's launcher answers at once when it cannot open a target; one that is still running
// after this has started a program.
constexpr int launcherAnswerMs = 3000;

// A message box is as wide as its text; a short text would cut its title off.
void fitTitle(QMessageBox& box) {
    // The box takes its size from its layout, so the width is forced by an invisible spacer in a
    // new row across all columns. A title measuring 140 pixels in bold gives a spacer of 300. The
    // title must be set before this is called.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) {
        return;
    }
    QFont titleFont = box.font();
    titleFont.setBold(true);
    // Room for the title bar's icon and buttons beside the title.
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 160;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(),
                  0, 1, grid->columnCount());
}

QMessageBox::Icon boxIcon(base::MessageIcon icon) {
    switch (icon) {
    case base::MessageIcon::Warning:
        return QMessageBox::Warning;
    case base::MessageIcon::Critical:
        return QMessageBox::Critical;
    case base::MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QtUserInterface::QtUserInterface(QWidget* parent) : m_parent(parent) {}

// Both objects hold callbacks that capture this interface, so they must not outlive it. If their
// parent widget has already deleted them, the pointers are null and the deletes do nothing.
QtUserInterface::~QtUserInterface() {
    delete m_activationWatch.data();
    delete m_wait.data();
}

void QtUserInterface::setParentWidget(QWidget* parent) {
    m_parent = parent;
    if (m_wait) {
        // The flags are passed on because setParent with the parent alone clears the window flags
        // and would embed the progress window in the parent. Reparenting also hides it.
        m_wait->setParent(parent, m_wait->windowFlags());
    }
    // The old watch goes first, so that the previous parent no longer reports its activation. With
    // a null parent no new watch is made.
    delete m_activationWatch.data();
    if (parent) {
        m_activationWatch = new ActivationWatch(parent, [this] {
            // Looked up at each activation, so the callback may be set or replaced after the
            // parent.
            if (parentActivated) {
                parentActivated();
            }
        });
    }
}

WaitWindow* QtUserInterface::waitWindow() {
    if (!m_wait) {
        m_wait = new WaitWindow(m_parent);
        // m_progress is read when the user cancels, not when the window is created, so one window
        // serves successive operations; without a current one the request is ignored.
        QObject::connect(m_wait.data(), &WaitWindow::cancelRequested, m_wait.data(), [this] {
            if (m_progress) {
                m_progress->cancel();
            }
        });
    }
    return m_wait;
}

void QtUserInterface::message(const QString& text) {
    message(text, base::MessageIcon::None);
}

void QtUserInterface::message(const QString& text, base::MessageIcon icon) {
    QMessageBox box(boxIcon(icon), ProgramTitle, text, QMessageBox::Ok, m_parent);
    fitTitle(box);
    box.exec();
}

void QtUserInterface::messageWithTitle(const QString& text, const QString& title, base::MessageIcon icon) {
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, m_parent);
    fitTitle(box);
    box.exec();
}

bool QtUserInterface::question(const QString& text) {
    QMessageBox box(QMessageBox::Question, ProgramTitle, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    fitTitle(box);
    // The program's own captions, whether or not a translation of Qt's own texts is loaded.
    box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("QtUserInterface", "Ja"));
    box.button(QMessageBox::No)->setText(QCoreApplication::translate("QtUserInterface", "Nein"));
    // Enter answers yes here. Esc answers no, because QMessageBox takes a single button of the No
    // role as its escape button.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

base::ErrorChoice QtUserInterface::errorDialog(const base::ErrorDialogRequest& request,
                                               base::ErrorService& service) {
    // An operation may have set the wait cursor; the user needs the arrow to choose.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    ErrorDialog dialog(request, service, m_parent);
    dialog.exec();
    // Override cursors form a stack: this removes only the arrow, and a wait cursor set earlier
    // shows again.
    QApplication::restoreOverrideCursor();
    return dialog.choice();
}

void QtUserInterface::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

// The only progress call that creates the window; hideProgress and setProgressCancelable do
// nothing while there is none.
void QtUserInterface::showProgress(const QString& caption, int percent) {
    waitWindow()->showProgress(caption, percent);
}

void QtUserInterface::hideProgress() {
    if (m_wait) {
        m_wait->hide();
    }
}

// Delivers user input too, so a click can start another command inside the caller's operation.
void QtUserInterface::processEvents() {
    QCoreApplication::processEvents();
}

void QtUserInterface::processEventsWithoutInput() {
    // The excluded input is not lost: it stays queued and is delivered by a later call without
    // this flag. processProgressEvents, in contrast, discards the input it blocks.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUserInterface::processProgressEvents() {
    // The gate needs a name to live until the events are processed; an unnamed temporary would be
    // destroyed at the end of its own statement. Without a progress window, only a modal dialog
    // receives input.
    const ProgressInputGate gate(m_wait);
    QCoreApplication::processEvents();
}

void QtUserInterface::setProgressCancelable(bool cancelable) {
    if (m_wait) {
        m_wait->setCancelable(cancelable);
    }
}

bool QtUserInterface::questionDefaultNo(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    fitTitle(box);
    box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("QtUserInterface", "Ja"));
    box.button(QMessageBox::No)->setText(QCoreApplication::translate("QtUserInterface", "Nein"));
    // Unlike question(), Enter answers no here, so yes takes a deliberate choice.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtUserInterface::inputText(const QString& prompt, const QString& title, const QString& preset) {
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(preset);
    dialog.setOkButtonText(QCoreApplication::translate("QtUserInterface", "OK"));
    dialog.setCancelButtonText(QCoreApplication::translate("QtUserInterface", "Abbrechen"));
    // Cancelling gives an empty string, which a caller testing isEmpty() cannot tell from an
    // emptied field; passwordInput keeps the two apart.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

std::optional<QString> QtUserInterface::passwordInput(const QString& prompt, const QString& title) {
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(QCoreApplication::translate("QtUserInterface", "OK"));
    dialog.setCancelButtonText(QCoreApplication::translate("QtUserInterface", "&Abbrechen"));
    // Cancelling gives nullopt, while an empty password confirmed with OK is returned as a value.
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
        // The index travels with the action, so the return value is the label's position from 0; a
        // menu closed without a choice gives -1. A checked value outside the list marks nothing.
        a->setData(i);
    }
    // Beside the current cell of the grid that asks (also when a key asked), else at the mouse.
    QPoint at = QCursor::pos();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(QApplication::focusWidget());
        view && view->currentIndex().isValid()) {
        // visualRect is relative to the viewport, not to the view with its headers, so the
        // viewport has to map the point. A cell at x 100, y 40, 80 wide and 20 high gives the
        // point (179, 49).
        const QRect cell = view->visualRect(view->currentIndex());
        at = view->viewport()->mapToGlobal(QPoint(cell.right(), cell.center().y()));
    }
    QAction* chosen = menu.exec(at);
    return chosen ? chosen->data().toInt() : -1;
}

QString QtUserInterface::fileDialog(const base::FileDialogRequest& request) {
    QFileDialog dialog(m_parent, request.title, request.folder, request.filter);
    // Qt's own dialog: it speaks German with Qt's translations and opens at the size set here.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog adds the file type before it asks about replacing an existing file.
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Must follow the choice of Qt's own dialog, because the columns it adjusts belong to that
    // dialog's widgets.
    prepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

base::NewOpenDialogResult QtUserInterface::newOpenDialog(const base::NewOpenDialogState& state) {
    NewOpenDialog dialog(state, m_parent);
    // The return code of exec() is not used: OK and the web link both accept the dialog, and only
    // the button in result() tells them apart.
    dialog.exec();
    return dialog.result();
}

bool QtUserInterface::openExternal(const QString& target) {
    // Anything without one of the two URL marks is taken as a file path. A path like C:/list.pdf
    // must not go through QUrl directly, which would read the C as a scheme.
    const QUrl url = target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:"))
                         ? QUrl(target)
                         : QUrl::fromLocalFile(target);
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty()) {
        return QDesktopServices::openUrl(url);
    }
    // xdg-open reports a failure only by its exit code (Qt's own call does not wait for it).
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    // The target is a single argument and no shell is involved, so spaces in a path need no
    // quoting. Local files are passed as plain paths, without percent encoding.
    process->start(launcher, {url.isLocalFile() ? url.toLocalFile() : url.toString()});
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    // This blocks the calling thread for up to launcherAnswerMs, 3000 ms. A launcher that ends in
    // time gives a definite answer; otherwise the process object must stay alive for the handler
    // below.
    if (process->waitForFinished(launcherAnswerMs)) {
        const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    // Some launchers stay until the program they started ends; a failure then still gets its message.
    QObject::connect(process, &QProcess::finished, process,
                     [this, process, target](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0) {
                             message(desktop::openFailureText(desktop::ShellResult::NoProgram, target),
                                     base::MessageIcon::Critical);
                         }
                         // The handler runs inside a signal of this very process object, so
                         // deletion has to wait until control is back in the event loop.
                         process->deleteLater();
                     });
    // Here true means only that the launcher started and has not yet reported a failure.
    return true;
}

void QtUserInterface::prepareFileDialog(QFileDialog& dialog) {
    dialog.setViewMode(QFileDialog::Detail);
    QSize size(960, 600);
    if (const QScreen* screen = m_parent ? m_parent->screen() : QGuiApplication::primaryScreen()) {
        // Limits the size to nine tenths of the usable screen: an area of 1000 by 800 allows 900
        // by 720, so 960 by 600 becomes 900 by 600.
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    dialog.resize(size);
    // Names get the room that size, type and date leave them.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        // Otherwise the last column would also claim spare width, which is meant for column 0.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column) {
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
}

bool QtUserInterface::loadQtTranslations() {
    // Set only after a successful load, so the translator is installed once and a failed call can
    // be repeated.
    static QTranslator* translator = nullptr;
    if (translator) {
        return true;
    }
    auto* loaded = new QTranslator(QCoreApplication::instance());
    // Looks for a file such as qtbase_de.qm in Qt's translations folder, whatever the system's
    // language is.
    if (!loaded->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete loaded;
        return false;
    }
    QCoreApplication::installTranslator(loaded);
    translator = loaded;
    return true;
}

} // namespace aw::ui
