// Building a wallpaper of 50 objects with 200 frame pictures into a signed, aligned APK, split by
// step; and zipping its staging folder beside the zip command.

#include "core/AppUtils.h"
#include "core/uAppGlobals.h"
#include "core/uFolders.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "model/uWallpaperInfo.h"
#include "publish/uKeyTool.h"
#include "publish/uWallpaperPublish.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

// 50 objects with 4 frames each give the 200 frame pictures, besides the 50 object pictures,
// background, thumbnail and icon.
constexpr int kObjects = 50;
constexpr int kFramesPerObject = 4;
// The same password protects both the key store and the key.
const QString kPassword = QStringLiteral("bench pw");

QTemporaryDir* workDir = nullptr;

QString work() {
    return workDir->path() + QLatin1Char('/');
}

// A photo-like picture: a smooth gradient with a little noise.
void writePicture(const QString& path, QSize size, quint32 seed) {
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Each pixel gets a noise value from 0 to 15, added to all three channels.
            const int noise = int(random.bounded(16u));
            // Red rises across the width, green down the height, and blue is fixed by the seed.
            // The & 0xff wraps overflow: on a 1080-wide picture, x = 1079 gives 254, and 254 + 15
            // = 269 becomes 13.
            line[x] = qRgb((x * 255 / size.width() + noise) & 0xff,
                           (y * 255 / size.height() + noise) & 0xff, int(seed * 37 + noise) & 0xff);
        }
    }
    // Qt picks the format from the file suffix, so the background named .jpg is written as JPEG
    // and the rest as PNG.
    image.save(path);
}

// Makes copyResources and InitAppSource public and inherits the constructors, so single build
// steps can be run and timed on their own.
class TOpenPublish : public TWallpaperPublish {
public:
    using TWallpaperPublish::copyResources;
    using TWallpaperPublish::InitAppSource;
    using TWallpaperPublish::TWallpaperPublish;
};

// Everything built once and shared by all the publish benchmarks.
struct TBench {
    TWallpaperInfo info;
    std::unique_ptr<TUser> user;
    QString store;
    QString alias;
    QString sdk;
    QString staging; // template and wallpaper files, as zipped by a build
};

// Writes every picture to disk before its path goes into the design, so every path the design
// holds exists.
void makeDesign(TWallpaperInfo& info, const QString& folder) {
    QDir().mkpath(folder);
    info.SetBackground(folder + QStringLiteral("background.jpg"));
    writePicture(info.background(), {1080, 1920}, 1);
    info.SetThumbnail(folder + QStringLiteral("thumbnail.png"));
    writePicture(info.thumbnail(), {270, 480}, 2);
    info.SetIcon(folder + QStringLiteral("icon.png"));
    writePicture(info.icon(), {96, 96}, 3);
    for (int i = 0; i < kObjects; ++i) {
        auto object = std::make_unique<TObjectData>();
        object->basicInfo().SetImage(folder + QStringLiteral("object%1.png").arg(i));
        writePicture(object->basicInfo().image(), {160, 160}, quint32(100 + i));
        object->animationEffect().SetActivity(true);
        object->animationEffect().SetAnimationType(at_Frames);
        for (int f = 0; f < kFramesPerObject; ++f) {
            const QString frame = folder + QStringLiteral("frame%1_%2.png").arg(i).arg(f);
            writePicture(frame, {160, 160}, quint32(1000 + i * kFramesPerObject + f));
            object->animationEffect().frames() << frame;
        }
        info.addWallpaperObject(std::move(object));
    }
}

