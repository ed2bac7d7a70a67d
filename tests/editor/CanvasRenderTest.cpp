// Rendering the design: Hermite resampling, the snapshot's thumbnail and icon, Screenshot.

#include "CanvasFixture.h"

#include "editor/uImageResample.h"
#include "model/uWallpaperInfo.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QSignalSpy>

// The left 50 columns of the 101 are black. The sizes cover shrinking, growing, a single pixel and
// a tall, narrow result.
TEST(HermiteResample, GivesExactlyTheSizeAskedAndNoOvershoot) {
    // Left half black, right half white: every result pixel is grey, and never darker on the
    // right than on its left.
    QImage source(101, 37, QImage::Format_RGB32);
    for (int x = 0; x < source.width(); ++x)
        for (int y = 0; y < source.height(); ++y)
            source.setPixel(x, y, x < 50 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    for (QSize size : {QSize(96, 96), QSize(48, 48), QSize(512, 512), QSize(1, 1), QSize(7, 300)}) {
        const QImage result = HermiteResample(source, size.width(), size.height());
        ASSERT_EQ(result.size(), size);
        // Samples one middle row. The red and blue channels must match, the pixels must be opaque,
        // and red must not fall from left to right, which shows the filter does not overshoot past
        // the edges.
        const int y = size.height() / 2;
        for (int x = 0; x < size.width(); ++x) {
            const QRgb p = result.pixel(x, y);
            EXPECT_EQ(qRed(p), qBlue(p));
            EXPECT_EQ(qAlpha(p), 255);
            if (x > 0) {
                EXPECT_GE(qRed(p), qRed(result.pixel(x - 1, y))) << size.width() << " " << x;
            }
        }
        // With more than one column, the outer pixels keep the source's pure black and pure white.
        if (size.width() > 1) {
            EXPECT_EQ(qRed(result.pixel(0, y)), 0);
            EXPECT_EQ(qRed(result.pixel(size.width() - 1, y)), 255);
        }
    }
    // A null source, or a zero width, gives a null image instead of a picture.
    EXPECT_TRUE(HermiteResample(QImage(), 10, 10).isNull());
    EXPECT_TRUE(HermiteResample(source, 0, 10).isNull());
}

TEST(HermiteResample, KeepsAUniformPictureUniform) {
    QImage source(640, 480, QImage::Format_ARGB32);
    source.fill(qRgba(200, 100, 50, 255));
    // Every pixel must equal the input colour exactly, so any drift in the filter weights or in
    // rounding would fail this test.
    const QImage result = HermiteResample(source, 96, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            ASSERT_EQ(result.pixel(x, y), qRgba(200, 100, 50, 255));
}

TEST_F(CanvasTest, RendersHaveExactlyTheSizeAskedWhateverTheBackground) {
    canvas->LoadBackground(MakeBackground(300, 100, "wide.png"));
    Add(10, 10, 40, 40);
    const QString path = TestEnv::sandbox() + "render.png";
    // A 300 by 100 background still gives square files at each size asked for.
    for (int size : {96, 48, 512}) {
        ASSERT_TRUE(canvas->RenderDesignToPng(path, size, size));
        EXPECT_EQ(QImage(path).size(), QSize(size, size));
    }
    // A path inside a folder that does not exist makes the render return false.
    EXPECT_FALSE(canvas->RenderDesignToPng(TestEnv::sandbox() + "no/such/folder/x.png", 9, 9));
}

TEST_F(CanvasTest, RendersKeepTheDesignsProportions) {
    // A wide design: a red left third, a green middle third, a blue right third.
    QImage bands(300, 100, QImage::Format_RGB32);
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 100; ++y)
            bands.setPixel(x, y,
                           x < 100   ? qRgb(255, 0, 0)
                           : x < 200 ? qRgb(0, 255, 0)
                                     : qRgb(0, 0, 255));
    const QString file = TestEnv::sandbox() + "bands.png";
    bands.save(file);
    ASSERT_TRUE(canvas->LoadBackground(file));
    const QString path = TestEnv::sandbox() + "render.png";

    // Cropped to the centre: only the middle band, filling the square.
    ASSERT_TRUE(canvas->RenderDesignToPng(path, 48, 48, rf_Crop));
    QImage icon(path);
    for (QPoint p : {QPoint(0, 0), QPoint(24, 24), QPoint(47, 47)})
        EXPECT_EQ(icon.pixel(p), qRgb(0, 255, 0)) << p.x() << "," << p.y();

    // Letterboxed: all three bands, 512 x 171 in the middle, transparent above and below.
    ASSERT_TRUE(canvas->RenderDesignToPng(path, 512, 512, rf_Letterbox));
    QImage shot(path);
    EXPECT_EQ(qAlpha(shot.pixel(256, 10)), 0);
    EXPECT_EQ(qAlpha(shot.pixel(256, 500)), 0);
    EXPECT_EQ(shot.pixel(20, 256), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(256, 256), qRgb(0, 255, 0));
    EXPECT_EQ(shot.pixel(490, 256), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(shot.pixel(256, 256 - 84)), 255);
    EXPECT_EQ(qAlpha(shot.pixel(256, 256 - 87)), 0);
}

TEST_F(CanvasTest, ObjectsAreDrawnOntoTheRenderedDesign) {
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString redFile = TestEnv::sandbox() + "red.png";
    red.save(redFile);
    // The 8 by 8 red picture is stretched over the object's whole rectangle.
    auto object = NewObject(0, 0, 320, 480); // the left half of the 640 x 480 background
    object->basicInfo().SetImage(redFile);
    canvas->AddImageObject(std::move(object));
    // The composed image has the background's size. Only pixels under the object turn red.
    const QImage composed = canvas->ComposeDesign();
    EXPECT_EQ(composed.size(), QSize(640, 480));
    EXPECT_EQ(composed.pixel(100, 100), qRgb(255, 0, 0));
    EXPECT_NE(composed.pixel(500, 100), qRgb(255, 0, 0));
    // The background file itself is untouched and the canvas still shows it.
    EXPECT_NE(QImage(canvas->BackgroundFile()).pixel(100, 100), qRgb(255, 0, 0));
}

TEST_F(CanvasTest, SnapshotRendersThumbnailAndIconIntoTheWorkFolder) {
    canvas->LoadBackground(MakeBackground(200, 400, "tall.png"));
    Add(10, 10, 40, 40);
    // The background is 200 by 400, but the thumbnail and icon are still square: 96 and 48. Both
    // are written to the work folder under fixed names.
    const auto snapshot = canvas->TakeDesignSnapshot();
    EXPECT_EQ(snapshot->background(), TestEnv::sandbox() + "tall.png");
    EXPECT_EQ(snapshot->thumbnail(), WorkFolder() + "thumbnail.png");
    EXPECT_EQ(snapshot->icon(), WorkFolder() + "icon.png");
    EXPECT_EQ(QImage(snapshot->thumbnail()).size(), QSize(96, 96));
    EXPECT_EQ(QImage(snapshot->icon()).size(), QSize(48, 48));
    ASSERT_EQ(snapshot->objectCount(), 1);
    // The snapshot holds its own copy of each object, not the canvas's object.
    EXPECT_NE(&snapshot->wallpaperObject(0), canvas->ObjectAt(0)); // a copy
    EXPECT_EQ(snapshot->wallpaperObject(0).basicInfo().width(), 40);
}

TEST(CanvasSnapshot, AnEmptyCanvasGivesAnEmptyDescription) {
    TDesignCanvas canvas;
    // Removes any thumbnail left by an earlier test. With no background the snapshot names no
    // thumbnail or icon, and its paths stay empty.
    QFile::remove(WorkFolder() + "thumbnail.png");
    const auto snapshot = canvas.TakeDesignSnapshot();
    EXPECT_TRUE(snapshot->background().isEmpty());
    EXPECT_EQ(snapshot->objectCount(), 0);
    EXPECT_TRUE(snapshot->thumbnail().isEmpty());
    EXPECT_TRUE(snapshot->icon().isEmpty());
}

TEST_F(CanvasTest, ScreenshotSavesFiveTwelveSquareAndSaysSo) {
    TScriptedDialogsGuard dialogs;
    const QString file = TestEnv::sandbox() + "shot.png";
    QFile::remove(file);
    // The remembered screenshot file decides which folder the save dialog opens in. The test
    // checks this in the recorded request.
    user->SetscreenshotFile(TestEnv::sandbox() + "shots/old.png");
    dialogs->files.enqueue(file);
    canvas->ScreenshotCommand();
    EXPECT_EQ(QImage(file).size(), QSize(512, 512));
    EXPECT_EQ(user->screenshotFile(), file);
    // The save dialog is asked for the folder of the old screenshot file, with png as the default
    // suffix. After a successful save the new path is remembered.
    const TFileRequest request = dialogs->callsOf("SaveFile").at(0).request;
    EXPECT_EQ(request.folder, TestEnv::sandbox() + "shots");
    EXPECT_EQ(request.defaultSuffix, "png");
    EXPECT_EQ(dialogs->textsOf("Information"), QStringList{FormatMsg(107, file)});

    // Saving into a folder that does not exist gives message 108 with the path, in place of 107.
    const QString blocked = TestEnv::sandbox() + "no/such/folder/shot.png";
    dialogs->files.enqueue(blocked);
    canvas->ScreenshotCommand();
    EXPECT_EQ(dialogs->textsOf("Information").last(), FormatMsg(108, blocked));

    // An empty answer from the dialog means it was cancelled. No third message is shown.
    dialogs->files.enqueue(QString()); // cancelled: nothing more is said
    canvas->ScreenshotCommand();
    EXPECT_EQ(dialogs->textsOf("Information").size(), 2);
}

TEST_F(CanvasTest, SetBackgroundLoadsTheChosenPictureAndRefreshesEvenWhenCancelled) {
    TScriptedDialogsGuard dialogs;
    QSignalSpy refresh(canvas.get(), &TDesignCanvas::CommandStatesChanged);
    const QString file = MakeBackground(123, 45, "chosen.png");
    Add(5, 6, 7, 8);
    const int stepsBefore = Steps();
    dialogs->files.enqueue(file);
    // Choosing a picture changes the file, the size and the user setting, leaves the objects in
    // place, and adds one undo step.
    canvas->SetBackgroundCommand();
    EXPECT_EQ(canvas->BackgroundFile(), file);
    EXPECT_EQ(canvas->BackgroundSize(), QSize(123, 45));
    EXPECT_EQ(user->backgroundFile(), file);
    EXPECT_EQ(canvas->ObjectCount(), 1); // objects stay where they are
    EXPECT_EQ(Steps() - stepsBefore, 1);

    // A cancelled choice changes nothing and adds no undo step, but still sends one refresh
    // request.
    const qsizetype refreshes = refresh.count();
    dialogs->files.enqueue(QString());
    canvas->SetBackgroundCommand();
    EXPECT_EQ(canvas->BackgroundFile(), file);
    EXPECT_EQ(refresh.count(), refreshes + 1);
    EXPECT_EQ(Steps() - stepsBefore, 1);
}
