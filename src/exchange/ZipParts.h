#pragma once

#include "exchange/WorkbookReader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

struct zip;

// Used by the workbook readers; not for use outside src/exchange.
namespace aw::exchange::reading {

// The parts of a ZIP archive (an .xlsx or an .ods file) as far as the limits allow: the archive is
// refused when what it announces is too much, and a part when what comes out of it is more than
// announced. Failures are ReadFailure with a German reason.
class ZipParts final {
public:
    ZipParts(const QString& path, const ReadLimits& limits);
    ~ZipParts();
    ZipParts(const ZipParts&) = delete;
    ZipParts& operator=(const ZipParts&) = delete;

    bool contains(const QString& name) const;
    // The unpacked part (its name compared without regard to case); empty when a part that is not
    // required is missing.
    QByteArray read(const QString& name, bool required = true);
    const ReadLimits& limits() const { return m_limits; }

private:
    struct Closer {
        void operator()(zip* archive) const;
    };

    ReadLimits m_limits;
    std::unique_ptr<zip, Closer> m_zip;
    std::int64_t m_unpacked = 0;
};

} // namespace aw::exchange::reading
