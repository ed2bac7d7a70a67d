// The layered view on its own and driven by the engine, headless.

#include "PreviewFixture.h"

#include "preview/gui/uPreviewView.h"
#include "preview/uPictureCache.h"
#include "preview/uPreviewTick.h"
#include "preview/uWallpaperPreview.h"

#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test gets a shown 200 x 150 view over a white 320 x 480 background written to the sandbox,
// so scroll bars exist unless the view fits the picture.
class PreviewViewTest : public ::testing::Test {
protected:
    PreviewViewTest() {
        view.resize(200, 150);
        view.show();
        view.SetBackground(
            TPictureCache::Decode(WritePicture("background.png", Qt::white, {320, 480})));
    }

    // A 40 x 10 picture, red on its left half and green on its right half.
    static QImage HalfAndHalf() {
        QImage picture(40, 10, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::red);
        for (int y = 0; y < 10; ++y)
            for (int x = 20; x < 40; ++x)
                picture.setPixelColor(x, y, Qt::green);
        return picture;
    }

    TPreviewView view;
};

} // namespace

// Unzoomed, ScreenToPicture adds the scroll offsets: (5, 7) scrolled by (30, 100) maps to (35,
// 107).
TEST_F(PreviewViewTest, BackgroundLiesUnzoomedAtTheOrigin) {
    EXPECT_EQ(view.sceneRect(), QRectF(0, 0, 320, 480));
    EXPECT_TRUE(view.transform().isIdentity());
    EXPECT_EQ(view.layerItem(0)->sceneBoundingRect(), QRectF(0, 0, 320, 480));
    EXPECT_EQ(view.ScreenToPicture(QPoint(5, 7)), QPoint(5, 7));
    view.verticalScrollBar()->setValue(100);
    view.horizontalScrollBar()->setValue(30);
    EXPECT_EQ(view.ScreenToPicture(QPoint(5, 7)), QPoint(35, 107));
}

// In each size the height is the tighter side, or the sides are equal: 150 / 480 against 200 /
// 320, and 960 / 480 against 640 / 320.
TEST_F(PreviewViewTest, FittedTheWholePictureShowsAndFollowsTheViewsSize) {
    view.SetFitToWindow(true);
    for (QSize size : {QSize(200, 150), QSize(500, 300), QSize(640, 960)}) {
        view.resize(size);
        // Lets the resize be handled before the scene is mapped.
        QApplication::processEvents();
        const QRect shown = view.mapFromScene(view.sceneRect()).boundingRect();
        // One pixel of slack for the rounding of the mapped rectangle.
        EXPECT_TRUE(view.viewport()->rect().adjusted(-1, -1, 1, 1).contains(shown))
            << size.width() << "x" << size.height();
        // One side fills the view; the proportions stay 2:3.
        EXPECT_NEAR(shown.height(), view.viewport()->height(), 2) << size.width();
        EXPECT_NEAR(shown.width() * 3.0 / shown.height(), 2.0, 0.05) << size.width();
        EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
        EXPECT_FALSE(view.verticalScrollBar()->isVisible());
        // A tap still lands on the picture under it, within the pixels one screen pixel shows.
        const QPoint tapped = view.ScreenToPicture(view.mapFromScene(QPointF(160.5, 240.5)));
        const double perScreenPixel = 1 / view.transform().m11();
        EXPECT_NEAR(tapped.x(), 160, perScreenPixel);
        EXPECT_NEAR(tapped.y(), 240, perScreenPixel);
    }
    view.SetFitToWindow(false);
    EXPECT_TRUE(view.transform().isIdentity());
}

