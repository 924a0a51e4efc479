/*
 * Reads an object member that may be absent but must be numeric when present, settling its kind
 * before asInt converts it.
 */
#include "domain/common/json_type_error.h"

#include "domain/common/option_readers.h"

namespace sk {

std::optional<std::int64_t> readStrictInteger(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    if (!found->is_number())
        throw JsonTypeError(QStringLiteral("\"%1\" must be a number, not %2")
                                .arg(QString::fromLatin1(key), QString::fromLatin1(found->type_name())));
    // Only numbers get here: the text "12" has already thrown.
    return asInt(*found);
}

}  // namespace sk
