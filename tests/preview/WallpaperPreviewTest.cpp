// The preview engine driving a view that records its layers, with a clock stepped by hand.

#include "PreviewFixture.h"

#include "preview/uWallpaperPreview.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

class WallpaperPreviewTest : public ::testing::Test {
protected:
    TWallpaperInfo* wallpaper = nullptr; // owned by preview once started
    std::unique_ptr<TWallpaperPreview> preview;
    TRecordingView view;
    TTestClock clock;
    const QString red = WritePicture("red.png", Qt::red);
    const QString blue = WritePicture("blue.jpg", Qt::blue);

    WallpaperPreviewTest() {
        auto info = std::make_unique<TWallpaperInfo>();
        info->SetBackground(WritePicture("background.png", Qt::white, {320, 480}));
        wallpaper = info.get();
        pending = std::move(info);
    }

    // Adds an object of 40 x 30 at left, top showing picture.
    TObjectData& Add(int left = 10, int top = 20, const QString& picture = QString()) {
        auto object = std::make_unique<TObjectData>();
        object->basicInfo().SetLeft(left);
        object->basicInfo().SetTop(top);
        object->basicInfo().SetWidth(40);
        object->basicInfo().SetHeight(30);
        object->basicInfo().SetImage(picture.isEmpty() ? red : picture);
        TObjectData& added = *object;
        wallpaper->addWallpaperObject(std::move(object));
        return added;
    }

    void Start() {
        preview = std::make_unique<TWallpaperPreview>(std::move(pending), view, clock);
        preview->Start();
    }
    // Steps the clock to ms after the start and runs one tick.
    void TickAt(int ms) {
        clock.now = start + ms;
        preview->Tick();
    }
    // The objects played, tap copies after the snapshot's own.
    const TObjectData& Shown(int index) const { return *preview->object(index).object; }
    int Layer(int index) const { return preview->object(index).layer; }
    // The layer of a snapshot object, -1 while it has none.
    int LayerFor(const TObjectData& object) const {
        for (int i = 0; i < preview->objectCount(); ++i)
            if (preview->object(i).object == &object)
                return Layer(i);
        return -2;
    }
    const TRecordingView::TLayer& LayerOf(int index) const { return view.layers.at(Layer(index)); }

    const qint64 start = clock.now;
    std::unique_ptr<TWallpaperInfo> pending;
};

// 'r', 'b' or 'w' for the red, blue (a JPEG, so not exact) and white test pictures.
char ColourOf(const QImage& picture) {
    const QColor colour = picture.pixelColor(0, 0);
    return colour.green() > 200 ? 'w' : colour.red() > 200 ? 'r' : colour.blue() > 200 ? 'b' : '?';
}

} // namespace

TEST_F(WallpaperPreviewTest, StartShowsTheBackgroundAndTheFirstTickAtOnce) {
    view.AppendLayer(); // left from an earlier preview
    TObjectData& object = Add(10, 20);
    object.basicInfo().SetTransparency(100);
    object.rotateEffect().SetActivity(true);
    object.rotateEffect().SetStep(45);
    object.rotateEffect().SetDirection(rd_Clockwise);
    Start();
    EXPECT_EQ(view.background.size(), QSize(320, 480));
    ASSERT_EQ(view.layers.size(), 2u) << "earlier layers removed, one layer for the object";
    EXPECT_EQ(Layer(0), 1);
    const auto& layer = LayerOf(0);
    EXPECT_TRUE(layer.visible);
    EXPECT_EQ(ColourOf(layer.picture), 'r');
    EXPECT_EQ(layer.state.rect, QRect(10, 20, 40, 30));
    EXPECT_EQ(layer.state.opacity, 250);

    TickAt(100); // one rotation step every 4 ticks
    EXPECT_EQ(LayerOf(0).state.angle, -45);
    EXPECT_TRUE(preview->running());
    preview->Stop();
    EXPECT_FALSE(preview->running());

    preview->Start(); // starting again keeps the clock and lays the layers out anew
    ASSERT_EQ(view.layers.size(), 2u);
    EXPECT_TRUE(LayerOf(0).visible);
    EXPECT_EQ(LayerOf(0).state.angle, -45);
}

