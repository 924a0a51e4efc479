/*
 * Dumps JSON documents to text, converts single strings, and compares and hashes whole documents.
 * There are two comparisons: one by content, which ignores key order and number kind, and a strict
 * one that goes with the hash. Both walk the two documents recursively and leave the scalars to
 * the library's own equality.
 */
#include "domain/common/json.h"

#include <algorithm>
#include <functional>
#include <string>

namespace sk {

QString dumpJson(const Json& value) {
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

Json toJson(const QString& text) { return Json(text.toStdString()); }

std::optional<QString> jsonString(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return QString::fromStdString(value.get_ref<const std::string&>());
}

bool jsonContentEquals(const Json& a, const Json& b) {
    if (a.is_object() && b.is_object()) {
        // Keys within a map are unique, so with equal sizes, finding every key of a in b leaves b
        // no extra one: {"x":1,"y":2} equals {"y":2,"x":1}.
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a.items()) {
            const auto other = b.find(key);
            if (other == b.end() || !jsonContentEquals(value, *other)) return false;
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!jsonContentEquals(a[i], b[i])) return false;
        }
        return true;
    }
    return a == b;
}

// Both walk the containers themselves: the JSON iterators cost more than the comparisons.
bool jsonIdentical(const Json& a, const Json& b) {
    // The library's == takes 5 and 5.0 as equal, so the types must be compared before it is
    // reached.
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        const auto& left = a.get_ref<const Json::object_t&>();
        const auto& right = b.get_ref<const Json::object_t&>();
        return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                          [](const auto& x, const auto& y) {
                              return x.first == y.first && jsonIdentical(x.second, y.second);
                          });
    }
    if (a.is_array()) {
        const auto& left = a.get_ref<const Json::array_t&>();
        const auto& right = b.get_ref<const Json::array_t&>();
        return std::equal(left.begin(), left.end(), right.begin(), right.end(), jsonIdentical);
    }
    return a == b;
}

std::size_t JsonIdenticalHash::operator()(const Json& value) const {
    const auto mixed = [](std::size_t seed, std::size_t hash) {
        return seed ^ (hash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    };
    // Starting from the type gives 5 and 5.0 different seeds, and keeps an empty map apart from an
    // empty list, which add nothing more.
    std::size_t seed = static_cast<std::size_t>(value.type());
    switch (value.type()) {
        case Json::value_t::object:
            // The seed runs through the members in turn, so their order counts, as it does in
            // jsonIdentical.
            for (const auto& [key, member] : value.get_ref<const Json::object_t&>())
                seed = mixed(mixed(seed, std::hash<std::string>{}(key)), operator()(member));
            return seed;
        case Json::value_t::array:
            for (const Json& element : value.get_ref<const Json::array_t&>())
                seed = mixed(seed, operator()(element));
            return seed;
        case Json::value_t::string:
            return mixed(seed, std::hash<std::string>{}(value.get_ref<const std::string&>()));
        default:
            return mixed(seed, std::hash<Json>{}(value));
    }
}

}  // namespace sk
