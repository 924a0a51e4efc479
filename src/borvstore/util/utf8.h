#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace borv::utf8 {

// The position of the first byte that does not belong to well-formed UTF-8 (overlong forms,
// surrogates and code points above U+10FFFF are refused), or bytes.size() when all do.
std::size_t firstInvalid(std::span<const std::uint8_t> bytes);

// Copies the bytes into a string, failing with FormatError when they are not well-formed UTF-8
// (overlong forms, surrogates and code points above U+10FFFF are refused).
std::string decodeStrict(std::span<const std::uint8_t> bytes);

// Reads the code point that starts at text[index] and moves index past it. The text must be
// valid UTF-8.
char32_t next(std::string_view text, std::size_t& index);

// Appends the UTF-8 form of a code point.
void append(std::string& out, char32_t codePoint);

}  // namespace borv::utf8
