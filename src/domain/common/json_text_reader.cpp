// Reading JSON text into a Json value whole, each map made once with all its members.
//
// Json::parse grows each map member by member, and a map's members are pairs with a constant
// key, which the growing vector cannot move: every time it grows it copies, deeply, every member
// parsed so far. A forms section of forty fields spends most of its reading time on those copies.
// Here the members of a map in progress wait in a list of movable pairs and the map is made when
// it closes, with its final size; the text is read by nlohmann's own lexer and parser, so what
// is JSON, the numbers, the strings and the errors are theirs.
#include "domain/common/json.h"

#include <string>
#include <utility>
#include <vector>

namespace sk {
namespace {

class WholeMapJsonBuilder {
public:
    using String = Json::string_t;

    bool null() { return add(Json(nullptr)); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)); }
    bool number_float(Json::number_float_t value, const String&) { return add(Json(value)); }
    bool string(String& value) { return add(Json(value)); }
    bool binary(Json::binary_t& value) { return add(Json(Json::binary(value))); }

    bool start_object(std::size_t) {
        open(true);
        return true;
    }
    bool key(String& name) {
        current().key = name;
        return true;
    }
    bool end_object() {
        Level& level = current();
        Json map(Json::value_t::object);
        auto& members = map.get_ref<Json::object_t&>();
        members.reserve(level.members.size());
        // A key given twice keeps its first place and its last value, as Json::parse gives it.
        for (auto& [name, value] : level.members) {
            if (auto placed = members.emplace(name, std::move(value)); !placed.second) placed.first->second = std::move(value);
        }
        return close(std::move(map));
    }
    bool start_array(std::size_t) {
        open(false);
        return true;
    }
    bool end_array() {
        Json list(Json::value_t::array);
        list.get_ref<Json::array_t&>() = std::move(current().items);
        return close(std::move(list));
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

    Json take() { return std::move(root_); }

private:
    // A map or list not yet closed, with what it holds so far.
    struct Level {
        bool isMap = false;
        String key;
        std::vector<std::pair<String, Json>> members;
        std::vector<Json> items;
    };

    void open(bool isMap) {
        // Levels are reused, so that their lists keep what they had grown to.
        if (depth_ == open_.size()) open_.emplace_back();
        Level& level = open_[depth_++];
        level.isMap = isMap;
        level.members.clear();
        level.items.clear();
    }
    // The innermost level in progress.
    Level& current() { return open_[depth_ - 1]; }
    bool close(Json value) {
        --depth_;
        return add(std::move(value));
    }

    bool add(Json value) {
        if (depth_ == 0) {
            root_ = std::move(value);
        } else if (Level& level = current(); level.isMap) {
            level.members.emplace_back(std::move(level.key), std::move(value));
        } else {
            level.items.push_back(std::move(value));
        }
        return true;
    }

    std::vector<Level> open_;
    std::size_t depth_ = 0;  // the levels in progress: the first depth_ of open_
    Json root_;
};

}  // namespace

Json parseJsonText(std::string_view text) {
    WholeMapJsonBuilder builder;
    Json::sax_parse(text.data(), text.data() + text.size(), &builder);
    return builder.take();
}

}  // namespace sk
