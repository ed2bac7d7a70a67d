/*
 * Tests that turn GIF files into one PNG per frame: GIFs built with the test GifWriter are
 * extracted and each frame is compared with what ImageMagick's convert -coalesce makes of the same
 * file, or with TGifDecoder's own canvas. Helpers build palettes and index patterns, write files
 * into the sandbox and compare pictures by what a viewer would see. Further tests cover truncated
 * and unreadable files, the per-GIF output folder under the shared extraction root, replacing an
 * earlier extraction, progress with cancel, and refusing files that declare too large a picture or
 * too many frames before earlier frames are removed.
 */
#include "model/uGifFrames.h"

#include "core/AppUtils.h"
#include "core/uFolders.h"
#include "model/uGifDecoder.h"
#include "support/GifWriter.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using GifWriter::TFrame;

// A fixed palette of colours entries; seed shifts red and green so two seeds give different
// colours, for example entry 0 with seed 9 is qRgb(9, 27, 0).
QList<QRgb> rampPalette(int colours, int seed) {
    QList<QRgb> palette;
    for (int i = 0; i < colours; ++i)
        palette.append(qRgb((i * 37 + seed) & 0xFF, (i * 91 + seed * 3) & 0xFF, (i * 53) & 0xFF));
    return palette;
}

// A frame whose pixels follow a pattern of the given colours; every fourth pixel of a
// transparent frame is the transparent index.
TFrame patternFrame(const QRect& rect, int colours, int transparent = -1, int disposal = 1) {
    // Transparent -1 means no transparent index; the default disposal is 1.
    TFrame frame;
    frame.rect = rect;
    frame.transparentIndex = transparent;
    frame.disposal = disposal;
    // One index per pixel of rect, row by row; the rect's left edge is part of the index, so equal
    // frames at different places still differ.
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x)
            frame.indices.push_back(transparent >= 0 && (x + y) % 4 == 0
                                        ? uchar(transparent)
                                        : uchar((x / 3 + y * 2 + rect.left()) % colours));
    return frame;
}

TFrame noiseFrame(const QRect& rect, int colours) {
    TFrame frame;
    frame.rect = rect;
    frame.disposal = 1;
    // Fixed seed 7, so the noise is the same on every run and a failure repeats.
    QRandomGenerator random(7);
    for (int i = 0; i < rect.width() * rect.height(); ++i)
        frame.indices.push_back(uchar(random.bounded(colours)));
    return frame;
}

// Frames that exercise every way a frame changes the screen: a first frame short of the
// screen (opaque, or transparent and restored), transparency, each disposal, a local palette,
// interlacing, a noise frame that keeps coding with a full string table, and frames that reach
// past the screen.
QByteArray animationFixture(bool transparentStart = false) {
    // Ten frames on a 120 by 90 screen; the first is 120 by 80, short of the screen height, and
    // when transparent uses disposal 3.
    std::vector<TFrame> frames;
    frames.push_back(transparentStart ? patternFrame({0, 0, 120, 80}, 8, 6, 3)
                                      : patternFrame({0, 0, 120, 80}, 8));
    frames.push_back(patternFrame({5, 5, 30, 20}, 8, 0, 2));
    TFrame local = patternFrame({60, 30, 40, 35}, 16, 3, 3);
    local.localPalette = rampPalette(16, 101);
    frames.push_back(local);
    TFrame interlaced = patternFrame({0, 0, 120, 90}, 8, 5, 0);
    interlaced.interlaced = true;
    frames.push_back(interlaced);
    frames.push_back(patternFrame({10, 40, 50, 50}, 8, 1, 2));
    // Frame 5, a full-screen frame of 256 random indices with its own 256-entry palette.
    TFrame noise = noiseFrame({0, 0, 120, 90}, 256);
    noise.localPalette = rampPalette(256, 17);
    noise.deferredClear = true;
    frames.push_back(noise);
    frames.push_back(patternFrame({70, 5, 45, 30}, 8, 2, 3));
    frames.push_back(patternFrame({20, 20, 20, 20}, 8, 4, 1));
    // This frame reaches past the screen: x runs to 140 of 120 and y to 110 of 90.
    frames.push_back(patternFrame({100, 70, 40, 40}, 8, 4, 2));
    // The last frame is opaque and ends exactly at the screen's corner, at 120 by 90.
    frames.push_back(patternFrame({90, 60, 30, 30}, 8, -1, 1));
    return GifWriter::encode(120, 90, rampPalette(8, 50), frames);
}

