/*
 * Registers the program for its project files in the current user's folders, following the
 * freedesktop conventions. The functions in the FileAssociation namespace that build texts touch
 * no user files; the helpers above them read, write and start tools, and throw Error when a folder
 * or file fails. CreateFileAssociation joins both: it writes the desktop entry, the MIME package
 * and the default in mimeapps.list, then has the desktop's caches rebuilt.
 */
#include "app/FileAssociation.h"

#include "base/Error.h"
#include "base/Guard.h"
#include "base/SystemFolders.h"
#include "desktop/Icons.h"
#include "session/ProjectSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace aw::app {

namespace {

// Applies to each wait separately: start, finish and the end after a kill can together block the
// caller for up to 90 seconds.
constexpr int ToolTimeoutMs = 30000;
constexpr QLatin1String DefaultSection("[Default Applications]");

// An empty sub gives the base folder itself. mkpath creates missing parents and also succeeds when
// the folder already exists.
QString writableFolder(QStandardPaths::StandardLocation location, const QString& sub) {
    const QString base = QStandardPaths::writableLocation(location);
    if (base.isEmpty()) {
        throw Error(errnum::PathFileAccess,
                    QCoreApplication::translate("FileAssociation",
                                                "Der Benutzerordner für Programmdaten ist unbekannt."));
    }
    const QString path = sub.isEmpty() ? base : base + QLatin1Char('/') + sub;
    if (!QDir().mkpath(path)) {
        throw Error(
            errnum::PathFileAccess,
            QCoreApplication::translate("FileAssociation", "Der Ordner \"%1\" kann nicht angelegt werden.")
                .arg(QDir::toNativeSeparators(path)));
    }
    return path;
}

// QSaveFile collects the text in a temporary file and replaces the target only in commit(), so a
// failed write leaves the previous content in place.
void writeFile(const QString& path, const QString& text) {
    // Write through a link to the file it points at, so that a linked mimeapps.list stays linked.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The canonical path is empty when the file does not exist yet; then the given path is used.
    QSaveFile file(canonical.isEmpty() ? path : canonical);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        throw Error(errnum::PathFileAccess,
                    QCoreApplication::translate("FileAssociation",
                                                "Die Datei \"%1\" kann nicht geschrieben werden (%2).")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

// A missing file is a normal case and gives empty text. An unreadable one must throw: treated as
// empty, the user's mimeapps.list would be overwritten with nothing but the new entry.
QString readFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(
            errnum::PathFileAccess,
            QCoreApplication::translate("FileAssociation", "Die Datei \"%1\" kann nicht gelesen werden (%2).")
                .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return QString::fromUtf8(file.readAll());
}

// The desktop's caches are a convenience: without the tools the files are still read on the next
// login, so a missing or failing tool is not an error.
void runIfPresent(const QString& program, const QString& argument) {
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty()) {
        return;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(executable, {argument});
    // If the start fails there is nothing to stop. After a kill the second wait lets the process
    // end before the QProcess object is destroyed.
    if (process.waitForStarted(ToolTimeoutMs) && !process.waitForFinished(ToolTimeoutMs)) {
        process.kill();
        process.waitForFinished(ToolTimeoutMs);
    }
}

// Compares the whole key left of the first equals sign, so blanks around it do not matter, while a
// commented-out line does not match because its key starts with #. Lines without an equals sign or
// without a key give -1 or 0 and are refused.
bool isDefaultEntryLine(const QString& line) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals > 0 && line.left(equals).trimmed() == QLatin1String(FileAssociation::MimeType);
}

bool isSectionLine(const QString& trimmedLine) {
    return trimmedLine.startsWith(QLatin1Char('['));
}

} // namespace

namespace FileAssociation {

// Looks in the parent of the program's share folder: for /usr/share/auswahlwerk that is
// /usr/share. Both files must be there, since the desktop entry alone does not define the file
// type.
bool installedSystemWide() {
    const QString share = QDir::cleanPath(base::SystemFolders::shareFolder() + QStringLiteral("/.."));
    return QFileInfo::exists(share + QStringLiteral("/applications/") +
                             QLatin1String(InstalledDesktopFileName)) &&
           QFileInfo::exists(share + QStringLiteral("/mime/packages/de.auswahlwerk.Auswahlwerk.xml"));
}

// Example: /opt/a$b becomes /opt/a\$b in the first pass and /opt/a\\$b in the second. A backslash
// in the path itself ends up as four.
QString execLine(const QString& programPath) {
    // Inside the double quotes ", `, $ and \ are escaped with a backslash; then the string rules of
    // the key file apply (a backslash doubled again, control characters escaped), and a percent
    // sign, which would start a field code, is doubled.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    // This pass has to run over the result of the first, because the backslashes added there must
    // be doubled too.
    QString value;
    for (const QChar c : quoted) {
        if (c == QLatin1Char('\\')) {
            value += QStringLiteral("\\\\");
        } else if (c == QLatin1Char('\n')) {
            value += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\t')) {
            value += QStringLiteral("\\t");
        } else if (c == QLatin1Char('\r')) {
            value += QStringLiteral("\\r");
        } else if (c == QLatin1Char('%')) {
            value += QStringLiteral("%%");
        } else {
            value += c;
        }
    }
    // The field code stands outside the quotes, where the desktop replaces it with the path of the
    // one file to open.
    return QLatin1Char('"') + value + QStringLiteral("\" %f");
}

// The three values go into a single arg() call on purpose. Chained calls would search the inserted
// program path again, and a %2 in a folder name would be replaced by the MIME type.
QString desktopEntry(const QString& programPath) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Auswahlwerk\n"
                          "Comment=Software und Anbieter mit Checklisten auswählen\n"
                          "Exec=%1\n"
                          "Icon=%3\n"
                          "MimeType=%2;\n"
                          "Terminal=false\n"
                          "Categories=Office;\n")
        .arg(execLine(programPath), QLatin1String(MimeType),
             desktop::iconPath(QStringLiteral("auswahlwerk-256")));
}

