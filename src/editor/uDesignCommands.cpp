// The design canvas's commands, position fields, snapshot, population, rendering and zoom.

#include "editor/uDesignCanvas.h"

#include "core/gui/uDialogs.h"
#include "core/uAppGlobals.h"
#include "core/uFolders.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "document/uDesignDocument.h"
#include "editor/uDesignCanvasPrivate.h"
#include "editor/uImageResample.h"
#include "model/uPictureFit.h"
#include "model/uWallpaperInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QPainter>

#include <cmath>

namespace {

// Each side of the square thumbnail and icon renders that TakeDesignSnapshot writes; the
// screenshot size below is the square that ScreenshotCommand renders.
constexpr int kThumbnailSize = 96;
constexpr int kIconSize = 48;
constexpr int kScreenshotSize = 512;
// Percentage points that ZoomIn adds and ZoomOut takes away; ZoomOut clamps to 0, which SetZoom
// refuses, so at 20 or below the zoom stays.
constexpr double kZoomStep = 20;

// Start folder of a file dialog: an empty remembered file gives an empty folder.
QString FolderOf(const QString& file) {
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

} // namespace

// --- commands ---------------------------------------------------------------------------------

void TDesignCanvas::SetBackgroundCommand() {
    TFileRequest request;
    request.title = QStringLiteral("Choose the background picture");
    request.folder = FolderOf(User().backgroundFile());
    request.filter = QStringLiteral("Android Image files (*.png *.jpg *.gif);;PNG files (*.png);;"
                                    "JPEG files (*.jpg);;GIF files (*.gif)");
    // An empty name means the dialog was cancelled; the command states are still refreshed.
    const QString file = Dialogs().OpenFile(this, request);
    if (!file.isEmpty())
        SetBackgroundFile(file);
    else
        emit CommandStatesChanged();
}

bool TDesignCanvas::SetBackgroundFile(const QString& file) {
    // Only a picture that passes the check is remembered in the user settings and then loaded; the
    // command states are refreshed either way.
    const bool usable = CheckChosenPictures(this, {file});
    if (usable) {
        User().SetbackgroundFile(file);
        LoadBackground(file);
    }
    emit CommandStatesChanged();
    return usable;
}

const TObjectData* TDesignCanvas::AddObjectAt(const QPoint& centre, const QSize& size) {
    // Adding an object ends any move-target pick first.
    CancelPicking();
    const QSize shown = size.isEmpty() ? d->defaultPicture.size() : size;
    // Integer halves place the rectangle: a 101 x 60 object centred on (200, 150) gets left 150
    // and top 120, so by the inclusive rule its right edge is at 250.
    return NewImageObject(QRect(centre - QPoint(shown.width() / 2, shown.height() / 2), shown));
}

void TDesignCanvas::AddObjectCommand() {
    CancelPicking();
    SetMouseMode(mm_PutImage);
}

void TDesignCanvas::DeleteObjectsCommand() {
    // All selected objects go to the document in one call.
    FDocument->DeleteObjects(SelectedObjects());
    emit CommandStatesChanged();
}

void TDesignCanvas::MoveSelectedInZ(bool toFront) {
    // With none or several selected, nothing moves.
    if (d->selection.size() == 1)
        FDocument->MoveInZ(d->selection.first()->Data(), toFront);
}

void TDesignCanvas::BringToFront() {
    MoveSelectedInZ(true);
}

void TDesignCanvas::SendToBack() {
    MoveSelectedInZ(false);
}

void TDesignCanvas::ScreenshotCommand() {
    TFileRequest request;
    request.title = QStringLiteral("Save a screenshot of the design");
    request.folder = FolderOf(User().screenshotFile());
    request.filter = QStringLiteral("PNG files (*.png)");
    request.defaultSuffix = QStringLiteral("png");
    const QString file = Dialogs().SaveFile(this, request);
    // A cancelled dialog neither remembers a file nor renders.
    if (file.isEmpty())
        return;
    // The file is remembered before rendering, so it is kept even when saving fails.
    User().SetscreenshotFile(file);
    const bool saved = RenderDesignToPng(file, kScreenshotSize, kScreenshotSize, rf_Letterbox);
    // One of two numbered messages reports success or failure, with the file name.
    Dialogs().Information(this, FormatMsg(saved ? 107 : 108, file));
}

// --- position fields --------------------------------------------------------------------------

void TDesignCanvas::ApplyPosition(TPositionField field, int value) {
    // Every selected object is changed on the canvas at once, and all their new TBasicInfo values
    // reach the document in a single ChangePart call, which is one undoable step named after the
    // field.
    QList<std::pair<const TObjectData*, TBasicInfo>> changes;
    for (TCanvasObjectItem* item : d->selection) {
        SetObjectPosition(item->Data(), field, value);
        // Store what the canvas shows: a width or height below 1 becomes 1 there.
        const int shown = RectValue(item->Rect(), field);
        TBasicInfo info = item->Data()->basicInfo();
        SetInfoValue(info, field, shown);
        changes.append({item->Data(), info});
        // With a single selection, a clamped value is sent back to the field, so a width of 0 is
        // shown there as 1.
        if (d->selection.size() == 1 && shown != value)
            emit PositionFieldChanged(field, shown);
    }
    const bool resize = field == pf_Width || field == pf_Height;
    FDocument->ChangePart(changes, resize ? tr("Resize") : tr("Move"));
}

// --- snapshot, population, rendering ----------------------------------------------------------

std::unique_ptr<TWallpaperInfo> TDesignCanvas::TakeDesignSnapshot() {
    // The snapshot is taken before the pictures are rendered; the work folder is created if it
    // does not exist yet.
    std::unique_ptr<TWallpaperInfo> info = FDocument->Snapshot();
    const QString folder = WorkFolder();
    QDir().mkpath(folder);
    const QImage composed = ComposeDesign(); // once for both pictures
    const QString thumbnail = folder + QStringLiteral("thumbnail.png");
    const QString icon = folder + QStringLiteral("icon.png");
    const QSize thumbnailSize(kThumbnailSize, kThumbnailSize);
    // A failed render leaves the thumbnail (or icon) path empty in the snapshot.
    info->SetThumbnail(SaveRendered(composed, thumbnail, thumbnailSize, rf_Crop) ? thumbnail
                                                                                 : QString());
    info->SetIcon(SaveRendered(composed, icon, QSize(kIconSize, kIconSize), rf_Crop) ? icon
                                                                                     : QString());
    return info;
}

void TDesignCanvas::PopulateCanvas(TWallpaperInfo& info) {
    FDocument->Reset(info);
}

QImage TDesignCanvas::ComposeDesign() const {
    // Without a background the result is a null image, which SaveRendered turns into false.
    QImage result = d->background->Picture();
    if (result.isNull())
        return result;
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Painting in the order of d->objects, back to front, lets later objects cover earlier ones;
    // each picture is stretched to its rectangle.
    for (TCanvasObjectItem* item : d->objects)
        painter.drawImage(QRectF(item->Rect()), item->Picture());
    return result;
}

bool TDesignCanvas::SaveRendered(const QImage& composed, const QString& path, const QSize& size,
                                 TRenderFit fit) const {
    // The old file is removed first, so a failed render never leaves an earlier picture behind.
    if (QFile::exists(path))
        QFile::remove(path);
    if (composed.isNull() || size.isEmpty())
        return false;
    QImage result;
    // Crop cuts a region with the target's proportions from the centre and resamples only that
    // region; letterbox resamples the whole design into the placed rectangle and leaves the rest
    // transparent.
    if (fit == rf_Crop) {
        result = HermiteResample(composed.copy(CentreCrop(composed.size(), size)), size.width(),
                                 size.height());
    } else {
        const QRect place = Letterbox(composed.size(), size);
        result = QImage(size, QImage::Format_ARGB32_Premultiplied);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        painter.drawImage(place.topLeft(),
                          HermiteResample(composed, place.width(), place.height()));
    }
    return !result.isNull() && result.save(path, "PNG");
}

bool TDesignCanvas::RenderDesignToPng(const QString& path, int width, int height, TRenderFit fit) {
    return SaveRendered(ComposeDesign(), path, QSize(width, height), fit);
}

// --- zoom -------------------------------------------------------------------------------------

double TDesignCanvas::Zoom() const {
    return d->zoom;
}

void TDesignCanvas::SetZoom(double percent) {
    // Written as a negated comparison so that NaN is refused along with 0 and negative values.
    if (!(percent > 0))
        return;
    d->zoom = percent;
    // The new scale replaces the whole view transform instead of adding to it.
    setTransform(QTransform::fromScale(percent / 100, percent / 100));
}

void TDesignCanvas::ShowCommandZoom() {
    d->zoomLabel = ZoomCommandLabel(d->zoom);
    emit ZoomLabelChanged(d->zoomLabel);
    // Back to plain selection: a zoom command also ends a move-target pick.
    CancelPicking();
    SetMouseMode(mm_Select);
}

void TDesignCanvas::FitWidth() {
    FitSide(Qt::Horizontal);
    ShowCommandZoom();
}

void TDesignCanvas::FitHeight() {
    FitSide(Qt::Vertical);
    ShowCommandZoom();
}

void TDesignCanvas::FitSide(Qt::Orientation across) {
    const QSize picture = BackgroundSize();
    if (picture.isEmpty())
        return;
    const bool horizontal = across == Qt::Horizontal;
    // Example: a 2000 x 1000 picture in an 800 x 600 room gives 1000 * 800 / 2000 = 400, which is
    // not over 600, so no bar width is subtracted, and the zoom is floor(800 * 100000 / 2000) /
    // 1000 = 40.
    const QSize room = maximumViewportSize(); // the viewport without scroll bars
    const int side = horizontal ? picture.width() : picture.height();
    const int other = horizontal ? picture.height() : picture.width();
    int available = horizontal ? room.width() : room.height();
    // When the other side will not fit, its scroll bar takes its room from this side.
    if (double(other) * available / side > (horizontal ? room.height() : room.width()))
        available -= horizontal ? verticalScrollBar()->sizeHint().width()
                                : horizontalScrollBar()->sizeHint().height();
    // A hair under the exact quotient, so that rounding never asks for a scroll bar.
    SetZoom(std::floor(available * 100000.0 / side) / 1000.0);
}

void TDesignCanvas::Reduction() {
    SetZoom(100);
    ShowCommandZoom();
}

void TDesignCanvas::ZoomIn() {
    SetZoom(d->zoom + kZoomStep);
    ShowCommandZoom();
}

void TDesignCanvas::ZoomOut() {
    // Clamping to 0 lets SetZoom refuse the step instead of reaching a negative zoom.
    SetZoom(std::max(d->zoom - kZoomStep, 0.0));
    ShowCommandZoom();
}

QString TDesignCanvas::ZoomLabelText() const {
    return d->zoomLabel;
}

QString TDesignCanvas::ZoomCommandLabel(double zoom) {
    // Truncation towards zero: a fitted zoom of 33.333 shows "33%".
    return QString::number(static_cast<qint64>(std::trunc(zoom))) + QLatin1Char('%');
}

QTimer* TDesignCanvas::ZoomTimer() const {
    return d->zoomTimer;
}

void TDesignCanvas::OnZoomTimer() {
    // Unlike ShowCommandZoom, the timer only refreshes the label; it keeps the mouse mode and any
    // pick.
    d->zoomLabel = ZoomCommandLabel(d->zoom);
    emit ZoomLabelChanged(d->zoomLabel);
}
