#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace aw::app::Language {

// The languages of the user interface: German, the language of the sources, and English.
inline constexpr const char* German = "de";
inline constexpr const char* English = "en";

// The program parameter that forces a language: "--language=en", "--language en" (or "--sprache").
struct Choice {
    QString language;      // "de", "en", or empty when the arguments name none
    QStringList arguments; // the arguments without the option
    QString unknown;       // a language the arguments named that the program does not speak
};
Choice fromArguments(const QStringList& arguments);

// The desktop's language: the first of its user-interface languages ("de-DE", "en_GB", …) that the
// program speaks; German when it speaks none of them.
QString fromDesktop(const QStringList& uiLanguages);

// The path of the program's catalogue for the language in the installation data; empty for German,
// whose texts are the sources'.
QString cataloguePath(const QString& language);

// The program's catalogue for the language, ready to be installed into the application; null for
// German and when the catalogue cannot be loaded (the texts then stay German).
std::unique_ptr<QTranslator> loadCatalogue(const QString& language);

} // namespace aw::app::Language
