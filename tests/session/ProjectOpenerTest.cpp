/*
 * Runs checkProjectFile, IOOpenDatabase and KatalogOeffnen against real database files created in
 * the fixture's environment. A test builds a file, often changes its parameter rows, then opens it
 * and compares the return code (0 for accepted, -1 for refused), the recorded messages and the
 * state left in the session. Plain refusals are collected in ui.shown, while rating system
 * problems arrive in ui.errors with a number, a description and a location. Handles matter
 * throughout: a file that is still held elsewhere is refused, so helpers let go of theirs before
 * the opening under test.
 */
#include "session/ProjectOpener.h"

#include "AppFixture.h"
#include "store/Parameters.h"
#include "store/RecentFiles.h"

#include <QDir>
#include <QFile>

namespace aw::store {

namespace {

// Writes one parameter row through a connection that lives only for this call, so the file is free
// again when the test opens it. The false given to saveParameter goes with a project database; the
// program's own parameter database is written with true.
void setParameter(const QString& project, long key, const QString& value) {
    auto db = Database::open(project, false, false);
    saveParameter(*db, false, key, value);
}

class ProjectOpenerTest : public test::AppFixture {
protected:
    // Runs before each test body, because an opening takes defaults such as colours and rating
    // lists from the session's program parameters.
    ProjectOpenerTest() { openParameters(); }

    QString notProjectMessage(const QString& path) const {
        return QStringLiteral("Die Datenbank ") + path +
               QStringLiteral(" ist keine Auswahlwerk-Projekt-Datenbank oder kann nicht verwendet werden.");
    }

