#include "preview/uLayerBlend.h"

#include "preview/uPixelKernel.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint32_t kOpaque = 0xff000000u;
// While a row of a layer is blended, the part of its source this many rows further down that will
// be blended too is fetched into the cache. The layers are many and small, each one's rows far from
// the last one's, where no prefetcher foresees them; where a row is covered from above, the rows
// below mostly are too, and what is not read is not fetched.
constexpr int kFetchAheadRows = 2;

// Each 8-bit channel of x times a (0..255) over 255, rounded to the nearest: for t = x * a + 128,
// (t + (t >> 8)) >> 8.
inline uint32_t ByteMul(uint32_t x, uint32_t a) {
    uint32_t rb = (x & 0xff00ffu) * a + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    uint32_t ag = ((x >> 8) & 0xff00ffu) * a + 0x800080u;
    ag = (ag + ((ag >> 8) & 0xff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

// alpha (0..255) times what d leaves uncovered, over 255: the one factor that weighs a source
// pixel of that alpha under d.
inline uint32_t UncoveredBy(uint32_t d, uint32_t alpha) {
    const uint32_t t = (255 - (d >> 24)) * alpha + 128;
    return (t + (t >> 8)) >> 8;
}

// Puts src under dst for n pixels, weighed by alpha (0..255). Pixels already covered from above are
// left alone. The vector loops fetch the source ahead bytes further on for each part they read.
void UnderLanesPlain(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha, qsizetype) {
    for (int i = 0; i < n; ++i)
        if (src[i] != 0 && dst[i] < kOpaque)
            dst[i] += ByteMul(src[i], UncoveredBy(dst[i], alpha));
}

// out = layers over background (taken as opaque) for n pixels.
void FinishRowPlain(uint32_t* out, const uint32_t* layers, const uint32_t* background, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t d = layers[i];
        out[i] = d >= kOpaque ? d : d + ByteMul(background[i] | kOpaque, 255 - (d >> 24));
    }
}

// The same as ByteMul for eight pixels; a holds the factor in every 16-bit lane.
__attribute__((target("avx2"))) inline __m256i ByteMul8(__m256i x, __m256i a) {
    const __m256i mask = _mm256_set1_epi32(0x00ff00ff);
    const __m256i half = _mm256_set1_epi16(0x80);
    __m256i rb = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(x, mask), a), half);
    __m256i ag = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(x, 8), a), half);
    rb = _mm256_srli_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), 8);
    ag = _mm256_andnot_si256(mask, _mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)));
    return _mm256_or_si256(rb, ag);
}

// s, weighed by alpha (0..255 in every 32-bit lane), under d for eight pixels.
__attribute__((target("avx2"))) inline __m256i Under8(__m256i d, __m256i s, __m256i alpha) {
    __m256i uncovered = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(d, 24));
    uncovered = _mm256_mullo_epi16(uncovered, alpha);
    uncovered = _mm256_add_epi16(uncovered, _mm256_set1_epi16(0x80));
    uncovered = _mm256_srli_epi16(_mm256_add_epi16(uncovered, _mm256_srli_epi16(uncovered, 8)), 8);
    uncovered = _mm256_or_si256(uncovered, _mm256_slli_epi32(uncovered, 16));
    return _mm256_add_epi32(d, ByteMul8(s, uncovered));
}

// Whether all eight pixels of d are opaque.
__attribute__((target("avx2"))) inline bool AllOpaque8(__m256i d) {
    const __m256i opaque = _mm256_set1_epi32(int(kOpaque));
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(d, opaque), opaque)) == -1;
}

// The same for eight pixels at a time. Where nothing lies above yet, the source weighed by alpha is
// all there is to write.
__attribute__((target("avx2"))) void UnderLanesAvx2(uint32_t* dst, const uint32_t* src, int n,
                                                    uint32_t alpha, qsizetype ahead) {
    const __m256i factor = _mm256_set1_epi32(int(alpha));
    const __m256i alone = _mm256_set1_epi16(short(alpha));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* target = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(target);
        if (AllOpaque8(d))
            continue; // covered from above: the source is not even read
        _mm_prefetch(reinterpret_cast<const char*>(src + i) + ahead, _MM_HINT_T0);
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(s, s))
            continue; // eight clear pixels change nothing
        if (_mm256_testz_si256(d, d))
            _mm256_storeu_si256(target, alpha == 255 ? s : ByteMul8(s, alone));
        else
            _mm256_storeu_si256(target, Under8(d, s, factor));
    }
    UnderLanesPlain(dst + i, src + i, n - i, alpha, ahead);
}

