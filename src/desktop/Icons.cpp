#include "desktop/Icons.h"

#include "base/SystemFolders.h"

#include <QFileInfo>

namespace aw::app {

QString iconPath(const QString& name) {
    return SystemFolders::shareFolder() + QStringLiteral("/icons/") + name + QStringLiteral(".png");
}

QString toolbarIconPath(const QString& key, bool disabled) {
    return iconPath(QStringLiteral("toolbar-") + key + (disabled ? QStringLiteral("-grau") : QString()));
}

QString weightIconName(int weight) {
    static const char* const keys[] = {"unwichtig", "normal", "wichtig", "sehrwichtig", "komerkmal"};
    if (weight < 0 || weight > 4) {
        return {};
    }
    return QStringLiteral("weight-") + QLatin1String(keys[weight]);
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

} // namespace aw::app
