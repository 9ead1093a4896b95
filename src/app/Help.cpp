#include "app/Help.h"

#include "app/AppContext.h"
#include "app/ShellOpen.h"
#include "app/SystemFolders.h"

#include <QFileInfo>

namespace aw::app {

QString helpPagePath() {
    return SystemFolders::shareFolder() + QStringLiteral("/AuswahlwerkHilfe.html");
}

int showHelp(AppContext& ctx, const QString& page, const std::function<void(const QString& page)>& show) {
    int result = checkLocalDocument(page);
    if (result == ShellResult::Opened && !QFileInfo(page).isFile()) {
        result = ShellResult::FileNotFound;
    }
    if (result != ShellResult::Opened) {
        reportOpenFailure(ctx, result, page);
        return result;
    }
    if (show) {
        show(page);
    }
    return result;
}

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

} // namespace aw::app
