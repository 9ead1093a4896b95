/*
 * Builds picture paths from short names and loads pixmaps and icons from them. The path and name
 * functions only put strings together and never look at the disk, whereas picture and programIcon
 * test for files themselves. toolbarIcon combines both sources of a button's picture: the
 * program's own normal and grey files become the fallback behind the icon of the desktop theme.
 */
#include "desktop/Icons.h"

#include "base/SystemFolders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

namespace aw::desktop {

QString iconPath(const QString& name) {
    return base::SystemFolders::shareFolder() + QStringLiteral("/icons/") + name + QStringLiteral(".png");
}

// QT_TRANSLATE_NOOP3 only marks the strings for the translation tools. The lookup happens in
// translate, which must be given the same context and comment to find the entry and returns the
// source name when there is no translation.
QString shownPictureName(const QString& name) {
    // Translated into the file name of the picture in that language.
    static const struct {
        const char* source;
        const char* comment;
    } worded[] = {QT_TRANSLATE_NOOP3("Icons", "weight-unwichtig", "picture file"),
                  QT_TRANSLATE_NOOP3("Icons", "weight-normal", "picture file"),
                  QT_TRANSLATE_NOOP3("Icons", "weight-wichtig", "picture file"),
                  QT_TRANSLATE_NOOP3("Icons", "weight-sehrwichtig", "picture file"),
                  QT_TRANSLATE_NOOP3("Icons", "weight-komerkmal", "picture file")};
    for (const auto& w : worded) {
        if (name == QLatin1String(w.source)) {
            return QCoreApplication::translate("Icons", w.source, w.comment);
        }
    }
    return name;
}

QString toolbarIconPath(const QString& key, bool disabled) {
    return iconPath(QStringLiteral("toolbar-") + key + (disabled ? QStringLiteral("-grau") : QString()));
}

QString weightIconName(int weight) {
    // The position in the array is the weight, so 3 gives "weight-sehrwichtig"; the range test
    // below must follow the array's length.
    static const char* const keys[] = {"unwichtig", "normal", "wichtig", "sehrwichtig", "komerkmal"};
    if (weight < 0 || weight > 4) {
        return {};
    }
    return QStringLiteral("weight-") + QLatin1String(keys[weight]);
}

QString themeIconName(const QString& toolbarKey) {
    static const struct {
        const char* key;
        const char* themeName;
    } names[] = {{"Neu", "document-new"},       {"Oeffnen", "document-open"},  {"Speichern", "document-save"},
                 {"Drucken", "document-print"}, {"Rueckgaengig", "edit-undo"}, {"Wiederholen", "edit-redo"},
                 {"Hilfe", "help-contents"}};
    for (const auto& name : names) {
        if (toolbarKey == QLatin1String(name.key)) {
            return QLatin1String(name.themeName);
        }
    }
    return {};
}

QIcon toolbarIcon(const QString& key) {
    QIcon own;
    own.addFile(toolbarIconPath(key, false), {}, QIcon::Normal);
    own.addFile(toolbarIconPath(key, true), {}, QIcon::Disabled);
    const QString themeName = themeIconName(key);
    return themeName.isEmpty() ? own : QIcon::fromTheme(themeName, own);
}

QPixmap picture(const QString& path) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    if (ratio > 1.0 && path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        const QString twice = path.chopped(4) + QStringLiteral("@2x.png");
        QPixmap sharp;
        if (QFileInfo::exists(twice) && sharp.load(twice)) {
            // The ratio describes the file, not the screen: it stays 2.0 on a screen with 1.5, and
            // without it the picture would be drawn at double size.
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    return QPixmap(path);
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path = iconPath(QStringLiteral("auswahlwerk-%1").arg(size));
        if (QFileInfo::exists(path)) {
            icon.addFile(path, QSize(size, size));
        }
    }
    return icon;
}

} // namespace aw::desktop
