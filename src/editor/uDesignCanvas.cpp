#include "editor/uDesignCanvas.h"

#include "core/uFolders.h"
#include "editor/uCanvasOverlay.h"
#include "editor/uDesignCanvasPrivate.h"
#include "model/uObjectData.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr double kWheelZoomFactor = 1.25;

QPoint PixelAt(const QPointF& scenePos) {
    return QPoint(int(std::floor(scenePos.x())), int(std::floor(scenePos.y())));
}

// Shift adds to the selection as Ctrl does; the scene only knows Ctrl.
std::unique_ptr<QMouseEvent> WithShiftAsControl(const QMouseEvent* event) {
    Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ShiftModifier)
        modifiers |= Qt::ControlModifier;
    return std::make_unique<QMouseEvent>(event->type(), event->position(), event->globalPosition(),
                                         event->button(), event->buttons(), modifiers);
}

TCanvasObjectItem* ObjectItemAt(QGraphicsItem* item) {
    // A handle belongs to its object, but clicking it is no click on the object.
    return qgraphicsitem_cast<TCanvasObjectItem*>(item);
}

} // namespace

TCanvasObjectItem* TDesignCanvas::TPrivate::ItemOf(const TObjectData* data) const {
    for (TCanvasObjectItem* item : objects)
        if (item->Data() == data)
            return item;
    return nullptr;
}

TDesignCanvas::TDesignCanvas(QWidget* parent) : QGraphicsView(parent), d(new TPrivate) {
    setObjectName(QStringLiteral("ievMain"));
    d->scene = new QGraphicsScene(this);
    setScene(d->scene);
    d->background = new TPictureItem;
    d->scene->addItem(d->background);
    setBackgroundBrush(QColor(0xbd, 0xbd, 0xbd)); // light enough for the demo link over it
    setAlignment(Qt::AlignCenter);
    setTransformationAnchor(AnchorViewCenter);
    setDragMode(RubberBandDrag);
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    viewport()->setMouseTracking(true); // the picked point follows the pointer before a press
    setFocusPolicy(Qt::StrongFocus);

    d->defaultPicture =
        QImage(defaultObjectImage()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (d->defaultPicture.isNull()) { // program folder incomplete: still show something
        d->defaultPicture = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
        d->defaultPicture.fill(QColor(0x40, 0x80, 0xc0, 0xa0));
    }

    d->zoomTimer = new QTimer(this);
    d->zoomTimer->setObjectName(QStringLiteral("tmrGetZoom"));
    d->zoomTimer->setSingleShot(true);
    d->zoomTimer->setInterval(50);
    connect(d->zoomTimer, &QTimer::timeout, this, &TDesignCanvas::OnZoomTimer);
    connect(d->scene, &QGraphicsScene::selectionChanged, this, &TDesignCanvas::OnSelectionChanged);
}

TDesignCanvas::~TDesignCanvas() {
    // Deleting the scene deletes the items and so their TObjectData; no handler may run then.
    disconnect(d->scene, nullptr, this, nullptr);
    setScene(nullptr);
    delete d->scene;
}

// --- background -------------------------------------------------------------------------------

bool TDesignCanvas::LoadBackground(const QString& fileName) {
    QImage picture(fileName);
    if (picture.isNull())
        return false;
    d->backgroundFile = fileName;
    d->background->SetPicture(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    d->background->SetSize(picture.size());
    d->scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(picture.size())));
    return true;
}

void TDesignCanvas::SetMissingBackground(const QString& fileName) {
    // The design keeps naming its background; there is just nothing to show under the objects.
    d->backgroundFile = fileName;
    d->background->SetPicture(QImage());
    d->background->SetSize(QSize());
    d->scene->setSceneRect(QRectF());
}

QString TDesignCanvas::BackgroundFile() const {
    return d->backgroundFile;
}

QSize TDesignCanvas::BackgroundSize() const {
    return d->background->Picture().size();
}

// --- objects ----------------------------------------------------------------------------------

int TDesignCanvas::ObjectCount() const {
    return static_cast<int>(d->objects.size());
}

TObjectData* TDesignCanvas::ObjectAt(int index) const {
    return d->objects.value(index) ? d->objects.value(index)->Data() : nullptr;
}

