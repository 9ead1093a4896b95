/*
 * Works out the folders and files the program uses. For each base folder an environment variable
 * wins when it is set and not empty, else a Qt location steps in; nothing is cached, so each call
 * reads the variables again. The project, template and parameter database paths are built on
 * folder(), so they move together with their base folder.
 */
#include "base/SystemFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace aw::base::SystemFolders {

namespace {

QString withoutTrailingSeparator(QString path) {
    // A lone separator stays, so the root "/" does not become an empty path; "/data//" becomes
    // "/data".
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))) {
        path.chop(1);
    }
    return path;
}

} // namespace

QString folder(int number) {
    QString path;
    switch (number) {
    case Documents:
        path = qEnvironmentVariable("AUSWAHLWERK_DOCUMENTS_DIR");
        if (path.isEmpty()) {
            path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        }
        break;
    case CommonAppData:
        path = qEnvironmentVariable("AUSWAHLWERK_DATA_DIR");
        if (path.isEmpty()) {
            path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        }
        break;
    default:
        break;
    }
    return withoutTrailingSeparator(path);
}

QString shareFolder() {
    QString path = qEnvironmentVariable("AUSWAHLWERK_SHARE_DIR");
    if (path.isEmpty()) {
        const QString exeDir =
            QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
        // cleanPath resolves the "..", so an executable in /opt/aw/bin gives
        // /opt/aw/share/auswahlwerk.
        path = QDir::cleanPath(exeDir + QStringLiteral("/../share/auswahlwerk"));
    }
    return withoutTrailingSeparator(path);
}

QString tempFolder() {
    QString path;
    for (const char* name : {"AWTEMP", "TEMP", "TMP"}) {
        // Trimming makes a variable of blanks count as unset, so the next name is tried.
        path = qEnvironmentVariable(name).trimmed();
        if (!path.isEmpty()) {
            break;
        }
    }
    if (path.isEmpty()) {
        path = QDir::tempPath();
    }
    if (!path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
    }
    QDir().mkpath(path);
    return path;
}

QString projectFolder() {
    return folder(Documents) + QStringLiteral("/Auswahlwerk");
}

QString parameterDatabasePath() {
    return folder(CommonAppData) + QStringLiteral("/Auswahlwerk/") + QLatin1String(ParameterDatabaseName);
}

QString templatePath() {
    return projectFolder() + QLatin1Char('/') + QLatin1String(TemplateName);
}

} // namespace aw::base::SystemFolders
