#pragma once

// Blending of premultiplied pictures, the one operation that composing the preview repeats for
// every layer on every tick. Layers are composed from the top down: each one goes under what lies
// above it already, so that a pixel the layers above have covered fully costs one comparison and
// the pictures below it are not read there at all.

#include "preview/uRowSpan.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <span>

// Clears target within clip to fully transparent, ready for layers to go under.
void ClearForLayers(QImage& target, const QRect& clip);

// Draws source with its top-left corner at at under target (both premultiplied ARGB32), within
// clip: each pixel of target lets through as much of source as its alpha leaves uncovered.
// opacity256 weighs the source from 0 (nothing) to 256 (as it is), as a painter's opacity does.
// spans, when given, holds one span for each row of source; nothing outside them is read.
void BlendUnder(QImage& target, const QImage& source, const QPoint& at, const QRect& clip,
                int opacity256, std::span<const TRowSpan> spans = {});

// Writes into target, within clip, layers (composed by ClearForLayers and BlendUnder) with its
// top-left corner at at over background (RGB32 or premultiplied ARGB32, at 0,0) over black: target
// ends opaque there. target is only written, past the cache where it can be: it is not read again
// while a picture is composed.
void FinishOverBlack(QImage& target, const QImage& layers, const QPoint& at,
                     const QImage& background, const QRect& clip);
