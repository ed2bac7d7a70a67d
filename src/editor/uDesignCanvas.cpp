/*
 * Shows a design document in a QGraphicsView: a background TPictureItem and one TCanvasObjectItem
 * per document object. d->objects mirrors the document's object order, which also sets the
 * z-order. The view rebuilds items from the document's signals and sends user edits (drags,
 * arrow-key nudges, move-path picks) back as ChangePart calls. Each edit carries a merge key made
 * of a kind and the d->gesture counter, which goes up at each new press or key press. Mouse modes
 * choose between rubber-band selection, drawing a new image object and picking a move path, whose
 * progress is held in d->selectFromTo.
 */
#include "editor/uDesignCanvas.h"

#include "core/uFolders.h"
#include "editor/uCanvasOverlay.h"
#include "document/uDesignDocument.h"
#include "editor/uDesignCanvasPrivate.h"
#include "model/uObjectData.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Zoom factor per wheel notch.
constexpr double kWheelZoomFactor = 1.25;

QPoint PixelAt(const QPointF& scenePos) {
    // floor picks the pixel that contains the point, also for negative coordinates: -0.5 gives -1.
    return QPoint(int(std::floor(scenePos.x())), int(std::floor(scenePos.y())));
}

// Shift adds to the selection as Ctrl does; the scene only knows Ctrl.
std::unique_ptr<QMouseEvent> WithShiftAsControl(const QMouseEvent* event) {
    // Builds a copy of the event with Ctrl added whenever Shift is held; the caller passes the
    // copy to the scene.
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

// A linear search; null when no item shows the given data.
TCanvasObjectItem* TDesignCanvas::TPrivate::ItemOf(const TObjectData* data) const {
    for (TCanvasObjectItem* item : objects)
        if (item->Data() == data)
            return item;
    return nullptr;
}

TDesignCanvas::TDesignCanvas(QWidget* parent, TDesignDocument* document)
    : QGraphicsView(parent), d(new TPrivate),
      FDocument(document ? document : new TDesignDocument(this)) {
    setObjectName(QStringLiteral("ievMain"));
    d->scene = new QGraphicsScene(this);
    setScene(d->scene);
    d->background = new TPictureItem;
    d->scene->addItem(d->background);
    setBackgroundBrush(QColor(0xbd, 0xbd, 0xbd)); // light enough for the demo link over it
    setAlignment(Qt::AlignCenter);
    // Zooming keeps the view centre fixed; wheelEvent switches to the pointer for its own zoom.
    setTransformationAnchor(AnchorViewCenter);
    setDragMode(RubberBandDrag);
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    viewport()->setMouseTracking(true); // the picked point follows the pointer before a press
    setFocusPolicy(Qt::StrongFocus);

    // Shown for any object whose picture cannot be loaded.
    d->defaultPicture =
        QImage(defaultObjectImage()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (d->defaultPicture.isNull()) { // program folder incomplete: still show something
        d->defaultPicture = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
        d->defaultPicture.fill(QColor(0x40, 0x80, 0xc0, 0xa0));
    }

    d->zoomTimer = new QTimer(this);
    d->zoomTimer->setObjectName(QStringLiteral("tmrGetZoom"));
    d->zoomTimer->setSingleShot(true);
    // Single-shot and restarted by each wheel step, so OnZoomTimer runs once, 50 ms after the last
    // step of a burst.
    d->zoomTimer->setInterval(50);
    connect(d->zoomTimer, &QTimer::timeout, this, &TDesignCanvas::OnZoomTimer);
    connect(d->scene, &QGraphicsScene::selectionChanged, this, &TDesignCanvas::OnSelectionChanged);
    // Connecting first means signals raised while the document is shown already reach the canvas.
    ConnectDocument();
    ShowDocument();
}

TDesignCanvas::~TDesignCanvas() {
    // No handler may run while the scene and its items go.
    if (FDocument)
        disconnect(FDocument, nullptr, this, nullptr);
    // selectionChanged would otherwise call OnSelectionChanged while the scene deletes its items.
    disconnect(d->scene, nullptr, this, nullptr);
    // The scene is deleted in the body, before the canvas's members are destroyed.
    setScene(nullptr);
    delete d->scene;
}

// --- background -------------------------------------------------------------------------------

bool TDesignCanvas::LoadBackground(const QString& fileName) {
    // An unreadable file is rejected and the document stays as it was.
    if (QImage(fileName).isNull())
        return false;
    // The same file chosen again is no change to the design, but it may have changed on disk.
    if (fileName == FDocument->background())
        ShowBackground();
    else
        FDocument->SetBackground(fileName);
    return true;
}

void TDesignCanvas::ShowBackground() {
    // A background that cannot be read keeps its name in the design; there is just nothing to
    // show under the objects.
    QImage picture(FDocument->background());
    if (!picture.isNull())
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    d->background->SetPicture(picture);
    d->background->SetSize(picture.size());
    // A null QRectF leaves the scene to work out its rectangle from its items.
    d->scene->setSceneRect(picture.isNull() ? QRectF()
                                            : QRectF(QPointF(0, 0), QSizeF(picture.size())));
}

QString TDesignCanvas::BackgroundFile() const {
    return FDocument->background();
}

QSize TDesignCanvas::BackgroundSize() const {
    return d->background->Picture().size();
}

// --- objects ----------------------------------------------------------------------------------

int TDesignCanvas::ObjectCount() const {
    return static_cast<int>(d->objects.size());
}

const TObjectData* TDesignCanvas::ObjectAt(int index) const {
    // QList::value gives null for an index out of range, so a bad index returns null.
    return d->objects.value(index) ? d->objects.value(index)->Data() : nullptr;
}

const TObjectData* TDesignCanvas::AddImageObject(std::unique_ptr<TObjectData> data) {
    // The item for the new object is made in ObjectInserted, once the document signals the insert.
    return FDocument->AddObject(std::move(data));
}

QRect TDesignCanvas::ObjectRect(const TObjectData* data) const {
    TCanvasObjectItem* item = d->ItemOf(data);
    return item ? item->Rect() : QRect();
}

void TDesignCanvas::ShowObjectPicture(TCanvasObjectItem* item, const QString& file) {
    QImage picture;
    // An empty name skips loading and shows the default picture.
    if (!file.isEmpty())
        picture.load(file);
    // Premultiplied pictures are drawn without a conversion each time.
    item->SetPicture(picture.isNull()
                         ? d->defaultPicture
                         : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // The name is stored even when loading failed, so ObjectChanged reloads only when the name
    // itself changes.
    item->SetPictureFile(file);
}

// Only the canvas item changes here; the document is not touched.
void TDesignCanvas::SetObjectPosition(const TObjectData* data, TPositionField field, int value) {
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
    // The item leaves every list and selectedIndex before it is deleted, so no stale pointer stays
    // behind.
    d->objects.removeOne(item);
    d->selection.removeOne(item);
    if (d->selectedIndex == item)
        d->selectedIndex = nullptr;
    // Its handles are child items and go with it.
    d->scene->removeItem(item);
    delete item;
}

// --- following the document -------------------------------------------------------------------

void TDesignCanvas::ConnectDocument() {
    connect(FDocument, &TDesignDocument::BackgroundChanged, this, [this] {
        ShowBackground();
        emit CommandStatesChanged();
    });
    connect(FDocument, &TDesignDocument::ObjectInserted, this, &TDesignCanvas::ObjectInserted);
    connect(FDocument, &TDesignDocument::ObjectRemoving, this, &TDesignCanvas::ObjectRemoving);
    connect(FDocument, &TDesignDocument::ObjectChanged, this, &TDesignCanvas::ObjectChanged);
    connect(FDocument, &TDesignDocument::ObjectsReordered, this, &TDesignCanvas::ObjectsReordered);
    connect(FDocument, &TDesignDocument::DocumentReset, this, [this] {
        ShowDocument();
        emit CommandStatesChanged();
    });
}

void TDesignCanvas::ShowDocument() {
    CancelPicking();
    // A copy, because RemoveObject changes d->objects while the loop runs.
    const QList<TCanvasObjectItem*> all = d->objects;
    for (TCanvasObjectItem* item : all)
        RemoveObject(item);
    ShowBackground();
    for (int i = 0; i < FDocument->objectCount(); ++i)
        ObjectInserted(i);
    SetMouseMode(mm_Select);
}

void TDesignCanvas::ObjectInserted(int index) {
    const TObjectData* data = FDocument->object(index);
    auto* item = new TCanvasObjectItem(data);
    item->SetRect(InfoRect(data->basicInfo()));
    // The same index as in the document keeps d->objects in document order.
    d->objects.insert(index, item);
    d->scene->addItem(item);
    ReorderZ();
    ShowObjectPicture(item, data->basicInfo().image());
}

void TDesignCanvas::ObjectRemoving(const TObjectData* data) {
    // Z values are renumbered even when no item was found.
    if (TCanvasObjectItem* item = d->ItemOf(data))
        RemoveObject(item);
    ReorderZ();
}

void TDesignCanvas::ObjectChanged(const TObjectData* data, TObjectPart part) {
    TCanvasObjectItem* item = d->ItemOf(data);
    // Only the basic part holds what the canvas shows.
    if (!item || part != op_Basic)
        return;
    const TBasicInfo& info = data->basicInfo();
    if (item->Rect() != InfoRect(info)) {
        item->SetRect(InfoRect(info));
        // The position fields follow only a single selection.
        if (d->selection.size() == 1 && d->selection.first() == item)
            for (TPositionField field : {pf_Left, pf_Top, pf_Width, pf_Height})
                emit PositionFieldChanged(field, InfoValue(info, field));
    }
    if (item->PictureFile() != info.image())
        ShowObjectPicture(item, info.image());
}

void TDesignCanvas::ObjectsReordered() {
    // Re-sorts the items by their document index, then renumbers z.
    std::sort(d->objects.begin(), d->objects.end(),
              [this](TCanvasObjectItem* a, TCanvasObjectItem* b) {
                  return FDocument->indexOf(a->Data()) < FDocument->indexOf(b->Data());
              });
    ReorderZ();
}

// --- selection --------------------------------------------------------------------------------

int TDesignCanvas::SelectedCount() const {
    return static_cast<int>(d->selection.size());
}

const TObjectData* TDesignCanvas::SelectedObject() const {
    // Null unless exactly one object is selected.
    return d->selection.size() == 1 ? d->selection.first()->Data() : nullptr;
}

QList<const TObjectData*> TDesignCanvas::SelectedObjects() const {
    QList<const TObjectData*> result;
    for (TCanvasObjectItem* item : d->selection)
        result.append(item->Data());
    return result;
}

void TDesignCanvas::SelectObject(const TObjectData* data, bool addToSelection) {
    TCanvasObjectItem* item = d->ItemOf(data);
    if (!item)
        return;
    // Clearing the others first makes item the only selection.
    if (!addToSelection)
        for (TCanvasObjectItem* other : d->objects)
            if (other != item)
                other->setSelected(false);
    item->setSelected(true);
}

void TDesignCanvas::DeselectObject(const TObjectData* data) {
    if (TCanvasObjectItem* item = d->ItemOf(data))
        item->setSelected(false);
}

void TDesignCanvas::SetSelection(const QList<const TObjectData*>& objects) {
    {
        // With the scene's signals blocked, d->selection is filled in the given order and
        // OnSelectionChanged runs once at the end; since every selected item is already listed,
        // that order is kept.
        const QSignalBlocker blocker(d->scene);
        d->scene->clearSelection();
        d->selection.clear();
        for (const TObjectData* data : objects)
            if (TCanvasObjectItem* item = d->ItemOf(data)) {
                item->setSelected(true);
                d->selection.append(item);
            }
    }
    OnSelectionChanged();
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
    // Compared before the assignment; MouseModeChanged is emitted only for a real change.
    const bool changed = mode != d->mouseMode;
    d->mouseMode = mode;
    // The rubber band belongs to select mode only; the drawing modes handle the left button
    // themselves.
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
    // selectFromTo is -1 when not picking, 0 while waiting for the start point and 1 while waiting
    // for the end point.
    d->selectFromTo = 0;
    // The first selected item, or null, is reselected when the line is finished.
    d->selectedIndex = d->selection.value(0);
    SetMouseMode(mm_PutLine);
}

void TDesignCanvas::CancelPicking() {
    // Read before the reset, so TargetPickingEnded is emitted only if picking was under way.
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
    // The flag is true while the end point is being picked.
    emit MoveTargetPointShown(d->selectFromTo == 1, ViewToPicture(viewPos));
}

void TDesignCanvas::StorePickedPoint(bool toPoint, const QPoint& point) {
    // Callers make sure exactly one object is selected.
    const TObjectData* data = d->selection.first()->Data();
    TMoveEffect move = data->moveEffect();
    if (toPoint) {
        move.SetMoveToX(point.x());
        move.SetMoveToY(point.y());
    } else {
        move.SetMoveFromX(point.x());
        move.SetMoveFromY(point.y());
    }
    // The start and end points of one press share the key {mk_PickPath, gesture}.
    FDocument->ChangePart(data, move, tr("Pick move path"), {mk_PickPath, d->gesture});
    emit MoveTargetPointShown(toPoint, point);
}

void TDesignCanvas::BeginDrawing(QMouseEvent* event) {
    const QPoint viewPos = event->position().toPoint();
    d->drawing = true;
    d->drawStartView = viewPos;
    d->drawStart = SceneAt(viewPos);
    // Put-image mode shows a dashed rectangle; any other drawing mode draws a line.
    if (d->mouseMode == mm_PutImage) {
        d->drawRect =
            d->scene->addRect(QRectF(d->drawStart, QSizeF(0, 0)), QPen(Qt::black, 0, Qt::DashLine));
        d->drawRect->setZValue(1e9);
        return;
    }
    if (d->selectFromTo == 0 && d->selection.size() == 1) {
        // A new gesture, so this pick does not share a key with an earlier one.
        ++d->gesture;
        // The start point is stored at the press; the end point waits for the release.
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
        // The distance is measured in view pixels, so zoom does not change what counts as a click:
        // a move of (3, 4) counts 7.
        const bool click =
            (viewPos - d->drawStartView).manhattanLength() < QApplication::startDragDistance();
        if (click) // a plain click: the picture's own size
            NewImageObject(QRect(start, d->defaultPicture.size()));
        else { // inclusive corners, whichever way the drag went
            // QRect built from two points includes both corners: a drag from pixel (10, 10) to
            // (12, 15) gives width 3, height 6.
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
        // The object is remembered so that LineFinished reselects it.
        d->selectedIndex = d->selection.first();
    }
    LineFinished();
}

const TObjectData* TDesignCanvas::NewImageObject(const QRect& rect) {
    auto data = std::make_unique<TObjectData>();
    TBasicInfo& info = data->basicInfo();
    info.SetLeft(rect.left());
    info.SetTop(rect.top());
    info.SetWidth(rect.width());
    info.SetHeight(rect.height());
    // SelectObject does nothing if no item exists yet for the added object.
    const TObjectData* added = AddImageObject(std::move(data));
    SetMouseMode(mm_Select);
    SelectObject(added);
    emit CommandStatesChanged();
    emit ObjectAdded();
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
    emit CommandStatesChanged();
}

// The table's order is the field order; field must be pf_Left to pf_Height, indexing 0 to 3.
int RectValue(const QRect& rect, TPositionField field) {
    const int values[] = {rect.left(), rect.top(), rect.width(), rect.height()};
    return values[field];
}

int InfoValue(const TBasicInfo& info, TPositionField field) {
    const int values[] = {info.left(), info.top(), info.width(), info.height()};
    return values[field];
}

QRect InfoRect(const TBasicInfo& info) {
    return QRect(info.left(), info.top(), info.width(), info.height());
}

void SetInfoValue(TBasicInfo& info, TPositionField field, int value) {
    // Setters in the same order as the tables of RectValue and InfoValue.
    void (TBasicInfo::*const setters[])(int) = {&TBasicInfo::SetLeft, &TBasicInfo::SetTop,
                                                &TBasicInfo::SetWidth, &TBasicInfo::SetHeight};
    (info.*setters[field])(value);
}

void TDesignCanvas::SyncPositions() {
    // What a drag has done so far becomes the drag's one step: "Move", or "Resize" once a size
    // changed.
    QList<std::pair<const TObjectData*, TBasicInfo>> changes;
    bool resized = false;
    for (TCanvasObjectItem* item : d->selection) {
        TBasicInfo info = item->Data()->basicInfo();
        const QRect rect = item->Rect();
        if (rect == InfoRect(info))
            continue;
        // Once any item's size differs, the whole step is named "Resize".
        resized = resized || rect.size() != InfoRect(info).size();
        for (TPositionField field : {pf_Left, pf_Top, pf_Width, pf_Height}) {
            const int shown = RectValue(rect, field);
            if (shown == InfoValue(info, field))
                continue;
            SetInfoValue(info, field, shown);
            if (d->selection.size() == 1) // the fields follow the drag live
                emit PositionFieldChanged(field, shown);
        }
        changes.append({item->Data(), info});
    }
    // Every call in one gesture carries {mk_Drag, gesture}, so the drag's changes share one merge
    // key.
    if (!changes.isEmpty())
        FDocument->ChangePart(changes, resized ? tr("Resize") : tr("Move"), {mk_Drag, d->gesture});
}

// --- mouse and keyboard -----------------------------------------------------------------------

void TDesignCanvas::mousePressEvent(QMouseEvent* event) {
    // Middle-button panning is handled before any mode, and the scene never sees it.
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
    // Every press in select mode starts a new gesture, so its drag gets a key of its own.
    ++d->gesture;
    // The temporary copy lives until the call returns.
    QGraphicsView::mousePressEvent(WithShiftAsControl(event).get());
    // Only objects count; a handle or the background gives null.
    if (event->button() == Qt::LeftButton && ObjectItemAt(itemAt(event->position().toPoint())))
        emit ObjectClicked();
}

void TDesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (d->panning) {
        const QPoint here = event->position().toPoint();
        const QPoint delta = here - d->panLast;
        d->panLast = here;
        // The scroll bars move against the pointer, so the picture follows the drag.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
        return;
    }
    if (d->drawing)
        ContinueDrawing(event);
    else
        QGraphicsView::mouseMoveEvent(WithShiftAsControl(event).get());
    // Thanks to mouse tracking the picked point is reported even before a press.
    ShowPickedPoint(event->position().toPoint());
    // Only a plain left drag outside picking records positions live; a modified press leaves it to
    // the release.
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
    // The release records the drag's last positions when no pick is under way.
    if (d->selectFromTo == -1)
        SyncPositions();
}

void TDesignCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (d->mouseMode != mm_Select) {
        // In the drawing modes a double click is handled as a press.
        mousePressEvent(event); // a quick second click still draws
        return;
    }
    QGraphicsView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && ObjectItemAt(itemAt(event->position().toPoint())))
        emit ObjectDoubleClicked();
}

bool TDesignCanvas::Nudge(const QKeyEvent* event) {
    // The keypad flag is ignored, so keypad arrows nudge too.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    // Shift moves by 10 pixels, plain arrows by 1.
    const int step = modifiers == Qt::ShiftModifier ? 10 : 1;
    const std::pair<int, QPoint> arrows[] = {{Qt::Key_Left, QPoint(-step, 0)},
                                             {Qt::Key_Right, QPoint(step, 0)},
                                             {Qt::Key_Up, QPoint(0, -step)},
                                             {Qt::Key_Down, QPoint(0, step)}};
    const auto arrow = std::find_if(std::begin(arrows), std::end(arrows),
                                    [event](const auto& a) { return a.first == event->key(); });
    if (arrow == std::end(arrows))
        return false;
    // The arrow is consumed even when nothing moves, so the view does not scroll.
    if (d->mouseMode != mm_Select || d->selection.isEmpty())
        return true;
    // A held key repeats: the whole run is one step, a new press starts another.
    if (!event->isAutoRepeat())
        ++d->gesture;
    for (TCanvasObjectItem* item : d->selection)
        item->SetRect(item->Rect().translated(arrow->second));
    SyncPositions();
    return true;
}

void TDesignCanvas::keyPressEvent(QKeyEvent* event) {
    if (Nudge(event)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        // The canvas only reports the key; whoever handles the signal does the deleting.
        emit DeleteKeyPressed();
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void TDesignCanvas::drawForeground(QPainter* painter, const QRectF&) {
    // The move paths of selected objects whose move effect is active are drawn over everything, in
    // scene coordinates.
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
    // 120 angle units are one notch: one notch forward multiplies the zoom by 1.25, two back by
    // 0.64.
    const double steps = event->angleDelta().y() / 120.0;
    // Only this zoom is anchored under the pointer; the centre anchor comes back straight after.
    setTransformationAnchor(AnchorUnderMouse);
    SetZoom(d->zoom * std::pow(kWheelZoomFactor, steps));
    setTransformationAnchor(AnchorViewCenter);
    d->zoomTimer->start();
    event->accept();
}
