#pragma once

#include "app/ErrorService.h"
#include "app/UserInterface.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace aw::test {

// Answers the program's questions from a script and records every text shown.
class ScriptedUi final : public app::UserInterface {
public:
    struct ShownError {
        long number;
        QString description;
        QString location;
    };

    // Answers for the next questions, in order; an unscripted question is answered No and recorded.
    std::deque<bool> answers;
    std::deque<app::ErrorChoice> errorChoices;
    std::deque<QString> projectChoices;
    std::deque<QString> saveTargets;
    // Runs inside the error dialog, e.g. to press "Kopieren".
    std::function<void(const app::ErrorDialogRequest&, app::ErrorService&)> insideErrorDialog;

    QStringList messages;
    QStringList questions;
    QStringList unscriptedQuestions;
    std::vector<ShownError> errors;
    QString clipboard;
    QStringList progressCaptions;
    int hideProgressCount = 0;
    int projectDialogCount = 0;

    // Every text shown, in order: messages, questions and error descriptions.
    QStringList shown;

    void message(const QString& text) override {
        messages << text;
        shown << text;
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
    app::ErrorChoice errorDialog(const app::ErrorDialogRequest& request, app::ErrorService& service) override {
        errors.push_back({request.number, request.description, request.location});
        shown << request.description;
        if (insideErrorDialog) {
            insideErrorDialog(request, service);
        }
        if (errorChoices.empty()) {
            return app::ErrorChoice::Ignore;
        }
        const app::ErrorChoice c = errorChoices.front();
        errorChoices.pop_front();
        return c;
    }
    void setClipboardText(const QString& text) override { clipboard = text; }
    void showProgress(const QString& caption, int) override { progressCaptions << caption; }
    void hideProgress() override { ++hideProgressCount; }
    void processEvents() override {}
    QString chooseSaveTarget(const QString& caption) override {
        shown << caption;
        if (saveTargets.empty()) {
            return {};
        }
        QString p = saveTargets.front();
        saveTargets.pop_front();
        return p;
    }
    QString chooseProject() override {
        ++projectDialogCount;
        if (projectChoices.empty()) {
            return {};
        }
        QString p = projectChoices.front();
        projectChoices.pop_front();
        return p;
    }
};

} // namespace aw::test
