/*
 * Turns JSON values and object members into text; a missing member, a null and an empty string all
 * give the same empty text.
 */
#include "application/account/hosted_json.h"

namespace sk {

QString jsonTextForm(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return {};
    return dumpJson(value);
}

QString jsonMemberTextForm(const Json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    return found == object.end() ? QString() : jsonTextForm(*found);
}

}  // namespace sk
