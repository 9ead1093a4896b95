#pragma once

#include <QString>

namespace aw::app {

// The folders the program keeps its files in. Each can be moved by an environment variable, so
// that tests and portable installations never touch the real home folders:
// AUSWAHLWERK_DOCUMENTS_DIR (folder 5, the user's documents), AUSWAHLWERK_DATA_DIR (folder 35, the
// application data folder), AUSWAHLWERK_SHARE_DIR (the installation data).
namespace SystemFolders {

inline constexpr int Documents = 5;
inline constexpr int CommonAppData = 35;

// The folder's path without trailing separator, or empty when the system does not know it.
QString folder(int number);
// The installation data folder: ../share/auswahlwerk beside the executable's folder.
QString shareFolder();
// The temporary folder: AWTEMP, TEMP, TMP, else the system's; created when missing. Ends in "/".
QString tempFolder();

// The program's own subfolder "Auswahlwerk" below the documents folder.
QString projectFolder();
QString parameterDatabasePath();
QString templatePath();

inline constexpr const char* TemplateName = "AuswahlwerkVorlage.awx";
inline constexpr const char* ParameterDatabaseName = "Auswahlwerk.par";

} // namespace SystemFolders

} // namespace aw::app
