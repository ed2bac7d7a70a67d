// The preview over a 1080 x 1920 background with 50 distinct 256 x 256 pictures, every effect of
// every object active: (a) one tick with its scene update, (b) one tick rendered whole off
// screen, beside a plain scene of smoothly transformed pixmap items, (c) the pictures of one
// tick from the cache against decoding each from its file, (d) a tick that changes nothing and
// a tick in which 10 of 1,000 objects move, each with its picture brought up to date.

#include "preview/gui/uPreviewView.h"
#include "preview/uPictureCache.h"
#include "preview/uPreviewTick.h"
#include "preview/uWallpaperPreview.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPictures = 50;
constexpr int kPictureSize = 256;
constexpr QSize kBackground(1080, 1920);
constexpr int kObjectSize = 128; // grows to twice this, the picture's own size

QTemporaryDir* folder = nullptr;

QString PicturePath(int i) {
    return folder->filePath(QString("picture%1.png").arg(i % kPictures));
}

// Soft round sprites with transparent corners, each its own colour.
void WritePictures() {
    for (int i = 0; i < kPictures; ++i) {
        QImage picture(kPictureSize, kPictureSize, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QRadialGradient gradient(QPointF(128, 128), 128);
        gradient.setColorAt(0, QColor::fromHsv(i * 7 % 360, 200, 255));
        gradient.setColorAt(0.8, QColor::fromHsv(i * 7 % 360, 255, 160, 200));
        gradient.setColorAt(1, Qt::transparent);
        painter.setBrush(gradient);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(picture.rect());
        painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(i));
        painter.end();
        picture.save(PicturePath(i));
    }
    QImage background(kBackground, QImage::Format_RGB32);
    QPainter painter(&background);
    QLinearGradient sky(0, 0, 0, kBackground.height());
    sky.setColorAt(0, QColor(20, 30, 90));
    sky.setColorAt(1, QColor(200, 120, 60));
    painter.fillRect(background.rect(), sky);
    painter.end();
    background.save(folder->filePath("background.png"));
}

std::unique_ptr<TObjectData> MakeObject(int i) {
    auto object = std::make_unique<TObjectData>();
    TBasicInfo& basic = object->basicInfo();
    const int x = (i * 97) % (kBackground.width() - 300);
    const int y = (i * 173) % (kBackground.height() - 400);
    basic.SetLeft(x);
    basic.SetTop(y);
    basic.SetWidth(kObjectSize);
    basic.SetHeight(kObjectSize);
    basic.SetImage(PicturePath(i));
    TAnimationEffect& animation = object->animationEffect();
    animation.SetActivity(true);
    animation.SetAnimationType(at_Frames);
    for (int frame = 0; frame < 4; ++frame)
        animation.frames().append(PicturePath(i + frame));
    TRotateEffect& rotation = object->rotateEffect();
    rotation.SetActivity(true);
    rotation.SetStep(15);
    rotation.SetInterval(2);
    rotation.SetAfterEnd(ee_Cycle);
    rotation.SetDirection(i % 2 ? rd_Clockwise : rd_Counterclockwise);
    TMoveEffect& move = object->moveEffect();
    move.SetActivity(true);
    move.SetMoveFromX(x + 64);
    move.SetMoveFromY(y + 64);
    move.SetMoveToX(x + 264);
    move.SetMoveToY(y + 364);
    move.SetStep(5);
    move.SetInterval(1 + i % 3);
    move.SetAfterEnd(ee_BackAndForth);
    TResizeEffect& resize = object->resizeEffect();
    resize.SetActivity(true);
    resize.SetStep(10);
    resize.SetAfterEnd(ee_BackAndForth);
    TFadeEffect& fade = object->fadeEffect();
    fade.SetActivity(true);
    fade.SetFadeFrom(30);
    fade.SetStep(10);
    fade.SetInterval(3);
    fade.SetAfterEnd(ee_BackAndForth);
    return object;
}

// objects of which every (objects / animated)-th plays its effects; the others stand still.
std::unique_ptr<TWallpaperInfo> MakeWallpaper(int objects, int animated = -1) {
    auto wallpaper = std::make_unique<TWallpaperInfo>();
    wallpaper->SetBackground(folder->filePath("background.png"));
    const int every = animated < 0 ? 1 : objects / animated;
    for (int i = 0; i < objects; ++i) {
        auto object = MakeObject(i);
        if (i % every != 0) {
            TEffect* const effects[] = {&object->animationEffect(), &object->rotateEffect(),
                                        &object->moveEffect(), &object->resizeEffect(),
                                        &object->fadeEffect()};
            for (TEffect* effect : effects)
                effect->SetActivity(false);
        }
        wallpaper->addWallpaperObject(std::move(object));
    }
    return wallpaper;
}

class TBenchClock : public TPreviewClock {
public:
    qint64 now = 0;
    qint64 NowMs() const override { return now; }
};