// Creates the parent folders, writes the bytes, and records a failure without stopping the test
// when opening fails or the write falls short; returns path so calls can nest.
QString writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

QString fixturePath(const QString& name) {
    return TestEnv::sandbox() + "fixtures/" + name;
}

// Pixels a viewer shows alike: equal colours, or both fully transparent.
bool sameVisible(QImage a, QImage b) {
    // Both are converted first so that palette and 32-bit pictures compare; a pixel that differs
    // only while both sides are fully transparent counts as equal, since its colour is not seen.
    a = a.convertToFormat(QImage::Format_ARGB32);
    b = b.convertToFormat(QImage::Format_ARGB32);
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (p != q && (qAlpha(p) != 0 || qAlpha(q) != 0))
                return false;
        }
    return true;
}

// Runs convert with -coalesce into f0.png, f1.png and so on, then loads them in order until a
// number is missing; failing to finish within 60 seconds or a nonzero exit code gives an empty
// list, which the callers' size assertions then report.
QList<QImage> coalescedByImageMagick(const QString& gifFile) {
    const QString folder = TestEnv::sandbox() + "coalesced/";
    // The folder is emptied first so frames of an earlier run are not read as this one's.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QProcess convert;
    convert.start("convert", {gifFile, "-coalesce", folder + "f%d.png"});
    if (!convert.waitForFinished(60000) || convert.exitCode() != 0)
        return {};
    QList<QImage> frames;
    for (int i = 0; QFile::exists(folder + QString("f%1.png").arg(i)); ++i)
        frames.append(QImage(folder + QString("f%1.png").arg(i)));
    return frames;
}

// Files and folders inside, without . and .., sorted by name; used to see what an extraction left
// behind.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(GifFrames, OneFrameGivesFileWithSuffixZero) {
    const QByteArray gif =
        GifWriter::encode(16, 8, rampPalette(4, 0), {patternFrame({0, 0, 16, 8}, 4)});
    const QString gifFile = writeFile(fixturePath("single.gif"), gif);

    EXPECT_EQ(GifFrameCount(gifFile), 1);
    const QStringList frames = extractGifFrames(gifFile);

    // Frames go to a folder named after the GIF under gifExtract in the user data folder, each
    // file named by the base name plus a frame number from 0.
    const QString folder = userDataPath() + "gifExtract/single/";
    EXPECT_EQ(gifExtractPath(gifFile), folder);
    ASSERT_EQ(frames, QStringList{folder + "single0.png"});
    const QImage picture(frames[0]);
    EXPECT_EQ(picture.size(), QSize(16, 8));
    // Pixel (3, 0) has index (3 / 3 + 0 * 2 + 0) % 4 = 1, so it must show palette entry 1.
    EXPECT_EQ(picture.pixel(3, 0), rampPalette(4, 0)[1]);
}

TEST(GifFrames, FramesMatchImageMagickCoalesce) {
    // Run twice: with an opaque first frame, and with a transparent first frame that uses disposal
    // 3.
    for (const bool transparentStart : {false, true}) {
        SCOPED_TRACE(transparentStart ? "transparent start" : "opaque start");
        const QString gifFile =
            writeFile(fixturePath("walk.gif"), animationFixture(transparentStart));
        const QList<QImage> expected = coalescedByImageMagick(gifFile);
        // ImageMagick must give ten coalesced frames, one per written frame; without a working
        // convert the test stops here.
        ASSERT_EQ(expected.size(), 10);

        EXPECT_EQ(GifFrameCount(gifFile), 10);
        const QStringList frames = extractGifFrames(gifFile);
        ASSERT_EQ(frames.size(), 10);
        for (int i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i], gifExtractPath(gifFile) + QString("walk%1.png").arg(i));
            EXPECT_TRUE(sameVisible(QImage(frames[i]), expected[i])) << "frame " << i;
        }
        // Few colours are written as a palette picture; the noise frame's extra colours cannot be.
        EXPECT_EQ(QImage(frames[0]).format(), QImage::Format_Indexed8);
        // Index 6 shows the kept full-screen noise of frame 5 with frame 6's global colours drawn
        // over it.
        EXPECT_NE(QImage(frames[6]).format(), QImage::Format_Indexed8);
    }
}

