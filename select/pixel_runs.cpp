/*
 * Finds where a run of matching pixels ends, four pixels per SSE2 step, with a pixel-by-pixel tail
 * for the last zero to three. Each step builds a 4-bit mask, one bit per pixel still matching; a
 * full mask moves on, otherwise the lowest clear bit gives the answer.
 */
#include "select/pixel_runs.h"

// Every processor the 32-bit Windows build meets has SSE2 (Windows itself requires it since
// version 8); the 64-bit builds have it anyway.
#if defined(__i386__) && !defined(__SSE2__)
#pragma GCC target("sse2")
#endif
#include <emmintrin.h>

namespace {

// Index of the lowest clear bit; callers pass only masks below 0xF, so it stops by bit 3: 0b1011
// gives 2.
inline int FirstClear(int bits4)
{
    int i = 0;
    while (bits4 & (1 << i))
        ++i;
    return i;
}

}  // namespace

int32_t OpaqueRunEnd(const uint8_t* row, int32_t x, int32_t end, const ColourMatch& match)
{
    // The seed is packed in the pixels' byte order with alpha 0, so the alpha difference equals
    // the pixel's alpha, which weight 0 drops.
    const __m128i seed = _mm_set1_epi32(static_cast<int>(match.b | match.g << 8 | match.r << 16));
    const __m128i weights = _mm_setr_epi16(11, 59, 30, 0, 11, 59, 30, 0);
    const __m128i limit = _mm_set1_epi32(match.limit);
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= end; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * static_cast<intptr_t>(x)));
        const __m128i d = _mm_or_si128(_mm_subs_epu8(p, seed), _mm_subs_epu8(seed, p));
        __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi8(d, zero), weights);
        __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi8(d, zero), weights);
        // madd leaves B·11 + G·59 and R·30 in two lanes per pixel; adding the high lane into the
        // low gives totals in lanes 0 and 2, and the shuffle and unpack line up four totals in
        // pixel order.
        lo = _mm_add_epi32(lo, _mm_srli_epi64(lo, 32));   // sums in lanes 0 and 2
        hi = _mm_add_epi32(hi, _mm_srli_epi64(hi, 32));
        lo = _mm_shuffle_epi32(lo, _MM_SHUFFLE(3, 1, 2, 0));
        hi = _mm_shuffle_epi32(hi, _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i sum = _mm_unpacklo_epi64(lo, hi);
        const __m128i opaque = _mm_xor_si128(_mm_cmpeq_epi32(_mm_srli_epi32(p, 24), zero), _mm_set1_epi32(-1));
        const int bits = _mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(_mm_cmplt_epi32(sum, limit), opaque)));
        if (bits != 0xF)
            return x + FirstClear(bits);
    }
    for (; x < end; ++x) {
        const uint8_t* p = row + 4 * static_cast<intptr_t>(x);
        if (!p[3] || !match(p))
            return x;
    }
    return end;
}

int32_t TransparentRunEnd(const uint8_t* row, int32_t x, int32_t end)
{
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= end; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * static_cast<intptr_t>(x)));
        const int bits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_srli_epi32(p, 24), zero)));
        if (bits != 0xF)
            return x + FirstClear(bits);
    }
    for (; x < end; ++x)
        if (row[4 * static_cast<intptr_t>(x) + 3])
            return x;
    return end;
}
