#include "data/mappers/json_object_of_objects.h"

#include <string_view>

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
// step answers false at the first thing it does not take.
template <class Unit>
class Scan {
public:
    static constexpr bool kUtf16 = sizeof(Unit) == 2;

    Scan(const Unit* begin, qsizetype size) : at_(begin), end_(begin + size) {}

    bool objectOfObjects() {
        space();
        if (!object(0, true)) return false;
        space();
        return at_ == end_;
    }

private:
    bool more() const { return at_ < end_; }
    bool is(char c) const { return at_ < end_ && *at_ == static_cast<Unit>(c); }
    bool isDigit() const { return at_ < end_ && *at_ >= '0' && *at_ <= '9'; }

    // Compact texts have no space between tokens: that case is all a call costs.
    void space() {
        if (at_ < end_ && *at_ <= ' ') spaces();
    }
    void spaces() {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r')) ++at_;
    }

    // `ofObjects`: every member's value must be an object.
    bool object(int depth, bool ofObjects) {
        if (!is('{') || depth >= kDeepest) return false;
        ++at_;
        space();
        if (is('}')) return ++at_, true;
        while (true) {
            if (!is('"') || !string()) return false;
            space();
            if (!is(':')) return false;
            ++at_;
            space();
            if (ofObjects ? !object(depth + 1, false) : !value(depth + 1)) return false;
            space();
            if (is('}')) return ++at_, true;
            if (!is(',')) return false;
            ++at_;
            space();
        }
    }

    bool array(int depth) {
        if (depth >= kDeepest) return false;
        ++at_;
        space();
        if (is(']')) return ++at_, true;
        while (true) {
            if (!value(depth + 1)) return false;
            space();
            if (is(']')) return ++at_, true;
            if (!is(',')) return false;
            ++at_;
            space();
        }
    }

    bool value(int depth) {
        if (!more()) return false;
        switch (*at_) {
            case '{': return object(depth, false);
            case '[': return array(depth);
            case '"': return string();
            case 't': return word("true");
            case 'f': return word("false");
            case 'n': return word("null");
            default: return number();
        }
    }

    bool word(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size()) return false;
        for (const char c : word) {
            if (*at_++ != static_cast<Unit>(c)) return false;
        }
        return true;
    }

    int digits() {
        int count = 0;
        while (isDigit()) ++at_, ++count;
        return count;
    }

    bool number() {
        if (is('-')) ++at_;
        int count = 0;
        if (is('0')) {
            ++at_;
            count = 1;
        } else {
            count = digits();
            if (count == 0) return false;
        }
        if (is('.')) {
            ++at_;
            const int fraction = digits();
            if (fraction == 0) return false;
            count += fraction;
        }
        if (count > kMostNumberDigits) return false;
        if (is('e') || is('E')) {
            ++at_;
            if (is('+') || is('-')) ++at_;
            const int exponent = digits();
            if (exponent == 0 || exponent > kMostExponentDigits) return false;
        }
        return true;
    }

    bool hexQuad(char16_t& unit) {
        if (end_ - at_ < 4) return false;
        unit = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            const Unit c = *at_;
            int digit = 0;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return false;
            unit = static_cast<char16_t>(unit * 16 + digit);
        }
        return true;
    }

    // After a backslash: one escape, a surrogate written as \u only as the first of a pair.
    bool escape() {
        if (!more()) return false;
        switch (*at_++) {
            case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': return true;
            case 'u': {
                char16_t unit = 0;
                if (!hexQuad(unit) || isLowSurrogate(unit)) return false;
                if (!isHighSurrogate(unit)) return true;
                if (!word("\\u") || !hexQuad(unit)) return false;
                return isLowSurrogate(unit);
            }
            default: return false;
        }
    }

    // Bytes of UTF-8 from 0x80 on stand for themselves: the text is valid UTF-8.
    static bool plain(Unit c) {
        if constexpr (kUtf16) {
            if (c >= 0xD800 && c <= 0xDFFF) return false;
        }
        return c >= 0x20 && c != '"' && c != '\\';
    }

    bool string() {
        ++at_;
        while (at_ < end_) {
            while (at_ < end_ && plain(*at_)) ++at_;
            if (at_ == end_) return false;
            const Unit c = *at_++;
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!escape()) return false;
            } else if constexpr (kUtf16) {
                if (isHighSurrogate(c)) {
                    if (!more() || !isLowSurrogate(*at_)) return false;
                    ++at_;
                } else if (isLowSurrogate(c)) {
                    return false;
                }
            }
        }
        return false;
    }

    const Unit* at_;
    const Unit* end_;
};

}  // namespace

bool isJsonObjectOfObjects(QStringView text) {
    return Scan<char16_t>(text.utf16(), text.size()).objectOfObjects();
}

bool isJsonObjectOfObjects(QByteArrayView utf8) {
    return Scan<unsigned char>(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size())
        .objectOfObjects();
}

}  // namespace sk
