/*
 * Draws the canvas's pictures and lets the user drag resize handles. TPictureItem stretches a
 * QImage over its size and, when zoomed out, draws a cached shrunk copy made with Hermite
 * resampling. TCanvasObjectItem adds opacity, a selection frame and eight TResizeHandle children
 * that are shown only while it is selected. Each handle drag rewrites the parent's rectangle in
 * whole scene pixels through SetRect, which also moves the handles.
 */
#include "editor/uCanvasItems.h"

#include "editor/uCanvasOverlay.h"
#include "editor/uImageResample.h"
#include "model/uObjectData.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

// Shrunk copies are kept only up to this many pixels; larger views draw the picture directly.
constexpr qint64 kMaxShrunkPixels = 16 * 1024 * 1024;
// Side length of a handle square in screen pixels, since handles ignore the view's transform.
constexpr int kHandleSize = 7;

} // namespace

TPictureItem::TPictureItem(QGraphicsItem* parent) : QGraphicsItem(parent) {}

void TPictureItem::SetPicture(const QImage& picture) {
    FPicture = picture;
    // The shrunk copy belongs to the old picture; the next paint rebuilds it.
    FShrunk = QImage();
    update();
}

void TPictureItem::SetSize(const QSize& size) {
    if (size == FSize)
        return;
    // Must come before the size changes, because boundingRect is derived from FSize.
    prepareGeometryChange();
    FSize = size;
}

QRectF TPictureItem::boundingRect() const {
    return QRectF(QPointF(0, 0), QSizeF(FSize));
}

void TPictureItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    DrawPicture(painter);
}

void TPictureItem::DrawPicture(QPainter* painter) {
    if (FPicture.isNull() || FSize.isEmpty())
        return;
    const QRectF target = boundingRect();
    const QTransform world = painter->worldTransform();
    // The target's size on screen at the current zoom and scroll.
    const QRectF device = world.mapRect(target);
    const QSize shown(qRound(device.width()), qRound(device.height()));
    const bool shrinking = shown.width() < FPicture.width() || shown.height() < FPicture.height();
    // The picture is drawn directly when the transform rotates or shears, when it is not shrunk,
    // when the target is empty, or when the copy would pass the pixel cap. Example: a 4000×3000
    // picture shown at 1000×750 gets a 750,000-pixel shrunk copy.
    if (world.type() > QTransform::TxScale || !shrinking || shown.isEmpty() ||
        qint64(shown.width()) * shown.height() > kMaxShrunkPixels) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(target, FPicture);
        return;
    }
    // The copy is reused until the zoom gives another on-screen size.
    if (FShrunk.size() != shown)
        FShrunk = HermiteResample(FPicture, shown.width(), shown.height());
    painter->save();
    // With an identity transform the copy maps one to one onto device pixels at a rounded corner,
    // so no further scaling blurs it.
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPointF(std::round(device.left()), std::round(device.top())), FShrunk);
    painter->restore();
}

// The square is centred on the handle's position and is a child of its object.
TResizeHandle::TResizeHandle(TCanvasObjectItem* object, int edges)
    : QGraphicsRectItem(-kHandleSize / 2, -kHandleSize / 2, kHandleSize, kHandleSize, object),
      FObject(object), FEdges(edges) {
    setFlag(ItemIgnoresTransformations);
    setBrush(Qt::white);
    setPen(QPen(Qt::black, 0));
    const bool horizontal = edges == he_Left || edges == he_Right;
    const bool vertical = edges == he_Top || edges == he_Bottom;
    // Top-left and bottom-right take the falling diagonal cursor; the two remaining corners take
    // the rising one.
    const bool falling = edges == (he_Left | he_Top) || edges == (he_Right | he_Bottom);
    setCursor(horizontal ? Qt::SizeHorCursor
              : vertical ? Qt::SizeVerCursor
              : falling  ? Qt::SizeFDiagCursor
                         : Qt::SizeBDiagCursor);
    setZValue(1);
}

void TResizeHandle::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Accepting makes the handle the mouse grabber, so the moves of a left drag reach
    // mouseMoveEvent; other buttons go to the items below.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        event->ignore();
}

