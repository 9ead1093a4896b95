/*
 * Gives out the parts of a ZIP archive by name and holds them to the ReadLimits twice. The
 * constructor opens the archive and judges it by the sizes its directory announces, before a byte
 * is unpacked; read() then counts what really comes out and throws once that passes the announced
 * size or a limit. m_unpacked carries the sum from one read() to the next, so the size limit
 * covers all reads of an object together.
 */
#include "exchange/ZipParts.h"

#include "exchange/WorkbookReading.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <zip.h>

namespace aw::exchange::reading {

namespace {

// Groups the digits the German way for the messages: 10000 becomes "10.000".
QString germanNumber(std::int64_t n) {
    return QLocale(QLocale::German).toString(static_cast<qlonglong>(n));
}

} // namespace

void ZipParts::Closer::operator()(zip* archive) const {
    // Releases the archive without writing anything back, whereas zip_close would save changes.
    zip_discard(archive);
}

ZipParts::ZipParts(const QString& path, const ReadLimits& limits) : m_limits(limits) {
    int errorCode = 0;
    m_zip.reset(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &errorCode));
    if (!m_zip) {
        throw ReadFailure{QCoreApplication::translate("XlsxReading", "Sie ist kein gültiges ZIP-Archiv")};
    }
    const zip_int64_t entries = zip_get_num_entries(m_zip.get(), 0);
    if (entries > m_limits.maxEntries) {
        throw ReadFailure{QCoreApplication::translate("XlsxReading", "Sie enthält mehr als %1 Teile")
                              .arg(germanNumber(m_limits.maxEntries))};
    }
    // Refuse what the archive announces before anything is unpacked.
    std::int64_t total = 0;
    for (zip_int64_t i = 0; i < entries; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(m_zip.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
            throw ReadFailure{QCoreApplication::translate("XlsxReading", "Das ZIP-Archiv ist beschädigt")};
        }
        const auto size = static_cast<std::int64_t>(stat.size);
        const auto packed = static_cast<std::int64_t>(stat.comp_size);
        total += size;
        if (size < 0 || total > m_limits.maxUnpackedSize) {
            throw ReadFailure{QCoreApplication::translate("XlsxReading", "Sie ist entpackt größer als %1 MB")
                                  .arg(germanNumber(m_limits.maxUnpackedSize / (1024 * 1024)))};
        }
        // Multiplying instead of dividing avoids a division by zero for an entry with a packed
        // size of 0. With a ratio limit of 100, 5000 packed bytes may announce up to 500000;
        // entries no larger than ratioFreeSize are exempt.
        if (size > m_limits.ratioFreeSize && size > packed * m_limits.maxCompressionRatio) {
            throw ReadFailure{
                QCoreApplication::translate("XlsxReading", "Der Teil %1 ist stärker als %2:1 komprimiert")
                    .arg(QString::fromUtf8(stat.name), germanNumber(m_limits.maxCompressionRatio))};
        }
    }
}

ZipParts::~ZipParts() = default;

bool ZipParts::contains(const QString& name) const {
    return zip_name_locate(m_zip.get(), name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

QByteArray ZipParts::read(const QString& name, bool required) {
    const zip_int64_t index = zip_name_locate(m_zip.get(), name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0) {
        if (required) {
            throw ReadFailure{QCoreApplication::translate("XlsxReading", "Der Teil %1 fehlt").arg(name)};
        }
        // An existing part of length zero gives the same empty array; contains() tells the two
        // cases apart.
        return {};
    }
    zip_stat_t stat;
    zip_stat_index(m_zip.get(), static_cast<zip_uint64_t>(index), 0, &stat);
    const auto announced = static_cast<std::int64_t>(stat.size);
    const auto packed = static_cast<std::int64_t>(stat.comp_size);
    zip_file_t* file = zip_fopen_index(m_zip.get(), static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        throw ReadFailure{
            QCoreApplication::translate("XlsxReading", "Der Teil %1 kann nicht entpackt werden").arg(name)};
    }
    QByteArray data;
    data.reserve(static_cast<qsizetype>(announced));
    char buffer[65536];
    zip_int64_t n = 0;
    // Count what actually comes out: the sizes in the archive may lie.
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
        const std::int64_t read = data.size() + n;
        // Tested before the chunk is appended, so data never holds more than is allowed. With
        // 100000 bytes announced, a first chunk of 65536 leaves room for 34464 more, and one byte
        // beyond that throws.
        if (read > announced || m_unpacked + read > m_limits.maxUnpackedSize ||
            (read > m_limits.ratioFreeSize && read > packed * m_limits.maxCompressionRatio)) {
            // The handle is a plain pointer that nothing closes on a throw, so it is closed by
            // hand first.
            zip_fclose(file);
            throw ReadFailure{QCoreApplication::translate("XlsxReading",
                                                          "Der Teil %1 ist größer, als das ZIP-Archiv angibt")
                                  .arg(name)};
        }
        data.append(buffer, static_cast<qsizetype>(n));
    }
    zip_fclose(file);
    // zip_fread gives 0 at the end and a negative value on an error, so the last n tells a
    // complete part from a damaged one.
    if (n < 0) {
        throw ReadFailure{QCoreApplication::translate("XlsxReading", "Der Teil %1 ist beschädigt").arg(name)};
    }
    // Only a part read to its end is added, and reading it again adds it again.
    m_unpacked += data.size();
    return data;
}

} // namespace aw::exchange::reading
