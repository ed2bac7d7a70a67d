#pragma once

// The layered view of the preview page: the background and one picture layer per object,
// composed into one picture that the view shows unzoomed with its top-left corner at picture
// coordinates 0,0, or scaled to fit the window. Only what a change touches is composed again: a
// layer that is shown as it was costs nothing, one that moves repaints the union of its old and new
// place. Unfitted, dragging scrolls the view; releasing a mouse button reports the pointer in
// picture coordinates.

#include "preview/gui/uPreviewLayer.h"
#include "preview/uLayeredView.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#include <memory>
#include <vector>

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
    const QGraphicsItem* layerItem(int layer) const { return Flayers.at(layer).get(); }

signals:
    // Any mouse button was released over the view at picture coordinates point.
    void pictureReleased(const QPoint& point);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TLayerItem& layer(int index) const { return static_cast<TLayerItem&>(*Flayers[index]); }
    QRect pictureRect() const;
    // Marks a part of the picture to be composed again and has the view repaint it.
    void Invalidate(const QRectF& area);
    void InvalidateAll();
    // Composes every invalid part of the picture.
    void ComposeInvalid();
    // Composes the layers into Fframe within area, a band of rows at a time: from the top layer
    // down, then the background under them all.
    void Compose(const QRect& area);
    // The parts to compose: the invalid areas with overlapping ones joined.
    std::vector<QRect> JoinedInvalid() const;

    QGraphicsScene Fscene; // empty: the view paints Fframe as its background
    // Layer 0 holds the background; the others are TLayerItem. They lie in no scene: they
    // keep a layer's geometry and paint it into Fframe.
    std::vector<std::unique_ptr<QGraphicsItem>> Flayers;
    TShapedPictures Fshapes;
    QImage Fbackground;          // layer 0's picture
    QImage Fframe;               // the composed picture
    QImage Fband;                // the layers of one band of Fframe, before the background
    std::vector<QRect> Finvalid; // parts of Fframe to compose again
    bool FallInvalid = true;     // Fframe must be composed whole
    bool FrepaintQueued = false; // the viewport will repaint the invalid parts
    bool FFit = false;

    void ApplyFit();
};