TObjectData* TDesignCanvas::AddImageObject(std::unique_ptr<TObjectData> data) {
    const TBasicInfo& info = data->basicInfo();
    const QRect rect(info.left(), info.top(), info.width(), info.height());
    const QString image = info.image();
    auto* item = new TCanvasObjectItem(std::move(data));
    item->SetRect(rect);
    d->objects.append(item);
    d->scene->addItem(item);
    ReorderZ();
    SetObjectPicture(item->Data(), image);
    return item->Data();
}

QRect TDesignCanvas::ObjectRect(const TObjectData* data) const {
    TCanvasObjectItem* item = d->ItemOf(data);
    return item ? item->Rect() : QRect();
}

void TDesignCanvas::SetObjectPicture(TObjectData* data, const QString& file) {
    TCanvasObjectItem* item = d->ItemOf(data);
    if (!item)
        return;
    QImage picture;
    if (!file.isEmpty())
        picture.load(file);
    // Premultiplied pictures are drawn without a conversion each time.
    item->SetPicture(picture.isNull()
                         ? d->defaultPicture
                         : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TDesignCanvas::SetObjectPosition(TObjectData* data, TPositionField field, int value) {
    TCanvasObjectItem* item = d->ItemOf(data);
    if (!item)
        return;
    switch (field) {
    case pf_Left:
        item->SetLeft(value);
        break;
    case pf_Top:
        item->SetTop(value);
        break;
    case pf_Width:
        item->SetWidth(value);
        break;
    case pf_Height:
        item->SetHeight(value);
        break;
    }
}

void TDesignCanvas::ReorderZ() {
    for (int i = 0; i < d->objects.size(); ++i)
        d->objects[i]->setZValue(i + 1);
}

void TDesignCanvas::RemoveObject(TCanvasObjectItem* item) {
    d->objects.removeOne(item);
    d->selection.removeOne(item);
    if (d->selectedIndex == item)
        d->selectedIndex = nullptr;
    d->scene->removeItem(item);
    delete item; // frees its TObjectData
}

// --- selection --------------------------------------------------------------------------------

int TDesignCanvas::SelectedCount() const {
    return static_cast<int>(d->selection.size());
}

TObjectData* TDesignCanvas::SelectedObject() const {
    return d->selection.size() == 1 ? d->selection.first()->Data() : nullptr;
}

QList<TObjectData*> TDesignCanvas::SelectedObjects() const {
    QList<TObjectData*> result;
    for (TCanvasObjectItem* item : d->selection)
        result.append(item->Data());
    return result;
}

void TDesignCanvas::SelectObject(TObjectData* data, bool addToSelection) {
    TCanvasObjectItem* item = d->ItemOf(data);
    if (!item)
        return;
    if (!addToSelection)
        for (TCanvasObjectItem* other : d->objects)
            if (other != item)
                other->setSelected(false);
    item->setSelected(true);
}

void TDesignCanvas::DeselectObject(TObjectData* data) {
    if (TCanvasObjectItem* item = d->ItemOf(data))
        item->setSelected(false);
}

void TDesignCanvas::ClearSelection() {
    d->scene->clearSelection();
}

void TDesignCanvas::OnSelectionChanged() {
    // Keep the order of selection: drop what left it, append what joined it (in z-order).
    d->selection.removeIf([](TCanvasObjectItem* item) { return !item->isSelected(); });
    for (TCanvasObjectItem* item : d->objects)
        if (item->isSelected() && !d->selection.contains(item))
            d->selection.append(item);
    viewport()->update(); // the move paths follow the selection
    // Also when nothing is left selected, so that the panels and commands follow at once.
    emit CommandStatesChanged();
}

// --- mouse modes and picking ------------------------------------------------------------------

TMouseMode TDesignCanvas::MouseMode() const {
    return d->mouseMode;
}

void TDesignCanvas::SetMouseMode(TMouseMode mode) {
    const bool changed = mode != d->mouseMode;
    d->mouseMode = mode;
    setDragMode(mode == mm_Select ? RubberBandDrag : NoDrag);
    if (mode == mm_Select)
        viewport()->unsetCursor();
    else
        viewport()->setCursor(Qt::CrossCursor);
    if (changed)
        emit MouseModeChanged(mode);
}

void TDesignCanvas::ResetDesignMode() {
    CancelPicking();
    SetMouseMode(mm_Select);
}

int TDesignCanvas::SelectFromTo() const {
    return d->selectFromTo;
}

void TDesignCanvas::SetTargetPicking(bool down) {
    if (!down) {
        CancelPicking();
        SetMouseMode(mm_Select);
        return;
    }
    d->selectFromTo = 0;
    d->selectedIndex = d->selection.value(0);
    SetMouseMode(mm_PutLine);
}

void TDesignCanvas::CancelPicking() {
    const bool wasPicking = d->selectFromTo != -1 || d->mouseMode == mm_PutLine;
    d->selectFromTo = -1;
    d->selectedIndex = nullptr;
    if (d->line) {
        delete d->line;
        d->line = nullptr;
        d->drawing = false;
    }
    if (wasPicking)
        emit TargetPickingEnded();
}

bool TDesignCanvas::TargetLineShown() const {
    return d->line != nullptr;
}

QPointF TDesignCanvas::SceneAt(const QPoint& viewPos) const {
    // The middle of the screen pixel, so that every zoom picks the picture pixel under it.
    return viewportTransform().inverted().map(QPointF(viewPos) + QPointF(0.5, 0.5));
}

QPoint TDesignCanvas::ViewToPicture(const QPoint& viewPos) const {
    return PixelAt(SceneAt(viewPos));
}

void TDesignCanvas::ShowPickedPoint(const QPoint& viewPos) {
    if (d->selectFromTo == -1 || d->selection.size() != 1)
        return;
    emit MoveTargetPointShown(d->selectFromTo == 1, ViewToPicture(viewPos));
}

void TDesignCanvas::StorePickedPoint(bool toPoint, const QPoint& point) {
    TMoveEffect& move = d->selection.first()->Data()->moveEffect();
    if (toPoint) {
        move.SetMoveToX(point.x());
        move.SetMoveToY(point.y());
    } else {
        move.SetMoveFromX(point.x());
        move.SetMoveFromY(point.y());
    }
    emit MoveTargetPointShown(toPoint, point);
}

void TDesignCanvas::BeginDrawing(QMouseEvent* event) {
    const QPoint viewPos = event->position().toPoint();
    d->drawing = true;
    d->drawStartView = viewPos;
    d->drawStart = SceneAt(viewPos);
    if (d->mouseMode == mm_PutImage) {
        d->drawRect =
            d->scene->addRect(QRectF(d->drawStart, QSizeF(0, 0)), QPen(Qt::black, 0, Qt::DashLine));
        d->drawRect->setZValue(1e9);
        return;
    }
    if (d->selectFromTo == 0 && d->selection.size() == 1) {
        StorePickedPoint(false, ViewToPicture(viewPos));
        d->selectFromTo = 1;
    }
    d->line = d->scene->addLine(QLineF(d->drawStart, d->drawStart), QPen(QColor(128, 128, 128), 0));
    d->line->setZValue(1e9);
}

void TDesignCanvas::ContinueDrawing(QMouseEvent* event) {
    const QPointF here = SceneAt(event->position().toPoint());
    if (d->drawRect)
        d->drawRect->setRect(QRectF(d->drawStart, here).normalized());
    if (d->line)
        d->line->setLine(QLineF(d->drawStart, here));
}

void TDesignCanvas::FinishDrawing(QMouseEvent* event) {
    const QPoint viewPos = event->position().toPoint();
    d->drawing = false;
    if (d->mouseMode == mm_PutImage) {
        delete d->drawRect;
        d->drawRect = nullptr;
        const QPoint start = PixelAt(d->drawStart);
        const bool click =
            (viewPos - d->drawStartView).manhattanLength() < QApplication::startDragDistance();
        if (click) // a plain click: the picture's own size
            NewImageObject(QRect(start, d->defaultPicture.size()));
        else { // inclusive corners, whichever way the drag went
            const QPoint end = ViewToPicture(viewPos);
            NewImageObject(
                QRect(QPoint(std::min(start.x(), end.x()), std::min(start.y(), end.y())),
                      QPoint(std::max(start.x(), end.x()), std::max(start.y(), end.y()))));
        }
        return;
    }
    if (d->selectFromTo == 1 && d->selection.size() == 1) {
        StorePickedPoint(true, ViewToPicture(viewPos));
        d->selectFromTo = -1;
        d->selectedIndex = d->selection.first();
    }
    LineFinished();
}

TObjectData* TDesignCanvas::NewImageObject(const QRect& rect) {
    auto data = std::make_unique<TObjectData>();
    TBasicInfo& info = data->basicInfo();
    info.SetLeft(rect.left());
    info.SetTop(rect.top());
    info.SetWidth(rect.width());
    info.SetHeight(rect.height());
    TObjectData* added = AddImageObject(std::move(data));
    SetMouseMode(mm_Select);
    SelectObject(added);
    emit Modified();
    emit CommandStatesChanged();
    return added;
}

void TDesignCanvas::LineFinished() {
    // The line only showed the way; the picked object stays selected and its Move tab shows.
    TCanvasObjectItem* picked = d->selectedIndex;
    CancelPicking();
    SetMouseMode(mm_Select);
    if (picked) {
        SelectObject(picked->Data());
        emit MoveTabRequested();
    }
    emit Modified();
    emit CommandStatesChanged();
}

int RectValue(const QRect& rect, TPositionField field) {
    const int values[] = {rect.left(), rect.top(), rect.width(), rect.height()};
    return values[field];
}

int InfoValue(const TBasicInfo& info, TPositionField field) {
    const int values[] = {info.left(), info.top(), info.width(), info.height()};
    return values[field];
}

void SetInfoValue(TBasicInfo& info, TPositionField field, int value) {
    void (TBasicInfo::*const setters[])(int) = {&TBasicInfo::SetLeft, &TBasicInfo::SetTop,
                                                &TBasicInfo::SetWidth, &TBasicInfo::SetHeight};
    (info.*setters[field])(value);
}

void TDesignCanvas::SyncPositions() {
    bool changed = false;
    const bool single = d->selection.size() == 1;
    for (TCanvasObjectItem* item : d->selection) {
        const QRect rect = item->Rect();
        TBasicInfo& info = item->Data()->basicInfo();
        for (TPositionField field : {pf_Left, pf_Top, pf_Width, pf_Height}) {
            const int shown = RectValue(rect, field);
            if (shown == InfoValue(info, field))
                continue;
            SetInfoValue(info, field, shown);
            changed = true;
            if (single)
                emit PositionFieldChanged(field, shown);
        }
    }
    if (changed)
        emit Modified();
}

// --- mouse and keyboard -----------------------------------------------------------------------

void TDesignCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) { // scroll by dragging, in every mode
        d->panning = true;
        d->panLast = event->position().toPoint();
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && d->mouseMode != mm_Select) {
        BeginDrawing(event);
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(WithShiftAsControl(event).get());
    if (event->button() == Qt::LeftButton && ObjectItemAt(itemAt(event->position().toPoint())))
        emit ObjectClicked();
}

void TDesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (d->panning) {
        const QPoint here = event->position().toPoint();
        const QPoint delta = here - d->panLast;
        d->panLast = here;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
        return;
    }
    if (d->drawing)
        ContinueDrawing(event);
    else
        QGraphicsView::mouseMoveEvent(WithShiftAsControl(event).get());
    ShowPickedPoint(event->position().toPoint());
    if (!d->drawing && d->selectFromTo == -1 && event->buttons() == Qt::LeftButton &&
        event->modifiers() == Qt::NoModifier)
        SyncPositions();
}

void TDesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && d->panning) {
        d->panning = false;
        return;
    }
    if (d->drawing && event->button() == Qt::LeftButton)
        FinishDrawing(event);
    else
        QGraphicsView::mouseReleaseEvent(WithShiftAsControl(event).get());
    if (d->selectFromTo == -1)
        SyncPositions();
}

void TDesignCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (d->mouseMode != mm_Select) {
        mousePressEvent(event); // a quick second click still draws
        return;
    }
    QGraphicsView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && ObjectItemAt(itemAt(event->position().toPoint())))
        emit ObjectDoubleClicked();
}

void TDesignCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit DeleteKeyPressed();
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void TDesignCanvas::drawForeground(QPainter* painter, const QRectF&) {
    for (TCanvasObjectItem* item : d->selection) {
        const TMoveEffect& move = item->Data()->moveEffect();
        if (move.activity())
            DrawMovePath(painter, QPointF(move.moveFromX(), move.moveFromY()),
                         QPointF(move.moveToX(), move.moveToY()));
    }
}

void TDesignCanvas::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    const double steps = event->angleDelta().y() / 120.0;
    setTransformationAnchor(AnchorUnderMouse);
    SetZoom(d->zoom * std::pow(kWheelZoomFactor, steps));
    setTransformationAnchor(AnchorViewCenter);
    d->zoomTimer->start();
    event->accept();
}
