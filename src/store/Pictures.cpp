#include "store/Pictures.h"

#include "base/ErrorService.h"
#include "base/Guard.h"
#include "base/SystemFolders.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <array>

namespace aw::store {

namespace {

constexpr int MaxNameAttempts = 1000;

aw::Error accessError(const QFile& file) {
    return aw::Error(errnum::PathFileAccess,
                     QCoreApplication::translate("Pictures", "Fehler beim Zugriff auf Pfad/Datei: %1 (%2)")
                         .arg(file.fileName(), file.errorString()));
}

// Characters of Windows-1252 at the bytes 0x80 to 0x9F. The five bytes the code page leaves
// undefined stand for the control character of the same number.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char cp1252Byte(char32_t c) {
    if (c <= 0xFF) {
        return static_cast<char>(c);
    }
    const auto found = std::find(cp1252High.begin(), cp1252High.end(), c);
    if (found != cp1252High.end()) {
        return static_cast<char>(0x80 + (found - cp1252High.begin()));
    }
    return '?'; // what the system's conversion put for a character outside the code page
}

// Older project files keep picture data as text, one Windows-1252 character per byte.
QByteArray bytesOfLegacyText(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        bytes.append(cp1252Byte(c));
    }
    return bytes;
}

// Two pictures loaded within the same second would get the same name; the later one then gets a
// number added instead of overwriting a file the caller may still be showing.
QString createNewFile(QFile& file, const QString& baseName, const QString& type) {
    for (int n = 1; n <= MaxNameAttempts; ++n) {
        const QString candidate =
            n == 1 ? baseName + type : baseName + QLatin1Char('_') + QString::number(n) + type;
        file.setFileName(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return candidate;
        }
        if (!QFileInfo::exists(candidate)) {
            throw accessError(file);
        }
    }
    throw accessError(file);
}

void writeAll(QFile& file, const QByteArray& bytes) {
    if (file.write(bytes) != bytes.size()) {
        throw accessError(file);
    }
}

void writePart(QFile& file, const Statement& row) {
    writeAll(file, row.isBlob(1) ? row.bytes(1) : bytesOfLegacyText(row.text(1)));
}

} // namespace

int BildObjektSave(base::ErrorService& errors, Database& db, int number, const QString& path) {
    return base::guarded(errors, "mdlIO.BildObjektSave", [&] {
        // The old picture goes and the new one comes in one step: a write that breaks off leaves
        // the old picture. A file that is not there or cannot be opened leaves none.
        Transaction transaction(db);
        Statement remove = db.prepare("DELETE FROM BildObjekte WHERE KeyBildObjekt=?1");
        remove.bind(1, number);
        remove.exec();
        if (path.trimmed().isEmpty()) {
            transaction.commit();
            return;
        }

        if (!QFileInfo(path).isFile()) {
            transaction.commit();
            throw aw::Error(errnum::FileNotFound,
                            QCoreApplication::translate("Pictures", "Datei nicht gefunden: %1").arg(path));
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            transaction.commit();
            throw accessError(file);
        }
        const qint64 length = file.size();

        Statement insert =
            db.prepare("INSERT INTO BildObjekte (KeyBildObjekt, Teil, Daten) VALUES (?1, ?2, ?3)");
        insert.bind(1, number).bind(2, 0).bind(3, path.right(3) + QLatin1Char(',') + QString::number(length) +
                                                      QLatin1Char(',') + path);
        insert.exec();
        int part = 0;
        for (qint64 remaining = length; remaining > 0;) {
            const QByteArray chunk = file.read(std::min<qint64>(remaining, PicturePartSize));
            if (chunk.isEmpty()) {
                throw accessError(file);
            }
            remaining -= chunk.size();
            insert.reset();
            insert.bind(2, ++part).bindBlob(3, chunk);
            insert.exec();
        }
        transaction.commit();
    });
}

namespace {

// Writes the picture to a new temporary file; false when the project stores no such picture.
bool loadPicture(Database& db, int number, const QString& baseName, QString& outPath) {
    Statement rows = db.prepare("SELECT Teil, Daten FROM BildObjekte WHERE KeyBildObjekt=?1 ORDER BY Teil");
    rows.bind(1, number);
    if (!rows.step()) {
        return false;
    }
    // Pictures stored before the header row existed are bitmaps.
    const bool hasHeader = rows.toInt(0) == 0;
    const QString type = QLatin1Char('.') + (hasHeader ? rows.text(1).left(3) : QStringLiteral("bmp"));

    QFile file;
    outPath = createNewFile(file, baseName, type);
    try {
        if (!hasHeader) {
            writePart(file, rows);
        }
        while (rows.step()) {
            writePart(file, rows);
        }
        if (!file.flush()) {
            throw accessError(file);
        }
        file.close();
    } catch (...) {
        file.close();
        file.remove();
        throw;
    }
    return true;
}

QString temporaryPictureName() {
    return base::SystemFolders::tempFolder() + QStringLiteral("AuswahlwerkPicture") +
           QString::number(QCoreApplication::applicationPid()) +
           QTime::currentTime().toString(QStringLiteral("hhmmss"));
}

} // namespace

int BildObjektLoad(base::ErrorService& errors, Database& db, int number, QString& outPath) {
    const QString baseName = temporaryPictureName();
    outPath = baseName;
    bool written = false;
    const int result = base::guarded(errors, "mdlIO.BildObjektLoad",
                                     [&] { written = loadPicture(db, number, baseName, outPath); });
    return result == 0 && written ? 0 : -1;
}

int BildObjektLoadQuiet(Database& db, int number, QString& outPath) {
    const QString baseName = temporaryPictureName();
    outPath = baseName;
    try {
        return loadPicture(db, number, baseName, outPath) ? 0 : -1;
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace aw::store