    // KatalogOeffnen takes its file from the session and has no path argument, so the path has to
    // be stored first.
    int open(const QString& path) {
        session.project.path = path;
        return KatalogOeffnen(session);
    }
};

} // namespace

TEST_F(ProjectOpenerTest, checkAcceptsAProjectQuietly) {
    const QString project = env.makeProject(QStringLiteral("a/projekt.awx"));
    EXPECT_EQ(checkProjectFile(session, project, 0), 0);
    EXPECT_TRUE(ui.shown.isEmpty());
}

// Five kinds of unusable file must give the same answer in loud and quiet mode, and the check must
// not write to any of them.
TEST_F(ProjectOpenerTest, checkRefusesWhatIsNoProjectAndLeavesItUnchanged) {
    const QString text = env.path(QStringLiteral("text.awx"));
    {
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        // The text is 22 bytes long, repeated to 2200 bytes, so the file is well beyond the 100
        // bytes of an SQLite header and is refused for its content, not for being too short.
        f.write(QByteArray("kein SQLite, nur Text\n").repeated(100));
    }
    const QString damaged = env.makeProject(QStringLiteral("kaputt.awx"));
    {
        // A valid header, then garbage where the schema pages are.
        QFile f(damaged);
        // ReadWrite keeps the existing content; WriteOnly alone would truncate the file and lose
        // the header that has to stay valid.
        f.open(QIODevice::ReadWrite);
        f.seek(100);
        f.write(QByteArray(3000, '\xAB'));
    }
    const QString foreign = env.path(QStringLiteral("fremd.awx"));
    // A sound SQLite database without the parameter table. The handle is a temporary, so it is
    // gone at the end of the statement.
    Database::create(foreign)->exec("CREATE TABLE Kunden (Name TEXT)");
    const QString wrongMark = env.makeProject(QStringLiteral("falsch.awx"));
    // Parameter 1 marks a project: the value 1 is accepted, while another value or a deleted row
    // is refused.
    setParameter(wrongMark, 1, QStringLiteral("2"));
    const QString noMark = env.makeProject(QStringLiteral("ohne.awx"));
    Database::open(noMark, false, false)->exec("DELETE FROM ProjektParameter WHERE KeyParameter=1");
    const QString blankMark = env.makeProject(QStringLiteral("leer.awx"));
    // Blanks around the mark do not count, so this file is expected to pass below.
    setParameter(blankMark, 1, QStringLiteral(" 1 "));

    for (const QString& path : {text, damaged, foreign, wrongMark, noMark}) {
        const QByteArray before = test::fileDigest(path);
        for (int quiet : {0, 1}) {
            // Messages accumulate in ui.shown, so without clearing, the loud pass would leave its
            // text for the quiet one.
            ui.shown.clear();
            EXPECT_EQ(checkProjectFile(session, path, quiet), -1) << qPrintable(path);
            if (quiet == 1) {
                EXPECT_TRUE(ui.shown.isEmpty()) << qPrintable(path);
            } else {
                EXPECT_EQ(ui.shown, QStringList{notProjectMessage(path)}) << qPrintable(path);
            }
        }
        // One digest covers both passes and reveals any write to the file, even one that leaves
        // the tables as they were.
        EXPECT_EQ(test::fileDigest(path), before) << qPrintable(path);
    }
    ui.shown.clear();
    EXPECT_EQ(checkProjectFile(session, blankMark, 0), 0);
    EXPECT_TRUE(ui.shown.isEmpty());
}

// Comparing the whole list, not just its first entry, proves that the specific reason is not
// followed by the general message about an unusable database.
TEST_F(ProjectOpenerTest, openFailureShowsOneMessageOnly) {
    const QString missing = env.path(QStringLiteral("weg.awx"));
    EXPECT_EQ(checkProjectFile(session, missing, 0), -1);
    EXPECT_EQ(ui.shown, QStringList{QStringLiteral("Die ausgewählte Datei ist nicht mehr vorhanden!")});

    const QString held = env.makeProject(QStringLiteral("offen.awx"));
    // This handle must stay in scope during the check, since it is what makes the file count as
    // already open.
    auto other = Database::open(held, true, false);
    ui.shown.clear();
    EXPECT_EQ(checkProjectFile(session, held, 0), -1);
    EXPECT_EQ(ui.shown,
              QStringList{
                  QStringLiteral("Die Datei ist bereits geöffnet und kann nicht erneut verwendet werden: ") +
                  held});

    // The next refused file gets its own message again.
    const QString foreign = env.path(QStringLiteral("fremd.awx"));
    Database::create(foreign)->exec("CREATE TABLE Kunden (Name TEXT)");
    ui.shown.clear();
    EXPECT_EQ(checkProjectFile(session, foreign, 0), -1);
    EXPECT_EQ(ui.shown, QStringList{notProjectMessage(foreign)});
}

TEST_F(ProjectOpenerTest, bareFileNameIsTakenFromTheProjectFolder) {
    const QString inFolder = env.makeProject(QStringLiteral("Dokumente/Auswahlwerk/kurz.awx"));
    // The variable is passed on and read again afterwards: IOOpenDatabase replaces the bare name
    // in it with the path it found.
    QString path = QStringLiteral("kurz.awx");
    auto db = IOOpenDatabase(session, path, true, false);
    ASSERT_NE(db, nullptr);
    // Canonical paths ignore differences in spelling and links. Had the name stayed bare, it would
    // be looked up in the working directory instead of the project folder.
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(), QFileInfo(inFolder).canonicalFilePath());
}

