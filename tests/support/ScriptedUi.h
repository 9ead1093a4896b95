#pragma once

#include "base/ErrorService.h"
#include "base/UserInterface.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace aw::test {

// Answers the program's questions from a script and records every text shown.
class ScriptedUi final : public base::UserInterface {
public:
    struct ShownError {
        long number;
        QString description;
        QString location;
    };

    // Answers for the next questions, in order; an unscripted question is answered No and recorded.
    std::deque<bool> answers;
    std::deque<base::ErrorChoice> errorChoices;
    // Paths the next file dialogs return, in order (an empty text cancels).
    std::deque<QString> fileChoices;
    std::deque<base::NewOpenDialogResult> newOpenChoices;
    std::vector<base::FileDialogRequest> fileDialogs;
    std::vector<base::NewOpenDialogState> newOpenDialogs;
    QStringList opened;
    bool openSucceeds = true;
    QStringList titles;
    // Answers for the next input boxes; an unscripted one is cancelled.
    std::deque<QString> inputs;
    // Answers for the next password boxes; none cancels (also when unscripted).
    std::deque<std::optional<QString>> passwords;
    QStringList passwordPrompts;
    std::deque<int> popupChoices;
    std::vector<QStringList> popups;
    QStringList prompts;
    // Runs inside the error dialog, e.g. to press "Kopieren".
    std::function<void(const base::ErrorDialogRequest&, base::ErrorService&)> insideErrorDialog;

    QStringList messages;
    // The icon of each message, in the order of `messages`.
    std::vector<base::MessageIcon> messageIcons;
    // The titles of the messages that have one of their own.
    QStringList messageTitles;
    QStringList questions;
    QStringList unscriptedQuestions;
    std::vector<ShownError> errors;
    QString clipboard;
    QStringList progressCaptions;
    int hideProgressCount = 0;

    // Every text shown, in order: messages, questions and error descriptions.
    QStringList shown;

    void message(const QString& text) override { message(text, base::MessageIcon::None); }
    void message(const QString& text, base::MessageIcon icon) override {
        messages << text;
        messageIcons.push_back(icon);
        shown << text;
    }
    void messageWithTitle(const QString& text, const QString& title, base::MessageIcon icon) override {
        messageTitles << title;
        message(text, icon);
    }
    bool question(const QString& text) override {
        questions << text;
        shown << text;
        if (answers.empty()) {
            unscriptedQuestions << text;
            return false;
        }
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    base::ErrorChoice errorDialog(const base::ErrorDialogRequest& request,
                                  base::ErrorService& service) override {
        errors.push_back({request.number, request.description, request.location});
        shown << request.description;
        if (insideErrorDialog) {
            insideErrorDialog(request, service);
        }
        if (errorChoices.empty()) {
            return base::ErrorChoice::Ignore;
        }
        const base::ErrorChoice c = errorChoices.front();
        errorChoices.pop_front();
        return c;
    }
    void setClipboardText(const QString& text) override { clipboard = text; }
    // Runs whenever the progress window shows a new state, e.g. to close it.
    std::function<void(int percent)> onProgress;

    void showProgress(const QString& caption, int percent) override {
        progressCaptions << caption;
        if (onProgress) {
            onProgress(percent);
        }
    }
    void hideProgress() override { ++hideProgressCount; }
    // Runs whenever pending window events would run (with or without the user's input), e.g. to
    // close the progress window from inside an operation.
    std::function<void()> onProcessEvents;
    void processEvents() override {
        if (onProcessEvents) {
            onProcessEvents();
        }
    }
    int popupMenu(const QStringList& labels, int checked) override {
        Q_UNUSED(checked);
        popups.push_back(labels);
        if (popupChoices.empty()) {
            return -1;
        }
        const int c = popupChoices.front();
        popupChoices.pop_front();
        return c;
    }
    QString inputText(const QString& prompt, const QString& title, const QString& preset) override {
        prompts << prompt;
        titles << title;
        Q_UNUSED(preset);
        if (inputs.empty()) {
            return {};
        }
        QString a = inputs.front();
        inputs.pop_front();
        return a;
    }
    std::optional<QString> passwordInput(const QString& prompt, const QString& title) override {
        passwordPrompts << prompt;
        titles << title;
        if (passwords.empty()) {
            return std::nullopt;
        }
        const bool cancelled = !passwords.front().has_value();
        const QString entry = passwords.front().value_or(QString());
        passwords.pop_front();
        if (cancelled) {
            return std::nullopt;
        }
        return entry;
    }
    bool questionDefaultNo(const QString& text, const QString& title) override {
        titles << title;
        return question(text);
    }
    QString fileDialog(const base::FileDialogRequest& request) override {
        fileDialogs.push_back(request);
        shown << request.title;
        if (fileChoices.empty()) {
            return {};
        }
        QString p = fileChoices.front();
        fileChoices.pop_front();
        return p;
    }
    base::NewOpenDialogResult newOpenDialog(const base::NewOpenDialogState& state) override {
        newOpenDialogs.push_back(state);
        if (newOpenChoices.empty()) {
            return {};
        }
        base::NewOpenDialogResult r = newOpenChoices.front();
        newOpenChoices.pop_front();
        return r;
    }
    bool openExternal(const QString& target) override {
        opened << target;
        return openSucceeds;
    }
};

} // namespace aw::test
