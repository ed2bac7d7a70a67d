/*
 * Builds a signed APK in a staging folder. PublishApplication makes a fresh staging folder under
 * the work folder. buildInStaging then checks and copies the template, has Manifest.jar write the
 * manifest with the version code patched in, and lets the overridable copyResources add the
 * product's files. Next it zips the folder with libzip and hands the archive to TJarSigner, which
 * aligns it, signs it and copies it to the destination. Every step reports through reportProgress,
 * which throws EBuildCancelled once the shared atomic flag is set; the zip callbacks read the same
 * flag. The steps read Frequest, so a request must be stored first, through PublishApplication or
 * SetRequest.
 */
#include "publish/uPublish.h"

#include "core/AppUtils.h"
#include "core/uAppGlobals.h"
#include "core/uErrors.h"
#include "core/uFolders.h"
#include "core/uLanguage.h"
#include "core/uPictureCheck.h"
#include "publish/uFindJre.h"
#include "publish/uKeyTool.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtEndian>

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

const QString kManifestFile = QStringLiteral("AndroidManifest.xml");
const QString kManifestJar = QStringLiteral("Manifest.jar");
const QString kAssetsFolder = QStringLiteral("assets");
// Android reads the resource table in place, so from target level 30 on it must be stored.
const QString kResourceTable = QStringLiteral("resources.arsc");
// Manifest.jar output containing this text counts as a failure, and the whole output becomes the
// error message.
const QString kFailureMarker = QStringLiteral("Exception");
constexpr int kCodeFileRow = 1;
// libzip reports progress as a fraction from 0 to 1; scaling to 1000 gives whole numbers, e.g.
// 0.257 becomes 257 of 1000.
constexpr int kZipProgressTotal = 1000;
constexpr int kPngQuality = 80;

// Only the last suffix counts, case-insensitively: "a.JPEG" is JPEG, "a.jpg.png" is not.
bool isJpegName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

// Judged by content, not by name. A file that cannot be opened or is shorter than the signature
// gives false, so it is re-encoded rather than copied.
bool hasPngContent(const QString& path) {
    static const QByteArray signature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(signature.size()) == signature;
}

// Copies by reading and writing, for files the system's copy could not handle.
bool streamCopy(const QString& source, const QString& destination) {
    QFile input(source);
    QFile output(destination);
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly))
        return false;
    while (!input.atEnd()) {
        // Reads in 1 MiB chunks; an empty chunk before the end counts as a read error.
        const QByteArray chunk = input.read(1 << 20);
        if (chunk.isEmpty() || output.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

// Replaces destination by a byte copy of source: 0, or the system's error code.
int copyReplacing(const QString& source, const QString& destination) {
    // The old destination is removed first, so a failed copy never leaves it in place looking like
    // a result.
    QFile::remove(destination);
    std::error_code error;
    std::filesystem::copy_file(QFile::encodeName(source).toStdString(),
                               QFile::encodeName(destination).toStdString(),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (!error)
        return 0;
    if (streamCopy(source, destination))
        return 0;
    // When the fallback also fails, the first attempt's code is returned, or EIO if that code was
    // 0.
    return error.value() != 0 ? error.value() : EIO;
}

// Why a picture did not decode, in words a user can act on: the reader's own text says only
// that it could not read a picture too large for its memory limit.
QString decodeFailure(const QImageReader& reader, QSize size) {
    // size comes from the header, read before decoding, so the message can name the dimensions
    // even though the pixels never loaded.
    if (ExceedsAllocationLimit(size))
        return QStringLiteral("%1 x %2 pixels is more than the %3 MB a picture may take")
            .arg(size.width())
            .arg(size.height())
            .arg(QImageReader::allocationLimit());
    return reader.errorString();
}

// Replaces destination by bytes: 0, or the system's error code.
int writeReplacing(const QString& destination, const QByteArray& bytes) {
    QFile::remove(destination);
    // Cleared so that a stale errno is never reported; a failure that sets no errno is reported as
    // EIO.
    errno = 0;
    std::FILE* file = std::fopen(QFile::encodeName(destination).constData(), "wb");
    if (file == nullptr)
        return errno != 0 ? errno : EIO;
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size());
    // fclose runs even after a short write so the handle is always released; a failed close, e.g.
    // a failed flush, also counts as an error.
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return 0;
    return errno != 0 ? errno : EIO;
}

QByteArray encodeImage(const QImage& image, bool jpeg) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, jpeg ? QByteArrayLiteral("jpg") : QByteArrayLiteral("png"));
    // For PNG this is zlib's fastest level: a few per cent larger, several times faster to
    // write than the default level for a screen-sized picture.
    if (!jpeg)
        writer.setQuality(kPngQuality);
    // An empty array means failure; ConvertImageFile turns that into EIO.
    return writer.write(image) ? bytes : QByteArray();
}

