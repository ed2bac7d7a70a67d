#pragma once

// Plays a snapshot of the design: every 25 ms each object's visibility, frame, centre, size,
// angle and opacity are worked out from the time elapsed since the start and shown in one layer
// per object above the background. Taps bring in copies of the objects that appear by click.

#include "model/uWallpaperInfo.h"
#include "preview/uLayeredView.h"
#include "preview/uPictureCache.h"
#include "preview/uPreviewClock.h"

#include <QList>
#include <QTimer>

#include <memory>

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
    bool running() const { return Ftimer && Ftimer->isActive(); }

private:
    void ShowObject(TObjectData& object, int elapsed);
    int Elapsed() const;

    std::unique_ptr<TWallpaperInfo> Fwallpaper;
    TLayeredView& Fpreview;
    const TPreviewClock& Fclock;
    qint64 FstartTime = -1; // clock milliseconds; -1 until Start
    std::unique_ptr<QTimer> Ftimer;
    QList<TObjectData*> clickedObjects; // by-click objects of Fwallpaper, not owned
    TPictureCache Fpictures;
};
