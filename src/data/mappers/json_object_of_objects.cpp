#include "data/mappers/json_object_of_objects.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sk {
namespace {

constexpr int kDeepest = 256;
// At most 10^(200 + 99): no number this takes overflows a double.
constexpr int kMostNumberDigits = 200;
constexpr int kMostExponentDigits = 2;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

#if defined(__SSE2__)

// A bit for each byte of a 64-byte block that is of the kind.
struct BlockBits {
    std::uint64_t quotes = 0;
    std::uint64_t backslashes = 0;
    std::uint64_t structure = 0;  // { } [ ] : ,
    std::uint64_t spaces = 0;     // space, tab, line feed, carriage return
    std::uint64_t controls = 0;   // below 0x20
};

// The bits of `count` whole blocks from `blocks` on, one BlockBits each.
using ClassifyBlocks = void (*)(const unsigned char* blocks, std::size_t count, BlockBits* bits);

// The bits from 16 * part on, for the 16 bytes there.
template <int part>
[[gnu::always_inline]] inline void addBits(const unsigned char* block, BlockBits& bits) {
    const auto equal = [](__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
    const auto bitsOf = [](__m128i mask) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(mask))) << (16 * part);
    };
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    // '[' and ']' are '{' and '}' but for the bit 0x20.
    const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
    bits.quotes |= bitsOf(equal(bytes, '"'));
    bits.backslashes |= bitsOf(equal(bytes, '\\'));
    bits.structure |= bitsOf(_mm_or_si128(_mm_or_si128(equal(folded, '{'), equal(folded, '}')),
                                          _mm_or_si128(equal(bytes, ':'), equal(bytes, ','))));
    bits.spaces |= bitsOf(_mm_or_si128(_mm_or_si128(equal(bytes, ' '), equal(bytes, '\t')),
                                       _mm_or_si128(equal(bytes, '\n'), equal(bytes, '\r'))));
    bits.controls |= bitsOf(_mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes));
}

void classifySse2(const unsigned char* blocks, std::size_t count, BlockBits* bits) {
    for (std::size_t i = 0; i < count; ++i, blocks += 64) {
        BlockBits block;
        addBits<0>(blocks, block);
        addBits<1>(blocks, block);
        addBits<2>(blocks, block);
        addBits<3>(blocks, block);
        bits[i] = block;
    }
}

#if defined(__x86_64__)

// The same 32 bytes at a time. (The helpers are functions of their own: a lambda would not be
// compiled for the instructions of the function it stands in.)
[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m256i equal256(__m256i bytes, char c) {
    return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c));
}

[[gnu::always_inline]] __attribute__((target("avx2"))) inline std::uint64_t bits256(__m256i mask, int half) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(mask))) << (32 * half);
}

__attribute__((target("avx2"))) void classifyAvx2(const unsigned char* blocks, std::size_t count, BlockBits* bits) {
    for (std::size_t i = 0; i < count; ++i, blocks += 64) {
        BlockBits block;
        for (int half = 0; half < 2; ++half) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(blocks + 32 * half));
            const __m256i folded = _mm256_or_si256(bytes, _mm256_set1_epi8(0x20));
            block.quotes |= bits256(equal256(bytes, '"'), half);
            block.backslashes |= bits256(equal256(bytes, '\\'), half);
            block.structure |= bits256(_mm256_or_si256(_mm256_or_si256(equal256(folded, '{'), equal256(folded, '}')),
                                                       _mm256_or_si256(equal256(bytes, ':'), equal256(bytes, ','))),
                                       half);
            block.spaces |= bits256(_mm256_or_si256(_mm256_or_si256(equal256(bytes, ' '), equal256(bytes, '\t')),
                                                    _mm256_or_si256(equal256(bytes, '\n'), equal256(bytes, '\r'))),
                                    half);
            block.controls |= bits256(_mm256_cmpeq_epi8(_mm256_min_epu8(bytes, _mm256_set1_epi8(0x1F)), bytes), half);
        }
        bits[i] = block;
    }
}

#endif

ClassifyBlocks classifierOf(JsonVectorWidth width) {
#if defined(__x86_64__)
    if (width == JsonVectorWidth::bits256) return classifyAvx2;
#else
    (void)width;
#endif
    return classifySse2;
}

// Each bit the exclusive-or of itself and every bit below it.
std::uint64_t prefixXor(std::uint64_t bits) {
    for (int shift = 1; shift < 64; shift *= 2) bits ^= bits << shift;
    return bits;
}

#endif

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

    // The same answer over UTF-8, 64 bytes at a time: where a block's strings, structure, spaces
    // and other bytes lie is found for the whole block with vector compares, and the grammar then
    // steps from token to token along those bits, so that no step waits for the byte the step
    // before stopped at (a per-student values text is thousands of short tokens). Numbers and
    // literals are read as above; a text with a backslash is read step by step.
    bool objectOfObjectsByBlocks(At begin, JsonVectorWidth width) const;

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

