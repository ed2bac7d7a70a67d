/*
 * Runs each reader of outside input on arbitrary bytes and aborts the process as soon as a rule
 * that must hold for every input is broken. Every path is built from QDir::homePath, so HOME must
 * already point into a sandbox when the first entry point runs. The fixtures are a picture, a GIF,
 * two copies of that GIF under names that could climb, and a frame of another GIF's extraction.
 * They are written once, on first use, and checked before and after the readers that could delete
 * or overwrite files. The import check goes further: it snapshots the whole sandbox as digests and
 * allows changes only inside the import's own folder.
 */
#include "FuzzBodies.h"

#include "core/AppUtils.h"
#include "core/uErrors.h"
#include "core/uFolders.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "model/uGifDecoder.h"
#include "model/uGifFrames.h"
#include "model/uWallpaperInfo.h"
#include "project/uProjectArchive.h"
#include "project/uProjectFile.h"
#include "support/GifWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Aborting rather than returning lets libFuzzer record the input as a crash, and the message names
// the rule that was broken.
void require(bool condition, const char* rule) {
    if (!condition) {
        std::fprintf(stderr, "broken rule: %s\n", rule);
        std::abort();
    }
}

QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Parent folders are made first, so callers can name files in folders that do not exist yet; a
// failed open aborts, because later checks on the file would be meaningless.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    require(file.open(QIODevice::WriteOnly), "a sandbox file can be written");
    file.write(bytes);
}

// Every file and link below folder, relative, with a digest of its content: what a reader
// must leave as it was.
std::map<QString, QByteArray> treeOf(const QString& folder, const QString& skip = QString()) {
    // Folders get the digest "d" and links get their target text; a file, or a link that resolves
    // to a readable file, gets the SHA-1 of its content instead, because isFile follows links.
    std::map<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        // Drops the skipped entry and everything under it: with skip "a", both "a" and "a/b" are
        // left out but "ab" stays.
        if (!skip.isEmpty() && (relative == skip || relative.startsWith(skip + QLatin1Char('/'))))
            continue;
        QByteArray digest =
            QFileInfo(path).isSymLink() ? QFile::symLinkTarget(path).toUtf8() : QByteArray("d");
        QFile file(path);
        if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
        tree[relative] = digest;
    }
    return tree;
}

// The trailing slash lets callers append relative names directly.
QString sandboxRoot() {
    return QDir::homePath() + QStringLiteral("/");
}

// A picture that a description or project may name, and a frame of another GIF that no reading
// may remove.
struct TFixtures {
    QString picture;
    QString gif;
    QString keptFrame;
};

// The lambda runs on the first call only; later calls return the same paths without rewriting the
// files. A file a reader deletes is therefore not restored, and checkFixturesKept reports it.
const TFixtures& fixtures() {
    static const TFixtures made = [] {
        TFixtures f;
        f.picture = sandboxRoot() + QStringLiteral("pics/back.png");
        QDir().mkpath(QFileInfo(f.picture).path());
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(f.picture);
        // Two frames of 2 x 2 on a 2 x 2 screen, each a flat colour.
        f.gif = sandboxRoot() + QStringLiteral("pics/walk.gif");
        // The first frame is all index 0 (red in the palette below) and the second all index 1
        // (blue).
        const std::vector<GifWriter::TFrame> frames = {
            {QRect(0, 0, 2, 2), std::vector<uchar>(4, 0), {}, -1, 1, false},
            {QRect(0, 0, 2, 2), std::vector<uchar>(4, 1), {}, -1, 1, false}};
        const QByteArray gif = GifWriter::encode(2, 2, {qRgb(255, 0, 0), qRgb(0, 0, 255)}, frames);
        writeFile(f.gif, gif);
        // GIFs whose names would give the extraction folders ".." and "." if taken as they are.
        writeFile(sandboxRoot() + QStringLiteral("pics/...gif"), gif);
        writeFile(sandboxRoot() + QStringLiteral("pics/..gif"), gif);
        // Sits in a folder of its own under the extraction root, so extracting any fuzzed GIF must
        // leave it untouched.
        f.keptFrame = gifExtractRoot() + QStringLiteral("kept/kept0.png");
        writeFile(f.keptFrame, "frame of another GIF");
        return f;
    }();
    return made;
}

void checkFixturesKept() {
    const TFixtures& f = fixtures();
    require(QFileInfo(f.picture).isFile() && QFileInfo(f.gif).isFile(), "pictures are kept");
    require(QFileInfo(f.keptFrame).isFile(), "another GIF's frames are kept");
}

} // namespace

