#pragma once

#include "base/Error.h"
#include "base/ErrorService.h"

#include <QCoreApplication>

#include <exception>
#include <new>

namespace aw::base {

// The boundary of a procedure: an unexpected error goes to the error dialog with the location
// "*Thread " + module.procedure and the procedure is left with -1; success gives 0.
template <typename Body> int guarded(ErrorService& errors, const char* location, Body&& body) {
    const QString where = QStringLiteral("*Thread ") + QString::fromLatin1(location);
    try {
        body();
        return 0;
    } catch (const ProgramEnded&) {
        throw;
    } catch (const Error& e) {
        errors.intShowError(e.number(), e.description(), where);
    } catch (const std::bad_alloc&) {
        errors.intShowError(7, QCoreApplication::translate("Guard", "Nicht genügend Arbeitsspeicher."),
                            where);
    } catch (const std::exception& e) {
        errors.intShowError(5, QString::fromUtf8(e.what()), where);
    }
    return -1;
}

} // namespace aw::base
