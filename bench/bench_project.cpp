// Project files and archives: writing and reading a large project, and exporting and importing
// an archive of 500 pictures beside the zip and unzip commands on the same files.

#include "core/AppUtils.h"
#include "core/uFolders.h"
#include "core/uUserConfig.h"
#include "model/uWallpaperInfo.h"
#include "project/uProjectArchive.h"
#include "project/uProjectFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// There are 10,000 objects with 10 frames each, and all of them point into the same 100 small
// pictures.
constexpr int kObjects = 10000;
constexpr int kFramesPerObject = 10;
constexpr int kPictures = 500;

// Set in main before any benchmark runs. work() dereferences it.
QTemporaryDir* workDir = nullptr;

// The trailing slash lets callers append file and folder names directly.
QString work() {
    return workDir->path() + QLatin1Char('/');
}

// Object pictures and frames are shared among the objects, as the pictures of a real design
// are; every path must exist for the reader to keep its object.
void writePicture(const QString& path, int side, quint32 seed) {
    // Alpha is forced to 0xff, so every pixel is an opaque random colour. Noise like this barely
    // compresses in PNG.
    QImage image(side, side, QImage::Format_ARGB32);
    // A seeded generator writes the same picture on every run.
    QRandomGenerator random(seed);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    image.save(path);
}

// Writes a 16 x 16 background and 100 pictures of 4 x 4, then builds objects that refer to them by
// path.
std::unique_ptr<TWallpaperInfo> makeLargeWallpaper(const QString& folder) {
    QDir().mkpath(folder);
    auto wallpaper = std::make_unique<TWallpaperInfo>();
    wallpaper->SetBackground(folder + QStringLiteral("background.png"));
    writePicture(wallpaper->background(), 16, 1);
    for (int i = 0; i < 100; ++i)
        writePicture(folder + QStringLiteral("picture%1.png").arg(i), 4, quint32(i));
    for (int i = 0; i < kObjects; ++i) {
        auto object = std::make_unique<TObjectData>();
        // Object i uses picture i % 100. For example, object 250 shows picture50 and has frames
        // picture50 to picture59.
        object->basicInfo().SetImage(folder + QStringLiteral("picture%1.png").arg(i % 100));
        object->basicInfo().SetLeft(i % 700);
        object->basicInfo().SetTop(i % 500);
        object->basicInfo().SetWidth(64);
        object->basicInfo().SetHeight(48);
        // Appear times step by 2.5, from 0 up to 9999 * 2.5 = 24,997.5 for the last object.
        object->basicInfo().SetAppearTime(i * 2.5);
        object->animationEffect().SetActivity(true);
        object->animationEffect().SetAnimationType(at_Frames);
        for (int f = 0; f < kFramesPerObject; ++f)
            object->animationEffect().frames()
                << folder + QStringLiteral("picture%1.png").arg((i + f) % 100);
        object->moveEffect().SetActivity(true);
        object->moveEffect().SetMoveToX(i % 300);
        wallpaper->addWallpaperObject(std::move(object));
    }
    return wallpaper;
}

struct TLargeProject {
    std::unique_ptr<TWallpaperInfo> wallpaper;
    std::unique_ptr<TUser> user;
    TAppIdentity identity;
    QString path;
};

TLargeProject& largeProject() {
    // Built once, on the first call from either project benchmark, so the pictures are written a
    // single time. C++ makes this static's initialisation happen once even across threads.
    static TLargeProject project = [] {
        TLargeProject p;
        p.wallpaper = makeLargeWallpaper(work() + QStringLiteral("large/"));
        // The user configuration lives in the work folder as well.
        p.user = std::make_unique<TUser>(work() + QStringLiteral("UserConfig"));
        p.path = work() + QStringLiteral("large/Large.xml");
        return p;
    }();
    return project;
}

void BM_WriteProjectFile(benchmark::State& state) {
    TLargeProject& project = largeProject();
    // Every iteration overwrites the same project file. The size counter reads the final one.
    for (auto _ : state)
        WriteProjectFile(project.path, *project.user, project.identity, *project.wallpaper);
    state.counters["bytes"] = double(QFileInfo(project.path).size());
}
BENCHMARK(BM_WriteProjectFile)->Unit(benchmark::kMillisecond);

void BM_ReadProjectFile(benchmark::State& state) {
    TLargeProject& project = largeProject();
    // Writing once before the loop gives the reader an up-to-date file even when the write
    // benchmark is filtered out.
    WriteProjectFile(project.path, *project.user, project.identity, *project.wallpaper);
    int objects = 0;
    for (auto _ : state)
        objects = ReadProjectFile(project.path, *project.user, project.identity)->objectCount();
    // Only the last read's count is checked. Fewer than kObjects means the reader dropped objects.
    if (objects != kObjects)
        state.SkipWithError("objects were lost while reading");
}
BENCHMARK(BM_ReadProjectFile)->Unit(benchmark::kMillisecond);

