/*
 * Checks that unsaved entries survive when the project file refuses to be written, and that the
 * file itself stays as it was. The parameterized tests change a value, let the file hook return an
 * SQLite error, and then try to save, change chapter, save under another name or close. Afterwards
 * the hook is emptied and the file's digest and stored text are compared. The hook is state
 * outside the fixture, so it must be set before the project is opened and emptied at the end. A
 * last test meets the same refusal on a small file system that is really full.
 */
#include "DemoWorkspace.h"
#include "FileHook.h"
#include "app/MainCommands.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>
#include <sys/mount.h>

namespace aw::test {

namespace {

// One stored text of a file: through the open project's connection when it is the open project
// (which holds it exclusively), else through a connection of its own.
QString storedText(session::ProjectSession& session, const QString& path, const char* sql, qint64 key) {
    // Stays empty when the session's connection serves the query. It is declared before the
    // statement so that it is destroyed after it.
    std::unique_ptr<store::Database> own;
    if (!session.project.db || session.project.path != path) {
        own = store::Database::open(path, false, true);
    }
    store::Statement s = (own ? *own : session.projectDb()).prepare(sql);
    s.bind(1, key);
    // A missing row gives a text of its own, so it can't be mistaken for a row with an empty
    // value.
    return s.step() ? s.text(0) : QStringLiteral("<keine Zeile>");
}

// Profile 1 is fixed in the query and must match the profile that the tests enter; only the key of
// the row is bound.
const char* const requirementValue =
    "SELECT AnfBewertung FROM Anforderung WHERE ToKeyAnforderungBez=1 AND ToKeyKatalog=?";

// How the file system refuses the writes: a full disk, a file that became read-only, a failing
// device; with the message the user reads.
struct Refusal {
    // Becomes the end of the test name, where GoogleTest accepts only ASCII letters, digits and
    // underscores; hence no umlauts or hyphens.
    const char* name;
    // Returned by the hook in place of SQLITE_OK.
    int code;
    const char* message;
};

const Refusal refusals[] = {
    {"voll", SQLITE_FULL, "Der Datenträger ist voll."},
    {"schreibgeschuetzt", SQLITE_READONLY,
     "Die Datei ist schreibgeschützt. Die Änderungen wurden nicht gespeichert."},
    {"ein_ausgabe", SQLITE_IOERR_WRITE,
     "Die Datei kann nicht gelesen oder geschrieben werden (Ein-/Ausgabefehler)."},
};

class SaveFailureTest : public DemoWorkspace, public ::testing::WithParamInterface<Refusal> {
protected:
    // The project's connection goes through the hook only when the hook is there first.
    SaveFailureTest() : DemoWorkspace(false) {
        // An empty hook refuses nothing, but it is in place before the connection is made, so
        // refuseWrites() can take effect later on the open project.
        setFileHook({});
        openDemo();
    }
    // Also runs when an ASSERT ends a test early, so a refusal can't leak into the next test.
    ~SaveFailureTest() override { setFileHook({}); }

    // From now on every write to the open project's files is refused (the other files are not).
    void refuseWrites() {
        // The hook compares the beginning of the path, so files that SQLite names after the
        // database, such as the one ending in "-journal", are refused as well. Path and code are
        // captured by value because the hook is called after this method has returned.
        const QByteArray project = QFile::encodeName(session.project.path);
        const int code = GetParam().code;
        setFileHook([project, code](FileStep, const char* path) {
            return QByteArray(path).startsWith(project) ? code : SQLITE_OK;
        });
    }
    void allowWrites() { setFileHook({}); }

    QStringList errorTexts() const {
        QStringList texts;
        for (const auto& e : ui.errors) {
            texts << e.description;
        }
        return texts;
    }

