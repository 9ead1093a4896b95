#pragma once

#include <QString>

namespace aw::app {

class ErrorService;

enum class ErrorChoice { EndProgram = 0, Retry = 1, Ignore = 2, Help = 3 };

struct ErrorDialogRequest {
    long number = 0;
    QString description;
    QString location;
    int helpNumber = 0;
    int retry = 0;
};

// Every question, message, dialog and progress display that the core needs from the user goes
// through this interface. The program answers with Qt dialogs, the tests with scripted answers.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A message box with an OK button.
    virtual void message(const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(const QString& text) = 0;
    // The modal error dialog. Its "Kopieren" button calls service.copyReport(request).
    virtual ErrorChoice errorDialog(const ErrorDialogRequest& request, ErrorService& service) = 0;
    virtual void setClipboardText(const QString& text) = 0;

    // The progress window: shown or updated with its caption and bar position.
    virtual void showProgress(const QString& caption, int percent) = 0;
    virtual void hideProgress() = 0;
    // Lets pending window events run (no-op without a window system).
    virtual void processEvents() = 0;

    // The new/open dialog of the start-up: the chosen project path, empty when cancelled.
    virtual QString chooseProject() = 0;
    // The save dialog with the given caption (project filter); the chosen path, empty when
    // cancelled. The dialog itself asks before an existing file is replaced.
    virtual QString chooseSaveTarget(const QString& caption) {
        Q_UNUSED(caption);
        return {};
    }
};

} // namespace aw::app
