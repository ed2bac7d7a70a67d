// The design snapshot of 500 objects over a 2048 x 2048 background, thumbnail and icon included
// (again, and the first of a fresh canvas), and its two parts: composing the design at full
// size, and one Hermite resample to 96 x 96.

#include "editor/uDesignCanvas.h"
#include "editor/uImageResample.h"
#include "model/uObjectData.h"
#include "model/uWallpaperInfo.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kObjects = 500;
constexpr int kBackgroundSize = 2048;

QTemporaryDir* folder = nullptr;

QString WriteBackground() {
    QImage background(kBackgroundSize, kBackgroundSize, QImage::Format_RGB32);
    QPainter painter(&background);
    QLinearGradient sky(0, 0, kBackgroundSize, kBackgroundSize);
    sky.setColorAt(0, QColor(20, 30, 90));
    sky.setColorAt(1, QColor(200, 120, 60));
    painter.fillRect(background.rect(), sky);
    painter.end();
    const QString path = folder->filePath("background.png");
    background.save(path);
    return path;
}

// A canvas with kObjects objects showing the default picture, scattered at random sizes.
std::unique_ptr<TDesignCanvas> MakeCanvas() {
    auto canvas = std::make_unique<TDesignCanvas>();
    canvas->LoadBackground(WriteBackground());
    QRandomGenerator random(42);
    for (int i = 0; i < kObjects; ++i) {
        auto data = std::make_unique<TObjectData>();
        TBasicInfo& info = data->basicInfo();
        info.SetWidth(random.bounded(32, 256));
        info.SetHeight(random.bounded(32, 256));
        info.SetLeft(random.bounded(kBackgroundSize - info.width()));
        info.SetTop(random.bounded(kBackgroundSize - info.height()));
        canvas->AddImageObject(std::move(data));
    }
    return canvas;
}

void BM_TakeDesignSnapshot(benchmark::State& state) {
    const auto canvas = MakeCanvas();
    for (auto _ : state) {
        const auto snapshot = canvas->TakeDesignSnapshot();
        if (snapshot->thumbnail().isEmpty() || snapshot->icon().isEmpty() ||
            snapshot->objectCount() != kObjects)
            state.SkipWithError("snapshot incomplete");
    }
}
BENCHMARK(BM_TakeDesignSnapshot)->Unit(benchmark::kMillisecond);

// The first snapshot of a fresh canvas also scales every picture to its object once.
void BM_FirstDesignSnapshot(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto canvas = MakeCanvas();
        state.ResumeTiming();
        benchmark::DoNotOptimize(canvas->TakeDesignSnapshot());
        state.PauseTiming();
        canvas.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstDesignSnapshot)->Unit(benchmark::kMillisecond);

void BM_ComposeDesign(benchmark::State& state) {
    const auto canvas = MakeCanvas();
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas->ComposeDesign());
}
BENCHMARK(BM_ComposeDesign)->Unit(benchmark::kMillisecond);

void BM_HermiteToThumbnail(benchmark::State& state) {
    const auto canvas = MakeCanvas();
    const QImage composed = canvas->ComposeDesign();
    for (auto _ : state)
        benchmark::DoNotOptimize(HermiteResample(composed, 96, 96));
}
BENCHMARK(BM_HermiteToThumbnail)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    folder = &temporary;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
