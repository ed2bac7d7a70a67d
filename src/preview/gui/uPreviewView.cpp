/*
 * Keeps the preview's layers outside any scene and composes them itself into one frame image,
 * which drawBackground paints as the view's background. Layer changes record the picture areas
 * they touch, and Invalidate queues one viewport update per pass of the event loop; composing
 * waits until the frame is drawn or RenderPicture asks for it. Compose works in bands of rows,
 * blending each visible layer under those above it from the top layer down, then finishing each
 * band over the background and black. Fit mode scales the view uniformly, and ApplyFit recomputes
 * that scale on resize.
 */
#include "preview/gui/uPreviewView.h"

#include "preview/uLayerBlend.h"

#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Beyond this many invalid parts, joining them costs more than composing the whole picture.
constexpr size_t kMaxInvalidParts = 64;
// Composed band by band, so that the rows every layer is blended into stay in the cache.
constexpr int kBandRows = 32;

} // namespace

TPreviewView::TPreviewView(QWidget* parent) : QGraphicsView(parent) {
    setScene(&Fscene);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setOptimizationFlags(QGraphicsView::DontSavePainterState |
                         QGraphicsView::DontAdjustForAntialiasing);
    setBackgroundBrush(Qt::black);
    // Layer 0 only carries the picture's bounds: Compose stops at index 1 and takes the background
    // from Fbackground, so this item is never painted.
    auto* background = new QGraphicsRectItem();
    background->setPen(Qt::NoPen);
    Flayers.emplace_back(background);
}

TPreviewView::~TPreviewView() {
    // Members are destroyed before the QGraphicsView base, so Fscene is detached first and the
    // base never refers to a destroyed scene.
    setScene(nullptr);
}

QRect TPreviewView::pictureRect() const {
    return QRect(QPoint(0, 0), Fbackground.size());
}

void TPreviewView::RemoveObjectLayers() {
    // Keeps only layer 0, the background.
    Flayers.resize(1);
    Fshapes.Clear();
    InvalidateAll();
}

void TPreviewView::SetBackground(const QImage& picture) {
    Fbackground = picture;
    static_cast<QGraphicsRectItem&>(*Flayers[0]).setRect(QRectF(pictureRect()));
    Fscene.setSceneRect(QRectF(pictureRect()));
    InvalidateAll();
    // The fitted scale depends on the picture size, so it is recomputed here.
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
    // Fitted but with an empty picture or a zero-sized viewport, the current transform is kept;
    // unfitted, it returns to 100 %.
    if (!FFit || picture.isEmpty() || viewport()->width() <= 0 || viewport()->height() <= 0) {
        if (!FFit)
            resetTransform();
        return;
    }
    // For example, a 800x600 viewport and a 1600x900 picture give min(0.5, 0.667) = 0.5.
    const double scale =
        std::min(viewport()->width() / picture.width(), viewport()->height() / picture.height());
    setTransform(QTransform::fromScale(scale, scale));
}

void TPreviewView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    ApplyFit();
}

int TPreviewView::AppendLayer() {
    const int index = layerCount();
    auto item = std::make_unique<TLayerItem>(Fshapes);
    item->setZValue(index);
    // Hidden until ShowLayer, so a new layer composes nothing.
    item->setVisible(false);
    Flayers.push_back(std::move(item));
    return index;
}

void TPreviewView::ShowLayer(int index, const QImage& picture, const TLayerState& state) {
    // Index 0 is the background and cannot be shown here; a null picture or empty rectangle leaves
    // the layer as it is.
    if (index <= 0 || index >= layerCount() || picture.isNull() || state.rect.isEmpty())
        return;
    TLayerItem& item = layer(index);
    const bool wasVisible = item.isVisible();
    const QRectF before = item.boundingRect();
    // For example, opacity 128 becomes 0.502.
    const qreal opacity = std::clamp(state.opacity, 0, 255) / 255.0;
    const bool changed = item.Show(picture, state);
    if (!changed && wasVisible && item.opacity() == opacity)
        return;
    item.setOpacity(opacity);
    item.setVisible(true);
    // The old place is composed again too, so a moved layer leaves nothing behind.
    if (wasVisible)
        Invalidate(before);
    Invalidate(item.boundingRect());
}

void TPreviewView::HideLayer(int index) {
    if (index <= 0 || index >= layerCount() || !layer(index).isVisible())
        return;
    layer(index).setVisible(false);
    Invalidate(layer(index).boundingRect());
}

void TPreviewView::Invalidate(const QRectF& area) {
    if (!FallInvalid) {
        // Aligned outward to whole pixels and clipped to the picture.
        const QRect part = area.toAlignedRect() & pictureRect();
        if (part.isEmpty())
            return;
        Finvalid.push_back(part);
        // More than kMaxInvalidParts parts turn into one whole-frame compose, and InvalidateAll
        // empties Finvalid.
        if (Finvalid.size() > kMaxInvalidParts)
            InvalidateAll();
    }
    // A hidden view queues no repaint, but the marked areas stay for the next compose.
    if (FrepaintQueued || !isVisible())
        return;
    // One repaint for all the changes of a tick, once the tick has ended.
    FrepaintQueued = true;
    // Runs once control returns to the event loop, after every change made in between.
    QMetaObject::invokeMethod(
        this,
        [this] {
            FrepaintQueued = false;
            if (FallInvalid) {
                viewport()->update();
                return;
            }
            for (const QRect& part : JoinedInvalid())
                viewport()->update(
                    mapFromScene(QRectF(part)).boundingRect().adjusted(-1, -1, 1, 1));
        },
        Qt::QueuedConnection);
}

