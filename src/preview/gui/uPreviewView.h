#pragma once

// The layered view of the preview page: a graphics view with one pixmap item per layer over the
// background, shown unzoomed with its top-left corner at picture coordinates 0,0. Dragging
// scrolls it; releasing a mouse button reports the pointer in picture coordinates.

#include "preview/uLayeredView.h"

#include <QCache>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPixmap>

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

    // Picture coordinates of a position in the view's viewport.
    QPoint ScreenToPicture(const QPoint& viewportPos) const;
    // The whole picture as the view shows it, background and every visible layer.
    QImage RenderPicture();

    int layerCount() const { return static_cast<int>(Flayers.size()); }
    const QGraphicsPixmapItem* layerItem(int layer) const { return Flayers.at(layer).item; }

signals:
    // Any mouse button was released over the view at picture coordinates point.
    void pictureReleased(const QPoint& point);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Identifies a picture stretched to a size.
    struct TScaledKey {
        qint64 picture = 0;
        int w = 0;
        int h = 0;
        bool operator==(const TScaledKey&) const = default;
        friend size_t qHash(const TScaledKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.picture, key.w, key.h);
        }
    };
    struct TLayer {
        QGraphicsPixmapItem* item = nullptr; // owned by the scene
        TScaledKey shown;                    // the scaled picture the item holds
    };

    QPixmap Scaled(const QImage& picture, const TScaledKey& key);

    QGraphicsScene Fscene;
    std::vector<TLayer> Flayers; // index 0 is the background
    // Pictures stretched to their displayed sizes, so that layers blit rather than resample.
    QCache<TScaledKey, QPixmap> FscaledPictures;
};
