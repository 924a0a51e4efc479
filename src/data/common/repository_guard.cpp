/*
 * Rethrows the exception in flight to pick its text by type.
 */
#include "data/common/repository_guard.h"

#include "borvstore/borv_error.h"

#include <QString>

namespace sk {

QString currentExceptionText() {
    try {
        // With no exception being handled, this would end in std::terminate.
        throw;
    } catch (const borv::BorvError& error) {
        return QString::fromStdString(error.toString());
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

}  // namespace sk
