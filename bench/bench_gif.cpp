// Extracting the frames of a long animation: 600 frames of 640 x 420, each after the first
// updating only a moving part of the picture. ImageMagick's coalescing runs beside it for scale.

#include "core/uFolders.h"
#include "model/uGifFrames.h"
#include "support/GifWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The backdrop frame fills this whole 640 x 420 area. Every later frame covers only a kSprite
// square somewhere inside it.
constexpr int kWidth = 640;
constexpr int kHeight = 420;
constexpr int kFrames = 600;
// Side of the square sprite frame, which is also the ball's diameter. Its position runs from 0 to
// kWidth - kSprite = 480 across and from 0 to kHeight - kSprite = 260 down, so it never leaves the
// picture.
constexpr int kSprite = 160;
// Pixels outside the ball get this index. Every picture index is taken % 250, so drawn pixels
// never collide with it.
constexpr uchar kTransparent = 255;

QString gifPath;

// All 256 entries are filled so that any byte index, 255 included, has a colour. For example, i =
// 40 gives qRgb(40, (280 & 0xFF) = 24, 215).
QList<QRgb> palette() {
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours.append(qRgb(i, (i * 7) & 0xFF, 255 - i));
    return colours;
}

// A backdrop of soft bands with a sprinkle of dither, as pictures converted to GIF look.
GifWriter::TFrame backdrop(QRandomGenerator* random) {
    GifWriter::TFrame frame;
    frame.rect = QRect(0, 0, kWidth, kHeight);
    // GIF disposal 1 leaves the frame's pixels in place, so later frames draw over this backdrop.
    frame.disposal = 1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Bands change every 8 columns and every 6 rows, plus a slow diagonal term. For
            // example, x = 80, y = 60 gives 10 + 10 + (4800 >> 12 = 1) = 21.
            int index = (x / 8 + y / 6 + ((x * y) >> 12)) % 250;
            // About one pixel in eight moves to the next index as dither, still wrapping below
            // 250.
            if (random->bounded(8) == 0)
                index = (index + 1) % 250;
            // Indices are pushed row by row, 640 * 420 = 268,800 of them, matching frame.rect.
            frame.indices.push_back(uchar(index));
        }
    return frame;
}

// A ball moving over the backdrop; outside the ball the frame is transparent.
GifWriter::TFrame sprite(int n) {
    GifWriter::TFrame frame;
    // The ball swings on a sine across and a cosine down, at different rates, so its path does not
    // repeat quickly. At n = 0 it would sit at the centre, left = 240.
    const int left = int((kWidth - kSprite) * (0.5 + 0.5 * std::sin(n * 0.05)));
    const int top = int((kHeight - kSprite) * (0.5 + 0.5 * std::cos(n * 0.07)));
    frame.rect = QRect(left, top, kSprite, kSprite);
    frame.transparentIndex = kTransparent;
    // Every 60th frame uses disposal 2, which restores its rectangle to the background after
    // showing. A decoder must clear the ball there instead of keeping it.
    frame.disposal = n % 60 == 0 ? 2 : 1;
    const int radius = kSprite / 2;
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            const int dx = x - radius, dy = y - radius;
            // The test is strict, so the disc has radius 80 around (80, 80) and the square's
            // corners stay transparent.
            const bool inside = dx * dx + dy * dy < radius * radius;
            frame.indices.push_back(inside ? uchar((x / 5 + y / 5 + n) % 250) : kTransparent);
        }
    return frame;
}

QByteArray animation() {
    // A fixed seed makes every run encode the same bytes.
    QRandomGenerator random(11);
    std::vector<GifWriter::TFrame> frames;
    // Frame 0 is the full backdrop, and frames 1 to 599 are sprites, kFrames in all.
    frames.push_back(backdrop(&random));
    for (int n = 1; n < kFrames; ++n)
        frames.push_back(sprite(n));
    return GifWriter::encode(kWidth, kHeight, palette(), frames);
}

// Only files directly in the folder are counted, because the iterator is not recursive.
qint64 folderBytes(const QString& folder) {
    qint64 total = 0;
    for (QDirIterator it(folder, QDir::Files); it.hasNext();)
        total += QFileInfo(it.next()).size();
    return total;
}

void BM_ExtractGifFrames(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state)
        frames = int(extractGifFrames(gifPath).size());
    state.counters["frames"] = frames;
    // Sums what the last extraction left in the folder that gifExtractPath names for this GIF.
    state.counters["MB"] = double(folderBytes(gifExtractPath(gifPath))) / 1e6;
}
// Real time is reported, so time spent waiting on the disk is counted along with CPU time.
BENCHMARK(BM_ExtractGifFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Debian's default policy caps ImageMagick's pixel cache at 1 GiB, less than 600 coalesced frames
// need; a policy file of our own lifts the caps for this run.
QProcessEnvironment generousPolicy(const QString& folder) {
    QFile policy(folder + "policy.xml");
    if (policy.open(QIODevice::WriteOnly))
        policy.write(R"(<policymap>
  <policy domain="resource" name="memory" value="4GiB"/>
  <policy domain="resource" name="map" value="8GiB"/>
  <policy domain="resource" name="area" value="4GP"/>
  <policy domain="resource" name="disk" value="16GiB"/>
</policymap>
)");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This points ImageMagick at the folder holding the policy.xml just written.
    environment.insert("MAGICK_CONFIGURE_PATH", folder);
    return environment;
}

void BM_ImageMagickCoalesce(benchmark::State& state) {
    const QString work = QFileInfo(gifPath).absolutePath() + "/";
    const QString folder = work + "coalesced/";
    const QProcessEnvironment environment = generousPolicy(work);
    for (auto _ : state) {
        // The output folder is emptied and recreated on every run, so frames from an earlier run
        // are not counted.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QProcess convert;
        convert.setProcessEnvironment(environment);
        // ImageMagick writes one numbered PNG per coalesced frame.
        convert.start("convert", {gifPath, "-coalesce", folder + "f%d.png"});
        if (!convert.waitForFinished(-1) || convert.exitCode() != 0)
            state.SkipWithError("convert failed");
    }
    // Both counters describe the last run's output.
    state.counters["frames"] = double(QDir(folder).entryList(QDir::Files).size());
    state.counters["MB"] = double(folderBytes(folder)) / 1e6;
}
BENCHMARK(BM_ImageMagickCoalesce)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir work;
    // Child processes that honour TMPDIR put their temporary files in the work folder, which is
    // removed when main returns.
    qputenv("TMPDIR", work.path().toLocal8Bit());
    gifPath = work.path() + "/bench.gif";
    QFile file(gifPath);
    // If the GIF cannot be written, main returns 1 before any benchmark runs.
    if (!file.open(QIODevice::WriteOnly) || file.write(animation()) < 0)
        return 1;
    file.close();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
