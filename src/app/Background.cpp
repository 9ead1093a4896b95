/*
 * Works out what the background window shows: text positions, title and subtitle, and the pictures
 * to try. Nothing is drawn here; the caller passes measured widths and loads the pictures itself.
 */
#include "app/Background.h"

#include "base/SystemFolders.h"
#include "core/ParameterKeys.h"
#include "session/ProjectSession.h"
#include "store/Parameters.h"
#include "store/Pictures.h"

#include <QFileInfo>

#include <algorithm>

namespace aw::app {

namespace {
const QString pictureName = QStringLiteral("AuswahlwerkHintergrundbild.bmp");
}

// With a window of 10000, a title of 9700 starts at 150 and stays on one line; one of 9900 would
// start at 50 and is wrapped. titleLeft is not clamped and can be negative then.
BackgroundLayout layoutBackground(int windowWidth, int titleWidth, int subtitleWidth) {
    BackgroundLayout layout;
    layout.titleLeft = (windowWidth - titleWidth) / 2;
    layout.titleOnOneLine = layout.titleLeft >= 100;
    layout.subtitleLeft = std::max(0, (windowWidth - subtitleWidth) / 2);
    return layout;
}

QString backgroundSubtitle(session::ProjectSession& session) {
    return session.project.isOpen()
               ? session::ReadProjektParameter(session, core::ProjectParameter::Subtitle).trimmed()
               : QString();
}

// A title of blanks only counts as missing.
QString backgroundTitle(session::ProjectSession& session) {
    const QString title =
        session.project.isOpen()
            ? session::ReadProjektParameter(session, core::ProjectParameter::Title).trimmed()
            : QString();
    return title.isEmpty() ? session.project.name.trimmed() : title;
}

QStringList startPictureCandidates(session::ProjectSession& session, QStringList& temporaryFiles) {
    QStringList candidates;
    for (const QString& folder :
         {base::SystemFolders::shareFolder() + QLatin1Char('/'), session.project.folder}) {
        // The name is appended directly, so project.folder must end with a separator. An empty
        // folder would mean the current directory and is skipped.
        if (!folder.isEmpty() && QFileInfo::exists(folder + pictureName)) {
            candidates << folder + pictureName;
        }
    }
    if (session.project.isOpen()) {
        QString stored;
        // Only result 0 yields a file, which goes into both lists because the caller has to delete
        // it.
        if (session::BildObjektLoadQuiet(session, 1, stored) == 0) {
            candidates << stored;
            temporaryFiles << stored;
        }
    }
    return candidates;
}

} // namespace aw::app
