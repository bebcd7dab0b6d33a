// Blending a row of glyph coverage into 32-bit pixels in one colour. Every pixel with coverage
// c > 0 becomes, per channel, (d * (256 - a) + s * a) >> 8 with a = c + (c >> 7), and its alpha
// byte 0; coverage 0 leaves the pixel as it was, alpha included. The vector forms take the
// glyph's weights (a for the colour lanes, 256 or 0 for alpha), which give exactly that with no
// test per pixel: four pixels at a time with SSE2 (the x86-64 baseline), eight with AVX2 where
// the including file is compiled for it (glyph_blend_avx2.cpp, chosen at run time), and a
// scalar form of the same arithmetic for the rest. Inline: it runs once per glyph row.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/gdi/win_types.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace ombrex::gdi {

// The text colour, spread once per run into the forms the blend uses.
struct BlendColour {
    explicit BlendColour(COLORREF cr)
        : pixel((static_cast<std::uint32_t>(GetRValue(cr)) << 16) |
                (static_cast<std::uint32_t>(GetGValue(cr)) << 8) | GetBValue(cr)),
          lanes{GetBValue(cr), GetGValue(cr), GetRValue(cr), 0,
                GetBValue(cr), GetGValue(cr), GetRValue(cr), 0} {}
    std::uint32_t pixel;                 // 0x00RRGGBB
    alignas(16) std::uint16_t lanes[8];  // B, G, R, 0 twice: one 16-bit lane per channel
};

// The kernels are compiled once per instruction set; each set's copy lives in its own inline
// namespace, so the linker never gives one file's callers the other's code.
#if defined(__AVX2__)
#define OMBREX_BLEND_ISA avx2
#else
#define OMBREX_BLEND_ISA baseline
#endif

inline namespace OMBREX_BLEND_ISA {
namespace blend_detail {

// Red and blue blend together in one word and green in another.
inline std::uint32_t BlendPixel(std::uint32_t d, std::uint32_t c, std::uint32_t s) {
    const std::uint32_t a = c + (c >> 7);  // 1..256
    const std::uint32_t rb = (((d & 0xFF00FF) * (256 - a) + (s & 0xFF00FF) * a) >> 8) & 0xFF00FF;
    const std::uint32_t gg = (((d & 0x00FF00) * (256 - a) + (s & 0x00FF00) * a) >> 8) & 0x00FF00;
    return rb | gg;
}

#if defined(__SSE2__)
// Four pixels with their weights (four lanes each, see GlyphBitmap::weights).
inline __m128i Weigh4(__m128i d, const std::uint16_t* w, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i k256 = _mm_set1_epi16(256);
    const __m128i w0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w));
    const __m128i w1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 8));
    const __m128i d0 = _mm_unpacklo_epi8(d, zero), d1 = _mm_unpackhi_epi8(d, zero);
    const __m128i x0 =
        _mm_add_epi16(_mm_mullo_epi16(d0, _mm_sub_epi16(k256, w0)), _mm_mullo_epi16(s, w0));
    const __m128i x1 =
        _mm_add_epi16(_mm_mullo_epi16(d1, _mm_sub_epi16(k256, w1)), _mm_mullo_epi16(s, w1));
    return _mm_packus_epi16(_mm_srli_epi16(x0, 8), _mm_srli_epi16(x1, 8));
}
#endif

#if defined(__AVX2__)
// Eight pixels with their weights. The byte unpacks work within 128-bit halves, so the pixels
// are put in the order 0 1 4 5 | 2 3 6 7 first (and back after packing), which lines the
// unpacked words up with the weights of pixels 0-3 and 4-7 as they are stored.
inline __m256i Weigh8(__m256i d, const std::uint16_t* w, __m256i s) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i k256 = _mm256_set1_epi16(256);
    const __m256i dp = _mm256_permute4x64_epi64(d, 0xD8);
    const __m256i w0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w));
    const __m256i w1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + 16));
    const __m256i d0 = _mm256_unpacklo_epi8(dp, zero), d1 = _mm256_unpackhi_epi8(dp, zero);
    const __m256i x0 = _mm256_add_epi16(_mm256_mullo_epi16(d0, _mm256_sub_epi16(k256, w0)),
                                        _mm256_mullo_epi16(s, w0));
    const __m256i x1 = _mm256_add_epi16(_mm256_mullo_epi16(d1, _mm256_sub_epi16(k256, w1)),
                                        _mm256_mullo_epi16(s, w1));
    const __m256i packed = _mm256_packus_epi16(_mm256_srli_epi16(x0, 8), _mm256_srli_epi16(x1, 8));
    return _mm256_permute4x64_epi64(packed, 0xD8);
}
#endif

}  // namespace blend_detail

// Blends n pixels of coverage into px, with the glyph's weights (`w`: four lanes for each pixel
// of `cov`). `room` (at least n) is how many pixels from px may be rewritten whole, their
// coverage and weights readable and 0 past n: blocks may run into it, leaving those pixels as
// they are.
[[gnu::always_inline]] inline void BlendWeightedRow(std::uint32_t* px, const std::uint8_t* cov,
                                                    const std::uint16_t* w, int n, int room,
                                                    const BlendColour& c) {
    int i = 0;
#if defined(__AVX2__)
    const __m256i s8 =
        _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(c.lanes)));
    for (; i < n && i + 8 <= room; i += 8) {
        auto* p = reinterpret_cast<__m256i*>(px + i);
        _mm256_storeu_si256(p, blend_detail::Weigh8(_mm256_loadu_si256(p), w + 4 * i, s8));
    }
#endif
#if defined(__SSE2__)
    const __m128i s = _mm_load_si128(reinterpret_cast<const __m128i*>(c.lanes));
    for (; i < n && i + 4 <= room; i += 4) {
        auto* p = reinterpret_cast<__m128i*>(px + i);
        _mm_storeu_si128(p, blend_detail::Weigh4(_mm_loadu_si128(p), w + 4 * i, s));
    }
#else
    (void)room;
    (void)w;
#endif
    for (; i < n; ++i) {
        const std::uint32_t cv = cov[i];
        if (cv != 0) px[i] = blend_detail::BlendPixel(px[i], cv, c.pixel);
    }
}

}  // namespace OMBREX_BLEND_ISA

}  // namespace ombrex::gdi
