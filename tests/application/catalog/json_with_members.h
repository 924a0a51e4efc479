#pragma once

#include "domain/common/json.h"

namespace sk::test {

// The document with the members of the JSON text `extra` set over it; a key "drop:<key>" removes
// <key> instead.
inline Json withMembers(Json json, const char* extra) {
    const Json members = Json::parse(extra);
    for (const auto& [key, value] : members.items()) {
        if (key.rfind("drop:", 0) == 0) json.erase(key.substr(5));
        else json[key] = value;
    }
    return json;
}

}  // namespace sk::test
