/*
 * Checks how the program chooses its language, loads the English catalogue and shows it.
 * Table-driven tests feed argument lists and desktop language lists to Language and compare the
 * results. The other tests load a translator and hold it in InstalledCatalogue, whose scope bounds
 * the English period because an installed translator affects every lookup of the process. The
 * window test compares two collections: the German originals read from the translation source and
 * the texts the window holds, which may not overlap. The workspace test sets the stored German
 * names beside the English ones made for the screen.
 */
#include "app/Language.h"

#include "AppFixture.h"
#include "TestEnvironment.h"
#include "WorkspaceFixture.h"
#include "app/ui/Application.h"
#include "app/ui/MainWindow.h"
#include "core/Weights.h"
#include "desktop/Icons.h"
#include "workspace/Mode.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QToolBar>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace aw::app {

namespace {

// The translator stays installed only while the test runs: the other tests of this program expect
// the German texts.
class InstalledCatalogue {
public:
    // Takes ownership of the translator. Null is accepted, as loadCatalogue returns it when there
    // is nothing to load: then nothing is installed and loaded() is false, which the tests assert
    // before they go on.
    explicit InstalledCatalogue(std::unique_ptr<QTranslator> translator)
        : m_translator(std::move(translator)) {
        if (m_translator) {
            QCoreApplication::installTranslator(m_translator.get());
        }
    }
    // The translator is removed in the body, before the member is destroyed, so the application is
    // never left with a pointer to a dead object. Lookups then fall back to the source text.
    ~InstalledCatalogue() {
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator.get());
        }
    }
    // Deleting the copy operations also suppresses the implicit moves, so an installation ends in
    // the scope that began it.
    InstalledCatalogue(const InstalledCatalogue&) = delete;
    InstalledCatalogue& operator=(const InstalledCatalogue&) = delete;
    bool loaded() const { return m_translator != nullptr; }

private:
    std::unique_ptr<QTranslator> m_translator;
};

// Drops each "&" that is followed by another character than "&": "&Datei" becomes "Datei", and "A
// && B" becomes "A & B". Source texts and shown texts both pass through here, so the place of the
// accelerator doesn't matter when they are compared.
QString withoutAccelerator(QString text) {
    static const QRegularExpression accelerator(QStringLiteral("&(?=[^&])"));
    return text.remove(accelerator).trimmed();
}

// The German source texts of the English catalogue whose translation differs from them.
QSet<QString> germanSourceTexts() {
    QFile file(QStringLiteral(AW_TRANSLATIONS_DIR "/auswahlwerk_en.ts"));
    // An ASSERT can't be used in a function that returns a value. If the file doesn't open, the
    // set stays empty and the caller's check for an empty set ends the test.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QSet<QString> texts;
    QString source;
    // atEnd() is also true after a parse error, so a malformed file can't keep the loop running.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        // The source element of a message comes before its translation, so the text kept here
        // belongs to the next translation read.
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText();
            // A text spelled alike in both languages is right on an English screen and must not
            // count as German.
            if (translation != source) {
                texts.insert(withoutAccelerator(source));
            }
        }
    }
    return texts;
}

// Every text the main window shows: title, menus and their entries, toolbar buttons and their
// tips, labels, buttons and tabs.
QStringList shownTexts(QWidget& window) {
    QStringList texts{window.windowTitle()};
    // A std::function rather than auto, because the lambda calls itself for submenus of any depth.
    const std::function<void(QMenu*)> addMenu = [&](QMenu* menu) {
        texts << menu->title();
        for (QAction* action : menu->actions()) {
            texts << action->text() << action->toolTip();
            if (action->menu()) {
                addMenu(action->menu());
            }
        }
    };
    // findChildren searches the whole widget tree and doesn't ask for visibility, so texts on
    // hidden pages are collected and checked as well.
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->menu()) {
                addMenu(action->menu());
            }
        }
    }
    for (QToolBar* bar : window.findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            texts << action->text() << action->toolTip();
        }
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        texts << button->text() << button->toolTip();
    }
    for (QTabBar* tabs : window.findChildren<QTabBar*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            texts << tabs->tabText(i);
        }
    }
    // Separators, untitled menus and labels without text leave empty strings. They say nothing
    // about the language and would inflate the count the caller checks.
    texts.removeAll(QString());
    return texts;
}

} // namespace

