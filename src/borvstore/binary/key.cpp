/*
 * Hashes and prints keys by the kind they hold; the integer 1 and the string "1" print alike.
 */
#include "borvstore/binary/key.h"

#include <functional>

namespace borv {

std::size_t Key::hash() const {
    return isInt() ? std::hash<std::uint32_t>{}(asInt()) : std::hash<std::string>{}(asString()) ^ 0x9E3779B9u;
}

std::string Key::toString() const { return isInt() ? std::to_string(asInt()) : asString(); }

}  // namespace borv