// An animation written by ImageMagick's own encoder, optimised into partial frames: a ball
// moving over stripes on a transparent ground.
QString imageMagickAnimation() {
    // fixturePath("") is the fixtures folder itself, needed before convert's input pictures are
    // saved there.
    QDir().mkpath(fixturePath(""));
    // Six 48 by 32 pictures share the stripes and lower band on a transparent ground, with a 10 by
    // 10 ball moved 6 pixels right per picture; -layers Optimize then stores partial frames.
    QStringList arguments{"-delay", "10", "-dispose", "None"};
    for (int i = 0; i < 6; ++i) {
        QImage picture(48, 32, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x)
                if ((x / 4 + y / 4) % 3 == 0 || y > 20)
                    picture.setPixel(x, y, qRgb(20 * (x % 5), 200, y * 7));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                picture.setPixel(4 + i * 6 + x, 6 + y, qRgb(230, 40 * i, 30));
        const QString frame = fixturePath(QString("im%1.png").arg(i));
        picture.save(frame);
        arguments << frame;
    }
    const QString gifFile = fixturePath("ball.gif");
    arguments << "-layers"
              << "Optimize" << gifFile;
    // The exit code is not checked here; a failed run shows up as a wrong frame count from the
    // coalesce step.
    QProcess::execute("convert", arguments);
    return gifFile;
}

TEST(GifFrames, FramesOfImageMagicksEncoderMatchItsCoalesce) {
    const QString gifFile = imageMagickAnimation();
    const QList<QImage> expected = coalescedByImageMagick(gifFile);
    ASSERT_EQ(expected.size(), 6);

    const QStringList frames = extractGifFrames(gifFile);
    ASSERT_EQ(frames.size(), 6);
    for (int i = 0; i < frames.size(); ++i)
        EXPECT_TRUE(sameVisible(QImage(frames[i]), expected[i])) << "frame " << i;
}

TEST(GifFrames, TruncatedFileYieldsTheCompleteFrames) {
    const QByteArray gif = animationFixture();
    std::vector<QImage> full;
    // The complete decode gives the ten reference canvases, one after each readNextFrame.
    TGifDecoder whole(gif);
    while (whole.readNextFrame())
        full.push_back(whole.canvas());
    ASSERT_EQ(full.size(), 10u);

    int previousCount = 0;
    // Prefix lengths step by 1 below 900 bytes and by 37 after, so 899 is followed by 900, 937 and
    // so on.
    for (qsizetype length = 0; length <= gif.size(); length += length < 900 ? 1 : 37) {
        const QByteArray part = gif.left(length);
        TGifDecoder decoder(part);
        const int count = decoder.frameCount();
        // The count may not fall as the prefix grows, and exactly count frames must be readable,
        // each equal to the full decode's canvas at the same position.
        EXPECT_GE(count, previousCount) << "length " << length;
        previousCount = count;
        int read = 0;
        for (; decoder.readNextFrame(); ++read)
            ASSERT_TRUE(decoder.canvas() == full[size_t(read)]) << "length " << length;
        EXPECT_EQ(read, count) << "length " << length;
    }

    // Cutting at two thirds must keep some but not all ten frames; extraction then writes just
    // those, the last matching the full decode at the same index.
    const qsizetype cut = gif.size() * 2 / 3;
    const QString gifFile = writeFile(fixturePath("cut.gif"), gif.left(cut));
    const int count = TGifDecoder(gif.left(cut)).frameCount();
    ASSERT_GT(count, 0);
    ASSERT_LT(count, 10);
    const QStringList frames = extractGifFrames(gifFile);
    ASSERT_EQ(frames.size(), count);
    EXPECT_TRUE(sameVisible(QImage(frames.last()), full[size_t(count - 1)]));
}

TEST(GifFrames, UnreadableFileGivesEmptyListAndEmptyFolder) {
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"text.gif", "this is no picture"},
        {"header.gif", QByteArray("GIF89a\x10\x00\x10\x00\x00\x00\x00", 13)},
        {"missing.gif", {}},
    };
    // Each case first plants stale.png in the folder the GIF would use; an unreadable GIF must
    // leave that folder in place but empty.
    for (const auto& c : cases) {
        const QString gifFile = fixturePath(c.name);
        // The missing.gif case never writes its file.
        if (!c.content.isEmpty())
            writeFile(gifFile, c.content);
        const QString folder = gifExtractPath(gifFile);
        writeFile(folder + "stale.png", "old");

        EXPECT_EQ(GifFrameCount(gifFile), 0) << c.name;
        EXPECT_TRUE(extractGifFrames(gifFile).isEmpty()) << c.name;
        EXPECT_TRUE(QFileInfo(folder).isDir()) << c.name;
        EXPECT_TRUE(filesIn(folder).isEmpty()) << c.name;
    }
}

