#pragma once

#include <QString>

namespace aw::app {

// Puts the installation data in place for the user: the parameter database in the data folder's
// "Auswahlwerk" subfolder and the template project in the documents folder's "Auswahlwerk"
// subfolder, each only when missing. Existing files are never replaced.
struct InstallResult {
    bool parameterDatabaseInstalled = false; // true on the first start
    bool templateInstalled = false;
    QString error; // German text when a file could not be put in place
};

InstallResult installMissingData(const QString& shareFolder);

} // namespace aw::app
