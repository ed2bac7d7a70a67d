// Turned pictures against bilinear sampling worked out in floating point, and every turning loop
// the processor has against the others.

#include "preview/uPictureTurn.h"
#include "PixelKernels.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Random premultiplied pixels inside a clear rim one pixel wide.
QImage RimmedPicture(QRandomGenerator& random, const QSize& size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    for (int y = 1; y < size.height() - 1; ++y)
        for (int x = 1; x < size.width() - 1; ++x) {
            const int alpha = (x + y) % 4 == 0 ? 255 : random.bounded(256);
            const auto channel = [&] { return random.bounded(alpha + 1); };
            picture.setPixel(x, y, qRgba(channel(), channel(), channel(), alpha));
        }
    return picture;
}

// source sampled at a point between pixel centres, every channel weighed in floating point.
std::array<double, 4> Sampled(const QImage& source, const QPointF& point) {
    const int x0 = int(std::floor(point.x()));
    const int y0 = int(std::floor(point.y()));
    const double fx = point.x() - x0;
    const double fy = point.y() - y0;
    std::array<double, 4> sum{};
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const int x = x0 + dx;
            const int y = y0 + dy;
            if (!source.rect().contains(x, y))
                continue;
            const double weight = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
            const QRgb pixel = source.pixel(x, y);
            for (int channel = 0; channel < 4; ++channel)
                sum[size_t(channel)] += weight * ((pixel >> (8 * channel)) & 0xff);
        }
    return sum;
}

// The largest difference of a channel of target from sampling source at its pixel centres.
double LargestErrorFromSampling(const QImage& target, const QImage& source,
                                const QTransform& turn) {
    const QTransform back = turn.inverted();
    double largest = 0;
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            const auto expected =
                Sampled(source, back.map(QPointF(x + 0.5, y + 0.5)) - QPointF(0.5, 0.5));
            const QRgb pixel = target.pixel(x, y);
            for (int channel = 0; channel < 4; ++channel)
                largest = std::max(largest, std::abs(((pixel >> (8 * channel)) & 0xff) -
                                                     expected[size_t(channel)]));
        }
    return largest;
}

// Turned about the target's centre by angle, moved by a fraction of a pixel.
QTransform TurnOnto(const QSize& source, const QSize& target, double angle, const QPointF& shift) {
    return QTransform::fromTranslate(-source.width() / 2.0, -source.height() / 2.0) *
           QTransform().rotate(angle) *
           QTransform::fromTranslate(target.width() / 2.0 + shift.x(),
                                     target.height() / 2.0 + shift.y());
}

QImage Garbage(const QSize& size) {
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    target.fill(0xdeadbeef);
    return target;
}

// Draws rows top to bottom - 1 of target with sampler and clears each row outside the run it
// reports: the picture as one that reads only the runs sees it.
void DrawRuns(TTurnSampler& sampler, QImage& target, int top, int bottom) {
    std::vector<TRowSpan> runs(size_t(bottom - top));
    sampler.DrawRows(target, top, bottom, runs.data());
    for (int y = top; y < std::min(bottom, target.height()); ++y)
        for (int x = 0; x < target.width(); ++x)
            if (x < runs[size_t(y - top)].first || x >= runs[size_t(y - top)].end)
                target.setPixel(x, y, 0);
}

void DrawRuns(TTurnSampler&& sampler, QImage& target, int top, int bottom) {
    DrawRuns(sampler, target, top, bottom);
}

