#include "core/uAppGlobals.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "model/uWallpaperInfo.h"
#include "publish/uStringMap.h"
#include "publish/uWallpaperPublish.h"

#include "PublishTestSupport.h"

#include <QFileInfo>
#include <QImage>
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

void writePicture(const QString& path, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

class PublishSteps : public ::testing::Test {
protected:
    void SetUp() override {
        LoadMessageTable(ProgramFolder() + kMessageFile);
        folder_ = freshFolder(QStringLiteral("steps"));
    }

    QString path(const char* name) const { return folder_ + QLatin1String(name); }

    QString folder_;
    TWallpaperInfo info_;
};

} // namespace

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
    writeFile(path("broken.png"), "not a picture");
    struct Case {
        const char* source;
        const char* destination;
        const char* format; // expected format of the result
        bool byteCopy;      // the result is the source unchanged
    };
    const Case cases[] = {
        {"photo.jpg", "out/photo.png", "png", false},
        {"plain.png", "out/plain.JPEG", "jpeg", false},
        {"plain.png", "out/again.png", "png", true},
        {"broken.png", "out/broken.png", nullptr, true},
    };
    TOpenPublish publisher(&info_);
    QDir().mkpath(path("out"));
    for (const Case& c : cases) {
        writeFile(path(c.destination), "old content");
        EXPECT_TRUE(publisher.ConvertImageFile(path(c.source), path(c.destination)));
        const QByteArray written = readFile(path(c.destination));
        if (c.byteCopy) {
            EXPECT_EQ(written, readFile(path(c.source))) << c.destination;
        }
        if (c.format) {
            QImage image;
            EXPECT_TRUE(image.loadFromData(written, c.format)) << c.destination;
            EXPECT_EQ(image.size(), QImage(path(c.source)).size()) << c.destination;
        }
    }
    // The same file in another letter case is left alone.
    EXPECT_TRUE(publisher.ConvertImageFile(path("plain.png"), path("PLAIN.png")));
    EXPECT_FALSE(QFileInfo::exists(path("PLAIN.png")));
    // Nothing can be written into a missing folder.
    EXPECT_FALSE(publisher.ConvertImageFile(path("broken.png"), path("none/broken.png")));
    EXPECT_NE(publisher.LastError(), 0);
}

TEST_F(PublishSteps, MissingSourcesRaiseString70) {
    TOpenPublish publisher(&info_);
    const QString missing = path("missing picture.png");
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
    EXPECT_EQ(publisher.CopyPlainFile(path("anim.gif"), path("copy.gif")), 0);
    EXPECT_EQ(readFile(path("copy.gif")), "GIF89a bytes");
    EXPECT_NE(publisher.CopyPlainFile(path("anim.gif"), path("none/copy.gif")), 0);
}

// A missing object picture keeps its path and takes no number; an inactive animation and a GIF
// animation without its file are written as they are.
TEST_F(PublishSteps, PackagedDescriptionKeepsWhatCannotBePackaged) {
    for (const char* name : {"bg.png", "thumb.png", "icon.png", "a.png", "b.png", "f.png"})
        writePicture(path(name), {4, 4}, Qt::green);
    info_.SetBackground(path("bg.png"));
    info_.SetThumbnail(path("thumb.png"));
    info_.SetIcon(path("icon.png"));
    const auto add = [&](const QString& image) -> TAnimationEffect& {
        auto object = std::make_unique<TObjectData>();
        object->basicInfo().SetImage(image);
        TAnimationEffect& animation = object->animationEffect();
        info_.addWallpaperObject(std::move(object));
        return animation;
    };
    add(path("a.png"));
    add(path("gone.png")).setFrames({path("f.png")}); // inactive
    TAnimationEffect& gif = add(QString());
    gif.SetActivity(true);
    gif.SetGifFile(path("gone.gif"));
    gif.setFrames({path("f.png")});
    add(path("b.png"));

    const QString staging = freshFolder(QStringLiteral("steps staging"));
    QDir().mkpath(staging + QStringLiteral("res/drawable"));
    QDir().mkpath(staging + QStringLiteral("res/drawable-xhdpi"));
    TOpenPublish publisher(&info_);
    publisher.copyResources(staging, QString());

    EXPECT_EQ(
        QDir(staging + QStringLiteral("assets")).entryList(QDir::Files),
        (QStringList{"background.png", "basic_file1.png", "basic_file2.png", "wallpaper.xml"}));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(
        QFile::encodeName(staging + QStringLiteral("assets/wallpaper.xml")).constData()));
    QStringList pictures, gifs, frames;
    for (const pugi::xml_node& object :
         document.child("wallpaper").child("objects").children("object")) {
        pictures << QString::fromUtf8(object.child("basic").attribute("basicImage").value());
        gifs << QString::fromUtf8(object.child("animation").attribute("gifFile").value());
        frames << QString::fromUtf8(
            object.child("animation").child("frames").child("frame").text().get());
    }
    EXPECT_EQ(pictures, (QStringList{"basic_file1.png", path("gone.png"), "", "basic_file2.png"}));
    EXPECT_EQ(gifs, (QStringList{"", "", path("gone.gif"), ""}));
    EXPECT_EQ(frames, (QStringList{"", path("f.png"), path("f.png"), ""}));
}

