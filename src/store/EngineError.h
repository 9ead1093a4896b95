#pragma once

#include "base/Error.h"

#include <QString>

namespace SQLite {
class Exception;
}

namespace aw::store {

// Turns an engine error into the program's error numbers with a German description.
aw::Error engineError(const SQLite::Exception& e, const QString& path = QString());
aw::Error engineError(int code, const char* message, const QString& path = QString());

} // namespace aw::store
