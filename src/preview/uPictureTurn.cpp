#include "preview/uPictureTurn.h"

#include "preview/uPixelKernel.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The source pixels that a row samples, and the pixels between the starts of two of its lines.
struct TSource {
    const uint32_t* bits;
    int32_t stride;
};

// Where a row's first pixel samples the source, and how far each next pixel moves: 16.16 fixed
// point, so that every loop walks exactly the same points.
struct TWalk {
    int32_t u;
    int32_t du;
    int32_t v;
    int32_t dv;
};

// a and b weighed 256 - f and f (f from 0 to 255), each channel rounded to the nearest.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0xff00ffu) * g + (b & 0xff00ffu) * f + 0x800080u) >> 8) & 0xff00ffu;
    const uint32_t ag =
        (((a >> 8) & 0xff00ffu) * g + ((b >> 8) & 0xff00ffu) * f + 0x800080u) & 0xff00ff00u;
    return rb | ag;
}

// n pixels sampled along walk, each from the four source pixels around its point.
void TurnRowPlain(uint32_t* dst, int n, TSource src, TWalk walk) {
    for (int i = 0; i < n; ++i, walk.u += walk.du, walk.v += walk.dv) {
        const uint32_t* p = src.bits + (walk.v >> 16) * src.stride + (walk.u >> 16);
        const uint32_t fx = uint32_t(walk.u >> 8) & 0xff;
        const uint32_t fy = uint32_t(walk.v >> 8) & 0xff;
        dst[i] = Lerp(Lerp(p[0], p[1], fx), Lerp(p[src.stride], p[src.stride + 1], fx), fy);
    }
}

// The same as Lerp for eight pixels; f holds each pixel's weight in both of its 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i Lerp8(__m256i a, __m256i b, __m256i f) {
    const __m256i mask = _mm256_set1_epi32(0x00ff00ff);
    const __m256i g = _mm256_sub_epi16(_mm256_set1_epi16(256), f);
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i rb =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(a, mask), g),
                                          _mm256_mullo_epi16(_mm256_and_si256(b, mask), f)),
                         half);
    const __m256i ag =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(a, 8), g),
                                          _mm256_mullo_epi16(_mm256_srli_epi16(b, 8), f)),
                         half);
    return _mm256_or_si256(_mm256_srli_epi16(rb, 8), _mm256_andnot_si256(mask, ag));
}

// The fraction of 16.16 coordinates in both 16-bit lanes of each.
__attribute__((target("avx2"))) inline __m256i Weight8(__m256i coordinate) {
    const __m256i f = _mm256_and_si256(_mm256_srli_epi32(coordinate, 8), _mm256_set1_epi32(0xff));
    return _mm256_or_si256(f, _mm256_slli_epi32(f, 16));
}

// Each pixel at the indexes and the one right of it: the first ones, then the second ones.
__attribute__((target("avx2"))) inline void Pairs8(const uint32_t* bits, __m256i index,
                                                   __m256i* left, __m256i* right) {
    const auto* base = reinterpret_cast<const long long*>(bits);
    const __m256i low = _mm256_i32gather_epi64(base, _mm256_castsi256_si128(index), 4);
    const __m256i high = _mm256_i32gather_epi64(base, _mm256_extracti128_si256(index, 1), 4);
    const __m256i apart = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m256i lowApart = _mm256_permutevar8x32_epi32(low, apart);
    const __m256i highApart = _mm256_permutevar8x32_epi32(high, apart);
    *left = _mm256_permute2x128_si256(lowApart, highApart, 0x20);
    *right = _mm256_permute2x128_si256(lowApart, highApart, 0x31);
}

