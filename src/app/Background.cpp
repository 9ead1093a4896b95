#include "app/Background.h"

#include "app/AppContext.h"
#include "app/SystemFolders.h"
#include "core/ParameterKeys.h"
#include "store/Parameters.h"
#include "store/Pictures.h"

#include <QFileInfo>

#include <algorithm>

namespace aw::app {

namespace {
const QString pictureName = QStringLiteral("AuswahlwerkHintergrundbild.bmp");
}

BackgroundLayout layoutBackground(int windowWidth, int titleWidth, int subtitleWidth) {
    BackgroundLayout layout;
    layout.titleLeft = (windowWidth - titleWidth) / 2;
    layout.titleOnOneLine = layout.titleLeft >= 100;
    layout.subtitleLeft = std::max(0, (windowWidth - subtitleWidth) / 2);
    return layout;
}

QString backgroundSubtitle(AppContext& ctx) {
    return ctx.project.isOpen() ? store::ReadProjektParameter(ctx, core::ProjectParameter::Subtitle).trimmed()
                                : QString();
}

QString backgroundTitle(AppContext& ctx) {
    const QString title = ctx.project.isOpen()
                              ? store::ReadProjektParameter(ctx, core::ProjectParameter::Title).trimmed()
                              : QString();
    return title.isEmpty() ? ctx.project.name.trimmed() : title;
}

QStringList startPictureCandidates(AppContext& ctx, QStringList& temporaryFiles) {
    QStringList candidates;
    for (const QString& folder : {SystemFolders::shareFolder() + QLatin1Char('/'), ctx.project.folder}) {
        if (!folder.isEmpty() && QFileInfo::exists(folder + pictureName)) {
            candidates << folder + pictureName;
        }
    }
    if (ctx.project.isOpen()) {
        QString stored;
        if (store::BildObjektLoadQuiet(ctx, 1, stored) == 0) {
            candidates << stored;
            temporaryFiles << stored;
        }
    }
    return candidates;
}

} // namespace aw::app
