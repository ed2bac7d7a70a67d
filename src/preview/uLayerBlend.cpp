#include "preview/uLayerBlend.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace {

// Each 8-bit channel of x times a (0..255) over 255, rounded as the painter does.
inline uint32_t ByteMul(uint32_t x, uint32_t a) {
    uint32_t rb = (x & 0xff00ffu) * a;
    rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    uint32_t ag = ((x >> 8) & 0xff00ffu) * a;
    ag = (ag + ((ag >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return rb | ag;
}

inline uint32_t Over(uint32_t s, uint32_t d) {
    return s + ByteMul(d, 255 - (s >> 24));
}

// alpha is 0..255, or 256 to take the source as it is.
void BlendRowPlain(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[i];
        if (s == 0)
            continue;
        if (alpha < 256)
            s = ByteMul(s, alpha);
        dst[i] = Over(s, dst[i]);
    }
}

// The same as ByteMul for eight pixels; a holds the factor in every 16-bit lane.
__attribute__((target("avx2"))) inline __m256i ByteMul8(__m256i x, __m256i a) {
    const __m256i mask = _mm256_set1_epi32(0x00ff00ff);
    const __m256i half = _mm256_set1_epi16(0x80);
    __m256i rb = _mm256_mullo_epi16(_mm256_and_si256(x, mask), a);
    __m256i ag = _mm256_mullo_epi16(_mm256_srli_epi16(x, 8), a);
    rb = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), half),
                           8);
    ag = _mm256_andnot_si256(
        mask, _mm256_add_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), half));
    return _mm256_or_si256(rb, ag);
}

__attribute__((target("avx2"))) void BlendRowAvx2(uint32_t* dst, const uint32_t* src, int n,
                                                  uint32_t alpha) {
    const __m256i factor = _mm256_set1_epi16(short(alpha < 256 ? alpha : 255));
    const __m256i full = _mm256_set1_epi32(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(s, s))
            continue; // eight clear pixels change nothing
        if (alpha < 256)
            s = ByteMul8(s, factor);
        __m256i inverse = _mm256_sub_epi32(full, _mm256_srli_epi32(s, 24));
        inverse = _mm256_or_si256(inverse, _mm256_slli_epi32(inverse, 16));
        auto* target = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = ByteMul8(_mm256_loadu_si256(target), inverse);
        _mm256_storeu_si256(target, _mm256_add_epi32(s, d));
    }
    BlendRowPlain(dst + i, src + i, n - i, alpha);
}

using TBlendRow = void (*)(uint32_t*, const uint32_t*, int, uint32_t);

TBlendRow ChooseBlendRow() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? BlendRowAvx2 : BlendRowPlain;
}

// The part of clip where source, placed at at, and target overlap.
QRect Overlap(const QImage& target, const QImage& source, const QPoint& at, const QRect& clip) {
    return QRect(at, source.size()) & clip & target.rect();
}

} // namespace

void BlendSourceOver(QImage& target, const QImage& source, const QPoint& at, const QRect& clip,
                     int opacity256) {
    static const TBlendRow blendRow = ChooseBlendRow();
    const QRect area = Overlap(target, source, at, clip);
    if (area.isEmpty() || opacity256 <= 0)
        return;
    // A painter's opacity below 1 scales the source by (opacity256 * 255) >> 8.
    const uint32_t alpha = opacity256 >= 256 ? 256 : uint32_t(opacity256 * 255) >> 8;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* dst = reinterpret_cast<uint32_t*>(target.scanLine(y)) + area.left();
        const auto* src = reinterpret_cast<const uint32_t*>(source.constScanLine(y - at.y())) +
                          (area.left() - at.x());
        blendRow(dst, src, area.width(), alpha);
    }
}

void CopyOverBlack(QImage& target, const QImage& source, const QPoint& at, const QRect& clip) {
    const QRect area = Overlap(target, source, at, clip);
    if (area.isEmpty())
        return;
    const bool opaque = !source.hasAlphaChannel();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* dst = reinterpret_cast<uint32_t*>(target.scanLine(y)) + area.left();
        const auto* src = reinterpret_cast<const uint32_t*>(source.constScanLine(y - at.y())) +
                          (area.left() - at.x());
        if (opaque) {
            std::memcpy(dst, src, size_t(area.width()) * sizeof(uint32_t));
            continue;
        }
        for (int x = 0; x < area.width(); ++x)
            dst[x] = Over(src[x], 0xff000000u);
    }
}
