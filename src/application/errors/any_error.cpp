#include "application/errors/any_error.h"

namespace sk {

AnyError::AnyError(const std::exception& error) {
    // A StateError caught as std::exception still prints as one.
    if (const auto* stateError = dynamic_cast<const StateError*>(&error))
        text_ = QStringLiteral("Bad state: ") + stateError->message();
    else
        text_ = QStringLiteral("Exception: ") + QString::fromUtf8(error.what());
}

AnyError::AnyError(const std::exception_ptr& error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        *this = AnyError(thrown);
    } catch (...) {
        // Nothing to read from it: left absent, so the caller's fallback shows.
    }
}

}  // namespace sk
