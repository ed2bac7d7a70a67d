// The phone's GIF decoder, run on the JVM, must give exactly the frames that the desktop extracts
// from the same file: same count, same size, same ARGB value in every pixel.

#include "core/uFolders.h"
#include "model/uGifDecoder.h"
#include "model/uGifFrames.h"
#include "support/GifWriter.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

namespace {

using GifWriter::TFrame;

constexpr int kNoBound = 1 << 24;

struct TCase {
    QString name;
    QByteArray gif;
    int maxPixels = kNoBound;
    bool refused = false; // the phone must refuse the file although the desktop reads it
};

QList<QRgb> palette(int colours, int seed) {
    QList<QRgb> result;
    for (int i = 0; i < colours; ++i)
        result.append(qRgb((i * 67 + seed) & 0xFF, (i * 29 + seed * 5) & 0xFF, (i * 113) & 0xFF));
    return result;
}

// Diagonal stripes of the given colours; with a transparent index, every third stripe is
// transparent so that what lies below shows through.
TFrame stripes(const QRect& rect, int colours, int disposal, int transparent = -1) {
    TFrame frame;
    frame.rect = rect;
    frame.disposal = disposal;
    frame.transparentIndex = transparent;
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x) {
            const int stripe = (x + 2 * y) / 3;
            frame.indices.push_back(transparent >= 0 && stripe % 3 == 0 ? uchar(transparent)
                                                                        : uchar(stripe % colours));
        }
    return frame;
}

// Every kind of frame: partial frames in every disposal (0 to 3, and undefined ones) with and
// without transparency, a local palette, interlacing (with heights that end inside each pass),
// a noise frame of 256 colours that fills the string table and keeps coding with it, and frames
// reaching past the screen.
QByteArray animation(bool transparentStart) {
    std::vector<TFrame> frames;
    frames.push_back(transparentStart ? stripes({0, 0, 64, 40}, 8, 3, 5)
                                      : stripes({0, 0, 64, 40}, 8, 1));
    frames.push_back(stripes({4, 4, 20, 14}, 8, 2, 0));
    TFrame local = stripes({30, 10, 25, 27}, 16, 3, 3);
    local.localPalette = palette(16, 77);
    frames.push_back(local);
    // Disposals 6 and 7 are not defined: they keep the frame, as 0 and 1 do.
    for (const auto& [height, disposal] : {std::pair{48, 0}, {7, 6}, {3, 7}}) {
        TFrame interlaced = stripes({height, 0, 40, height}, 8, disposal, 6);
        interlaced.interlaced = true;
        frames.push_back(interlaced);
    }
    TFrame noise;
    noise.rect = {0, 0, 100, 60};
    noise.disposal = 1;
    noise.localPalette = palette(256, 3);
    noise.deferredClear = true;
    quint32 random = 12345;
    for (int i = 0; i < 100 * 60; ++i) {
        random = random * 1103515245u + 12345u;
        noise.indices.push_back(uchar(random >> 24));
    }
    frames.push_back(noise);
    frames.push_back(stripes({50, 30, 30, 30}, 8, 2, 1));
    frames.push_back(stripes({10, 20, 12, 12}, 8, 0, 2));
    frames.push_back(stripes({40, 2, 20, 20}, 8, 1));
    return GifWriter::encode(64, 48, palette(8, 40), frames);
}

