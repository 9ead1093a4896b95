/*
 * Checks how the program registers itself for project files on a Linux desktop: a desktop entry, a
 * MIME package and the default application in mimeapps.list. The first group of tests runs the
 * whole registration inside the home folder of the test environment and compares the files it
 * leaves, including a second run, foreign entries and a folder that cannot be created. The
 * parameterized tests below try the two text functions on their own, one quoting the Exec line and
 * the other editing mimeapps.list.
 */
#include "app/FileAssociation.h"

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "session/ProjectSession.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <string>

namespace {

namespace fa = aw::app::FileAssociation;

// A file that cannot be opened gives a marker instead of an empty string, so a comparison shows
// whether it was missing or merely empty.
QString readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("<missing>");
    }
    return QString::fromUtf8(file.readAll());
}

// QFile creates no folders, so the parent folder has to exist already. A failed ASSERT leaves only
// this helper; the calling test goes on.
void writeAll(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// The session is built from ui and therefore declared after it; members are destroyed in reverse
// order, so ui outlives the session.
class FileAssociationTest : public ::testing::Test {
protected:
    aw::test::TestEnvironment env;
    aw::test::ScriptedUi ui;
    aw::session::ProjectSession session{ui};

    // The three paths lie below the test's own home folder, which keeps the real desktop settings
    // of whoever runs the tests untouched.
    QString desktopFile() const {
        return env.path(QStringLiteral("home/.local/share/applications/auswahlwerk.desktop"));
    }
    QString mimePackage() const {
        return env.path(QStringLiteral("home/.local/share/mime/packages/auswahlwerk.xml"));
    }
    QString mimeApps() const { return env.path(QStringLiteral("home/.config/mimeapps.list")); }
};

TEST_F(FileAssociationTest, writesDesktopEntryMimeTypeAndDefaultApplication) {
    ASSERT_EQ(aw::app::CreateFileAssociation(session, QStringLiteral("/opt/auswahlwerk/bin/auswahlwerk")), 0);
    EXPECT_TRUE(ui.errors.empty());

    // Compared as a whole, so an additional or reordered key fails too. Only the icon's folder is
    // inserted, as it depends on where the shared files lie.
    EXPECT_EQ(readAll(desktopFile()),
              QStringLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Auswahlwerk\n"
                             "Comment=Software und Anbieter mit Checklisten auswählen\n"
                             "Exec=\"/opt/auswahlwerk/bin/auswahlwerk\" %f\n"
                             "Icon=") +
                  aw::test::TestEnvironment::shareFolder() +
                  QStringLiteral("/icons/auswahlwerk-256.png\n"
                                 "MimeType=application/x-auswahlwerk-project;\n"
                                 "Terminal=false\n"
                                 "Categories=Office;\n"));

    // Only the parts that tie the type to *.awx are checked; the rest of the XML may change
    // freely.
    const QString xml = readAll(mimePackage());
    EXPECT_TRUE(xml.contains(QStringLiteral("<mime-type type=\"application/x-auswahlwerk-project\">")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<comment>Auswahlwerk Projekt</comment>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<glob pattern=\"*.awx\"/>")));

    // There was no such file before, so the section header has to be created together with the
    // entry.
    EXPECT_EQ(
        readAll(mimeApps()),
        QStringLiteral("[Default Applications]\napplication/x-auswahlwerk-project=auswahlwerk.desktop\n"));

    // Where the desktop's tool is installed, it must have accepted the type.
    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
        // The tool compiles the packages into globs2, so finding the pattern there shows that it
        // could read the XML.
        EXPECT_TRUE(readAll(env.path(QStringLiteral("home/.local/share/mime/globs2")))
                        .contains(QStringLiteral("application/x-auswahlwerk-project:*.awx")));
    }
}

TEST_F(FileAssociationTest, runningTwiceLeavesTheSameFiles) {
    const QString program = QStringLiteral("/opt/mein programm/auswahlwerk");
    ASSERT_EQ(aw::app::CreateFileAssociation(session, program), 0);
    // The state after the first run is the reference; the second run may neither append nor
    // rearrange anything.
    const QString desktop = readAll(desktopFile());
    const QString mime = readAll(mimePackage());
    const QString apps = readAll(mimeApps());

    ASSERT_EQ(aw::app::CreateFileAssociation(session, program), 0);
    EXPECT_EQ(readAll(desktopFile()), desktop);
    EXPECT_EQ(readAll(mimePackage()), mime);
    EXPECT_EQ(readAll(mimeApps()), apps);
    EXPECT_EQ(apps.count(QStringLiteral("application/x-auswahlwerk-project=")), 1);
    // The line breaks on both sides make this a match of the complete Exec line, with the blank in
    // the path kept inside the quotes.
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nExec=\"/opt/mein programm/auswahlwerk\" %f\n")));
}

