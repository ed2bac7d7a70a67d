/*
 * Plays a wallpaper snapshot by drawing one layer per object on each timer tick. The constructor
 * makes one record for every object of the snapshot, and it also lists the by-click objects in
 * clickedObjects. Start fixes the start time once, clears the old layers, shows the background,
 * ticks at once and then starts a repeating timer that calls Tick. Tick evaluates every record at
 * the elapsed time and shows, moves or hides its layer. Click adds records that own edited copies
 * of the waiting objects, and these copies are played from the next tick on.
 */
#include "preview/uWallpaperPreview.h"

#include "preview/uPreviewTick.h"

TWallpaperPreview::TWallpaperPreview(std::unique_ptr<TWallpaperInfo> wallpaper,
                                     TLayeredView& preview, const TPreviewClock& clock)
    : Fwallpaper(std::move(wallpaper)), Fpreview(preview), Fclock(clock) {
    const TWallpaperInfo& played = *Fwallpaper;
    for (int i = 0; i < played.objectCount(); ++i) {
        const TObjectData& object = played.wallpaperObject(i);
        // By-click objects get a record here too, so the records keep the snapshot's order, and
        // tap copies always come after them.
        AddRecord(&object);
        if (object.basicInfo().appearType() == pt_ByClick)
            clickedObjects.append(&object);
    }
}

// When a copy is given, the record points at its own copy. Fobjects holds unique_ptrs, so growing
// the vector never moves a record and never leaves this pointer dangling.
void TWallpaperPreview::AddRecord(const TObjectData* object, std::unique_ptr<TObjectData> tapCopy) {
    auto record = std::make_unique<TPreviewObject>();
    record->object = tapCopy ? tapCopy.get() : object;
    record->tapCopy = std::move(tapCopy);
    Fobjects.push_back(std::move(record));
}

TWallpaperPreview::~TWallpaperPreview() {
    Stop();
}

void TWallpaperPreview::Start() {
    // The start time is set only on the first Start, so a stop followed by a start goes on with
    // the same timeline and does not begin again at zero.
    if (FstartTime == -1)
        FstartTime = Fclock.NowMs();
    // The old layers must go before the indices are reset; otherwise a record would keep an index
    // into layers that were removed.
    Fpreview.RemoveObjectLayers();
    // Layers are made again from the first tick on, also if the preview is started again.
    for (auto& record : Fobjects)
        record->layer = -1;
    Fpreview.SetBackground(Fpictures.Picture(Fwallpaper->background()));
    // The first tick runs before the timer starts, so the objects show at once instead of after
    // the first 25 ms.
    Tick();
    // The timer is made only once, so a repeated Start adds no second connection to Tick.
    if (!Ftimer) {
        Ftimer = std::make_unique<QTimer>();
        Ftimer->setTimerType(Qt::PreciseTimer);
        Ftimer->setInterval(kTickMs);
        QObject::connect(Ftimer.get(), &QTimer::timeout, [this] { Tick(); });
    }
    Ftimer->start();
}

void TWallpaperPreview::Stop() {
    if (Ftimer)
        Ftimer->stop();
}

int TWallpaperPreview::Elapsed() const {
    // A tap before the start counts as a tap at the start.
    return FstartTime == -1 ? 0 : ElapsedMs(FstartTime, Fclock.NowMs());
}

void TWallpaperPreview::Click(int x, int y) {
    // The elapsed time is read once, so every copy made by one tap appears at the same moment.
    const int elapsed = Elapsed();
    int index = 0;
    // The index moves on only when the object stays in the list; removeAt shifts the next object
    // into the same index.
    while (index < clickedObjects.size()) {
        const TObjectData& object = *clickedObjects.at(index);
        auto copy = std::make_unique<TObjectData>(object);
        TBasicInfo& basic = copy->basicInfo();
        basic.SetAppearType(pt_AfterStart);
        basic.SetAppearTime(elapsed);
        // An object that keeps its position appears where the design placed it; any other object
        // is centred on the tap by subtracting half its width and height.
        if (!basic.maintainPosition()) {
            basic.SetLeft(PreviewMath::Sub(x, basic.width() / 2));
            basic.SetTop(PreviewMath::Sub(y, basic.height() / 2));
        }
        AddRecord(nullptr, std::move(copy));
        // An object kept at its place comes in once, unless it goes again when done.
        if (endsAndDisappears(object) || !object.basicInfo().maintainPosition())
            ++index;
        else
            clickedObjects.removeAt(index);
    }
}

void TWallpaperPreview::Tick() {
    const int elapsed = Elapsed();
    for (auto& record : Fobjects)
        ShowObject(*record, elapsed);
}

// A layer is added only the first time the object is visible. After that it is hidden, not
// removed, while the object is invisible, has no size or has no picture, so its index stays valid.
void TWallpaperPreview::ShowObject(TPreviewObject& record, int elapsed) {
    const TObjectFrame frame = EvaluateObject(*record.object, record.stops, elapsed);
    if (!frame.visible || frame.w <= 0 || frame.h <= 0) {
        if (record.layer != -1)
            Fpreview.HideLayer(record.layer);
        return;
    }
    if (record.layer == -1)
        record.layer = Fpreview.AppendLayer();
    const QImage& picture = Fpictures.Picture(frame.frameFile);
    if (picture.isNull()) {
        Fpreview.HideLayer(record.layer);
        return;
    }
    TLayerState state;
    // The frame gives a centre, so the layer's corner is the centre minus half the width and half
    // the height.
    state.rect = QRect(PreviewMath::Sub(frame.cx, frame.w / 2),
                       PreviewMath::Sub(frame.cy, frame.h / 2), frame.w, frame.h);
    state.angle = frame.angle;
    state.opacity = LayerOpacity(frame.alpha);
    Fpreview.ShowLayer(record.layer, picture, state);
}
