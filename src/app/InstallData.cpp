/*
 * Copies the parameter database and the template project from the installation data to their
 * places for the user, leaving files that already exist untouched. Both copies are attempted
 * independently, and the result tells which of them were made and the first error.
 */
#include "app/InstallData.h"

#include "base/SystemFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace aw::app {

namespace {

// Copies source to target when target is missing; true when it was copied.
bool putInPlace(const QString& source, const QString& target, QString& error) {
    // An existing target also returns false, so only a filled error tells a failure from nothing
    // to do.
    if (QFileInfo::exists(target)) {
        return false;
    }
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target)) {
        error = QCoreApplication::translate("InstallData", "Die Datei %1 kann nicht nach %2 kopiert werden.")
                    .arg(source, target);
        return false;
    }
    // QFile::copy carries over the source's permissions, and installed files are often read-only;
    // the user must be able to write to the copy.
    QFile::setPermissions(target,
                          QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    return true;
}

} // namespace

InstallResult installMissingData(const QString& shareFolder) {
    InstallResult result;
    result.parameterDatabaseInstalled =
        putInPlace(shareFolder + QLatin1Char('/') + QLatin1String(base::SystemFolders::ParameterDatabaseName),
                   base::SystemFolders::parameterDatabasePath(), result.error);
    // Kept apart so that a failure of the template does not overwrite the message about the
    // parameter database, which takes precedence.
    QString templateError;
    result.templateInstalled =
        putInPlace(shareFolder + QLatin1Char('/') + QLatin1String(base::SystemFolders::TemplateName),
                   base::SystemFolders::templatePath(), templateError);
    if (result.error.isEmpty()) {
        result.error = templateError;
    }
    return result;
}

} // namespace aw::app
