#include "data/mappers/json_object_of_objects.h"

#include <algorithm>
#include <array>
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
    std::uint64_t quoteRuns = 0;  // each bit the exclusive-or of the quotes' bits up to it
    std::uint64_t backslashes = 0;
    std::uint64_t structure = 0;  // { } [ ] : ,
    std::uint64_t opens = 0;      // {
    std::uint64_t closes = 0;     // }
    std::uint64_t colons = 0;
    std::uint64_t commas = 0;
    std::uint64_t brackets = 0;   // [ ]
    std::uint64_t digits = 0;
    std::uint64_t zeros = 0;
    std::uint64_t spaces = 0;     // space, tab, line feed, carriage return
    std::uint64_t controls = 0;   // below 0x20
};

// Each bit the exclusive-or of itself and every bit below it.
std::uint64_t prefixXor(std::uint64_t bits) {
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}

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
    const __m128i colons = equal(bytes, ':');
    const __m128i commas = equal(bytes, ',');
    const __m128i digits = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    bits.quotes |= bitsOf(equal(bytes, '"'));
    bits.backslashes |= bitsOf(equal(bytes, '\\'));
    bits.structure |= bitsOf(_mm_or_si128(_mm_or_si128(equal(folded, '{'), equal(folded, '}')),
                                          _mm_or_si128(colons, commas)));
    bits.opens |= bitsOf(equal(bytes, '{'));
    bits.closes |= bitsOf(equal(bytes, '}'));
    bits.colons |= bitsOf(colons);
    bits.commas |= bitsOf(commas);
    bits.digits |= bitsOf(_mm_cmpeq_epi8(_mm_min_epu8(digits, _mm_set1_epi8(9)), digits));
    bits.zeros |= bitsOf(equal(bytes, '0'));
    bits.spaces |= bitsOf(_mm_or_si128(_mm_or_si128(equal(bytes, ' '), equal(bytes, '\t')),
                                       _mm_or_si128(equal(bytes, '\n'), equal(bytes, '\r'))));
    bits.controls |= bitsOf(_mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes));
}

// The bits of the 64-byte block at `block`.
[[gnu::always_inline]] inline BlockBits bitsSse2(const unsigned char* block) {
    BlockBits bits;
    addBits<0>(block, bits);
    addBits<1>(block, bits);
    addBits<2>(block, bits);
    addBits<3>(block, bits);
    bits.quoteRuns = prefixXor(bits.quotes);
    bits.brackets = bits.structure & ~(bits.opens | bits.closes | bits.colons | bits.commas);
    return bits;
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

// prefixXor in one carry-less multiplication by all ones.
[[gnu::always_inline]] __attribute__((target("pclmul"))) inline std::uint64_t prefixXorByProduct(std::uint64_t bits) {
    const __m128i product = _mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<long long>(bits)), _mm_set1_epi8(-1), 0);
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(product));
}

[[gnu::always_inline]] __attribute__((target("avx2,pclmul"))) inline BlockBits bitsAvx2(const unsigned char* block) {
    BlockBits bits;
    for (int half = 0; half < 2; ++half) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * half));
        const __m256i folded = _mm256_or_si256(bytes, _mm256_set1_epi8(0x20));
        const __m256i colons = equal256(bytes, ':');
        const __m256i commas = equal256(bytes, ',');
        const __m256i digits = _mm256_sub_epi8(bytes, _mm256_set1_epi8('0'));
        bits.quotes |= bits256(equal256(bytes, '"'), half);
        bits.backslashes |= bits256(equal256(bytes, '\\'), half);
        bits.structure |= bits256(_mm256_or_si256(_mm256_or_si256(equal256(folded, '{'), equal256(folded, '}')),
                                                   _mm256_or_si256(colons, commas)),
                                   half);
        bits.opens |= bits256(equal256(bytes, '{'), half);
        bits.closes |= bits256(equal256(bytes, '}'), half);
        bits.colons |= bits256(colons, half);
        bits.commas |= bits256(commas, half);
        bits.digits |= bits256(_mm256_cmpeq_epi8(_mm256_min_epu8(digits, _mm256_set1_epi8(9)), digits), half);
        bits.zeros |= bits256(equal256(bytes, '0'), half);
        bits.spaces |= bits256(_mm256_or_si256(_mm256_or_si256(equal256(bytes, ' '), equal256(bytes, '\t')),
                                                _mm256_or_si256(equal256(bytes, '\n'), equal256(bytes, '\r'))),
                                half);
        bits.controls |= bits256(_mm256_cmpeq_epi8(_mm256_min_epu8(bytes, _mm256_set1_epi8(0x1F)), bytes), half);
    }
    bits.quoteRuns = prefixXorByProduct(bits.quotes);
    bits.brackets = bits.structure & ~(bits.opens | bits.closes | bits.colons | bits.commas);
    return bits;
}