__attribute__((target("avx2"))) void TurnRowAvx2(uint32_t* dst, int n, TSource src, TWalk walk) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(walk.u),
                                 _mm256_mullo_epi32(lanes, _mm256_set1_epi32(walk.du)));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(walk.v),
                                 _mm256_mullo_epi32(lanes, _mm256_set1_epi32(walk.dv)));
    const __m256i du = _mm256_set1_epi32(walk.du * 8);
    const __m256i dv = _mm256_set1_epi32(walk.dv * 8);
    const __m256i stride = _mm256_set1_epi32(src.stride);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(v, 16), stride),
                                               _mm256_srai_epi32(u, 16));
        __m256i topLeft, topRight, bottomLeft, bottomRight;
        Pairs8(src.bits, index, &topLeft, &topRight);
        Pairs8(src.bits + src.stride, index, &bottomLeft, &bottomRight);
        const __m256i fx = Weight8(u);
        const __m256i top = Lerp8(topLeft, topRight, fx);
        const __m256i bottom = Lerp8(bottomLeft, bottomRight, fx);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), Lerp8(top, bottom, Weight8(v)));
        u = _mm256_add_epi32(u, du);
        v = _mm256_add_epi32(v, dv);
    }
    walk.u += i * walk.du;
    walk.v += i * walk.dv;
    TurnRowPlain(dst + i, n - i, src, walk);
}

// GCC 12 takes the placeholder of its own AVX-512 intrinsics for an uninitialised value.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// The channels of sixteen pixels apart, each in the low byte of a 16-bit lane: blue and red in
// one vector, green and alpha in the other.
struct TApart16 {
    __m512i rb;
    __m512i ag;
};

__attribute__((target("avx512bw"))) inline TApart16 Apart16(__m512i pixels) {
    return {_mm512_and_si512(pixels, _mm512_set1_epi32(0x00ff00ff)), _mm512_srli_epi16(pixels, 8)};
}

// (a * g + b * f + 128) / 256 in each 16-bit lane, with its result in the lane's high byte.
__attribute__((target("avx512bw"))) inline __m512i Weighed16(__m512i a, __m512i b, __m512i g,
                                                             __m512i f) {
    return _mm512_add_epi16(_mm512_add_epi16(_mm512_mullo_epi16(a, g), _mm512_mullo_epi16(b, f)),
                            _mm512_set1_epi16(0x80));
}

// The same as Lerp for sixteen pixels whose channels lie apart, with g = 256 - f.
__attribute__((target("avx512bw"))) inline TApart16
LerpApart16(const TApart16& a, const TApart16& b, __m512i g, __m512i f) {
    return {_mm512_srli_epi16(Weighed16(a.rb, b.rb, g, f), 8),
            _mm512_srli_epi16(Weighed16(a.ag, b.ag, g, f), 8)};
}

// The same, put together into pixels again.
__attribute__((target("avx512bw"))) inline __m512i Lerp16(const TApart16& a, const TApart16& b,
                                                          __m512i g, __m512i f) {
    const __m512i rb = _mm512_srli_epi16(Weighed16(a.rb, b.rb, g, f), 8);
    const __m512i ag = Weighed16(a.ag, b.ag, g, f);
    return _mm512_or_si512(rb, _mm512_andnot_si512(_mm512_set1_epi32(0x00ff00ff), ag));
}

// The fraction of 16.16 coordinates, their second byte, in both 16-bit lanes of each.
__attribute__((target("avx512bw"))) inline __m512i Weight16(__m512i coordinate) {
    const __m512i fractionTwice =
        _mm512_set4_epi32(int(0x800d800d), int(0x80098009), int(0x80058005), int(0x80018001));
    return _mm512_shuffle_epi8(coordinate, fractionTwice);
}