// The option has two spellings and takes its value after "=" or as the next argument. The value is
// reduced to its lower-case language part: "EN_gb" gives "en", "de-AT" gives "de". A language the
// program doesn't speak leaves the choice empty and is reported as unknown, yet the option is
// still taken out of the rest: "--language=fr /REG" leaves "/REG".
TEST(Language, theArgumentsForceALanguageAndKeepTheRest) {
    const struct {
        QStringList arguments;
        QString language;
        QStringList rest;
        QString unknown;
    } cases[] = {
        {{}, {}, {}, {}},
        {{QStringLiteral("a.awx")}, {}, {QStringLiteral("a.awx")}, {}},
        {{QStringLiteral("--language=en"), QStringLiteral("a.awx")},
         QStringLiteral("en"),
         {QStringLiteral("a.awx")},
         {}},
        {{QStringLiteral("a.awx"), QStringLiteral("--language"), QStringLiteral("de")},
         QStringLiteral("de"),
         {QStringLiteral("a.awx")},
         {}},
        {{QStringLiteral("--sprache=EN_gb")}, QStringLiteral("en"), {}, {}},
        {{QStringLiteral("--sprache"), QStringLiteral("de-AT")}, QStringLiteral("de"), {}, {}},
        {{QStringLiteral("--language=fr"), QStringLiteral("/REG")},
         {},
         {QStringLiteral("/REG")},
         QStringLiteral("fr")},
        // The option's last word counts.
        {{QStringLiteral("--language=fr"), QStringLiteral("--language=en")}, QStringLiteral("en"), {}, {}},
        // Without a value it is not the option: a file may be called so.
        {{QStringLiteral("--language")}, {}, {QStringLiteral("--language")}, {}},
    };
    // The joined arguments name the failing row, since all rows report from the same lines.
    for (const auto& c : cases) {
        const Language::Choice choice = Language::fromArguments(c.arguments);
        EXPECT_EQ(choice.language, c.language) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(choice.arguments, c.rest) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(choice.unknown, c.unknown) << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
}

// The list is searched in its order and the region is ignored: for "fr-FR, en-GB, de" the first is
// passed over and the second gives "en", although German follows. A list without a match, "C" or
// an empty list ends at "de".
TEST(Language, theDesktopsFirstLanguageTheProgramSpeaksElseGerman) {
    const struct {
        QStringList uiLanguages;
        const char* language;
    } cases[] = {
        {{QStringLiteral("de-DE")}, "de"},
        {{QStringLiteral("en-US"), QStringLiteral("de-DE")}, "en"},
        {{QStringLiteral("fr-FR"), QStringLiteral("en-GB"), QStringLiteral("de")}, "en"},
        {{QStringLiteral("fr-FR"), QStringLiteral("de_CH")}, "de"},
        {{QStringLiteral("fr-FR")}, "de"},
        {{QStringLiteral("C")}, "de"},
        {{}, "de"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Language::fromDesktop(c.uiLanguages), QLatin1String(c.language))
            << c.uiLanguages.join(QLatin1Char(',')).toStdString();
    }
}

TEST(Language, theEnglishCatalogueIsLoadedFromTheInstallationData) {
    test::TestEnvironment env;
    // German is the language of the source texts and needs no catalogue: null and an empty path
    // are the regular answer here.
    EXPECT_EQ(Language::loadCatalogue(QStringLiteral("de")), nullptr);
    EXPECT_EQ(Language::cataloguePath(QStringLiteral("de")), QString());
    EXPECT_EQ(Language::cataloguePath(QStringLiteral("en")),
              test::TestEnvironment::shareFolder() + QStringLiteral("/translations/auswahlwerk_en.qm"));
    {
        // The inner block ends the installation before the last lookup below, which has to give
        // the German text again.
        InstalledCatalogue english(Language::loadCatalogue(QStringLiteral("en")));
        ASSERT_TRUE(english.loaded());
        // translate() returns the source text when context or text isn't found, so only a real hit
        // in the catalogue gives "&File".
        EXPECT_EQ(QCoreApplication::translate("aw::ui::MainWindow", "&Datei"), QStringLiteral("&File"));
        EXPECT_EQ(QCoreApplication::translate("EngineError", "Der Datenträger ist voll."),
                  QStringLiteral("The disk is full."));
    }
    EXPECT_EQ(QCoreApplication::translate("aw::ui::MainWindow", "&Datei"), QStringLiteral("&Datei"));

    // Without the catalogue the texts stay German.
    qputenv("AUSWAHLWERK_SHARE_DIR", env.root().toUtf8());
    EXPECT_EQ(Language::loadCatalogue(QStringLiteral("en")), nullptr);
    // The variable holds for the whole process and has to be put back for the tests that follow.
    // The check before it is an EXPECT, so this line is reached even when that check fails.
    qputenv("AUSWAHLWERK_SHARE_DIR", test::TestEnvironment::shareFolder().toUtf8());
}

class EnglishMainWindowTest : public test::AppFixture {};

TEST_F(EnglishMainWindowTest, showsNoGermanText) {
    // Declared before the application object and therefore destroyed after it: the window is
    // built, shown and torn down under the English catalogue.
    InstalledCatalogue english(Language::loadCatalogue(QStringLiteral("en")));
    ASSERT_TRUE(english.loaded());
    openParameters();
    ui::Application app(session);
    app.window().show();

    const QSet<QString> german = germanSourceTexts();
    // With an empty set the first check of the loop below could never fail. The minimum of texts
    // further down guards the other side in the same way.
    ASSERT_FALSE(german.isEmpty());
    // Catches German that isn't a source text of the catalogue, such as a composed text, as long
    // as it has one of these letters.
    static const QRegularExpression umlaut(QStringLiteral("[äöüÄÖÜß]"));
    const QStringList texts = shownTexts(app.window());
    ASSERT_GT(texts.size(), 50);
    for (const QString& text : texts) {
        EXPECT_FALSE(german.contains(withoutAccelerator(text))) << text.toStdString();
        EXPECT_FALSE(text.contains(umlaut)) << text.toStdString();
    }
    // A few that matter, as the user reads them.
    EXPECT_TRUE(texts.contains(QStringLiteral("&File")));
    EXPECT_TRUE(texts.contains(QStringLiteral("&Help")));
}

class EnglishWorkspaceTest : public test::WorkspaceFixture {};

// The screen speaks English; what reports and workbooks print stays in the project's German.
TEST_F(EnglishWorkspaceTest, fixedNamesAndWeightsAreEnglishOnScreenOnly) {
    InstalledCatalogue english(Language::loadCatalogue(QStringLiteral("en")));
    ASSERT_TRUE(english.loaded());
    namespace Mode = workspace::Mode;

    ASSERT_EQ(workspace->AnforderungsprofilDoIt(Mode::Checklist), 0);
    const workspace::TreeNode* root = workspace->tree.firstNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text, QStringLiteral("Checkliste"));
    EXPECT_EQ(root->shownText(), QStringLiteral("Checklist"));

    // Stands in for the dialog that asks for the requirement profile. The name given here
    // reappears unchanged in node X0: only the words around it are translated.
    workspace->hooks.chooseProfile = [this](workspace::ProfileRequest) {
        return workspace::ProfileChoice{requirement, QStringLiteral("Soll")};
    };
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(Mode::Evaluation), 0);
    const struct {
        const char* key;
        const char* german;
        const char* english;
    } nodes[] = {{"X0", "Auswertung - Soll", "Evaluation - Soll"},
                 {"X1", "Gesamtauswertung komprimiert", "Overall evaluation, compressed"},
                 {"X2", "Gesamtauswertung detailliert", "Overall evaluation, detailed"},
                 {"K0", "Einzelauswertung", "Evaluation by chapter"}};
    for (const auto& n : nodes) {
        const workspace::TreeNode* node = workspace->tree.find(QString::fromLatin1(n.key));
        ASSERT_NE(node, nullptr) << n.key;
        EXPECT_EQ(node->text, QString::fromUtf8(n.german));
        EXPECT_EQ(node->shownText(), QString::fromUtf8(n.english));
    }
    // Both lists are indexed by weight, so they need an entry for each value from 0 up to
    // WeightCount - 1.
    const QStringList shownWeights{QStringLiteral("unimportant"), QStringLiteral("nice to have"),
                                   QStringLiteral("important"), QStringLiteral("very important"),
                                   QStringLiteral("must (KO)")};
    const QStringList printedWeights{QStringLiteral("unwichtig"), QStringLiteral("nice to have"),
                                     QStringLiteral("wichtig"), QStringLiteral("sehr wichtig"),
                                     QStringLiteral("muss (KO)")};
    for (int w = 0; w < core::WeightCount; ++w) {
        EXPECT_EQ(core::shownWeightLabel(w), shownWeights.at(w));
        EXPECT_EQ(core::weightLabel(w), printedWeights.at(w));
        // The header pictures carry the words in English too.
        const QString picture = desktop::shownPictureName(desktop::weightIconName(w));
        EXPECT_TRUE(QFileInfo::exists(desktop::iconPath(picture))) << picture.toStdString();
        // Weight 1 reads "nice to have" in both languages, so its picture keeps its name; the
        // other weights get the one ending in "-en".
        EXPECT_EQ(picture.endsWith(QLatin1String("-en")), w != 1) << picture.toStdString();
    }
    // A weight just past the last one gives an empty text, and a picture without words keeps its
    // name.
    EXPECT_EQ(core::shownWeightLabel(core::WeightCount), QString());
    EXPECT_EQ(desktop::shownPictureName(QStringLiteral("checked")), QStringLiteral("checked"));
}

} // namespace aw::app
