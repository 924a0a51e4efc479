#include "data/mappers/json_object_of_objects.h"

namespace sk {
namespace {

constexpr int kDeepest = 256;
// At most 10^(200 + 99): no number this takes overflows a double.
constexpr int kMostNumberDigits = 200;
constexpr int kMostExponentDigits = 2;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A reader of JSON's grammar as the JSON reader takes it, over the UTF-16 text itself: the
// structure is ASCII, and every other character stands inside a string. Each step answers false
// at the first thing it does not take.
class Scan {
public:
    explicit Scan(QStringView text) : at_(text.utf16()), end_(at_ + text.size()) {}

    bool objectOfObjects() {
        space();
        if (!object(0, true)) return false;
        space();
        return at_ == end_;
    }

private:
    bool more() const { return at_ < end_; }
    bool is(char16_t c) const { return at_ < end_ && *at_ == c; }
    bool isDigit() const { return at_ < end_ && *at_ >= '0' && *at_ <= '9'; }

    void space() {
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
            case 't': return word(u"true");
            case 'f': return word(u"false");
            case 'n': return word(u"null");
            default: return number();
        }
    }

    bool word(std::u16string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::u16string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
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
            const char16_t c = *at_;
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
                if (!word(u"\\u") || !hexQuad(unit)) return false;
                return isLowSurrogate(unit);
            }
            default: return false;
        }
    }

    bool string() {
        ++at_;
        while (at_ < end_) {
            const char16_t c = *at_++;
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!escape()) return false;
            } else if (isHighSurrogate(c)) {
                if (!more() || !isLowSurrogate(*at_)) return false;
                ++at_;
            } else if (isLowSurrogate(c)) {
                return false;
            }
        }
        return false;
    }

    const char16_t* at_;
    const char16_t* end_;
};

}  // namespace

bool isJsonObjectOfObjects(QStringView text) { return Scan(text).objectOfObjects(); }

}  // namespace sk