// Only the lanes of used are gathered: the others might lie beyond the source.
__attribute__((target("avx512bw"))) inline void
Pairs16(const uint32_t* bits, __m512i index, __mmask16 used, __m512i* left, __m512i* right) {
    const __m512i none = _mm512_setzero_si512();
    const __m512i low =
        _mm512_mask_i32gather_epi64(none, __mmask8(used), _mm512_castsi512_si256(index), bits, 4);
    const __m512i high = _mm512_mask_i32gather_epi64(none, __mmask8(used >> 8),
                                                     _mm512_extracti64x4_epi64(index, 1), bits, 4);
    const __m512i firsts =
        _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    *left = _mm512_permutex2var_epi32(low, firsts, high);
    *right = _mm512_permutex2var_epi32(low, _mm512_add_epi32(firsts, _mm512_set1_epi32(1)), high);
}

__attribute__((target("avx512bw"))) void TurnRowAvx512(uint32_t* dst, int n, TSource src,
                                                       TWalk walk) {
    const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m512i u = _mm512_add_epi32(_mm512_set1_epi32(walk.u),
                                 _mm512_mullo_epi32(lanes, _mm512_set1_epi32(walk.du)));
    __m512i v = _mm512_add_epi32(_mm512_set1_epi32(walk.v),
                                 _mm512_mullo_epi32(lanes, _mm512_set1_epi32(walk.dv)));
    const __m512i du = _mm512_set1_epi32(walk.du * 16);
    const __m512i dv = _mm512_set1_epi32(walk.dv * 16);
    const __m512i stride = _mm512_set1_epi32(src.stride);
    for (int i = 0; i < n; i += 16) {
        const __mmask16 used = n - i >= 16 ? __mmask16(0xffff) : __mmask16((1u << (n - i)) - 1);
        const __m512i index = _mm512_add_epi32(_mm512_mullo_epi32(_mm512_srai_epi32(v, 16), stride),
                                               _mm512_srai_epi32(u, 16));
        __m512i topLeft, topRight, bottomLeft, bottomRight;
        Pairs16(src.bits, index, used, &topLeft, &topRight);
        Pairs16(src.bits + src.stride, index, used, &bottomLeft, &bottomRight);
        const __m512i fx = Weight16(u);
        const __m512i gx = _mm512_sub_epi16(_mm512_set1_epi16(256), fx);
        const TApart16 top = LerpApart16(Apart16(topLeft), Apart16(topRight), gx, fx);
        const TApart16 bottom = LerpApart16(Apart16(bottomLeft), Apart16(bottomRight), gx, fx);
        const __m512i fy = Weight16(v);
        const __m512i gy = _mm512_sub_epi16(_mm512_set1_epi16(256), fy);
        _mm512_mask_storeu_epi32(dst + i, used, Lerp16(top, bottom, gy, fy));
        u = _mm512_add_epi32(u, du);
        v = _mm512_add_epi32(v, dv);
    }
}

#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

using TTurnRow = void (*)(uint32_t*, int, TSource, TWalk);

