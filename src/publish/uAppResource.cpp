/*
 * Locates application templates under a resource root and stages one of them for a build.
 * TAppResource joins the root and its folder name into the template path and finds a code-file row
 * in fClasses by its index. ValidateClasses checks that row's file against its stored MD5 digest.
 * CopyResources copies assets, res and the resource table, deciphers the code file with RC4 into
 * classes.dex, and copies an assembly descriptor when there is one. TLiveWallpaperResource fills
 * in the row table and the index fields for its single template while it is being constructed.
 */
#include "publish/uAppResource.h"

#include "core/AppUtils.h"
#include "core/uErrors.h"
#include "core/uFolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <array>
#include <utility>

namespace {

// The key the template's code file is enciphered with (template/generate.sh holds the same).
const QByteArray kTemplateKey = QByteArrayLiteral("\x4c\x76\x21\x74\x33\x6d\x50\x6c\x40\x6b\x39");

// These are the live wallpaper template's folder name, its enciphered code file and that file's
// expected digest, which ValidateClasses compares against.
const QString kLiveWallpaperFolder = QStringLiteral("LiveWallpaper");
const QString kLiveWallpaperCode = QStringLiteral("classes_reg.dex");
const QString kLiveWallpaperCodeDigest = QStringLiteral("fda0273351d97a5b73b7652a5166dde9");

// The trailing "/" matters because names are appended directly to folder paths, and copyTree uses
// them unchanged on both the source side and the destination side.
const QString kAssetsFolder = QStringLiteral("assets/");
const QString kResFolder = QStringLiteral("res/");
const QString kResourceTable = QStringLiteral("resources.arsc");
const QString kCodeFile = QStringLiteral("classes.dex");
const QString kAssemblyDescriptor = QStringLiteral("assembly-descriptor.xml");

bool copyFileOver(const QString& source, const QString& destination) {
    // For a dangling symbolic link, exists() reports false, yet the link would still block
    // QFile::copy, which never overwrites; the isSymLink test catches that case as well.
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink())
        QFile::remove(destination);
    return QFile::copy(source, destination);
}

bool copyTree(const QString& templateFolder, const QString& destPath, const QString& name) {
    // This fails when the template lacks the folder, so a missing assets/ or res/ stops
    // CopyResources.
    return QFileInfo(templateFolder + name).isDir() &&
           CopyFolder(templateFolder + name, destPath + name);
}

bool copyFile(const QString& templateFolder, const QString& destPath, const QString& name) {
    return QFileInfo(templateFolder + name).isFile() &&
           copyFileOver(templateFolder + name, destPath + name);
}

} // namespace

QByteArray RC4(const QByteArray& key, const QByteArray& data) {
    // An empty key would also divide by zero in the key-scheduling loop below.
    if (key.isEmpty() || key.size() > 256)
        throw EAppError(QStringLiteral("RC4: Invalid key length"));
    // Key scheduling shuffles the identity permutation using the key bytes in turn; a 5-byte key,
    // for example, supplies byte i % 5 at step i. The quint8 casts make the sums wrap mod 256.
    std::array<quint8, 256> state{};
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<quint8>(i);
    quint8 j = 0;
    for (int i = 0; i < 256; ++i) {
        j = static_cast<quint8>(j + state[i] + static_cast<quint8>(key[i % key.size()]));
        std::swap(state[i], state[j]);
    }
    // No zero fill is needed, since the loop below writes every byte.
    QByteArray result(data.size(), Qt::Uninitialized);
    quint8 i = 0;
    j = 0;
    // Because i and j are quint8, they wrap from 255 to 0. Each data byte is XORed with the next
    // keystream byte, so running RC4 a second time with the same key restores the input.
    for (qsizetype n = 0; n < data.size(); ++n) {
        ++i;
        j = static_cast<quint8>(j + state[i]);
        std::swap(state[i], state[j]);
        const quint8 keystream = state[static_cast<quint8>(state[i] + state[j])];
        result[n] = static_cast<char>(static_cast<quint8>(data[n]) ^ keystream);
    }
    return result;
}

