// Build-time tool: makes the installation data from the sources in data/.
//   aw-datagen database SQLFILE TARGET        runs the SQL script into a new database file
//   aw-datagen icons SVGFOLDER FOLDER         renders the program's pictures as PNG files, each at
//                                             its own size and at twice that size ("@2x"), the
//                                             toolbar pictures also in grey for disabled buttons
//   aw-datagen hicolor SVGFOLDER FOLDER       the program and file-type icons in the desktop's
//                                             icon theme layout (sizes 16 to 256 and scalable)
//   aw-datagen pictures SVGFOLDER FOLDER      the value-range symbols, the start picture, the logo
//                                             and the assistant picture
//   aw-datagen pdf HTMLFILE TARGET            typesets an HTML text as an A4 PDF document
//   aw-datagen demo TEMPLATESQL PROJECTSQL CHECKLIST PICTURE TARGET
//                                             makes the demo project with its start picture
// The pictures are SVG files in data/icons and data/pictures. Rendering text needs fonts, and
// fonts need a window system; the build runs the tool on the offscreen platform.
#include "DemoProject.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QUrl>

#include <sqlite3.h>

#include <cstdio>
#include <utility>

namespace {

int makeDatabase(const QString& sqlFile, const QString& target) {
    QFile in(sqlFile);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(sqlFile));
        return 1;
    }
    const QByteArray sql = in.readAll();
    QFile::remove(target);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(target));
        return 1;
    }
    char* error = nullptr;
    const QByteArray script = "BEGIN;\n" + sql + "\nCOMMIT;";
    const int rc = sqlite3_exec(db, script.constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sqlFile), error ? error : "error");
        sqlite3_free(error);
        sqlite3_close(db);
        QFile::remove(target);
        return 1;
    }
    sqlite3_close(db);
    return 0;
}

// ---- Pictures ------------------------------------------------------------------------------

// The program icon is drawn three times: plainer for the smallest sizes.
constexpr int ProgramIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

QString programIconSource(int size) {
    return size < 24   ? QStringLiteral("auswahlwerk-16")
           : size < 48 ? QStringLiteral("auswahlwerk-32")
                       : QStringLiteral("auswahlwerk");
}

// The SVG file rendered at the given size (its own size when empty); a null image after an error.
QImage render(const QString& svgFile, QSize size = {}, bool opaque = false) {
    QSvgRenderer renderer(svgFile);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(svgFile));
        return {};
    }
    if (size.isEmpty()) {
        size = renderer.defaultSize();
    }
    QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&p);
    p.end();
    return image;
}

bool save(const QImage& image, const QString& path, const char* format = "PNG") {
    if (image.isNull()) {
        return false;
    }
    const QImage out = qstrcmp(format, "PNG") == 0 ? image.convertToFormat(QImage::Format_ARGB32) : image;
    if (!out.save(path, format)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The disabled picture: the grey values of the normal one, lighter and half transparent.
QImage greyed(const QImage& source) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const int grey = 110 + qGray(c) * 110 / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(c) * 7 / 10);
        }
    }
    return image;
}

bool isProgramOrTypeIcon(const QString& name) {
    return name.startsWith(QLatin1String("auswahlwerk")) || name.startsWith(QLatin1String("application-"));
}

// Every picture at its size and at twice its size, named as Qt looks for them on screens with
// twice the pixel density.
int makeIcons(const QString& sources, const QString& folder) {
    QDir().mkpath(folder);
    bool ok = true;
    const QStringList files = QDir(sources).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString name = QFileInfo(file).completeBaseName();
        if (isProgramOrTypeIcon(name)) {
            continue;
        }
        const QString source = sources + QLatin1Char('/') + file;
        const QImage normal = render(source);
        const QImage twice = render(source, normal.size() * 2);
        const QString base = folder + QLatin1Char('/') + name;
        ok = save(normal, base + QStringLiteral(".png")) && ok;
        ok = save(twice, base + QStringLiteral("@2x.png")) && ok;
        if (name.startsWith(QLatin1String("toolbar-"))) {
            ok = save(greyed(normal), base + QStringLiteral("-grau.png")) && ok;
            ok = save(greyed(twice), base + QStringLiteral("-grau@2x.png")) && ok;
        }
    }
    for (int size : ProgramIconSizes) {
        ok = save(render(sources + QLatin1Char('/') + programIconSource(size) + QStringLiteral(".svg"),
                         QSize(size, size)),
                  folder + QStringLiteral("/auswahlwerk-%1.png").arg(size)) &&
             ok;
    }
    return ok && !files.isEmpty() ? 0 : 1;
}

bool copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to)) {
        std::fprintf(stderr, "cannot copy %s to %s\n", qPrintable(from), qPrintable(to));
        return false;
    }
    return true;
}