void TResizeHandle::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    const QRect rect = FObject->Rect();
    int left = rect.left();
    int top = rect.top();
    // Right and bottom are exclusive: left 10 with width 5 gives right 15.
    int right = left + rect.width(); // edges between pixels
    int bottom = top + rect.height();
    const int x = qRound(event->scenePos().x());
    const int y = qRound(event->scenePos().y());
    // Each moved edge stops one pixel short of the opposite edge, so width and height stay at
    // least 1.
    if (FEdges & he_Left)
        left = std::min(x, right - 1);
    if (FEdges & he_Right)
        right = std::max(x, left + 1);
    if (FEdges & he_Top)
        top = std::min(y, bottom - 1);
    if (FEdges & he_Bottom)
        bottom = std::max(y, top + 1);
    FObject->SetRect(QRect(left, top, right - left, bottom - top));
}

TCanvasObjectItem::TCanvasObjectItem(const TObjectData* data) : FData(data) {
    // ItemSendsGeometryChanges is needed for itemChange to receive ItemPositionChange.
    setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
    // The eight handles, clockwise from the top-left corner.
    const int corners[] = {he_Left | he_Top,     he_Top,    he_Right | he_Top,   he_Right,
                           he_Right | he_Bottom, he_Bottom, he_Left | he_Bottom, he_Left};
    for (int edges : corners) {
        auto* handle = new TResizeHandle(this, edges);
        handle->setVisible(false);
        FHandles.append(handle);
    }
}

TCanvasObjectItem::~TCanvasObjectItem() = default;

QRect TCanvasObjectItem::Rect() const {
    return QRect(QPoint(qRound(pos().x()), qRound(pos().y())), Size());
}

void TCanvasObjectItem::SetRect(const QRect& rect) {
    setPos(rect.topLeft());
    // The size is clamped to at least 1×1, and the handles move to the new corners.
    SetSize(QSize(std::max(1, rect.width()), std::max(1, rect.height())));
    PlaceHandles();
}

void TCanvasObjectItem::SetLeft(int value) {
    setPos(value, pos().y());
}

void TCanvasObjectItem::SetTop(int value) {
    setPos(pos().x(), value);
}

void TCanvasObjectItem::SetWidth(int value) {
    // Goes through SetRect, so the clamp and the placement of the handles apply.
    SetRect(QRect(Rect().topLeft(), QSize(value, Size().height())));
}

void TCanvasObjectItem::SetHeight(int value) {
    SetRect(QRect(Rect().topLeft(), QSize(Size().width(), value)));
}

void TCanvasObjectItem::PlaceHandles() {
    const qreal w = Size().width();
    const qreal h = Size().height();
    for (TResizeHandle* handle : FHandles) {
        const int e = handle->Edges();
        // A left flag gives 0, a right flag gives the width, and neither gives the middle; he_Top
        // alone sits at (w/2, 0).
        const qreal x = (e & he_Left) ? 0 : (e & he_Right) ? w : w / 2;
        const qreal y = (e & he_Top) ? 0 : (e & he_Bottom) ? h : h / 2;
        handle->setPos(x, y);
    }
}

void TCanvasObjectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->save();
    // Opacity applies only inside save/restore, so the selection frame below it is drawn fully
    // opaque.
    painter->setOpacity(PainterOpacity(FData->basicInfo().transparency()));
    DrawPicture(painter);
    painter->restore();
    if (!isSelected())
        return;
    // Black dashes over white show on light and dark pictures alike.
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Qt::white, 0));
    painter->drawRect(boundingRect());
    painter->setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter->drawRect(boundingRect());
}

QVariant TCanvasObjectItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemPositionChange) {
        const QPointF p = value.toPointF();
        // Snaps every new position, including those of drags, to whole scene pixels.
        return QPointF(std::round(p.x()), std::round(p.y()));
    }
    if (change == ItemSelectedHasChanged) {
        // Handles are placed for the present size, then shown or hidden with the new selected
        // state.
        PlaceHandles();
        for (TResizeHandle* handle : FHandles)
            handle->setVisible(value.toBool());
    }
    return QGraphicsItem::itemChange(change, value);
}