// FinishRowPlain for eight pixels at a time, written past the cache where out is aligned for it.
__attribute__((target("avx2"))) void FinishRowAvx2(uint32_t* out, const uint32_t* layers,
                                                   const uint32_t* background, int n) {
    const int head = std::min(n, int((32 - reinterpret_cast<uintptr_t>(out) % 32) % 32 / 4));
    FinishRowPlain(out, layers, background, head);
    const __m256i opaque = _mm256_set1_epi32(int(kOpaque));
    const __m256i factor = _mm256_set1_epi32(255);
    int i = head;
    for (; i + 8 <= n; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(layers + i));
        const __m256i s = _mm256_or_si256(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(background + i)), opaque);
        const __m256i result = _mm256_testz_si256(d, d) ? s
                               : AllOpaque8(d)          ? d
                                                        : Under8(d, s, factor);
        _mm256_stream_si256(reinterpret_cast<__m256i*>(out + i), result);
    }
    FinishRowPlain(out + i, layers + i, background + i, n - i);
}

// GCC 12 takes the placeholder of its own AVX-512 shift intrinsics for an uninitialised value.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// The same for sixteen pixels. t = x * a + 128 fits 16 bits, and then (t * 257) >> 16 equals
// (t + (t >> 8)) >> 8.
__attribute__((target("avx512bw"))) inline __m512i ByteMul16(__m512i x, __m512i a) {
    const __m512i mask = _mm512_set1_epi32(0x00ff00ff);
    const __m512i half = _mm512_set1_epi16(0x80);
    const __m512i by257 = _mm512_set1_epi16(257);
    __m512i rb = _mm512_mullo_epi16(_mm512_and_si512(x, mask), a);
    __m512i ag = _mm512_mullo_epi16(_mm512_srli_epi16(x, 8), a);
    rb = _mm512_mulhi_epu16(_mm512_add_epi16(rb, half), by257);
    ag = _mm512_mulhi_epu16(_mm512_add_epi16(ag, half), by257);
    return _mm512_or_si512(rb, _mm512_slli_epi16(ag, 8));
}

// What d leaves uncovered, 255 minus its alpha, in both 16-bit lanes of each pixel: its alpha
// byte inverted and moved down twice.
__attribute__((target("avx512bw"))) inline __m512i Open16(__m512i d) {
    const __m512i alphaTwice =
        _mm512_set4_epi32(int(0x800f800f), int(0x800b800b), int(0x80078007), int(0x80038003));
    return _mm512_shuffle_epi8(_mm512_ternarylogic_epi32(d, d, d, 0x55), alphaTwice);
}

// s, weighed by alpha (0..255, in every 16-bit lane of alpha16), under d.
__attribute__((target("avx512bw"))) inline __m512i Under16(__m512i d, __m512i s, uint32_t alpha,
                                                           __m512i alpha16) {
    __m512i uncovered = Open16(d);
    if (alpha != 255) {
        uncovered = _mm512_mullo_epi16(uncovered, alpha16);
        uncovered = _mm512_mulhi_epu16(_mm512_add_epi16(uncovered, _mm512_set1_epi16(0x80)),
                                       _mm512_set1_epi16(257));
    }
    return _mm512_add_epi32(d, ByteMul16(s, uncovered));
}

// The lanes of d that are not opaque.
__attribute__((target("avx512bw"))) inline __mmask16 Uncovered16(__m512i d) {
    const __m512i opaque = _mm512_set1_epi32(int(kOpaque));
    return _mm512_cmpneq_epi32_mask(_mm512_and_si512(d, opaque), opaque);
}

// The same for sixteen pixels at a time. A lane already covered from above is left alone and its
// source not even read; one whose source is clear gets its own value back. Where nothing lies
// above yet, the source weighed by alpha is all there is to write.
__attribute__((target("avx512bw"))) void UnderLanesAvx512(uint32_t* dst, const uint32_t* src, int n,
                                                          uint32_t alpha, qsizetype ahead) {
    const __m512i alpha16 = _mm512_set1_epi16(short(alpha));
    for (int i = 0; i < n; i += 16) {
        const __mmask16 lanes = n - i >= 16 ? __mmask16(0xffff) : __mmask16((1u << (n - i)) - 1);
        const __m512i d = _mm512_maskz_loadu_epi32(lanes, dst + i);
        const __mmask16 open = Uncovered16(d) & lanes;
        if (open == 0)
            continue;
        _mm_prefetch(reinterpret_cast<const char*>(src + i) + ahead, _MM_HINT_T0);
        const __m512i s = _mm512_maskz_loadu_epi32(open, src + i);
        if (_mm512_test_epi32_mask(d, d) == 0)
            _mm512_mask_storeu_epi32(dst + i, open, alpha == 255 ? s : ByteMul16(s, alpha16));
        else
            _mm512_mask_storeu_epi32(dst + i, open, Under16(d, s, alpha, alpha16));
    }
}

