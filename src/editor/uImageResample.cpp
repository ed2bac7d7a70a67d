#include "editor/uImageResample.h"

#include <algorithm>
#include <array>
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

using TPixel = std::array<float, 4>;

inline TPixel Unpack(QRgb p) {
    return {float(qAlpha(p)), float(qRed(p)), float(qGreen(p)), float(qBlue(p))};
}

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

    // Across first, into a float buffer of width x source height.
    std::vector<TPixel> middle(size_t(width) * sh);
    for (int y = 0; y < sh; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        TPixel* out = &middle[size_t(y) * width];
        for (int x = 0; x < width; ++x) {
            const TContribution& c = across[x];
            TPixel sum{};
            const QRgb* in = line + c.first;
            for (size_t k = 0; k < c.weights.size(); ++k) {
                const TPixel p = Unpack(in[k]);
                for (int ch = 0; ch < 4; ++ch)
                    sum[ch] += p[ch] * c.weights[k];
            }
            out[x] = sum;
        }
    }

    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    std::vector<TPixel> row(width);
    for (int y = 0; y < height; ++y) {
        const TContribution& c = down[y];
        std::fill(row.begin(), row.end(), TPixel{});
        for (size_t k = 0; k < c.weights.size(); ++k) {
            const TPixel* in = &middle[size_t(c.first + int(k)) * width];
            const float w = c.weights[k];
            for (int x = 0; x < width; ++x)
                for (int ch = 0; ch < 4; ++ch)
                    row[x][ch] += in[x][ch] * w;
        }
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint8 a = Clamp8(row[x][0]);
            // Premultiplied colour never exceeds its alpha.
            out[x] = qRgba(std::min(Clamp8(row[x][1]), a), std::min(Clamp8(row[x][2]), a),
                           std::min(Clamp8(row[x][3]), a), a);
        }
    }
    return result;
}
