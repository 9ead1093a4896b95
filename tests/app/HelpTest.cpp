/*
 * Checks the help from finding its page to reading it in the window. Failures while opening help
 * or documents are compared by return code, message and icon, with ScriptedUi recording what a
 * user would have seen. Other tests take the pure functions by themselves: one decides whether a
 * link stays in the help window or goes to the desktop, the other rewrites HTML that the text
 * browser does not know. The window tests then combine them by showing pages, following links and
 * searching.
 */
#include "app/Help.h"

#include "AccessKeys.h"
#include "AppFixture.h"
#include "app/ui/HelpWindow.h"
#include "desktop/ShellOpen.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>

#include <functional>

namespace aw::test {

namespace {

class HelpTest : public AppFixture {
protected:
    // Creates the parent folder first, since QFile would not. The file is closed when the function
    // returns, so callers can read it at once. EXPECT is used because ASSERT needs a function
    // returning void.
    QString writePage(const QString& relative, const QByteArray& html) {
        const QString path = env.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
        return path;
    }
};

// The middle part of the message for code 31; the cases below put "Fehler - " before it and the
// path or address after it.
const QString noProgramText = QStringLiteral("Es gibt kein Programm, welches diesem Dateityp zugeordnet "
                                             "wurde. Bitte installieren Sie die entsprechende "
                                             "Anwendung oder weisen Sie ihr den Dateityp zu");

} // namespace

TEST_F(HelpTest, installedHelpPageIsShownInTheHelpWindow) {
    EXPECT_EQ(app::helpPagePath(),
              base::SystemFolders::shareFolder() + QStringLiteral("/AuswahlwerkHilfe.html"));
    ASSERT_TRUE(QFileInfo(app::helpPagePath()).isFile());
    QStringList shownPages;
    // On success the page goes to the callback alone. The lists checked below must stay empty, so
    // nothing was shown or opened through the user interface as well.
    EXPECT_EQ(app::showHelp(session, app::helpPagePath(), [&](const QString& page) { shownPages << page; }),
              0);
    EXPECT_EQ(shownPages, QStringList{app::helpPagePath()});
    EXPECT_TRUE(ui.shown.isEmpty());
    EXPECT_TRUE(ui.opened.isEmpty());
}

// The installed help covers the explanation of points, the sensitivity and the command-line tool,
// and its search finds them.
TEST_F(HelpTest, theHelpCoversEveryViewAndTheCommandLine) {
    // Following links is not part of this test, so targets outside the window are dropped.
    ui::HelpWindow window([](const QString&) {});
    window.showPage(app::helpPagePath());
    for (const char* topic : {"Herleitung", "Sensitivität", "auswahlwerk-cli", "import-questionnaire",
                              "Tabelle", "Symbole", "Grafik"}) {
        // A search that reaches the end goes on from the start, so the topics need not be listed
        // in the order of the page.
        EXPECT_TRUE(window.find(QString::fromUtf8(topic))) << topic;
    }
    const QString text = window.browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Herleitung anzeigen…")));
    EXPECT_TRUE(text.contains(QStringLiteral("explain DATEI")));
}

// Every way of failing to show help or a document gives its message with the critical icon.
TEST_F(HelpTest, everyFailureGivesItsMessage) {
    // The folder exists but holds no help page, which separates code 2, file not found, from code
    // 3, path not found. Ordner.html is a folder in spite of its name and has to count as a
    // missing file.
    const QString folder = env.path(QStringLiteral("Hilfe"));
    QDir().mkpath(folder);
    QDir().mkpath(env.path(QStringLiteral("Ordner.html")));
    const QString pdf = writePage(QStringLiteral("Hilfe/Assistent1.pdf"), "%PDF-1.4\n");
    // The calls are stored as functions and run in the loop below, after the recorder has been
    // reset for each case.
    const struct {
        const char* what;
        std::function<int()> open;
        int code;
        QString message;
    } cases[] = {
        {"help page missing",
         [&] { return app::showHelp(session, folder + QStringLiteral("/AuswahlwerkHilfe.html"), nullptr); },
         2,
         QStringLiteral("Fehler - Datei nicht gefunden: ") + folder +
             QStringLiteral("/AuswahlwerkHilfe.html")},
        {"help folder missing",
         [&] {
             // No callback is needed, because a page that cannot be found is never handed over for
             // display.
             return app::showHelp(session, env.path(QStringLiteral("fehlt/AuswahlwerkHilfe.html")), nullptr);
         },
         3,
         QStringLiteral("Fehler - Pfad nicht gefunden: ") +
             env.path(QStringLiteral("fehlt/AuswahlwerkHilfe.html"))},
        {"help page is a folder",
         [&] { return app::showHelp(session, env.path(QStringLiteral("Ordner.html")), nullptr); }, 2,
         QStringLiteral("Fehler - Datei nicht gefunden: ") + env.path(QStringLiteral("Ordner.html"))},
        {"guide missing",
         [&] {
             // The check for a program answers yes here, so the missing file alone must lead to
             // code 2.
             return desktop::openDocument(session, folder + QStringLiteral("/Assistent2.pdf"), true,
                                          [](const QString&) { return true; });
         },
         2, QStringLiteral("Fehler - Datei nicht gefunden: ") + folder + QStringLiteral("/Assistent2.pdf")},
        {"guide without a program",
         [&] { return desktop::openDocument(session, pdf, true, [](const QString&) { return false; }); }, 31,
         QStringLiteral("Fehler - ") + noProgramText + QStringLiteral(": ") + pdf},
        {"desktop cannot open the guide",
         [&] {
             // Has to be set inside the case: the loop replaces ui just before the call, which
             // would undo an earlier setting.
             ui.openSucceeds = false;
             return desktop::openDocument(session, pdf, true, [](const QString&) { return true; });
         },
         31, QStringLiteral("Fehler - ") + noProgramText + QStringLiteral(": ") + pdf},
        {"desktop cannot open the download page",
         [&] {
             ui.openSucceeds = false;
             // No check for a program is passed for a web address; the failure comes from the
             // desktop refusing to open it.
             return desktop::openDocument(session, QStringLiteral("https://www.example.org/checklisten"),
                                          true);
         },
         31,
         QStringLiteral("Fehler - ") + noProgramText +
             QStringLiteral(": https://www.example.org/checklisten")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigned in place, so the session keeps reporting to the same object while the messages
        // and settings of the previous case are gone.
        ui = ScriptedUi();
        EXPECT_EQ(c.open(), c.code);
        // Comparing the whole list also rules out a second message.
        EXPECT_EQ(ui.messages, QStringList{c.message});
        ASSERT_EQ(ui.messageIcons.size(), 1U);
        EXPECT_EQ(ui.messageIcons[0], base::MessageIcon::Critical);
    }
    // Codes without a failure text give an empty string instead of some general message.
    EXPECT_EQ(desktop::openFailureText(0, pdf), QString());
    EXPECT_EQ(desktop::openFailureText(42, pdf), QString());
}

TEST(HelpLinks, placesAndPagesStayInTheHelpWindowTheRestGoesToTheDesktop) {
    const QString page = QStringLiteral("/opt/auswahlwerk/share/auswahlwerk/AuswahlwerkHilfe.html");
    const struct {
        QString link;
        // Also selects which field of the result is compared below: source for the help window,
        // target for the desktop.
        bool inHelpWindow;
        QString expected; // the source shown, or the target given to the desktop
    } cases[] = {
        {QStringLiteral("#profile"), true, QStringLiteral("file://") + page + QStringLiteral("#profile")},
        {QStringLiteral("Glossar.html#ko"), true,
         QStringLiteral("file:///opt/auswahlwerk/share/auswahlwerk/Glossar.html#ko")},
        {QStringLiteral("Assistent2.pdf"), false,
         QStringLiteral("/opt/auswahlwerk/share/auswahlwerk/Assistent2.pdf")},
        {QStringLiteral("https://www.example.org/checklisten"), false,
         QStringLiteral("https://www.example.org/checklisten")},
        {QStringLiteral("mailto:info@example.org"), false, QStringLiteral("mailto:info@example.org")},
    };
    for (const auto& c : cases) {
        // Relative links are resolved against the folder of the page. Glossar.html#ko becomes a
        // file URL beside it with the fragment kept, while Assistent2.pdf becomes a plain path for
        // the desktop. Addresses with a scheme of their own pass unchanged.
        const app::HelpLink target = app::helpLinkTarget(QUrl(c.link), page);
        EXPECT_EQ(target.inHelpWindow, c.inHelpWindow) << c.link.toStdString();
        EXPECT_EQ(c.inHelpWindow ? target.source.toString() : target.target, c.expected)
            << c.link.toStdString();
    }
}

TEST(HelpPage, sectioningElementsBecomeBlocksTheBrowserKnows) {
    // The input holds traps for a plain text replacement: the word "header" also stands in a
    // sentence, h1 follows it in a selector, and "nav a:hover, footer" names two elements in one
    // rule.
    const QString page = QStringLiteral(
        "<html><head><style>\nbody { color: #303030; }\nheader { background: #2B5C9E; color: white; }\n"
        "header h1 { margin: 0; }\nnav a:hover, footer { color: grey; }\nmain { margin: 0 auto; }\n"
        "section.box { padding: 4px; }\n</style></head><body><header><h1>Hilfe</h1></header>"
        "<nav><a href=\"#a\">Die Kopfzeile (header) und der Hauptteil</a></nav><main><section id=\"a\">"
        "Text</section></main><footer>Ende</footer></body></html>");
    // QTextBrowser knows only a subset of HTML, so the elements become div blocks with the old
    // name as their class. The selectors follow, header turning into div.header, or the styles
    // would no longer match. Attributes such as id="a" survive, because links lead to them.
    EXPECT_EQ(
        app::helpPageForBrowser(page),
        QStringLiteral("<html><head><style>\nbody { color: #303030; }\n"
                       "div.header { background: #2B5C9E; color: white; }\n"
                       "div.header h1 { margin: 0; }\ndiv.nav a:hover, div.footer { color: grey; }\n"
                       "div.main { margin: 0 auto; }\ndiv.section.box { padding: 4px; }\n</style></head>"
                       "<body><div class=\"header\"><h1>Hilfe</h1></div>"
                       "<div class=\"nav\"><a href=\"#a\">Die Kopfzeile (header) und der Hauptteil</a></div>"
                       "<div class=\"main\"><div class=\"section\" id=\"a\">Text</div></div>"
                       "<div class=\"footer\">Ende</div></body></html>"));
}

TEST_F(HelpTest, helpWindowShowsThePageFollowsLinksAndSearches) {
    // Contains one link of each kind the window has to tell apart, one "Anforderungsprofil" and
    // exactly two "Leistungsprofil", on which the search steps below rely.
    const QString page =
        writePage(QStringLiteral("Hilfe/AuswahlwerkHilfe.html"),
                  "<html><body><h1>Inhalt</h1><p><a href=\"#profile\">Profile</a> "
                  "<a href=\"Assistent1.pdf\">Methode</a> "
                  "<a href=\"https://www.example.org\">Netz</a></p>"
                  "<p>Das Anforderungsprofil gewichtet.</p>"
                  "<h2><a name=\"profile\"></a>Profile</h2><p>Ein Leistungsprofil und noch ein "
                  "Leistungsprofil.</p></body></html>");
    QStringList external;
    // Collects the targets that the window passes on instead of opening them.
    ui::HelpWindow window([&](const QString& target) { external << target; });
    window.showPage(page);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(aw::test::repeatedAccessKeysOnEveryPage(&window), QStringList());
    EXPECT_EQ(window.browser()->source(), QUrl::fromLocalFile(page));
    EXPECT_TRUE(window.browser()->toPlainText().contains(QStringLiteral("Anforderungsprofil gewichtet")));

    // The signal is emitted directly, as a click on the link would do. A link within the page
    // changes only the fragment of the source.
    Q_EMIT window.browser()->anchorClicked(QUrl(QStringLiteral("#profile")));
    EXPECT_EQ(window.browser()->source().fragment(), QStringLiteral("profile"));
    Q_EMIT window.browser()->anchorClicked(QUrl(QStringLiteral("Assistent1.pdf")));
    Q_EMIT window.browser()->anchorClicked(QUrl(QStringLiteral("https://www.example.org")));
    // The order shows that both targets came from their own click and that the link within the
    // page added none. The PDF is never written in this test, so its path is resolved without
    // looking for the file.
    EXPECT_EQ(external, QStringList({env.path(QStringLiteral("Hilfe/Assistent1.pdf")),
                                     QStringLiteral("https://www.example.org")}));

    // Searching goes from place to place and on from the start again.
    EXPECT_TRUE(window.find(QStringLiteral("leistungsprofil")));
    const int first = window.browser()->textCursor().selectionStart();
    EXPECT_TRUE(window.find(QStringLiteral("leistungsprofil")));
    const int second = window.browser()->textCursor().selectionStart();
    EXPECT_GT(second, first);
    // The third search finds nothing after the second place and wraps to the first. Searching
    // backwards from there, with true as the second argument, wraps the other way and lands on the
    // second again.
    EXPECT_TRUE(window.find(QStringLiteral("leistungsprofil")));
    EXPECT_EQ(window.browser()->textCursor().selectionStart(), first);
    EXPECT_TRUE(window.find(QStringLiteral("leistungsprofil"), true));
    EXPECT_EQ(window.browser()->textCursor().selectionStart(), second);
    EXPECT_FALSE(window.find(QStringLiteral("Pflichtenheft")));

    window.searchBox()->setText(QStringLiteral("Pflichtenheft"));
    Q_EMIT window.searchBox()->returnPressed();
    EXPECT_EQ(window.searchResult()->text(), QStringLiteral("Nicht gefunden"));
    window.searchBox()->setText(QStringLiteral("Anforderungsprofil"));
    // Changing the search text must already clear the old "Nicht gefunden", before a new search
    // has been started.
    EXPECT_EQ(window.searchResult()->text(), QString());
    Q_EMIT window.searchBox()->returnPressed();
    // The search box leads to the same selection in the browser as find() does, so the place found
    // is visible to the reader.
    EXPECT_EQ(window.browser()->textCursor().selectedText(), QStringLiteral("Anforderungsprofil"));
}

} // namespace aw::test