TEST_F(PreviewViewTest, LayerStretchesTurnsCounterClockwiseAndFades) {
    // A new layer stays hidden until something is shown in it.
    const int layer = view.AppendLayer();
    EXPECT_FALSE(view.layerItem(layer)->isVisible());
    TLayerState state;
    state.rect = QRect(100, 200, 80, 20); // the picture stretched twice
    state.angle = 90;
    state.opacity = 255;
    view.ShowLayer(layer, HalfAndHalf(), state);
    // The centre is (140, 210). Turned a quarter, the 80 x 20 rect becomes 20 wide and 80 tall: x
    // from 130 to 150, y from 170 to 250.
    EXPECT_EQ(view.layerItem(layer)->sceneBoundingRect(), QRectF(130, 170, 20, 80));
    QImage shown = view.RenderPicture();
    // Turned a quarter counter-clockwise, the right (green) half points up.
    EXPECT_EQ(shown.pixelColor(140, 180), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(140, 240), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(110, 210), QColor(Qt::white)) << "outside the turned layer";

    // At -90 degrees the red half points up, so (140, 180) would be red if opacity 0 drew
    // anything.
    state.angle = -90;
    state.opacity = 0;
    view.ShowLayer(layer, HalfAndHalf(), state);
    shown = view.RenderPicture();
    EXPECT_EQ(shown.pixelColor(140, 180), QColor(Qt::white)) << "opacity 0 is invisible";
    state.opacity = 128;
    view.ShowLayer(layer, HalfAndHalf(), state);
    const QColor half = view.RenderPicture().pixelColor(140, 180); // red below white, half
    // Red at 128 of 255 over white keeps red at 255 and leaves 127 / 255 of the white's green.
    EXPECT_NEAR(half.green(), 127, 2);
    EXPECT_EQ(half.red(), 255);

    view.HideLayer(layer);
    EXPECT_EQ(view.RenderPicture().pixelColor(140, 180), QColor(Qt::white));
}

// The layers are shown in the opposite order from their creation, but stacking still follows
// creation order. The blue 4 x 4 picture is stretched over the same rect.
TEST_F(PreviewViewTest, LateLayersStackOnTop) {
    TLayerState state;
    state.rect = QRect(10, 10, 40, 10);
    const int below = view.AppendLayer();
    const int above = view.AppendLayer();
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    view.ShowLayer(above, blue, state);
    view.ShowLayer(below, HalfAndHalf(), state);
    EXPECT_EQ(view.RenderPicture().pixelColor(15, 15), QColor(Qt::blue));
    // Only the background layer, layer 0, stays.
    view.RemoveObjectLayers();
    EXPECT_EQ(view.layerCount(), 1);
    EXPECT_EQ(view.RenderPicture().pixelColor(15, 15), QColor(Qt::white));
}

// The by-click object is only a template: the click adds a second object, a copy centred on the
// tapped picture point.
TEST_F(PreviewViewTest, TapBringsInACopyCentredOnIt) {
    auto wallpaper = std::make_unique<TWallpaperInfo>();
    wallpaper->SetBackground(TestEnv::sandbox() + "pictures/background.png");
    auto object = std::make_unique<TObjectData>();
    object->basicInfo().SetAppearType(pt_ByClick);
    object->basicInfo().SetImage(WritePicture("red.png", Qt::red));
    object->basicInfo().SetWidth(40);
    object->basicInfo().SetHeight(30);
    wallpaper->addWallpaperObject(std::move(object));
    TTestClock clock;
    TWallpaperPreview preview(std::move(wallpaper), view, clock);
    // The view reports releases in picture coordinates; here they go straight to the preview.
    QObject::connect(&view, &TPreviewView::pictureReleased,
                     [&](const QPoint& point) { preview.Click(point.x(), point.y()); });
    preview.Start();
    view.verticalScrollBar()->setValue(100);

    // Scrolled down by 100, viewport point (50, 60) is picture point (50, 160).
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(50, 60));
    ASSERT_EQ(preview.objectCount(), 2);
    // The copy is drawn only once a tick has run.
    preview.Tick();
    const int layer = preview.object(1).layer;
    ASSERT_EQ(layer, 1);
    EXPECT_TRUE(view.layerItem(layer)->isVisible());
    // 40 x 30 centred on (50, 160) gives the top-left corner (30, 145).
    EXPECT_EQ(view.layerItem(layer)->sceneBoundingRect(), QRectF(30, 145, 40, 30));
    const QColor shown = view.RenderPicture().pixelColor(50, 160);
    EXPECT_EQ(shown.red(), 255);
    EXPECT_EQ(shown.green(), 6) << "full opacity is 250 of 255: a trace of the white below";
}

// How much of a red layer covers the white background at each pixel, 0 to 1.
double Coverage(const QImage& shown, int x, int y) {
    // Red over white lowers only green and blue, so green falls by 255 times the coverage.
    return (255 - shown.pixelColor(x, y).green()) / 255.0;
}