// The unsigned package's name in the staging folder: the destination's, unless that would
// replace one of the package's own top-level entries.
QString archiveName(const QString& destPath) {
    static const QStringList packageEntries = {QStringLiteral("AndroidManifest.xml"),
                                               QStringLiteral("resources.arsc"),
                                               QStringLiteral("classes.dex"),
                                               QStringLiteral("assembly-descriptor.xml"),
                                               QStringLiteral("assets"),
                                               QStringLiteral("res")};
    const QString name = QFileInfo(destPath).fileName();
    // Exact, case-sensitive match: a destination ".../classes.dex" is staged as
    // "classes.dex.unsigned.apk", while ".../clock.apk" stays "clock.apk".
    return packageEntries.contains(name) ? name + QStringLiteral(".unsigned.apk") : name;
}

// ---- Zipping ----------------------------------------------------------------------------------

struct TZipWriter {
    // Opened and finally closed or discarded by ZipPackage; the writer only adds to it.
    zip_t* archive;
    QString skipped; // the archive itself, which lies in the folder being zipped

    bool addFile(const QString& path, const QString& name, zip_int32_t method) {
        // Start 0 and length -1 take the whole file. libzip reads it only when the archive is
        // closed, so the file must still exist then.
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
        if (source == nullptr)
            return false;
        const zip_int64_t index =
            zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        // A source that was not added still belongs to the caller and is freed here; once added,
        // the archive owns it.
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        // The method is set per entry after it is added; flags 0 keep libzip's default level for
        // that method.
        return zip_set_file_compression(archive, zip_uint64_t(index), method, 0) == 0;
    }

    // Adds the entries of folder under prefix ("" for the top, else "name/"); a folder's
    // entries take the folder's method; at the top "assets" and the resource table are stored
    // and the rest deflated.
    bool addFolder(const QString& folder, const QString& prefix, zip_int32_t method) {
        // Sorted by name and including hidden and system entries, so dot files are packed and the
        // entry order does not depend on the file system.
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (entry.absoluteFilePath() == skipped)
                continue;
            const QString name = prefix + entry.fileName();
            if (entry.isDir()) {
                // Only a top-level "assets" switches to store, and it passes that method down, so
                // "assets/background.png" is stored while "res/drawable/icon.png" is deflated.
                const zip_int32_t inner =
                    prefix.isEmpty() && entry.fileName() == kAssetsFolder ? ZIP_CM_STORE : method;
                // The folder's own entry is recorded before its contents. Any failure, however
                // deep, aborts the whole zip.
                if (zip_dir_add(archive, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0 ||
                    !addFolder(entry.absoluteFilePath(), name + QLatin1Char('/'), inner))
                    return false;
            } else if (entry.isFile()) {
                const zip_int32_t own =
                    prefix.isEmpty() && entry.fileName() == kResourceTable ? ZIP_CM_STORE : method;
                if (!addFile(entry.absoluteFilePath(), name, own))
                    return false;
            }
        }
        return true;
    }
};

// Points at the publisher's own members, so the callbacks see the live cancel flag. It lives on
// ZipPackage's stack and must outlive zip_close.
struct TZipProgress {
    const TPublishProgress* progress;
    const std::atomic<bool>* cancelled;
};

