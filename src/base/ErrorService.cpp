/*
 * Shows an error through the user interface, turns the user's choice into a number for the caller
 * and remembers the error. The remembered one appears as the previous error in the report text of
 * the next. The dialog is handed this service, so it can have the report copied while it is open.
 */
#include "base/ErrorService.h"

#include "base/Version.h"

#include <QCoreApplication>

namespace aw::base {

int ErrorService::intShowError(long number, const QString& description, const QString& location,
                               int helpNumber, int retry) {
    const ErrorDialogRequest request{number, description, location, helpNumber, retry};
    const ErrorChoice choice = m_ui.errorDialog(request, *this);

    // Stored only after the dialog has closed: a report copied from it must still name the error
    // before this one. The time kept is therefore that of closing.
    m_previousTime = formatTime(QDateTime::currentDateTime());
    m_previousDescription = description;
    m_previousLocation = location;

    switch (choice) {
    case ErrorChoice::Retry:
        return 4;
    case ErrorChoice::Ignore:
        return 5;
    case ErrorChoice::Help:
        return 0;
    case ErrorChoice::EndProgram:
        // Ending the program may be left unset or may return; the caller then gets 0, as for help.
        if (m_endProgram) {
            m_endProgram();
        }
        return 0;
    }
    return 0;
}

QString ErrorService::formatTime(const QDateTime& time) {
    return time.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString ErrorService::releaseText() {
    // The bit count comes from the pointer size: 8 bytes give "64-Bit".
    return QStringLiteral("Release %1.%2  Modifikation %3 (%4-Bit)")
        .arg(version::major)
        .arg(version::minor)
        .arg(version::revision)
        .arg(sizeof(void*) * 8);
}

QString ErrorService::reportText(const ErrorDialogRequest& current, const QDateTime& now) const {
    const QString crlf = QStringLiteral("\r\n");
    QStringList lines;
    lines << QString() << QString()
          << QStringLiteral("Bitte senden Sie diese Informationen an Ihren zuständigen Administrator.")
          << QString() << QStringLiteral("Error in Programm: Auswahlwerk") << releaseText() << QString()
          << QStringLiteral("Date/Time of Error: ") + formatTime(now) << QString()
          << QStringLiteral("Description: ") + current.description
          << QStringLiteral("Location: ") + current.location << QString()
          << QStringLiteral("Previous Date/Time of Error: ") + m_previousTime << QString()
          << QStringLiteral("Previous Description: ") + m_previousDescription
          << QStringLiteral("Previous Location: ") + m_previousLocation;
    return lines.join(crlf);
}

void ErrorService::copyReport(const ErrorDialogRequest& current) {
    // Copied first, so that the message is shown only after the text has been handed to the
    // clipboard.
    m_ui.setClipboardText(reportText(current, QDateTime::currentDateTime()));
    m_ui.message(QCoreApplication::translate(
        "ErrorService", "Fehlerinformationen wurden in den Zwischenspeicher kopiert. Sie "
                        "können diese jetzt in z.B. Word, Notepad oder ein E-Mail-Programm "
                        "einfügen."));
}

} // namespace aw::base
