#pragma once

// The clock the preview measures elapsed time with, in milliseconds; tests step their own.

#include <QtGlobal>

class TPreviewClock {
public:
    virtual ~TPreviewClock() = default;
    virtual qint64 NowMs() const = 0;
};

// A monotonic clock: wall-clock adjustments do not jump the animation.
const TPreviewClock& SystemClock();
