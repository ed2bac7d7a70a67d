#include "editor/uDesignCanvas.h"

#include "model/uWallpaperInfo.h"

#include <QTimer>

struct TDesignCanvas::TPrivate {
    QTimer* zoomTimer = nullptr;
};

TDesignCanvas::TDesignCanvas(QWidget* parent) : QGraphicsView(parent), d(new TPrivate) {
    setObjectName(QStringLiteral("ievMain"));
    d->zoomTimer = new QTimer(this);
    d->zoomTimer->setObjectName(QStringLiteral("tmrGetZoom"));
    d->zoomTimer->setSingleShot(true);
    d->zoomTimer->setInterval(50);
}

TDesignCanvas::~TDesignCanvas() = default;

bool TDesignCanvas::LoadBackground(const QString&) {
    return false;
}
QString TDesignCanvas::BackgroundFile() const {
    return {};
}
QSize TDesignCanvas::BackgroundSize() const {
    return {};
}
int TDesignCanvas::ObjectCount() const {
    return 0;
}
TObjectData* TDesignCanvas::ObjectAt(int) const {
    return nullptr;
}
TObjectData* TDesignCanvas::AddImageObject(std::unique_ptr<TObjectData>) {
    return nullptr;
}
QRect TDesignCanvas::ObjectRect(const TObjectData*) const {
    return {};
}
void TDesignCanvas::SetObjectPicture(TObjectData*, const QString&) {}
void TDesignCanvas::SetObjectPosition(TObjectData*, TPositionField, int) {}
int TDesignCanvas::SelectedCount() const {
    return 0;
}
TObjectData* TDesignCanvas::SelectedObject() const {
    return nullptr;
}
QList<TObjectData*> TDesignCanvas::SelectedObjects() const {
    return {};
}
void TDesignCanvas::SelectObject(TObjectData*, bool) {}
void TDesignCanvas::DeselectObject(TObjectData*) {}
void TDesignCanvas::ClearSelection() {}
void TDesignCanvas::SetBackgroundCommand() {}
void TDesignCanvas::AddObjectCommand() {}
void TDesignCanvas::DeleteObjectsCommand() {}
void TDesignCanvas::BringToFront() {}
void TDesignCanvas::SendToBack() {}
void TDesignCanvas::ScreenshotCommand() {}
void TDesignCanvas::ApplyPosition(TPositionField, int) {}
void TDesignCanvas::ApplyPositionText(TPositionField, const QString&) {}
TMouseMode TDesignCanvas::MouseMode() const {
    return mm_Select;
}
void TDesignCanvas::SetMouseMode(TMouseMode) {}
void TDesignCanvas::ResetDesignMode() {}
int TDesignCanvas::SelectFromTo() const {
    return -1;
}
void TDesignCanvas::SetTargetPicking(bool) {}
bool TDesignCanvas::TargetLineShown() const {
    return false;
}
double TDesignCanvas::Zoom() const {
    return 100;
}
void TDesignCanvas::SetZoom(double) {}
void TDesignCanvas::FitWidth() {}
void TDesignCanvas::FitHeight() {}
void TDesignCanvas::Reduction() {}
void TDesignCanvas::ZoomIn() {}
void TDesignCanvas::ZoomOut() {}
QString TDesignCanvas::ZoomLabelText() const {
    return QStringLiteral("100%");
}
QString TDesignCanvas::ZoomCommandLabel(double) {
    return {};
}
QString TDesignCanvas::ZoomTimerLabel(double) {
    return {};
}
QTimer* TDesignCanvas::ZoomTimer() const {
    return d->zoomTimer;
}
std::unique_ptr<TWallpaperInfo> TDesignCanvas::TakeDesignSnapshot() {
    return std::make_unique<TWallpaperInfo>();
}
void TDesignCanvas::PopulateCanvas(TWallpaperInfo&) {}
void TDesignCanvas::ClearCanvas() {}
bool TDesignCanvas::RenderDesignToPng(const QString&, int, int) {
    return false;
}
QImage TDesignCanvas::ComposeDesign() const {
    return {};
}
QPoint TDesignCanvas::ViewToPicture(const QPoint&) const {
    return {};
}
void TDesignCanvas::mousePressEvent(QMouseEvent* event) {
    QGraphicsView::mousePressEvent(event);
}
void TDesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    QGraphicsView::mouseMoveEvent(event);
}
void TDesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
    QGraphicsView::mouseReleaseEvent(event);
}
void TDesignCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    QGraphicsView::mouseDoubleClickEvent(event);
}
void TDesignCanvas::keyPressEvent(QKeyEvent* event) {
    QGraphicsView::keyPressEvent(event);
}
void TDesignCanvas::wheelEvent(QWheelEvent* event) {
    QGraphicsView::wheelEvent(event);
}
