/*
 * Runs the program's start routine, Main, against a scripted user interface and checks which
 * project ends up open, which questions and messages appeared, and whether the file type was
 * registered. Answers are queued in ui before start() is called, because Main takes them while it
 * runs; what was shown is read from ui and session afterwards. Main either returns, with 0 in
 * these tests, or ends the program by throwing ProgramEnded, which start() turns into -2. The last
 * tests cover the choice of start windows and the joining of the arguments into one command line.
 */
#include "app/Startup.h"

#include "AppFixture.h"
#include "app/FileAssociation.h"
#include "base/SystemFolders.h"
#include "core/ParameterKeys.h"
#include "store/Parameters.h"
#include "store/RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>

namespace aw::app {

namespace {

class StartupTest : public test::AppFixture {
protected:
    // Stands in for the program's entry point. The start windows are replaced by callbacks that
    // note their name and return at once, so nothing waits for a user and the order of showing can
    // be compared.
    int start(const QStringList& arguments) {
        StartupWindows windows;
        windows.showSplash = [this] { startWindows << QStringLiteral("Splash"); };
        windows.showAssistant = [this] { startWindows << QStringLiteral("Assistent"); };
        try {
            return Main(session, arguments, QStringLiteral("/opt/auswahlwerk/bin/auswahlwerk"), windows);
        } catch (const ProgramEnded&) {
            // Differs from the 0 of a normal start, so a test can tell an ended program from one
            // that goes on running.
            return -2;
        }
    }

    // A parameter database of an earlier start: the file type is registered already.
    void installEarlierStart() {
        // The file has to be in place before it can be opened to store the mark. The local handle
        // is released at the end of this function, before Main opens the database for itself.
        env.installParameterDatabase();
        auto db = store::Database::open(base::SystemFolders::parameterDatabasePath(), false, false);
        store::saveParameter(*db, true, core::ProgramParameter::AssociationDone, QStringLiteral("1"));
    }

    // The next new/open dialog is answered "open an existing file" and the file dialog behind it
    // with the given paths (the dialog comes again while a path is no project).
    void chooseInDialog(const QStringList& paths) {
        ui.newOpenChoices.push_back({base::NewOpenDialogResult::Ok, base::NewOpenDialogState::Open, 0});
        for (const QString& p : paths) {
            ui.fileChoices.push_back(p);
        }
    }
    // Queues the cancelled dialog only. The question that follows it takes its reply from
    // ui.answers, which the test must fill separately.
    void cancelDialog() { ui.newOpenChoices.push_back({base::NewOpenDialogResult::Cancel, 0, -1}); }
    int dialogCount() const { return static_cast<int>(ui.newOpenDialogs.size()); }

    const QString chooseMessage =
        QStringLiteral("Sie müssen eine Datei auswählen. Möchten Sie das Programm beenden?");
    const QString regQuestion = QStringLiteral("Möchten Sie die Dateiendung .awx diesem Programm zuweisen?");
    // The entry in the user's own home folder. The tests take its existence as the sign that the
    // program registered the file type itself.
    QString desktopEntry() const {
        return env.path(QStringLiteral("home/.local/share/applications/auswahlwerk.desktop"));
    }

