/*
 * Prepares the help page for display and decides where its links lead. The page path is checked
 * before anything is shown, and the HTML is rewritten into the simpler elements that a text
 * browser can style. The functions share no state: the page path and the display callback are
 * passed in by the caller.
 */
#include "app/Help.h"

#include "session/ProjectSession.h"
#include "desktop/ShellOpen.h"
#include "base/SystemFolders.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace aw::app {

QString helpPagePath() {
    return SystemFolders::shareFolder() + QStringLiteral("/AuswahlwerkHilfe.html");
}

int showHelp(ProjectSession& session, const QString& page, const std::function<void(const QString& page)>& show) {
    int result = checkLocalDocument(page);
    // isFile is false for a folder as well as for a missing path, so both are reported as not
    // found.
    if (result == ShellResult::Opened && !QFileInfo(page).isFile()) {
        result = ShellResult::FileNotFound;
    }
    if (result != ShellResult::Opened) {
        reportOpenFailure(session, result, page);
        return result;
    }
    if (show) {
        show(page);
    }
    return result;
}

// Links are resolved against the page itself: "#start" stays on it and opens in the help window,
// "guide.pdf" becomes a local path beside it, and a "mailto:" link is absolute and passes through
// as text. The suffix is taken from the local path, which carries no fragment, so
// "page.html#start" still counts as html.
HelpLink helpLinkTarget(const QUrl& link, const QString& page) {
    const QUrl base = QUrl::fromLocalFile(page);
    const QUrl resolved = base.resolved(link);
    if (resolved.isLocalFile()) {
        const QString path = resolved.toLocalFile();
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
            return {true, resolved, {}};
        }
        return {false, {}, path};
    }
    return {false, {}, resolved.toString()};
}

QString helpPageForBrowser(const QString& html) {
    static const QString elements = QStringLiteral("header|nav|main|section|footer");
    // The lookahead demands a blank or ">" after the name, so a longer tag name that merely starts
    // with one of these words is left alone.
    static const QRegularExpression opening(QStringLiteral("<(%1)(?=[\\s>])").arg(elements),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression closing(QStringLiteral("</(%1)\\s*>").arg(elements),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression style(QStringLiteral("(<style[^>]*>)(.*?)(</style>)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    // A selector word: at the start of a selector, after a comma or a blank, before a blank, comma,
    // brace, colon or dot.
    static const QRegularExpression selector(QStringLiteral("(^|[\\s,}])(%1)(?=[\\s,{:.])").arg(elements),
                                             QRegularExpression::CaseInsensitiveOption);

    QString result = html;
    const QRegularExpressionMatch sheet = style.match(result);
    if (sheet.hasMatch()) {
        QString rules = sheet.captured(2);
        // Puts the class selector where the element name stood: "nav a {" becomes "div.nav a {",
        // matching the "<div class="nav"" written below. Only the first style element of the page
        // is adapted.
        rules.replace(selector, QStringLiteral("\\1div.\\2"));
        result.replace(sheet.capturedStart(2), sheet.capturedLength(2), rules);
    }
    result.replace(opening, QStringLiteral("<div class=\"\\1\""));
    result.replace(closing, QStringLiteral("</div>"));
    return result;
}

} // namespace aw::app
