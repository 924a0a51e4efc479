#include "domain/common/json.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace sk {

QString dumpJson(const Json& value) {
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

namespace {

// Builds the value of a JSON text as the parser reads it, with the value Json::parse gives (a
// repeated key keeps its first place and its last value). A map's members wait in a list of
// their own until the map closes and then move into it at its full size: a map grown member by
// member copies every member it holds each time it grows, as its keys cannot move.
class JsonTreeBuilder {
public:
    explicit JsonTreeBuilder(bool throwOnError) : throwOnError_(throwOnError) {}

    bool null() { return add(Json(nullptr)); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return add(Json(value)); }
    bool string(Json::string_t& value) { return add(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(true); }
    bool key(Json::string_t& key) {
        levels_[depth_ - 1].key = std::move(key);
        return true;
    }
    bool end_object() {
        Level& level = levels_[--depth_];
        Json object(Json::value_t::object);
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(level.members.size());
        for (auto& [key, value] : level.members) {
            const auto same = std::find_if(members.begin(), members.end(),
                                           [&key](const auto& member) { return member.first == key; });
            if (same != members.end())
                same->second = std::move(value);
            else
                members.emplace_back(std::move(key), std::move(value));
        }
        level.members.clear();
        return add(std::move(object));
    }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() {
        Level& level = levels_[--depth_];
        Json array(Json::value_t::array);
        array.get_ref<Json::array_t&>().assign(std::make_move_iterator(level.items.begin()),
                                               std::make_move_iterator(level.items.end()));
        level.items.clear();
        return add(std::move(array));
    }
    template <class Error>
    bool parse_error(std::size_t, const std::string&, const Error& error) {
        if (throwOnError_) throw error;
        failed_ = true;
        return false;
    }

    bool failed() const { return failed_; }
    Json take() { return std::move(root_); }

private:
    // An open map or list; kept for the next one at its depth, with the room it grew.
    struct Level {
        bool object = false;
        std::vector<std::pair<std::string, Json>> members;
        std::vector<Json> items;
        std::string key;
    };

    bool open(bool object) {
        if (depth_ == levels_.size()) levels_.emplace_back();
        levels_[depth_++].object = object;
        return true;
    }
    bool add(Json value) {
        if (depth_ == 0) {
            root_ = std::move(value);
            return true;
        }
        Level& level = levels_[depth_ - 1];
        if (level.object)
            level.members.emplace_back(std::move(level.key), std::move(value));
        else
            level.items.push_back(std::move(value));
        return true;
    }

    bool throwOnError_;
    bool failed_ = false;
    std::vector<Level> levels_;
    std::size_t depth_ = 0;
    Json root_;
};

}  // namespace

Json parseJsonText(std::string_view utf8) {
    JsonTreeBuilder builder(true);
    Json::sax_parse(utf8.begin(), utf8.end(), &builder);
    return builder.take();
}

std::optional<Json> parseJsonUtf8(std::string_view utf8) {
    JsonTreeBuilder builder(false);
    if (!Json::sax_parse(utf8.begin(), utf8.end(), &builder) || builder.failed()) return std::nullopt;
    return builder.take();
}

std::optional<Json> parseJson(const QString& text) { return parseJsonUtf8(text.toStdString()); }

Json toJson(const QString& text) { return Json(text.toStdString()); }

std::optional<QString> jsonString(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return QString::fromStdString(value.get_ref<const std::string&>());
}

bool jsonContentEquals(const Json& a, const Json& b) {
    if (a.is_object() && b.is_object()) {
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
    std::size_t seed = static_cast<std::size_t>(value.type());
    switch (value.type()) {
        case Json::value_t::object:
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
