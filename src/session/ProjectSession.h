#pragma once

#include "base/Services.h"
#include "session/ProgramParameters.h"
#include "session/RatingSystems.h"
#include "store/Database.h"
#include "store/Project.h"
#include "store/RecentFiles.h"

#include <QObject>

#include <functional>
#include <memory>

namespace aw::session {

// One run of the program: the services every procedure reports through, the parameter database,
// the open project and what was read from both. Announces its changes as signals, so that any
// number of windows can follow them.
class ProjectSession final : public QObject {
    Q_OBJECT

    // The services when the session made them itself (see the second constructor).
    std::unique_ptr<base::Services> m_ownServices;

    ProjectSession(std::unique_ptr<base::Services> own, base::Services* external, QObject* parent);

public:
    explicit ProjectSession(base::Services& services, QObject* parent = nullptr);
    // A session with services of its own that report through ui (tests, command-line tool).
    explicit ProjectSession(base::UserInterface& ui, QObject* parent = nullptr);
    ~ProjectSession() override;
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    base::Services& services;
    base::UserInterface& ui;
    base::ErrorService& errors;
    base::Progress& progress;

    std::unique_ptr<store::Database> paramDb;
    store::Project project;
    ProgramParameters programParameters;
    RatingSystems ratings;

    // Set while a vendor workbook is written or a vendor's performance profile is read in: the
    // profile selection and the entry grid then work for that operation.
    bool vendorWorkbookExport = false;
    bool profileImportRunning = false;
    // The workbook that a running spreadsheet import reads.
    QString importWorkbook;
    // Set while a new project is being created; the own rating system then starts from its defaults.
    bool newProject = false;
    // Set when a new project was created, until its rating system was looked at in the options.
    bool ratingSystemUnchosen = false;
    // The folder of the last file chosen for a link; starts as the program's project folder.
    QString linkFolder;

    // Loads the checklist of a project being opened into memory; false on failure. Unset, opening
    // loads no checklist.
    std::function<bool()> loadCatalog;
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

    // Reads the open project's rating systems, colours and permissions into memory; inconsistent
    // rating lists are reported through the error dialog. False when the rating systems cannot be
    // used.
    bool readProjectSettings();
    // Reads the open project's text colours of the requirement options into memory: the project's
    // own colour where it has one, else the program's default colour.
    void readOptionColours();

Q_SIGNALS:
    // A project is about to be opened: what shows the previous one hides.
    void opening();
    // Pending changes of the workspace are to be saved now.
    void saveRequested();
    // A project was opened: background window, start picture, menus.
    void opened();
    void nameChanged(const QString& name);
    // A new project was just created: its options dialog shows on the first tab.
    void optionsRequested();
    void recentFilesChanged();
    // The project's permissions changed: menus and toolbar follow project.permissions.
    void permissionsChanged();
    // The project options were saved: what the workspace shows is drawn again with them.
    void settingsChanged();
    // The stored start picture changed: the background window shows it again.
    void startPictureChanged();
};

// The project and program parameters and pictures of the session's databases, reported through
// its error dialog (see store/Parameters.h and store/Pictures.h).
QString ReadProjektParameter(ProjectSession& session, long key);
bool ProjektParameterExists(ProjectSession& session, long key);
QString ReadProgramParameter(ProjectSession& session, long key);
int SaveProgramParameter(ProjectSession& session, long key, const QString& value);
int BildObjektSave(ProjectSession& session, int number, const QString& path);
int BildObjektLoad(ProjectSession& session, int number, QString& outPath);
int BildObjektLoadQuiet(ProjectSession& session, int number, QString& outPath);
int CheckLeistungExist(ProjectSession& session);
int CheckAnbieterExist(ProjectSession& session);
QList<store::RecentEntry> ReadProjektDBs(ProjectSession& session);
// Puts path first on the recent list; the menus follow through recentFilesChanged.
int SaveProjektDBList(ProjectSession& session, const QString& path);

} // namespace aw::session
