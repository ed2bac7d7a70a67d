#pragma once

// Frames of GIF files as PNG pictures, composed as a viewer shows them.

#include <QStringList>

#include <functional>

// Called after each written frame with the frames done and the total; returning false cancels
// (the frames written so far are kept and returned).
using TFrameProgress = std::function<bool(int done, int total)>;

// The number of frames of a GIF file; 0 when it cannot be read.
int GifFrameCount(const QString& gifFile);

// The most frames, and frame pixels in all, that one GIF is extracted to; a larger GIF is refused
// before anything is written.
inline constexpr int kMaxGifFrames = 10000;
inline constexpr qint64 kMaxGifFramePixels = qint64(1) << 31;

struct TGifExtraction {
    QStringList frames; // the paths written, in frame order
    QString error;      // why nothing (or not every frame) was written; empty when all were
    bool cancelled = false;
};

// Writes every frame of gifFile as "<name><i>.png" into gifExtractPath(gifFile), which is emptied
// first (only ever that folder, inside gifExtractRoot()). A GIF whose canvas or frames exceed the
// limits is refused with a message and nothing is changed; an unreadable file gives no frames.
TGifExtraction ExtractGifFramesReporting(const QString& gifFile,
                                         const TFrameProgress& progress = {});
// The same, giving only the paths written.
QStringList extractGifFrames(const QString& gifFile, const TFrameProgress& progress = {});
