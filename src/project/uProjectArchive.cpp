/*
 * Packs project files into a ZIP archive and unpacks such archives with libzip. WriteArchive first
 * checks the file list and removes duplicate names, then adds each file and writes everything in
 * zip_close, with progress and cancel callbacks that share one TWriteState. extractStaged checks
 * every entry before it writes anything, removes staging folders left behind earlier, checks free
 * space, extracts into a temporary folder beside the target, runs an optional check on that folder
 * and then swaps it in with replaceFolder. ImportProjectArchive uses that check to find the
 * project file before the swap.
 */
#include "project/uProjectArchive.h"

#include "core/AppUtils.h"
#include "core/uErrors.h"
#include "core/uFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using TZipHandle = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// Turns an error code from zip_open into text; the error struct is initialised from the code and
// finalised after its message is copied.
QString errorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString archiveError(zip_t* archive) {
    return QString::fromUtf8(zip_strerror(archive));
}

// The suffix is lower-cased first, so "PHOTO.JPG" counts as a compressed picture.
bool isCompressedPicture(const QString& path) {
    static const QStringList suffixes = {QStringLiteral("png"), QStringLiteral("jpg"),
                                         QStringLiteral("jpeg"), QStringLiteral("gif")};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

// ---- Writing ----------------------------------------------------------------------------------

struct TWriteState {
    // Points at the caller's progress function; it is only used when that function is set.
    const TArchiveProgress* progress;
    // The summed size of the source files, which scales libzip's fraction into bytes.
    qint64 total;
    // Latched once progress returns false; cancelWrite reads it to stop libzip.
    bool cancelled;
};

// libzip reports a fraction between 0 and 1; for example, 0.25 of a 8,000,000-byte total is
// reported as 2,000,000 of 8,000,000. Once cancelled, the caller's function is not called again.
void reportWriteProgress(zip_t*, double fraction, void* data) {
    auto* state = static_cast<TWriteState*>(data);
    if (!state->cancelled && !(*state->progress)(qint64(fraction * state->total), state->total))
        state->cancelled = true;
}

int cancelWrite(zip_t*, void* data) {
    return static_cast<TWriteState*>(data)->cancelled ? 1 : 0;
}

// libzip reads the file's data when the archive is closed, not here. The source is freed by hand
// only when zip_file_add fails, because on success the archive owns it.
void addFile(zip_t* archive, const QString& path, const QString& name) {
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
    const zip_int64_t index =
        source ? zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        if (source)
            zip_source_free(source);
        throw EAppError(QStringLiteral("The file \"%1\" could not be added to the archive: %2")
                            .arg(path, archiveError(archive)));
    }
    // Entries are stored or deflated according to the suffix; the result of this call is not
    // checked.
    zip_set_file_compression(archive, zip_uint64_t(index),
                             isCompressedPicture(path) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
}

// ---- Extracting -------------------------------------------------------------------------------

constexpr qint64 kBombMinimumSize = qint64(16) * 1024 * 1024;
// A large entry is refused only when it is over 16 MiB and also more than this many times larger
// than its packed size.
constexpr int kBombRatio = 200;

struct TEntry {
    zip_uint64_t index;
    QString name; // relative path with "/" separators
    qint64 size;
    qint64 packed; // the size stored in the archive
};

// A name is refused when it is empty, starts with "/", starts with a drive letter, or has ".." as
// one of its segments. For example, "a/../b" is refused, but "a..b" passes because no segment is
// exactly "..".
bool isUnsafeName(const QString& name) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || drive.match(name).hasMatch())
        return true;
    return name.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// ZIP_CHECKCONS makes libzip check the archive's structure on open, so a corrupt archive fails
// here with libzip's reason.
zip_t* openForReading(const QString& archivePath) {
    int code = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        throw EAppError(QStringLiteral("The archive \"%1\" cannot be read: %2")
                            .arg(archivePath, errorText(code)));
    return archive;
}