// A picture block whose LZW data is written code by code, each {code, width in bits}, so that
// streams no encoder makes can be tried.
QByteArray rawPicture(const QRect& rect, int minCodeSize,
                      const std::vector<std::pair<int, int>>& codes, int transparent = -1) {
    QByteArray out("\x21\xF9\x04", 3);
    out.append(char((1 << 2) | (transparent >= 0 ? 1 : 0)));
    GifWriter::detail::putWord(&out, 10);
    out.append(char(std::max(transparent, 0)));
    out.append('\0');
    out.append('\x2C');
    GifWriter::detail::putWord(&out, rect.left());
    GifWriter::detail::putWord(&out, rect.top());
    GifWriter::detail::putWord(&out, rect.width());
    GifWriter::detail::putWord(&out, rect.height());
    out.append('\0');
    out.append(char(minCodeSize));
    GifWriter::detail::TBitWriter bits;
    for (const auto& [code, width] : codes)
        bits.put(code, width);
    const std::vector<uchar> data = bits.finish();
    out.append(char(data.size()));
    out.append(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
    out.append('\0');
    return out;
}

// Code streams at the edges of LZW: 9-bit literals whose low byte is the index (one of them
// transparent, one beyond the palette), a code beyond the table that ends a picture early, a
// code size no decoder accepts, and data that stops without an end code.
QByteArray oddCodeStreams() {
    QByteArray gif = GifWriter::encode(8, 4, palette(4, 9), {});
    gif.chop(1); // the trailer
    std::vector<std::pair<int, int>> literals{{512, 10}};
    for (const int code : {0x101, 0x102, 0x1FF, 0x103, 0x100, 0x101, 0x1F0, 0x102, 0x103, 0x100,
                           0x101, 0x102, 0x103, 0x1FE, 0x101, 0x100})
        literals.push_back({code, 10});
    literals.push_back({513, 10});
    gif += rawPicture({0, 0, 4, 4}, 9, literals, 2);
    gif += rawPicture({4, 0, 4, 4}, 2, {{4, 3}, {1, 3}, {7, 3}, {2, 3}});
    gif += rawPicture({0, 0, 8, 4}, 12, {{0x003, 12}, {0x002, 12}});
    gif += rawPicture({2, 1, 6, 3}, 2, {{4, 3}, {3, 3}, {1, 3}, {2, 3}});
    gif.append('\x3B');
    return gif;
}

QByteArray withScreen(QByteArray gif, int width, int height, int backgroundIndex) {
    gif[6] = char(width & 0xFF);
    gif[7] = char(width >> 8);
    gif[8] = char(height & 0xFF);
    gif[9] = char(height >> 8);
    gif[11] = char(backgroundIndex);
    return gif;
}

// The same file with its global palette taken out: frames with a local palette keep their
// colours, a frame without one has no colours at all.
QByteArray withoutGlobalPalette(QByteArray gif) {
    const int entries = 2 << (uchar(gif[10]) & 7);
    gif[10] = char(uchar(gif[10]) & 0x70);
    return gif.remove(13, 3 * entries);
}

QByteArray localPalettesOnly() {
    std::vector<TFrame> frames;
    for (const int seed : {1, 2}) {
        TFrame frame = stripes({seed * 3, seed, 12, 9}, 16, seed == 1 ? 2 : 1);
        frame.localPalette = palette(16, seed * 50);
        frames.push_back(frame);
    }
    frames.push_back(stripes({0, 5, 10, 6}, 4, 1, 3));
    return withoutGlobalPalette(GifWriter::encode(20, 14, palette(4, 0), frames));
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An animation from ImageMagick's encoder: a picture of 256 colours per frame drifting.
QByteArray imageMagickAnimation() {
    const QString gifFile = TestEnv::sandbox() + "drift.gif";
    QStringList arguments{"-seed", "7", "-size", "60x40", "plasma:fractal", "-delay", "4"};
    for (int i = 0; i < 4; ++i)
        arguments += {"(", "+clone", "-roll", "+5+3", ")"};
    arguments += {"-layers", "Optimize", gifFile};
    QProcess::execute("convert", arguments);
    return readFile(gifFile);
}

// Writes each case's GIF, extracts its frames with the desktop code and lists them for the
// Java check; returns the list file.
QString writeCaseList(const std::vector<TCase>& cases) {
    const QString folder = TestEnv::sandbox() + "playergif/";
    QDir().mkpath(folder);
    QByteArray list;
    for (const TCase& c : cases) {
        const QString gifFile = folder + c.name + ".gif";
        QFile file(gifFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(c.gif) != c.gif.size())
            ADD_FAILURE() << "cannot write " << gifFile.toStdString();
        file.close();
        QStringList fields{c.name, gifFile, QString::number(c.maxPixels)};
        if (!c.refused)
            fields += extractGifFrames(gifFile);
        list += fields.join('\t').toUtf8() + '\n';
    }
    const QString listFile = folder + "cases.txt";
    QFile file(listFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size())
        ADD_FAILURE() << "cannot write " << listFile.toStdString();
    return listFile;
}

// Runs the phone's decoder on every case and expects each to pass.
void expectPhoneMatchesDesktop(const std::vector<TCase>& cases) {
    QProcess java;
    java.setProcessChannelMode(QProcess::MergedChannels);
    java.start(LUMIVANE_JAVA,
               {"-cp", LUMIVANE_PLAYERGIF_CLASSPATH, "GifDecoderCheck", writeCaseList(cases)});
    ASSERT_TRUE(java.waitForFinished(120000));
    const QString output = QString::fromUtf8(java.readAll());
    for (const TCase& c : cases)
        EXPECT_TRUE(output.contains(QStringLiteral("PASS %1\n").arg(c.name)))
            << c.name.toStdString() << "\n"
            << output.toStdString();
    EXPECT_EQ(java.exitCode(), 0) << output.toStdString();
}

TEST(PlayerGif, FramesEqualTheDesktopsExtractedFrames) {
    const std::vector<TCase> cases{
        {"opaque_start", animation(false)},
        {"transparent_start", animation(true)},
        // Outside the first frame: the last palette entry stands in for an index beyond it.
        {"background_beyond_palette", withScreen(animation(false), 70, 52, 200)},
        // A zero screen takes the first frame's right and bottom edges.
        {"zero_screen", withScreen(animation(false), 0, 0, 0)},
        {"odd_code_streams", oddCodeStreams()},
        {"local_palettes_only", localPalettesOnly()},
        {"demo_twinkle", readFile(ProgramFolder() + "demo/twinkle.gif")},
        {"imagemagick_drift", imageMagickAnimation()},
    };
    for (const TCase& c : cases)
        ASSERT_GT(TGifDecoder(c.gif).frameCount(), 0) << c.name.toStdString();
    expectPhoneMatchesDesktop(cases);
}

TEST(PlayerGif, BrokenTruncatedAndOversizedFilesAsTheDesktopReadsThem) {
    const QByteArray gif = animation(true);
    QByteArray otherVersion = gif;
    otherVersion[3] = '7'; // "GIF79a"
    // A picture of more than 2^26 pixels ends the animation; the frames before it stay.
    QByteArray hugePicture =
        GifWriter::encode(64, 48, palette(8, 40), {stripes({0, 0, 64, 48}, 8, 1)});
    hugePicture.chop(1);
    hugePicture += rawPicture({0, 0, 65535, 1025}, 2, {{4, 3}, {1, 3}, {5, 3}});
    GifWriter::detail::putFrame(&hugePicture, stripes({8, 8, 20, 20}, 8, 1), 2);
    hugePicture.append('\x3B');
    std::vector<TCase> cases{
        {"other_version", otherVersion},
        {"huge_picture", hugePicture},
        {"header_only", gif.left(13)},
        {"at_most_the_screen", gif, 64 * 48},
        {"one_pixel_over", gif, 64 * 48 - 1, true},
    };
    // Cuts inside the palette, inside the first picture, inside later ones and before the trailer.
    for (const qsizetype length : {qsizetype(30), qsizetype(400), gif.size() / 3,
                                   gif.size() * 2 / 3, gif.size() - 40, gif.size() - 1})
        cases.push_back({QStringLiteral("cut_%1").arg(length), gif.left(length)});
    expectPhoneMatchesDesktop(cases);
}

// Damaged copies of the fixtures, each with a few bytes changed or cut out at random places
// (always the same ones): the phone keeps exactly the frames the desktop keeps.
TEST(PlayerGif, DamagedFilesAsTheDesktopReadsThem) {
    const QByteArray seeds[] = {animation(true), oddCodeStreams(), localPalettesOnly(),
                                readFile(ProgramFolder() + "demo/twinkle.gif")};
    quint32 random = 99;
    const auto next = [&random] {
        random = random * 1664525u + 1013904223u;
        return int(random >> 8);
    };
    std::vector<TCase> cases;
    for (int i = 0; i < 200; ++i) {
        QByteArray gif = seeds[i % std::size(seeds)];
        for (int changes = 1 + next() % 6; changes > 0; --changes) {
            const int pos = next() % int(gif.size());
            switch (next() % 3) {
            case 0:
                gif[pos] = char(next());
                break;
            case 1:
                gif[pos] = char(gif[pos] ^ (1 << (next() % 8)));
                break;
            default:
                gif.remove(pos, 1 + next() % 4);
            }
        }
        cases.push_back({QStringLiteral("damaged_%1").arg(i), gif});
    }
    expectPhoneMatchesDesktop(cases);
}

} // namespace
