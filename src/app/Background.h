#pragma once

#include <QString>
#include <QStringList>

namespace aw::app {

class ProjectSession;

// Where the background window puts its texts (all sizes in twips).
struct BackgroundLayout {
    bool titleOnOneLine = true; // else the wrapped title label is shown
    int titleLeft = 0;
    int subtitleLeft = 0;
};

// The title is centred on one line while that leaves at least 100 twips on the left; a longer
// title is wrapped over several lines. The subtitle is centred, but never starts left of 0.
BackgroundLayout layoutBackground(int windowWidth, int titleWidth, int subtitleWidth);

// The texts of the background window: subtitle (project parameter 113) and title (112, else the
// project name), trimmed.
QString backgroundSubtitle(ProjectSession& session);
QString backgroundTitle(ProjectSession& session);

// The start pictures to try, in order; the last one that loads is shown: the program's, the one in
// the project folder, the picture stored in the project. temporaryFiles lists the files the caller
// deletes after loading.
QStringList startPictureCandidates(ProjectSession& session, QStringList& temporaryFiles);

} // namespace aw::app
