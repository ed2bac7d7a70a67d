#pragma once

// Blending of premultiplied pictures, the one operation that composing the preview repeats for
// every layer on every tick.

#include <QImage>
#include <QPoint>
#include <QRect>

// Draws source with its top-left corner at at onto target (both premultiplied ARGB32), source
// over, within clip. opacity256 weighs the source from 0 (nothing) to 256 (as it is), as a
// painter's opacity does.
void BlendSourceOver(QImage& target, const QImage& source, const QPoint& at, const QRect& clip,
                     int opacity256);

// Copies source (RGB32 or premultiplied ARGB32) with its top-left corner at at onto target
// within clip, over black where the source is not opaque.
void CopyOverBlack(QImage& target, const QImage& source, const QPoint& at, const QRect& clip);