int cancelZip(zip_t*, void* data) {
    // A nonzero return makes libzip abort zip_close. ZipPackage then returns empty, buildInStaging
    // throws, and PublishApplication turns that into EBuildCancelled because the flag is still
    // set.
    return static_cast<TZipProgress*>(data)->cancelled->load() ? 1 : 0;
}

// Calls the progress function directly rather than reportProgress, so no EBuildCancelled is thrown
// through libzip's C code; cancelling goes through cancelZip instead.
void reportZipProgress(zip_t*, double fraction, void* data) {
    const auto* state = static_cast<TZipProgress*>(data);
    // The step's start (done 0) has been reported already.
    const int done = int(fraction * kZipProgressTotal);
    if (*state->progress && done > 0)
        (*state->progress)(ps_Package, done, kZipProgressTotal);
}

} // namespace

QString PublishStepName(TPublishStep step) {
    static const char* const names[] = {"template", "manifest", "pictures", "description",
                                        "package",  "align",    "sign",     "cleanup"};
    // Indexed by the enum value: step must be one of the eight enumerators, and this list must
    // follow their order.
    return QString::fromLatin1(names[step]);
}

QString PackageNameOf(const QString& prefix, const QString& name) {
    QString joined = prefix;
    // Only spaces are removed: prefix "com.my company" and name "clock" give
    // "com.mycompany.clock".
    joined.remove(QLatin1Char(' '));
    return joined + QLatin1Char('.') + name;
}

bool IsValidAndroidPackageName(const QString& name) {
    // "com.example.clock" matches; "clock" has no dot and fails; "com.1app" fails because a part
    // starts with a digit.
    static const QRegularExpression rule(
        QStringLiteral("^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$"));
    return rule.match(name).hasMatch();
}

TPublishFolders TPublishFolders::Default() {
    return {ProgramFolder() + kResourcesFolder, ProgramFolder() + kToolsFolder, WorkFolder()};
}

// ---- TPublish ---------------------------------------------------------------------------------

TPublish::TPublish(TWallpaperInfo* userData, TPublishFolders folders)
    : FuserData(userData), Ffolders(std::move(folders)) {
    // Every folder gets its trailing separator here, so later paths are built by plain
    // concatenation.
    Ffolders.resourceRoot = IncludeBackslash(Ffolders.resourceRoot);
    Ffolders.toolPath = IncludeBackslash(Ffolders.toolPath);
    Ffolders.workFolder = IncludeBackslash(Ffolders.workFolder);
}

TPublish::~TPublish() = default;

// Creates nothing, so a plain TPublish keeps FappResource null and PublishApplication fails with
// string 51.
void TPublish::InitAppSource(int) {}

void TPublish::copyResources(const QString& appTempPath, const QString&) {
    // Only the folder is made here; descendants fill it.
    QDir().mkpath(IncludeBackslash(appTempPath) + kAssetsFolder);
}

void TPublish::reportProgress(TPublishStep step, int done, int total) const {
    // Checked before reporting, so a cancel asked for while a step runs, even from inside the
    // progress function, takes effect at the next report.
    if (Fcancelled)
        throw EBuildCancelled();
    if (Fprogress)
        Fprogress(step, done, total);
}

void TPublish::PublishApplication(const TBuildRequest& request) {
    // Kept so that the steps, which take no request, read this build's values.
    Frequest = request;
    // The tools run in other working folders: a relative destination would land there.
    Frequest.destPath = QFileInfo(request.destPath).absoluteFilePath();
    InitAppSource(request.appType);
    if (!FappResource)
        throw EAppError(Msg(51));
    // Each template has its own staging folder under the work folder.
    const QString staging = Ffolders.workFolder + FappResource->ApplicationFolder() + '/';
    if (!QDir().mkpath(staging))
        throw EAppError(Msg(104));
    // A failed build leaves nothing behind either: every build starts from a fresh folder.
    try {
        buildInStaging(staging);
    } catch (...) {
        // Deleted before rethrowing, so nothing is left behind on any failure.
        DeleteFolder(staging);
        // A step that failed because it was cancelled reports the cancel, not its failure.
        if (Fcancelled.exchange(false))
            throw EBuildCancelled();
        throw;
    }
    Fcancelled = false; // the package is whole: a late cancel changes nothing
    // Cannot throw: the flag was cleared just above.
    reportProgress(ps_Cleanup);
    DeleteFolder(staging);
}