// The bytes the whole-block compares compare with, 64 copies of each. The compares read them from
// memory: the vector registers do not outlive the calls the walk makes, so a constant the compiler
// can see is built again in every block, two instructions each, where a compare that reads it
// from memory costs none.
enum Row { quoteRow, backslashRow, openRow, closeRow, colonRow, commaRow, openListRow, closeListRow, zeroRow, tenRow,
           spaceRow, rowCount };
struct alignas(64) Repeated {
    char bytes[64];
};
constexpr std::array<Repeated, rowCount> kRows = [] {
    std::array<Repeated, rowCount> rows{};
    const char bytes[rowCount] = {'"', '\\', '{', '}', ':', ',', '[', ']', '0', 10, ' '};
    for (int row = 0; row < rowCount; ++row)
        for (char& byte : rows[static_cast<std::size_t>(row)].bytes) byte = bytes[row];
    return rows;
}();

// The whole block at once, each compare giving its bits directly.
[[gnu::always_inline]] __attribute__((target("avx512bw"))) inline std::uint64_t equal512(__m512i bytes,
                                                                                      const Repeated& row) {
    return _mm512_cmpeq_epi8_mask(bytes, _mm512_load_si512(row.bytes));
}

__attribute__((target("avx512bw,pclmul"))) inline BlockBits bitsAvx512(const unsigned char* block) {
    // A space, tab, line feed or carriage return is the byte this table gives for its low four
    // bits, in each 16 bytes (a byte from 0x80 on gives 0; 0x80 stands where no space has them).
    alignas(64) static constexpr char kSpaceOfLowBits[64] = {
        ' ', -128, -128, -128, -128, -128, -128, -128, -128, '\t', '\n', -128, -128, '\r', -128, -128,
        ' ', -128, -128, -128, -128, -128, -128, -128, -128, '\t', '\n', -128, -128, '\r', -128, -128,
        ' ', -128, -128, -128, -128, -128, -128, -128, -128, '\t', '\n', -128, -128, '\r', -128, -128,
        ' ', -128, -128, -128, -128, -128, -128, -128, -128, '\t', '\n', -128, -128, '\r', -128, -128};
    const __m512i spaceOfLowBits = _mm512_load_si512(kSpaceOfLowBits);
    const __m512i bytes = _mm512_loadu_si512(block);
    // Where the rows are, hidden from the compiler so that it reads them rather than builds them.
    const Repeated* rows = kRows.data();
    asm("" : "+r"(rows));
    BlockBits bits;
    bits.quotes = equal512(bytes, rows[quoteRow]);
    bits.quoteRuns = prefixXorByProduct(bits.quotes);
    bits.backslashes = equal512(bytes, rows[backslashRow]);
    bits.opens = equal512(bytes, rows[openRow]);
    bits.closes = equal512(bytes, rows[closeRow]);
    bits.colons = equal512(bytes, rows[colonRow]);
    bits.commas = equal512(bytes, rows[commaRow]);
    bits.brackets = equal512(bytes, rows[openListRow]) | equal512(bytes, rows[closeListRow]);
    bits.structure = bits.opens | bits.closes | bits.colons | bits.commas | bits.brackets;
    bits.digits = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(bytes, _mm512_load_si512(rows[zeroRow].bytes)),
                                         _mm512_load_si512(rows[tenRow].bytes));
    bits.zeros = equal512(bytes, rows[zeroRow]);
    bits.spaces = _mm512_cmpeq_epi8_mask(_mm512_shuffle_epi8(spaceOfLowBits, bytes), bytes);
    bits.controls = _mm512_cmplt_epu8_mask(bytes, _mm512_load_si512(rows[spaceRow].bytes));
    return bits;
}