// Lists the entries, refusing the archive before anything is written when one is unsafe.
std::vector<TEntry> checkedEntries(zip_t* archive, const QString& archivePath, qint64* total) {
    // Only builds the error; each caller throws it.
    const auto refuse = [&](const QString& why) {
        return EAppError(
            QStringLiteral("The archive \"%1\" was not extracted: %2").arg(archivePath, why));
    };
    std::vector<TEntry> entries;
    *total = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0)
            throw refuse(archiveError(archive));
        // Backslashes become "/" before the name is checked, so an entry such as "..\x" is caught
        // as well.
        const QString name =
            QString::fromUtf8(stat.name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (isUnsafeName(name))
            throw refuse(
                QStringLiteral("its entry \"%1\" would be written outside the folder.").arg(name));
        if (stat.encryption_method != ZIP_EM_NONE ||
            !zip_compression_method_supported(stat.comp_method, 0))
            throw refuse(QStringLiteral("its entry \"%1\" is encrypted or compressed in a way "
                                        "that cannot be read.")
                             .arg(name));
        *total += qint64(stat.size);
        // The size is compared unsigned before it is converted, so an entry too large for qint64
        // is still refused. The running total catches archives whose entries are each small enough
        // but too large together.
        if (stat.size > zip_uint64_t(kMaxExtractedSize) || *total > kMaxExtractedSize)
            throw refuse(QStringLiteral("it would unpack to more than 2 GiB."));
        entries.push_back({zip_uint64_t(i), name, qint64(stat.size), qint64(stat.comp_size)});
    }
    // Pictures are stored and texts shrink perhaps tenfold; a large entry that shrank far more
    // is made to fill the disk.
    for (const TEntry& entry : entries)
        if (entry.size > kBombMinimumSize &&
            entry.size / std::max<qint64>(entry.packed, 1) > kBombRatio)
            throw refuse(QStringLiteral("its entry \"%1\" unpacks to more than %2 times its size.")
                             .arg(entry.name)
                             .arg(kBombRatio));
    return entries;
}

// Names that end in "/" are folder entries. folder must end in a separator, because the entry name
// is appended to it directly.
void extractEntry(zip_t* archive, const TEntry& entry, const QString& folder) {
    const QString target = folder + entry.name;
    if (entry.name.endsWith(QLatin1Char('/'))) {
        if (!QDir().mkpath(target))
            throw EAppError(QStringLiteral("The folder \"%1\" cannot be created.").arg(target));
        return;
    }
    const auto fail = [&](const QString& why) {
        return EAppError(
            QStringLiteral("The entry \"%1\" could not be extracted: %2").arg(entry.name, why));
    };
    // Folders for nested names are created here; if this fails, the open below fails and reports
    // why.
    QDir().mkpath(QFileInfo(target).path());
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw fail(out.errorString());
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(zip_fopen_index(archive, entry.index, 0),
                                                          zip_fclose);
    if (!in)
        throw fail(archiveError(archive));
    std::vector<char> buffer(256 * 1024);
    qint64 written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
        if (n < 0)
            throw fail(QString::fromUtf8(zip_file_strerror(in.get())));
        if (n == 0)
            break;
        written += n;
        // Counting the bytes written against the declared size keeps the total and free-space
        // checks true even when the stored data holds more than its header says.
        if (written > entry.size)
            throw fail(QStringLiteral("it holds more data than it declares."));
        if (out.write(buffer.data(), n) != n)
            throw fail(out.errorString());
    }
    // The QFile closes itself on return; the flush makes a write failure show here instead of
    // being lost.
    if (!out.flush())
        throw fail(out.errorString());
}

// The staging folders of extraction: "<folder>.import-XXXXXX", and "<...>.previous" for the
// earlier folder while it is swapped out.
const QString kStagingSuffix = QStringLiteral(".import-XXXXXX");
// Matches the six characters QTemporaryDir puts in place of XXXXXX, with an optional ".previous"
// after them; for example "Sunset.import-a1B2c3" and "Sunset.import-a1B2c3.previous" both match.
const QRegularExpression& stagingName() {
    static const QRegularExpression name(QStringLiteral("\\.import-[^./]{6}(\\.previous)?$"));
    return name;
}

// Removes what an interrupted extraction into parent left behind; the program runs once per user,
// so no other extraction is under way there.
void removeStaleStaging(const QString& parent) {
    const QFileInfoList entries =
        QDir(parent).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        if (stagingName().match(entry.fileName()).hasMatch())
            DeleteFolderWithin(entry.absoluteFilePath(), parent);
}

