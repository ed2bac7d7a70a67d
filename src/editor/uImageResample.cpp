#include "editor/uImageResample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double Hermite(double t) {
    t = std::abs(t);
    return t < 1 ? (2 * t - 3) * t * t + 1 : 0;
}

// The source pixels that make up one destination pixel, and their normalised weights.
struct TContribution {
    int first = 0;
    std::vector<float> weights;
};

std::vector<TContribution> Contributions(int sourceSize, int destSize) {
    const double scale = double(destSize) / sourceSize;
    const double widen = scale < 1 ? 1 / scale : 1; // filter stretched when shrinking
    const double support = widen;                   // Hermite's own support is 1
    std::vector<TContribution> result(destSize);
    for (int i = 0; i < destSize; ++i) {
        const double centre = (i + 0.5) / scale - 0.5;
        const int first = std::max(0, int(std::ceil(centre - support)));
        const int last = std::min(sourceSize - 1, int(std::floor(centre + support)));
        TContribution& c = result[i];
        double sum = 0;
        for (int j = first; j <= last; ++j) {
            const double w = Hermite((j - centre) / widen);
            c.weights.push_back(float(w));
            sum += w;
        }
        if (sum <= 0) { // between samples when enlarging: take the nearest one
            c.first = std::clamp(int(std::lround(centre)), 0, sourceSize - 1);
            c.weights.assign(1, 1.0f);
            continue;
        }
        c.first = first;
        for (float& w : c.weights)
            w = float(w / sum);
    }
    return result;
}

// Where alpha lies among the four bytes of a 32-bit ARGB pixel in memory.
constexpr int kAlphaByte = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 3 : 0;

inline quint8 Clamp8(float v) {
    return quint8(std::clamp(int(v + 0.5f), 0, 255));
}

} // namespace

QImage HermiteResample(const QImage& source, int width, int height) {
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int sw = src.width();
    const int sh = src.height();
    const auto across = Contributions(sw, width);
    const auto down = Contributions(sh, height);

    // Each result row: first a weighted sum of whole source rows (a plain loop over the row's
    // bytes that the compiler vectorises, channels interleaved), then across that one row.
    const size_t rowBytes = size_t(sw) * 4;
    std::vector<float> row(rowBytes);
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        const TContribution& c = down[y];
        for (size_t k = 0; k < c.weights.size(); ++k) {
            const uchar* in = src.constScanLine(c.first + int(k));
            const float w = c.weights[k];
            for (size_t i = 0; i < rowBytes; ++i)
                row[i] += w * in[i];
        }
        uchar* out = result.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const TContribution& cx = across[x];
            float sum[4] = {};
            const float* pixel = row.data() + size_t(cx.first) * 4;
            for (size_t k = 0; k < cx.weights.size(); ++k)
                for (int ch = 0; ch < 4; ++ch)
                    sum[ch] += cx.weights[k] * pixel[k * 4 + ch];
            // Premultiplied colour never exceeds its alpha, rounding or not.
            uchar* o = out + size_t(x) * 4;
            const quint8 alpha = Clamp8(sum[kAlphaByte]);
            for (int ch = 0; ch < 4; ++ch)
                o[ch] = std::min(Clamp8(sum[ch]), alpha);
        }
    }
    return result;
}