TEST_F(PreviewViewTest, TurnedLayerKeepsItsCentreAreaAndSoftEdgesWithinItsBounds) {
    QImage red(30, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Its centre is (130.5, 162). The 30 x 30 red picture is stretched to this size at full
    // opacity.
    const QRect rect(100, 150, 61, 24); // odd width: the centre lies between pixels
    const QPointF centre = QRectF(rect).center();
    for (int angle : {0, 15, 45, 90, 133, 180, 270, 359, -30}) {
        SCOPED_TRACE(angle);
        view.RemoveObjectLayers();
        const int layer = view.AppendLayer();
        view.ShowLayer(layer, red, {rect, angle, 255});
        const QImage shown = view.RenderPicture();
        const QRectF bounds = view.layerItem(layer)->sceneBoundingRect();
        double area = 0, sumX = 0, sumY = 0;
        int soft = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const double c = Coverage(shown, x, y);
                if (c == 0)
                    continue;
                // Nothing may be painted outside the layer's bounding rectangle, whatever the
                // angle.
                ASSERT_TRUE(bounds.contains(QPointF(x + 0.5, y + 0.5))) << x << ", " << y;
                area += c;
                sumX += c * (x + 0.5);
                sumY += c * (y + 0.5);
                soft += c < 0.9;
            }
        // Smoothing may move coverage between pixels, but the total must stay within 2 percent of
        // 61 x 24.
        EXPECT_NEAR(area, rect.width() * rect.height(), rect.width() * rect.height() * 0.02);
        const bool quarter = angle % 90 == 0;
        // Quarter turns copy whole pixels, so their centre may move by half a pixel.
        EXPECT_NEAR(sumX / area, centre.x(), quarter ? 0.5 : 0.05);
        EXPECT_NEAR(sumY / area, centre.y(), quarter ? 0.5 : 0.05);
        // A soft pixel is one covered by less than 0.9. A slanted layer should have more of them
        // than its width.
        if (quarter)
            EXPECT_EQ(soft, 0) << "a quarter turn has hard edges";
        else
            EXPECT_GT(soft, rect.width()) << "edges are smoothed";
    }
}

TEST_F(PreviewViewTest, QuarterTurnsCopyPixelsExactly) {
    QImage picture(3, 2, QImage::Format_RGB32);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow};
    for (int i = 0; i < 6; ++i)
        picture.setPixelColor(i % 3, i / 3, colours[i]);
    const int layer = view.AppendLayer();
    for (int angle : {0, 90, 180, 270, -90}) {
        view.ShowLayer(layer, picture, {QRect(10, 20, 3, 2), angle, 255});
        // The view turns counter-clockwise while QTransform::rotate turns clockwise on a y-down
        // image, so the expected image is rotated by -angle. The rect is the picture's own size,
        // so nothing is stretched.
        const QImage expected = picture.transformed(QTransform().rotate(-angle));
        const QPoint corner = view.layerItem(layer)->sceneBoundingRect().topLeft().toPoint();
        const QImage shown = view.RenderPicture().copy(QRect(corner, expected.size()));
        // The rendered picture is converted to the expected image's format before comparing.
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), expected) << angle;
    }
}

TEST_F(PreviewViewTest, HugeLayerIsStretchedWhilePainting) {
    const int layer = view.AppendLayer();
    TLayerState state;
    state.rect = QRect(-2900, -1000, 6000, 4000); // far larger than any copy worth keeping
    state.angle = 90;
    view.ShowLayer(layer, HalfAndHalf(), state);
    // The centre (100, 1000) stays put, and a quarter turn swaps the sides to 4000 x 6000.
    EXPECT_EQ(view.layerItem(layer)->sceneBoundingRect(), QRectF(-1900, -2000, 4000, 6000));
    // A taller background brings y 900 and 1100, either side of the centre, into the rendered
    // picture.
    view.SetBackground(TPictureCache::Decode(WritePicture("tall.png", Qt::white, {320, 1200})));
    const QImage shown = view.RenderPicture();
    EXPECT_EQ(shown.pixelColor(100, 900).red(), 0) << "green above the centre";
    EXPECT_EQ(shown.pixelColor(100, 1100).green(), 0) << "red below it";
}