// ---- Archives ---------------------------------------------------------------------------------

// 500 pictures of about 64 KB each (noise does not compress), and a project file first.
const QStringList& archiveFiles() {
    // Built once. The project file comes first in the list, followed by the 500 pictures.
    static const QStringList files = [] {
        const QString folder = work() + QStringLiteral("pictures/");
        QDir().mkpath(folder);
        QStringList list{folder + QStringLiteral("Pictures.xml")};
        QFile project(list.first());
        project.open(QIODevice::WriteOnly);
        // The fragment is 41 bytes, repeated 200 times to make 8,200 bytes.
        project.write(QByteArray("<project><config/><wallpapers/></project>").repeated(200));
        for (int i = 0; i < kPictures; ++i) {
            // Names are zero-padded to three digits, picture000 to picture499, so they sort in
            // creation order.
            list << folder + QStringLiteral("picture%1.png").arg(i, 3, 10, QLatin1Char('0'));
            // At 128 x 128 pixels and 4 bytes each, a picture holds 65,536 bytes of pixel data.
            writePicture(list.last(), 128, quint32(1000 + i));
        }
        return list;
    }();
    return files;
}

void run(const QString& program, const QStringList& arguments, benchmark::State& state) {
    QProcess process;
    // The process runs in the work folder, so relative names such as "pictures" resolve there.
    process.setWorkingDirectory(work());
    process.start(program, arguments);
    // waitForFinished(-1) waits with no timeout. A process that fails to start or exits non-zero
    // marks the benchmark as skipped.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        state.SkipWithError(qPrintable(program + QStringLiteral(" failed")));
}

void BM_ExportArchive(benchmark::State& state) {
    const QStringList& files = archiveFiles();
    // Each iteration rewrites the same archive from the same file list.
    for (auto _ : state)
        WriteArchive(work() + QStringLiteral("Pictures.alp"), files);
}
BENCHMARK(BM_ExportArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZipCommand(benchmark::State& state) {
    archiveFiles();
    for (auto _ : state) {
        state.PauseTiming();
        // The old archive is removed outside the timing, so zip builds a new one instead of
        // updating it. -0 stores files without compression.
        QFile::remove(work() + QStringLiteral("pictures.zip"));
        state.ResumeTiming();
        run(QStringLiteral("zip"), {"-q", "-r", "-0", "pictures.zip", "pictures"}, state);
    }
}
BENCHMARK(BM_ZipCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExtractArchive(benchmark::State& state) {
    // The archive is written once, before the loop, and is then only read.
    WriteArchive(work() + QStringLiteral("Pictures.alp"), archiveFiles());
    const QString folder = work() + QStringLiteral("extracted/");
    for (auto _ : state) {
        state.PauseTiming();
        // Deleting outside the timing means each extraction starts into a missing folder.
        DeleteFolder(folder);
        state.ResumeTiming();
        ExtractArchive(work() + QStringLiteral("Pictures.alp"), folder);
    }
}
BENCHMARK(BM_ExtractArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

// Importing again also replaces the earlier import folder.
void BM_ImportArchive(benchmark::State& state) {
    WriteArchive(work() + QStringLiteral("Pictures.alp"), archiveFiles());
    for (auto _ : state)
        ImportProjectArchive(work() + QStringLiteral("Pictures.alp"));
}
BENCHMARK(BM_ImportArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnzipCommand(benchmark::State& state) {
    WriteArchive(work() + QStringLiteral("Pictures.alp"), archiveFiles());
    const QString folder = work() + QStringLiteral("unzipped/");
    for (auto _ : state) {
        state.PauseTiming();
        DeleteFolder(folder);
        state.ResumeTiming();
        // unzip is given the .alp archive as it stands. -o overwrites without asking.
        run(QStringLiteral("unzip"), {"-q", "-o", "Pictures.alp", "-d", folder}, state);
    }
}
BENCHMARK(BM_UnzipCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Everything, the user data folder included, lives in one temporary folder.
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    // HOME is pointed at the temporary folder before any benchmark runs, so anything found through
    // HOME stays inside it.
    qputenv("HOME", home.path().toLocal8Bit());
    QDir().mkpath(home.path() + QStringLiteral("/Documents"));
    // A second temporary folder holds the work files. Both are deleted when main returns.
    QTemporaryDir dir;
    workDir = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
