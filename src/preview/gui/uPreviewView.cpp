#include "preview/gui/uPreviewView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Above this many pixels a layer is stretched while drawing instead of from a stretched copy.
constexpr qint64 kMaxScaledPixels = 4096 * 1024;
constexpr int kScaledCacheKb = 192 * 1024;

// Maps a picture of size source onto state: stretched to the rectangle, turned about its centre.
QTransform LayerTransform(const QSize& source, const TLayerState& state) {
    const QRectF rect(state.rect);
    const qreal sx = rect.width() / source.width();
    const qreal sy = rect.height() / source.height();
    QTransform turn;
    turn.rotate(-state.angle); // y grows downwards, so a negative angle turns counter-clockwise
    return QTransform::fromScale(sx, sy) *
           QTransform::fromTranslate(-rect.width() / 2, -rect.height() / 2) * turn *
           QTransform::fromTranslate(rect.center().x(), rect.center().y());
}

} // namespace

TPreviewView::TPreviewView(QWidget* parent) : QGraphicsView(parent) {
    // Layers move on every tick; an index of their places would be rebuilt all the time.
    Fscene.setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(&Fscene);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setOptimizationFlags(QGraphicsView::DontSavePainterState |
                         QGraphicsView::DontAdjustForAntialiasing);
    setBackgroundBrush(Qt::black);
    FscaledPictures.setMaxCost(kScaledCacheKb);
    Flayers.push_back({Fscene.addPixmap(QPixmap()), {}});
}

TPreviewView::~TPreviewView() {
    setScene(nullptr);
}

void TPreviewView::RemoveObjectLayers() {
    for (size_t i = 1; i < Flayers.size(); ++i)
        delete Flayers[i].item;
    Flayers.resize(1);
    FscaledPictures.clear();
}

void TPreviewView::SetBackground(const QImage& picture) {
    Flayers.front().item->setPixmap(QPixmap::fromImage(picture));
    Fscene.setSceneRect(QRectF(QPointF(0, 0), picture.size()));
}

int TPreviewView::AppendLayer() {
    const int layer = layerCount();
    QGraphicsPixmapItem* item = Fscene.addPixmap(QPixmap());
    item->setZValue(layer);
    item->setVisible(false);
    Flayers.push_back({item, {}});
    return layer;
}

QPixmap TPreviewView::Scaled(const QImage& picture, const TScaledKey& key) {
    if (const QPixmap* cached = FscaledPictures.object(key))
        return *cached;
    const QSize size(key.w, key.h);
    QPixmap scaled =
        QPixmap::fromImage(picture.size() == size ? picture
                                                  : picture.scaled(size, Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation));
    FscaledPictures.insert(key, new QPixmap(scaled), std::max(1, key.w * key.h / 256));
    return scaled;
}

void TPreviewView::ShowLayer(int layer, const QImage& picture, const TLayerState& state) {
    if (layer <= 0 || layer >= layerCount() || picture.isNull() || state.rect.isEmpty())
        return;
    TLayer& entry = Flayers[layer];
    const bool prescale = qint64(state.rect.width()) * state.rect.height() <= kMaxScaledPixels;
    const TScaledKey key{picture.cacheKey(), prescale ? state.rect.width() : 0,
                         prescale ? state.rect.height() : 0};
    if (!(key == entry.shown)) {
        entry.item->setPixmap(prescale ? Scaled(picture, key) : QPixmap::fromImage(picture));
        entry.shown = key;
    }
    // Quarter turns of a picture already at its size move pixels exactly; anything else is
    // resampled smoothly.
    const bool exact = prescale && state.angle % 90 == 0;
    entry.item->setTransformationMode(exact ? Qt::FastTransformation : Qt::SmoothTransformation);
    entry.item->setTransform(LayerTransform(entry.item->pixmap().size(), state));
    entry.item->setOpacity(std::clamp(state.opacity, 0, 255) / 255.0);
    entry.item->setVisible(true);
}

void TPreviewView::HideLayer(int layer) {
    if (layer > 0 && layer < layerCount())
        Flayers[layer].item->setVisible(false);
}

QPoint TPreviewView::ScreenToPicture(const QPoint& viewportPos) const {
    const QPointF point = mapToScene(viewportPos);
    return QPoint(static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())));
}

QImage TPreviewView::RenderPicture() {
    const QRectF area = Fscene.sceneRect();
    QImage picture(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    Fscene.render(&painter, QRectF(picture.rect()), area);
    return picture;
}

void TPreviewView::mouseReleaseEvent(QMouseEvent* event) {
    QGraphicsView::mouseReleaseEvent(event);
    emit pictureReleased(ScreenToPicture(event->position().toPoint()));
}

void TPreviewView::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}
