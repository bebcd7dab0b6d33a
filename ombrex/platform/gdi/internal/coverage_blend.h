// SPDX-License-Identifier: MIT
// Blending glyph coverage into 32-bit pixels in one colour. Every pixel with coverage c > 0
// becomes, per channel, (d * (256 - a) + s * a) >> 8 with a = c + (c >> 7), and its alpha byte
// 0; coverage 0 leaves the pixel as it was, alpha included. Two kinds of kernel: a block of 8
// pixels with the glyph's weights (a for the colour lanes, 256 or 0 for alpha), which give
// exactly that with no test per pixel, for glyphs inside the clip; and a row of coverage alone,
// for glyphs the clip cuts. Four pixels at a time with SSE2 (the x86-64
// baseline), eight with AVX2 where the including file is compiled for it
// (glyph_blend_avx2.cpp, chosen at run time), and a scalar form of the same arithmetic for the
// rest. Inline: they run once per block or row.
#pragma once

#include <cstdint>
#include <cstring>

#include <ombrex/platform/base/win_types.h>
#include <ombrex/win32.h>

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
// Two pixels of 16-bit lanes: (d * (256 - a) + s * a) >> 8. Every term stays below 65536.
inline __m128i Mix16(__m128i d, __m128i a, __m128i s) {
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(256), a)),
                                    _mm_mullo_epi16(s, a));
    return _mm_srli_epi16(x, 8);
}

// Four pixels; `cov` holds their four coverage bytes.
inline __m128i Blend4(__m128i d, std::uint32_t cov, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(cov)), zero);
    const __m128i c32 = _mm_unpacklo_epi16(c16, zero);  // one coverage per pixel
    const __m128i cc = _mm_unpacklo_epi16(c16, c16);    // c0 c0 c1 c1 c2 c2 c3 c3
    __m128i alo = _mm_unpacklo_epi32(cc, cc);           // c0 x4, c1 x4
    __m128i ahi = _mm_unpackhi_epi32(cc, cc);           // c2 x4, c3 x4
    alo = _mm_add_epi16(alo, _mm_srli_epi16(alo, 7));
    ahi = _mm_add_epi16(ahi, _mm_srli_epi16(ahi, 7));
    const __m128i lo = Mix16(_mm_unpacklo_epi8(d, zero), alo, s);
    const __m128i hi = Mix16(_mm_unpackhi_epi8(d, zero), ahi, s);
    const __m128i mixed = _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00FFFFFF));
    const __m128i untouched = _mm_cmpeq_epi32(c32, zero);
    return _mm_or_si128(_mm_and_si128(untouched, d), _mm_andnot_si128(untouched, mixed));
}
#endif

#if defined(__AVX2__)
// Eight pixels, the same arithmetic as Blend4. The byte unpacks work within each 128-bit half,
// so the low words hold pixels 0, 1, 4, 5 and the high words 2, 3, 6, 7; the coverage is
// spread the same way.
inline __m256i Blend8(__m256i d, const std::uint8_t* cov, __m256i s) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c32 =
        _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cov)));
    const __m256i cc = _mm256_or_si256(c32, _mm256_slli_epi32(c32, 16));  // c in both words
    __m256i alo = _mm256_unpacklo_epi32(cc, cc);
    __m256i ahi = _mm256_unpackhi_epi32(cc, cc);
    alo = _mm256_add_epi16(alo, _mm256_srli_epi16(alo, 7));
    ahi = _mm256_add_epi16(ahi, _mm256_srli_epi16(ahi, 7));
    const __m256i k256 = _mm256_set1_epi16(256);
    const __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
    const __m256i lo =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(dlo, _mm256_sub_epi16(k256, alo)),
                                           _mm256_mullo_epi16(s, alo)),
                          8);
    const __m256i hi =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(dhi, _mm256_sub_epi16(k256, ahi)),
                                           _mm256_mullo_epi16(s, ahi)),
                          8);
    const __m256i mixed =
        _mm256_and_si256(_mm256_packus_epi16(lo, hi), _mm256_set1_epi32(0x00FFFFFF));
    const __m256i untouched = _mm256_cmpeq_epi32(c32, zero);
    return _mm256_or_si256(_mm256_and_si256(untouched, d), _mm256_andnot_si256(untouched, mixed));
}
#endif

#if defined(__SSE2__)
// The weighted forms compute d * (256 - w) + s * w as d * 256 - w * (d - s) in 16-bit lanes:
// the lanes wrap (d - s may be negative, the product may leave the signed range), but the
// true sum lies in 0..65280, so the wrapped result is exactly that sum.
// Two pixels: `d` their channels as words, `d256` the same times 256, `w` their weights.
inline __m128i WeighLanes(__m128i d, __m128i d256, const std::uint16_t* w, __m128i s) {
    const __m128i wv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w));
    return _mm_srli_epi16(_mm_sub_epi16(d256, _mm_mullo_epi16(wv, _mm_sub_epi16(d, s))), 8);
}
// Four pixels, with the weights of pixels 0 and 1 at `wlo` and of pixels 2 and 3 at `whi`.
inline __m128i Weigh4(__m128i d, const std::uint16_t* wlo, const std::uint16_t* whi, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = WeighLanes(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(zero, d), wlo, s);
    const __m128i hi = WeighLanes(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(zero, d), whi, s);
    return _mm_packus_epi16(lo, hi);
}
#endif

