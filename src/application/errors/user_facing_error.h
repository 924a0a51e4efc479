#pragma once

#include "application/errors/any_error.h"

#include <QString>

namespace sk {

// "Something went wrong. Please try again."
QString defaultUserFacingErrorMessage();

// The short English sentence that tells the user what failed. Known failures (expired session,
// wrong password, taken user id, rate limits, missing permission, network trouble, a server
// function still deploying) get a fixed sentence; a message the program wrote for the user is
// shown without its exception prefixes; a technical or empty text gives `fallback`. Callers
// that show Malay pass a Malay fallback. Pure and thread-safe; never fails.
QString userFacingErrorMessage(const AnyError& error,
                               const QString& fallback = defaultUserFacingErrorMessage());

// The same rules for a message that is already text (every error notification passes here).
QString sanitizeUserFacingErrorMessage(const QString& message,
                                       const QString& fallback = defaultUserFacingErrorMessage());

// True when the error's text points at the network. Only the network words count: a failure
// that also names an expired session is still a network error here.
bool isLikelyNetworkError(const AnyError& error);

}  // namespace sk
