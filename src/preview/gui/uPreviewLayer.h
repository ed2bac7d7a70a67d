#pragma once

// The picture layers of the preview view and the shaped copies they paint from.

#include "preview/uLayeredView.h"

#include <QCache>
#include <QGraphicsItem>
#include <QImage>
#include <QPixmap>

// A picture stretched to a size and turned by an angle (0 to 359), keyed by the picture.
struct TShapeKey {
    qint64 picture = 0;
    int w = 0;
    int h = 0;
    int angle = 0;
    bool operator==(const TShapeKey&) const = default;
    friend size_t qHash(const TShapeKey& key, size_t seed = 0) {
        return qHashMulti(seed, key.picture, key.w, key.h, key.angle);
    }
};

// Pictures stretched and turned as layers show them, made once so that painting a layer is a
// plain copy; the least recently used go first when the budget is spent.
class TShapedPictures {
public:
    TShapedPictures();
    QPixmap Shaped(const QImage& picture, const TShapeKey& key);
    // The size Shaped gives for key and a picture of size source, without making it.
    static QSize ShapedSize(const QSize& source, const TShapeKey& key);
    void Clear() { Fpictures.clear(); }

private:
    static QSize TurnedSize(const QSize& source, const TShapeKey& key);

    QCache<TShapeKey, QPixmap> Fpictures;
};

// One object layer. Its shaped copy is made when it is first painted, so a layer that is never
// on screen costs nothing; a layer too large to copy is stretched and turned while painting.
class TLayerItem : public QGraphicsItem {
public:
    explicit TLayerItem(TShapedPictures& shapes) : Fshapes(shapes) {}
    void Show(const QImage& picture, const TLayerState& state);

    QRectF boundingRect() const override { return Fbounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    TShapedPictures& Fshapes;
    QImage Fpicture;
    TShapeKey Fkey;        // w is 0 for a layer painted through a transformation
    QTransform Ftransform; // that transformation
    QRectF Fbounds;
};