QString MD5Digest(const QByteArray& data) {
    // toHex gives lower-case digits, which matches the 32-digit form that INFO_MD5 holds.
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

// ---- TAppResource -----------------------------------------------------------------------------

TAppResource::TAppResource(const QString& folder)
    : TAppResource(folder, ProgramFolder() + kResourcesFolder) {}

// Both paths receive a trailing separator here, so getRootPath can append fAppFolder without
// adding one.
TAppResource::TAppResource(const QString& folder, const QString& resourceRoot)
    : fResourceRoot(IncludeBackslash(resourceRoot)), fAppFolder(folder) {}

QString TAppResource::getRootPath() const {
    return IncludeBackslash(fResourceRoot + fAppFolder);
}

QString TAppResource::ApplicationFolder() const {
    // The process-wide generator is seeded once from the system; reseeding from the clock on
    // every read would give two reads within one clock tick the same name.
    QString name = fAppFolder;
    // bounded(1, 9) excludes its upper bound, so each digit is 1 to 8 and a name never contains 0
    // or 9; LiveWallpaper, for example, becomes something like LiveWallpaper4817263518.
    for (int digit = 0; digit < 10; ++digit)
        name += QChar(u'0' + QRandomGenerator::global()->bounded(1, 9));
    return name;
}

// This is a linear search that returns the first match. An unknown index gives a default row with
// an empty INFO_FILE, and callers treat that as not found.
TClassesInfo TAppResource::ClassesInfoByIndex(int index) const {
    for (const TClassesInfo& info : fClasses) {
        if (info.INFO_INDEX == index)
            return info;
    }
    return {};
}

bool TAppResource::ValidateClasses(int index) const {
    const TClassesInfo info = ClassesInfoByIndex(index);
    // Without this check, an unknown index would open the template folder itself instead of a
    // file.
    if (info.INFO_FILE.isEmpty())
        return false;
    QFile file(getRootPath() + info.INFO_FILE);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The digest is taken over the enciphered bytes as stored, so nothing needs deciphering to
    // check it; the whole file is read into memory.
    return MD5Digest(file.readAll()) == info.INFO_MD5;
}

bool TAppResource::CopyResources(const QString& destPath, int index) const {
    const QString from = getRootPath();
    const QString to = IncludeBackslash(destPath);
    // The steps run in short-circuit order: assets, then res, then resources.arsc. A failure
    // leaves whatever was already copied in destPath.
    if (!copyTree(from, to, kAssetsFolder) || !copyTree(from, to, kResFolder) ||
        !copyFile(from, to, kResourceTable))
        return false;
    const TClassesInfo info = ClassesInfoByIndex(index);
    // The code file is deciphered rather than copied, and its digest is not checked here; callers
    // use ValidateClasses for that.
    if (info.INFO_FILE.isEmpty() || !QFileInfo(from + info.INFO_FILE).isFile() ||
        !DecipherFile(from + info.INFO_FILE, to + kCodeFile))
        return false;
    // The descriptor is optional, so its absence counts as success; but when it exists, a failed
    // copy makes the whole call fail.
    if (QFileInfo::exists(from + kAssemblyDescriptor))
        return copyFile(from, to, kAssemblyDescriptor);
    return true;
}

bool TAppResource::DecipherFile(const QString& source, const QString& destination) const {
    QFile input(source);
    if (!input.exists() || !input.open(QIODevice::ReadOnly))
        return false;
    // An existing destination is removed first, and when it cannot be removed, nothing is written.
    if (QFileInfo::exists(destination) && !QFile::remove(destination))
        return false;
    try {
        // The catch turns RC4's key-length error into a false result.
        const QByteArray plain = RC4(kTemplateKey, input.readAll());
        // QSaveFile writes to a temporary file and replaces the destination only on commit, so a
        // short write never leaves a partial classes.dex behind.
        QSaveFile output(destination);
        return output.open(QIODevice::WriteOnly) && output.write(plain) == plain.size() &&
               output.commit();
    } catch (const EAppError&) {
        return false;
    }
}

// ---- TLiveWallpaperResource -------------------------------------------------------------------

TLiveWallpaperResource::TLiveWallpaperResource() : TAppResource(kLiveWallpaperFolder) {
    // Both constructors fill in the same facts, so the table and the indexes do not depend on
    // which resource root is used.
    fillTemplateFacts();
}

TLiveWallpaperResource::TLiveWallpaperResource(const QString& resourceRoot)
    : TAppResource(kLiveWallpaperFolder, resourceRoot) {
    fillTemplateFacts();
}

void TLiveWallpaperResource::fillTemplateFacts() {
    // There is one code-file row, with index 1, so ValidateClasses and CopyResources find a file
    // only when they are asked for index 1.
    fClasses = {{1, kLiveWallpaperCodeDigest, kLiveWallpaperCode}};
    fPackageIndex = 13;
    fVersionNameIndex = 14;
    fAppIndex = 19;
    fShowIndex = 21;
    // The other values are read through the accessors; the service index stays at its default of
    // 0.
    fVersionCodePosition = 1204;
}