void EnterFuzzSandbox() {
    // mkdtemp replaces the XXXXXX in place, so the pattern must be writable and the root is read
    // back from it afterwards.
    QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/lumivane-fuzz-XXXXXX";
    require(mkdtemp(pattern.data()) != nullptr, "a sandbox folder can be made");
    const QString root = QString::fromLocal8Bit(pattern);
    for (const char* sub : {"home/Documents", "tmp", "run"})
        QDir().mkpath(root + QStringLiteral("/") + QLatin1String(sub));
    // These variables are set before FuzzMain creates the QCoreApplication, so Qt's folder lookups
    // already see the sandbox.
    qputenv("HOME", (root + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (root + QStringLiteral("/home/Documents")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/home/.config")).toLocal8Bit());
    qputenv("TMPDIR", (root + QStringLiteral("/tmp")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/run")).toLocal8Bit());
}

int FuzzGifInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = bytesOf(data, size);
    TGifDecoder decoder(bytes);
    const int count = decoder.frameCount();
    // Composing frames costs time by the canvas; large canvases only have their blocks walked.
    const int frames = decoder.canvasPixels() <= (1 << 18) ? 32 : 0;
    int read = 0;
    while (read < frames && decoder.readNextFrame()) {
        ++read;
        const qint64 pixels = qint64(decoder.width()) * decoder.height();
        require(pixels <= TGifDecoder::kMaxCanvasPixels, "the canvas stays within its bound");
        require(qint64(decoder.pixels().size()) == pixels, "the canvas holds every pixel");
        // The per-pixel palette check runs only on canvases of up to 4096 pixels (for example 64 x
        // 64), which keeps each input quick.
        if (pixels <= 4096) {
            const qsizetype colours = qsizetype(decoder.colours()->size());
            for (const quint32 number : decoder.pixels())
                require(qsizetype(number) < colours, "every pixel has a colour");
        }
    }
    require(read <= count, "no more frames are decoded than counted");

    // Extraction, under names that must not climb, for pictures small enough to be quick.
    if (decoder.canvasPixels() > 4096 || count > 8)
        return 0;
    // The last input byte picks the name: a last byte of 7 gives 7 % 5 = 2, so "..gif"; an empty
    // input uses "walk.gif".
    static const char* const names[] = {"walk.gif", "...gif", "..gif", ".gif", "a%2E.gif"};
    const QString gifFile = sandboxRoot() + QStringLiteral("in/") +
                            QLatin1String(names[size > 0 ? data[size - 1] % 5 : 0]);
    writeFile(gifFile, bytes);
    checkFixturesKept();
    // The fixture checks on both sides of the extraction catch an extraction folder that resolves
    // to "pics" itself, its parent, or the folder of another GIF.
    const TGifExtraction extraction = ExtractGifFramesReporting(gifFile);
    checkFixturesKept();
    require(QFileInfo(gifFile).isFile(), "the GIF itself is kept");
    for (const QString& frame : extraction.frames)
        require(frame.startsWith(gifExtractPath(gifFile)) && QFileInfo(frame).isFile(),
                "frames are written into the GIF's own folder");
    return 0;
}

// The project is written into "pics" beside the fixture picture, so a fuzzed project can name
// "back.png" and reach a real file. Only EAppError is taken as a rejection; any other exception
// escapes and ends the run.
int FuzzProjectInput(const uint8_t* data, size_t size) {
    checkFixturesKept();
    const QString project = sandboxRoot() + QStringLiteral("pics/project.xml");
    writeFile(project, bytesOf(data, size));
    TUser user(sandboxRoot() + QStringLiteral("config/UserConfig"));
    TAppIdentity identity;
    TLoadReport report;
    try {
        const std::unique_ptr<TWallpaperInfo> wallpaper =
            ReadProjectFile(project, user, identity, &report);
        // Without a cancel, a read that throws nothing must return a wallpaper; a null result is a
        // broken rule.
        require(wallpaper != nullptr, "reading without cancel gives a wallpaper");
    } catch (const EAppError&) {
        // Not a valid project: reported, nothing read.
    }
    checkFixturesKept();
    return 0;
}

// Loading must succeed for any content of an existing file. Each message from 0 to kMessageCount -
// 1 is then formatted with one text and one number argument, to exercise whatever placeholders the
// fuzzed table holds.
int FuzzLanguageInput(const uint8_t* data, size_t size) {
    const QString file = sandboxRoot() + QStringLiteral("lang/Fuzz.lng");
    writeFile(file, bytesOf(data, size));
    // Clearing first and last keeps one input's table from affecting the next input.
    ClearMessageTable();
    require(LoadMessageTable(file), "a named file is loaded");
    for (int i = 0; i < kMessageCount; ++i)
        FormatText(Msg(i), {QStringLiteral("text"), 7});
    ClearMessageTable();
    return 0;
}

int FuzzConfigInput(const uint8_t* data, size_t size) {
    // TUser is given the path without ".xml", and the configuration it loads is the file written
    // here with that suffix.
    const QString path = sandboxRoot() + QStringLiteral("config/Fuzz");
    writeFile(path + QStringLiteral(".xml"), bytesOf(data, size));
    TUser user(path);
    user.LoadConfigs();
    return 0;
}

int FuzzImportInput(const uint8_t* data, size_t size) {
    const QString archive = sandboxRoot() + QStringLiteral("in/Scene.alp");
    writeFile(archive, bytesOf(data, size));
    // A leftover folder from an earlier input is removed, then an earlier import and an outside
    // file are planted. The snapshot therefore includes both things that must survive.
    const QString folder = ImportFolder(archive);
    const QString wallpapers = userDataPath() + kImportFolder;
    DeleteFolderWithin(folder, wallpapers);
    writeFile(folder + QStringLiteral("Scene.xml"), "<project>earlier import</project>");
    writeFile(sandboxRoot() + QStringLiteral("outside/keep.txt"), "outside");
    const auto before = treeOf(sandboxRoot());
    bool imported = false;
    try {
        imported = !ImportProjectArchive(archive).isEmpty();
    } catch (const EAppError&) {
    }
    if (imported) {
        // The import folder, taken through ExcludeBackslash and made relative to the sandbox, is
        // the one subtree allowed to differ. It is dropped from both the snapshot and the new tree
        // before they are compared.
        const QString skip = QDir(sandboxRoot()).relativeFilePath(ExcludeBackslash(folder));
        auto earlier = before;
        std::erase_if(earlier, [&](const auto& entry) {
            return entry.first == skip || entry.first.startsWith(skip + QLatin1Char('/'));
        });
        require(treeOf(sandboxRoot(), skip) == earlier,
                "an import changes nothing outside its folder");
        require(!FindProjectFile(folder).isEmpty(), "an import holds a project file");
    } else {
        // A rejected archive must leave every entry as it was, including the planted earlier
        // import.
        require(treeOf(sandboxRoot()) == before, "a failed import changes nothing");
    }
    return 0;
}
