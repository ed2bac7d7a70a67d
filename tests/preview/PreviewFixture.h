#pragma once

// Pictures on disk and a clock that tests step by hand, shared by the preview tests.

#include "preview/uPreviewClock.h"
#include "support/TestEnv.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

class TTestClock : public TPreviewClock {
public:
    qint64 now = 100000; // any start: only differences count
    qint64 NowMs() const override { return now; }
};

// Writes a plain picture of one colour into the sandbox and returns its path.
inline QString WritePicture(const QString& name, const QColor& color, QSize size = {8, 8}) {
    const QString folder = TestEnv::sandbox() + "pictures/";
    QDir().mkpath(folder);
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(color);
    picture.save(folder + name);
    return folder + name;
}