TEST_F(ProjectOpenerTest, opensAProjectCompletely) {
    const QString project = env.makeProject(QStringLiteral("Kunde/Auswahl.awx"));
    setParameter(project, 2, QStringLiteral("ERP-Auswahl \"2027\""));
    // Keys 200 to 202 feed the option colours 0 to 2. An empty value and "abc" are no numbers and
    // give way to the defaults, while "255" is taken over as 255.
    setParameter(project, 200, QString());
    setParameter(project, 201, QStringLiteral("abc"));
    setParameter(project, 202, QStringLiteral("255"));
    setParameter(project, 513, QStringLiteral("1"));
    setParameter(project, 514, QStringLiteral("0"));
    setParameter(project, 115, QStringLiteral("2"));
    // Takes away the write permission, so the opening has to restore it before it can get the
    // writable connection checked below.
    QFile::setPermissions(project, QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    QString captionName;
    // Connected before the opening, because the name is announced while the opening runs.
    QObject::connect(&session, &session::ProjectSession::nameChanged,
                     [&](const QString& name) { captionName = name; });
    int catalogLoads = 0;
    // Returning true lets the opening go on; the counter shows that the catalogue is loaded once
    // and not repeated.
    session.loadCatalog = [&] {
        ++catalogLoads;
        return true;
    };

    ASSERT_EQ(open(project), 0);
    EXPECT_TRUE(ui.shown.isEmpty()) << qPrintable(ui.shown.join(QLatin1Char('\n')));
    EXPECT_TRUE(QFile::permissions(project) & QFileDevice::WriteOwner);
    EXPECT_FALSE(session.project.db->isReadOnly());
    EXPECT_EQ(session.project.folder, env.path(QStringLiteral("Kunde/")));
    EXPECT_EQ(captionName, QStringLiteral("ERP-Auswahl \"2027\""));
    EXPECT_EQ(catalogLoads, 1);

    const auto& defaults = session.programParameters.defaultColours;
    EXPECT_EQ(session.project.optionColours[0], defaults[0]);
    EXPECT_EQ(session.project.optionColours[1], defaults[1]);
    EXPECT_EQ(session.project.optionColours[2], 255);
    EXPECT_TRUE(session.project.permissions.performanceProfilesBarred);
    EXPECT_FALSE(session.project.permissions.checklistBarred);
    EXPECT_FALSE(session.project.permissions.picturesHidden);
    EXPECT_EQ(session.project.ratingSystem, 2);
    EXPECT_EQ(session.project.decimals, 2);

    const auto recent = ReadProjektDBs(session);
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_EQ(recent.first().path, project);

    // The open project is held: another instance is told so.
    test::ScriptedUi otherUi;
    // The second session has its own ui, so its refusal does not mix with the messages of the
    // first one.
    session::ProjectSession other(otherUi);
    EXPECT_EQ(checkProjectFile(other, project, 0), -1);
    EXPECT_EQ(otherUi.shown,
              QStringList{
                  QStringLiteral("Die Datei ist bereits geöffnet und kann nicht erneut verwendet werden: ") +
                  project});
    other.project.path = project;
    // The full opening is refused as well as the check, as long as the first session keeps its
    // connection.
    EXPECT_EQ(KatalogOeffnen(other), -1);
}

TEST_F(ProjectOpenerTest, ratingSystemsAreLoadedAndChecked) {
    const QString project = env.makeProject(QStringLiteral("r.awx"));
    // Without key 114 the project names no rating system, and system 2 is used.
    Database::open(project, false, false)->exec("DELETE FROM ProjektParameter WHERE KeyParameter=114");
    // Key 400 plus the system number holds a project's own points, here for system 4. The six
    // values give six levels, the maximum 10, and index 5 as the zero level.
    setParameter(project, 404, QStringLiteral("10|8|6|4|2|0"));
    ASSERT_EQ(open(project), 0);
    EXPECT_EQ(session.ratings.projectSystem(), 2);
    const auto& marks = session.ratings.system(4);
    EXPECT_EQ(marks.levelCount, 6);
    EXPECT_EQ(marks.maximum, 10);
    EXPECT_EQ(marks.zeroLevel, 5);
    EXPECT_EQ(marks.labels.first(), QStringLiteral("1 sehr gut"));
    // Menu labels keep the ampersand that marks the access key, whereas the plain labels have it
    // removed.
    EXPECT_EQ(marks.menuLabels.first(), QStringLiteral("&1 sehr gut"));
    EXPECT_EQ(session.ratings.system(0).levelCount, 1);
    EXPECT_EQ(session.ratings.system(5).levelCount, 5);
    EXPECT_EQ(session.ratings.system(5).labels.first(), QStringLiteral("Bezeichnung 1"));
}

TEST_F(ProjectOpenerTest, pointListOfWrongLengthFallsBackToDefaults) {
    const QString project = env.makeProject(QStringLiteral("r.awx"));
    // System 1 has two default points, "1|0". Three values do not fit, so the defaults are used
    // and the opening still succeeds with one reported error.
    setParameter(project, 401, QStringLiteral("1|0|5"));
    ASSERT_EQ(open(project), 0);
    // ASSERT instead of EXPECT, because the next lines read element 0 and need it to exist.
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].number, 0);
    EXPECT_EQ(ui.errors[0].description,
              QStringLiteral(
                  "Ungleiche Anzahl an Punktdefinitionen (Standard wird verwendet), Bewertungssystem: 1"));
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("mdlIO.KatalogOeffnen"));
    EXPECT_EQ(session.ratings.system(1).points, (std::vector<double>{1, 0}));
}

