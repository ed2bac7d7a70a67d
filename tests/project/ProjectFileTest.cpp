/*
 * Tests writing and reading project XML files. WriteProjectFile serialises a user's settings, an
 * app identity and a wallpaper; ReadProjectFile restores the settings into a TUser and the
 * identity into a TAppIdentity and returns the wallpaper. The tests check byte-exact round trips,
 * defaults for missing or malformed values, that invalid documents throw EAppError and leave both
 * targets as they were, re-extraction of GIF frames whose folder was deleted, and failures when
 * the target cannot be written. Each test gets its own QTemporaryDir, while every TUser shares one
 * sandbox configuration path.
 */
#include "project/uProjectFile.h"

#include "core/uErrors.h"
#include "core/uUserConfig.h"
#include "model/uWallpaperInfo.h"
#include "core/uFolders.h"
#include "model/uGifFrames.h"
#include "support/GifWriter.h"
#include "support/TestEnv.h"

#include "ProjectFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each call builds a separate TUser on the same configuration path, so a fresh one serves as the
// reference for default values.
std::unique_ptr<TUser> newUser() {
    return std::make_unique<TUser>(TestEnv::sandbox() + "config/UserConfig");
}

// The name carries XML-special characters and a non-ASCII letter the writer must keep; 42 is the
// version code and 2.1 the version name.
const TAppIdentity kIdentity{"My wallpaper 1.5 <&> ü", "QXBDF", 42, "2.1"};

// Sets the settings the tests check after reading; the second test expects applicationType and
// apkPath to fall back to defaults when the file lacks them.
void fillSettings(TUser& user) {
    user.SetPackagePrefix("com.example.walls");
    user.SetapplicationIcon("/icons/icon.png");
    user.SetapplicationType(3);
    user.SetkeyStorePath("/keys/my.key");
    user.SetnewKeyStorePath("/keys/new/");
    user.SetapkPath("/out/My wallpaper.apk");
    user.SetadmobPublishId("pub-1234");
}

class ProjectFileTest : public ::testing::Test {
protected:
    QTemporaryDir work;
    QString dir() const { return work.path() + "/"; }
};

TEST_F(ProjectFileTest, RoundTripRestoresSettingsAndWallpaper) {
    const auto wallpaper = makeWallpaper(dir());
    const auto user = newUser();
    fillSettings(*user);
    // The key store password is set here but must never appear in the written text.
    user->SetkeyStorePassword("secret");
    QDir().mkpath(dir() + "p");
    WriteProjectFile(dir() + "p/Garden.xml", *user, kIdentity, *wallpaper);

    const QByteArray text = readFile(dir() + "p/Garden.xml");
    EXPECT_FALSE(text.contains("secret"));
    // Values are wrapped in CDATA, so the <&> in the name needs no escaping; the expected prefix
    // stops just before those characters.
    EXPECT_TRUE(text.contains("<project><config><ApplicationName><![CDATA[My wallpaper 1.5 "));
    EXPECT_TRUE(text.contains("<VersionCode><![CDATA[42]]></VersionCode><VersionName>"));
    // The wallpapers element follows config with no whitespace between them, which the exact
    // substring requires.
    EXPECT_TRUE(text.contains("<admobPublishId><![CDATA[pub-1234]]></admobPublishId></config>"
                              "<wallpapers><background>"));

    const auto other = newUser();
    // The file carries no password, so reading must leave this one in place.
    other->SetkeyStorePassword("kept");
    TAppIdentity identity;
    const auto read = ReadProjectFile(dir() + "p/Garden.xml", *other, identity);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(identity, kIdentity);
    // The identity belongs to the project, not to the user configuration.
    EXPECT_EQ(other->ApplicationName(), newUser()->ApplicationName());
    EXPECT_EQ(other->PackagePrefix(), "com.example.walls");
    EXPECT_EQ(other->applicationIcon(), "/icons/icon.png");
    EXPECT_EQ(other->applicationType(), 3);
    EXPECT_EQ(other->keyStorePath(), "/keys/my.key");
    EXPECT_EQ(other->newKeyStorePath(), "/keys/new/");
    EXPECT_EQ(other->apkPath(), "/out/My wallpaper.apk");
    EXPECT_EQ(other->admobPublishId(), "pub-1234");
    EXPECT_EQ(other->keyStorePassword(), "kept");

    // What was read writes back to the very same document.
    ASSERT_EQ(read->objectCount(), 2);
    // The second object's two GIF frames survive the read.
    EXPECT_EQ(read->wallpaperObject(1).animationEffect().frames().size(), 2);
    WriteProjectFile(dir() + "p/Again.xml", *other, identity, *read);
    EXPECT_EQ(readFile(dir() + "p/Again.xml"), text);
}