TEST(PictureTurn, EveryKernelSamplesBilinearlyAndTheSameAsTheOthers) {
    QRandomGenerator random(3);
    for (double angle : {0.0, 15.0, -30.0, 45.0, 90.0, 133.7, 200.0, 359.0}) {
        SCOPED_TRACE(angle);
        // Widths that leave tails after whole vectors. Every pixel of the target that may show
        // anything lies in its row's run: outside the runs, sampling finds nothing.
        const QImage source = RimmedPicture(random, QSize(random.bounded(3, 40), 23));
        const QSize size(random.bounded(1, 53), random.bounded(1, 40));
        const QTransform turn =
            TurnOnto(source.size(), size, angle, QPointF(random.bounded(1.0), random.bounded(1.0)));
        QImage first;
        ForEachPixelKernel([&](TPixelKernel kernel) {
            QImage target = Garbage(size);
            TTurnSampler sampler(source, turn);
            DrawRuns(sampler, target, 0, size.height() / 3);
            DrawRuns(sampler, target, size.height() / 3, size.height() + 5);
            // Weights cut to 256ths, each of two steps rounded: less than two levels off.
            EXPECT_LT(LargestErrorFromSampling(target, source, turn), 2.0) << int(kernel);
            if (first.isNull())
                first = target;
            EXPECT_EQ(target, first) << "kernel " << int(kernel) << " differs from the plain loop";
        });
    }
}

// source with only the pixels that lie wholly within polygon left visible.
QImage KeptWithin(QImage source, const QPolygonF& polygon) {
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QRectF pixel(x, y, 1, 1);
            for (const QPointF& corner :
                 {pixel.topLeft(), pixel.topRight(), pixel.bottomLeft(), pixel.bottomRight()})
                if (!polygon.containsPoint(corner, Qt::OddEvenFill))
                    source.setPixel(x, y, 0);
        }
    return source;
}

TEST(PictureTurn, SamplingOnlyNearTheVisiblePixelsChangesNothing) {
    QRandomGenerator random(5);
    // A diamond, and the rectangle inside the rim, which visible pixels fill to its very edges.
    const QPolygonF diamond({QPointF(20, 1), QPointF(40, 15), QPointF(20, 30), QPointF(1, 15)});
    const QPolygonF filled(QRectF(1, 1, 39, 29));
    for (const QPolygonF& visible : {diamond, filled}) {
        const QImage source = KeptWithin(RimmedPicture(random, QSize(41, 31)), visible);
        ForEachPixelKernel([&](TPixelKernel kernel) {
            for (double angle : {0.0, 7.0, 45.0, 100.0, 210.0, 333.0}) {
                const QTransform turn =
                    TurnOnto(source.size(), QSize(60, 60), angle, QPointF(0.4, 0.1));
                QImage everywhere = Garbage(QSize(60, 60));
                QImage near = Garbage(QSize(60, 60));
                DrawRuns(TTurnSampler(source, turn), everywhere, 0, 60);
                DrawRuns(TTurnSampler(source, turn, visible), near, 0, 60);
                EXPECT_EQ(near, everywhere) << int(kernel) << " at " << angle;
            }
        });
    }
}

TEST(PictureTurn, NothingBeyondTheSourcesEdgeIsRead) {
    QRandomGenerator random(11);
    // An opaque picture whose edge touches what lies around it in memory: garbage or nothing.
    const QSize size(37, 19);
    std::vector<QRgb> garbage(size_t(39 * 21), 0xff123456);
    std::vector<QRgb> clear(garbage.size(), 0);
    for (std::vector<QRgb>* memory : {&garbage, &clear})
        for (int y = 1; y <= size.height(); ++y)
            for (int x = 1; x <= size.width(); ++x)
                (*memory)[size_t(y * 39 + x)] = 0xff000000 | (x * 7 << 8) | (y * 13);
    const auto inside = [&](std::vector<QRgb>& memory) {
        return QImage(reinterpret_cast<const uchar*>(memory.data() + 39 + 1), size.width(),
                      size.height(), 39 * 4, QImage::Format_ARGB32_Premultiplied);
    };
    ForEachPixelKernel([&](TPixelKernel kernel) {
        for (double angle : {0.0, 10.0, 45.0, 180.0, 290.0}) {
            const QTransform turn = TurnOnto(size, QSize(48, 48), angle, QPointF(0.3, 0.6));
            QImage amidGarbage = Garbage(QSize(48, 48));
            QImage amidNothing = Garbage(QSize(48, 48));
            DrawRuns(TTurnSampler(inside(garbage), turn), amidGarbage, 0, 48);
            DrawRuns(TTurnSampler(inside(clear), turn), amidNothing, 0, 48);
            EXPECT_EQ(amidGarbage, amidNothing) << int(kernel) << " at " << angle;
        }
    });
}

} // namespace
