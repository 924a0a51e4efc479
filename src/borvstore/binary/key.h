#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace borv {

// The key of a box entry: an unsigned 32-bit integer or a UTF-8 string. Integer and string keys
// never compare equal (the integer 1 and the string "1" are two keys).
class Key {
public:
    Key(std::uint32_t integer) : value_(integer) {}
    Key(std::string text) : value_(std::move(text)) {}
    Key(const char* text) : value_(std::string(text)) {}

    bool isInt() const { return std::holds_alternative<std::uint32_t>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    // Precondition: the key is of that kind.
    std::uint32_t asInt() const { return std::get<std::uint32_t>(value_); }
    const std::string& asString() const { return std::get<std::string>(value_); }

    bool operator==(const Key&) const = default;
    std::size_t hash() const;
    std::string toString() const;

private:
    std::variant<std::uint32_t, std::string> value_;
};

struct KeyHash {
    std::size_t operator()(const Key& key) const { return key.hash(); }
};

}  // namespace borv