#endif

// The bits of `count` whole blocks from `blocks` on, one BlockBits each.
using ClassifyBlocks = void (*)(const unsigned char* blocks, std::size_t count, BlockBits* bits);

void classifySse2(const unsigned char* blocks, std::size_t count, BlockBits* bits) {
    for (std::size_t i = 0; i < count; ++i) bits[i] = bitsSse2(blocks + 64 * i);
}

#if defined(__x86_64__)
__attribute__((target("avx2,pclmul"))) void classifyAvx2(const unsigned char* blocks, std::size_t count,
                                                         BlockBits* bits) {
    for (std::size_t i = 0; i < count; ++i) bits[i] = bitsAvx2(blocks + 64 * i);
}
#endif

// The last block, filled up with spaces, which end a number or literal as the end does.
struct PaddedBlock {
    unsigned char bytes[64];
    PaddedBlock(const unsigned char* block, const unsigned char* end) {
        std::memset(bytes, ' ', sizeof bytes);
        std::memcpy(bytes, block, static_cast<std::size_t>(end - block));
    }
};

// Where the walk over the blocks finds each block's bits. With 512-bit compares, each block's are
// found as the walk reaches it, inlined into the walk, so that they go straight from the compares
// to the walk without being stored.
template <BlockBits (*bitsOf)(const unsigned char*)>
struct BitsOfEachBlock {
    [[gnu::always_inline]] BlockBits operator()(const unsigned char* block, const unsigned char* end) const {
        if (end - block >= 64) return bitsOf(block);
        return bitsOf(PaddedBlock(block, end).bytes);
    }
};

// With narrower compares, which take longer to inline than they save, they are found a few blocks
// at a time by a function of the processor's width and kept close at hand for the walk.
struct BitsOfBlocksAtOnce {
    static constexpr std::ptrdiff_t kBlocksAtOnce = 16;
    ClassifyBlocks classify;
    BlockBits classified[kBlocksAtOnce];
    std::ptrdiff_t index = kBlocksAtOnce;
    std::ptrdiff_t count = 0;

    explicit BitsOfBlocksAtOnce(ClassifyBlocks classifyBlocks) : classify(classifyBlocks) {}

    [[gnu::always_inline]] const BlockBits& operator()(const unsigned char* block, const unsigned char* end) {
        if (index == kBlocksAtOnce) {
            index = 0;
            count = std::min(kBlocksAtOnce, (end - block) / 64);
            if (count > 0) classify(block, static_cast<std::size_t>(count), classified);
        }
        if (index >= count) classify(PaddedBlock(block, end).bytes, 1, classified + index);
        return classified[index++];
    }
};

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
#if defined(__SSE2__)
    // Where the walk over the blocks is: what the next token may be, and what is open.
    enum class Next : std::uint8_t { root, keyOrEnd, key, colon, value, valueOrEnd, afterValue, nothing };
    struct Open {
        bool object;
        bool ofObjects;
    };
    struct Walk {
        Open open[kDeepest];
        int depth = 0;
        int lists = 0;  // how many of the open are lists
        Next next = Next::root;
    };
    // A block's tokens, each a bit at its first byte, by kind (`strings`: their opening quotes);
    // the bytes of its numbers and literals; and its digits and zeros wherever they are.
    struct BlockTokens {
        std::uint64_t outside, all, strings, atoms, atomBytes;
    };
    bool tokensOneByOne(At block, std::uint64_t tokens, Walk& walk) const;
    // `next` and `depth` as in a Walk, kept apart so that they stay in registers from block to block.
    [[gnu::always_inline]] bool objectsBlock(At block, const BlockBits& bits, const BlockTokens& t, Next& next,
                                             int& depth, Open* open) const;
    // objectOfObjectsByBlocks with each block's bits from `bitsOf` (BitsOfEachBlock or
    // BitsOfBlocksAtOnce).
    template <class BitsOf>
    [[gnu::always_inline]] bool blocks(At begin, BitsOf bitsOf) const;
