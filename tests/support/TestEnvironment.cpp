/*
 * Redirects the environment variables for home, data and temporary folders into a QTemporaryDir
 * and copies installation files there on request. The constructor has to run before any code looks
 * up a folder; AppFixture ensures this by declaring the environment ahead of its session. The
 * destructor removes the same variables again.
 */
#include "TestEnvironment.h"

#include "base/SystemFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace aw::test {

namespace {
// Has to name each variable the constructor sets; one missing here would stay set after the test
// and point to a deleted folder.
const char* const variables[] = {"HOME",
                                 "XDG_DATA_HOME",
                                 "XDG_CONFIG_HOME",
                                 "XDG_CACHE_HOME",
                                 "AUSWAHLWERK_DOCUMENTS_DIR",
                                 "AUSWAHLWERK_DATA_DIR",
                                 "AUSWAHLWERK_SHARE_DIR",
                                 "AWTEMP",
                                 "XDG_RUNTIME_DIR"};
}

TestEnvironment::TestEnvironment() {
    const QString r = m_dir.path();
    QDir(r).mkpath(QStringLiteral("home/.local/share"));
    QDir(r).mkpath(QStringLiteral("home/.config"));
    QDir(r).mkpath(QStringLiteral("Dokumente"));
    QDir(r).mkpath(QStringLiteral("Daten"));
    QDir(r).mkpath(QStringLiteral("tmp"));
    qputenv("HOME", (r + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_DATA_HOME", (r + QStringLiteral("/home/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (r + QStringLiteral("/home/.config")).toUtf8());
    // Only the path is announced; unlike the other folders, .cache is not created here.
    qputenv("XDG_CACHE_HOME", (r + QStringLiteral("/home/.cache")).toUtf8());
    qputenv("AUSWAHLWERK_DOCUMENTS_DIR", documentsFolder().toUtf8());
    qputenv("AUSWAHLWERK_DATA_DIR", dataFolder().toUtf8());
    qputenv("AUSWAHLWERK_SHARE_DIR", shareFolder().toUtf8());
    qputenv("AWTEMP", (r + QStringLiteral("/tmp")).toUtf8());
    QDir(r).mkpath(QStringLiteral("runtime"));
    // The XDG base directory specification asks for a runtime folder that its owner alone can
    // access, which is mode 0700.
    QFile::setPermissions(r + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (r + QStringLiteral("/runtime")).toUtf8());
}

TestEnvironment::~TestEnvironment() {
    for (const char* v : variables) {
        qunsetenv(v);
    }
}

QString TestEnvironment::documentsFolder() const {
    return m_dir.path() + QStringLiteral("/Dokumente");
}

QString TestEnvironment::dataFolder() const {
    return m_dir.path() + QStringLiteral("/Daten");
}

QString TestEnvironment::shareFolder() {
    // AW_TEST_SHARE_DIR has to be defined as a string literal at build time, as QStringLiteral
    // accepts nothing else.
    return QStringLiteral(AW_TEST_SHARE_DIR);
}

QString TestEnvironment::makeProject(const QString& relativePath) const {
    const QString target = path(relativePath);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy does not overwrite, so a file left from an earlier call has to go first.
    QFile::remove(target);
    QFile::copy(shareFolder() + QStringLiteral("/AuswahlwerkVorlage.awx"), target);
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return target;
}

QString TestEnvironment::installParameterDatabase() const {
    // The target comes from the program's own folder lookup, not from a path built here, so file
    // and program agree on the place.
    const QString target = base::SystemFolders::parameterDatabasePath();
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    QFile::copy(shareFolder() + QStringLiteral("/Auswahlwerk.par"), target);
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return target;
}

} // namespace aw::test
