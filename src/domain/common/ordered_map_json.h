#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/json_fields.h"
#include "domain/common/ordered_map.h"

#include <cstddef>
#include <optional>
#include <string>

namespace sk {

// A map as a JSON object in its order, each key written by `keyText` and each value by `valueJson`.
// The map's keys are unique, so each member goes last without the walk an insertion by key makes.
template <typename V, typename KeyText, typename ValueJson>
Json jsonObjectOf(const OrderedMap<V>& map, KeyText keyText, ValueJson valueJson) {
    Json object = Json::object();
    auto& members = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
    members.reserve(static_cast<std::size_t>(map.size()));
    qsizetype index = 0;
    for (const auto& [key, value] : map) members.emplace_back(keyText(index++, key), valueJson(value));
    return object;
}

// Times written as `timeToJson` writes them, the last one's text kept: the maps that stamp many
// entries at one time write it once.
class RepeatedTimeJson {
public:
    const Json& of(const Timestamp& time) {
        if (!text_ || time_ != time) {
            time_ = time;
            text_ = timeToJson(time);
        }
        return *text_;
    }

private:
    Timestamp time_;
    std::optional<Json> text_;
};

}  // namespace sk