    // Requirement entry of profile 1 on the first chapter of the checklist with one weight changed
    // and not yet saved. The key of its row and the weight before and after.
    struct Change {
        // Both this and row stay -1 when no row with a key was found; callers check row before
        // they go on.
        qint64 entry = -1;
        QString before;
        QString after;
        int row = -1;
    };
    Change changeWeight() {
        enter(workspace::Mode::RequirementEntry, 1);
        click(QStringLiteral("K2"));
        Change c;
        auto& rows = entryGrid->gridInfo();
        // Rows without a key have no stored weight to compare with, so the first row that has a
        // key is taken.
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            if (!rows[static_cast<size_t>(r)].key.isEmpty()) {
                c.row = r;
                break;
            }
        }
        // An ASSERT can't be used in a function that returns a value, so the failure is noted here
        // and the caller's ASSERT_GE stops the test.
        EXPECT_GE(c.row, 0);
        if (c.row < 0) {
            return c;
        }
        auto& info = rows[static_cast<size_t>(c.row)];
        c.entry = info.key.toLongLong();
        c.before = storedText(session, session.project.path, requirementValue, c.entry);
        // The new weight must differ from the stored one or the save would prove nothing: a stored
        // 5 becomes 2, and a stored 3 becomes 5.
        c.after = c.before == QLatin1String("5") ? QStringLiteral("2") : QStringLiteral("5");
        // The value goes straight into the grid's data, not through an editor, so the changed flag
        // is set by hand.
        info.value = c.after;
        workspace->setDataChanged(true);
        return c;
    }
};

} // namespace

TEST_P(SaveFailureTest, refusedChapterSaveKeepsTheValuesAndTheFile) {
    const Change c = changeWeight();
    ASSERT_GE(c.row, 0);
    const QByteArray before = fileDigest(session.project.path);
    refuseWrites();

    // Going to another chapter saves first; the save is refused.
    workspace::TreeNode* other = workspace->tree.find(QStringLiteral("K1"))->children.at(1);
    workspace->tree.select(other);
    workspace->showNode(other);
    // The whole list is compared: the refused save must be reported once, not again while the tree
    // returns to the old chapter.
    EXPECT_EQ(errorTexts(), QStringList{QString::fromUtf8(GetParam().message)});
    // The chapter and its typed value stay, still to be saved; the tree goes back to it.
    EXPECT_EQ(workspace->tree.selected()->key, QStringLiteral("K2"));
    EXPECT_EQ(entryGrid->gridInfo()[static_cast<size_t>(c.row)].value, c.after);
    EXPECT_TRUE(workspace->dataChanged());
    // Other commands that would leave the chapter stop as well.
    EXPECT_FALSE(workspace->SaveData());
    EXPECT_EQ(workspace->AnforderungsprofilDoIt(workspace::Mode::PerformanceEntry), -1);
    EXPECT_EQ(workspace->activeMode, workspace::Mode::RequirementEntry);
    EXPECT_EQ(entryGrid->gridInfo()[static_cast<size_t>(c.row)].value, c.after);

    allowWrites();
    // The digest covers the whole file, so it also shows a partly written save that the single
    // value below would miss.
    EXPECT_EQ(fileDigest(session.project.path), before);
    EXPECT_EQ(storedText(session, session.project.path, requirementValue, c.entry), c.before);

    // Once the file takes writes again, the same save goes through.
    EXPECT_TRUE(workspace->SaveData());
    // Nothing was typed again; the value kept in the grid was enough.
    EXPECT_FALSE(workspace->dataChanged());
    EXPECT_EQ(storedText(session, session.project.path, requirementValue, c.entry), c.after);
}

TEST_P(SaveFailureTest, saveAsPutsTheRefusedValuesIntoTheNewFile) {
    const Change c = changeWeight();
    ASSERT_GE(c.row, 0);
    const QString old = session.project.path;
    const QByteArray before = fileDigest(old);
    // Only paths that begin with the old project's path are refused, so the new file in another
    // folder can be written while the hook is still active.
    refuseWrites();
    EXPECT_FALSE(workspace->SaveData());

    const QString target = env.path(QStringLiteral("Anderswo/Gerettet.awx"));
    QDir().mkpath(env.path(QStringLiteral("Anderswo")));
    // File choice and answer are laid out beforehand, as no user is there to give them.
    ui.fileChoices = {target};
    ui.answers = {true};
    EXPECT_EQ(app::SaveProjectAs(session), 0);
    EXPECT_EQ(session.project.path, target);
    EXPECT_FALSE(workspace->dataChanged());

    allowWrites();
    EXPECT_EQ(fileDigest(old), before);
    // The session now points to the new file, so this reads through its open connection.
    EXPECT_EQ(storedText(session, target, requirementValue, c.entry), c.after);
}

