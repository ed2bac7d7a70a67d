/*
 * Tests the publish steps of TWallpaperPublish one at a time rather than through a whole build.
 * The steps covered are image conversion and plain copies, the package-name rules, the resource
 * copy that writes the packaged wallpaper description, the manifest work copy and edit, the
 * manifest-tool arguments and the final archive. TOpenPublish lifts the protected steps into
 * reach. The PublishSteps fixture loads the message table, so thrown EAppError texts can be
 * compared with FormatMsg, and gives each test a fresh sandbox folder. Fixtures are made on the
 * spot: solid-colour pictures, a hand-built PNG header for an oversized image, and TWallpaperInfo
 * objects whose pictures and animations point at present and missing files.
 */
#include "core/uAppGlobals.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "model/uWallpaperInfo.h"
#include "publish/uStringMap.h"
#include "publish/uWallpaperPublish.h"

#include "PublishTestSupport.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>

using namespace PublishTest;

namespace {

// The build's steps reached directly.
class TOpenPublish : public TWallpaperPublish {
public:
    using TWallpaperPublish::copyResources;
    using TWallpaperPublish::InitAppSource;
    using TWallpaperPublish::TWallpaperPublish;
};

// A failed save is reported as a fatal failure, but the assert only leaves this helper; the
// calling test carries on.
void writePicture(const QString& path, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

// The bitwise CRC-32 that PNG chunks carry. The register starts with all bits set; each bit shifts
// it right and folds in the reflected polynomial when the dropped bit was 1; the result is
// inverted at the end.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Lays out one chunk: a 4-byte big-endian length that counts the data only, then the type, the
// data, and a CRC over type and data but not the length.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    QByteArray body = type + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(body), crc.data());
    return chunk + body + crc;
}

// A well-formed PNG header for a 40000 x 40000 RGBA picture: 6.4 GB once decoded.
QByteArray hugePngHeader() {
    // The 13 IHDR bytes hold width and height big-endian, then bit depth and colour type; the last
    // three bytes (compression, filter, interlace) stay zero.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(40000, header.data());
    qToBigEndian<quint32>(40000, header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 6; // RGBA
    // The image data is never reached: an empty zlib stream will do.
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArrayLiteral("\x78\x9c\x03\x00\x00\x00\x00\x01")) +
           pngChunk("IEND", QByteArray());
}

class PublishSteps : public ::testing::Test {
protected:
    void SetUp() override {
        // Loads the table so that FormatMsg here and the texts the steps throw come from the same
        // messages.
        LoadMessageTable(ProgramFolder() + kMessageFile);
        folder_ = freshFolder(QStringLiteral("steps"));
    }

    // Names are appended without a separator, which relies on freshFolder returning a path that
    // ends in a slash.
    QString path(const char* name) const { return folder_ + QLatin1String(name); }

    QString folder_;
    // Starts empty in every test; the publishers below take its address, so it must outlive them.
    TWallpaperInfo info_;
};

} // namespace

// Keys are case-sensitive and an empty value is never stored. A repeated key keeps its first
// position but takes the new value, and keys() and values() follow insertion order.
TEST(StringMap, KeepsTheFirstKeyReplacesItsValueAndIgnoresEmptyValues) {
    TStringMap map;
    map.Put(QStringLiteral("/a.png"), QStringLiteral("one"));
    map.Put(QStringLiteral("/b.png"), QString());
    map.Put(QStringLiteral("/A.png"), QStringLiteral("two"));
    map.Put(QStringLiteral("/a.png"), QStringLiteral("three"));
    EXPECT_EQ(map.Get(QStringLiteral("/a.png")), QStringLiteral("three"));
    EXPECT_EQ(map.Get(QStringLiteral("/A.png")), QStringLiteral("two"));
    EXPECT_FALSE(map.Exists(QStringLiteral("/b.png")));
    EXPECT_EQ(map.Get(QStringLiteral("/c.png")), QString());
    EXPECT_EQ(map.keys(), (QStringList{"/a.png", "/A.png"}));
    EXPECT_EQ(map.values(), (QStringList{"three", "two"}));
}

