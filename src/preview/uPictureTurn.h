#pragma once

// Turning a picture by any angle with bilinear resampling, a row at a time, for the shaped copies
// that the preview's layers show. It does what a painter's smooth transformed drawing does, with
// finer weights, without the painter's set-up per drawing and without gathering each pixel's
// four neighbours more than once.

#include <QImage>
#include <QPolygonF>
#include <QTransform>

// Draws the rows top to bottom - 1 of target as turn maps source there (both premultiplied
// ARGB32), each pixel sampled at its centre from the four source pixels around that point.
// Everything beyond source's edge is taken as clear, and so is a point that does not lie between
// four of its pixels: with a clear rim one pixel wide around source, that is the same.
// Where visible is given, a convex polygon in source pixels that holds every pixel of source that
// is not clear, only points near it are sampled: the others are clear anyway. turn must be
// invertible.
void DrawTurnedRows(QImage& target, int top, int bottom, const QImage& source,
                    const QTransform& turn, const QPolygonF& visible = {});
