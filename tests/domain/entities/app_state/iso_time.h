#pragma once

#include "core/time/timestamp.h"

#include <QString>

#include <stdexcept>

namespace sk::test {

// The instant an ISO-8601 text names; the tests' fixed times read best in that form.
inline Timestamp isoTime(const char* text) {
    const auto parsed = Timestamp::parseIso8601(QString::fromLatin1(text));
    if (!parsed) throw std::invalid_argument(text);
    return *parsed;
}

}  // namespace sk::test