// refresh makes the figures current. The check is skipped when the storage is invalid or its free
// space is unknown (negative). The needed size is rounded up and the free size down, so 1,500,001
// bytes needed shows as 2 MB.
void checkFreeSpace(const QString& folder, qint64 needed, const QString& archivePath) {
    QStorageInfo storage(folder);
    storage.refresh();
    const qint64 available = storage.bytesAvailable();
    if (storage.isValid() && available >= 0 && available < needed)
        throw EAppError(QStringLiteral("The archive \"%1\" was not extracted: it unpacks to %2 "
                                       "MB, but only %3 MB are free.")
                            .arg(archivePath)
                            .arg((needed + 999999) / 1000000)
                            .arg(available / 1000000));
}

// Puts staged in the place of folder; an earlier folder is removed only once the swap is done.
void replaceFolder(const QString& staged, const QString& folder) {
    // The old folder is renamed to a name beside the staged one, so if it is ever left behind, it
    // matches the staging pattern and a later extraction removes it. When the staged folder cannot
    // be moved in, the old folder is renamed back before the error.
    const QString target = ExcludeBackslash(folder);
    const QString previous = staged + QStringLiteral(".previous");
    const bool hadFolder = QFileInfo::exists(target);
    if (hadFolder && !QDir().rename(target, previous))
        throw EAppError(QStringLiteral("The folder \"%1\" cannot be replaced.").arg(folder));
    if (!QDir().rename(staged, target)) {
        if (hadFolder)
            QDir().rename(previous, target);
        throw EAppError(QStringLiteral("The folder \"%1\" cannot be replaced.").arg(folder));
    }
    if (hadFolder)
        DeleteFolderWithin(previous, QFileInfo(target).path());
}

using TStagedCheck = std::function<void(const QString& stagedFolder)>;

// Returns false on cancel. The QTemporaryDir removes the staged folder on every early return or
// exception until autoRemove is turned off.
bool extractStaged(const QString& archivePath, const QString& folder,
                   const TArchiveProgress& progress, const TStagedCheck& check) {
    TZipHandle archive(openForReading(archivePath), zip_discard);
    qint64 total = 0;
    const std::vector<TEntry> entries = checkedEntries(archive.get(), archivePath, &total);

    const QString target = ExcludeBackslash(folder);
    const QString parent = QFileInfo(target).path();
    QDir().mkpath(parent);
    // Stale staging folders are removed before free space is measured, so the space they held
    // counts as free.
    removeStaleStaging(parent);
    checkFreeSpace(parent, total, archivePath);
    // The XXXXXX in the template is replaced by QTemporaryDir, and the folder is created beside
    // the target, inside parent.
    QTemporaryDir staging(target + kStagingSuffix);
    if (!staging.isValid())
        throw EAppError(QStringLiteral("The folder \"%1\" cannot be created: %2")
                            .arg(folder, staging.errorString()));
    const QString stagedFolder = IncludeBackslash(staging.path());
    qint64 done = 0;
    // Progress is reported once with 0 before the first entry, so a caller can cancel before
    // anything is extracted.
    if (progress && !progress(done, total))
        return false;
    for (const TEntry& entry : entries) {
        extractEntry(archive.get(), entry, stagedFolder);
        done += entry.size;
        if (progress && !progress(done, total))
            return false;
    }
    // The check sees the complete staged folder before the swap; if it throws, the staged folder
    // is removed and folder is left untouched.
    if (check)
        check(stagedFolder);
    // Auto-removal must be off before the swap, because after the rename the staging path is the
    // new folder. Turning it back on in the catch lets the destructor remove the staged folder
    // when the swap fails.
    staging.setAutoRemove(false);
    try {
        replaceFolder(staging.path(), folder);
    } catch (...) {
        staging.setAutoRemove(true);
        throw;
    }
    return true;
}

} // namespace

