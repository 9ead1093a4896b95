/*
 * Turns an engine result code into an aw::Error with a German text. The overload for exceptions
 * picks the most detailed code available and passes it to the other one, which does the mapping.
 * The path is optional: the texts about the file name it, and without one a read-only error counts
 * as a failed write rather than a failed opening.
 */
#include "store/EngineError.h"

#include <QCoreApplication>

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace aw::store {

aw::Error engineError(int code, const char* message, const QString& path) {
    const QString detail = QString::fromUtf8(message ? message : "");
    // Extended codes keep the primary code in their low byte: SQLITE_CONSTRAINT_FOREIGNKEY is 787,
    // and 787 & 0xff gives 19, SQLITE_CONSTRAINT.
    const int primary = code & 0xff;
    // The space before the name is part of the inserted text, so the sentence has no gap when
    // there is no path.
    const QString file = path.isEmpty() ? QString() : QStringLiteral(" '%1'").arg(path);
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {errnum::DbInUse,
                QCoreApplication::translate("EngineError",
                                            "Die Datei%1 wird bereits von einem anderen Programm verwendet.")
                    .arg(file)};
    case SQLITE_READONLY:
        if (path.isEmpty()) {
            // A write to an open file that the system no longer lets the program change.
            return {errnum::DbNoPermission,
                    QCoreApplication::translate(
                        "EngineError",
                        "Die Datei ist schreibgeschützt. Die Änderungen wurden nicht gespeichert.")};
        }
        [[fallthrough]];
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
        return {errnum::DbNoPermission,
                QCoreApplication::translate(
                    "EngineError",
                    "Die Datei%1 kann nicht geöffnet werden: keine Berechtigung oder schreibgeschützt.")
                    .arg(file)};
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return {errnum::NotADatabase,
                QCoreApplication::translate("EngineError",
                                            "Die Datei%1 ist keine gültige Datenbank oder ist beschädigt.")
                    .arg(file)};
    case SQLITE_CONSTRAINT:
        if (code == SQLITE_CONSTRAINT_FOREIGNKEY) {
            return {errnum::RelatedRecordMissing,
                    QCoreApplication::translate(
                        "EngineError",
                        "Ein zugehöriger Datensatz fehlt, der Datensatz kann nicht gespeichert werden.")};
        }
        // Other constraint errors get the general text below, with the engine's own message.
        break;
    case SQLITE_FULL:
        return {errnum::EngineOther, QCoreApplication::translate("EngineError", "Der Datenträger ist voll.")};
    case SQLITE_IOERR:
        return {
            errnum::EngineOther,
            QCoreApplication::translate(
                "EngineError", "Die Datei%1 kann nicht gelesen oder geschrieben werden (Ein-/Ausgabefehler).")
                .arg(file)};
    case SQLITE_ERROR:
        // The table name is cut out of the engine's message: in "no such table: Para" the colon is
        // at 13, so the rest from 14 on, trimmed, is "Para".
        if (detail.startsWith(QLatin1String("no such table"))) {
            return {errnum::TableNotFound,
                    QCoreApplication::translate("EngineError", "Die Tabelle '%1' wurde nicht gefunden.")
                        .arg(detail.mid(detail.indexOf(QLatin1Char(':')) + 1).trimmed())};
        }
        break;
    default:
        break;
    }
    return {errnum::EngineOther,
            QCoreApplication::translate("EngineError", "Datenbankfehler: %1").arg(detail)};
}

// A negative extended code means that the exception was made without one; the plain code then has
// to do.
aw::Error engineError(const SQLite::Exception& e, const QString& path) {
    return engineError(e.getExtendedErrorCode() >= 0 ? e.getExtendedErrorCode() : e.getErrorCode(), e.what(),
                       path);
}

} // namespace aw::store