TBench& bench() {
    // Built on the first call, and freed by the static unique_ptr at exit. The user is installed
    // with SetUser before any later code calls User().
    static const std::unique_ptr<TBench> b = [] {
        auto owned = std::make_unique<TBench>();
        TBench& made = *owned;
        LoadMessageTable(ProgramFolder() + kMessageFile);
        made.user = std::make_unique<TUser>(work() + QStringLiteral("UserConfig"));
        SetUser(made.user.get());
        made.user->SetpackageName(QStringLiteral("benchwall"));
        made.sdk = work() + QStringLiteral("sdk/");
        // A fake SDK folder whose build-tools/29.0.0/zipalign is a link to the zipalign found on
        // PATH. If findExecutable finds nothing, it returns an empty string and no link is made.
        QDir().mkpath(made.sdk + QStringLiteral("build-tools/29.0.0"));
        QFile::link(QStandardPaths::findExecutable(QStringLiteral("zipalign")),
                    made.sdk + QStringLiteral("build-tools/29.0.0/zipalign"));
        made.user->SetandroidSdk(made.sdk);
        makeDesign(made.info, work() + QStringLiteral("design/"));

        // One key is created under keys/. Its store path and alias serve every build.
        TKeyTool keys(work() + QStringLiteral("keys/"), ProgramFolder() + kToolsFolder);
        keys.SetKeyPath(keys.KeyRootPath() + QStringLiteral("bench.key"));
        keys.SetKeyPassword(kPassword);
        keys.CreateKey();
        made.store = keys.KeyPath();
        made.alias = keys.KeyName();

        TOpenPublish publisher(&made.info);
        // The template copy followed by copyResources gives the staging folder that ZipPackage and
        // the zip command both read.
        publisher.InitAppSource(0);
        made.staging = work() + QStringLiteral("staging/");
        publisher.appResource()->CopyResources(made.staging, 1);
        publisher.copyResources(made.staging, QString());
        // The template's manifest stands in for the rewritten one: the signer reads the lowest
        // Android version from it.
        QFile::copy(publisher.appResource()->getRootPath() + QStringLiteral("AndroidManifest.xml"),
                    made.staging + QStringLiteral("AndroidManifest.xml"));
        return owned;
    }();
    return *b;
}