template <class Unit>
bool Scan<Unit>::objectOfObjectsByBlocks(At begin, JsonVectorWidth width) const {
#if defined(__SSE2__)
    static_assert(!kUtf16);
    const ClassifyBlocks classify = classifierOf(width);
    // The blocks are classified a few at a time, their bits kept close at hand for the walk.
    constexpr std::ptrdiff_t kBlocksAtOnce = 16;
    BlockBits classified[kBlocksAtOnce];
    // What the next token may be.
    enum class Next : std::uint8_t { root, keyOrEnd, key, colon, value, valueOrEnd, afterValue, nothing };
    struct Open {
        bool object;
        bool ofObjects;
    };
    Open open[kDeepest];
    int depth = 0;
    Next next = Next::root;
    std::uint64_t inString = 0;   // all ones while a string runs on from the block before
    std::uint64_t atomCarry = 0;  // one when the block before ended inside a number or literal
    unsigned char padded[64];
    const auto closed = [&] { next = depth == 0 ? Next::nothing : Next::afterValue; };
    const auto ended = [&] {
        --depth;
        closed();
    };
    // A value from its first token; a string's end and content the blocks' bits have checked.
    const auto value = [&](At at) {
        const Unit c = *at;
        if (c == '{' || c == '[') {
            if (depth >= kDeepest) return false;
            open[depth++] = Open{c == '{', false};
            next = c == '{' ? Next::keyOrEnd : Next::valueOrEnd;
            return true;
        }
        if (c != '"') {
            At after = nullptr;
            switch (c) {
                case 't': after = word(at, "true"); break;
                case 'f': after = word(at, "false"); break;
                case 'n': after = word(at, "null"); break;
                default: after = number(at); break;
            }
            // A number or literal runs up to a token, a space or the end.
            if (!after) return false;
            if (after < end_) {
                const Unit d = *after;
                if (d != ',' && d != '}' && d != ']' && d != ':' && d != '"' && d != '{' && d != '[' &&
                    d != ' ' && d != '\t' && d != '\n' && d != '\r')
                    return false;
            }
        }
        closed();
        return true;
    };
    for (std::ptrdiff_t offset = 0, count = 0; offset < end_ - begin; offset += 64) {
        const At block = begin + offset;
        const std::ptrdiff_t index = (offset / 64) % kBlocksAtOnce;
        if (index == 0) {
            count = std::min(kBlocksAtOnce, (end_ - block) / 64);
            if (count > 0) classify(block, static_cast<std::size_t>(count), classified);
        }
        if (index >= count) {
            // The last block, filled up with spaces, which end a number or literal as the end does.
            std::memset(padded, ' ', sizeof padded);
            std::memcpy(padded, block, static_cast<std::size_t>(end_ - block));
            classify(padded, 1, classified + index);
        }
        const BlockBits& bits = classified[index];
        if (bits.backslashes) return objectOfObjects(begin);
        const std::uint64_t strings = prefixXor(bits.quotes) ^ inString;  // opening quotes and inside
        inString = static_cast<std::uint64_t>(static_cast<std::int64_t>(strings) >> 63);
        const std::uint64_t outside = ~strings & ~bits.quotes;
        if (bits.controls & (strings | (outside & ~bits.spaces))) return false;
        const std::uint64_t atoms = outside & ~bits.structure & ~bits.spaces;
        const std::uint64_t atomStarts = atoms & ~((atoms << 1) | atomCarry);
        std::uint64_t tokens = (bits.structure & outside) | (bits.quotes & strings) | atomStarts;
        atomCarry = atoms >> 63;
        while (tokens) {
            const At at = block + std::countr_zero(tokens);
            tokens &= tokens - 1;
            const Unit c = *at;
            switch (next) {
                case Next::root:
                    if (c != '{') return false;
                    open[depth++] = Open{true, true};
                    next = Next::keyOrEnd;
                    break;
                // An empty object or list ends as one with members does.
                case Next::keyOrEnd:
                    if (c == '}') {
                        ended();
                        break;
                    }
                    [[fallthrough]];
                case Next::key:
                    if (c != '"') return false;
                    next = Next::colon;
                    break;
                case Next::colon:
                    if (c != ':') return false;
                    next = Next::value;
                    break;
                case Next::valueOrEnd:
                    if (c == ']') {
                        ended();
                        break;
                    }
                    [[fallthrough]];
                case Next::value:
                    if ((open[depth - 1].ofObjects && c != '{') || !value(at)) return false;
                    break;
                case Next::afterValue:
                    if (c == ',') {
                        next = open[depth - 1].object ? Next::key : Next::value;
                        break;
                    }
                    if (c != (open[depth - 1].object ? '}' : ']')) return false;
                    ended();
                    break;
                case Next::nothing: return false;
            }
        }
    }
    return next == Next::nothing && inString == 0;
#else
    return objectOfObjects(begin);
#endif
}

}  // namespace

bool isJsonObjectOfObjects(QStringView text) {
    return Scan<char16_t>(text.utf16() + text.size()).objectOfObjects(text.utf16());
}

bool isJsonObjectOfObjects(QByteArrayView utf8) {
    static const JsonVectorWidth widest = widestJsonVectorWidth();
    return isJsonObjectOfObjects(utf8, widest);
}

bool isJsonObjectOfObjects(QByteArrayView utf8, JsonVectorWidth width) {
    const auto* begin = reinterpret_cast<const unsigned char*>(utf8.data());
    return Scan<unsigned char>(begin + utf8.size()).objectOfObjectsByBlocks(begin, width);
}

JsonVectorWidth widestJsonVectorWidth() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) return JsonVectorWidth::bits256;
#endif
    return JsonVectorWidth::bits128;
}

}  // namespace sk