int64_t FloorDiv(int64_t n, int64_t d) {
    const int64_t q = n / d;
    return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

int64_t CeilDiv(int64_t n, int64_t d) {
    return -FloorDiv(-n, d);
}

// Narrows [*first, *end) to the x for which low <= a + x * d <= high.
void KeepWithin(int64_t a, int64_t d, int64_t low, int64_t high, int64_t* first, int64_t* end) {
    if (d == 0) {
        if (a < low || a > high)
            *end = *first;
        return;
    }
    const int64_t x1 = d > 0 ? CeilDiv(low - a, d) : CeilDiv(high - a, d);
    const int64_t x2 = d > 0 ? FloorDiv(high - a, d) : FloorDiv(low - a, d);
    *first = std::max(*first, x1);
    *end = std::min(*end, x2 + 1);
}

// Narrows [*first, *end) to the pixels of a row whose points lie between four source pixels:
// 0 <= u < width - 1 and 0 <= v < height - 1.
void KeepBetweenPixels(const TWalk& walk, const QImage& source, int64_t* first, int64_t* end) {
    KeepWithin(walk.u, walk.du, 0, (int64_t(source.width()) - 1) * 65536 - 1, first, end);
    KeepWithin(walk.v, walk.dv, 0, (int64_t(source.height()) - 1) * 65536 - 1, first, end);
}

// Eight directions around, the sides of an octagon around the visible pixels.
constexpr QPointF kAround[] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                               {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

int32_t Fixed(double value) {
    return int32_t(std::llround(value * 65536));
}

} // namespace

TTurnSampler::TTurnSampler(const QImage& source, const QTransform& turn, const QPolygonF& visible)
    : Fsource(source), Fback(turn.inverted()), Fstart(Fback.map(QPointF(0.5, 0.5))),
      Fdown(Fback.m21(), Fback.m22()), Fstep(Fback.m11(), Fback.m12()) {
    if (visible.size() < 3)
        return;
    // Widened so that every point whose four source pixels include a visible one lies within:
    // such a point is at most half a pixel from visible.
    for (const QPointF& n : kAround) {
        double reach = -std::numeric_limits<double>::infinity();
        for (const QPointF& corner : visible)
            reach = std::max(reach, QPointF::dotProduct(n, corner));
        reach += std::abs(n.x()) + std::abs(n.y()); // a whole pixel: more than enough
        Foctagon.push_back({QPointF::dotProduct(n, Fstart) - reach, QPointF::dotProduct(n, Fdown),
                            QPointF::dotProduct(n, Fstep)});
    }
}

void TTurnSampler::KeepInside(int y, int64_t* first, int64_t* end) const {
    for (const TSide& side : Foctagon) {
        const double a = side.a + y * side.ay;
        if (std::abs(side.d) < 1e-9) {
            if (a > 0)
                *end = *first;
            continue;
        }
        const double bound = -a / side.d;
        if (side.d > 0)
            *end = std::min(*end, int64_t(std::floor(std::min(bound, 1e9))) + 1);
        else
            *first = std::max(*first, int64_t(std::ceil(std::max(bound, -1e9))));
    }
}

void TTurnSampler::FetchRows(int top, int bottom, int width) const {
    const QRectF sampled = Fback.mapRect(QRectF(0, top, width, bottom - top));
    const int first = std::max(0, int(std::floor(sampled.top())) - 1);
    const int end = std::min(Fsource.height(), int(std::ceil(sampled.bottom())) + 2);
    const auto* bits = reinterpret_cast<const char*>(Fsource.constBits());
    const qsizetype line = Fsource.bytesPerLine();
    for (qsizetype at = first * line; at < end * line; at += 64)
        _mm_prefetch(bits + at, _MM_HINT_T0);
}

void TTurnSampler::DrawRows(QImage& target, int top, int bottom, TRowSpan* sampled) {
    const TTurnRow turnRow = ChooseLoop<TTurnRow>(TurnRowPlain, TurnRowAvx2, TurnRowAvx512);
    const TSource src{reinterpret_cast<const uint32_t*>(Fsource.constBits()),
                      int32_t(Fsource.bytesPerLine() / 4)};
    const int width = target.width();
    const int first = std::max(top, 0);
    const int last = std::min(bottom, target.height());
    if (first >= last)
        return;
    FetchRows(first, last, width);
    uchar* const bits = target.bits();
    for (int y = first; y < last; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bits + y * target.bytesPerLine());
        // Pixel centres map to points between pixel centres of the source.
        const QPointF start = Fstart + y * Fdown - QPointF(0.5, 0.5);
        const TWalk walk{Fixed(start.x()), Fixed(Fstep.x()), Fixed(start.y()), Fixed(Fstep.y())};
        int64_t from = 0;
        int64_t end = width;
        KeepBetweenPixels(walk, Fsource, &from, &end);
        KeepInside(y, &from, &end);
        if (from >= end) {
            sampled[y - top] = {};
            continue;
        }
        sampled[y - top] = {int(from), int(end)};
        const auto at = int32_t(from);
        turnRow(row + at, int(end - from), src,
                {walk.u + at * walk.du, walk.du, walk.v + at * walk.dv, walk.dv});
    }
}
