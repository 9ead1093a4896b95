/*
 * Opens web addresses, files and folders with the desktop's programs and turns failures into
 * messages. openDocument first tries the target as a web address; anything else becomes a local
 * path that is checked for existence and access, then for a registered program, before the desktop
 * is asked to open it. The steps pass on a result code, and the code alone decides whether a
 * message appears. Whether a program exists is found by running xdg-mime, which blocks the caller
 * while it waits.
 */
#include "desktop/ShellOpen.h"

#include "session/ProjectSession.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace aw::desktop {

namespace {

// xdg-mime reads a few small files; a desktop that takes longer than this has no answer for us.
constexpr int lookupWaitMs = 3000;

// None is a definite answer that no program is registered. Unknown means that the question could
// not be answered, and must not be treated as a no.
enum class Lookup { None, Found, Unknown };

// Blocks for up to lookupWaitMs while the process starts and as long again while it runs. A failed
// start, a timeout, a crash and an exit code other than 0 all count as Unknown.
Lookup queryDefault(const QString& mimeType) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!process.waitForStarted(lookupWaitMs)) {
        return Lookup::Unknown;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(lookupWaitMs)) {
        process.kill();
        // Waits for the killed process to end before the QProcess object is destroyed.
        process.waitForFinished();
        return Lookup::Unknown;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return Lookup::Unknown;
    }
    return process.readAllStandardOutput().trimmed().isEmpty() ? Lookup::None : Lookup::Found;
}

// A web address as the desktop's browser or mail program takes it; empty for anything else.
QString webAddress(const QString& target) {
    static const QRegularExpression scheme(QStringLiteral("^(https?://|ftp://|mailto:)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString t = target.trimmed();
    const QRegularExpressionMatch match = scheme.match(t);
    if (match.hasMatch()) {
        return match.captured(1).toLower() + t.mid(match.capturedLength(1));
    }
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        return QStringLiteral("http://") + t;
    }
    return {};
}

QString localPath(const QString& target) {
    QString path = target.trimmed();
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(path);
        if (url.isLocalFile()) {
            path = url.toLocalFile();
        }
    }
    // Links written on Windows use backslashes; a file name with a real backslash still wins.
    if (path.contains(QLatin1Char('\\')) && !QFileInfo::exists(path)) {
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    return path;
}

bool defaultProgramLookup(const QString& filePath) {
    return desktopHasProgramFor(QMimeDatabase().mimeTypeForFile(filePath).name());
}

int openLocal(session::ProjectSession& session, const QString& path, const ProgramLookup& hasProgram) {
    const int checked = checkLocalDocument(path);
    if (checked != ShellResult::Opened) {
        return checked;
    }
    const QFileInfo info(path);
    // Folders skip the program lookup, and the desktop is asked to open them directly.
    if (info.isFile() && !hasProgram(info.absoluteFilePath())) {
        return ShellResult::NoProgram;
    }
    return session.ui.openExternal(info.absoluteFilePath()) ? ShellResult::Opened : ShellResult::NoProgram;
}

} // namespace

int checkLocalDocument(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        // For a missing "/a/b.txt" the result is 2 when the folder "/a" exists and 3 when it does
        // not.
        return QFileInfo(info.absolutePath()).isDir() ? ShellResult::FileNotFound : ShellResult::PathNotFound;
    }
    // A folder also needs the execute permission, without which its entries cannot be reached.
    if (!info.isReadable() || (info.isDir() && !info.isExecutable())) {
        return ShellResult::AccessDenied;
    }
    return ShellResult::Opened;
}

QString openFailureText(int code, const QString& target) {
    const QString text = shellResultText(code);
    if (code == ShellResult::Opened || text.isEmpty()) {
        return {};
    }
    // Both values go into a single arg call, so a "%1" or "%2" inside the target is not replaced
    // again.
    return QCoreApplication::translate("ShellOpen", "Fehler - %1: %2").arg(text, target);
}

void reportOpenFailure(session::ProjectSession& session, int code, const QString& target) {
    const QString text = openFailureText(code, target);
    if (!text.isEmpty()) {
        session.ui.message(text, base::MessageIcon::Critical);
    }
}

// Knows more codes than openDocument produces, which are 0, 2, 3, 5 and 31.
QString shellResultText(int code) {
    switch (code) {
    case 2:
        return QCoreApplication::translate("ShellOpen", "Datei nicht gefunden");
    case 3:
        return QCoreApplication::translate("ShellOpen", "Pfad nicht gefunden");
    case 5:
        return QCoreApplication::translate("ShellOpen", "Zugriff verweigert");
    case 11:
        return QCoreApplication::translate("ShellOpen", "Ungültige exe-Datei");
    case 27:
        return QCoreApplication::translate("ShellOpen", "The file name association is incomplete or invalid");
    case 28:
        return QCoreApplication::translate(
            "ShellOpen", "The DDE transaction could not be completed because the request timed out");
    case 29:
        return QCoreApplication::translate("ShellOpen", "The DDE transaction failed");
    case 30:
        return QCoreApplication::translate(
            "ShellOpen",
            "The DDE transaction could not be completed because other DDE transactions were being processed");
    case 31:
        return QCoreApplication::translate(
            "ShellOpen",
            "Es gibt kein Programm, welches diesem Dateityp zugeordnet wurde. Bitte installieren "
            "Sie die entsprechende Anwendung oder weisen Sie ihr den Dateityp zu");
    case 32:
        return QCoreApplication::translate("ShellOpen", "The specified dynamic-link library was not found");
    case -1:
        return QCoreApplication::translate("ShellOpen",
                                           "There was not enough memory to complete the operation");
    default:
        return {};
    }
}

bool desktopHasProgramFor(const QString& mimeType) {
    QStringList types{mimeType};
    // Programs are often registered for a parent type only (text/plain for source files). Every
    // type descends from application/octet-stream, whose program says nothing about the file.
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    // For a name the MIME database does not know, only the name itself is asked about.
    if (type.isValid()) {
        for (const QString& parent : type.allAncestors()) {
            if (parent != QLatin1String("application/octet-stream")) {
                types << parent;
            }
        }
    }
    bool unknown = false;
    for (const QString& t : types) {
        switch (queryDefault(t)) {
        // The type itself is asked first, then its ancestors, and the first hit ends the search,
        // so at most one process runs per type.
        case Lookup::Found:
            return true;
        case Lookup::Unknown:
            unknown = true;
            break;
        case Lookup::None:
            break;
        }
        // Without xdg-mime every further question gives the same non-answer.
        if (unknown) {
            break;
        }
    }
    // Reached only without a hit: false when every type was answered with no program, true when a
    // lookup failed, so that openLocal still lets the desktop try.
    return unknown;
}

int openDocument(session::ProjectSession& session, const QString& target, bool maximised) {
    return openDocument(session, target, maximised, defaultProgramLookup);
}

int openDocument(session::ProjectSession& session, const QString& target, bool maximised,
                 const ProgramLookup& hasProgram) {
    // The desktop's programs choose their own window size.
    Q_UNUSED(maximised);
    session.progress.WaitDoIt(100);
    session.progress.WaitProgress(100);

    int result = ShellResult::Opened;
    const QString url = webAddress(target);
    if (!url.isEmpty()) {
        result = session.ui.openExternal(url) ? ShellResult::Opened : ShellResult::NoProgram;
    } else {
        result = openLocal(session, localPath(target), hasProgram);
    }

    // Hidden before the message, which would otherwise appear while the progress window still
    // stands at 100 %.
    session.progress.hide();
    reportOpenFailure(session, result, target);
    return result;
}

} // namespace aw::desktop