TEST_F(ProjectOpenerTest, labelsThatDoNotMatchThePointsStopTheOpening) {
    // Three texts against the two points of system 1. Points have a default to fall back on, but
    // this mismatch ends the opening with -1.
    saveParameter(*session.paramDb, true, 451, QStringLiteral("&ja|&nein|&vielleicht"));
    // The opening works with the values held in the session, so the changed row has to be loaded
    // again to take effect.
    session.programParameters.load(*session.paramDb);
    const QString project = env.makeProject(QStringLiteral("r.awx"));
    EXPECT_EQ(open(project), -1);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].description,
              QStringLiteral("Ungleiche Anzahl an Punktdefinitionen und Texten. Projekt "
                             "kann nicht geladen werden, Bewertungssystem: 1"));

    // A project with its own rating system skips both checks.
    ui.errors.clear();
    const QString own = env.makeProject(QStringLiteral("eigen.awx"));
    // The faulty labels are still loaded and key 401 is faulty too, yet with system 5 neither is
    // reported.
    setParameter(own, 114, QStringLiteral("5"));
    setParameter(own, 401, QStringLiteral("1|0|5"));
    EXPECT_EQ(open(own), 0);
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ProjectOpenerTest, failingChecklistLoadFailsTheOpening) {
    const QString project = env.makeProject(QStringLiteral("r.awx"));
    session.loadCatalog = [this] {
        // Starts the progress display, so that the test can tell whether a failed opening hides it
        // again.
        session.progress.WaitDoIt(10);
        return false;
    };
    bool shown = false;
    QObject::connect(&session, &session::ProjectSession::opened, [&] { shown = true; });
    EXPECT_EQ(open(project), -1);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(session.progress.visible());
    EXPECT_EQ(ui.hideProgressCount, 1);
    // A project reaches the list of recent files only after a successful opening.
    EXPECT_TRUE(ReadProjektDBs(session).isEmpty());
}