TEST_F(PublishSteps, ConvertImageFileWritesPngOrJpegByTheDestinationName) {
    writePicture(path("photo.jpg"), {12, 7}, Qt::red);
    writePicture(path("plain.png"), {5, 9}, Qt::blue);
    writeFile(path("anim.gif"), gifBytes());
    struct Case {
        const char* source;
        const char* destination;
        const char* format; // expected format of the result
        bool byteCopy;      // the result is the source unchanged
    };
    // The output format follows the destination's suffix in any letter case. A PNG written under a
    // PNG name must come out byte for byte, while JPEG and GIF sources are re-encoded.
    const Case cases[] = {
        {"photo.jpg", "out/photo.png", "png", false},
        {"plain.png", "out/plain.JPEG", "jpeg", false},
        {"plain.png", "out/again.png", "png", true},
        {"anim.gif", "out/anim.png", "png", false},
    };
    TOpenPublish publisher(&info_);
    QDir().mkpath(path("out"));
    for (const Case& c : cases) {
        // Each destination is filled first, which shows that the old file is replaced rather than
        // kept.
        writeFile(path(c.destination), "old content");
        EXPECT_TRUE(publisher.ConvertImageFile(path(c.source), path(c.destination)));
        const QByteArray written = readFile(path(c.destination));
        if (c.byteCopy) {
            EXPECT_EQ(written, readFile(path(c.source))) << c.destination;
        }
        QImage image;
        // The format is given explicitly, so the bytes must really be in that format and not just
        // decodable by detection.
        EXPECT_TRUE(image.loadFromData(written, c.format)) << c.destination;
        // Sizes are compared with the decoded source, so a conversion must keep the picture's
        // dimensions.
        EXPECT_EQ(image.size(), QImage(path(c.source)).size()) << c.destination;
    }
    // The same file in another letter case is left alone.
    EXPECT_TRUE(publisher.ConvertImageFile(path("plain.png"), path("PLAIN.png")));
    EXPECT_FALSE(QFileInfo::exists(path("PLAIN.png")));
    // Nothing can be written into a missing folder.
    for (const char* source : {"plain.png", "photo.jpg"}) {
        EXPECT_FALSE(publisher.ConvertImageFile(path(source), path("none/a.png"))) << source;
        EXPECT_NE(publisher.LastError(), 0) << source;
    }
}

// A file that does not decode never reaches the package, whatever its name or first bytes say.
TEST_F(PublishSteps, ConvertImageFileRefusesWhatDoesNotDecode) {
    writeFile(path("notes.png"), "not a picture");
    QByteArray truncated;
    {
        writePicture(path("whole.png"), {64, 64}, Qt::green);
        truncated = readFile(path("whole.png"));
        // Chopping a valid PNG in half keeps a correct signature and header but loses the data.
        truncated.chop(truncated.size() / 2);
    }
    writeFile(path("truncated.png"), truncated);
    writeFile(path("huge.png"), hugePngHeader());
    writeFile(path("fake.gif"), "GIF89a and then nothing");
    TOpenPublish publisher(&info_);
    for (const char* name : {"notes.png", "truncated.png", "huge.png", "fake.gif"}) {
        const QString source = path(name);
        QImageReader reader(source);
        // Each fixture is first proven undecodable by Qt itself, and that reader's error text
        // becomes the expected reason.
        ASSERT_TRUE(reader.read().isNull()) << name;
        // For the oversized header the step reports its own reason, naming the pixel size and Qt's
        // allocation limit in MB, instead of the reader's text.
        const QString reason =
            name == std::string("huge.png")
                ? QStringLiteral("40000 x 40000 pixels is more than the %1 MB a picture may take")
                      .arg(QImageReader::allocationLimit())
                : reader.errorString();
        try {
            publisher.ConvertImageFile(source, path("out.png"));
            ADD_FAILURE() << name << " went into the package";
        } catch (const EAppError& e) {
            EXPECT_EQ(e.message(), FormatMsg(141, source, reason)) << name;
        }
        // No output file is left behind, not even a partial one.
        EXPECT_FALSE(QFileInfo::exists(path("out.png"))) << name;
    }
}

