#include "borvstore/util/crc32.h"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace borv {
namespace {

#if defined(__x86_64__)

// The folding below follows Gopal et al., "Fast CRC Computation for Generic Polynomials Using
// PCLMULQDQ" (Intel 2009): the bytes are kept as 128-bit lanes, each lane multiplied (carry-less)
// by x^(n+32) and x^(n-32) modulo the polynomial moves it n bits further on, where it is added to
// the bytes there; the last lane is reduced with Barrett's method. The constants are those of the
// reflected polynomial, each pair the multipliers for one distance n.
constexpr long long kBy512Low = 0x0154442bd4, kBy512High = 0x01c6e41596;
constexpr long long kBy128Low = 0x01751997d0, kBy128High = 0x00ccaa009e;
constexpr long long kBy2048Low = 0x011542778a, kBy2048High = 0x01322d1430;

__m128i load(const std::uint8_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// One 128-bit lane folded the distance of `k` further on, onto the next bytes.
__attribute__((target("pclmul"))) __m128i fold(__m128i x, __m128i k, __m128i next) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x11), _mm_clmulepi64_si128(x, k, 0x00)), next);
}

// Four lanes of consecutive bytes (x1 the earliest) folded into one, then the whole 16-byte
// blocks left after them, then the reduction to 32 bits. Returns the running register.
[[gnu::always_inline]] __attribute__((target("pclmul,sse4.1"))) inline std::uint32_t foldLanesAndReduce(
    __m128i x1, __m128i x2, __m128i x3, __m128i x4, const std::uint8_t* data, std::size_t length) {
    const __m128i by128 = _mm_set_epi64x(kBy128High, kBy128Low);
    const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i polynomial = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    x1 = fold(x1, by128, x2);
    x1 = fold(x1, by128, x3);
    x1 = fold(x1, by128, x4);
    for (; length >= 16; data += 16, length -= 16) x1 = fold(x1, by128, load(data));

    // 128 bits to 64, then Barrett's reduction to 32.
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, by128, 0x10));
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k5, 0x00), _mm_srli_si128(x1, 4));
    __m128i reduced = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), polynomial, 0x10);
    reduced = _mm_clmulepi64_si128(_mm_and_si128(reduced, low32), polynomial, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, reduced), 1));
}

// The CRC over a whole number of 16-byte blocks, at least 64 bytes, four lanes at a time. `crc`
// is the running register (the checksum's complement), as is the result. Several times the speed
// of zlib's tables, which a first read of every value pays.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t foldBlocks(const std::uint8_t* data, std::size_t length,
                                                                   std::uint32_t crc) {
    const __m128i by512 = _mm_set_epi64x(kBy512High, kBy512Low);
    __m128i x[4];
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) x[i] = load(data + 16 * i);
    x[0] = _mm_xor_si128(x[0], _mm_cvtsi32_si128(static_cast<int>(crc)));
    for (data += 64, length -= 64; length >= 64; data += 64, length -= 64) {
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) x[i] = fold(x[i], by512, load(data + 16 * i));
    }
    return foldLanesAndReduce(x[0], x[1], x[2], x[3], data, length);
}

#define SK_CRC_WIDE "avx512f,avx512vl,vpclmulqdq,pclmul,sse4.1"

[[gnu::always_inline]] __attribute__((target(SK_CRC_WIDE))) inline __m512i load512(const std::uint8_t* at) {
    return _mm512_loadu_si512(at);
}

// Four 128-bit lanes of one 512-bit register folded at once.
[[gnu::always_inline]] __attribute__((target(SK_CRC_WIDE))) inline __m512i fold(__m512i x, __m512i k, __m512i next) {
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(x, k, 0x11), _mm512_clmulepi64_epi128(x, k, 0x00),
                                     next, 0x96);
}

// The same over at least 256 bytes, sixteen lanes (four 512-bit registers) at a time: four times
// the bytes of each multiplication, and enough lanes in flight to cover its latency.
__attribute__((target(SK_CRC_WIDE))) std::uint32_t foldBlocksWide(const std::uint8_t* data, std::size_t length,
                                                                  std::uint32_t crc) {
    const __m512i by2048 = _mm512_set4_epi64(kBy2048High, kBy2048Low, kBy2048High, kBy2048Low);
    const __m512i by512 = _mm512_set4_epi64(kBy512High, kBy512Low, kBy512High, kBy512Low);
    __m512i z[4];
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) z[i] = load512(data + 64 * i);
    z[0] = _mm512_xor_si512(z[0], _mm512_zextsi128_si512(_mm_cvtsi32_si128(static_cast<int>(crc))));
    for (data += 256, length -= 256; length >= 256; data += 256, length -= 256) {
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) z[i] = fold(z[i], by2048, load512(data + 64 * i));
    }
#pragma GCC unroll 3
    for (int i = 1; i < 4; ++i) z[i] = fold(z[i - 1], by512, z[i]);
    for (; length >= 64; data += 64, length -= 64) z[3] = fold(z[3], by512, load512(data));
    alignas(64) std::uint8_t lanes[64];
    _mm512_store_si512(lanes, z[3]);
    return foldLanesAndReduce(load(lanes), load(lanes + 16), load(lanes + 32), load(lanes + 48), data, length);
}

#undef SK_CRC_WIDE

#endif

}  // namespace

Crc32::Folding Crc32::widestFolding() {
#if defined(__x86_64__)
    static const Folding widest = [] {
        if (!__builtin_cpu_supports("pclmul") || !__builtin_cpu_supports("sse4.1")) return Folding::none;
        if (__builtin_cpu_supports("vpclmulqdq") && __builtin_cpu_supports("avx512f") &&
            __builtin_cpu_supports("avx512vl"))
            return Folding::bits512;
        return Folding::bits128;
    }();
    return widest;
#else
    return Folding::none;
#endif
}

std::uint32_t Crc32::compute(const std::uint8_t* data, std::size_t length, std::uint32_t crc) {
    return compute(data, length, crc, widestFolding());
}

std::uint32_t Crc32::compute(const std::uint8_t* data, std::size_t length, std::uint32_t crc, Folding folding) {
#if defined(__x86_64__)
    const std::size_t blocks = length & ~std::size_t{15};
    if (folding == Folding::bits512 && length >= 256) {
        crc = ~foldBlocksWide(data, blocks, ~crc);
    } else if (folding != Folding::none && length >= 64) {
        crc = ~foldBlocks(data, blocks, ~crc);
    } else {
        return static_cast<std::uint32_t>(::crc32_z(crc, data, length));
    }
    data += blocks;
    length -= blocks;
#else
    (void)folding;
#endif
    return static_cast<std::uint32_t>(::crc32_z(crc, data, length));
}

}  // namespace borv