TEST_F(WallpaperPreviewTest, TimerTicksEvery25Milliseconds) {
    TObjectData& object = Add();
    object.moveEffect().SetActivity(true);
    object.moveEffect().SetMoveToX(100);
    object.moveEffect().SetInterval(1);
    Start();
    EXPECT_EQ(LayerOf(0).state.rect.center().x(), 0);
    clock.now = start + 250; // ten ticks later: 10 % of the way
    // The timer, not the test, must run the tick; a loaded machine may take a while to get to it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return LayerOf(0).state.rect.x() == 10 - 20; }, 5000));
}

TEST_F(WallpaperPreviewTest, LayerCentresOnTheMovingPointAndStretchesToTheSize) {
    TObjectData& object = Add(0, 0);
    object.moveEffect().SetActivity(true);
    object.moveEffect().SetMoveFromX(101);
    object.moveEffect().SetMoveFromY(51);
    object.moveEffect().SetMoveToX(101);
    object.moveEffect().SetMoveToY(51);
    object.resizeEffect().SetActivity(true);
    object.resizeEffect().SetResizeTo(3);
    object.resizeEffect().SetStep(50);
    object.resizeEffect().SetInterval(1);
    Start();
    EXPECT_EQ(LayerOf(0).state.rect, QRect(101 - 20, 51 - 15, 40, 30));
    TickAt(25);
    EXPECT_EQ(LayerOf(0).state.rect, QRect(101 - 40, 51 - 30, 80, 60));
}

TEST_F(WallpaperPreviewTest, MissingPicturesHideTheLayer) {
    TObjectData& missing = Add(0, 0, TestEnv::sandbox() + "pictures/none.png");
    TObjectData& animated = Add();
    animated.animationEffect().SetActivity(true);
    animated.animationEffect().SetInterval(1);
    animated.animationEffect().frames() = QStringList{blue, TestEnv::sandbox() + "gone.png", red};
    Start();
    EXPECT_NE(LayerFor(missing), -1);
    EXPECT_FALSE(LayerOf(0).visible);
    std::string shown;
    for (int ms : {0, 25, 50, 75}) {
        TickAt(ms);
        shown += LayerOf(1).visible ? ColourOf(LayerOf(1).picture) : '-';
    }
    EXPECT_EQ(shown, "b-rb");
}

TEST_F(WallpaperPreviewTest, PicturesAreDecodedOncePerPreview) {
    Add();
    Add(50, 50);
    Start();
    const qint64 first = LayerOf(0).picture.cacheKey();
    EXPECT_EQ(LayerOf(1).picture.cacheKey(), first);
    QFile::remove(red);
    TickAt(500);
    EXPECT_TRUE(LayerOf(0).visible);
    EXPECT_EQ(LayerOf(0).picture.cacheKey(), first);
}

TEST_F(WallpaperPreviewTest, ResizeToZeroHidesTheLayerOnceStopped) {
    TObjectData& object = Add();
    object.resizeEffect().SetActivity(true);
    object.resizeEffect().SetResizeTo(0);
    object.resizeEffect().SetStep(50);
    object.resizeEffect().SetInterval(1);
    Start();
    EXPECT_TRUE(LayerOf(0).visible);
    TickAt(25);
    EXPECT_EQ(LayerOf(0).state.rect.size(), QSize(20, 15));
    TickAt(50);
    EXPECT_FALSE(LayerOf(0).visible);
    EXPECT_TRUE(preview->object(0).stops.resize);
    TickAt(5000);
    EXPECT_FALSE(LayerOf(0).visible);
}

TEST_F(WallpaperPreviewTest, DelayedAndEndingObjectsComeAndGo) {
    TObjectData& delayed = Add();
    delayed.basicInfo().SetAppearType(pt_AfterStart);
    delayed.basicInfo().SetAppearTime(1010);
    TObjectData& ending = Add();
    ending.basicInfo().SetDisappearOnEnd(true);
    ending.fadeEffect().SetActivity(true);
    ending.fadeEffect().SetStep(50);
    ending.fadeEffect().SetInterval(1);
    Start();
    EXPECT_EQ(LayerFor(delayed), -1);
    TickAt(50); // the fade ends here and shows its end for this tick
    EXPECT_TRUE(LayerOf(1).visible);
    TickAt(1009);
    EXPECT_EQ(LayerFor(delayed), -1);
    EXPECT_FALSE(LayerOf(1).visible) << "hidden from the tick after its fade ended";
    TickAt(1010);
    EXPECT_TRUE(LayerOf(0).visible);
}

