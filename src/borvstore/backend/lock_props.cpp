/*
 * Stores the lock file's single flag as JSON and reads it back leniently.
 */
#include "borvstore/backend/lock_props.h"

#include <nlohmann/json.hpp>

namespace borv {

std::string LockProps::toJson() const { return nlohmann::ordered_json{{"isolated", isolated}}.dump(); }

LockProps LockProps::fromJson(std::string_view text) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return {};
    const auto member = json.find("isolated");
    return LockProps{member != json.end() && member->is_boolean() && member->get<bool>()};
}

}  // namespace borv
