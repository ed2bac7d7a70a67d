#pragma once

// The layered view of the preview page: a graphics view with one picture item per layer over the
// background, shown unzoomed with its top-left corner at picture coordinates 0,0. Dragging
// scrolls it; releasing a mouse button reports the pointer in picture coordinates.

#include "preview/gui/uPreviewLayer.h"
#include "preview/uLayeredView.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#include <vector>

class QGraphicsPixmapItem;

class TPreviewView : public QGraphicsView, public TLayeredView {
    Q_OBJECT
public:
    explicit TPreviewView(QWidget* parent = nullptr);
    ~TPreviewView() override;

    void RemoveObjectLayers() override;
    void SetBackground(const QImage& picture) override;
    int AppendLayer() override;
    void ShowLayer(int layer, const QImage& picture, const TLayerState& state) override;
    void HideLayer(int layer) override;

    // Fitted, the whole picture is scaled to the view, proportions kept, and follows its size;
    // otherwise it is shown at 100 % from its top-left corner and scrolls.
    void SetFitToWindow(bool fit);
    bool FitToWindow() const { return FFit; }

    // Picture coordinates of a position in the view's viewport.
    QPoint ScreenToPicture(const QPoint& viewportPos) const;
    // The whole picture as the view shows it, background and every visible layer.
    QImage RenderPicture();

    int layerCount() const { return static_cast<int>(Flayers.size()); }
    const QGraphicsItem* layerItem(int layer) const { return Flayers.at(layer); }

signals:
    // Any mouse button was released over the view at picture coordinates point.
    void pictureReleased(const QPoint& point);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QGraphicsScene Fscene;
    QGraphicsPixmapItem* Fbackground = nullptr; // owned by the scene
    std::vector<QGraphicsItem*> Flayers;        // owned by the scene; 0 is the background
    TShapedPictures Fshapes;
    QImage Fframe; // the last frame RenderPicture painted
    bool FFit = false;

    void ApplyFit();
};