TEST(GifFrames, FolderThatCannotBeWrittenGivesEmptyList) {
    const QByteArray gif =
        GifWriter::encode(8, 8, rampPalette(4, 0), {patternFrame({0, 0, 8, 8}, 4)});
    const QString gifFile = writeFile(fixturePath("blocked.gif"), gif);
    // A plain file is written where the output folder belongs, so the folder cannot be made and
    // extraction returns nothing.
    writeFile(ExcludeBackslash(gifExtractPath(gifFile)), "a file where the folder belongs");

    EXPECT_TRUE(extractGifFrames(gifFile).isEmpty());
}

TEST(GifFrames, OnlyTheLastExtensionIsRemovedFromTheName) {
    const QByteArray gif = GifWriter::encode(
        8, 8, rampPalette(4, 0), {patternFrame({0, 0, 8, 8}, 4), patternFrame({2, 2, 4, 4}, 4)});
    // Only .gif is removed from a.b.gif: folder a.b, frames a.b0.png and a.b1.png.
    const QString gifFile = writeFile(fixturePath("a.b.gif"), gif);

    const QString folder = gifExtractRoot() + "a.b/";
    EXPECT_EQ(extractGifFrames(gifFile), QStringList({folder + "a.b0.png", folder + "a.b1.png"}));
    EXPECT_EQ(filesIn(folder), QStringList({"a.b0.png", "a.b1.png"}));
}

TEST(GifFrames, SecondExtractionReplacesTheFirstOnesFiles) {
    // Two different GIFs, both named walk.gif, share one output folder; the second's three frames
    // must replace all twelve of the first and the leftover folder.
    std::vector<TFrame> frames;
    for (int i = 0; i < 12; ++i)
        frames.push_back(patternFrame({i, i, 10, 10}, 8));
    const QString first = writeFile(fixturePath("one/walk.gif"),
                                    GifWriter::encode(24, 24, rampPalette(8, 0), frames));
    frames.resize(3);
    const QString second = writeFile(fixturePath("two/walk.gif"),
                                     GifWriter::encode(24, 24, rampPalette(8, 9), frames));

    ASSERT_EQ(extractGifFrames(first).size(), 12);
    const QString folder = gifExtractPath(first);
    QDir().mkpath(folder + "leftover/");
    const QStringList frameFiles = extractGifFrames(second);

    EXPECT_EQ(filesIn(folder), QStringList({"walk0.png", "walk1.png", "walk2.png"}));
    // Pixel (0, 0) of the first frame has index 0 and must come from the second palette, seed 9,
    // which shows the files were rewritten.
    EXPECT_EQ(QImage(frameFiles[0]).pixel(0, 0), rampPalette(8, 9)[0]);
}

TEST(GifFrames, ProgressReportsEachFrameAndCanCancel) {
    std::vector<TFrame> frames;
    for (int i = 0; i < 30; ++i)
        frames.push_back(patternFrame({i, 0, 20, 20}, 8));
    const QString gifFile =
        writeFile(fixturePath("run.gif"), GifWriter::encode(50, 20, rampPalette(8, 0), frames));

    QList<int> reported;
    // The callback receives frames done and the total after each frame; returning true goes on.
    const QStringList all = extractGifFrames(gifFile, [&](int done, int total) {
        EXPECT_EQ(total, 30);
        reported.append(done);
        return true;
    });
    EXPECT_EQ(all.size(), 30);
    ASSERT_EQ(reported.size(), 30);
    EXPECT_EQ(reported.first(), 1);
    EXPECT_EQ(reported.last(), 30);

    // Returning false once done reaches 2 stops extraction; the frames kept must be the start of
    // the full run and the only files left in the folder.
    const QStringList some = extractGifFrames(gifFile, [](int done, int) { return done < 2; });
    ASSERT_GE(some.size(), 2);
    ASSERT_LT(some.size(), 30);
    EXPECT_EQ(some, all.mid(0, some.size()));
    EXPECT_EQ(filesIn(gifExtractPath(gifFile)).size(), some.size());
}

