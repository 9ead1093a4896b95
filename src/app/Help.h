#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace aw::app {

class ProjectSession;

// The program's help page in the installation data.
QString helpPagePath();

// Shows the help page through `show` (the program's help window). A page that cannot be read gives
// the message of a failed opening ("Fehler - Datei nicht gefunden: " + path) and shows nothing.
// The result code as openDocument gives it: 0 shown, 2, 3 or 5.
int showHelp(ProjectSession& session, const QString& page, const std::function<void(const QString& page)>& show);

// Where a link of the help page leads: a page of the installation data (or a place on one) is shown
// in the help window itself; anything else (web and mail addresses, the guides' PDF files) goes to
// the desktop.
struct HelpLink {
    bool inHelpWindow = false;
    QUrl source;    // for the help window
    QString target; // for openDocument
};
HelpLink helpLinkTarget(const QUrl& link, const QString& page);

// The help page as the help window's text browser renders it: the sectioning elements it does not
// know (header, nav, main, section, footer) become blocks of that class, in the page and in its
// style sheet, so that their colours and backgrounds show.
QString helpPageForBrowser(const QString& html);

} // namespace aw::app
