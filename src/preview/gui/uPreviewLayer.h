#pragma once

// The picture layers of the preview view and the shaped copies they paint from.

#include "preview/uLayeredView.h"
#include "preview/uPictureTurn.h"
#include "preview/uRowSpan.h"

#include <QCache>
#include <QGraphicsItem>
#include <QImage>
#include <QPolygonF>

#include <memory>
#include <optional>
#include <vector>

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

// A shaped copy of a picture, trimmed to the part that is not fully transparent.
struct TShapedCopy {
    QImage picture;
    QPoint offset;  // where picture lies in the untrimmed copy
    QPolygonF hull; // a convex polygon that every visible pixel lies within
};

// A stretched copy turned by an angle, drawn a few rows at a time as composing reaches them, so
// that the rows are blended while they are still in the cache. Each drawn row also knows where its
// visible pixels begin and end; outside them, the pixels of a copy turned by other than quarter
// turns are never written, and read as nothing.
class TTurnedCopy {
public:
    // A copy of size that turn fills from stretched; offset is where it lies in the untrimmed copy.
    TTurnedCopy(const TShapedCopy& stretched, const QTransform& turn, const QSize& size,
                const QPoint& offset, bool smooth);
    const QImage& picture() const { return Fpicture; }
    QPoint offset() const { return Foffset; }
    // Draws the rows above bottom that are not drawn yet.
    void DrawRowsTo(int bottom);
    // The visible run of each drawn row.
    const std::vector<TRowSpan>& spans() const { return Fspans; }
    qint64 CostKb() const;

private:
    // Quarter turns copy pixels exactly.
    void CopyQuarterTurnedRows(int top, int bottom);

    QImage Fpicture;
    QPoint Foffset;
    QImage Fstretched;                    // for quarter turns; the sampler keeps its own
    QTransform Fturn;                     // maps the stretched copy onto Fpicture
    std::optional<TTurnSampler> Fsampler; // for turns other than quarter turns
    std::vector<TRowSpan> Fspans;
};

// Pictures stretched and turned as layers show them, made once so that painting a layer is a
// plain copy; the least recently used go first when a budget is spent. The stretched copies
// are kept apart from the turned ones, which are many more and rarely asked for twice.
class TShapedPictures {
public:
    TShapedPictures();
    // picture smoothly stretched to w x h, inside a clear rim one pixel wide; not trimmed.
    TShapedCopy Stretched(const QImage& picture, const TShapeKey& key);
    // The stretched picture turned by the angle: exactly by quarter turns, otherwise smoothly,
    // the rim fading its edges as softly as antialiasing would. Untrimmed, it covers TurnedArea.
    // Its rows are drawn as they are asked for.
    std::shared_ptr<TTurnedCopy> Turned(const QImage& picture, const TShapeKey& key);
    // Where an untrimmed turned copy lies around the layer's centre rounded down to whole pixels.
    static QRect TurnedArea(const TShapeKey& key);
    void Clear();

private:
    QCache<TShapeKey, TShapedCopy> Fstretched;
    QCache<TShapeKey, std::shared_ptr<TTurnedCopy>> Fturned;
};

// One object layer, painted from a copy stretched and turned once for its picture, size and
// angle: quarter turns copy pixels exactly, other angles are resampled smoothly with soft edges
// and keep the layer's centre exact. The copy is made when the layer is first painted, so a
// layer that is never on screen costs nothing; a layer too large to copy is stretched and turned
// while painting.
class TLayerItem : public QGraphicsItem {
public:
    explicit TLayerItem(TShapedPictures& shapes) : Fshapes(shapes) {}
    // Takes picture, rectangle and angle of state; true when the layer now paints otherwise.
    bool Show(const QImage& picture, const TLayerState& state);

    // The shaped copy that the layer shows and, in at, where its top-left corner lies; null
    // for a layer that is stretched and turned while painting.
    TTurnedCopy* Copy(QPoint* at);

    QRectF boundingRect() const override { return Fbounds; }
    // Paints a layer that is stretched and turned while painting; one with a copy paints nothing,
    // as the view blends it from the copy.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    TShapedPictures& Fshapes;
    QImage Fpicture;
    QRect FshownRect; // the rectangle and angle last shown
    int FshownAngle = 0;
    TShapeKey Fkey;
    bool Fcopied = true;
    QTransform Ftransform;              // maps Fpicture onto the scene when it is not copied
    std::shared_ptr<TTurnedCopy> Fcopy; // made when first painted after a change of Fkey
    QRectF Fbounds;
};
