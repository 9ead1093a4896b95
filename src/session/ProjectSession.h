#pragma once

#include "base/ErrorService.h"
#include "base/Progress.h"
#include "base/UserInterface.h"
#include "session/RatingSystems.h"
#include "session/ProgramParameters.h"
#include "store/Database.h"
#include "store/Project.h"

#include <functional>
#include <memory>

namespace aw::app {

// The state of one run of the program: the services every procedure reports through, the
// parameter database, the open project and what was read from both.
class ProjectSession final {
public:
    explicit ProjectSession(UserInterface& ui);
    ~ProjectSession();
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    UserInterface& ui;
    ErrorService errors;
    Progress progress;

    std::unique_ptr<store::Database> paramDb;
    store::Project project;
    session::ProgramParameters programParameters;
    session::RatingSystems ratings;

    // Set when opening a database failed with one of its own messages, so that the project check
    // shows no second one.
    bool failedOpenWithMessage = false;

    // The four switches of the start-up.
    bool vendorWorkbookExport = false;
    bool profileImportRunning = false;
    bool newFromTemplate = false;
    bool ownRatingPoints = false;
    // Set while a new project is being created; the own rating system then starts from its defaults.
    bool newProject = false;
    // Set when a new project was created, until its rating system was looked at in the options.
    bool ratingSystemUnchosen = false;
    // Opening a project puts it on the recent list; the command-line tool leaves the list alone.
    bool rememberRecentProjects = true;
    // The folder of the last file chosen for a link; starts as the program's project folder.
    QString linkFolder;

    // Texts of the requirement options 0..4 and the two column titles.
    QStringList optionTexts;
    QStringList columnTitles;

    // Seams for what the windows and later parts add.
    std::function<bool()> loadCatalog;   // loads the checklist into memory; false on failure
    std::function<void()> hideWorkspace; // a project is being opened
    std::function<void()> saveWorkspace; // saves pending changes of the workspace
    std::function<void()> projectOpened; // background window, start picture, menus
    std::function<void(const QString&)> projectNameChanged;
    // Shows the project options dialog on its first tab (a new project was just created).
    std::function<void()> showProjectOptions;
    std::function<void()> recentFilesChanged;
    // The project's permissions changed: menus and toolbar follow session.project.permissions.
    std::function<void()> permissionsChanged;
    // The project options were saved: what the workspace shows is drawn again with them.
    std::function<void()> projectSettingsChanged;
    // The stored start picture changed: the background window shows it again.
    std::function<void()> startPictureChanged;
    // Ends the process after the ending sequence; tests throw ProgramEnded instead.
    std::function<void()> terminate;

    // The open project's connection and the parameter database; an error when not open.
    store::Database& projectDb();
    store::Database& parameterDb();

    // Sets the project name (caption "Auswahlwerk - " + name).
    void setProjectName(const QString& name);

    // The ending sequence: save pending changes, close the project and the parameter database,
    // end the process.
    void endProgram();
};

} // namespace aw::app
