#pragma once

// Picture resampling with the Hermite filter (cubic, support 1, no overshoot), widened by the
// scale factor when shrinking so that every source pixel contributes.

#include <QImage>

// source scaled to exactly width x height (the aspect ratio is not kept). The result is
// premultiplied ARGB32; a null image when source is null or a size is not positive.
QImage HermiteResample(const QImage& source, int width, int height);