// The order matters. The manifest is written into the copied template, product files are added
// after it, the zip needs every file in place, and signing needs the zip.
void TPublish::buildInStaging(const QString& stagingFolder) {
    const QString& destPath = Frequest.destPath;
    const QString& publishId = Frequest.publishId;
    reportProgress(ps_Template);
    if (!FappResource->ValidateClasses(kCodeFileRow))
        throw EAppError(Msg(51));
    if (!FappResource->CopyResources(stagingFolder, kCodeFileRow))
        throw EAppError(Msg(104));
    reportProgress(ps_Manifest);
    EditManifest(FappResource->getRootPath(), stagingFolder, publishId);
    copyResources(stagingFolder, publishId);
    reportProgress(ps_Package);
    const QString package = ZipPackage(stagingFolder, destPath);
    if (package.isEmpty())
        throw EAppError(Msg(54));
    const TSigningKey& key = Frequest.key;
    SignPackage(key.storeFile, key.storePassword, key.keyName, key.keyPassword, package,
                Frequest.sdkFolder, destPath);
}

// Reset first, so a success or a thrown error leaves 0.
bool TPublish::ConvertImageFile(const QString& source, const QString& destination) {
    FlastError = 0;
    if (!QFileInfo(source).isFile())
        throw EAppError(FormatMsg(70, source));
    // The same path in another letter case counts as the same file: it returns true without
    // reading the picture.
    if (source.compare(destination, Qt::CaseInsensitive) == 0)
        return true;
    // Only a picture that decodes goes into the package; its bytes are never shipped unread.
    QImageReader reader(source);
    const QSize size = reader.size();
    const QImage image = reader.read();
    if (image.isNull())
        throw EAppError(FormatMsg(141, source, decodeFailure(reader, size)));
    // The destination's name picks the format. "a.jpg" to "b.png" is decoded and re-encoded as
    // PNG; PNG bytes going to "b.png" are copied as they are.
    const bool jpeg = isJpegName(destination);
    // Re-encoding a PNG as PNG gains nothing.
    if (!jpeg && hasPngContent(source)) {
        FlastError = copyReplacing(source, destination);
        return FlastError == 0;
    }
    const QByteArray encoded = encodeImage(image, jpeg);
    // EIO stands for a failed encode, since the writer gives no system code.
    FlastError = encoded.isEmpty() ? EIO : writeReplacing(destination, encoded);
    return FlastError == 0;
}

int TPublish::CopyPlainFile(const QString& source, const QString& destination) {
    if (!QFileInfo(source).isFile())
        throw EAppError(FormatMsg(70, source));
    // Unlike ConvertImageFile, this leaves FlastError unchanged.
    return copyReplacing(source, destination);
}

QString TPublish::PrepareManifest(const QString& templateFolder) {
    QFile input(IncludeBackslash(templateFolder) + kManifestFile);
    if (!FappResource || !QDir().mkpath(Ffolders.workFolder) || !input.open(QIODevice::ReadOnly))
        return QString();
    QByteArray manifest = input.readAll();
    // The byte offset of the version code in the compiled manifest. It needs four bytes in range:
    // in a 1000-byte file offset 996 fits, 997 is refused.
    const int at = FappResource->VersionCodePosition();
    if (at < 0 || qsizetype(at) + 4 > manifest.size())
        return QString();
    // Written as a 32-bit little-endian value: version code 3 becomes the bytes 03 00 00 00.
    qToLittleEndian<qint32>(Frequest.identity.versionCode, manifest.data() + at);
    // QSaveFile replaces the work copy only on commit, so a failed write leaves the earlier file
    // intact.
    QSaveFile output(Ffolders.workFolder + kManifestFile);
    if (!output.open(QIODevice::WriteOnly) || output.write(manifest) != manifest.size() ||
        !output.commit())
        return QString();
    return Ffolders.workFolder;
}

