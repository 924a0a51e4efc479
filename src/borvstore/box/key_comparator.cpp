#include "borvstore/box/key_comparator.h"

#include "borvstore/util/utf8.h"

#include <algorithm>

namespace borv {
namespace {

// UTF-8 byte order is code-point order, which agrees with UTF-16 code-unit order except that
// code points above U+FFFF (surrogate pairs, 0xD800..) sort before U+E000..U+FFFF in UTF-16.
// So compare bytes up to the first difference, then the two characters found there.
int compareUtf16(const std::string& a, const std::string& b) {
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() || ib == b.end()) {
        if (ia == a.end() && ib == b.end()) return 0;
        return ia == a.end() ? -1 : 1;
    }
    std::size_t start = static_cast<std::size_t>(ia - a.begin());
    while (start > 0 && (static_cast<std::uint8_t>(a[start]) & 0xC0) == 0x80) --start;
    std::size_t ra = start, rb = start;
    const char32_t ca = utf8::next(a, ra);
    const char32_t cb = utf8::next(b, rb);
    const auto firstUnit = [](char32_t c) -> char32_t {
        return c < 0x10000 ? c : 0xD800 + ((c - 0x10000) >> 10);
    };
    const char32_t ua = firstUnit(ca), ub = firstUnit(cb);
    if (ua != ub) return ua < ub ? -1 : 1;
    return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

}  // namespace

int defaultKeyComparator(const Key& a, const Key& b) {
    if (a.isInt() && b.isInt()) return a.asInt() < b.asInt() ? -1 : (a.asInt() > b.asInt() ? 1 : 0);
    if (a.isInt()) return -1;
    if (b.isInt()) return 1;
    return compareUtf16(a.asString(), b.asString());
}

}  // namespace borv
