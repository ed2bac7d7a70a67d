/*
 * Tests the publishing helpers: RC4, MD5 and TLiveWallpaperResource, which finds the Android
 * template below the program folder, checks its enciphered code file against rows of number,
 * digest and file name, deciphers it, fills a staging folder and makes application folder names.
 * Tests that damage or extend the template first copy it below the sandbox with copyOfTemplate and
 * pass that root to the resource; the others read the committed template directly. The
 * little-endian readers and the two string-pool parsers read compiled binary XML and resource
 * tables straight from their bytes, so the committed files can be checked against the offsets and
 * indices the resource reports.
 */
#include "publish/uAppResource.h"

#include "support/TestEnv.h"
#include "core/AppUtils.h"
#include "core/uErrors.h"
#include "core/uFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A missing or unreadable file gives an empty array, which then fails any comparison with expected
// bytes.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte was written; a short write counts as failure.
bool writeAll(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A fresh copy of the program's template below the sandbox, to damage or extend.
QString copyOfTemplate(const QString& name) {
    // Deleting first drops anything an earlier run left, so each test starts from the committed
    // template; a failed copy is recorded, but the root is still returned.
    const QString root = TestEnv::sandbox() + name + QLatin1Char('/');
    DeleteFolder(root);
    EXPECT_TRUE(CopyFolder(ProgramFolder() + kResourcesFolder + QStringLiteral("LiveWallpaper/"),
                           root + QStringLiteral("LiveWallpaper/")));
    return root;
}

// Empties and recreates the folder; the path ends in a slash so file names can be appended.
QString freshFolder(const QString& name) {
    const QString folder = TestEnv::sandbox() + name + QLatin1Char('/');
    DeleteFolder(folder);
    QDir().mkpath(folder);
    return folder;
}

// A resource whose code-file rows a test chooses.
class TRowsResource : public TLiveWallpaperResource {
public:
    // Overwrites the protected fClasses rows, so ValidateClasses and CopyResources judge the files
    // below root by the test's rows.
    TRowsResource(const QString& root, const TClassesInfoList& rows)
        : TLiveWallpaperResource(root) {
        fClasses = rows;
    }
};

// Reads four bytes at offset at as little-endian with no bounds check, so at + 4 must not exceed
// the data's size.
quint32 u32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}
quint16 u16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}

// The strings of a compiled manifest's UTF-16 string pool, read straight from the bytes.
QStringList manifestStrings(const QByteArray& data) {
    // The string pool chunk starts right after the 8-byte file header and must have type 0x0001;
    // its count sits at +8, flags at +16, the start of string data at +20 and the per-string
    // offsets from +28.
    const qsizetype pool = 8;
    EXPECT_EQ(u16(data, pool), 0x0001);
    EXPECT_EQ(u32(data, pool + 16) & 0x100, 0u) << "UTF-16 pool expected";
    const quint32 count = u32(data, pool + 8);
    const quint32 stringsStart = u32(data, pool + 20);
    QStringList strings;
    for (quint32 i = 0; i < count; ++i) {
        // Position is pool start plus data start plus the string's own offset: with stringsStart
        // 100 and offset 6, at is 8 + 100 + 6 = 114, the length is read at 114 and characters
        // begin at 116.
        const qsizetype at = pool + stringsStart + u32(data, pool + 28 + 4 * i);
        const quint16 length = u16(data, at);
        strings << QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData() + at + 2),
                                      length);
    }
    return strings;
}

// The strings of a resource table's global string pool (UTF-8 or UTF-16).
QStringList tableStrings(const QByteArray& data) {
    // The table header's size is at offset 2, and the global string pool follows that header
    // directly.
    const qsizetype pool = u16(data, 2);
    EXPECT_EQ(u16(data, pool), 0x0001);
    const bool utf8 = u32(data, pool + 16) & 0x100;
    const quint32 count = u32(data, pool + 8);
    const quint32 stringsStart = u32(data, pool + 20);
    // Lengths of 128 units or more take two units; the table's paths are all shorter.
    QStringList strings;
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype at = pool + stringsStart + u32(data, pool + 28 + 4 * i);
        // A UTF-8 entry holds its character count, then its byte count, so the bytes are counted
        // from at + 1 and the text starts at at + 2; a UTF-16 entry has a two-byte length at at.
        if (utf8)
            strings << QString::fromUtf8(data.mid(at + 2, quint8(data[at + 1])));
        else
            strings << QString::fromUtf16(
                reinterpret_cast<const char16_t*>(data.constData() + at + 2), u16(data, at));
    }
    return strings;
}

} // namespace

