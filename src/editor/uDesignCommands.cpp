// The design canvas's commands, position fields, snapshot, population, rendering and zoom.

#include "editor/uDesignCanvas.h"

#include "core/gui/uDialogs.h"
#include "core/uAppGlobals.h"
#include "core/uErrors.h"
#include "core/uFolders.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "document/uDesignDocument.h"
#include "editor/uDesignCanvasPrivate.h"
#include "editor/uImageResample.h"
#include "model/uWallpaperInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kThumbnailSize = 96;
constexpr int kIconSize = 48;
constexpr int kScreenshotSize = 512;
constexpr double kZoomStep = 20;

QString FolderOf(const QString& file) {
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

} // namespace

// --- commands ---------------------------------------------------------------------------------

void TDesignCanvas::SetBackgroundCommand() {
    TFileRequest request;
    request.folder = FolderOf(User().backgroundFile());
    request.filter = QStringLiteral("Android Image files (*.png *.jpg *.gif);;PNG files (*.png);;"
                                    "JPEG files (*.jpg);;GIF files (*.gif)");
    const QString file = Dialogs().OpenFile(this, request);
    if (!file.isEmpty()) {
        User().SetbackgroundFile(file);
        LoadBackground(file);
    }
    emit CommandStatesChanged();
}

void TDesignCanvas::AddObjectCommand() {
    CancelPicking();
    SetMouseMode(mm_PutImage);
}

void TDesignCanvas::DeleteObjectsCommand() {
    FDocument->DeleteObjects(SelectedObjects());
    emit CommandStatesChanged();
}

void TDesignCanvas::MoveSelectedInZ(bool toFront) {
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
    request.folder = FolderOf(User().screenshotFile());
    request.filter = QStringLiteral("PNG files (*.png)");
    request.defaultSuffix = QStringLiteral("png");
    const QString file = Dialogs().SaveFile(this, request);
    if (file.isEmpty())
        return;
    User().SetscreenshotFile(file);
    const bool saved = RenderDesignToPng(file, kScreenshotSize, kScreenshotSize);
    Dialogs().Information(this, FormatMsg(saved ? 107 : 108, file));
}

// --- position fields --------------------------------------------------------------------------

void TDesignCanvas::ApplyPosition(TPositionField field, int value) {
    QList<std::pair<const TObjectData*, TBasicInfo>> changes;
    for (TCanvasObjectItem* item : d->selection) {
        SetObjectPosition(item->Data(), field, value);
        // Store what the canvas shows: a width or height below 1 becomes 1 there.
        const int shown = RectValue(item->Rect(), field);
        TBasicInfo info = item->Data()->basicInfo();
        SetInfoValue(info, field, shown);
        changes.append({item->Data(), info});
        if (d->selection.size() == 1 && shown != value)
            emit PositionFieldChanged(field, shown);
    }
    const bool resize = field == pf_Width || field == pf_Height;
    FDocument->ChangePart(changes, resize ? tr("Resize") : tr("Move"));
}

void TDesignCanvas::ApplyPositionText(TPositionField field, const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    if (d->selection.isEmpty())
        return;
    ApplyPosition(field, value);
}

// --- snapshot, population, rendering ----------------------------------------------------------

std::unique_ptr<TWallpaperInfo> TDesignCanvas::TakeDesignSnapshot() {
    std::unique_ptr<TWallpaperInfo> info = FDocument->Snapshot();
    const QString folder = WorkFolder();
    QDir().mkpath(folder);
    const QImage composed = ComposeDesign(); // once for both pictures
    const QString thumbnail = folder + QStringLiteral("thumbnail.png");
    const QString icon = folder + QStringLiteral("icon.png");
    info->SetThumbnail(
        SaveRendered(composed, thumbnail, kThumbnailSize, kThumbnailSize) ? thumbnail : QString());
    info->SetIcon(SaveRendered(composed, icon, kIconSize, kIconSize) ? icon : QString());
    return info;
}

void TDesignCanvas::PopulateCanvas(TWallpaperInfo& info) {
    FDocument->Reset(info);
}

QImage TDesignCanvas::ComposeDesign() const {
    QImage result = d->background->Picture();
    if (result.isNull())
        return result;
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (TCanvasObjectItem* item : d->objects)
        painter.drawImage(QRectF(item->Rect()), item->Picture());
    return result;
}

bool TDesignCanvas::SaveRendered(const QImage& composed, const QString& path, int width,
                                 int height) const {
    if (QFile::exists(path))
        QFile::remove(path);
    const QImage scaled = HermiteResample(composed, width, height);
    return !scaled.isNull() && scaled.save(path, "PNG");
}

bool TDesignCanvas::RenderDesignToPng(const QString& path, int width, int height) {
    return SaveRendered(ComposeDesign(), path, width, height);
}

// --- zoom -------------------------------------------------------------------------------------

double TDesignCanvas::Zoom() const {
    return d->zoom;
}

void TDesignCanvas::SetZoom(double percent) {
    if (!(percent > 0))
        return;
    d->zoom = percent;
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
    if (!BackgroundSize().isEmpty())
        SetZoom(viewport()->width() * 100.0 / BackgroundSize().width());
    ShowCommandZoom();
}

void TDesignCanvas::FitHeight() {
    if (!BackgroundSize().isEmpty())
        SetZoom(viewport()->height() * 100.0 / BackgroundSize().height());
    ShowCommandZoom();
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
    SetZoom(std::max(d->zoom - kZoomStep, 0.0));
    ShowCommandZoom();
}

QString TDesignCanvas::ZoomLabelText() const {
    return d->zoomLabel;
}

QString TDesignCanvas::ZoomCommandLabel(double zoom) {
    return QString::number(static_cast<qint64>(std::trunc(zoom))) + QLatin1Char('%');
}

QString TDesignCanvas::ZoomTimerLabel(double zoom) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(zoom, 'g', 15) + QLatin1Char('%');
}

QTimer* TDesignCanvas::ZoomTimer() const {
    return d->zoomTimer;
}

void TDesignCanvas::OnZoomTimer() {
    d->zoomLabel = ZoomTimerLabel(d->zoom);
    emit ZoomLabelChanged(d->zoomLabel);
}
