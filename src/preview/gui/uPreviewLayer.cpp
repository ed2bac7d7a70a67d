#include "preview/gui/uPreviewLayer.h"

#include <QPainter>

#include <cmath>

namespace {

// Above this many pixels a layer is stretched and turned while painting instead of from a copy.
constexpr qint64 kMaxShapedPixels = 4096 * 1024;
// The same for its turned copy, which covers up to twice the layer's pixels. A long, thin layer
// turned by a small angle covers many more and is painted too, which also keeps a turned copy's
// sides short enough for the sampler's fixed-point coordinates.
constexpr qint64 kMaxTurnedPixels = 3 * kMaxShapedPixels;
constexpr int kStretchedBudgetKb = 160 * 1024;
constexpr int kTurnedBudgetKb = 96 * 1024;
// Quarter turns are copied in strips this high: a painter spreads taller drawings over threads,
// whose hand-offs cost more than they save on pictures of this size.
constexpr int kStripRows = 32;

int CostKb(const TShapedCopy& copy) {
    const qint64 bytes = copy.picture.sizeInBytes() + copy.hull.size() * qint64(sizeof(QPointF));
    return int(std::max<qint64>(1, bytes / 1024));
}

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

bool IsQuarterTurn(const TShapeKey& key) {
    return key.angle % 90 == 0;
}

// Maps the stretched copy (with its rim) to coordinates around the layer's centre rounded down
// to whole pixels. Quarter turns are moved by up to half a pixel onto whole pixels, so that
// turning copies pixels exactly; other turns keep the centre where it is.
QTransform TurnTransform(const TShapeKey& key) {
    const QPointF fraction(key.w % 2 ? 0.5 : 0, key.h % 2 ? 0.5 : 0);
    QTransform turn = QTransform::fromTranslate(-(key.w + 2) / 2.0, -(key.h + 2) / 2.0) *
                      Turn(key.angle) * QTransform::fromTranslate(fraction.x(), fraction.y());
    if (IsQuarterTurn(key))
        turn.setMatrix(turn.m11(), turn.m12(), 0, turn.m21(), turn.m22(), 0,
                       std::floor(turn.dx() + 0.5), std::floor(turn.dy() + 0.5), 1);
    return turn;
}

// The part of within, a run of row y of picture, that is not clear.
TRowSpan VisibleSpan(const QImage& picture, int y, TRowSpan within) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    while (within.first < within.end && row[within.first] == 0)
        ++within.first;
    while (within.end > within.first && row[within.end - 1] == 0)
        --within.end;
    return within.first < within.end ? within : TRowSpan{};
}

// The z component of (b - a) x (c - a): positive where a, b, c turn counter-clockwise.
double Cross(const QPointF& a, const QPointF& b, const QPointF& c) {
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

// The smallest convex polygon around points, its corners in turn.
QPolygonF ConvexHull(std::vector<QPointF> points) {
    std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    if (points.size() < 3)
        return QPolygonF(QList<QPointF>(points.begin(), points.end()));
    // The lower chain from left to right, then the upper one back.
    QPolygonF hull;
    const auto addChain = [&hull](auto first, auto last) {
        const qsizetype start = hull.size();
        for (auto point = first; point != last; ++point) {
            while (hull.size() >= start + 2 &&
                   Cross(hull[hull.size() - 2], hull.back(), *point) <= 0)
                hull.pop_back();
            hull << *point;
        }
        hull.pop_back(); // the first point of the other chain
    };
    addChain(points.begin(), points.end());
    addChain(points.rbegin(), points.rend());
    return hull;
}

// Around the corners of each row's run from its first to its last visible pixel.
QPolygonF VisibleHull(const QImage& picture) {
    std::vector<QPointF> corners;
    for (int y = 0; y < picture.height(); ++y) {
        const TRowSpan span = VisibleSpan(picture, y, {0, picture.width()});
        if (span.first == span.end)
            continue;
        corners.insert(corners.end(), {QPointF(span.first, y), QPointF(span.end, y),
                                       QPointF(span.first, y + 1), QPointF(span.end, y + 1)});
    }
    return ConvexHull(std::move(corners));
}

} // namespace

TTurnedCopy::TTurnedCopy(const TShapedCopy& stretched, const QTransform& turn, const QSize& size,
                         const QPoint& offset, bool smooth)
    : Foffset(offset), Fturn(turn) {
    if (smooth)
        Fsampler.emplace(stretched.picture, turn, stretched.hull);
    else
        Fstretched = stretched.picture;
    if (!size.isEmpty())
        Fpicture = QImage(size, QImage::Format_ARGB32_Premultiplied);
    Fspans.reserve(size_t(std::max(0, size.height())));
}

void TTurnedCopy::DrawRowsTo(int bottom) {
    bottom = std::min(bottom, Fpicture.height());
    const int top = int(Fspans.size());
    if (top >= bottom)
        return;
    Fspans.resize(size_t(bottom), {0, Fpicture.width()});
    if (Fsampler)
        Fsampler->DrawRows(Fpicture, top, bottom, Fspans.data() + top);
    else
        CopyQuarterTurnedRows(top, bottom);
    for (int y = top; y < bottom; ++y)
        Fspans[size_t(y)] = VisibleSpan(Fpicture, y, Fspans[size_t(y)]);
    if (bottom == Fpicture.height()) {
        // Drawn whole: the stretched copy may go with its own cache entry.
        Fstretched = QImage();
        Fsampler.reset();
    }
}

