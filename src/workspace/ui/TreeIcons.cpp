#include "workspace/ui/TreeIcons.h"

#include "desktop/Icons.h"

#include <QFileInfo>
#include <QHash>

namespace aw::ui {

QIcon treeIcon(int image) {
    if (image < 1 || image > 16) {
        return {};
    }
    // Keyed by path: the tree asks for the same few pictures for every node it shows.
    static QHash<QString, QIcon> cache;
    const QString path = desktop::iconPath(QStringLiteral("tree%1").arg(image, 2, 10, QLatin1Char('0')));
    auto it = cache.find(path);
    if (it == cache.end()) {
        it = cache.insert(path, QFileInfo::exists(path) ? QIcon(path) : QIcon());
    }
    return *it;
}

} // namespace aw::ui