// Each vector checks the hex output, and enciphering twice with the same key must give the
// plaintext back, since both passes apply the same keystream.
TEST(RC4, MatchesPublishedVectors) {
    struct Case {
        QByteArray key, plain;
        const char* cipherHex;
    };
    const Case cases[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
        // RFC 6229, 40-bit key, keystream bytes 0 to 15
        {QByteArray::fromHex("0102030405"), QByteArray(16, '\0'),
         "b2396305f03dc027ccc3524a0a1118a8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RC4(c.key, c.plain).toHex(), QByteArray(c.cipherHex)) << c.key.toStdString();
        EXPECT_EQ(RC4(c.key, RC4(c.key, c.plain)), c.plain);
    }
}

// Lengths 1 and 256 pass; an empty key and one of 257 bytes must throw with exactly this message,
// checked per key so a failure names its size.
TEST(RC4, AcceptsKeysOfOneTo256Bytes) {
    EXPECT_NO_THROW(RC4(QByteArray(1, 'k'), "x"));
    EXPECT_NO_THROW(RC4(QByteArray(256, 'k'), "x"));
    for (const QByteArray& key : {QByteArray(), QByteArray(257, 'k')}) {
        try {
            RC4(key, "x");
            ADD_FAILURE() << "no error for a key of " << key.size() << " bytes";
        } catch (const EAppError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("RC4: Invalid key length"));
        }
    }
}

// Digests compare as lower-case hex, and the empty input shows zero bytes are handled.
TEST(MD5, MatchesTheRfc1321TestSuiteInLowerCase) {
    const std::pair<QByteArray, QString> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(MD5Digest(text), digest) << text.toStdString();
}

// A default resource roots itself at Resources/LiveWallpaper/ below the program folder; the
// committed copy must hold these folders and files, and its code file must match row 1.
TEST(LiveWallpaperResource, CommittedTemplateHasItsRequiredLayout) {
    TLiveWallpaperResource resource;
    const QString root = resource.getRootPath();
    EXPECT_EQ(root, ProgramFolder() + QStringLiteral("Resources/LiveWallpaper/"));
    for (const char* folder : {"assets", "res/drawable", "res/drawable-xhdpi"})
        EXPECT_TRUE(QFileInfo(root + QLatin1String(folder)).isDir()) << folder;
    for (const char* file : {"resources.arsc", "classes_reg.dex", "AndroidManifest.xml",
                             "res/drawable-xhdpi/thumbnail.png", "res/drawable/icon.png"})
        EXPECT_TRUE(QFileInfo(root + QLatin1String(file)).isFile()) << file;
    EXPECT_TRUE(resource.ValidateClasses(1));
}

// The publisher writes pictures into the template's folders, so the resource table must name
// the files where they lie (not in versioned folders such as drawable-xhdpi-v4).
TEST(LiveWallpaperResource, ResourceTableNamesFilesWhereTheyLie) {
    TLiveWallpaperResource resource;
    const QStringList strings = tableStrings(readAll(resource.getRootPath() + "resources.arsc"));
    // Only strings starting with res/ are file paths, and each must exist below the template root.
    const QStringList files = strings.filter(QRegularExpression("^res/"));
    EXPECT_TRUE(files.contains("res/drawable-xhdpi/thumbnail.png"))
        << strings.join(' ').toStdString();
    EXPECT_TRUE(files.contains("res/drawable/thumbnail.png"));
    EXPECT_TRUE(files.contains("res/drawable/icon.png"));
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo(resource.getRootPath() + file).isFile()) << file.toStdString();
}