// The root element's name is not checked. A non-numeric VersionCode such as 12abc reads as the
// default 1 rather than 12, an empty applicationType as 0, and VersionName is read even without
// CDATA. Settings absent from the file, such as apkPath, are reset instead of kept, and the
// identity's two strings become empty.
TEST_F(ProjectFileTest, MissingOrUnreadableSettingsReadTheirDefaults) {
    writeFile(dir() + "a.xml", "<anyroot><config>"
                               "<VersionCode><![CDATA[12abc]]></VersionCode>"
                               "<applicationType><![CDATA[]]></applicationType>"
                               "<VersionName>3.0</VersionName>"
                               "</config><wallpapers/></anyroot>");
    const auto user = newUser();
    fillSettings(*user);
    TAppIdentity identity = kIdentity;
    const auto read = ReadProjectFile(dir() + "a.xml", *user, identity);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->objectCount(), 0);
    EXPECT_EQ(identity, (TAppIdentity{"", "", 1, "3.0"}));
    EXPECT_EQ(user->applicationType(), 0);
    EXPECT_EQ(user->apkPath(), "");
}

// Each case must throw EAppError saying "not a valid project" and change neither apkPath nor the
// identity, so the whole document is validated before anything is assigned. config and wallpapers
// must sit directly under the root, and nesting 50000 levels deep must fail with the same error.
TEST_F(ProjectFileTest, InvalidProjectFilesChangeNothing) {
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty file", ""},
        {"not well-formed", "<project><config></config><wallpapers>"},
        {"not XML", "PK\x03\x04 a zip perhaps"},
        {"no config", "<project><wallpapers><background/></wallpapers></project>"},
        {"no wallpapers", "<project><config><apkPath>x</apkPath></config></project>"},
        {"nested too deep", "<project><x><config/><wallpapers/></x></project>"},
        {"nested deeper than any project",
         "<project><config/><wallpapers>" + QByteArray("<objects>").repeated(50000) +
             QByteArray("</objects>").repeated(50000) + "</wallpapers></project>"},
    };
    const auto user = newUser();
    fillSettings(*user);
    TAppIdentity identity = kIdentity;
    // The same user and identity are reused across cases, so a change left by one case also fails
    // the checks of every later one.
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        writeFile(dir() + "bad.xml", content);
        try {
            ReadProjectFile(dir() + "bad.xml", *user, identity);
            ADD_FAILURE() << "read";
        } catch (const EAppError& e) {
            EXPECT_TRUE(e.message().contains("not a valid project")) << e.what();
        }
        EXPECT_EQ(user->apkPath(), "/out/My wallpaper.apk");
        EXPECT_EQ(identity, kIdentity);
    }
    EXPECT_THROW(ReadProjectFile(dir() + "missing.xml", *user, identity), EAppError);
}

// Frames extracted from a GIF live outside the project; when their folder is gone, opening the
// project extracts them again, and the object keeps its picture and frames.
TEST_F(ProjectFileTest, GifPictureSurvivesItsExtractionFolder) {
    const QString gif = dir() + "pics/dance.gif";
    // Two frames on a 4 x 4 canvas with a two-colour palette: the first fills all 16 pixels with
    // index 0, the second covers the 2 x 2 square at (1,1) with index 1.
    writeFile(gif, GifWriter::encode(4, 4, {qRgb(255, 0, 0), qRgb(0, 0, 255)},
                                     {{QRect(0, 0, 4, 4), std::vector<uchar>(16, 0), {}, -1, 1},
                                      {QRect(1, 1, 2, 2), std::vector<uchar>(4, 1), {}, -1, 1}}));
    // The frame files are written into the folder gifExtractPath names, which the test deletes
    // after saving.
    const QStringList frames = extractGifFrames(gif);
    ASSERT_EQ(frames.size(), 2);
    TWallpaperInfo wallpaper;
    wallpaper.SetBackground(dir() + "pics/sky.png");
    writePicture(wallpaper.background(), qRgb(0, 0, 90));
    auto object = std::make_unique<TObjectData>();
    object->basicInfo().SetImage(frames[0]);
    object->animationEffect().SetActivity(true);
    object->animationEffect().SetAnimationType(at_Gif);
    object->animationEffect().SetGifFile(gif);
    object->animationEffect().setFrames(frames);
    wallpaper.addWallpaperObject(std::move(object));
    const auto user = newUser();
    WriteProjectFile(dir() + "dance.xml", *user, {}, wallpaper);

    ASSERT_TRUE(QDir(gifExtractPath(gif)).removeRecursively());
    TLoadReport report;
    TAppIdentity identity;
    // The report collects load problems; re-extraction must bring back the same frame paths
    // without recording any.
    const auto read = ReadProjectFile(dir() + "dance.xml", *user, identity, &report);
    ASSERT_EQ(read->objectCount(), 1);
    EXPECT_EQ(read->wallpaperObject(0).basicInfo().image(), frames[0]);
    EXPECT_EQ(read->wallpaperObject(0).animationEffect().frames(), frames);
    for (const QString& frame : frames)
        EXPECT_TRUE(QFileInfo(frame).isFile());
    EXPECT_TRUE(report.problems.isEmpty());
}

// A folder standing at the target path or a missing parent folder makes the write throw; the
// blocking folder stays in place.
TEST_F(ProjectFileTest, FailedWriteIsReported) {
    const auto user = newUser();
    TWallpaperInfo empty;
    QDir().mkpath(dir() + "taken.xml");
    EXPECT_THROW(WriteProjectFile(dir() + "taken.xml", *user, {}, empty), EAppError);
    EXPECT_TRUE(QFileInfo(dir() + "taken.xml").isDir());
    EXPECT_THROW(WriteProjectFile(dir() + "no/such/folder/p.xml", *user, {}, empty), EAppError);
}

} // namespace