#if defined(__x86_64__)
    __attribute__((target("avx512bw,pclmul"))) bool blocksAvx512(At begin) const;
#endif
#endif
    // A number or literal from its first byte, up to a token, a space or the end.
    bool atom(At at) const;
#if defined(__SSE2__)
    // Whether a literal starts at `at` whose bytes end where `endsFrom` (a bit for the byte after
    // each number or literal, from `at` on) says; false also when that is not known.
    [[gnu::always_inline]] bool literal(At at, std::uint64_t endsFrom) const {
        if (end_ - at < 8) return false;
        // The bytes as x86 loads them, the first lowest.
        const auto bytesOf = [](const char* word) {
            std::uint64_t bits = 0;
            for (int i = 0; word[i]; ++i) bits |= std::uint64_t{static_cast<unsigned char>(word[i])} << (8 * i);
            return bits;
        };
        static constexpr std::uint64_t kFour = 0xFFFFFFFFu;
        static constexpr std::uint64_t kFive = 0xFFFFFFFFFFu;
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, at, 8);
        const std::uint64_t four = bytes & kFour;
        return ((four == bytesOf("true") || four == bytesOf("null")) && ((endsFrom >> 4) & 1)) ||
               ((bytes & kFive) == bytesOf("false") && ((endsFrom >> 5) & 1));
    }
#endif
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

#if defined(__SSE2__)

// The lowest `count` bits, 0 to 64 of them.
std::uint64_t lowest(int count) { return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1; }

// The bit of each token that comes next after one of `from` in a block whose tokens are `tokens`,
// over any other bytes between them, by one addition: each bit after a token of `from` carries
// through the bytes up to the next token. `pending`: the block before ended with one of `from`.
[[gnu::always_inline]] inline std::uint64_t following(std::uint64_t from, bool pending, std::uint64_t tokens) {
    return (((from << 1) | std::uint64_t{pending}) + ~tokens) & tokens;
}

#endif

template <class Unit>
bool Scan<Unit>::atom(At at) const {
    At after = nullptr;
    switch (*at) {
        case 't': after = word(at, "true"); break;
        case 'f': after = word(at, "false"); break;
        case 'n': after = word(at, "null"); break;
        default: after = number(at); break;
    }
    // A number or literal runs up to a token, a space or the end.
    if (!after || after == end_) return after != nullptr;
    const Unit d = *after;
    return d == ',' || d == '}' || d == ']' || d == ':' || d == '"' || d == '{' || d == '[' || d == ' ' ||
           d == '\t' || d == '\n' || d == '\r';
}

#if defined(__SSE2__)

template <class Unit>
bool Scan<Unit>::tokensOneByOne(At block, std::uint64_t tokens, Walk& walk) const {
    const auto closed = [&] { walk.next = walk.depth == 0 ? Next::nothing : Next::afterValue; };
    const auto ended = [&] {
        if (!walk.open[--walk.depth].object) --walk.lists;
        closed();
    };
    const auto opened = [&](Unit c, bool ofObjects) {
        if (walk.depth >= kDeepest) return false;
        walk.open[walk.depth++] = Open{c == '{', ofObjects};
        if (c == '[') ++walk.lists;
        walk.next = c == '{' ? Next::keyOrEnd : Next::valueOrEnd;
        return true;
    };
    // A value from its first token; a string's end and content the blocks' bits have checked.
    const auto value = [&](At at) {
        const Unit c = *at;
        if (c == '{' || c == '[') return opened(c, false);
        if (c != '"' && !atom(at)) return false;
        closed();
        return true;
    };
    while (tokens) {
        const At at = block + std::countr_zero(tokens);
        tokens &= tokens - 1;
        const Unit c = *at;
        switch (walk.next) {
            case Next::root:
                if (c != '{' || !opened(c, true)) return false;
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
                walk.next = Next::colon;
                break;
            case Next::colon:
                if (c != ':') return false;
                walk.next = Next::value;
                break;
            case Next::valueOrEnd:
                if (c == ']') {
                    ended();
                    break;
                }
                [[fallthrough]];
            case Next::value:
                if ((walk.open[walk.depth - 1].ofObjects && c != '{') || !value(at)) return false;
                break;
            case Next::afterValue:
                if (c == ',') {
                    walk.next = walk.open[walk.depth - 1].object ? Next::key : Next::value;
                    break;
                }
                if (c != (walk.open[walk.depth - 1].object ? '}' : ']')) return false;
                ended();
                break;
            case Next::nothing: return false;
        }
    }
    return true;
}