// The type name comes from the same constant as in the desktop entry and in mimeapps.list; the
// three only work together while they agree.
QString mimePackage() {
    // The project file is an SQLite database; naming the parent type lets the file name decide.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>Auswahlwerk Projekt</comment>\n"
                          "    <sub-class-of type=\"application/vnd.sqlite3\"/>\n"
                          "    <glob pattern=\"*.awx\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(QLatin1String(MimeType));
}

// Returns the text with exactly one entry for the type in the first default section; other
// sections stay as they are. Empty input gives just the section and the entry. The result ends
// with a newline, and applying the function to its own result changes nothing.
QString withDefaultApplication(const QString& mimeAppsList) {
    const QString entry = QLatin1String(MimeType) + QLatin1Char('=') + QLatin1String(DesktopFileName);
    QStringList lines;
    if (!mimeAppsList.isEmpty()) {
        lines = mimeAppsList.split(QLatin1Char('\n'));
        // Splitting leaves an empty piece after a final newline. Kept, it would add a blank line
        // to the file on every run, as a newline is appended on return.
        if (mimeAppsList.endsWith(QLatin1Char('\n'))) {
            lines.removeLast();
        }
    }

    qsizetype section = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed() == DefaultSection) {
            section = i;
            break;
        }
    }

    if (section < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) {
            lines << QString();
        }
        lines << QString(DefaultSection) << entry;
        return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }

    bool placed = false;
    // Starts at the header, so in an empty section the entry lands directly below it. With the
    // header at 0, an entry at 1, a blank line at 2 and the next section at 3, it stays 1 and the
    // new entry goes in at 2, before the blank line.
    qsizetype lastContent = section;
    // The index advances at the end of the body only, because after a removal the next line has
    // moved to the same position.
    for (qsizetype i = section + 1; i < lines.size();) {
        const QString trimmed = lines.at(i).trimmed();
        if (isSectionLine(trimmed)) {
            break;
        }
        // The first match is overwritten where it stands; later ones are removed so that no second
        // default for the type remains.
        if (isDefaultEntryLine(trimmed)) {
            if (placed) {
                lines.removeAt(i);
                continue;
            }
            lines[i] = entry;
            placed = true;
        }
        if (!trimmed.isEmpty()) {
            lastContent = i;
        }
        ++i;
    }
    if (!placed) {
        lines.insert(lastContent + 1, entry);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace FileAssociation

// The files come first because the tools at the end read them. An error in one step skips the
// following ones, but files already written stay.
int CreateFileAssociation(session::ProjectSession& session, const QString& programPath) {
    return base::guarded(session.errors, "mdlFileAssociation.CreateFileAssociation", [&] {
        const QString applications =
            writableFolder(QStandardPaths::GenericDataLocation, QStringLiteral("applications"));
        writeFile(applications + QLatin1Char('/') + QLatin1String(FileAssociation::DesktopFileName),
                  FileAssociation::desktopEntry(programPath));

        const QString packages =
            writableFolder(QStandardPaths::GenericDataLocation, QStringLiteral("mime/packages"));
        writeFile(packages + QLatin1Char('/') + QLatin1String(FileAssociation::MimePackageFileName),
                  FileAssociation::mimePackage());

        const QString config = writableFolder(QStandardPaths::GenericConfigLocation, QString());
        const QString mimeApps = config + QStringLiteral("/mimeapps.list");
        writeFile(mimeApps, FileAssociation::withDefaultApplication(readFile(mimeApps)));

        // No check for an empty path is needed here: writableFolder has already thrown above if
        // this location is unknown.
        const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // The tool expects the mime folder itself, not the packages folder below it.
        runIfPresent(QStringLiteral("update-mime-database"), dataHome + QStringLiteral("/mime"));
        runIfPresent(QStringLiteral("update-desktop-database"), applications);
    });
}

} // namespace aw::app
