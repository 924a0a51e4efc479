#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace sk::test {

// The name of a parameterised test's row made from a text of the row: the row's number, then the
// text with every character but letters and digits as '_', the only ones GoogleTest allows. The
// number keeps apart two rows whose texts differ only in such characters.
inline std::string paramName(std::size_t index, std::string_view text) {
    std::string name = std::to_string(index) + '_';
    for (const unsigned char c : text) name += std::isalnum(c) ? static_cast<char>(c) : '_';
    return name;
}

}  // namespace sk::test
