#pragma once

#include "base/UserInterface.h"

#include <QTextStream>

namespace aw::cli {

// The user interface of the command-line tool: messages and errors go to standard error,
// questions are answered No (or Yes when told so), nothing is chosen.
class ConsoleUi final : public base::UserInterface {
public:
    explicit ConsoleUi(QTextStream& err) : m_err(err) {}

    using UserInterface::message;
    void message(const QString& text) override { m_err << text << '\n'; }
    bool question(const QString& text) override {
        m_err << text << (answerYes ? " Ja\n" : " Nein\n");
        return answerYes;
    }
    base::ErrorChoice errorDialog(const base::ErrorDialogRequest& request, base::ErrorService&) override {
        m_err << "Fehler (" << request.number << "): " << request.description << '\n'
              << "Ort: " << request.location << '\n';
        return base::ErrorChoice::Ignore;
    }
    void setClipboardText(const QString&) override {}
    void showProgress(const QString&, int) override {}
    void hideProgress() override {}
    void processEvents() override {}
    QString fileDialog(const base::FileDialogRequest&) override { return {}; }
    base::NewOpenDialogResult newOpenDialog(const base::NewOpenDialogState&) override { return {}; }
    bool openExternal(const QString&) override { return false; }

    bool answerYes = false;

private:
    QTextStream& m_err;
};

} // namespace aw::cli