void TTurnedCopy::CopyQuarterTurnedRows(int top, int bottom) {
    QPainter painter(&Fpicture);
    painter.setCompositionMode(QPainter::CompositionMode_Source); // nothing below to blend
    for (int y = top; y < bottom; y += kStripRows) {
        const QRect strip(0, y, Fpicture.width(), std::min(kStripRows, bottom - y));
        painter.resetTransform();
        painter.setClipRect(strip);
        painter.fillRect(strip, Qt::transparent);
        painter.setTransform(Fturn);
        painter.drawImage(0, 0, Fstretched);
    }
}

qint64 TTurnedCopy::CostKb() const {
    return std::max<qint64>(1, Fpicture.sizeInBytes() / 1024);
}

TShapedPictures::TShapedPictures() {
    Fstretched.setMaxCost(kStretchedBudgetKb);
    Fturned.setMaxCost(kTurnedBudgetKb);
}

void TShapedPictures::Clear() {
    Fstretched.clear();
    Fturned.clear();
}

TShapedCopy TShapedPictures::Stretched(const QImage& picture, const TShapeKey& key) {
    const TShapeKey stretchKey{key.picture, key.w, key.h, 0};
    if (const TShapedCopy* cached = Fstretched.object(stretchKey))
        return *cached;
    const QSize size(key.w, key.h);
    TShapedCopy stretched;
    stretched.picture = QImage(size + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    stretched.picture.fill(Qt::transparent);
    QPainter painter(&stretched.picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(1, 1,
                      picture.size() == size
                          ? picture
                          : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.end();
    stretched.hull = VisibleHull(stretched.picture);
    Fstretched.insert(stretchKey, new TShapedCopy(stretched), CostKb(stretched));
    return stretched;
}

std::shared_ptr<TTurnedCopy> TShapedPictures::Turned(const QImage& picture, const TShapeKey& key) {
    if (const auto* cached = Fturned.object(key))
        return *cached;
    const TShapedCopy stretched = Stretched(picture, key);
    const QTransform turn = TurnTransform(key);
    const QRect whole = TurnedArea(key);
    // Smooth resampling spreads each visible pixel by up to a pixel around it.
    const int spread = IsQuarterTurn(key) ? 0 : 2;
    const QRect used = turn.map(stretched.hull)
                           .boundingRect()
                           .toAlignedRect()
                           .adjusted(-spread, -spread, spread, spread) &
                       whole;
    auto turned = std::make_shared<TTurnedCopy>(
        stretched, turn * QTransform::fromTranslate(-used.x(), -used.y()), used.size(),
        used.topLeft() - whole.topLeft(), !IsQuarterTurn(key));
    Fturned.insert(key, new std::shared_ptr<TTurnedCopy>(turned), int(turned->CostKb()));
    return turned;
}

QRect TShapedPictures::TurnedArea(const TShapeKey& key) {
    // A quarter turn shows the picture alone; other turns also fade into the rim.
    const QRectF copied =
        IsQuarterTurn(key) ? QRectF(1, 1, key.w, key.h) : QRectF(0, 0, key.w + 2, key.h + 2);
    return TurnTransform(key).mapRect(copied).toAlignedRect();
}

bool TLayerItem::Show(const QImage& picture, const TLayerState& state) {
    // Most layers of most ticks are shown as they were: that costs a comparison only.
    if (!Fpicture.isNull() && picture.cacheKey() == Fpicture.cacheKey() &&
        state.rect == FshownRect && state.angle == FshownAngle)
        return false;
    FshownRect = state.rect;
    FshownAngle = state.angle;
    const QSize size = state.rect.size();
    const TShapeKey key{picture.cacheKey(), size.width(), size.height(),
                        (state.angle % 360 + 360) % 360};
    const QRect turnedArea = TShapedPictures::TurnedArea(key);
    const bool copied = qint64(size.width()) * size.height() <= kMaxShapedPixels &&
                        qint64(turnedArea.width()) * turnedArea.height() <= kMaxTurnedPixels;
    QTransform transform;
    QRectF bounds;
    if (copied) {
        const QPoint centre(state.rect.x() + size.width() / 2, state.rect.y() + size.height() / 2);
        bounds = turnedArea.translated(centre);
    } else {
        TLayerState turned = state;
        turned.angle = key.angle; // whole turns are exact only within 0 to 359
        transform = LayerTransform(picture.size(), turned);
        bounds = transform.mapRect(QRectF(picture.rect()));
    }
    const bool changed = bounds != Fbounds || !(key == Fkey) || transform != Ftransform ||
                         copied != Fcopied || Fpicture.isNull();
    if (!changed)
        return false;
    prepareGeometryChange();
    if (!(key == Fkey) || !copied)
        Fcopy.reset();
    Fpicture = picture;
    Fkey = key;
    Fcopied = copied;
    Ftransform = transform;
    Fbounds = bounds;
    return true;
}

TTurnedCopy* TLayerItem::Copy(QPoint* at) {
    if (Fpicture.isNull() || !Fcopied)
        return nullptr;
    if (!Fcopy)
        Fcopy = Fshapes.Turned(Fpicture, Fkey);
    *at = Fbounds.topLeft().toPoint() + Fcopy->offset();
    return Fcopy.get();
}

void TLayerItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (Fpicture.isNull() || Fcopied)
        return;      // a copied layer is blended from its copy
    painter->save(); // the view does not restore the painter between items
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setTransform(Ftransform, true);
    painter->drawImage(QPointF(0, 0), Fpicture);
    painter->restore();
}
