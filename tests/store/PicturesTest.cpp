/*
 * Checks how picture files are stored in the project database and written back to temporary files.
 * A save puts a text header in part 0 and the file's bytes in numbered parts from 1 on, at most
 * 32000 bytes each; a load joins the parts in a new file and hands back its path. The fixture
 * opens the database directly and looks at the rows by SQL, so the stored form is checked as well
 * as the round trip. Error cases are read from the errors the scripted user interface records.
 */
#include "store/Pictures.h"

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "session/ProjectSession.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace aw;

namespace {

// One row of a picture without its content: the part number, whether the data is a blob, and its
// length in bytes.
struct StoredRow {
    int teil;
    bool isBlob;
    qsizetype size;
};

class PicturesTest : public ::testing::Test {
protected:
    PicturesTest() : session(ui) {
        session.project.db =
            store::Database::open(env.makeProject(QStringLiteral("Projekte/Bilder.awx")), true, false);
    }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = env.path(QStringLiteral("Bilder/") + name);
        // QFile does not create missing folders, so the parent folder has to exist before the file
        // is opened.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray readFile(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    // Includes the header row with part 0, so an empty result means nothing is stored under the
    // number. In a complete picture the index equals the part number.
    std::vector<StoredRow> rows(int number) {
        std::vector<StoredRow> result;
        store::Statement st = session.project.db->prepare(
            "SELECT Teil, Daten FROM BildObjekte WHERE KeyBildObjekt=?1 ORDER BY Teil");
        st.bind(1, number);
        while (st.step()) {
            result.push_back({static_cast<int>(st.toInt(0)), st.isBlob(1), st.bytes(1).size()});
        }
        return result;
    }

    QString header(int number) {
        store::Statement st = session.project.db->prepare(
            "SELECT Daten, typeof(Daten) FROM BildObjekte WHERE KeyBildObjekt=?1 AND Teil=0");
        st.bind(1, number);
        if (!st.step()) {
            return {};
        }
        // The header must be stored as text and not as a blob, unlike the data parts that follow
        // it.
        EXPECT_EQ(st.text(1), QStringLiteral("text"));
        return st.text(0);
    }

    // Writes the data as text instead of a blob, which the save function does not do for data
    // parts. This is how the test sets up rows in the older form.
    void insertRow(int number, int teil, const QString& daten) {
        store::Statement st = session.project.db->prepare(
            "INSERT INTO BildObjekte (KeyBildObjekt, Teil, Daten) VALUES (?1, ?2, ?3)");
        st.bind(1, number).bind(2, teil).bind(3, daten);
        st.exec();
    }

    QString tempPrefix() const { return env.path(QStringLiteral("tmp/AuswahlwerkPicture")); }

    test::TestEnvironment env;
    test::ScriptedUi ui;
    // Must stay below ui, because members are built in the order of declaration and the session is
    // constructed with ui.
    session::ProjectSession session;
};

// Every byte value, repeated.
QByteArray allBytes(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        // Runs through 0 to 255, so zero bytes and bytes that are not valid text are included. A
        // conversion to text on the way would show up.
        bytes[i] = static_cast<char>(i % 256);
    }
    return bytes;
}

} // namespace

