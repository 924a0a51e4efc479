#include "borvstore/box/key_comparator.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace borv {
namespace {

// Where two byte strings first differ, or n when their first n bytes agree. Eight bytes at a time:
// the lowest set bit of the difference of two little-endian words is in the first differing byte.
std::size_t firstDifference(const char* a, const char* b, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t wa, wb;
        std::memcpy(&wa, a + i, 8);
        std::memcpy(&wb, b + i, 8);
        if (const std::uint64_t diff = wa ^ wb) return i + static_cast<std::size_t>(std::countr_zero(diff)) / 8;
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// Keys are well-formed UTF-8 (the reader and the writer refuse anything else), so at the first
// byte where two keys differ both hold the same part of a character: two lead bytes, or two
// continuation bytes after equal leads. UTF-8 byte order is code-point order, which agrees with
// UTF-16 code-unit order except that characters U+E000..U+FFFF (lead bytes 0xEE, 0xEF) sort after
// those above U+FFFF (lead bytes 0xF0..0xF4), whose UTF-16 surrogates start at 0xD800. Ranking
// 0xEE and 0xEF above every other byte gives UTF-16 order without decoding.
int rank(unsigned char byte) { return byte == 0xEE || byte == 0xEF ? byte + 0x10 : byte; }

}  // namespace

int compareStringKeys(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    const std::size_t i = firstDifference(a.data(), b.data(), common);
    if (i == common) return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    return rank(static_cast<unsigned char>(a[i])) < rank(static_cast<unsigned char>(b[i])) ? -1 : 1;
}

std::size_t sharedPrefixLength(std::string_view a, std::string_view b) {
    return firstDifference(a.data(), b.data(), std::min(a.size(), b.size()));
}

int defaultKeyComparator(const Key& a, const Key& b) {
    if (a.isInt() && b.isInt()) return a.asInt() < b.asInt() ? -1 : (a.asInt() > b.asInt() ? 1 : 0);
    if (a.isInt()) return -1;
    if (b.isInt()) return 1;
    return compareStringKeys(a.asString(), b.asString());
}

}  // namespace borv