// The plain way: every layer is the decoded picture, stretched and turned by its item's
// transformation with smooth resampling at every paint.
class TPlainView : public TLayeredView {
public:
    TPlainView() { Fscene.setItemIndexMethod(QGraphicsScene::NoIndex); }
    void RemoveObjectLayers() override {}
    void SetBackground(const QImage& picture) override {
        Fscene.addPixmap(QPixmap::fromImage(picture));
        Fscene.setSceneRect(QRectF(QPointF(0, 0), picture.size()));
    }
    int AppendLayer() override {
        QGraphicsPixmapItem* item = Fscene.addPixmap(QPixmap());
        item->setTransformationMode(Qt::SmoothTransformation);
        item->setZValue(Flayers.size() + 1);
        Flayers.push_back({item, 0});
        return int(Flayers.size());
    }
    void ShowLayer(int layer, const QImage& picture, const TLayerState& state) override {
        auto& [item, shown] = Flayers[layer - 1];
        if (shown != picture.cacheKey()) {
            item->setPixmap(QPixmap::fromImage(picture));
            shown = picture.cacheKey();
        }
        const QRectF rect(state.rect);
        QTransform turn;
        turn.rotate(-state.angle);
        item->setTransform(QTransform::fromScale(rect.width() / picture.width(),
                                                 rect.height() / picture.height()) *
                           QTransform::fromTranslate(-rect.width() / 2, -rect.height() / 2) * turn *
                           QTransform::fromTranslate(rect.center().x(), rect.center().y()));
        item->setOpacity(state.opacity / 255.0);
        item->setVisible(true);
    }
    void HideLayer(int layer) override { Flayers[layer - 1].first->setVisible(false); }
    QImage RenderPicture() {
        QImage picture(Fscene.sceneRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&picture);
        Fscene.render(&painter, QRectF(picture.rect()), Fscene.sceneRect());
        return picture;
    }

private:
    QGraphicsScene Fscene;
    std::vector<std::pair<QGraphicsPixmapItem*, qint64>> Flayers;
};

// Plays ticks 25 ms apart. The first ten seconds run before measuring; the last few of them are
// painted, as a running preview paints every tick, so the view's copies stand as they would.
template <typename View> struct TPlayer {
    View view;
    TBenchClock clock;
    TWallpaperPreview preview;
    TPlayer(int objects, bool painted, int animated = -1)
        : preview(MakeWallpaper(objects, animated), view, clock) {
        preview.Start();
        preview.Stop();
        constexpr int kTicks = 400;
        constexpr int kPaintedTicks = 100; // longer than a size's way there and back
        for (int tick = 0; tick < kTicks; ++tick) {
            Next();
            if (painted && tick >= kTicks - kPaintedTicks)
                view.RenderPicture();
        }
    }
    void Next() {
        clock.now += kTickMs;
        preview.Tick();
    }
};

void BM_TickAndSceneUpdate(benchmark::State& state) {
    TPlayer<TPreviewView> player(int(state.range(0)), false);
    for (auto _ : state)
        player.Next();
}
BENCHMARK(BM_TickAndSceneUpdate)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

template <typename View> void RenderFrames(benchmark::State& state) {
    TPlayer<View> player(int(state.range(0)), true);
    for (auto _ : state) {
        player.Next();
        benchmark::DoNotOptimize(player.view.RenderPicture());
    }
}

void BM_RenderFrame(benchmark::State& state) {
    RenderFrames<TPreviewView>(state);
}
// The cost of a frame follows the objects' sizes and fades, which go back and forth: every build
// is measured over the same run of ticks, six seconds of preview.
constexpr int kMeasuredTicks = 240;

BENCHMARK(BM_RenderFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(kMeasuredTicks)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_RenderFramePlainScene(benchmark::State& state) {
    RenderFrames<TPlainView>(state);
}
BENCHMARK(BM_RenderFramePlainScene)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(kMeasuredTicks)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// A tick at the time of the last one: the engine shows every layer as it was, and the picture
// is brought up to date.
void BM_IdleTickAndPicture(benchmark::State& state) {
    TPlayer<TPreviewView> player(int(state.range(0)), true);
    player.view.RenderPicture();
    for (auto _ : state) {
        player.preview.Tick();
        benchmark::DoNotOptimize(player.view.RenderPicture());
    }
}
BENCHMARK(BM_IdleTickAndPicture)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 10 of 1,000 objects play every effect, the rest stand still: a tick and its picture.
void BM_TenOfThousandMoving(benchmark::State& state) {
    TPlayer<TPreviewView> player(1000, true, 10);
    for (auto _ : state) {
        player.Next();
        benchmark::DoNotOptimize(player.view.RenderPicture());
    }
}
BENCHMARK(BM_TenOfThousandMoving)->Iterations(kMeasuredTicks)->Unit(benchmark::kMillisecond);

// The frame files that one tick shows, as the engine finds them.
QStringList FramesOfOneTick(int objects) {
    auto wallpaper = MakeWallpaper(objects);
    QStringList files;
    for (int i = 0; i < objects; ++i) {
        TEffectStops stops;
        files.append(EvaluateObject(wallpaper->wallpaperObject(i), stops, 1234).frameFile);
    }
    return files;
}

void BM_PicturesOfOneTickCached(benchmark::State& state) {
    const QStringList files = FramesOfOneTick(int(state.range(0)));
    TPictureCache cache;
    for (const QString& file : files)
        cache.Picture(file);
    for (auto _ : state)
        for (const QString& file : files)
            benchmark::DoNotOptimize(cache.Picture(file).constBits());
}
BENCHMARK(BM_PicturesOfOneTickCached)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_PicturesOfOneTickDecoded(benchmark::State& state) {
    const QStringList files = FramesOfOneTick(int(state.range(0)));
    for (auto _ : state)
        for (const QString& file : files)
            benchmark::DoNotOptimize(TPictureCache::Decode(file).constBits());
}
BENCHMARK(BM_PicturesOfOneTickDecoded)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    folder = &temporary;
    WritePictures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