// The publisher patches the manifest by these numbers, so they must fit the committed file.
TEST(LiveWallpaperResource, ManifestHoldsItsStringsAndVersionCodeWhereTheNumbersSay) {
    TLiveWallpaperResource resource;
    const QByteArray manifest = readAll(resource.getRootPath() + "AndroidManifest.xml");
    // The file must reach past the four bytes at VersionCodePosition before any offset is read.
    ASSERT_GT(manifest.size(), resource.VersionCodePosition() + 4);
    const QStringList strings = manifestStrings(manifest);
    // Guards the index lookups below against running past the list.
    ASSERT_GT(strings.size(), 21);
    EXPECT_EQ(strings[resource.PackageIndex()], QStringLiteral("com.lumivane.livewallpaper"));
    EXPECT_EQ(strings[resource.VersionNameIndex()], QStringLiteral("1.0.0"));
    EXPECT_EQ(strings[resource.AppIndex()], QStringLiteral("Live Wallpaper"));
    EXPECT_EQ(strings[resource.ShowIndex()], QStringLiteral("Live Wallpaper"));
    EXPECT_TRUE(strings.contains("com.lumivane.livewallpaper.WallpaperPlayer"));
    EXPECT_TRUE(strings.filter(QRegularExpression("^\\.")).isEmpty())
        << "class names relative to the package would break under a new package name";

    // The 4 bytes are the data of the versionCode attribute: name, then a decimal-integer value.
    const qsizetype attribute = resource.VersionCodePosition() - 16;
    EXPECT_EQ(strings.value(u32(manifest, attribute + 4)), QStringLiteral("versionCode"));
    EXPECT_EQ(quint8(manifest[attribute + 15]), 0x10);
    // The committed template holds version code 1.
    EXPECT_EQ(u32(manifest, resource.VersionCodePosition()), 1u);
}

// On a damaged copy, row 1 matches the stored file and row 2 does not exist; an upper-case digest
// or an empty file name fails, as do a changed byte or a removed file.
TEST(LiveWallpaperResource, ValidateClassesRejectsWhatDoesNotMatch) {
    const QString root = copyOfTemplate("damaged");
    const QString code = root + "LiveWallpaper/classes_reg.dex";
    const QByteArray stored = readAll(code);
    TLiveWallpaperResource resource(root);
    ASSERT_TRUE(resource.ValidateClasses(1));
    EXPECT_FALSE(resource.ValidateClasses(2)) << "no such row";

    const QString digest = MD5Digest(stored);
    EXPECT_FALSE(TRowsResource(root, {{1, digest.toUpper(), "classes_reg.dex"}}).ValidateClasses(1))
        << "the digest is compared case-sensitively";
    EXPECT_FALSE(TRowsResource(root, {{1, digest, ""}}).ValidateClasses(1));

    QByteArray damaged = stored;
    // Flipping the lowest bit of the middle byte keeps the size but changes the digest, so only a
    // check of the content catches it.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x01);
    ASSERT_TRUE(writeAll(code, damaged));
    EXPECT_FALSE(resource.ValidateClasses(1));
    QFile::remove(code);
    EXPECT_FALSE(resource.ValidateClasses(1));
}

// The deciphered output must start with the dex header even over a longer existing file, and
// deciphering it again must equal the stored bytes; that equality also shows the target was
// truncated, since leftover bytes would lengthen again.dex. A missing source returns false and
// creates no target.
TEST(LiveWallpaperResource, DecipheringIsItsOwnInverse) {
    TLiveWallpaperResource resource;
    const QString stored = resource.getRootPath() + "classes_reg.dex";
    const QString folder = freshFolder("decipher");
    ASSERT_TRUE(writeAll(folder + "classes.dex", "an older file, longer than the new one will be"));
    ASSERT_TRUE(resource.DecipherFile(stored, folder + "classes.dex"));
    EXPECT_TRUE(readAll(folder + "classes.dex").startsWith("dex\n035"));
    ASSERT_TRUE(resource.DecipherFile(folder + "classes.dex", folder + "again.dex"));
    EXPECT_EQ(readAll(folder + "again.dex"), readAll(stored));
    EXPECT_FALSE(resource.DecipherFile(folder + "missing.dex", folder + "out.dex"));
    EXPECT_FALSE(QFileInfo::exists(folder + "out.dex"));
}

