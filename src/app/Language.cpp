/*
 * Picks the language of the user interface from the program arguments or the desktop's list and
 * loads the matching translation catalogue. Names from either source are reduced to a bare code
 * first, so the rest compares only "de" and "en". German needs no catalogue, which is why an empty
 * path and a null translator are normal results.
 */
#include "app/Language.h"

#include "base/SystemFolders.h"

#include <QFileInfo>

namespace aw::app::Language {

namespace {

// "de", "de-DE", "de_AT" and "DE" are German; "en-GB" is English; anything else is empty.
QString spokenLanguage(const QString& name) {
    // Cuts at the first hyphen, then at the first underscore: "en_GB" has no hyphen and is cut to
    // "en" by the second step.
    const QString code = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    if (code == QLatin1String(German) || code == QLatin1String(English)) {
        return code;
    }
    return {};
}

bool isOption(const QString& argument) {
    return argument == QLatin1String("--language") || argument == QLatin1String("--sprache");
}

bool isOptionWithValue(const QString& argument) {
    return argument.startsWith(QLatin1String("--language=")) ||
           argument.startsWith(QLatin1String("--sprache="));
}

} // namespace

// The last language the program speaks wins and clears an earlier unknown one; an unknown one
// after it is recorded but leaves the chosen language in place.
Choice fromArguments(const QStringList& arguments) {
    Choice choice;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        QString value;
        if (isOptionWithValue(argument)) {
            value = argument.section(QLatin1Char('='), 1);
        } else if (isOption(argument) && i + 1 < arguments.size()) {
            // Consumes the following argument as the value, so it does not reach the remaining
            // arguments. An option in last place has no value and is passed on like an ordinary
            // argument.
            value = arguments.at(++i);
        } else {
            choice.arguments << argument;
            continue;
        }
        const QString language = spokenLanguage(value);
        if (language.isEmpty()) {
            choice.unknown = value;
        } else {
            choice.language = language;
            choice.unknown.clear();
        }
    }
    return choice;
}

QString fromDesktop(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        const QString language = spokenLanguage(name);
        if (!language.isEmpty()) {
            return language;
        }
    }
    return QLatin1String(German);
}

QString cataloguePath(const QString& language) {
    if (language.isEmpty() || language == QLatin1String(German)) {
        return {};
    }
    return base::SystemFolders::shareFolder() + QStringLiteral("/translations/auswahlwerk_") + language +
           QStringLiteral(".qm");
}

std::unique_ptr<QTranslator> loadCatalogue(const QString& language) {
    const QString path = cataloguePath(language);
    auto translator = std::make_unique<QTranslator>();
    // A missing file and one that QTranslator rejects both give null, so callers have to test the
    // pointer before installing it.
    if (path.isEmpty() || !QFileInfo::exists(path) || !translator->load(path)) {
        return nullptr;
    }
    return translator;
}

} // namespace aw::app::Language