#if defined(__AVX2__)
// Eight pixels with a block's weights. The byte unpacks work within 128-bit halves, so the
// low words hold pixels 0 1 4 5 and the high words 2 3 6 7: the order the block's weights are
// stored in, and packing puts the pixels back in theirs.
inline __m256i Weigh8(__m256i d, const std::uint16_t* w, __m256i s) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i w0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w));
    const __m256i w1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + 16));
    const __m256i d0 = _mm256_unpacklo_epi8(d, zero), d1 = _mm256_unpackhi_epi8(d, zero);
    const __m256i x0 = _mm256_sub_epi16(_mm256_unpacklo_epi8(zero, d),
                                        _mm256_mullo_epi16(w0, _mm256_sub_epi16(d0, s)));
    const __m256i x1 = _mm256_sub_epi16(_mm256_unpackhi_epi8(zero, d),
                                        _mm256_mullo_epi16(w1, _mm256_sub_epi16(d1, s)));
    return _mm256_packus_epi16(_mm256_srli_epi16(x0, 8), _mm256_srli_epi16(x1, 8));
}
#endif

}  // namespace blend_detail

// The text colour in the lanes of this instruction set's widest block, made once per run.
struct ColourLanes {
    explicit ColourLanes(const BlendColour& c)
#if defined(__AVX2__)
        : v(_mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(c.lanes))))
#elif defined(__SSE2__)
        : v(_mm_load_si128(reinterpret_cast<const __m128i*>(c.lanes)))
#else
        : v(c.pixel)
#endif
    {
    }
#if defined(__AVX2__)
    __m256i v;
#elif defined(__SSE2__)
    __m128i v;
#else
    std::uint32_t v;
#endif
};

// Blends one block of a glyph (GlyphBitmap::blocks): the 8 pixels from px, their coverage
// `cov` and the block's weights `w` (in the order 0 1 4 5 2 3 6 7). Pixels of coverage 0 have
// weights 0 and stay as they are.
[[gnu::always_inline]] inline void BlendWeightedBlock(std::uint32_t* px, const std::uint8_t* cov,
                                                      const std::uint16_t* w,
                                                      const ColourLanes& c) {
#if defined(__AVX2__)
    (void)cov;
    auto* p = reinterpret_cast<__m256i*>(px);
    _mm256_storeu_si256(p, blend_detail::Weigh8(_mm256_loadu_si256(p), w, c.v));
#elif defined(__SSE2__)
    (void)cov;
    auto* p = reinterpret_cast<__m128i*>(px);
    const __m128i a = _mm_loadu_si128(p), b = _mm_loadu_si128(p + 1);
    _mm_storeu_si128(p, blend_detail::Weigh4(a, w, w + 16, c.v));
    _mm_storeu_si128(p + 1, blend_detail::Weigh4(b, w + 8, w + 24, c.v));
#else
    (void)w;
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t cv = cov[i];
        if (cv != 0) px[i] = blend_detail::BlendPixel(px[i], cv, c.v);
    }
#endif
}

// Blends n pixels of coverage into px from the coverage alone (the rows a clip cuts). `room`
// (at least n) is how many pixels from px may be rewritten whole, their coverage readable and 0
// past n: blocks of four may run into it.
[[gnu::always_inline]] inline void BlendCoverageRow(std::uint32_t* px, const std::uint8_t* cov,
                                                    int n, int room, const BlendColour& c) {
    int i = 0;
#if defined(__AVX2__)
    const __m256i s8 =
        _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(c.lanes)));
    for (; i < n && i + 8 <= room; i += 8) {
        std::uint64_t c8;
        std::memcpy(&c8, cov + i, 8);
        if (c8 == 0) continue;
        auto* p = reinterpret_cast<__m256i*>(px + i);
        if (c8 == ~std::uint64_t{0}) {
            _mm256_storeu_si256(p, _mm256_set1_epi32(static_cast<int>(c.pixel)));
            continue;
        }
        _mm256_storeu_si256(p, blend_detail::Blend8(_mm256_loadu_si256(p), cov + i, s8));
    }
#endif
#if defined(__SSE2__)
    const __m128i s = _mm_load_si128(reinterpret_cast<const __m128i*>(c.lanes));
    for (; i < n && i + 4 <= room; i += 4) {
        std::uint32_t c4;
        std::memcpy(&c4, cov + i, 4);
        if (c4 == 0) continue;
        auto* p = reinterpret_cast<__m128i*>(px + i);
        if (c4 == 0xFFFFFFFFu) {
            _mm_storeu_si128(p, _mm_set1_epi32(static_cast<int>(c.pixel)));
            continue;
        }
        _mm_storeu_si128(p, blend_detail::Blend4(_mm_loadu_si128(p), c4, s));
    }
#else
    (void)room;
#endif
    for (; i < n; ++i) {
        const std::uint32_t cv = cov[i];
        if (cv != 0) px[i] = blend_detail::BlendPixel(px[i], cv, c.pixel);
    }
}

}  // namespace OMBREX_BLEND_ISA

}  // namespace ombrex::gdi
