/*
 * Picture fitting: CentreCrop cuts the centred region of the source that has the box's
 * proportions, Letterbox places the whole source scaled into the box, and CropToFill crops first
 * and then scales to exactly the box.
 */
#include "model/uPictureFit.h"

#include <algorithm>

QRect CentreCrop(const QSize& source, const QSize& box) {
    if (source.isEmpty() || box.isEmpty())
        return QRect(QPoint(0, 0), source);
    // Compare source.w / source.h with box.w / box.h without rounding.
    const qint64 wide = qint64(source.width()) * box.height();
    const qint64 tall = qint64(source.height()) * box.width();
    QSize kept = source;
    if (wide > tall)
        kept.setWidth(std::max(1, int(tall / box.height())));
    else if (tall > wide)
        kept.setHeight(std::max(1, int(wide / box.width())));
    return QRect(QPoint((source.width() - kept.width()) / 2, (source.height() - kept.height()) / 2),
                 kept);
}

QRect Letterbox(const QSize& source, const QSize& box) {
    if (source.isEmpty() || box.isEmpty())
        return QRect(QPoint(0, 0), box);
    // expandedTo keeps at least one pixel when a very thin source scales to zero in one direction.
    const QSize shown = source.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return QRect(QPoint((box.width() - shown.width()) / 2, (box.height() - shown.height()) / 2),
                 shown);
}

QImage CropToFill(const QImage& picture, const QSize& box) {
    if (picture.isNull() || box.isEmpty())
        return QImage();
    return picture.copy(CentreCrop(picture.size(), box))
        .scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