TEST_P(SaveFailureTest, closingAsksBeforeTheRefusedValuesAreLost) {
    const Change c = changeWeight();
    ASSERT_GE(c.row, 0);
    refuseWrites();

    // A "no" keeps the window open and the change pending; the "yes" below gives the change up.
    // The argument selects the wording: false asks about the window, true about the program.
    ui.answers = {false};
    EXPECT_FALSE(workspace->saveBeforeClosing(false));
    EXPECT_EQ(ui.questions.last(),
              QStringLiteral("Die Änderungen konnten nicht gespeichert werden. Fenster trotzdem schließen? "
                             "Die Änderungen gehen dann verloren."));
    EXPECT_TRUE(workspace->dataChanged());

    ui.answers = {true};
    EXPECT_TRUE(workspace->saveBeforeClosing(true));
    EXPECT_EQ(ui.questions.last(),
              QStringLiteral("Die Änderungen konnten nicht gespeichert werden. Programm trotzdem beenden? "
                             "Die Änderungen gehen dann verloren."));
    EXPECT_FALSE(workspace->dataChanged());
    allowWrites();
    // The flag was cleared without a save, so the file must still hold the old weight.
    EXPECT_EQ(storedText(session, session.project.path, requirementValue, c.entry), c.before);
}

TEST_P(SaveFailureTest, refusedChecklistAndContactSavesStayPending) {
    const QString project = session.project.path;
    {
        SCOPED_TRACE("checklist");
        enter(workspace::Mode::Checklist, 0);
        workspace::TreeNode* root = workspace->tree.firstNode();
        ASSERT_GE(root->children.size(), 2u);
        const QString firstText = root->children[0]->text;
        // Swapping the pointers doesn't touch the row numbers, so both are set by hand to match
        // the new order.
        std::swap(root->children[0], root->children[1]);
        root->children[0]->row = 0;
        root->children[1]->row = 1;
        workspace->setDataChanged(true);
        const QByteArray before = fileDigest(project);
        refuseWrites();
        ui.answers = {true};
        EXPECT_FALSE(workspace->SaveData());
        EXPECT_EQ(errorTexts().value(0), QString::fromUtf8(GetParam().message));
        EXPECT_TRUE(workspace->dataChanged());
        // The refused save must not bring the old order back: the former first chapter is still
        // second.
        EXPECT_EQ(workspace->tree.firstNode()->children[1]->text, firstText);
        allowWrites();
        EXPECT_EQ(fileDigest(project), before);
        ui.answers = {true};
        EXPECT_TRUE(workspace->SaveData());
        // The order is stored counting from 0, so the chapter with key 1, moved from first to
        // second place, now has 1.
        EXPECT_EQ(storedText(session, project, "SELECT KatReihenfolge FROM Katalog WHERE KeyKatalog=?", 1),
                  QStringLiteral("1"));
    }
    // errorTexts().value(0) reads the oldest error, so without this the contact part would see the
    // message of the checklist part.
    ui.errors.clear();
    {
        SCOPED_TRACE("contact");
        enter(workspace::Mode::Contacts, 0);
        workspace::TreeNode* first = workspace->tree.firstNode()->child();
        ASSERT_NE(first, nullptr);
        workspace->tree.select(first);
        workspace->showNode(first);
        contacts->setField(0, QStringLiteral("Neue Firma"));
        ASSERT_TRUE(contacts->contactChanged());
        const QByteArray before = fileDigest(project);
        refuseWrites();
        ui.answers = {true};
        EXPECT_FALSE(workspace->SaveData());
        EXPECT_EQ(errorTexts().value(0), QString::fromUtf8(GetParam().message));
        EXPECT_TRUE(contacts->contactChanged());
        allowWrites();
        EXPECT_EQ(fileDigest(project), before);
        ui.answers = {true};
        EXPECT_TRUE(workspace->SaveData());
        EXPECT_FALSE(contacts->contactChanged());
        // The database key is the node key without its first character: a node key made of one
        // letter and 12 would give 12.
        EXPECT_EQ(storedText(session, project,
                             "SELECT SystemanbieterFirma FROM Systemanbieter WHERE KeySystemanbieter=?",
                             first->key.mid(1).toLongLong()),
                  QStringLiteral("Neue Firma"));
    }
}