    // The start windows shown, in order.
    QStringList startWindows;
};

} // namespace

TEST_F(StartupTest, firstStartPutsDataInPlaceAndAssociatesTheFileType) {
    const QString project = env.makeProject(QStringLiteral("Mein Ordner/Projekt 1.awx"));
    // The path contains a blank and is wrapped in quotes that belong to the argument itself, so
    // the start has to remove them before it looks for the file.
    EXPECT_EQ(start({QStringLiteral("\"") + project + QStringLiteral("\"")}), 0);
    EXPECT_TRUE(QFile::exists(base::SystemFolders::parameterDatabasePath()));
    EXPECT_TRUE(QFile::exists(base::SystemFolders::templatePath()));
    EXPECT_TRUE(QFile::exists(desktopEntry()));
    EXPECT_EQ(session.project.path, project);
    EXPECT_TRUE(session.project.isOpen());
    // A project named on the command line must open without a dialog, even on the very first
    // start.
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_TRUE(ui.shown.isEmpty()) << qPrintable(ui.shown.join(QLatin1Char('\n')));
    EXPECT_EQ(session::ReadProjektDBs(session).first().path, project);
    EXPECT_EQ(session::ReadProgramParameter(session, core::ProgramParameter::AssociationDone),
              QStringLiteral("1"));
}

TEST_F(StartupTest, anInstalledProgramLeavesTheRegistrationToTheSystem) {
    // An installation whose desktop entry and MIME type lie beside its data, as the package puts
    // them.
    const QString share = env.path(QStringLiteral("usr/share"));
    ASSERT_TRUE(QDir().mkpath(share + QStringLiteral("/applications")));
    ASSERT_TRUE(QDir().mkpath(share + QStringLiteral("/mime/packages")));
    // The link gives the data folder new neighbours: the data is still the real one, but the
    // folders beside it are the "applications" and "mime" made above.
    ASSERT_TRUE(QFile::link(test::TestEnvironment::shareFolder(), share + QStringLiteral("/auswahlwerk")));
    qputenv("AUSWAHLWERK_SHARE_DIR", (share + QStringLiteral("/auswahlwerk")).toUtf8());
    // Environment variables belong to the whole process, so the old folder has to come back for
    // later tests. The guard does this even when an ASSERT leaves the test early.
    const auto restore =
        qScopeGuard([] { qputenv("AUSWAHLWERK_SHARE_DIR", test::TestEnvironment::shareFolder().toUtf8()); });
    const QString entry = share + QStringLiteral("/applications/de.auswahlwerk.Auswahlwerk.desktop");
    const QString mime = share + QStringLiteral("/mime/packages/de.auswahlwerk.Auswahlwerk.xml");

    // Only one of the two: the user's registration is still needed.
    QFile(entry).open(QIODevice::WriteOnly);
    EXPECT_FALSE(FileAssociation::installedSystemWide());
    QFile(mime).open(QIODevice::WriteOnly);
    ASSERT_TRUE(FileAssociation::installedSystemWide());

    const QString project = env.makeProject(QStringLiteral("Projekt.awx"));
    EXPECT_EQ(start({project}), 0);
    EXPECT_TRUE(session.project.isOpen());
    EXPECT_FALSE(QFile::exists(desktopEntry()));
    // The mark stays unset too: leaving the registration to the system is not recorded as having
    // done it.
    EXPECT_EQ(session::ReadProgramParameter(session, core::ProgramParameter::AssociationDone), QString());
}

TEST_F(StartupTest, commandLineToolDoesNotTakeTheFirstStart) {
    QProcess cli;
    cli.start(QStringLiteral(AW_CLI_PATH),
              {QStringLiteral("check"), env.makeProject(QStringLiteral("c.awx"))});
    // The tool must have finished, since the point is what it leaves behind: a parameter database
    // without the mark that the file type is registered. The start must therefore go by the mark,
    // because the existing file alone would make it look like a later start.
    ASSERT_TRUE(cli.waitForFinished(30000));
    ASSERT_TRUE(QFile::exists(base::SystemFolders::parameterDatabasePath()));
    chooseInDialog({env.makeProject(QStringLiteral("p.awx"))});
    EXPECT_EQ(start({}), 0);
    EXPECT_TRUE(QFile::exists(desktopEntry()));
    EXPECT_TRUE(ui.questions.isEmpty());
}

TEST_F(StartupTest, dialogChoiceThatIsNoProjectIsRefused) {
    installEarlierStart();
    const QString foreign = env.path(QStringLiteral("fremd.awx"));
    // A valid database with an unrelated table, so it can be opened and must be refused for its
    // content.
    store::Database::create(foreign)->exec("CREATE TABLE Kunden (Name TEXT)");
    const QString project = env.makeProject(QStringLiteral("p.awx"));
    // Both paths are queued: the first is refused with one message, the second is opened, and so
    // the start still returns 0.
    chooseInDialog({foreign, project});
    EXPECT_EQ(start({}), 0);
    EXPECT_EQ(session.project.path, project);
    EXPECT_EQ(ui.messages.size(), 1);
    auto db = store::Database::open(foreign, false, true);
    // Refusing must also leave the file as it was; a project table in it would mean that the check
    // had changed a foreign database.
    EXPECT_FALSE(db->tableExists(QStringLiteral("Systemanbieter")));
}

TEST_F(StartupTest, regSwitchAsksAndThenShowsTheProjectDialog) {
    installEarlierStart();
    const QString project = env.makeProject(QStringLiteral("p.awx"));
    // The switch is recognised in capitals, in small letters, and with blanks around it.
    for (const char* sw : {"/REG", "/reg", " /Reg "}) {
        // Questions and dialogs add up in ui, so without a fresh one the second turn would count
        // two of each. The project opened in the previous turn is dropped for the same reason.
        ui = test::ScriptedUi();
        ui.answers = {true};
        chooseInDialog({project});
        session.project.db.reset();
        EXPECT_EQ(start({QString::fromLatin1(sw)}), 0) << sw;
        EXPECT_EQ(ui.questions, QStringList{regQuestion}) << sw;
        EXPECT_EQ(dialogCount(), 1) << sw;
    }
    // The earlier start had already marked the type as registered, which skips the registration in
    // a normal start; the switch carries it out all the same.
    EXPECT_TRUE(QFile::exists(desktopEntry()));
}

TEST_F(StartupTest, declinedRegAssociatesNothing) {
    installEarlierStart();
    ui.answers = {false};
    // Declining ends only the registration. The start goes on to the project dialog, which
    // therefore still needs an answer.
    chooseInDialog({env.makeProject(QStringLiteral("p.awx"))});
    EXPECT_EQ(start({QStringLiteral("/REG")}), 0);
    EXPECT_FALSE(QFile::exists(desktopEntry()));
}

TEST_F(StartupTest, aFileThatIsNoProjectLeadsToTheProjectDialog) {
    installEarlierStart();
    const QString text = env.path(QStringLiteral("notiz.awx"));
    QFile f(text);
    f.open(QIODevice::WriteOnly);
    // The name ends in .awx but the content is plain text, so the ending alone must not be enough
    // to be accepted.
    f.write("Notiz");
    f.close();
    const QString project = env.makeProject(QStringLiteral("p.awx"));
    chooseInDialog({project});
    EXPECT_EQ(start({text}), 0);
    EXPECT_EQ(ui.messages,
              QStringList{QStringLiteral("Die Datenbank ") + text +
                          QStringLiteral(" ist keine Auswahlwerk-Projekt-Datenbank oder kann nicht "
                                         "verwendet werden.")});
    EXPECT_EQ(dialogCount(), 1);
    EXPECT_EQ(session.project.path, project);
}

TEST_F(StartupTest, cancellingTheDialogAsksWhetherToEnd) {
    installEarlierStart();
    const QString project = env.makeProject(QStringLiteral("p.awx"));
    // Cancel, answer No, then choose.
    cancelDialog();
    chooseInDialog({project});
    // The replies are used in this order: the dialog is cancelled, the question whether to end
    // gets No, and the dialog comes a second time and is answered with the project. That makes one
    // question and two dialogs.
    ui.answers = {false};
    EXPECT_EQ(start({}), 0);
    EXPECT_EQ(ui.questions, QStringList{chooseMessage});
    EXPECT_EQ(dialogCount(), 2);

    // Cancel and answer Yes: the program ends and both databases are closed.
    ui = test::ScriptedUi();
    session.project.db.reset();
    ui.answers = {true};
    EXPECT_EQ(start({}), -2);
    EXPECT_EQ(endCount, 1);
    EXPECT_FALSE(session.project.isOpen());
    EXPECT_EQ(session.paramDb, nullptr);
}

TEST_F(StartupTest, missingParameterDatabaseEndsTheProgram) {
    // Nothing installed and no installation data to install from.
    qputenv("AUSWAHLWERK_SHARE_DIR", env.path(QStringLiteral("leer")).toUtf8());
    EXPECT_EQ(start({}), -2);
    EXPECT_EQ(endCount, 1);
    // An ASSERT, because the two lines below index into the list and need both entries.
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Die Datei ")));
    EXPECT_EQ(ui.messages[1], QStringLiteral("Die ausgewählte Datei ist nicht mehr vorhanden!"));
}

TEST_F(StartupTest, projectThatCannotBeOpenedEndsTheProgram) {
    installEarlierStart();
    const QString project = env.makeProject(QStringLiteral("p.awx"));
    // The project file itself is good, but loading the catalog is made to fail. Unlike a file that
    // is no project, this does not lead back to the dialog but ends the program.
    session.loadCatalog = [] { return false; };
    EXPECT_EQ(start({project}), -2);
    EXPECT_EQ(endCount, 1);
}

TEST(StartWindows, projectOnTheCommandLineOpensWithoutWaiting) {
    const QString project = QStringLiteral("/home/a b/p.awx");
    // The splash depends on the command line alone: it is shown when that is empty. The assistant
    // also needs its "hidden" setting to be off, so the setting makes no difference once a project
    // is named.
    const struct {
        QString commandLine;
        bool assistantHidden;
        StartWindowsChoice expected;
    } cases[] = {
        {QString(), false, {true, true}},
        {QString(), true, {true, false}},
        {project, false, {false, false}},
        {project, true, {false, false}},
    };
    for (const auto& c : cases) {
        const StartWindowsChoice choice = startWindowsFor(c.commandLine, c.assistantHidden);
        EXPECT_EQ(choice.splash, c.expected.splash) << qPrintable(c.commandLine) << " " << c.assistantHidden;
        EXPECT_EQ(choice.assistant, c.expected.assistant)
            << qPrintable(c.commandLine) << " " << c.assistantHidden;
    }
}

TEST_F(StartupTest, startWindowsFollowTheCommandLineAndTheAssistantsBox) {
    installEarlierStart();
    const QString project = env.makeProject(QStringLiteral("p.awx"));
    const struct {
        QStringList arguments;
        bool assistantHidden;
        QStringList shown;
    } cases[] = {
        {{}, false, {QStringLiteral("Splash"), QStringLiteral("Assistent")}},
        {{}, true, {QStringLiteral("Splash")}},
        {{project}, false, {}},
        // "/REG" names no project: the start goes on as without a command line.
        {{QStringLiteral("/REG")}, false, {QStringLiteral("Splash"), QStringLiteral("Assistent")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(QLatin1Char(' ')) + QStringLiteral(" hidden=") +
                                QString::number(c.assistantHidden)));
        ui = test::ScriptedUi();
        session.project.db.reset();
        // Both databases of the previous turn are let go, so that the next start reads the setting
        // written below afresh.
        session.paramDb.reset();
        startWindows.clear();
        {
            // The inner block releases this handle before start() opens the same file.
            auto db = store::Database::open(base::SystemFolders::parameterDatabasePath(), false, false);
            store::saveParameter(*db, true, core::ProgramParameter::AssistantHidden,
                                 c.assistantHidden ? QStringLiteral("1") : QStringLiteral("0"));
        }
        // Only these starts reach the project dialog. With a project as argument no answer is
        // queued, as none is asked for.
        if (c.arguments.isEmpty() || c.arguments.first() == QLatin1String("/REG")) {
            chooseInDialog({project});
        }
        EXPECT_EQ(start(c.arguments), 0);
        EXPECT_EQ(startWindows, c.shown);
        EXPECT_EQ(session.project.path, project);
        EXPECT_EQ(assistantHiddenAtStart(session), c.assistantHidden);
    }

    // The last case left the setting at "0", so this call has to change the stored value, and the
    // next one has to change it back.
    setAssistantHiddenAtStart(session, true);
    EXPECT_EQ(session::ReadProgramParameter(session, core::ProgramParameter::AssistantHidden),
              QStringLiteral("1"));
    setAssistantHiddenAtStart(session, false);
    EXPECT_FALSE(assistantHiddenAtStart(session));
}

TEST(CommandLine, isTrimmedAndLosesItsQuotes) {
    // The blanks lie outside the quotes, and both must go, while the blank inside the path stays.
    EXPECT_EQ(commandLineOf({QStringLiteral("  \"/home/a b/p.awx\"  ")}), QStringLiteral("/home/a b/p.awx"));
    // A path typed without quotes arrives as two arguments; joining them with one blank restores
    // it.
    EXPECT_EQ(commandLineOf({QStringLiteral("/home/a"), QStringLiteral("b/p.awx")}),
              QStringLiteral("/home/a b/p.awx"));
    EXPECT_EQ(commandLineOf({}), QString());
}

} // namespace aw::app
