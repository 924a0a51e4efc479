/*
 * Turns a JSON value into compact text by walking it recursively and appending to one output
 * string. Object keys and string values both go through appendJsonString, which copies runs of
 * unescaped bytes whole and checks multi-byte sequences on the way. Integers are formatted here,
 * while reals and the remaining kinds go to the library's dump. Text is appended as the walk
 * proceeds, so an exception can leave a caller's string partly written.
 */
#include "domain/common/json_write.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace sk {
namespace {

// The length of the well-formed UTF-8 sequence starting at `at` (whose first byte is not
// ASCII), or 0 when it is not one: no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
    // Past the end this gives 0, which lies outside every continuation range, so a sequence cut
    // off by the end of the text is rejected without a separate length test.
    const auto byte = [&](std::size_t offset) {
        return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0u;
    };
    const auto continues = [](unsigned value, unsigned low, unsigned high) { return value >= low && value <= high; };
    const unsigned lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) return continues(byte(1), 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // E0 80..9F would encode values below U+0800, which fit two bytes; ED A0 would begin the
        // surrogates at U+D800.
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return continues(byte(1), low, high) && continues(byte(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // F0 90 80 80 is U+10000, the first value needing four bytes, and F4 8F BF BF is U+10FFFF.
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return continues(byte(1), low, high) && continues(byte(2), 0x80, 0xBF) && continues(byte(3), 0x80, 0xBF)
                   ? 4
                   : 0;
    }
    // Stray continuation bytes (80..BF), C0, C1 and F5 upward cannot start a sequence.
    return 0;
}

// What a string's byte asks of the writer: nothing, an escape, or the check of a UTF-8 sequence.
enum class ByteKind : unsigned char { plain, escaped, multiByte };

constexpr std::array<ByteKind, 256> kByteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (std::size_t byte = 0; byte < kinds.size(); ++byte) {
        if (byte < 0x20 || byte == '"' || byte == '\\') kinds[byte] = ByteKind::escaped;
        if (byte >= 0x80) kinds[byte] = ByteKind::multiByte;
    }
    return kinds;
}();

}  // namespace

void appendJsonString(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;  // the start of the bytes not yet copied
    std::size_t at = 0;
    while (at < text.size()) {
        // Without the cast, bytes from 0x80 up would give wrong table indexes where char is
        // signed.
        const auto byte = static_cast<unsigned char>(text[at]);
        const ByteKind kind = kByteKinds[byte];
        if (kind == ByteKind::plain) {
            ++at;
            continue;
        }
        if (kind == ByteKind::multiByte) {
            // A length of 0 must end in the library's exception: otherwise `at` would advance by 0
            // and the loop would never finish.
            const std::size_t length = utf8SequenceLength(text, at);
            // The library's own error for it.
            if (length == 0) (void)Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::strict);
            at += length;
            continue;
        }
        // Copies the run before the escape: for "ab", a newline and "cd", `plain` is 0 and `at` is
        // 2, so "ab" goes out and both then move to 3.
        out.append(text.substr(plain, at - plain));
        switch (byte) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
        plain = ++at;
    }
    out.append(text.substr(plain));
    out += '"';
}

namespace {

template <class Integer>
void writeInteger(Integer value, std::string& out) {
    // A 64-bit value takes at most 20 characters, sign included, so to_chars has room and its
    // error code needs no check.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}

void write(const Json& value, std::string& out) {
    switch (value.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
            if (!first) out += ',';
            first = false;
            appendJsonString(key, out);
            out += ':';
            write(member, out);
        }
        out += '}';
        return;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json& item : value.get_ref<const Json::array_t&>()) {
            if (!first) out += ',';
            first = false;
            write(item, out);
        }
        out += ']';
        return;
    }
    case Json::value_t::string: appendJsonString(value.get_ref<const Json::string_t&>(), out); return;
    case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return;
    case Json::value_t::null: out += "null"; return;
    case Json::value_t::number_integer: writeInteger(value.get<Json::number_integer_t>(), out); return;
    // Kept apart from the signed case so that values above INT64_MAX do not turn negative.
    case Json::value_t::number_unsigned: writeInteger(value.get<Json::number_unsigned_t>(), out); return;
    // Reals (their shortest form is the library's), binary values and the discarded one are rare
    // enough to be written by the library itself.
    default: out += value.dump(-1, ' ', false, Json::error_handler_t::strict);
    }
}

}  // namespace

std::string compactJsonUtf8(const Json& value) {
    std::string out;
    write(value, out);
    return out;
}

}  // namespace sk