TEST_F(WallpaperPreviewTest, LayersStackInTheOrderObjectsFirstShow) {
    TObjectData& growing = Add(); // size 0 at first, positive from the second tick
    growing.resizeEffect().SetActivity(true);
    growing.resizeEffect().SetResizeFrom(0);
    growing.resizeEffect().SetResizeTo(1);
    growing.resizeEffect().SetStep(50);
    growing.resizeEffect().SetInterval(1);
    TObjectData& delayed = Add();
    delayed.basicInfo().SetAppearType(pt_AfterStart);
    delayed.basicInfo().SetAppearTime(100);
    TObjectData& first = Add();
    TObjectData& second = Add();
    Start();
    EXPECT_EQ(LayerFor(first), 1);
    EXPECT_EQ(LayerFor(second), 2);
    EXPECT_EQ(LayerFor(growing), -1);
    TickAt(25);
    EXPECT_EQ(LayerFor(growing), 3);
    TickAt(100);
    EXPECT_EQ(LayerFor(delayed), 4);
}

TEST_F(WallpaperPreviewTest, TapsBringInCopiesOfTheByClickObjects) {
    TObjectData& a = Add(10, 20); // centred on every tap
    a.basicInfo().SetAppearType(pt_ByClick);
    a.rotateEffect().SetActivity(true);
    a.rotateEffect().SetStep(90);
    a.rotateEffect().SetInterval(1);
    TObjectData& b = Add(70, 80, blue); // at its place, once
    b.basicInfo().SetAppearType(pt_ByClick);
    b.basicInfo().SetMaintainPosition(true);
    TObjectData& c = Add(5, 5, blue); // at its place, again on every tap since it goes when done
    c.basicInfo().SetAppearType(pt_ByClick);
    c.basicInfo().SetMaintainPosition(true);
    c.basicInfo().SetDisappearOnEnd(true);
    c.moveEffect().SetActivity(true);
    Start();
    EXPECT_EQ(view.layers.size(), 1u) << "by-click objects never show themselves";

    clock.now = start + 500;
    preview->Click(300, 400);
    ASSERT_EQ(preview->objectCount(), 6);
    EXPECT_EQ(preview->wallpaper().objectCount(), 3) << "the snapshot itself is unchanged";
    const TBasicInfo& copyA = Shown(3).basicInfo();
    EXPECT_EQ(copyA.appearType(), pt_AfterStart);
    EXPECT_EQ(copyA.appearTime(), 500);
    EXPECT_EQ(QPoint(copyA.left(), copyA.top()), QPoint(300 - 20, 400 - 15));
    const TBasicInfo& copyB = Shown(4).basicInfo();
    EXPECT_EQ(QPoint(copyB.left(), copyB.top()), QPoint(70, 80));
    EXPECT_EQ(Shown(5).basicInfo().left(), 5);

    clock.now = start + 525;
    preview->Click(0, 0);
    ASSERT_EQ(preview->objectCount(), 8) << "B came in once only";
    EXPECT_EQ(Shown(6).basicInfo().left(), -20);
    EXPECT_EQ(Shown(7).basicInfo().left(), 5);

    TickAt(525); // the first copy of A has turned one step since its tap, the second none
    EXPECT_EQ(LayerOf(3).state.angle, 90);
    EXPECT_EQ(LayerOf(6).state.angle, 0);
    EXPECT_EQ(LayerOf(3).state.rect.topLeft(), QPoint(300 - 20, 400 - 15));
    EXPECT_EQ(LayerFor(a), -1);
    EXPECT_EQ(a.basicInfo().appearType(), pt_ByClick) << "the design object is unchanged";
}
