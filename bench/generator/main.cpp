/*
 * Command-line front end that turns switches into GeneratorOptions and has generateProject write
 * one project file. Values pass through 64-bit variables: preset from the option defaults,
 * overwritten by readNumber, range-checked, and only then narrowed into the options. A row target
 * may afterwards replace part of them, so size, default file name and report are worked out last.
 * Exit code 2 means unusable arguments, 1 an exception while the project is made, 0 success or
 * help.
 */
#include "generator/ProjectGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <exception>

namespace {

const char* const Usage =
    "Aufruf: aw-generate ORDNER [--rows-target N | --levels L --chapters C --features F --values V]\n"
    "                   [--vendors N] [--requirements N] [--no-actual-state] [--seed S] [--system K]\n"
    "                   [--name DATEI] [--replace] [--template VORLAGE]\n";

// An option that is not given leaves target alone and counts as success, so the caller's preset
// stays in force. On a bad number the message is written here, target keeps its value and the
// caller only has to stop.
bool readNumber(const QCommandLineParser& parser, const QString& name, qint64& target, QTextStream& err) {
    if (!parser.isSet(name)) {
        return true;
    }
    bool ok = false;
    const qint64 value = parser.value(name).toLongLong(&ok);
    // ok is false for text, an empty value and numbers beyond 64 bits. Zero is accepted, as in
    // --vendors 0.
    if (!ok || value < 0) {
        err << "Ungültige Zahl für --" << name << ": " << parser.value(name) << '\n';
        return false;
    }
    target = value;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The application object must exist before QCoreApplication::arguments() is used below.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    const QStringList valued = {
        QStringLiteral("rows-target"),  QStringLiteral("levels"),  QStringLiteral("chapters"),
        QStringLiteral("features"),     QStringLiteral("values"),  QStringLiteral("vendors"),
        QStringLiteral("requirements"), QStringLiteral("seed"),    QStringLiteral("system"),
        QStringLiteral("name"),         QStringLiteral("template")};
    for (const QString& name : valued) {
        // The non-empty value name is what makes the parser expect a value; the switches below
        // have none and are only set or not set.
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("wert")));
    }
    parser.addOption(QCommandLineOption(QStringLiteral("no-actual-state")));
    parser.addOption(QCommandLineOption(QStringLiteral("replace")));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    // parse() reports a failure instead of ending the program as process() would, so messages and
    // exit codes stay in this function. Exactly one folder is required, and help ends here even
    // with a folder given.
    if (!parser.parse(QCoreApplication::arguments()) || parser.isSet(QStringLiteral("help")) ||
        parser.positionalArguments().size() != 1) {
        // The error text is empty when parsing itself succeeded, for example with two folders;
        // then the usage alone is shown.
        if (!parser.errorText().isEmpty()) {
            err << parser.errorText() << '\n';
        }
        err << Usage;
        return parser.isSet(QStringLiteral("help")) ? 0 : 2;
    }

    aw::bench::GeneratorOptions options;
    // -1 stands for no row target. readNumber refuses negative input, so it cannot come from the
    // command line, while 0 counts as a target that was given.
    qint64 rowsTarget = -1;
    qint64 levels = options.chapterLevels;
    qint64 chapters = options.chaptersPerLevel;
    qint64 features = options.featuresPerChapter;
    qint64 values = options.valuesPerFeature;
    qint64 vendors = options.vendorProfiles;
    qint64 requirements = options.requirementProfiles;
    qint64 seed = options.seed;
    qint64 system = options.ratingSystem;
    // The chain stops at the first bad number, so one message appears even if several are wrong.
    if (!readNumber(parser, QStringLiteral("rows-target"), rowsTarget, err) ||
        !readNumber(parser, QStringLiteral("levels"), levels, err) ||
        !readNumber(parser, QStringLiteral("chapters"), chapters, err) ||
        !readNumber(parser, QStringLiteral("features"), features, err) ||
        !readNumber(parser, QStringLiteral("values"), values, err) ||
        !readNumber(parser, QStringLiteral("vendors"), vendors, err) ||
        !readNumber(parser, QStringLiteral("requirements"), requirements, err) ||
        !readNumber(parser, QStringLiteral("seed"), seed, err) ||
        !readNumber(parser, QStringLiteral("system"), system, err)) {
        return 2;
    }
    // These limits must be tested before the casts below: a seed of 4294967296 would otherwise
    // silently become 0 in 32 bits.
    if (seed > 0xFFFFFFFFLL || levels > 5 || chapters > 100000 || features > 100000 || values > 100000 ||
        vendors > 1000 || requirements > 1000) {
        err << "Eine Angabe liegt außerhalb des erlaubten Bereichs.\n" << Usage;
        return 2;
    }
    options.chapterLevels = static_cast<int>(levels);
    options.chaptersPerLevel = static_cast<int>(chapters);
    options.featuresPerChapter = static_cast<int>(features);
    options.valuesPerFeature = static_cast<int>(values);
    options.vendorProfiles = static_cast<int>(vendors);
    options.requirementProfiles = static_cast<int>(requirements);
    options.actualStateProfiles = !parser.isSet(QStringLiteral("no-actual-state"));
    options.seed = static_cast<quint32>(seed);
    options.ratingSystem = static_cast<int>(system);
    options.templatePath = parser.value(QStringLiteral("template"));
    // The options filled above serve as the base, so this must come after them. Levels and values
    // per feature are kept and --features steers the result, but the chapters per level are chosen
    // anew.
    if (rowsTarget >= 0) {
        options = aw::bench::optionsForRowTarget(rowsTarget, options);
    }

    // Taken after the row target, so the name carries the real row count and not the requested
    // one. Plain defaults give 5 + 25 + 125 = 155 chapters, 1,250 features and 3,750 values, hence
    // Generiert-5155-1.awx.
    const aw::bench::CatalogSize size = aw::bench::catalogSize(options);
    const QString name = parser.isSet(QStringLiteral("name"))
                             ? parser.value(QStringLiteral("name"))
                             : QStringLiteral("Generiert-%1-%2.awx").arg(size.total()).arg(options.seed);
    const QString folder = parser.positionalArguments().constFirst();
    try {
        // generateProject refuses an existing file with error 3204, so the old one has to go
        // first. The result is not needed: a file that was never there is no problem, and one that
        // could not be removed leads to that error.
        if (parser.isSet(QStringLiteral("replace"))) {
            QFile::remove(folder + QLatin1Char('/') + name);
        }
        QElapsedTimer timer;
        timer.start();
        const QString path = aw::bench::generateProject(folder, name, options);
        // The figures come from the options and the computed size; they are not counted in the
        // written file.
        out << path << '\n'
            << "Kapitelebenen " << options.chapterLevels << ", Kapitel je Ebene " << options.chaptersPerLevel
            << ", Merkmale je Kapitel " << options.featuresPerChapter << ", Ausprägungen je Merkmal "
            << options.valuesPerFeature << '\n'
            << "Checklisteneinträge " << size.total() << " (Kapitel " << size.chapters << ", Merkmale "
            << size.features << ", Ausprägungen " << size.values << ")\n"
            << "Erzeugt in " << timer.elapsed() << " ms\n";
        return 0;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}