// Runs the four parameterized tests once for each of the three refusals, twelve in all.
INSTANTIATE_TEST_SUITE_P(Refusals, SaveFailureTest, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The demo project on a small file system of its own that is full: a real full disk. Mounting
// needs the right to do so; without it the test is skipped (the injected refusals above cover
// the program's side).
class FullDiskTest : public DemoWorkspace {
protected:
    // The project is not opened yet, because mountFull() first has to move it to the small file
    // system.
    FullDiskTest() : DemoWorkspace(false) {}
    ~FullDiskTest() override {
        // Detached at once and gone when the project's connection closes.
        if (m_mounted) {
            // The project's file is still open here, since the base class is destroyed later; a
            // plain unmount would fail as busy.
            umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        }
    }

    // Call it before openDemo(): it changes the path from which the project is opened. It returns
    // false, with the path unchanged, when mounting is refused.
    bool mountFull() {
        m_folder = env.path(QStringLiteral("Stick"));
        QDir().mkpath(m_folder);
        // Room for the copy and 64 KiB more: a project of 1,048,576 bytes gets 1,114,112. The
        // filler then uses up what is left.
        const qint64 size = QFileInfo(session.project.path).size() + 64 * 1024;
        const QByteArray options = "size=" + QByteArray::number(size);
        if (mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", 0, options.constData()) != 0) {
            return false;
        }
        m_mounted = true;
        const QString moved = m_folder + QStringLiteral("/Demo-Auswahl.awx");
        QFile::copy(session.project.path, moved);
        session.project.path = moved;
        QFile filler(m_folder + QStringLiteral("/Fuellung"));
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(4096, 'x');
        // QFile buffers its writes, so a full disk may show only at the flush; the loop ends at
        // whichever fails first.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        return true;
    }
    void makeRoom() { QFile::remove(m_folder + QStringLiteral("/Fuellung")); }

    QString m_folder;
    bool m_mounted = false;
};

} // namespace

TEST_F(FullDiskTest, saveOnAFullDiskIsRefusedAndRepeatable) {
    if (!mountFull()) {
        GTEST_SKIP() << "no right to mount a file system here";
    }
    openDemo();
    enter(workspace::Mode::RequirementEntry, 1);
    click(QStringLiteral("K2"));
    auto& rows = entryGrid->gridInfo();
    int row = 0;
    // Finds the first row with a key, as changeWeight() does in the other fixture.
    while (row < static_cast<int>(rows.size()) && rows[static_cast<size_t>(row)].key.isEmpty()) {
        ++row;
    }
    ASSERT_LT(row, static_cast<int>(rows.size()));
    const qint64 entry = rows[static_cast<size_t>(row)].key.toLongLong();
    const QString before = storedText(session, session.project.path, requirementValue, entry);
    const QString after = before == QLatin1String("5") ? QStringLiteral("2") : QStringLiteral("5");
    rows[static_cast<size_t>(row)].value = after;
    workspace->setDataChanged(true);
    const QByteArray digest = fileDigest(session.project.path);

    EXPECT_FALSE(workspace->SaveData());
    ASSERT_FALSE(ui.errors.empty());
    // The same text as for the injected SQLITE_FULL, this time caused by the file system itself.
    EXPECT_EQ(ui.errors.front().description, QStringLiteral("Der Datenträger ist voll."));
    EXPECT_TRUE(workspace->dataChanged());
    EXPECT_EQ(fileDigest(session.project.path), digest);

    // Removing the filler is enough: the project stays open and the value is still in the grid, so
    // the same save can be repeated.
    makeRoom();
    EXPECT_TRUE(workspace->SaveData());
    EXPECT_EQ(storedText(session, session.project.path, requirementValue, entry), after);
}

} // namespace aw::test