TEST_F(PicturesTest, roundTripKeepsEveryByte) {
    // The sizes lie around the part limit: 32000 bytes just fill one part, 32001 spill one byte
    // into a second, and 100000 give three full parts and 4000 bytes. An empty file gives a header
    // and no parts.
    const struct {
        int size;
        std::vector<qsizetype> parts;
    } cases[] = {
        {0, {}}, {1, {1}}, {32000, {32000}}, {32001, {32000, 1}}, {100000, {32000, 32000, 32000, 4000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray content = allBytes(c.size);
        const QString source = writeFile(QStringLiteral("logo.png"), content);
        ASSERT_EQ(session::BildObjektSave(session, 1, source), 0);

        // The header holds type, size and source path, such as png,32001, and then the path. The
        // path is added after arg(), so a percent sign in it cannot be taken for a placeholder.
        EXPECT_EQ(header(1), QStringLiteral("png,%1,").arg(c.size) + source);
        const std::vector<StoredRow> stored = rows(1);
        // Must stop the test on failure, since the loop below indexes the stored rows by the
        // expected count.
        ASSERT_EQ(stored.size(), c.parts.size() + 1);
        for (size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(stored[i + 1].teil, static_cast<int>(i + 1));
            EXPECT_TRUE(stored[i + 1].isBlob);
            EXPECT_EQ(stored[i + 1].size, c.parts[i]);
        }

        QString loaded;
        ASSERT_EQ(session::BildObjektLoad(session, 1, loaded), 0);
        EXPECT_TRUE(loaded.startsWith(tempPrefix())) << loaded.toStdString();
        EXPECT_TRUE(loaded.endsWith(QStringLiteral(".png"))) << loaded.toStdString();
        EXPECT_EQ(readFile(loaded), content);
        QFile::remove(loaded);
    }
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(PicturesTest, picturesOfOtherNumbersStayUntouched) {
    ASSERT_EQ(session::BildObjektSave(session, 1, writeFile(QStringLiteral("a.bmp"), "eins")), 0);
    ASSERT_EQ(session::BildObjektSave(session, 2, writeFile(QStringLiteral("b.jpg"), "zwei")), 0);
    // A path of blanks only counts as empty and deletes the picture. Number 2 must keep its two
    // rows, the header and one part.
    ASSERT_EQ(session::BildObjektSave(session, 1, QStringLiteral("   ")), 0);

    EXPECT_TRUE(rows(1).empty());
    EXPECT_EQ(rows(2).size(), 2u);
}

TEST_F(PicturesTest, blankPathDeletesAndLoadFindsNothing) {
    ASSERT_EQ(session::BildObjektSave(session, 1, writeFile(QStringLiteral("a.bmp"), allBytes(500))), 0);
    ASSERT_EQ(session::BildObjektSave(session, 1, QString()), 0);
    EXPECT_TRUE(rows(1).empty());

    QString loaded;
    EXPECT_EQ(session::BildObjektLoad(session, 1, loaded), -1);
    // A failed load still sets the path. Without a header there is no type, so the name has no
    // suffix, and no file is created under it.
    EXPECT_TRUE(loaded.startsWith(tempPrefix()));
    EXPECT_TRUE(QFileInfo(loaded).suffix().isEmpty()) << loaded.toStdString();
    EXPECT_FALSE(QFileInfo::exists(loaded));
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(PicturesTest, missingFileReportsAndLeavesNoPicture) {
    ASSERT_EQ(session::BildObjektSave(session, 1, writeFile(QStringLiteral("a.bmp"), allBytes(500))), 0);
    const QString missing = env.path(QStringLiteral("Bilder/fehlt.bmp"));

    EXPECT_EQ(session::BildObjektSave(session, 1, missing), -1);

    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].number, 53);
    EXPECT_EQ(ui.errors[0].description, QStringLiteral("Datei nicht gefunden: ") + missing);
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread mdlIO.BildObjektSave"));
    // The picture stored before is gone although the new file could not be read: the failed save
    // does not keep the old one.
    EXPECT_TRUE(rows(1).empty());
}

TEST_F(PicturesTest, legacyTextRowsLoadAsWindows1252Bytes) {
    // Bytes 0x80 to 0x9F as the old program wrote them; the five bytes the code page leaves
    // undefined appear as control characters.
    const QString high = QStringLiteral(u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ");
    QByteArray highBytes;
    // Builds the 32 bytes 0x80 to 0x9F, one for each character of the text above, in the same
    // order.
    for (int b = 0x80; b <= 0x9F; ++b) {
        highBytes.append(static_cast<char>(b));
    }
    ASSERT_EQ(high.size(), 32);
    const QString latin = QStringLiteral(u"A\u0000ä\u00A0ÿ");
    // The length is given because the second byte is zero and would otherwise end the string after
    // the A.
    const QByteArray latinBytes("A\x00\xE4\xA0\xFF", 5);

    // Without a header row the type falls back to bmp; with one it is the text before the first
    // comma. The size 37 is the sum of the 32 and 5 bytes of the two parts.
    const struct {
        QString header;
        QString expectedType;
    } cases[] = {
        {QString(), QStringLiteral(".bmp")},
        {QStringLiteral("gif,37,C:\\Bilder\\alt.gif"), QStringLiteral(".gif")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedType.toStdString());
        // Clears the rows of the previous case, so that the same part numbers can be inserted
        // again.
        session.project.db->exec("DELETE FROM BildObjekte");
        // Inserted out of order: the parts are read by their number.
        insertRow(1, 2, latin);
        insertRow(1, 1, high);
        if (!c.header.isEmpty()) {
            insertRow(1, 0, c.header);
        }

        QString loaded;
        ASSERT_EQ(session::BildObjektLoad(session, 1, loaded), 0);
        EXPECT_TRUE(loaded.endsWith(c.expectedType)) << loaded.toStdString();
        EXPECT_EQ(readFile(loaded), highBytes + latinBytes);
        QFile::remove(loaded);
    }
}

TEST_F(PicturesTest, missingTemporaryFolderIsCreated) {
    const QString folder = env.path(QStringLiteral("neu/tief"));
    // AWTEMP names the folder for the temporary files. Neither of its two levels exists yet, so
    // the load has to create both.
    qputenv("AWTEMP", folder.toUtf8());
    ASSERT_EQ(session::BildObjektSave(session, 1, writeFile(QStringLiteral("a.bmp"), "BM")), 0);

    QString loaded;
    ASSERT_EQ(session::BildObjektLoad(session, 1, loaded), 0);
    EXPECT_TRUE(loaded.startsWith(folder + QStringLiteral("/AuswahlwerkPicture"))) << loaded.toStdString();
    EXPECT_EQ(readFile(loaded), QByteArray("BM"));
}

TEST_F(PicturesTest, loadingTwiceGivesTwoFiles) {
    ASSERT_EQ(session::BildObjektSave(session, 1, writeFile(QStringLiteral("a.bmp"), "erstes")), 0);
    QString first;
    ASSERT_EQ(session::BildObjektLoad(session, 1, first), 0);
    // Replaces the picture while the first temporary file still exists. The second load must
    // choose a new name, and the first file must keep its old content.
    ASSERT_EQ(session::BildObjektSave(session, 1, writeFile(QStringLiteral("b.bmp"), "zweites")), 0);
    QString second;
    ASSERT_EQ(session::BildObjektLoad(session, 1, second), 0);

    EXPECT_NE(first, second);
    EXPECT_EQ(readFile(first), QByteArray("erstes"));
    EXPECT_EQ(readFile(second), QByteArray("zweites"));
}

TEST_F(PicturesTest, numberNotStoredGivesMinusOne) {
    QString loaded;
    EXPECT_EQ(session::BildObjektLoad(session, 7, loaded), -1);
    EXPECT_FALSE(loaded.isEmpty());
    EXPECT_TRUE(ui.errors.empty());
    // The path is set even though the load fails, but no file may be left behind under it.
    EXPECT_TRUE(QDir(env.path(QStringLiteral("tmp"))).isEmpty());
}

TEST_F(PicturesTest, withoutOpenProjectBothReport) {
    session.project.db.reset();
    QString loaded;

    // An empty path normally just deletes and returns 0, yet without a database even this must
    // fail and be reported.
    EXPECT_EQ(session::BildObjektSave(session, 1, QString()), -1);
    EXPECT_EQ(session::BildObjektLoad(session, 1, loaded), -1);

    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread mdlIO.BildObjektSave"));
    EXPECT_EQ(ui.errors[1].location, QStringLiteral("*Thread mdlIO.BildObjektLoad"));
}
