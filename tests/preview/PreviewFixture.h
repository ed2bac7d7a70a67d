#pragma once

// Pictures on disk, a clock that tests step by hand and a view that records its layers, shared
// by the preview tests.

#include "preview/uLayeredView.h"
#include "preview/uPreviewClock.h"
#include "support/TestEnv.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

#include <vector>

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

// Remembers what each layer shows; layers[0] is the background layer.
class TRecordingView : public TLayeredView {
public:
    struct TLayer {
        bool visible = false;
        QImage picture;
        TLayerState state;
    };
    std::vector<TLayer> layers{1};
    QImage background;

    void RemoveObjectLayers() override { layers.resize(1); }
    void SetBackground(const QImage& picture) override { background = picture; }
    int AppendLayer() override {
        layers.emplace_back();
        return int(layers.size()) - 1;
    }
    void ShowLayer(int layer, const QImage& picture, const TLayerState& state) override {
        layers.at(layer) = {true, picture, state};
    }
    void HideLayer(int layer) override { layers.at(layer).visible = false; }
};
