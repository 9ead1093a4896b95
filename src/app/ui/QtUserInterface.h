#pragma once

#include "base/UserInterface.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QFileDialog;

namespace aw::base {
class Progress;
}

namespace aw::ui {

class WaitWindow;

// The program's answer to the core's questions: Qt message boxes, the error dialog, the progress
// window, the clipboard and the file chooser.
class QtUserInterface final : public base::UserInterface {
public:
    explicit QtUserInterface(QWidget* parent = nullptr);
    ~QtUserInterface() override;
    Q_DISABLE_COPY_MOVE(QtUserInterface)

    // The window the dialogs open over (the main window once it exists).
    void setParentWidget(QWidget* parent);
    // The progress whose cancel switch closing the progress window sets.
    void setProgress(base::Progress* progress) { m_progress = progress; }

    // The progress window, created on first use.
    WaitWindow* waitWindow();
    // Called when the window the dialogs open over becomes the active window.
    std::function<void()> parentActivated;

    void message(const QString& text) override;
    void message(const QString& text, base::MessageIcon icon) override;
    void messageWithTitle(const QString& text, const QString& title, base::MessageIcon icon) override;
    bool question(const QString& text) override;
    base::ErrorChoice errorDialog(const base::ErrorDialogRequest& request,
                                  base::ErrorService& service) override;
    void setClipboardText(const QString& text) override;
    void showProgress(const QString& caption, int percent) override;
    void hideProgress() override;
    void processEvents() override;
    void processEventsWithoutInput() override;
    void processProgressEvents() override;
    void setProgressCancelable(bool cancelable) override;
    bool questionDefaultNo(const QString& text, const QString& title) override;
    QString inputText(const QString& prompt, const QString& title, const QString& preset) override;
    std::optional<QString> passwordInput(const QString& prompt, const QString& title) override;
    int popupMenu(const QStringList& labels, int checked) override;
    QString fileDialog(const base::FileDialogRequest& request) override;
    base::NewOpenDialogResult newOpenDialog(const base::NewOpenDialogState& state) override;
    bool openExternal(const QString& target) override;

    // Loads Qt's own German texts (buttons and file dialogs); false when they are not installed.
    static bool loadQtTranslations();

    // Size and view of a file dialog: full names, sizes, types and dates in sight.
    void prepareFileDialog(QFileDialog& dialog);

private:
    QPointer<QWidget> m_parent;
    QPointer<WaitWindow> m_wait;
    base::Progress* m_progress = nullptr;
    // Tells parentActivated when the parent window becomes active.
    QPointer<QObject> m_activationWatch;
};

} // namespace aw::ui
