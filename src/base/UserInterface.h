#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace aw::base {

class ErrorService;

// The standard icon of a message box: none for notes, a warning for refused input, the critical
// icon for failures.
enum class MessageIcon { None, Warning, Critical };

enum class ErrorChoice { EndProgram = 0, Retry = 1, Ignore = 2, Help = 3 };

struct ErrorDialogRequest {
    long number = 0;
    QString description;
    QString location;
    int helpNumber = 0;
    int retry = 0;
};

// One of the program's file dialogs (numbered by mode as the commands use them).
struct FileDialogRequest {
    int mode = 0;
    QString title;
    QString filter;        // "Auswahlwerk Projekt (*.awx)"
    QString defaultSuffix; // without the dot; empty for none
    bool save = false;     // a save dialog asks before it replaces a file
    QString folder;        // where the dialog starts
};

// What the new/open dialog shows: the three options, the list of projects and the preselection.
struct NewOpenDialogState {
    enum Option { NewEmpty = 0, NewFromProject = 1, Open = 2 };
    QStringList items; // "Weitere Dateien..." first, then the shortened recent paths
    int selected = 0;
    int option = Open;
    QString webAddress;
};

struct NewOpenDialogResult {
    enum Button { Ok, Cancel, Link };
    Button button = Cancel;
    int option = NewOpenDialogState::Open;
    int selected = -1;
};

// Every question, message, dialog and progress display that the core needs from the user goes
// through this interface. The program answers with Qt dialogs, the tests with scripted answers.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A message box with an OK button.
    virtual void message(const QString& text) = 0;
    // The same with a standard icon.
    virtual void message(const QString& text, MessageIcon icon) {
        Q_UNUSED(icon);
        message(text);
    }
    // The same with a title of its own instead of the program's name.
    virtual void messageWithTitle(const QString& text, const QString& title, MessageIcon icon) {
        Q_UNUSED(title);
        message(text, icon);
    }
    // A Yes/No question; true for Yes.
    virtual bool question(const QString& text) = 0;
    // A Yes/No question with a title of its own whose default answer is No.
    virtual bool questionDefaultNo(const QString& text, const QString& title) {
        Q_UNUSED(title);
        return question(text);
    }
    // The modal error dialog. Its "Kopieren" button calls service.copyReport(request).
    virtual ErrorChoice errorDialog(const ErrorDialogRequest& request, ErrorService& service) = 0;
    virtual void setClipboardText(const QString& text) = 0;

    // The progress window: shown or updated with its caption and bar position.
    virtual void showProgress(const QString& caption, int percent) = 0;
    virtual void hideProgress() = 0;
    // Lets pending window events run (no-op without a window system).
    virtual void processEvents() = 0;
    // The same without the user's input (clicks and keys wait): windows repaint while an operation
    // that cannot be interrupted runs.
    virtual void processEventsWithoutInput() { processEvents(); }
    // Lets pending window events run while an operation is under way: the user's clicks and keys
    // reach the progress window only, so that its cancel is heard; those meant for the other
    // windows are dropped.
    virtual void processProgressEvents() { processEventsWithoutInput(); }
    // Whether the progress window offers to cancel the running operation.
    virtual void setProgressCancelable(bool cancelable) { Q_UNUSED(cancelable); }

    // An input box with a prompt, a title and a preset answer; empty when cancelled.
    virtual QString inputText(const QString& prompt, const QString& title, const QString& preset) {
        Q_UNUSED(prompt);
        Q_UNUSED(title);
        Q_UNUSED(preset);
        return {};
    }
    // A password entry box ("*" for every character) with a prompt and a title; none when
    // cancelled.
    virtual std::optional<QString> passwordInput(const QString& prompt, const QString& title) {
        Q_UNUSED(prompt);
        Q_UNUSED(title);
        return std::nullopt;
    }
    // The rating pop-up menu with its labels (with access keys), the item `checked` ticked; the
    // chosen index or -1 when nothing was chosen.
    virtual int popupMenu(const QStringList& labels, int checked) {
        Q_UNUSED(labels);
        Q_UNUSED(checked);
        return -1;
    }
    // A file dialog; the chosen path, empty when cancelled.
    virtual QString fileDialog(const FileDialogRequest& request) = 0;
    // The new/open dialog, shown modally until a button closes it.
    virtual NewOpenDialogResult newOpenDialog(const NewOpenDialogState& state) = 0;
    // Asks the desktop to open a file, folder or web address with its program; false when no
    // program could be started.
    virtual bool openExternal(const QString& target) = 0;
};

} // namespace aw::base
