#include "borvstore/util/utf8.h"

#include "borvstore/borv_error.h"

#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace borv::utf8 {
namespace {

// Where the run of plain ASCII that starts at `i` stops being whole blocks: most stored text is
// ASCII, and the long texts (a record's per-student values) are checked at every read. SSE2 is
// part of every x86-64 processor and tests 64 bytes in four loads and one mask; elsewhere the
// bytes go by 32 in four 64-bit words.
std::size_t pastAsciiBlocks(const std::uint8_t* data, std::size_t size, std::size_t i) {
#if defined(__x86_64__)
    while (size - i >= 64) {
        const auto* block = reinterpret_cast<const __m128i*>(data + i);
        const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(block), _mm_loadu_si128(block + 1)),
                                         _mm_or_si128(_mm_loadu_si128(block + 2), _mm_loadu_si128(block + 3)));
        if (_mm_movemask_epi8(any) != 0) break;
        i += 64;
    }
#else
    while (size - i >= 32) {
        std::uint64_t words[4];
        std::memcpy(words, data + i, 32);
        if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull) != 0) break;
        i += 32;
    }
#endif
    return i;
}

// Length of the sequence a lead byte opens, or 0 for a byte that cannot lead one.
int sequenceLength(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::size_t firstInvalid(std::span<const std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    const std::uint8_t* data = bytes.data();
    for (std::size_t i = 0; i < size;) {
        // Whole blocks of ASCII first, then eight such bytes at a time.
        i = pastAsciiBlocks(data, size, i);
        if (size - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const std::uint8_t lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const int length = sequenceLength(lead);
        if (length == 0 || i + static_cast<std::size_t>(length) > size) return i;
        // The second byte's range also rules out overlong forms, surrogates and values past U+10FFFF.
        std::uint8_t low = 0x80, high = 0xBF;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        if (data[i + 1] < low || data[i + 1] > high) return i;
        for (int k = 2; k < length; ++k) {
            if ((data[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80) return i;
        }
        i += static_cast<std::size_t>(length);
    }
    return size;
}

std::string decodeStrict(std::span<const std::uint8_t> bytes) {
    if (const std::size_t bad = firstInvalid(bytes); bad != bytes.size())
        throw FormatError("Malformed UTF-8 at byte " + std::to_string(bad) + ".");
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

char32_t next(std::string_view text, std::size_t& index) {
    const auto lead = static_cast<std::uint8_t>(text[index]);
    const int length = sequenceLength(lead);
    if (length <= 1) {
        ++index;
        return lead;
    }
    char32_t codePoint = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
        codePoint =
            (codePoint << 6) | (static_cast<std::uint8_t>(text[index + static_cast<std::size_t>(k)]) & 0x3F);
    index += static_cast<std::size_t>(length);
    return codePoint;
}

void append(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

}  // namespace borv::utf8
