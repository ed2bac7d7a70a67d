#pragma once

// Frames of GIF files as PNG pictures, composed as a viewer shows them.

#include <QStringList>

#include <functional>

// Called after each written frame with the frames done and the total; returning false cancels
// (the frames written so far are kept and returned).
using TFrameProgress = std::function<bool(int done, int total)>;

// The number of frames of a GIF file; 0 when it cannot be read.
int GifFrameCount(const QString& gifFile);

// Writes every frame of gifFile as "<name><i>.png" into gifExtractPath(gifFile), which is emptied
// first, and returns the paths in frame order. An unreadable file gives an empty list.
QStringList extractGifFrames(const QString& gifFile, const TFrameProgress& progress = {});