TEST_F(PreviewViewTest, LongThinLayerTurnedAtASlantIsPaintedAlongItsLine) {
    // Few pixels of its own, but its turned copy would be huge and too long for a sampler.
    QImage red(8, 1, QImage::Format_RGB32);
    red.fill(Qt::red);
    const int layer = view.AppendLayer();
    // An 8 x 1 picture stretched to 40000 x 2 and centred on (160, 241).
    view.ShowLayer(layer, red, {QRect(160 - 20000, 240, 40000, 2), 30, 255});
    const QImage shown = view.RenderPicture();
    // Turned counter-clockwise by 30 degrees about (160, 241): 100 pixels right, 58 up.
    EXPECT_EQ(shown.pixelColor(260, 183).red(), 255);
    EXPECT_LT(shown.pixelColor(260, 183).green(), 32) << "all but covered by the line";
    EXPECT_EQ(shown.pixelColor(260, 241), QColor(Qt::white)) << "off the line";
}

namespace {

// A design that keeps every kind of change going: moves, turns, resizes, fades, frames, objects
// that come late, one that shrinks to nothing and one that goes when done.
std::unique_ptr<TWallpaperInfo> BusyDesign() {
    auto wallpaper = std::make_unique<TWallpaperInfo>();
    wallpaper->SetBackground(WritePicture("sky.png", QColor(40, 60, 120), {300, 400}));
    const QString pictures[] = {WritePicture("half red.png", QColor(255, 0, 0, 128), {16, 12}),
                                WritePicture("green.png", Qt::green, {10, 10}),
                                WritePicture("soft blue.png", QColor(0, 0, 255, 200), {20, 8})};
    for (int i = 0; i < 12; ++i) {
        auto object = std::make_unique<TObjectData>();
        TBasicInfo& basic = object->basicInfo();
        basic.SetLeft(20 * i);
        basic.SetTop(25 * i);
        basic.SetWidth(30 + 3 * i);
        basic.SetHeight(24);
        basic.SetImage(pictures[i % 3]);
        // Objects 1, 5 and 9 appear late, 100 ms times their index after the start.
        if (i % 4 == 1) {
            basic.SetAppearType(pt_AfterStart);
            basic.SetAppearTime(100 * i);
        }
        basic.SetDisappearOnEnd(i == 7);
        object->animationEffect().SetActivity(i % 2 == 0);
        object->animationEffect().setFrames({pictures[(i + 1) % 3], pictures[(i + 2) % 3]});
        object->animationEffect().SetInterval(3);
        object->rotateEffect().SetActivity(i % 3 != 2);
        object->rotateEffect().SetStep(15 + 10 * i);
        object->rotateEffect().SetAfterEnd(i % 5 == 0 ? ee_Stop : ee_Cycle);
        object->moveEffect().SetActivity(i % 2 == 1);
        object->moveEffect().SetMoveFromX(30 + 10 * i);
        object->moveEffect().SetMoveFromY(40 + 20 * i);
        object->moveEffect().SetMoveToX(250 - 15 * i);
        object->moveEffect().SetMoveToY(350 - 10 * i);
        object->moveEffect().SetStep(5);
        object->moveEffect().SetAfterEnd(i == 7 ? ee_Stop : ee_BackAndForth);
        object->resizeEffect().SetActivity(i % 3 == 0);
        // Object 9 shrinks to a multiple of 0 and stops there.
        object->resizeEffect().SetResizeTo(i == 9 ? 0 : 2);
        object->resizeEffect().SetStep(10);
        object->resizeEffect().SetAfterEnd(i == 9 ? ee_Stop : ee_BackAndForth);
        object->fadeEffect().SetActivity(i % 4 == 3);
        object->fadeEffect().SetFadeFrom(10);
        object->fadeEffect().SetStep(15);
        object->fadeEffect().SetAfterEnd(ee_BackAndForth);
        wallpaper->addWallpaperObject(std::move(object));
    }
    return wallpaper;
}

// Counts the viewport's paints and gathers what they repainted.
class TPaintRecorder : public QObject {
public:
    int paints = 0;
    QRegion painted;
    // Returning false lets every paint still reach the viewport.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

} // namespace

TEST_F(PreviewViewTest, FrameComposedTickByTickEqualsTheFrameComposedFromScratch) {
    // One view composes after every tick; each of the others composes once, at its checkpoint.
    struct TPlayed {
        TPreviewView view;
        std::unique_ptr<TWallpaperPreview> preview;
    };
    TTestClock clock;
    // Every preview ticks in step on the one clock, but only this view renders after every tick.
    TWallpaperPreview played(BusyDesign(), view, clock);
    played.Start();
    // Must stay in increasing order: next moves on only when the tick equals the current
    // checkpoint.
    const int checkpoints[] = {10, 40, 90, 160};
    std::vector<std::unique_ptr<TPlayed>> fresh;
    for (int i = 0; i < 4; ++i) {
        fresh.push_back(std::make_unique<TPlayed>());
        fresh.back()->preview =
            std::make_unique<TWallpaperPreview>(BusyDesign(), fresh.back()->view, clock);
        fresh.back()->preview->Start();
    }
    for (int tick = 1, next = 0; tick <= checkpoints[3]; ++tick) {
        clock.now += kTickMs;
        played.Tick();
        for (auto& other : fresh)
            other->preview->Tick();
        // Each of the other views renders only at its own checkpoint, in one pass.
        const QImage shown = view.RenderPicture(); // composes only what the tick changed
        if (tick != checkpoints[next])
            continue;
        EXPECT_EQ(shown, fresh[next]->view.RenderPicture()) << "tick " << tick;
        ++next;
    }
}

TEST_F(PreviewViewTest, RepaintCoversOnlyTheOldAndNewPlaceOfWhatChanged) {
    auto wallpaper = std::make_unique<TWallpaperInfo>();
    wallpaper->SetBackground(WritePicture("plain.png", Qt::white, {200, 150}));
    const QString red = WritePicture("red.png", Qt::red);
    for (int i = 0; i < 2; ++i) {
        auto object = std::make_unique<TObjectData>();
        object->basicInfo().SetImage(red);
        object->basicInfo().SetLeft(10 + 100 * i);
        object->basicInfo().SetTop(10);
        object->basicInfo().SetWidth(20);
        object->basicInfo().SetHeight(20);
        object->moveEffect().SetActivity(i == 1); // the second moves 10 pixels down a tick
        // From and to are centre points. The second object's designed centre is (120, 20), so the
        // move starts where it stands, and 10 percent of the 100-pixel path is 10 pixels a step.
        object->moveEffect().SetMoveFromX(120);
        object->moveEffect().SetMoveFromY(20);
        object->moveEffect().SetMoveToX(120);
        object->moveEffect().SetMoveToY(120);
        object->moveEffect().SetStep(10);
        object->moveEffect().SetInterval(1);
        wallpaper->addWallpaperObject(std::move(object));
    }
    TTestClock clock;
    TWallpaperPreview preview(std::move(wallpaper), view, clock);
    TPaintRecorder recorder;
    view.viewport()->installEventFilter(&recorder);
    preview.Start();
    // Waits for the first full paint, then clears the counts so only the ticks' repaints are
    // recorded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.paints > 0; })) << "the first picture";
    recorder.paints = 0;
    recorder.painted = QRegion();

    // A tick in which nothing changes, then one in which the second object moves: the repaint
    // covers the moving object's old and new place and nothing else.
    preview.Tick();
    // The tick before this one ran with the clock not advanced, so nothing changed. Advancing by
    // one tick moves the second object by one step.
    clock.now += kTickMs;
    preview.Tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.paints > 0; }));
    // The old place (110, 10, 20, 20) joined with the new place (110, 20, 20, 20).
    const QRect moved(110, 10, 20, 30); // from y 10 to y 20, 20 pixels tall
    const QRect painted = recorder.painted.boundingRect();
    EXPECT_TRUE(painted.contains(moved));
    // Two pixels of slack for smoothing at the edges; the still object at x 10 must not be
    // repainted.
    EXPECT_TRUE(moved.adjusted(-2, -2, 2, 2).contains(painted))
        << painted.x() << "," << painted.y() << " " << painted.width() << "x" << painted.height();
    view.viewport()->removeEventFilter(&recorder);
}