// The whole build; each step's share is a counter in milliseconds. "own" is everything but the
// Java tools and zipalign (manifest, align, sign): template, pictures, description, package
// and cleanup.
void BM_PublishApplication(benchmark::State& state) {
    TBench& b = bench();
    TWallpaperPublish publisher(&b.info);
    QElapsedTimer clock;
    // One total per step, indexed by the step value from ps_Template to ps_Cleanup.
    std::array<double, ps_Cleanup + 1> totals{};
    TPublishStep current = ps_Template;
    qint64 stepStart = 0;
    // Adds the time since stepStart to the current step's total.
    const auto close = [&] { totals[current] += double(clock.nsecsElapsed() - stepStart) / 1e6; };
    // Only reports with done == 0 mark the start of a step: they close the previous step and open
    // the new one. Anything before the first report is charged to ps_Template.
    publisher.SetProgress([&](TPublishStep step, int done, int) {
        if (done != 0)
            return;
        close();
        current = step;
        stepStart = clock.nsecsElapsed();
    });
    const QString dest = work() + QStringLiteral("out/bench.apk");
    for (auto _ : state) {
        // The clock restarts at zero on every build, which is why stepStart resets to 0 as well.
        clock.start();
        current = ps_Template;
        stepStart = 0;
        try {
            TBuildRequest request;
            request.key = {b.store, kPassword, b.alias, kPassword};
            request.packagePrefix = User().PackagePrefix();
            request.identity.packageName = User().packageName();
            request.identity.applicationName = User().ApplicationName();
            request.identity.versionCode = User().VersionCode();
            request.identity.versionName = User().VersionName();
            request.destPath = dest;
            request.sdkFolder = b.sdk;
            publisher.PublishApplication(request);
        } catch (const EAppError& e) {
            state.SkipWithError(qPrintable(e.message()));
            return;
        }
        // The last step is closed after PublishApplication returns.
        close();
    }
    double own = 0;
    for (int step = ps_Template; step <= ps_Cleanup; ++step) {
        state.counters[PublishStepName(TPublishStep(step)).toStdString() + "_ms"] =
            benchmark::Counter(totals[step], benchmark::Counter::kAvgIterations);
        // Manifest, align and sign are left out of "own", as the comment above the function says.
        if (step != ps_Manifest && step != ps_Align && step != ps_Sign)
            own += totals[step];
    }
    state.counters["own_ms"] = benchmark::Counter(own, benchmark::Counter::kAvgIterations);
    state.counters["apk_bytes"] = double(QFileInfo(dest).size());
}
// Five builds are enough, since each one runs external tools.
BENCHMARK(BM_PublishApplication)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The steps one by one.
void BM_TemplateCopy(benchmark::State& state) {
    TOpenPublish publisher(&bench().info);
    publisher.InitAppSource(0);
    const QString staging = work() + QStringLiteral("template copy/");
    for (auto _ : state) {
        // The delete is timed too, so each copy goes into an empty folder.
        DeleteFolder(staging);
        // If ValidateClasses fails, CopyResources is not attempted.
        if (!publisher.appResource()->ValidateClasses(1) ||
            !publisher.appResource()->CopyResources(staging, 1))
            state.SkipWithError("the template could not be copied");
    }
}
BENCHMARK(BM_TemplateCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// Pictures and description, into a fresh copy of the template.
void BM_WallpaperFiles(benchmark::State& state) {
    TOpenPublish publisher(&bench().info);
    publisher.InitAppSource(0);
    const QString staging = work() + QStringLiteral("wallpaper files/");
    for (auto _ : state) {
        // The fresh template copy is left out of the timing, so only the wallpaper files are
        // measured.
        state.PauseTiming();
        DeleteFolder(staging);
        publisher.appResource()->CopyResources(staging, 1);
        state.ResumeTiming();
        publisher.copyResources(staging, QString());
    }
}
BENCHMARK(BM_WallpaperFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZipPackage(benchmark::State& state) {
    TBench& b = bench();
    TOpenPublish publisher(&b.info);
    QString archive;
    for (auto _ : state)
        archive = publisher.ZipPackage(b.staging, work() + QStringLiteral("out/zipped.apk"));
    state.counters["bytes"] = double(QFileInfo(archive).size());
    QFile::remove(archive);
}
BENCHMARK(BM_ZipPackage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZipCommand(benchmark::State& state) {
    const QString staging = bench().staging;
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    const QString archive = work() + QStringLiteral("command.zip");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(archive);
        state.ResumeTiming();
        // Run inside the staging folder, so the archive holds paths relative to it. No -0 is
        // given, so zip uses its default compression.
        RunAndCapture(zip, {"-q", "-r", archive, "."}, staging);
    }
    state.counters["bytes"] = double(QFileInfo(archive).size());
}
BENCHMARK(BM_ZipCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

// Alignment alone, then signing alone (JAR, v2 and v3 signatures over the aligned package).
void BM_AlignOnly(benchmark::State& state) {
    TBench& b = bench();
    TOpenPublish publisher(&b.info);
    // The package is zipped once, before the loop. Every iteration aligns the same input into the
    // same output.
    const QString archive =
        publisher.ZipPackage(b.staging, work() + QStringLiteral("unsigned.apk"));
    const QString aligned = work() + QStringLiteral("aligned.apk");
    const TJarSigner signer(ProgramFolder() + kToolsFolder);
    for (auto _ : state)
        signer.alignApkFile(archive, b.sdk, aligned);
    state.counters["bytes"] = double(QFileInfo(aligned).size());
}
BENCHMARK(BM_AlignOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SignOnly(benchmark::State& state) {
    TBench& b = bench();
    TOpenPublish publisher(&b.info);
    const QString archive =
        publisher.ZipPackage(b.staging, work() + QStringLiteral("unsigned.apk"));
    const QString aligned = work() + QStringLiteral("aligned.apk");
    const QString signedApk = work() + QStringLiteral("signed.apk");
    const TJarSigner signer(ProgramFolder() + kToolsFolder);
    // Aligned once. Each iteration signs a fresh copy of the aligned package, because signInPlace
    // changes the file it is given.
    signer.alignApkFile(archive, b.sdk, aligned);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(signedApk);
        QFile::copy(aligned, signedApk);
        state.ResumeTiming();
        signer.signInPlace(b.store, kPassword, b.alias, kPassword, signedApk);
    }
    state.counters["bytes"] = double(QFileInfo(signedApk).size());
}
// Signing is timed only three times.
BENCHMARK(BM_SignOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Everything, the user data and work folders included, lives in one temporary folder.
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    qputenv("HOME", root.path().toLocal8Bit());
    // TMPDIR points at a tmp folder inside the temporary root, created on the next line.
    qputenv("TMPDIR", (root.path() + QStringLiteral("/tmp")).toLocal8Bit());
    QDir().mkpath(root.path() + QStringLiteral("/tmp"));
    QDir().mkpath(root.path() + QStringLiteral("/Documents"));
    QTemporaryDir dir;
    workDir = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Clears the global user before the static TBench and its TUser are destroyed after main
    // returns.
    SetUser(nullptr);
    return 0;
}
