#include "data/mappers/json_object_of_objects.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sk {
namespace {

constexpr int kDeepest = 256;
// At most 10^(200 + 99): no number this takes overflows a double.
constexpr int kMostNumberDigits = 200;
constexpr int kMostExponentDigits = 2;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A reader of JSON's grammar as the JSON reader takes it, over the text itself, UTF-16 code units
// or UTF-8 bytes: the structure is ASCII, and every other character stands inside a string. Each
// step takes the position it starts at and gives the position after what it read, or null at the
// first thing it does not take: the position stays in a register instead of going through memory
// at every call (a per-student values text is thousands of short tokens).
template <class Unit>
class Scan {
public:
    static constexpr bool kUtf16 = sizeof(Unit) == 2;
    using At = const Unit*;

    explicit Scan(At end) : end_(end) {}

    bool objectOfObjects(At at) const {
        at = space(at);
        at = object(at, 0, true);
        return at && space(at) == end_;
    }

private:
    bool is(At at, char c) const { return at < end_ && *at == static_cast<Unit>(c); }
    static bool digit(Unit c) { return c >= '0' && c <= '9'; }

    // Compact texts have no space between tokens: that case is all a call costs.
    [[gnu::always_inline]] At space(At at) const {
        while (at < end_ && *at <= ' ' && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) ++at;
        return at;
    }

    // `ofObjects`: every member's value must be an object.
    At object(At at, int depth, bool ofObjects) const {
        if (!is(at, '{') || depth >= kDeepest) return nullptr;
        at = space(at + 1);
        if (is(at, '}')) return at + 1;
        while (true) {
            if (!is(at, '"') || !(at = string(at))) return nullptr;
            at = space(at);
            if (!is(at, ':')) return nullptr;
            at = space(at + 1);
            at = ofObjects ? object(at, depth + 1, false) : value(at, depth + 1);
            if (!at) return nullptr;
            at = space(at);
            if (is(at, '}')) return at + 1;
            if (!is(at, ',')) return nullptr;
            at = space(at + 1);
        }
    }

    At array(At at, int depth) const {
        if (depth >= kDeepest) return nullptr;
        at = space(at + 1);
        if (is(at, ']')) return at + 1;
        while (true) {
            if (!(at = value(at, depth + 1))) return nullptr;
            at = space(at);
            if (is(at, ']')) return at + 1;
            if (!is(at, ',')) return nullptr;
            at = space(at + 1);
        }
    }

    [[gnu::always_inline]] At value(At at, int depth) const {
        if (at >= end_) return nullptr;
        switch (*at) {
            case '{': return object(at, depth, false);
            case '[': return array(at, depth);
            case '"': return string(at);
            case 't': return word(at, "true");
            case 'f': return word(at, "false");
            case 'n': return word(at, "null");
            default: return number(at);
        }
    }

    // `N` counts the literal's closing zero.
    template <std::size_t N>
    [[gnu::always_inline]] At word(At at, const char (&word)[N]) const {
        constexpr std::size_t kLength = N - 1;
        if (static_cast<std::size_t>(end_ - at) < kLength) return nullptr;
        if constexpr (!kUtf16) {
            return std::memcmp(at, word, kLength) == 0 ? at + kLength : nullptr;
        } else {
            for (std::size_t i = 0; i < kLength; ++i) {
                if (at[i] != static_cast<Unit>(word[i])) return nullptr;
            }
            return at + kLength;
        }
    }

    At digits(At at) const {
        while (at < end_ && digit(*at)) ++at;
        return at;
    }

    At number(At at) const {
        if (is(at, '-')) ++at;
        const At whole = at;
        if (is(at, '0')) {
            ++at;
        } else {
            at = digits(at);
            if (at == whole) return nullptr;
        }
        auto count = at - whole;
        if (is(at, '.')) {
            const At fraction = at + 1;
            at = digits(fraction);
            if (at == fraction) return nullptr;
            count += at - fraction;
        }
        if (count > kMostNumberDigits) return nullptr;
        if (is(at, 'e') || is(at, 'E')) {
            ++at;
            if (is(at, '+') || is(at, '-')) ++at;
            const At exponent = at;
            at = digits(at);
            if (at == exponent || at - exponent > kMostExponentDigits) return nullptr;
        }
        return at;
    }

    At hexQuad(At at, char16_t& unit) const {
        if (end_ - at < 4) return nullptr;
        unit = 0;
        for (int i = 0; i < 4; ++i, ++at) {
            const Unit c = *at;
            int digit = 0;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return nullptr;
            unit = static_cast<char16_t>(unit * 16 + digit);
        }
        return at;
    }

    // After a backslash: one escape, a surrogate written as \u only as the first of a pair.
    At escape(At at) const {
        if (at >= end_) return nullptr;
        switch (*at++) {
            case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': return at;
            case 'u': {
                char16_t unit = 0;
                if (!(at = hexQuad(at, unit)) || isLowSurrogate(unit)) return nullptr;
                if (!isHighSurrogate(unit)) return at;
                if (!(at = word(at, "\\u")) || !(at = hexQuad(at, unit))) return nullptr;
                return isLowSurrogate(unit) ? at : nullptr;
            }
            default: return nullptr;
        }
    }

    // Bytes of UTF-8 from 0x80 on stand for themselves: the text is valid UTF-8.
    static bool plain(Unit c) {
        if constexpr (kUtf16) {
            if (c >= 0xD800 && c <= 0xDFFF) return false;
        }
        return c >= 0x20 && c != '"' && c != '\\';
    }

    // Past the plain characters from `at`: UTF-8 eight bytes at a time while eight are left (the
    // lowest byte flagged in each test is exactly the first byte it looks for).
    [[gnu::always_inline]] At plainRun(At at) const {
        if constexpr (!kUtf16) {
            constexpr std::uint64_t kOnes = 0x0101010101010101u;
            constexpr std::uint64_t kHighs = 0x8080808080808080u;
            while (end_ - at >= 8) {
                std::uint64_t word = 0;
                std::memcpy(&word, at, 8);
                const auto zeroIn = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighs; };
                const std::uint64_t stops = ((word - kOnes * 0x20) & ~word & kHighs) |
                                            zeroIn(word ^ (kOnes * '"')) | zeroIn(word ^ (kOnes * '\\'));
                if (stops) return at + std::countr_zero(stops) / 8;
                at += 8;
            }
        }
        while (at < end_ && plain(*at)) ++at;
        return at;
    }

    // From the opening quote to just after the closing one.
    [[gnu::always_inline]] At string(At at) const {
        ++at;
        while (at < end_) {
            at = plainRun(at);
            if (at == end_) return nullptr;
            const Unit c = *at++;
            if (c == '"') return at;
            if (c < 0x20) return nullptr;
            if (c == '\\') {
                if (!(at = escape(at))) return nullptr;
            } else if constexpr (kUtf16) {
                if (isHighSurrogate(c)) {
                    if (at >= end_ || !isLowSurrogate(*at)) return nullptr;
                    ++at;
                } else if (isLowSurrogate(c)) {
                    return nullptr;
                }
            }
        }
        return nullptr;
    }

    const At end_;
};

}  // namespace

bool isJsonObjectOfObjects(QStringView text) {
    return Scan<char16_t>(text.utf16() + text.size()).objectOfObjects(text.utf16());
}

bool isJsonObjectOfObjects(QByteArrayView utf8) {
    const auto* begin = reinterpret_cast<const unsigned char*>(utf8.data());
    return Scan<unsigned char>(begin + utf8.size()).objectOfObjects(begin);
}

}  // namespace sk