// The same grammar as tokensOneByOne over a block with no list open and none in it, so that a
// token's kind alone says what may follow it: after `{` a key or `}`, after a comma a key, after a
// key a colon, after a colon a value, after a value a comma or `}`. Each of these is one
// following() for all of the block's tokens of the kind at once. Only braces are then stepped
// through, for the depth (the outer object's values must be objects, nothing may follow the
// outer object's end), and only numbers and literals other than plain integers within the block
// are read byte by byte.
template <class Unit>
inline bool Scan<Unit>::objectsBlock(At block, const BlockBits& bits, const BlockTokens& t, Next& next, int& depth,
                                     Open* open) const {
    const std::uint64_t opens = bits.opens & t.outside;
    const std::uint64_t closes = bits.closes & t.outside;
    const std::uint64_t colons = bits.colons & t.outside;
    const std::uint64_t commas = bits.commas & t.outside;
    const std::uint64_t afterOpens = following(opens, next == Next::keyOrEnd, t.all);
    const std::uint64_t afterCommas = following(commas, next == Next::key, t.all);
    const std::uint64_t keys = (afterOpens | afterCommas) & t.strings;
    const std::uint64_t afterColons = following(colons, next == Next::value, t.all);
    const std::uint64_t scalars = afterColons & (t.strings | t.atoms);
    if ((afterOpens & ~(t.strings | closes)) | (afterCommas & ~t.strings) |
        (following(keys, next == Next::colon, t.all) & ~colons) | (afterColons & ~(opens | t.strings | t.atoms)) |
        (following(scalars | t.atoms | closes, next == Next::afterValue, t.all) & ~(commas | closes)))
        return false;
    // The depth, from brace to brace: nothing may stand outside the outer object but itself, and
    // its own values must be objects.
    bool rooted = next != Next::root;
    if (const std::uint64_t braces = opens | closes) {
        std::uint64_t outer = 0;
        std::uint64_t outermost = 0;
        int from = 0;
        const auto stretch = [&](int to) __attribute__((always_inline)) {
            const std::uint64_t span = lowest(to) & ~lowest(from);
            if (depth == 1) outer |= span;
            if (depth == 0) outermost |= span;
        };
        for (std::uint64_t left = braces; left; left &= left - 1) {
            const int at = std::countr_zero(left);
            stretch(at);
            if ((opens >> at) & 1) {
                if ((depth == 0 && rooted) || depth >= kDeepest) return false;
                open[depth] = Open{true, depth == 0};
                ++depth;
                rooted = true;
            } else {
                if (depth == 0) return false;
                --depth;
            }
            from = at + 1;
        }
        stretch(64);
        if ((t.all & outermost) | (scalars & outer)) return false;
    } else if ((depth == 0 && t.all) || (depth == 1 && scalars)) {
        return false;
    }
    // A number or literal: a run of digits that ends within the block and starts with a digit
    // other than 0 (or is one 0) is an integer; any other is read, a literal first as a word.
    if (t.atoms) {
        const std::uint64_t digitBytes = t.atomBytes & bits.digits;
        const std::uint64_t digitStarts = t.atoms & bits.digits;
        std::uint64_t runs = 0;
        const bool runsOn = __builtin_add_overflow(digitStarts, digitBytes, &runs);
        std::uint64_t ends = 0;  // the byte after each number or literal that ends within the block
        (void)__builtin_add_overflow(t.atoms, t.atomBytes, &ends);
        ends &= ~t.atomBytes;
        std::uint64_t read = (t.atoms & ~bits.digits) | (digitStarts & bits.zeros & (t.atomBytes >> 1));
        // A run of digits with something else in it: every run of digits is read.
        if (runs & ~digitBytes & t.atomBytes) read |= digitStarts;
        if (runsOn) read |= std::uint64_t{1} << (63 - std::countl_zero(digitStarts));
        for (; read; read &= read - 1) {
            const int at = std::countr_zero(read);
            if (!literal(block + at, ends >> at) && !atom(block + at)) return false;
        }
    }
    // What the block's last token lets come next.
    if (rooted && depth == 0) {
        next = Next::nothing;
    } else if (t.all) {
        const std::uint64_t last = std::uint64_t{1} << (63 - std::countl_zero(t.all));
        next = (last & opens)    ? Next::keyOrEnd
                    : (last & commas) ? Next::key
                    : (last & keys)   ? Next::colon
                    : (last & colons) ? Next::value
                                      : Next::afterValue;
    }
    return true;
}