// The program icon and the project file's icon in the layout of the hicolor icon theme.
int makeHicolor(const QString& sources, const QString& folder) {
    const struct {
        const char* source;
        const char* context;
        const char* name;
    } icons[] = {{"auswahlwerk", "apps", "de.auswahlwerk.Auswahlwerk"},
                 {"application-x-auswahlwerk-project", "mimetypes", "application-x-auswahlwerk-project"}};
    bool ok = true;
    for (const auto& icon : icons) {
        const QString scalable = folder + QStringLiteral("/scalable/") + QLatin1String(icon.context);
        QDir().mkpath(scalable);
        ok = copyFile(sources + QLatin1Char('/') + QLatin1String(icon.source) + QStringLiteral(".svg"),
                      scalable + QLatin1Char('/') + QLatin1String(icon.name) + QStringLiteral(".svg")) &&
             ok;
        for (int size : ProgramIconSizes) {
            const QString target = folder + QStringLiteral("/%1x%1/").arg(size) + QLatin1String(icon.context);
            QDir().mkpath(target);
            const QString source =
                qstrcmp(icon.context, "apps") == 0 ? programIconSource(size) : QLatin1String(icon.source);
            ok = save(render(sources + QLatin1Char('/') + source + QStringLiteral(".svg"), QSize(size, size)),
                      target + QLatin1Char('/') + QLatin1String(icon.name) + QStringLiteral(".png")) &&
                 ok;
        }
    }
    return ok ? 0 : 1;
}

// The value-range symbols of the evaluation (files the user may replace by name), the start picture
// behind the project title (a bitmap, as projects store it), the splash box's logo and the start
// assistant's picture.
int makePictures(const QString& sources, const QString& folder) {
    QDir().mkpath(folder);
    bool ok = true;
    for (const QString& file : QDir(sources).entryList({QStringLiteral("Symbol*.svg")}, QDir::Files)) {
        ok = save(render(sources + QLatin1Char('/') + file),
                  folder + QLatin1Char('/') + QFileInfo(file).completeBaseName() + QStringLiteral(".png")) &&
             ok;
    }
    ok = save(render(sources + QStringLiteral("/start.svg"), {}, true),
              folder + QStringLiteral("/AuswahlwerkHintergrundbild.bmp"), "BMP") &&
         ok;
    // The splash box and the start assistant show their pictures at twice the size on screens with
    // twice the pixel density.
    const std::pair<const char*, const char*> boxes[] = {{"/logo.svg", "/logo"},
                                                         {"/assistant.svg", "/assistent"}};
    for (const auto& [source, target] : boxes) {
        const QImage normal = render(sources + QLatin1String(source), {}, true);
        ok = save(normal, folder + QLatin1String(target) + QStringLiteral(".png")) && ok;
        ok = save(render(sources + QLatin1String(source), normal.size() * 2, true),
                  folder + QLatin1String(target) + QStringLiteral("@2x.png")) &&
             ok;
    }
    return ok ? 0 : 1;
}

int makeDemo(const QString& templateSql, const QString& projectSql, const QString& checklist,
             const QString& picture, const QString& target) {
    const QImage image = render(picture, {}, true);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG")) {
        std::fprintf(stderr, "cannot encode the start picture\n");
        return 1;
    }
    return aw::tools::makeDemoProject(templateSql, projectSql, checklist, target, png);
}

// ---- Documents -------------------------------------------------------------------------------

// Typesets the HTML text on A4 pages with page numbers; pictures are found beside the source.
int makePdf(const QString& htmlFile, const QString& target) {
    QFile in(htmlFile);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(htmlFile));
        return 1;
    }
    const QString html = QString::fromUtf8(in.readAll());
    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(htmlFile).absolutePath() + QLatin1Char('/')));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setHtml(html);

    QFile::remove(target);
    QPdfWriter writer(target);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The document adds margins of 2 cm and the page number on its own.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("Auswahlwerk"));
    const QRegularExpression titleTag(QStringLiteral("<title>(.*?)</title>"),
                                      QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch title = titleTag.match(html);
    if (title.hasMatch()) {
        writer.setTitle(title.captured(1).trimmed());
    }
    document.print(&writer);
    if (!QFileInfo(target).isFile() || QFileInfo(target).size() == 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: aw-datagen database SQLFILE TARGET | icons SVGFOLDER FOLDER | "
                         "hicolor SVGFOLDER FOLDER | pictures SVGFOLDER FOLDER | pdf HTMLFILE TARGET | "
                         "demo TEMPLATESQL PROJECTSQL CHECKLIST PICTURE TARGET\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && qstrcmp(argv[1], "database") == 0) {
        return makeDatabase(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc < 4) {
        return usage();
    }
    // Text needs fonts and fonts need a window system; the offscreen one needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QString command = QString::fromLocal8Bit(argv[1]);
    const QString first = QString::fromLocal8Bit(argv[2]);
    const QString second = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (argc == 4 && command == QLatin1String("icons")) {
        return makeIcons(first, second);
    }
    if (argc == 4 && command == QLatin1String("hicolor")) {
        return makeHicolor(first, second);
    }
    if (argc == 4 && command == QLatin1String("pictures")) {
        return makePictures(first, second);
    }
    if (argc == 4 && command == QLatin1String("pdf")) {
        return makePdf(first, second);
    }
    if (argc == 7 && command == QLatin1String("demo")) {
        return makeDemo(first, second, QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]),
                        QString::fromLocal8Bit(argv[6]));
    }
    return usage();
}
