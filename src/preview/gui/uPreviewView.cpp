#include "preview/gui/uPreviewView.h"

#include <QGraphicsPixmapItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

TPreviewView::TPreviewView(QWidget* parent) : QGraphicsView(parent) {
    // Layers move on every tick; an index of their places would be rebuilt all the time.
    Fscene.setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(&Fscene);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setOptimizationFlags(QGraphicsView::DontSavePainterState |
                         QGraphicsView::DontAdjustForAntialiasing);
    setBackgroundBrush(Qt::black);
    Fbackground = Fscene.addPixmap(QPixmap());
    Flayers.push_back(Fbackground);
}

TPreviewView::~TPreviewView() {
    setScene(nullptr);
}

void TPreviewView::RemoveObjectLayers() {
    for (size_t i = 1; i < Flayers.size(); ++i)
        delete Flayers[i];
    Flayers.resize(1);
    Fshapes.Clear();
}

void TPreviewView::SetBackground(const QImage& picture) {
    Fbackground->setPixmap(QPixmap::fromImage(picture));
    Fscene.setSceneRect(QRectF(QPointF(0, 0), picture.size()));
    ApplyFit();
}

void TPreviewView::SetFitToWindow(bool fit) {
    FFit = fit;
    const Qt::ScrollBarPolicy bars = fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(bars);
    setVerticalScrollBarPolicy(bars);
    setAlignment(fit ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    setDragMode(fit ? QGraphicsView::NoDrag : QGraphicsView::ScrollHandDrag);
    ApplyFit();
}

void TPreviewView::ApplyFit() {
    const QRectF picture = Fscene.sceneRect();
    if (!FFit || picture.isEmpty() || viewport()->width() <= 0 || viewport()->height() <= 0) {
        if (!FFit)
            resetTransform();
        return;
    }
    const double scale =
        std::min(viewport()->width() / picture.width(), viewport()->height() / picture.height());
    setTransform(QTransform::fromScale(scale, scale));
}

void TPreviewView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    ApplyFit();
}

int TPreviewView::AppendLayer() {
    const int layer = layerCount();
    auto* item = new TLayerItem(Fshapes);
    item->setZValue(layer);
    item->setVisible(false);
    Fscene.addItem(item);
    Flayers.push_back(item);
    return layer;
}

void TPreviewView::ShowLayer(int layer, const QImage& picture, const TLayerState& state) {
    if (layer <= 0 || layer >= layerCount() || picture.isNull() || state.rect.isEmpty())
        return;
    auto* item = static_cast<TLayerItem*>(Flayers[layer]);
    item->Show(picture, state);
    item->setOpacity(std::clamp(state.opacity, 0, 255) / 255.0);
    item->setVisible(true);
}

void TPreviewView::HideLayer(int layer) {
    if (layer > 0 && layer < layerCount())
        Flayers[layer]->setVisible(false);
}

QPoint TPreviewView::ScreenToPicture(const QPoint& viewportPos) const {
    const QPointF point = mapToScene(viewportPos);
    return QPoint(static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())));
}

QImage TPreviewView::RenderPicture() {
    const QRect area = Fscene.sceneRect().toAlignedRect();
    // The last frame's memory is painted over again unless the caller still holds that frame.
    if (Fframe.size() != area.size() || !Fframe.isDetached())
        Fframe = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (Fframe.isNull())
        return {};
    const QPixmap& background = Fbackground->pixmap();
    if (background.isNull() || background.hasAlphaChannel())
        Fframe.fill(Qt::black);
    // The layers as the scene stacks them; every layer has the scene's coordinates.
    std::vector<std::pair<QGraphicsItem*, QRectF>> shown;
    for (size_t i = 1; i < Flayers.size(); ++i)
        if (Flayers[i]->isVisible() && Flayers[i]->opacity() > 0)
            shown.emplace_back(Flayers[i], Flayers[i]->boundingRect());
    QPainter painter(&Fframe);
    painter.translate(-area.topLeft());
    // Band by band, so that the rows every layer is blended into stay in the processor's cache.
    constexpr int kBandRows = 128;
    for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
        const QRect band(area.left(), top, area.width(),
                         std::min(kBandRows, area.bottom() + 1 - top));
        painter.setClipRect(band);
        painter.setOpacity(1);
        painter.drawPixmap(band.topLeft(), background, band);
        for (const auto& [layer, bounds] : shown) {
            if (!bounds.intersects(band))
                continue;
            painter.setOpacity(layer->opacity());
            layer->paint(&painter, nullptr, nullptr);
        }
    }
    return Fframe;
}

void TPreviewView::mouseReleaseEvent(QMouseEvent* event) {
    QGraphicsView::mouseReleaseEvent(event);
    emit pictureReleased(ScreenToPicture(event->position().toPoint()));
}

void TPreviewView::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}
