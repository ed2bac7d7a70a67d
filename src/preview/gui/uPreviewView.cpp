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
    const QRectF area = Fscene.sceneRect();
    QImage picture(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    if (Fbackground->pixmap().hasAlphaChannel())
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
