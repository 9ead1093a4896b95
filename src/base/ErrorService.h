#pragma once

#include "base/UserInterface.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace aw::app {

// The error dialog's logic: shows an error, keeps the previous one for the whole run and builds
// the report that "Kopieren" puts on the clipboard.
class ErrorService final {
public:
    explicit ErrorService(UserInterface& ui) : m_ui(ui) {}

    // Returns 4 for "&Wiederholen", 5 for "&Ignorieren", 0 for "&Hilfe"; "Prg. &beenden" runs the
    // ending sequence set with setEndProgram().
    int intShowError(long number, const QString& description, const QString& location, int helpNumber = 0,
                     int retry = 0);

    QString reportText(const ErrorDialogRequest& current, const QDateTime& now) const;
    void copyReport(const ErrorDialogRequest& current);

    void setEndProgram(std::function<void()> endProgram) { m_endProgram = std::move(endProgram); }

    static QString formatTime(const QDateTime& time);
    static QString releaseText();

private:
    UserInterface& m_ui;
    std::function<void()> m_endProgram;
    QString m_previousTime = QStringLiteral("*none");
    QString m_previousDescription = QStringLiteral("*none");
    QString m_previousLocation = QStringLiteral("*none");
};

} // namespace aw::app