TEST_F(ProjectOpenerTest, oldStyleFileIsUpgradedWithoutLosingData) {
    const QString old = env.path(QStringLiteral("alt.awx"));
    {
        auto db = Database::create(old);
        // Row 40 is inserted and deleted to raise the AUTOINCREMENT counter above the remaining
        // keys 1 to 3. The Anbieter row refers to Katalog row 3 with ON DELETE CASCADE, so it
        // would vanish if the upgrade deleted its parent on the way.
        db->exec(
            "CREATE TABLE Katalog (KeyKatalog INTEGER PRIMARY KEY AUTOINCREMENT, ToKeyKatalog INTEGER, "
            "KatReihenfolge INTEGER, KatTyp SMALLINT, KatBezeichnung VARCHAR(255), KatMemo TEXT);"
            "CREATE TABLE AnforderungBezeichnung (KeyAnforderungBez INTEGER PRIMARY KEY AUTOINCREMENT, "
            "Name VARCHAR(250), Zusatz INTEGER);"
            "CREATE TABLE Anforderung (ToKeyAnforderungBez INTEGER, ToKeyKatalog INTEGER REFERENCES "
            "Katalog(KeyKatalog) ON DELETE CASCADE, AnfBewertung TEXT, AnfBemerkung TEXT);"
            "CREATE TABLE AnbieterBezeichnung (KeyAnbieterBez INTEGER PRIMARY KEY AUTOINCREMENT, "
            "AnbBezeichnung VARCHAR(250), AnbTyp SMALLINT);"
            "CREATE TABLE Anbieter (KeyAnbieter INTEGER PRIMARY KEY AUTOINCREMENT, ToKeyAnbieterBez INTEGER, "
            "ToKeyKatalog INTEGER REFERENCES Katalog(KeyKatalog) ON DELETE CASCADE, AnbBewertung TEXT, "
            "AnbBemerkung TEXT);"
            "CREATE TABLE ProjektParameter (KeyParameter INTEGER, ParameterWert TEXT);"
            "INSERT INTO ProjektParameter VALUES (1, '1'), (2, 'Altprojekt');"
            "INSERT INTO Katalog VALUES (1, 0, 1, 0, '1. Kapitel', NULL), (2, 1, 1, 9, '1.1. Merkmal', 'M'),"
            " (3, 2, 1, 11, 'Wert', NULL), (40, 0, 2, 0, 'entfernt', NULL);"
            "DELETE FROM Katalog WHERE KeyKatalog=40;"
            "INSERT INTO AnbieterBezeichnung VALUES (1, 'Anbieter A', 0);"
            "INSERT INTO Anbieter (ToKeyAnbieterBez, ToKeyKatalog, AnbBewertung) VALUES (1, 3, '1');");
    }
    ASSERT_EQ(open(old), 0);
    Database& db = *session.project.db;
    EXPECT_TRUE(db.tableExists(QStringLiteral("Systemanbieter")));
    EXPECT_TRUE(db.tableExists(QStringLiteral("BildObjekte")));
    // Index 4 is KatBezeichnung, counted from 0, which the old file declares as VARCHAR(255).
    EXPECT_EQ(db.fields(QStringLiteral("Katalog"))[4].type, 12);
    EXPECT_EQ(session.project.name, QStringLiteral("Altprojekt"));
    {
        db.exec("INSERT INTO Katalog (ToKeyKatalog, KatReihenfolge, KatTyp, KatBezeichnung) VALUES (0, 3, 0, "
                "'neu')");
        // The next key is 41, not 4: the upgrade has to carry the counter over, or keys of deleted
        // rows would be given out again.
        EXPECT_EQ(db.lastInsertId(), 41);
    }

    {
        // The inner blocks end the statements before the project is opened again, since an
        // unfinished statement can keep an SQLite connection alive.
        Statement values = db.prepare("SELECT count(*) FROM Anbieter");
        ASSERT_TRUE(values.step());
        EXPECT_EQ(values.toInt(0), 1);

        // 600 characters exceed the old limit of 255 and must come back uncut.
        const QString longText = QString(600, QLatin1Char('x'));
        Statement update = db.prepare("UPDATE Katalog SET KatBezeichnung=?1 WHERE KeyKatalog=1");
        update.bind(1, longText).exec();
        Statement read = db.prepare("SELECT KatBezeichnung FROM Katalog WHERE KeyKatalog=1");
        ASSERT_TRUE(read.step());
        EXPECT_EQ(read.text(0), longText);
    }

    // The next open finds nothing to change.
    QString before;
    {
        Statement schema = db.prepare("SELECT sql FROM sqlite_master WHERE name='Katalog'");
        ASSERT_TRUE(schema.step());
        before = schema.text(0);
    }
    // The same session may open its own project again, unlike a second session.
    ASSERT_EQ(open(old), 0);
    // Goes through the session again, because the reference db belongs to the connection of the
    // first opening.
    Statement again = session.project.db->prepare("SELECT sql FROM sqlite_master WHERE name='Katalog'");
    ASSERT_TRUE(again.step());
    EXPECT_EQ(again.text(0), before);
}

} // namespace aw::store
