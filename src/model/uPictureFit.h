#pragma once

// Fitting a picture into a box of another shape without squashing it: cropped to the centre so
// that it fills the box, or whole and centred with empty bars beside it.

#include <QImage>
#include <QRect>
#include <QSize>

// The centred part of a picture of size source that has the proportions of box.
QRect CentreCrop(const QSize& source, const QSize& box);
// Where a picture of size source lies, whole, as large as fits and centred, in a box.
QRect Letterbox(const QSize& source, const QSize& box);
// picture cropped to the centre and scaled smoothly to exactly box; null for a null picture.
QImage CropToFill(const QImage& picture, const QSize& box);