TEST_F(PublishSteps, PrepareManifestPatchesTheVersionCodeIntoAWorkCopy) {
    TPublishFolders folders = TPublishFolders::Default();
    folders.workFolder = folder_ + QStringLiteral("work");
    TOpenPublish publisher(&info_, folders);
    TBuildRequest request;
    request.identity.versionCode = 0x01020304;
    publisher.SetRequest(request);
    publisher.InitAppSource(0);
    const QString templateFolder = publisher.appResource()->getRootPath();
    EXPECT_EQ(publisher.PrepareManifest(templateFolder), folder_ + QStringLiteral("work/"));
    const QByteArray original = readFile(templateFolder + QStringLiteral("AndroidManifest.xml"));
    QByteArray copy = readFile(folder_ + QStringLiteral("work/AndroidManifest.xml"));
    ASSERT_EQ(copy.size(), original.size());
    EXPECT_EQ(qFromLittleEndian<qint32>(copy.constData() + 1204), 0x01020304);
    copy.replace(1204, 4, original.mid(1204, 4));
    EXPECT_EQ(copy, original);
    EXPECT_EQ(publisher.PrepareManifest(folder_ + QStringLiteral("no template/")), QString());
}

TEST(PublishManifest, ArgumentsLeaveOutAnEmptyPublisherId) {
    const TLiveWallpaperResource resource;
    const QStringList head{"/w/", "/s/", "com.a.b", "13", "App", "19", "App", "21", "1.0", "14"};
    EXPECT_EQ(TPublish::ManifestArguments("/w/", "/s/", "com.a.b", resource, "App", "1.0", ""),
              (head + QStringList{"0"}));
    EXPECT_EQ(TPublish::ManifestArguments("/w/", "/s/", "com.a.b", resource, "App", "1.0", "pub"),
              (head + QStringList{"pub", "0"}));
}

TEST_F(PublishSteps, ZipPackageStoresAssetsDeflatesTheRestAndRecordsFolders) {
    const QString staging = freshFolder(QStringLiteral("zip staging"));
    const QByteArray text(4000, 'x');
    for (const char* name :
         {"assets/a.xml", "assets/deep/b.png", "res/drawable/c.png", "classes.dex"}) {
        QDir().mkpath(QFileInfo(staging + QLatin1String(name)).path());
        writeFile(staging + QLatin1String(name), text);
    }
    QDir().mkpath(staging + QStringLiteral("res/empty"));
    writeFile(staging + QStringLiteral("app.apk"), "an old archive");
    const QString dest = folder_ + QStringLiteral("made/here/app.apk");

    TOpenPublish publisher(&info_);
    const QString archive = publisher.ZipPackage(staging, dest);
    EXPECT_EQ(archive, staging + QStringLiteral("app.apk"));
    EXPECT_TRUE(QFileInfo(folder_ + QStringLiteral("made/here")).isDir());

    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, nullptr);
    ASSERT_NE(zip, nullptr);
    QMap<QString, zip_uint16_t> methods;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
        methods.insert(QString::fromUtf8(stat.name), stat.comp_method);
    }
    zip_close(zip);
    EXPECT_EQ(methods.keys(), (QStringList{"assets/", "assets/a.xml", "assets/deep/",
                                           "assets/deep/b.png", "classes.dex", "res/",
                                           "res/drawable/", "res/drawable/c.png", "res/empty/"}));
    EXPECT_EQ(methods.value("assets/a.xml"), ZIP_CM_STORE);
    EXPECT_EQ(methods.value("assets/deep/b.png"), ZIP_CM_STORE);
    EXPECT_EQ(methods.value("res/drawable/c.png"), ZIP_CM_DEFLATE);
    EXPECT_EQ(methods.value("classes.dex"), ZIP_CM_DEFLATE);
    EXPECT_EQ(readZipEntry(archive, QStringLiteral("assets/deep/b.png")), text);

    // A destination named like one of the package's entries does not replace that entry.
    const QString clash = publisher.ZipPackage(staging, folder_ + QStringLiteral("classes.dex"));
    ASSERT_FALSE(clash.isEmpty());
    EXPECT_NE(clash, staging + QStringLiteral("classes.dex"));
    EXPECT_EQ(readFile(staging + QStringLiteral("classes.dex")), text);
    EXPECT_EQ(publisher.ZipPackage(folder_ + QStringLiteral("no staging"), dest), QString());
}