QStringList TPublish::ManifestArguments(const QString& manifestFolder, const QString& stagingFolder,
                                        const QString& packageName, const TAppResource& resource,
                                        const QString& applicationName, const QString& versionName,
                                        const QString& publishId) {
    // Each value is followed by its resource index; applicationName goes in twice, once with
    // AppIndex and once with ShowIndex.
    QStringList arguments{manifestFolder,  stagingFolder,
                          packageName,     QString::number(resource.PackageIndex()),
                          applicationName, QString::number(resource.AppIndex()),
                          applicationName, QString::number(resource.ShowIndex()),
                          versionName,     QString::number(resource.VersionNameIndex())};
    // With an id there are twelve arguments, and the id sits just before the service index.
    if (!publishId.isEmpty())
        arguments << publishId;
    arguments << QString::number(resource.ServiceIndex());
    return arguments;
}

void TPublish::EditManifest(const QString& templateFolder, const QString& stagingFolder,
                            const QString& publishId) {
    const QString packageName =
        PackageNameOf(Frequest.packagePrefix, Frequest.identity.packageName);
    // Checked before any manifest file is written.
    if (!IsValidAndroidPackageName(packageName))
        throw EAppError(FormatMsg(144, packageName));
    const QString manifestFolder = PrepareManifest(templateFolder);
    if (manifestFolder.isEmpty())
        throw EAppError(Msg(64));
    const QStringList arguments = ManifestArguments(
        manifestFolder, IncludeBackslash(stagingFolder), packageName, *FappResource,
        Frequest.identity.applicationName, Frequest.identity.versionName, publishId);
    // Success is judged only by the output text, which is raised as it stands when it holds the
    // marker.
    const QString output = RunJavaTool(Ffolders.toolPath, kManifestJar, arguments).output;
    if (output.contains(kFailureMarker))
        throw EAppError(output);
}

QString TPublish::ZipPackage(const QString& stagingFolder, const QString& destPath) {
    const QString staging = IncludeBackslash(stagingFolder);
    // The archive is built inside the folder being zipped: destPath "/out/clock.apk" gives staging
    // + "clock.apk".
    const QString archivePath = staging + archiveName(destPath);
    // ZIP_EXCL refuses an existing file, so a leftover from an earlier build is removed first.
    QFile::remove(archivePath);
    int code = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (archive == nullptr)
        return QString();
    // An absolute path, to match entry.absoluteFilePath() when addFolder skips the archive.
    TZipWriter writer{archive, QFileInfo(archivePath).absoluteFilePath()};
    TZipProgress progress{&Fprogress, &Fcancelled};
    // Both callbacks get the address of a stack local; this is sound because zip_close runs before
    // this function returns.
    zip_register_progress_callback_with_state(archive, 0.01, reportZipProgress, nullptr, &progress);
    zip_register_cancel_callback_with_state(archive, cancelZip, nullptr, &progress);
    // A successful zip_close writes and frees the archive; after a failure it is still open, so
    // zip_discard frees it and the partial file is removed.
    if (!writer.addFolder(staging, QString(), ZIP_CM_DEFLATE) || zip_close(archive) != 0) {
        zip_discard(archive);
        QFile::remove(archivePath);
        return QString();
    }
    // The destination's folder is made here so the signer can write there; the result is not
    // checked.
    QDir().mkpath(QFileInfo(destPath).absolutePath());
    return QFileInfo(archivePath).isFile() ? archivePath : QString();
}

void TPublish::SignPackage(const QString& storeFile, const QString& storePassword,
                           const QString& keyName, const QString& keyPassword,
                           const QString& packageFile, const QString& sdkFolder,
                           const QString& destPath) {
    reportProgress(ps_Align);
    // The signer calls the lambda when it moves from aligning to signing.
    TJarSigner(Ffolders.toolPath)
        .signApkFile(storeFile, storePassword, keyName, keyPassword, packageFile, sdkFolder,
                     destPath, [this] { reportProgress(ps_Sign); });
}
