#pragma once

#include "domain/common/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace sk {

// Thrown by the JSON readers of the form schema when a value that must be a number when present
// ("contentCount", "schemaVersion", "version", an image's "byteLength", "width" and "height")
// holds another kind. Every other kind of damage falls back to a default; this one reaches the
// caller, which reports the configuration as invalid or falls back to an empty value.
class JsonTypeError : public std::runtime_error {
public:
    explicit JsonTypeError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The number under the key of a JSON object, truncated toward zero; none when the key is
// missing or null (or the value is not an object). Throws JsonTypeError naming the key when
// the value is of another kind.
std::optional<std::int64_t> readStrictInteger(const Json& object, const char* key);

}  // namespace sk