// FinishRowPlain for sixteen pixels at a time. Chunks end where out is aligned, so that whole
// ones are written past the cache.
__attribute__((target("avx512bw"))) void FinishRowAvx512(uint32_t* out, const uint32_t* layers,
                                                         const uint32_t* background, int n) {
    const __m512i opaque = _mm512_set1_epi32(int(kOpaque));
    const __m512i alpha16 = _mm512_set1_epi16(255);
    for (int i = 0; i < n;) {
        const int misaligned = int(reinterpret_cast<uintptr_t>(out + i) % 64 / 4);
        const int count = std::min(n - i, 16 - misaligned);
        const auto lanes = __mmask16(count == 16 ? 0xffffu : (1u << count) - 1);
        const __m512i d = _mm512_maskz_loadu_epi32(lanes, layers + i);
        const __m512i s = _mm512_or_si512(_mm512_maskz_loadu_epi32(lanes, background + i), opaque);
        // A covered lane keeps its own value: nothing of the background is left to add.
        const __m512i result = _mm512_test_epi32_mask(d, d) == 0 ? s
                               : Uncovered16(d) == 0             ? d
                                                                 : Under16(d, s, 255, alpha16);
        if (count == 16)
            _mm512_stream_si512(reinterpret_cast<__m512i*>(out + i), result);
        else
            _mm512_mask_storeu_epi32(out + i, lanes, result);
        i += count;
    }
}

#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

using TUnderRow = void (*)(uint32_t*, const uint32_t*, int, uint32_t, qsizetype);
using TFinishRow = void (*)(uint32_t*, const uint32_t*, const uint32_t*, int);

} // namespace

void ClearForLayers(QImage& target, const QRect& clip) {
    const QRect area = clip & target.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memset(reinterpret_cast<uint32_t*>(target.scanLine(y)) + area.left(), 0,
                    size_t(area.width()) * sizeof(uint32_t));
}

void BlendUnder(QImage& target, const QImage& source, const QPoint& at, const QRect& clip,
                int opacity256, std::span<const TRowSpan> spans) {
    const TUnderRow underRow =
        ChooseLoop<TUnderRow>(UnderLanesPlain, UnderLanesAvx2, UnderLanesAvx512);
    const QRect area = QRect(at, source.size()) & clip & target.rect();
    if (opacity256 <= 0 || area.isEmpty())
        return;
    // A painter's opacity below 1 scales the source by (opacity256 * 255) >> 8.
    const uint32_t alpha = opacity256 >= 256 ? 255 : uint32_t(opacity256 * 255) >> 8;
    uchar* const targetBits = target.bits(); // one check that the target is its own, not per row
    const uchar* const sourceBits = source.constBits();
    const qsizetype targetLine = target.bytesPerLine();
    const qsizetype sourceLine = source.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int left = area.left();
        int end = area.right() + 1;
        if (!spans.empty()) {
            const TRowSpan& span = spans[size_t(y - at.y())];
            left = std::max(left, at.x() + span.first);
            end = std::min(end, at.x() + span.end);
            if (left >= end)
                continue;
        }
        auto* dst = reinterpret_cast<uint32_t*>(targetBits + y * targetLine) + left;
        const auto* src =
            reinterpret_cast<const uint32_t*>(sourceBits + (y - at.y()) * sourceLine) +
            (left - at.x());
        underRow(dst, src, end - left, alpha, kFetchAheadRows * sourceLine);
    }
}

void FinishOverBlack(QImage& target, const QImage& layers, const QPoint& at,
                     const QImage& background, const QRect& clip) {
    const TFinishRow finishRow =
        ChooseLoop<TFinishRow>(FinishRowPlain, FinishRowAvx2, FinishRowAvx512);
    const QRect area = clip & target.rect() & background.rect() & QRect(at, layers.size());
    if (area.isEmpty())
        return;
    uchar* const targetBits = target.bits();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* out = reinterpret_cast<uint32_t*>(targetBits + y * target.bytesPerLine());
        const auto* above = reinterpret_cast<const uint32_t*>(layers.constScanLine(y - at.y()));
        const auto* below = reinterpret_cast<const uint32_t*>(background.constScanLine(y));
        finishRow(out + area.left(), above + (area.left() - at.x()), below + area.left(),
                  area.width());
    }
    _mm_sfence(); // the pixels written past the cache are in place before anyone reads them
}
