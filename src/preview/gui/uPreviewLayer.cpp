#include "preview/gui/uPreviewLayer.h"

#include <QPainter>

#include <cmath>

namespace {

// Above this many pixels a layer is stretched and turned while painting instead of from a copy.
constexpr qint64 kMaxShapedPixels = 4096 * 1024;
constexpr int kShapedBudgetKb = 256 * 1024;

QTransform Turn(int angle) {
    QTransform turn;
    turn.rotate(-angle); // y grows downwards, so a negative angle turns counter-clockwise
    return turn;
}

// Maps a picture of size source onto state: stretched to the rectangle, turned about its centre.
QTransform LayerTransform(const QSize& source, const TLayerState& state) {
    const QRectF rect(state.rect);
    return QTransform::fromScale(rect.width() / source.width(), rect.height() / source.height()) *
           QTransform::fromTranslate(-rect.width() / 2, -rect.height() / 2) * Turn(state.angle) *
           QTransform::fromTranslate(rect.center().x(), rect.center().y());
}

QTransform StretchAndTurn(const QSize& source, const TShapeKey& key) {
    return QTransform::fromScale(qreal(key.w) / source.width(), qreal(key.h) / source.height()) *
           Turn(key.angle);
}

// The same shape turned by less than a quarter.
TShapeKey RestOfQuarter(TShapeKey key) {
    key.angle %= 90;
    return key;
}

} // namespace

TShapedPictures::TShapedPictures() {
    Fpictures.setMaxCost(kShapedBudgetKb);
}

QPixmap TShapedPictures::Shaped(const QImage& picture, const TShapeKey& key) {
    if (const QPixmap* cached = Fpictures.object(key))
        return *cached;
    const QSize size(key.w, key.h);
    const int quarters = key.angle / 90 * 90;
    QImage shaped;
    if (key.angle == quarters) {
        // Stretched with the better filter; quarter turns then move pixels exactly.
        shaped = picture.size() == size
                     ? picture
                     : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (quarters != 0)
            shaped = shaped.transformed(Turn(quarters));
    } else if (quarters != 0) {
        // The turn within the quarter is resampled once and shared by all four quarters.
        shaped = Shaped(picture, RestOfQuarter(key)).toImage().transformed(Turn(quarters));
    } else {
        // Stretched and turned in one smooth pass, as a transformed painting would do it.
        shaped = picture.transformed(StretchAndTurn(picture.size(), key), Qt::SmoothTransformation);
    }
    const QPixmap pixmap = QPixmap::fromImage(std::move(shaped));
    const qint64 kilobytes = qint64(pixmap.width()) * pixmap.height() * 4 / 1024;
    Fpictures.insert(key, new QPixmap(pixmap), int(std::max<qint64>(1, kilobytes)));
    return pixmap;
}

QSize TShapedPictures::ShapedSize(const QSize& source, const TShapeKey& key) {
    const QSize rest =
        key.angle % 90 == 0 ? QSize(key.w, key.h) : TurnedSize(source, RestOfQuarter(key));
    return key.angle / 90 % 2 == 0 ? rest : rest.transposed();
}

QSize TShapedPictures::TurnedSize(const QSize& source, const TShapeKey& key) {
    // As QImage::transformed sizes its result.
    const QTransform shape =
        QImage::trueMatrix(StretchAndTurn(source, key), source.width(), source.height());
    return shape.map(QPolygonF(QRectF(QPointF(0, 0), source)))
        .boundingRect()
        .toAlignedRect()
        .size();
}

void TLayerItem::Show(const QImage& picture, const TLayerState& state) {
    const QSize size = state.rect.size();
    const bool shaped = qint64(size.width()) * size.height() <= kMaxShapedPixels;
    const TShapeKey key{picture.cacheKey(), shaped ? size.width() : 0, shaped ? size.height() : 0,
                        (state.angle % 360 + 360) % 360};
    QRectF bounds;
    QPointF place;
    if (shaped) {
        // The shaped copy keeps the layer's centre at a whole-pixel place, so painting copies.
        const QSize shapedSize = TShapedPictures::ShapedSize(picture.size(), key);
        const QPointF centre = QRectF(state.rect).center();
        place = QPointF(std::round(centre.x() - shapedSize.width() / 2.0),
                        std::round(centre.y() - shapedSize.height() / 2.0));
        bounds = QRectF(QPointF(0, 0), shapedSize);
    } else {
        Ftransform = LayerTransform(picture.size(), state);
        bounds = Ftransform.mapRect(QRectF(picture.rect()));
    }
    if (bounds != Fbounds)
        prepareGeometryChange();
    else if (!(key == Fkey) || !shaped)
        update();
    Fpicture = picture;
    Fkey = key;
    Fbounds = bounds;
    setPos(place);
}

void TLayerItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (Fpicture.isNull())
        return;
    if (Fkey.w == 0) {
        painter->save(); // the view does not restore the painter between items
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setTransform(Ftransform, true);
        painter->drawImage(QPointF(0, 0), Fpicture);
        painter->restore();
        return;
    }
    painter->drawPixmap(QPointF(0, 0), Fshapes.Shaped(Fpicture, Fkey));
}
