#pragma once

// Turning a picture by any angle with bilinear resampling, a row at a time, for the shaped copies
// that the preview's layers show. It does what a painter's smooth transformed drawing does, with
// finer weights and without the painter's set-up for each drawing.

#include "preview/uRowSpan.h"

#include <QImage>
#include <QPolygonF>
#include <QTransform>

#include <cstdint>
#include <vector>

// Samples one picture as a turn maps it onto a target, a few rows of the target at a time: each
// pixel at its centre, from the four source pixels around that point (both pictures premultiplied
// ARGB32). Everything beyond the source's edge is taken as clear, and so is a point that does not
// lie between four of its pixels: with a clear rim one pixel wide around the source, that is the
// same. Where visible is given, a convex polygon in source pixels that holds every pixel of the
// source that is not clear, only points near it are sampled: the others are clear anyway. turn
// must be invertible, and both pictures less than 32,768 pixels a side.
class TTurnSampler {
public:
    TTurnSampler(const QImage& source, const QTransform& turn, const QPolygonF& visible = {});
    // Draws the rows top to bottom - 1 of target: the part of each that may show anything, whose
    // run goes to sampled[y - top]; the pixels around it are clear and left as they are, unwritten.
    // sampled holds bottom - top runs.
    void DrawRows(QImage& target, int top, int bottom, TRowSpan* sampled);

private:
    // One side of an octagon around the visible pixels, for the sample points of row y,
    // Fstart + y * Fdown + x * Fstep: a point lies within it while a + y * ay + x * d <= 0.
    struct TSide {
        double a;
        double ay;
        double d;
    };

    // Narrows [*first, *end) to the pixels of row y whose sample points lie within the octagon.
    void KeepInside(int y, int64_t* first, int64_t* end) const;
    // Fetches the source rows that the target rows top to bottom - 1 sample into the cache, in
    // order, before they are sampled: a turned row's samples jump between source rows, where no
    // prefetcher foresees them, and a stretched copy is rarely in the cache when it is turned.
    void FetchRows(int top, int bottom, int width) const;

    QImage Fsource;
    QTransform Fback; // maps the target onto the source
    QPointF Fstart;   // where the target's first pixel centre lies on the source
    QPointF Fdown;    // how far the next row's lies from it
    QPointF Fstep;    // how far the next pixel's lies from it
    std::vector<TSide> Foctagon;
};