TEST(PublishPackageName, FollowsAndroidsRules) {
    struct Case {
        const char* name;
        bool valid;
    };
    // Dot-separated segments must each start with a letter and hold only ASCII letters, digits and
    // underscores. At least two segments are needed, and upper case is allowed.
    const Case cases[] = {
        {"com.example.walls.night_sky", true},
        {"a.b", true},
        {"com.Example.W2", true},
        {"com.example.walls.night-sky", false},
        {"com.example.walls.2night", false},
        {"com.example.walls._night", false},
        {"nightsky", false},
        {"com..night", false},
        {"com.example.", false},
        {"com.caf\u00e9.walls", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidAndroidPackageName(QString::fromUtf8(c.name)), c.valid) << c.name;
    // Joins prefix and name with a dot and drops the space inside the prefix.
    EXPECT_EQ(PackageNameOf(QStringLiteral("com.ex ample"), QStringLiteral("wall")),
              QStringLiteral("com.example.wall"));
}

TEST_F(PublishSteps, MissingSourcesRaiseString70) {
    TOpenPublish publisher(&info_);
    const QString missing = path("missing picture.png");
    // Round 0 uses the converting copy and round 1 the plain copy; both throw message 70 naming
    // the missing path.
    for (int round = 0; round < 2; ++round) {
        try {
            if (round == 0)
                publisher.ConvertImageFile(missing, path("a.png"));
            else
                publisher.CopyPlainFile(missing, path("a.gif"));
            ADD_FAILURE() << "a missing file passed in round " << round;
        } catch (const EAppError& e) {
            EXPECT_EQ(e.message(), FormatMsg(70, missing));
        }
    }
    writeFile(path("anim.gif"), "GIF89a bytes");
    // CopyPlainFile returns zero on success and a nonzero code when the destination folder is
    // missing, rather than throwing.
    EXPECT_EQ(publisher.CopyPlainFile(path("anim.gif"), path("copy.gif")), 0);
    EXPECT_EQ(readFile(path("copy.gif")), "GIF89a bytes");
    EXPECT_NE(publisher.CopyPlainFile(path("anim.gif"), path("none/copy.gif")), 0);
}

// What is missing or not packaged (a missing picture, an inactive animation, a GIF animation
// without its file) is written as an empty value, never as a path of this machine.
TEST_F(PublishSteps, PackagedDescriptionNamesNoPathOfThisMachine) {
    for (const char* name : {"bg.png", "thumb.png", "icon.png", "a.png", "b.png", "f.png"})
        writePicture(path(name), {4, 4}, Qt::green);
    info_.SetBackground(path("bg.png"));
    info_.SetThumbnail(path("thumb.png"));
    info_.SetIcon(path("icon.png"));
    // Adds an object with the given picture and returns its animation effect. The reference stays
    // usable while info_ keeps the object, since moving the unique_ptr does not move the object.
    const auto add = [&](const QString& image) -> TAnimationEffect& {
        auto object = std::make_unique<TObjectData>();
        object->basicInfo().SetImage(image);
        TAnimationEffect& animation = object->animationEffect();
        info_.addWallpaperObject(std::move(object));
        return animation;
    };
    // Four objects are built. The first has a plain picture. The second has a missing picture and
    // an inactive animation with frames. The third has no picture and a GIF animation whose file
    // is missing. The fourth has a frame animation whose first frame is missing.
    add(path("a.png"));
    add(path("gone.png")).setFrames({path("f.png")}); // inactive
    TAnimationEffect& gif = add(QString());
    gif.SetActivity(true);
    gif.SetAnimationType(at_Gif);
    gif.SetGifFile(path("gone.gif"));
    gif.setFrames({path("f.png")});
    TAnimationEffect& frames = add(path("b.png"));
    frames.SetActivity(true);
    frames.SetAnimationType(at_Frames);
    frames.setFrames({path("gone frame.png"), path("f.png")});

    const QString staging = freshFolder(QStringLiteral("steps staging"));
    QDir().mkpath(staging + QStringLiteral("res/drawable"));
    QDir().mkpath(staging + QStringLiteral("res/drawable-xhdpi"));
    TOpenPublish publisher(&info_);
    publisher.copyResources(staging, QString());

    // Only present, used files are numbered and copied: the two existing pictures and the one
    // existing frame of the active frame animation. Thumbnail and icon do not go into assets.
    EXPECT_EQ(QDir(staging + QStringLiteral("assets")).entryList(QDir::Files),
              (QStringList{"background.png", "basic_file1.png", "basic_file2.png", "frame1.png",
                           "wallpaper.xml"}));
    const QByteArray description = readFile(staging + QStringLiteral("assets/wallpaper.xml"));
    // The folder is encoded the way file names are, so any absolute source path written into the
    // XML would match.
    EXPECT_FALSE(description.contains(QFile::encodeName(folder_))) << description.constData();
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(description.constData(), size_t(description.size())));
    QStringList pictures, gifs, frameLists;
    // Collects each object's picture, GIF file and joined frame texts in document order; pugixml
    // gives an empty string where an attribute or node is absent.
    for (const pugi::xml_node& object :
         document.child("wallpaper").child("objects").children("object")) {
        pictures << QString::fromUtf8(object.child("basic").attribute("basicImage").value());
        gifs << QString::fromUtf8(object.child("animation").attribute("gifFile").value());
        QStringList texts;
        for (const pugi::xml_node& frame :
             object.child("animation").child("frames").children("frame"))
            texts << QString::fromUtf8(frame.text().get());
        frameLists << texts.join(QLatin1Char('|'));
    }
    // Missing values keep their positions: the second and third objects have no picture and no
    // object has a GIF. The missing first frame remains as an empty entry before frame1.png.
    EXPECT_EQ(pictures, (QStringList{"basic_file1.png", "", "", "basic_file2.png"}));
    EXPECT_EQ(gifs, (QStringList{"", "", "", ""}));
    EXPECT_EQ(frameLists, (QStringList{"", "", "", "|frame1.png"}));
}

