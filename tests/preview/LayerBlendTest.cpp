// Layers composed from the top down, checked against a painter that paints them bottom up, and
// every blend loop the processor has against the others.

#include "preview/uLayerBlend.h"
#include "PixelKernels.h"

#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TLayer {
    QImage picture;
    QPoint at;
    int opacity256;
};

// Premultiplied pixels of every kind: clear, opaque and partly covering, in runs so that whole
// vector lanes of each kind occur.
QImage RandomPicture(QRandomGenerator& random, const QSize& size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int kind = (x / 9 + y) % 3;
            const int alpha = kind == 0 ? 0 : kind == 1 ? 255 : random.bounded(1, 255);
            const auto channel = [&] { return random.bounded(alpha + 1); };
            picture.setPixel(x, y, qRgba(channel(), channel(), channel(), alpha));
        }
    return picture;
}

// Layers partly outside the picture, of widths that leave tails after whole vectors.
std::vector<TLayer> RandomLayers(QRandomGenerator& random) {
    std::vector<TLayer> layers;
    for (int opacity256 : {256, 200, 256, 13, 255, 128}) {
        const QSize size(random.bounded(1, 60), random.bounded(1, 12));
        const QPoint at(random.bounded(-10, 60), random.bounded(-4, 10));
        layers.push_back({RandomPicture(random, size), at, opacity256});
    }
    return layers;
}

QImage Background(QRandomGenerator& random) {
    QImage background = RandomPicture(random, QSize(67, 13)).convertToFormat(QImage::Format_RGB32);
    return background;
}

// The layers, bottom one first, painted over the background.
QImage Painted(const QImage& background, const std::vector<TLayer>& layers, const QRect& clip) {
    QImage picture = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    painter.setClipRect(clip);
    for (const TLayer& layer : layers) {
        painter.setOpacity(layer.opacity256 / 256.0);
        painter.drawImage(layer.at, layer.picture);
    }
    return picture;
}

// The same layers composed from the top down apart, then put over the background. The layers'
// picture lies off the background's corner, as a band of a larger picture does.
QImage Composed(const QImage& background, const std::vector<TLayer>& layers, const QRect& clip,
                const std::vector<std::vector<TRowSpan>>& spans = {}) {
    const QPoint origin = clip.topLeft();
    QImage above(clip.size() + QSize(3, 0), QImage::Format_ARGB32_Premultiplied);
    const QRect aboveClip(QPoint(0, 0), clip.size());
    ClearForLayers(above, aboveClip);
    for (size_t i = layers.size(); i-- > 0;)
        BlendUnder(above, layers[i].picture, layers[i].at - origin, aboveClip, layers[i].opacity256,
                   spans.empty() ? std::span<const TRowSpan>() : spans[i]);
    QImage picture = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    FinishOverBlack(picture, above, origin, background, clip);
    return picture;
}

int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (int shift : {0, 8, 16, 24})
                largest = std::max(largest,
                                   std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)));
        }
    return largest;
}

TEST(LayerBlend, EveryKernelComposesWhatPaintingBottomUpShowsAndTheSameAsTheOthers) {
    for (quint32 seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        QRandomGenerator random(seed);
        const QImage background = Background(random);
        const std::vector<TLayer> layers = RandomLayers(random);
        const QRect clip(random.bounded(5), random.bounded(3), 60, 9);
        const QImage painted = Painted(background, layers, clip);
        QImage first;
        ForEachPixelKernel([&](TPixelKernel kernel) {
            const QImage composed = Composed(background, layers, clip);
            // Each layer rounds once either way, at other points: six layers may part by two.
            EXPECT_LE(LargestDifference(composed, painted), 2) << int(kernel);
            if (first.isNull())
                first = composed;
            EXPECT_EQ(composed, first)
                << "kernel " << int(kernel) << " differs from the plain loop";
        });
    }
}

TEST(LayerBlend, NothingOutsideARowsSpanIsRead) {
    QRandomGenerator random(7);
    const QImage background = Background(random);
    std::vector<TLayer> layers = RandomLayers(random);
    std::vector<std::vector<TRowSpan>> spans;
    std::vector<TLayer> trimmed = layers;
    for (TLayer& layer : trimmed) {
        std::vector<TRowSpan>& rows = spans.emplace_back();
        for (int y = 0; y < layer.picture.height(); ++y) {
            const int width = layer.picture.width();
            const TRowSpan span{std::min(width, y), std::max(std::min(width, y), width - 2 * y)};
            rows.push_back(span);
            for (int x = 0; x < width; ++x)
                if (x < span.first || x >= span.end)
                    layer.picture.setPixel(x, y, 0);
        }
    }
    const QRect clip = background.rect();
    ForEachPixelKernel([&](TPixelKernel kernel) {
        // The untrimmed layers show through their spans exactly what the trimmed ones show.
        EXPECT_EQ(Composed(background, layers, clip, spans), Composed(background, trimmed, clip))
            << int(kernel);
    });
}

} // namespace