// Every file is checked before the archive is opened, so a missing file raises before anything is
// written. Names are kept by their bare file name: for "a/x.png" then "b/x.png", only the first is
// added.
bool WriteArchive(const QString& archivePath, const QStringList& files,
                  const TArchiveProgress& progress) {
    QStringList sources;
    QStringList names;
    QSet<QString> taken;
    qint64 total = 0;
    for (const QString& path : files) {
        if (path.isEmpty())
            continue;
        const QFileInfo info(path);
        if (!info.isFile())
            throw EAppError(QStringLiteral("The file \"%1\" cannot be found, so the archive "
                                           "\"%2\" was not written.")
                                .arg(path, archivePath));
        if (taken.contains(info.fileName()))
            continue;
        taken.insert(info.fileName());
        sources << path;
        names << info.fileName();
        total += info.size();
    }

    int code = 0;
    TZipHandle archive(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code),
        zip_discard);
    if (!archive)
        throw EAppError(QStringLiteral("The archive \"%1\" cannot be created: %2")
                            .arg(archivePath, errorText(code)));
    // If addFile throws, the handle calls zip_discard, so the old archive at archivePath is not
    // touched.
    for (qsizetype i = 0; i < sources.size(); ++i)
        addFile(archive.get(), sources[i], names[i]);

    // The state lives on the stack until zip_close returns, which is as long as the callbacks can
    // use it.
    TWriteState state{&progress, total, false};
    if (progress) {
        if (!progress(0, total))
            return false;
        // A precision of 0.005 asks libzip to report about every half percent.
        zip_register_progress_callback_with_state(archive.get(), 0.005, reportWriteProgress,
                                                  nullptr, &state);
        zip_register_cancel_callback_with_state(archive.get(), cancelWrite, nullptr, &state);
    }
    // libzip writes a temporary file beside the archive and renames it over the old one only
    // when everything was written.
    if (zip_close(archive.get()) != 0) {
        // A cancel makes zip_close fail. The handle then discards the archive, and the old one
        // stays.
        if (state.cancelled)
            return false;
        throw EAppError(QStringLiteral("The archive \"%1\" could not be written: %2")
                            .arg(archivePath, archiveError(archive.get())));
    }
    // A successful zip_close frees the archive, so the handle must let go of it and not call
    // zip_discard on it.
    archive.release();
    return true;
}

bool ExtractArchive(const QString& archivePath, const QString& folder,
                    const TArchiveProgress& progress) {
    return extractStaged(archivePath, folder, progress, {});
}

// A name matching the staging pattern gets the "." of its last ".import-" replaced by "%2E"; for
// example "x.import-abcdef" becomes "x%2Eimport-abcdef", which no longer matches.
QString ImportFolder(const QString& archivePath) {
    QString name = SafeEntryName(FileNameWithoutExt(archivePath));
    // A folder named like a staging folder would be taken for a stale one and removed.
    if (stagingName().match(name).hasMatch())
        name.replace(name.lastIndexOf(QStringLiteral(".import-")), 1, QStringLiteral("%2E"));
    return userDataPath() + kImportFolder + name + QLatin1Char('/');
}

QString FindProjectFile(const QString& folder) {
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files,
                                                     QDir::Name | QDir::IgnoreCase);
    // Names are sorted ignoring case, so of "a.xml" and "B.xml" the result is "B.xml".
    return files.isEmpty() ? QString() : IncludeBackslash(folder) + files.last();
}

QString ImportProjectArchive(const QString& archivePath, const TArchiveProgress& progress) {
    if (FileNameWithoutExt(archivePath).isEmpty())
        throw EAppError(
            QStringLiteral("The archive \"%1\" has no name to import it under.").arg(archivePath));
    const QString folder = ImportFolder(archivePath);
    QString projectName;
    // The project is looked for in the staged folder; its file name stays the same after the swap,
    // so joining it to the final folder gives the right path.
    const auto findProject = [&](const QString& staged) {
        projectName = QFileInfo(FindProjectFile(staged)).fileName();
        if (projectName.isEmpty())
            throw EAppError(QStringLiteral("The archive \"%1\" holds no project file, so "
                                           "nothing was imported.")
                                .arg(archivePath));
    };
    if (!extractStaged(archivePath, folder, progress, findProject))
        return QString();
    return folder + projectName;
}