// A GIF that is an object's picture and its animation goes in twice: as a PNG picture and as
// its own bytes for the animation; a second use in either role takes the first file.
TEST_F(PublishSteps, GifInBothRolesIsPackagedInEach) {
    for (const char* name : {"bg.png", "thumb.png", "icon.png"})
        writePicture(path(name), {4, 4}, Qt::green);
    writeFile(path("anim.gif"), gifBytes());
    info_.SetBackground(path("bg.png"));
    info_.SetThumbnail(path("thumb.png"));
    info_.SetIcon(path("icon.png"));
    // Both objects use the same GIF, once as picture and once as animation file.
    for (int i = 0; i < 2; ++i) {
        auto object = std::make_unique<TObjectData>();
        object->basicInfo().SetImage(path("anim.gif"));
        object->animationEffect().SetActivity(true);
        object->animationEffect().SetAnimationType(at_Gif);
        object->animationEffect().SetGifFile(path("anim.gif"));
        info_.addWallpaperObject(std::move(object));
    }

    const QString staging = freshFolder(QStringLiteral("gif staging"));
    QDir().mkpath(staging + QStringLiteral("res/drawable"));
    QDir().mkpath(staging + QStringLiteral("res/drawable-xhdpi"));
    TOpenPublish publisher(&info_);
    publisher.copyResources(staging, QString());

    const QString assets = staging + QStringLiteral("assets/");
    EXPECT_EQ(QDir(assets).entryList(QDir::Files),
              (QStringList{"background.png", "basic_file1.png", "gif1.gif", "wallpaper.xml"}));
    // The picture copy is converted to PNG, while gif1.gif keeps the GIF's exact bytes.
    EXPECT_TRUE(readFile(assets + QStringLiteral("basic_file1.png")).startsWith("\x89PNG"));
    EXPECT_EQ(QImage(assets + QStringLiteral("basic_file1.png")).size(), QSize(2, 2));
    EXPECT_EQ(readFile(assets + QStringLiteral("gif1.gif")), gifBytes());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(QFile::encodeName(assets + "wallpaper.xml").constData()));
    for (const pugi::xml_node& object :
         document.child("wallpaper").child("objects").children("object")) {
        // Both objects, in both roles, point at the files made for the first one.
        EXPECT_STREQ(object.child("basic").attribute("basicImage").value(), "basic_file1.png");
        EXPECT_STREQ(object.child("animation").attribute("gifFile").value(), "gif1.gif");
    }
}