TEST_F(FileAssociationTest, keepsOtherEntriesOfMimeAppsList) {
    // The project type already points to another program here. Its line has to be replaced where
    // it stands, with the sections before and after it and the entry above it unchanged.
    writeAll(mimeApps(), QStringLiteral("[Added Associations]\n"
                                        "application/pdf=okular.desktop;\n"
                                        "\n"
                                        "[Default Applications]\n"
                                        "text/plain=kate.desktop\n"
                                        "application/x-auswahlwerk-project=alt.desktop\n"
                                        "\n"
                                        "[Removed Associations]\n"
                                        "image/png=gimp.desktop;\n"));
    ASSERT_EQ(aw::app::CreateFileAssociation(session, QStringLiteral("/usr/bin/auswahlwerk")), 0);

    EXPECT_EQ(readAll(mimeApps()), QStringLiteral("[Added Associations]\n"
                                                  "application/pdf=okular.desktop;\n"
                                                  "\n"
                                                  "[Default Applications]\n"
                                                  "text/plain=kate.desktop\n"
                                                  "application/x-auswahlwerk-project=auswahlwerk.desktop\n"
                                                  "\n"
                                                  "[Removed Associations]\n"
                                                  "image/png=gimp.desktop;\n"));
}

TEST_F(FileAssociationTest, unwritableFolderIsReportedAndStopsTheRegistration) {
    // A file where the folder belongs cannot be replaced by a folder, whoever runs the test.
    writeAll(env.path(QStringLiteral("home/.local/share/applications")), QStringLiteral("kein Ordner"));

    // The desktop entry is written first. Its failure gives -1 and a single reported error, and
    // the checks below confirm that neither of the other two files was begun.
    EXPECT_EQ(aw::app::CreateFileAssociation(session, QStringLiteral("/usr/bin/auswahlwerk")), -1);
    ASSERT_EQ(ui.errors.size(), 1U);
    EXPECT_EQ(ui.errors.front().location, QStringLiteral("*Thread mdlFileAssociation.CreateFileAssociation"));
    EXPECT_FALSE(QFile::exists(mimePackage()));
    EXPECT_FALSE(QFile::exists(mimeApps()));
}

struct ExecCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    const char* program;
    const char* exec;
};

class ExecLine : public ::testing::TestWithParam<ExecCase> {};

TEST_P(ExecLine, quotesTheProgramPath) {
    EXPECT_EQ(fa::execLine(QString::fromUtf8(GetParam().program)), QString::fromUtf8(GetParam().exec));
}

// Two rules of desktop entries act one after the other. Inside the quotes a backslash goes before
// ", $, ` and the backslash itself; then each backslash is doubled as in any string value. So $
// ends up with two backslashes before it, and a single backslash becomes four. A percent sign is
// doubled because a single one would begin a field code like %f.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExecLine,
    ::testing::Values(
        ExecCase{"plain", "/usr/bin/auswahlwerk", R"("/usr/bin/auswahlwerk" %f)"},
        ExecCase{"blanks", "/opt/mein programm/auswahlwerk", R"("/opt/mein programm/auswahlwerk" %f)"},
        ExecCase{"shellCharacters", "/opt/a\"b/$HOME/`x`/aw", R"("/opt/a\\"b/\\$HOME/\\`x\\`/aw" %f)"},
        ExecCase{"backslash", "/opt/back\\slash/aw", R"("/opt/back\\\\slash/aw" %f)"},
        ExecCase{"percent", "/opt/100%/aw", R"("/opt/100%%/aw" %f)"}),
    [](const ::testing::TestParamInfo<ExecCase>& info) { return std::string(info.param.name); });

struct MimeAppsCase {
    const char* name;
    const char* before;
    const char* after;
};

class MimeAppsEdit : public ::testing::TestWithParam<MimeAppsCase> {};

// The function maps text to text, so these cases need neither files nor a session.
TEST_P(MimeAppsEdit, setsOnlyTheProjectTypeLine) {
    EXPECT_EQ(fa::withDefaultApplication(QString::fromUtf8(GetParam().before)),
              QString::fromUtf8(GetParam().after));
}

// The cases fix where the entry goes. A missing section is appended after a blank line, even if
// the text did not end with a line break. In an existing section the entry follows the last one,
// before the blank line that separates the next section. Two old lines, one with blanks around the
// equals sign, shrink to one.
INSTANTIATE_TEST_SUITE_P(
    Files, MimeAppsEdit,
    ::testing::Values(
        MimeAppsCase{"empty", "",
                     "[Default Applications]\napplication/x-auswahlwerk-project=auswahlwerk.desktop\n"},
        MimeAppsCase{"otherSectionOnly", "[Added Associations]\ntext/plain=kate.desktop;",
                     "[Added Associations]\ntext/plain=kate.desktop;\n\n"
                     "[Default Applications]\napplication/x-auswahlwerk-project=auswahlwerk.desktop\n"},
        MimeAppsCase{
            "appendedAfterLastEntryOfSection",
            "# eigene Einstellungen\n[Default Applications]\ntext/plain=kate.desktop\n\n[Other]\nx=y\n",
            "# eigene Einstellungen\n[Default Applications]\ntext/plain=kate.desktop\n"
            "application/x-auswahlwerk-project=auswahlwerk.desktop\n\n[Other]\nx=y\n"},
        MimeAppsCase{"duplicatesMerged",
                     "[Default Applications]\napplication/x-auswahlwerk-project = a.desktop\n"
                     "application/x-auswahlwerk-project=b.desktop\n",
                     "[Default Applications]\napplication/x-auswahlwerk-project=auswahlwerk.desktop\n"}),
    [](const ::testing::TestParamInfo<MimeAppsCase>& info) { return std::string(info.param.name); });

} // namespace
