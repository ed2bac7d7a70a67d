#pragma once

// Plays a snapshot of the design: every 25 ms each object's visibility, frame, centre, size,
// angle and opacity are worked out from the time elapsed since the start and shown in one layer
// per object above the background. Taps bring in copies of the objects that appear by click.
// The snapshot is only read: layers, stopped effects and tap copies are the preview's own
// records, so playing never changes a design.

#include "model/uWallpaperInfo.h"
#include "preview/uLayeredView.h"
#include "preview/uPictureCache.h"
#include "preview/uPreviewClock.h"
#include "preview/uPreviewTick.h"

#include <QList>
#include <QTimer>

#include <memory>
#include <vector>

// What the preview keeps of one object while it plays.
struct TPreviewObject {
    const TObjectData* object = nullptr; // in the snapshot, or tapCopy
    std::unique_ptr<TObjectData> tapCopy;
    int layer = -1; // the layer that shows it, -1 while it has none
    TEffectStops stops;
};

class TWallpaperPreview {
public:
    // Takes ownership of wallpaper; preview must outlive the engine.
    TWallpaperPreview(std::unique_ptr<TWallpaperInfo> wallpaper, TLayeredView& preview,
                      const TPreviewClock& clock = SystemClock());
    ~TWallpaperPreview();
    TWallpaperPreview(const TWallpaperPreview&) = delete;
    TWallpaperPreview& operator=(const TWallpaperPreview&) = delete;

    // Shows the background, runs one tick at once and then one every 25 ms.
    void Start();
    void Stop();
    // A tap at picture coordinates x, y: brings in a copy of every object still waiting for one.
    void Click(int x, int y);
    // One timer event; the timer calls it, tests and benchmarks may call it directly.
    void Tick();

    const TWallpaperInfo& wallpaper() const { return *Fwallpaper; }
    // The objects played: the snapshot's in order, then the tap copies in the order of the taps.
    int objectCount() const { return static_cast<int>(Fobjects.size()); }
    const TPreviewObject& object(int index) const { return *Fobjects.at(index); }
    bool running() const { return Ftimer && Ftimer->isActive(); }

private:
    void ShowObject(TPreviewObject& record, int elapsed);
    void AddRecord(const TObjectData* object, std::unique_ptr<TObjectData> tapCopy = nullptr);
    int Elapsed() const;

    std::unique_ptr<TWallpaperInfo> Fwallpaper;
    TLayeredView& Fpreview;
    const TPreviewClock& Fclock;
    qint64 FstartTime = -1; // clock milliseconds; -1 until Start
    std::unique_ptr<QTimer> Ftimer;
    std::vector<std::unique_ptr<TPreviewObject>> Fobjects;
    QList<const TObjectData*> clickedObjects; // by-click objects of Fwallpaper, not owned
    TPictureCache Fpictures;
};