TEST_F(PublishSteps, PrepareManifestPatchesTheVersionCodeIntoAWorkCopy) {
    TPublishFolders folders = TPublishFolders::Default();
    folders.workFolder = folder_ + QStringLiteral("work");
    TOpenPublish publisher(&info_, folders);
    TBuildRequest request;
    // Four distinct bytes make the byte order visible; stored little-endian they read 04 03 02 01.
    request.identity.versionCode = 0x01020304;
    publisher.SetRequest(request);
    // InitAppSource has to run before appResource() can supply the template folder.
    publisher.InitAppSource(0);
    const QString templateFolder = publisher.appResource()->getRootPath();
    // The work folder is given without a trailing slash and comes back with one.
    EXPECT_EQ(publisher.PrepareManifest(templateFolder), folder_ + QStringLiteral("work/"));
    const QByteArray original = readFile(templateFolder + QStringLiteral("AndroidManifest.xml"));
    QByteArray copy = readFile(folder_ + QStringLiteral("work/AndroidManifest.xml"));
    ASSERT_EQ(copy.size(), original.size());
    // The version code is read at byte offset 1204 of this template. Once the original four bytes
    // are put back, the copy must equal the template, which shows nothing else changed.
    EXPECT_EQ(qFromLittleEndian<qint32>(copy.constData() + 1204), 0x01020304);
    copy.replace(1204, 4, original.mid(1204, 4));
    EXPECT_EQ(copy, original);
    // A folder without a template gives an empty path rather than throwing.
    EXPECT_EQ(publisher.PrepareManifest(folder_ + QStringLiteral("no template/")), QString());
}

TEST_F(PublishSteps, EditManifestRefusesAPackageNameAndroidRejects) {
    TPublishFolders folders = TPublishFolders::Default();
    folders.workFolder = folder_ + QStringLiteral("work");
    TOpenPublish publisher(&info_, folders);
    TBuildRequest request;
    // The full name is prefix, dot and name, and its hyphen breaks the rules tested above.
    request.packagePrefix = QStringLiteral("com.example.walls");
    request.identity.packageName = QStringLiteral("night-sky");
    publisher.SetRequest(request);
    publisher.InitAppSource(0);
    try {
        publisher.EditManifest(publisher.appResource()->getRootPath(),
                               freshFolder(QStringLiteral("manifest staging")), QString());
        ADD_FAILURE() << "the package name was accepted";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.message(), FormatMsg(144, QStringLiteral("com.example.walls.night-sky")));
    }
    // The refusal comes before any work copy of the manifest is written.
    EXPECT_FALSE(QFileInfo::exists(folder_ + QStringLiteral("work/AndroidManifest.xml")));
}