void TPreviewView::InvalidateAll() {
    FallInvalid = true;
    Finvalid.clear();
    // An empty area records nothing while FallInvalid is set; it only queues the repaint.
    Invalidate(QRectF());
}

std::vector<QRect> TPreviewView::JoinedInvalid() const {
    std::vector<QRect> parts = Finvalid;
    // Parts that overlap become one, so that no pixel is composed twice.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j) {
                if (!parts[i].intersects(parts[j]))
                    continue;
                parts[i] |= parts[j];
                // The last part fills the removed slot, and --j checks that moved part next.
                parts[j] = parts.back();
                parts.pop_back();
                joined = true;
                --j;
            }
    }
    return parts;
}

void TPreviewView::ComposeInvalid() {
    const QRect whole = pictureRect();
    // A new picture size invalidates the whole frame.
    if (Fframe.size() != whole.size()) {
        Fframe = QImage(whole.size(), QImage::Format_ARGB32_Premultiplied);
        FallInvalid = true;
    }
    if (Fframe.isNull() || (!FallInvalid && Finvalid.empty()))
        return;
    if (FallInvalid) {
        Compose(whole);
    } else {
        for (const QRect& part : JoinedInvalid())
            Compose(part);
    }
    FallInvalid = false;
    Finvalid.clear();
}

void TPreviewView::Compose(const QRect& area) {
    struct TShown {
        TLayerItem* item;
        QRect bounds;      // within area
        int opacity256;    // a painter's opacity in 256ths, as the painter itself takes it
        TTurnedCopy* copy; // null for a layer that paints itself
        QPoint at;         // where the copy's top-left corner lies
    };
    std::vector<TShown> shown; // from the top layer down
    // From the top layer down to 1, matching the order BlendUnder expects.
    for (int i = layerCount() - 1; i >= 1; --i) {
        TLayerItem& item = layer(i);
        const QRect bounds = item.boundingRect().toAlignedRect() & area;
        if (!item.isVisible() || item.opacity() <= 0 || bounds.isEmpty())
            continue;
        QPoint at;
        TTurnedCopy* copy = item.Copy(&at);
        // For example, opacity 0.5 gives 128.
        shown.push_back({&item, bounds, int(item.opacity() * 256), copy, at});
    }
    // Sized to the full picture width, so any later area fits without reallocating.
    if (Fband.width() < area.width())
        Fband = QImage(pictureRect().width(), kBandRows, QImage::Format_ARGB32_Premultiplied);
    for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
        // The last band may be shorter: rows 0..69 give bands of 32, 32 and 6.
        const QRect band(area.left(), top, area.width(),
                         std::min(kBandRows, area.bottom() + 1 - top));
        // The layers of the band are composed in Fband, whose top-left corner stands for origin.
        const QPoint origin = band.topLeft();
        const QRect layersClip(QPoint(0, 0), band.size());
        ClearForLayers(Fband, layersClip);
        std::unique_ptr<QPainter> painter; // for layers too large to copy, which paint themselves
        for (const auto& [item, bounds, opacity256, copy, at] : shown) {
            if (bounds.top() > band.bottom() || bounds.bottom() < band.top())
                continue;
            if (copy) {
                // The row count is in the copy's own rows, counted from its top at at.y().
                copy->DrawRowsTo(band.bottom() + 1 - at.y());
                BlendUnder(Fband, copy->picture(), at - origin, layersClip, opacity256,
                           copy->spans());
                continue;
            }
            if (!painter) {
                painter = std::make_unique<QPainter>(&Fband);
                // DestinationOver puts each painted layer under what the band holds already, as
                // BlendUnder does.
                painter->setCompositionMode(QPainter::CompositionMode_DestinationOver);
            }
            // Maps picture coordinates to the band, whose top-left corner is origin.
            painter->setTransform(QTransform::fromTranslate(-origin.x(), -origin.y()));
            painter->setClipRect(band);
            painter->setOpacity(item->opacity());
            item->paint(painter.get(), nullptr, nullptr);
        }
        // The painter must end before FinishOverBlack reads Fband.
        painter.reset(); // done with Fband
        FinishOverBlack(Fframe, Fband, origin, Fbackground, band);
    }
}

QImage TPreviewView::RenderPicture() {
    ComposeInvalid();
    // QImage is implicitly shared, so the caller's copy shares Fframe's data until either is
    // written.
    return Fframe;
}

void TPreviewView::drawBackground(QPainter* painter, const QRectF& rect) {
    painter->fillRect(rect, backgroundBrush());
    ComposeInvalid();
    // In this view, scene coordinates are picture coordinates.
    const QRect area = rect.toAlignedRect() & pictureRect();
    if (!area.isEmpty())
        painter->drawImage(area.topLeft(), Fframe, area);
}

QPoint TPreviewView::ScreenToPicture(const QPoint& viewportPos) const {
    const QPointF point = mapToScene(viewportPos);
    // floor rather than truncation: -0.5 maps to -1, not 0.
    return QPoint(static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())));
}

void TPreviewView::mouseReleaseEvent(QMouseEvent* event) {
    QGraphicsView::mouseReleaseEvent(event);
    emit pictureReleased(ScreenToPicture(event->position().toPoint()));
}

void TPreviewView::keyPressEvent(QKeyEvent* event) {
    // The base class is never called and the event is ignored, so keys reach the parent instead of
    // scrolling the view.
    event->ignore();
}