// Row 1 must yield assets, drawables, the wallpaper XML, the resource table and a deciphered
// classes.dex; dexdump, which must be on PATH, then has to parse that code and list the player
// class and the wallpaper service class.
TEST(LiveWallpaperResource, CopyResourcesLaysOutARunnableStagingFolder) {
    TLiveWallpaperResource resource;
    const QString staging = freshFolder("staging");
    ASSERT_TRUE(resource.CopyResources(staging, 1));
    for (const char* file : {"assets/background.png", "res/drawable/icon.png",
                             "res/drawable/thumbnail.png", "res/drawable-xhdpi/thumbnail.png",
                             "res/xml/wallpaper.xml", "resources.arsc", "classes.dex"})
        EXPECT_TRUE(QFileInfo(staging + QLatin1String(file)).isFile()) << file;
    // The manifest is written by the manifest step; the enciphered code never reaches a package.
    for (const char* file : {"AndroidManifest.xml", "classes_reg.dex", "assembly-descriptor.xml"})
        EXPECT_FALSE(QFileInfo::exists(staging + QLatin1String(file))) << file;

    QProcess dexdump;
    dexdump.start(QStringLiteral("dexdump"), {staging + "classes.dex"});
    ASSERT_TRUE(dexdump.waitForFinished(60000)) << "dexdump did not run";
    const QString listing = QString::fromUtf8(dexdump.readAllStandardOutput());
    EXPECT_EQ(dexdump.exitCode(), 0) << dexdump.readAllStandardError().toStdString();
    EXPECT_TRUE(listing.contains("'Lcom/lumivane/livewallpaper/WallpaperPlayer;'"))
        << listing.toStdString();
    EXPECT_TRUE(listing.contains("'Landroid/service/wallpaper/WallpaperService;'"));
}

// On a template copy, an assembly-descriptor.xml is copied verbatim when present, an unknown row
// fails, an empty assets folder is enough, and a missing one fails.
TEST(LiveWallpaperResource, CopyResourcesFollowsWhatTheTemplateHolds) {
    const QString root = copyOfTemplate("variants");
    const QString folder = root + "LiveWallpaper/";
    TLiveWallpaperResource resource(root);

    ASSERT_TRUE(writeAll(folder + "assembly-descriptor.xml", "<assembly/>"));
    const QString withDescriptor = freshFolder("withDescriptor");
    ASSERT_TRUE(resource.CopyResources(withDescriptor, 1));
    EXPECT_EQ(readAll(withDescriptor + "assembly-descriptor.xml"), QByteArray("<assembly/>"));

    EXPECT_FALSE(resource.CopyResources(freshFolder("noRow"), 2));

    ASSERT_TRUE(DeleteFolder(folder + "assets"));
    ASSERT_TRUE(QDir().mkpath(folder + "assets"));
    EXPECT_TRUE(resource.CopyResources(freshFolder("emptyAssets"), 1))
        << "an empty assets folder is enough";
    ASSERT_TRUE(DeleteFolder(folder + "assets"));
    const QString noAssets = freshFolder("noAssets");
    EXPECT_FALSE(resource.CopyResources(noAssets, 1));
    // The failed copy leaves no deciphered code in the target.
    EXPECT_FALSE(QFileInfo::exists(noAssets + "classes.dex"));
}

// Each name is LiveWallpaper followed by ten characters, 23 in all, each a digit from 1 to 8;
// twenty calls in quick succession must give twenty different names.
TEST(LiveWallpaperResource, ApplicationFolderGivesFreshNamesOfDigitsOneToEight) {
    TLiveWallpaperResource resource;
    QSet<QString> names;
    for (int i = 0; i < 20; ++i) {
        const QString name = resource.ApplicationFolder();
        ASSERT_EQ(name.size(), 23);
        EXPECT_TRUE(name.startsWith("LiveWallpaper"));
        for (QChar digit : name.mid(13))
            EXPECT_TRUE(digit >= u'1' && digit <= u'8') << name.toStdString();
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 20) << "names read in quick succession repeat";
}