TEST(PublishManifest, ArgumentsLeaveOutAnEmptyPublisherId) {
    const TLiveWallpaperResource resource;
    // The fixed part is the work and staging folders, then value-and-index pairs whose indices
    // come from a default resource; the service name repeats the app name.
    const QStringList head{"/w/", "/s/", "com.a.b", "13", "App", "19", "App", "21", "1.0", "14"};
    // An empty publisher id is dropped, while a given one goes in before the trailing "0".
    EXPECT_EQ(TPublish::ManifestArguments("/w/", "/s/", "com.a.b", resource, "App", "1.0", ""),
              (head + QStringList{"0"}));
    EXPECT_EQ(TPublish::ManifestArguments("/w/", "/s/", "com.a.b", resource, "App", "1.0", "pub"),
              (head + QStringList{"pub", "0"}));
}

TEST_F(PublishSteps, ZipPackageStoresAssetsDeflatesTheRestAndRecordsFolders) {
    const QString staging = freshFolder(QStringLiteral("zip staging"));
    const QByteArray text(4000, 'x');
    for (const char* name : {"assets/a.xml", "assets/deep/b.png", "res/drawable/c.png",
                             "res/resources.arsc", "classes.dex", "resources.arsc"}) {
        QDir().mkpath(QFileInfo(staging + QLatin1String(name)).path());
        writeFile(staging + QLatin1String(name), text);
    }
    QDir().mkpath(staging + QStringLiteral("res/empty"));
    // An old archive in staging must be replaced and must not end up inside the new one.
    writeFile(staging + QStringLiteral("app.apk"), "an old archive");
    const QString dest = folder_ + QStringLiteral("made/here/app.apk");

    TOpenPublish publisher(&info_);
    // The archive is built in staging under the destination's file name, and the destination's
    // folders are created.
    const QString archive = publisher.ZipPackage(staging, dest);
    EXPECT_EQ(archive, staging + QStringLiteral("app.apk"));
    EXPECT_TRUE(QFileInfo(folder_ + QStringLiteral("made/here")).isDir());

    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, nullptr);
    ASSERT_NE(zip, nullptr);
    // QMap sorts the names, so the comparison does not depend on the archive's entry order.
    QMap<QString, zip_uint16_t> methods;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
        methods.insert(QString::fromUtf8(stat.name), stat.comp_method);
    }
    zip_close(zip);
    // Folder entries are recorded with trailing slashes, an empty folder included.
    EXPECT_EQ(methods.keys(),
              (QStringList{"assets/", "assets/a.xml", "assets/deep/", "assets/deep/b.png",
                           "classes.dex", "res/", "res/drawable/", "res/drawable/c.png",
                           "res/empty/", "res/resources.arsc", "resources.arsc"}));
    // Everything under assets is stored uncompressed, nested folders included, while the rest is
    // deflated.
    EXPECT_EQ(methods.value("assets/a.xml"), ZIP_CM_STORE);
    EXPECT_EQ(methods.value("assets/deep/b.png"), ZIP_CM_STORE);
    EXPECT_EQ(methods.value("res/drawable/c.png"), ZIP_CM_DEFLATE);
    EXPECT_EQ(methods.value("classes.dex"), ZIP_CM_DEFLATE);
    // Android maps the resource table in place; a file of that name elsewhere is plain.
    EXPECT_EQ(methods.value("resources.arsc"), ZIP_CM_STORE);
    EXPECT_EQ(methods.value("res/resources.arsc"), ZIP_CM_DEFLATE);
    EXPECT_EQ(readZipEntry(archive, QStringLiteral("assets/deep/b.png")), text);

    // A destination named like one of the package's entries does not replace that entry.
    const QString clash = publisher.ZipPackage(staging, folder_ + QStringLiteral("classes.dex"));
    ASSERT_FALSE(clash.isEmpty());
    // The clash gets a different path, and staging's classes.dex keeps its bytes.
    EXPECT_NE(clash, staging + QStringLiteral("classes.dex"));
    EXPECT_EQ(readFile(staging + QStringLiteral("classes.dex")), text);
    // A missing staging folder gives an empty path.
    EXPECT_EQ(publisher.ZipPackage(folder_ + QStringLiteral("no staging"), dest), QString());
}