TEST(GifFrames, NamelessFileLeavesTheSharedFolderAlone) {
    const QString other = gifExtractRoot() + "other/other0.png";
    writeFile(other, "frame");
    // An empty path and a file named only .gif must give no frames, and a neighbour's frames in
    // the shared root must survive.
    for (const QString& gifFile : {QString(), fixturePath(".gif")}) {
        EXPECT_TRUE(extractGifFrames(gifFile).isEmpty());
        EXPECT_TRUE(QFile::exists(other));
    }
}

// GIFs named "...gif" and "..gif" once made the folder ".." or "." of the shared one, and
// extraction emptied it; a link in a GIF's folder's place once led the frames elsewhere.
TEST(GifFrames, ExtractionNeverLeavesTheGifsOwnFolder) {
    const QByteArray gif = GifWriter::encode(
        8, 8, rampPalette(4, 0), {patternFrame({0, 0, 8, 8}, 4), patternFrame({2, 2, 4, 4}, 4)});
    const QString userFile = writeFile(userDataPath() + "UserConfig.xml", "settings");
    const QString otherFrame = writeFile(gifExtractRoot() + "other/other0.png", "frame");
    const QString outside = writeFile(TestEnv::sandbox() + "elsewhere/keep.png", "kept");
    QDir().mkpath(gifExtractRoot());
    // A symbolic link named linked in the root points to the outside folder, which is where
    // linked.gif's frames would land if the link were followed.
    ASSERT_TRUE(QFile::link(QFileInfo(outside).path(), gifExtractRoot() + "linked"));

    for (const char* name : {"...gif", "..gif", "linked.gif"}) {
        SCOPED_TRACE(name);
        const QString gifFile = writeFile(fixturePath(name), gif);
        const QStringList frames = extractGifFrames(gifFile);
        ASSERT_EQ(frames.size(), 2);
        for (const QString& frame : frames) {
            EXPECT_TRUE(frame.startsWith(gifExtractPath(gifFile)));
            // After resolving links, each frame must lie directly in a folder of the real root
            // that has the GIF's output folder name.
            EXPECT_EQ(QFileInfo(frame).canonicalPath() + "/",
                      QFileInfo(gifExtractRoot()).canonicalFilePath() + "/" +
                          QDir(gifExtractPath(gifFile)).dirName() + "/");
        }
        EXPECT_TRUE(QFile::exists(userFile));
        EXPECT_TRUE(QFile::exists(otherFrame));
        EXPECT_TRUE(QFile::exists(outside));
        // The outside folder still holds only keep.png, so no frame was written through the link.
        EXPECT_EQ(QDir(QFileInfo(outside).path()).entryList(QDir::Files), QStringList{"keep.png"});
    }
}

// Small files that declare a huge picture or a huge number of frames are refused before
// anything is written or removed.
TEST(GifFrames, OversizedGifsAreRefusedWithAMessage) {
    // One 1 by 1 dot per frame keeps the files small whatever screen size or frame count they
    // declare.
    const auto dots = [](int count) {
        std::vector<TFrame> frames;
        for (int i = 0; i < count; ++i)
            frames.push_back(patternFrame({i % 8, 0, 1, 1}, 4));
        return frames;
    };
    const struct {
        const char* name;
        int width, height, frames;
        const char* reason;
    } cases[] = {
        {"screen.gif", 16383, 4096, 4, "million pixels"},
        {"many.gif", 8, 8, kMaxGifFrames + 1, "frames, more than"},
        {"total.gif", 4096, 4096, 130, "too many"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString gifFile =
            writeFile(fixturePath(c.name),
                      GifWriter::encode(c.width, c.height, rampPalette(4, 0), dots(c.frames)));
        const QString stale = writeFile(gifExtractPath(gifFile) + "stale.png", "earlier frame");
        const TGifExtraction extraction = ExtractGifFramesReporting(gifFile);
        EXPECT_TRUE(extraction.frames.isEmpty());
        EXPECT_TRUE(extraction.error.contains("too large")) << extraction.error.toStdString();
        EXPECT_TRUE(extraction.error.contains(c.reason)) << extraction.error.toStdString();
        // stale.png surviving shows nothing was removed before the refusal.
        EXPECT_TRUE(QFile::exists(stale));
    }
}

} // namespace