#endif

#if defined(__SSE2__)

template <class Unit>
template <class BitsOf>
inline bool Scan<Unit>::blocks(At begin, BitsOf bitsOf) const {
    static_assert(!kUtf16);
    Walk walk;
    Next next = Next::root;
    int depth = 0;
    std::uint64_t inString = 0;   // all ones while a string runs on from the block before
    std::uint64_t atomCarry = 0;  // one when the block before ended inside a number or literal
    for (At block = begin; block < end_; block += 64) {
        const BlockBits& bits = bitsOf(block, end_);
        if (bits.backslashes) return objectOfObjects(begin);
        const std::uint64_t strings = bits.quoteRuns ^ inString;  // opening quotes and inside
        inString = static_cast<std::uint64_t>(static_cast<std::int64_t>(strings) >> 63);
        const std::uint64_t outside = ~strings & ~bits.quotes;
        if (bits.controls & (strings | (outside & ~bits.spaces))) return false;
        BlockTokens t;
        t.outside = outside;
        t.atomBytes = outside & ~bits.structure & ~bits.spaces;
        t.atoms = t.atomBytes & ~((t.atomBytes << 1) | atomCarry);
        atomCarry = t.atomBytes >> 63;
        t.strings = bits.quotes & strings;
        t.all = (bits.structure & outside) | t.strings | t.atoms;
        if (walk.lists != 0 || (bits.brackets & outside) != 0) {
            walk.next = next;
            walk.depth = depth;
            if (!tokensOneByOne(block, t.all, walk)) return false;
            next = walk.next;
            depth = walk.depth;
        } else if (!objectsBlock(block, bits, t, next, depth, walk.open)) {
            return false;
        }
    }
    return next == Next::nothing && inString == 0;
}

#if defined(__x86_64__)

template <class Unit>
bool Scan<Unit>::blocksAvx512(At begin) const {
    return blocks(begin, BitsOfEachBlock<bitsAvx512>{});
}

#endif

#endif

template <class Unit>
bool Scan<Unit>::objectOfObjectsByBlocks(At begin, JsonVectorWidth width) const {
#if defined(__SSE2__)
#if defined(__x86_64__)
    if (width == JsonVectorWidth::bits512) return blocksAvx512(begin);
    if (width == JsonVectorWidth::bits256) return blocks(begin, BitsOfBlocksAtOnce(classifyAvx2));
#endif
    (void)width;
    return blocks(begin, BitsOfBlocksAtOnce(classifySse2));
#else
    (void)width;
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
    if (!__builtin_cpu_supports("pclmul")) return JsonVectorWidth::bits128;
    if (__builtin_cpu_supports("avx512bw")) return JsonVectorWidth::bits512;
    if (__builtin_cpu_supports("avx2")) return JsonVectorWidth::bits256;
#endif
    return JsonVectorWidth::bits128;
}

}  // namespace sk
