/*
 * Runs the whole wallpaper build end to end and checks the resulting package with the installed
 * Android tools. The suite creates one keystore once through TKeyTool. Each test then fills a
 * TBuildRequest and a four-object TWallpaperInfo design in fresh sandbox folders. publish() hooks
 * the progress callback to record every step at its start (done == 0) before calling
 * PublishApplication. The written package is inspected through libzip, pugixml and external tools,
 * and the failure and cancel cases check that no staging folder, package or output folder is left
 * behind.
 */
#include "core/uAppGlobals.h"
#include "core/uLanguage.h"
#include "model/uWallpaperInfo.h"
#include "publish/uKeyTool.h"
#include "publish/uWallpaperPublish.h"

#include "PublishTestSupport.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>

using namespace PublishTest;

namespace {

// The quotes and space check that the password passes through tool command lines unchanged; SetUp
// uses it as both store and key password.
const QString kStorePassword = QStringLiteral("store \"pw\" 1");

QString apkFolder() {
    // SetUp removes this folder before each test, so a build must create it itself and the
    // missing-background test can check that it never appeared.
    return TestEnv::sandbox() + QStringLiteral("out/new folder/");
}

void writePicture(const QString& path, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // ASSERT_TRUE here leaves only this helper; the test is marked failed but goes on.
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

std::unique_ptr<TObjectData> objectWithPicture(const QString& image) {
    auto object = std::make_unique<TObjectData>();
    object->basicInfo().SetImage(image);
    object->basicInfo().SetWidth(8);
    object->basicInfo().SetHeight(8);
    return object;
}

// Looks the tool up on PATH; when it is absent, exit code 1 and a message come back, so the
// expectations fail with readable output.
TRunResult runTool(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return {1, program + QStringLiteral(" is not installed")};
    return RunAndCapture(path, arguments);
}

// Staging folders left in the work folder.
QStringList stagingFolders() {
    // Build staging folders are named LiveWallpaper* inside WorkFolder(); an empty list after a
    // build, failure or cancel shows the staging folder was removed.
    return QDir(WorkFolder()).entryList({QStringLiteral("LiveWallpaper*")}, QDir::Dirs);
}

class PublishApplication : public ::testing::Test {
protected:
    // One keystore for the suite: generating the key is slow.
    static void SetUpTestSuite() {
        // Loads the table that Msg and FormatMsg read, so expected error texts can be built the
        // same way the publisher builds them.
        LoadMessageTable(ProgramFolder() + kMessageFile);
        TKeyTool keys(TestEnv::sandbox() + QStringLiteral("keys/"), toolsFolder());
        keys.SetKeyPath(keys.KeyRootPath() + QStringLiteral("Wall Key.key"));
        keys.SetKeyPassword(kStorePassword);
        keys.SetCreatorName(QStringLiteral("Ann Lee"));
        keys.CreateKey();
        // CreateKey has written the store at KeyPath; its path and alias are kept in the statics
        // that every test's request uses.
        store_ = keys.KeyPath();
        alias_ = keys.KeyName();
    }

    void SetUp() override {
        request_.key = {store_, kStorePassword, alias_, kStorePassword};
        // The badging check expects the package name com.example.mywall, so the space in the
        // prefix does not reach the package name.
        request_.packagePrefix = QStringLiteral("com.ex ample");
        request_.identity.packageName = QStringLiteral("mywall");
        request_.identity.applicationName = QStringLiteral("Say \"hi\" Wall");
        request_.identity.versionCode = 70123;
        request_.identity.versionName = QStringLiteral("2.5 beta");
        request_.sdkFolder = sdkWithZipalign();
        design_ = freshFolder(QStringLiteral("design"));
        dest_ = apkFolder() + QStringLiteral("my wall.apk");
        // Removing the output folder lets the missing-background test prove that a failed build
        // never creates it.
        QDir(apkFolder()).removeRecursively();
        makeDesign();
    }

    // An SDK-shaped folder whose build-tools hold the system's zipalign.
    static QString sdkWithZipalign() {
        const QString sdk = freshFolder(QStringLiteral("sdk"));
        // build-tools/29.0.0/zipalign is made a symbolic link to the zipalign found on PATH.
        QDir().mkpath(sdk + QStringLiteral("build-tools/29.0.0"));
        QFile::link(QStandardPaths::findExecutable(QStringLiteral("zipalign")),
                    sdk + QStringLiteral("build-tools/29.0.0/zipalign"));
        return sdk;
    }

    QString design(const char* name) const { return design_ + QLatin1String(name); }

    // Objects 1 and 2 share a picture; object 2 has an inactive frame list; object 3 has its
    // own JPEG picture and frames that include the shared picture and a missing file; object 4
    // plays a GIF.
    void makeDesign() {
        // The sizes differ so packaged pictures can be told apart by size: background 72 x 128,
        // thumbnail 24 x 40, icon 16 x 16, own.jpg 10 x 6.
        writePicture(design("background.jpg"), {72, 128}, Qt::darkGreen);
        writePicture(design("thumb.png"), {24, 40}, Qt::yellow);
        writePicture(design("icon.png"), {16, 16}, Qt::cyan);
        writePicture(design("shared.png"), {8, 8}, Qt::red);
        writePicture(design("own.jpg"), {10, 6}, Qt::blue);
        writePicture(design("walk.png"), {8, 8}, Qt::magenta);
        writePicture(design("cover.png"), {2, 2}, Qt::gray);
        // The two-frame GIF from gifBytes, which must reach the package byte for byte as gif1.gif.
        writeFile(design("anim.gif"), gifBytes());

        info_.SetBackground(design("background.jpg"));
        info_.SetThumbnail(design("thumb.png"));
        info_.SetIcon(design("icon.png"));
        info_.addWallpaperObject(objectWithPicture(design("shared.png")));
        auto second = objectWithPicture(design("shared.png"));
        second->animationEffect().SetAnimationType(at_Frames);
        // Without SetActivity(true) this frame list stays inactive; the description is expected to
        // hold a single empty frame for this object.
        second->animationEffect().setFrames({design("walk.png")});
        info_.addWallpaperObject(std::move(second));
        auto third = objectWithPicture(design("own.jpg"));
        third->animationEffect().SetActivity(true);
        third->animationEffect().SetAnimationType(at_Frames);
        // Only walk.png from this list is expected as its own asset, frame2.png; the shared
        // picture reuses basic_file1.png and gone.png is never written.
        third->animationEffect().setFrames(
            {design("shared.png"), design("gone.png"), design("walk.png")});
        info_.addWallpaperObject(std::move(third));
        auto fourth = objectWithPicture(design("cover.png"));
        fourth->animationEffect().SetActivity(true);
        fourth->animationEffect().SetAnimationType(at_Gif);
        fourth->animationEffect().SetGifFile(design("anim.gif"));
        // These frame names are expected to be dropped from the description, while the object in
        // info_ still keeps both of them.
        fourth->animationEffect().setFrames({design("anim0.png"), design("anim1.png")});
        info_.addWallpaperObject(std::move(fourth));
    }

    // Runs a build, keeping the steps it reported as they started in steps_.
    void publish(TWallpaperPublish& publisher) {
        // The callback gets (step, done, total); recording only when done == 0 appends a step once
        // per start report.
        publisher.SetProgress([this](TPublishStep step, int done, int) {
            if (done == 0)
                steps_.append(step);
        });
        request_.destPath = dest_;
        publisher.PublishApplication(request_);
    }

    // Set once in SetUpTestSuite and read by every test's SetUp.
    static inline QString store_;
    static inline QString alias_;
    TBuildRequest request_;
    QString design_;
    QString dest_;
    TWallpaperInfo info_;
    QList<TPublishStep> steps_;
};

// The entries of an archive with their compression methods; folders end with "/".
QMap<QString, zip_uint16_t> zipEntries(const QString& path) {
    QMap<QString, zip_uint16_t> entries;
    // If the archive can't be opened, the result is an empty map.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (archive == nullptr)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        // Entries whose stat fails are left out of the map.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) == 0)
            entries.insert(QString::fromUtf8(stat.name), stat.comp_method);
    }
    zip_close(archive);
    return entries;
}

QStringList frameTexts(const pugi::xml_node& object) {
    QStringList frames;
    // pugixml returns empty nodes for missing children, so an object without animation or frames
    // gives an empty list, and an empty frame element gives an empty string.
    for (const pugi::xml_node& frame : object.child("animation").child("frames").children("frame"))
        frames << QString::fromUtf8(frame.text().get());
    return frames;
}

} // namespace

TEST_F(PublishApplication, BuildsASignedAlignedPackageThatAndroidToolsAccept) {
    TWallpaperPublish publisher(&info_);
    publish(publisher);
    // Every step must start exactly once, in this order.
    EXPECT_EQ(steps_, (QList<TPublishStep>{ps_Template, ps_Manifest, ps_Pictures, ps_Description,
                                           ps_Package, ps_Align, ps_Sign, ps_Cleanup}));
    ASSERT_TRUE(QFileInfo(dest_).isFile());
    EXPECT_EQ(stagingFolders(), QStringList());

    const TRunResult badging = runTool(QStringLiteral("aapt"), {"dump", "badging", dest_});
    EXPECT_TRUE(
        badging.output.contains(QStringLiteral("package: name='com.example.mywall' "
                                               "versionCode='70123' versionName='2.5 beta'")))
        << badging.output.toStdString();
    // aapt prints each quote of the label with a backslash before it; the C++ literal needs three
    // backslashes per quote to express that.
    EXPECT_TRUE(badging.output.contains(QStringLiteral("application-label:'Say \\\"hi\\\" Wall'")))
        << badging.output.toStdString();
    EXPECT_TRUE(badging.output.contains(QStringLiteral("sdkVersion:'19'")));
    EXPECT_TRUE(badging.output.contains(QStringLiteral("targetSdkVersion:'35'")));

    // Each Android version checks the newest scheme it knows: the JAR signature up to 23, v2
    // from 24, v3 from 28. Every one of them must verify.
    const struct {
        const char* minSdk;
        QStringList schemes;
    } levels[] = {
        {"19", {"v1", "v2", "v3"}},
        {"24", {"v2", "v3"}},
        {"30", {"v3"}},
        {"34", {"v3"}},
    };
    for (const auto& level : levels) {
        const TRunResult verified =
            runTool(QStringLiteral("apksigner"),
                    {"verify", "-v", "--min-sdk-version", level.minSdk, dest_});
        // exitCode is unsigned, hence 0u.
        EXPECT_EQ(verified.exitCode, 0u) << level.minSdk << verified.output.toStdString();
        QStringList shown;
        for (const char* scheme : {"v1", "v2", "v3"}) {
            // Matches verbose lines such as "Verified using v2 scheme (APK Signature Scheme v2):
            // true"; the bracketed part is skipped by [^\n]*.
            const QRegularExpression line(QStringLiteral("Verified using %1 scheme [^\\n]*: true")
                                              .arg(QLatin1String(scheme)));
            if (verified.output.contains(line))
                shown << QLatin1String(scheme);
        }
        // The list must equal the expected one exactly, in v1, v2, v3 order, so an extra verified
        // scheme also fails.
        EXPECT_EQ(shown, level.schemes) << level.minSdk << verified.output.toStdString();
    }
    // -c only checks, 4 is the byte alignment and -p also checks page alignment of uncompressed
    // shared libraries.
    const TRunResult aligned = runTool(QStringLiteral("zipalign"), {"-c", "-p", "4", dest_});
    EXPECT_EQ(aligned.exitCode, 0u) << aligned.output.toStdString();
    const QString dex = TestEnv::sandbox() + QStringLiteral("classes.dex");
    // dexdump reads a file path, so classes.dex is first copied out of the package.
    writeFile(dex, readZipEntry(dest_, QStringLiteral("classes.dex")));
    const TRunResult dumped = runTool(QStringLiteral("dexdump"), {dex});
    EXPECT_EQ(dumped.exitCode, 0u) << dumped.output.toStdString();
    // "Class #0" in the dump shows at least one class was parsed.
    EXPECT_TRUE(dumped.output.contains(QStringLiteral("Class #0"))) << dumped.output.toStdString();

    const QMap<QString, zip_uint16_t> entries = zipEntries(dest_);
    EXPECT_TRUE(entries.contains(QStringLiteral("res/drawable-xhdpi/thumbnail.png")));
    EXPECT_TRUE(entries.contains(QStringLiteral("assets/frame2.png")));
    // A picture already packaged under an earlier name gets no entry of its own; walk.png is the
    // only frame file packaged.
    for (const char* absent : {"assets/basic_file2.png", "assets/frame1.png", "assets/frame3.png"})
        EXPECT_FALSE(entries.contains(QLatin1String(absent))) << absent;
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (entry.key().endsWith(QLatin1Char('/')))
            continue;
        // Entries under assets/ and resources.arsc must be stored uncompressed and every other
        // file deflated; folder entries are skipped.
        const bool stored = entry.key().startsWith(QStringLiteral("assets/")) ||
                            entry.key() == QStringLiteral("resources.arsc");
        EXPECT_EQ(entry.value(), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE)
            << entry.key().toStdString();
    }
}

TEST_F(PublishApplication, PackagesEachPictureOnceUnderItsFirstName) {
    TWallpaperPublish publisher(&info_);
    publish(publisher);

    const auto asset = [&](const char* name) {
        return readZipEntry(dest_, QStringLiteral("assets/") + QLatin1String(name));
    };
    // The JPEG background is converted: the entry has the PNG signature and keeps its 72 x 128
    // size.
    EXPECT_TRUE(asset("background.png").startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(asset("background.png")).size(), QSize(72, 128));
    EXPECT_TRUE(asset("basic_file3.png").startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(asset("basic_file3.png")).size(), QSize(10, 6));
    // A PNG picture is packaged byte for byte rather than re-encoded.
    EXPECT_EQ(asset("basic_file1.png"), readFile(design("shared.png")));
    EXPECT_EQ(asset("gif1.gif"), gifBytes());
    const QByteArray icon = readZipEntry(dest_, QStringLiteral("res/drawable/icon.png"));
    EXPECT_EQ(QImage::fromData(icon).size(), QSize(16, 16));
    // The plain-density thumbnail is the icon's bytes, while the xhdpi one is the 24 x 40
    // thumbnail picture.
    EXPECT_EQ(readZipEntry(dest_, QStringLiteral("res/drawable/thumbnail.png")), icon);
    EXPECT_EQ(QImage::fromData(readZipEntry(dest_, "res/drawable-xhdpi/thumbnail.png")).size(),
              QSize(24, 40));

    const QByteArray description = asset("wallpaper.xml");
    pugi::xml_document document;
    // load_buffer's result converts to false on a parse error, which stops this test.
    ASSERT_TRUE(document.load_buffer(description.constData(), size_t(description.size())));
    const pugi::xml_node root = document.child("wallpaper");
    EXPECT_STREQ(root.child("background").text().get(), "background.png");
    QStringList pictures;
    QList<pugi::xml_node> objects;
    for (const pugi::xml_node& object : root.child("objects").children("object")) {
        objects << object;
        pictures << QString::fromUtf8(object.child("basic").attribute("basicImage").value());
    }
    ASSERT_EQ(objects.size(), 4);
    // Objects 1 and 2 share basic_file1.png; the cover picture is named basic_file4.png after its
    // object's position, and basic_file2.png is never used.
    EXPECT_EQ(pictures, (QStringList{"basic_file1.png", "basic_file1.png", "basic_file3.png",
                                     "basic_file4.png"}));
    // The inactive frame list of object 2 leaves one empty frame element.
    EXPECT_EQ(frameTexts(objects[1]), QStringList{QString()});
    // The shared frame reuses basic_file1.png, the missing file leaves an empty text, and walk.png
    // becomes frame2.png.
    EXPECT_EQ(frameTexts(objects[2]), (QStringList{"basic_file1.png", "", "frame2.png"}));
    EXPECT_STREQ(objects[3].child("animation").attribute("gifFile").value(), "gif1.gif");
    EXPECT_EQ(frameTexts(objects[3]), QStringList());
    // The snapshot itself is left as it was.
    EXPECT_EQ(info_.wallpaperObject(3).animationEffect().frameCount(), 2);
}

TEST_F(PublishApplication, MissingBackgroundStopsBeforeZipping) {
    // A file that doesn't exist; the space in its name must appear unchanged in the error text.
    info_.SetBackground(design("no background.jpg"));
    TWallpaperPublish publisher(&info_);
    try {
        publish(publisher);
        // ADD_FAILURE records the failure without ending the test, so the cleanup checks below
        // still run.
        ADD_FAILURE() << "a build without its background passed";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.message(), FormatMsg(70, design("no background.jpg")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("no background.jpg")));
    }
    // The error must come during the pictures step, before packaging starts.
    EXPECT_FALSE(steps_.contains(ps_Package));
    EXPECT_TRUE(steps_.contains(ps_Pictures));
    // The output folder removed in SetUp must still be absent after the failure.
    EXPECT_FALSE(QFileInfo::exists(apkFolder()));
    EXPECT_EQ(stagingFolders(), QStringList());
}

TEST_F(PublishApplication, DamagedTemplateCodeIsRefused) {
    const QString root = freshFolder(QStringLiteral("damaged resources"));
    const QString code = root + QStringLiteral("LiveWallpaper/classes_reg.dex");
    ASSERT_TRUE(CopyFolder(ProgramFolder() + kResourcesFolder + QStringLiteral("LiveWallpaper/"),
                           root + QStringLiteral("LiveWallpaper/")));
    QByteArray bytes = readFile(code);
    // Flipping a single bit in the middle of the template code must be enough for the build to
    // refuse it.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
    // Two passes: first the damaged file, then no file at all, since empty content leaves the file
    // removed.
    for (const QByteArray& content : {bytes, QByteArray()}) {
        QFile::remove(code);
        if (!content.isEmpty())
            writeFile(code, content);
        TPublishFolders folders = TPublishFolders::Default();
        // Only the resource root points at the damaged copy; the other folders keep their
        // defaults.
        folders.resourceRoot = root;
        TWallpaperPublish publisher(&info_, folders);
        // steps_ belongs to the fixture and would otherwise carry the first pass's steps into the
        // second.
        steps_.clear();
        try {
            publish(publisher);
            ADD_FAILURE() << "a damaged template was used";
        } catch (const EAppError& e) {
            EXPECT_EQ(e.message(), Msg(51));
            EXPECT_FALSE(e.message().isEmpty());
        }
        // The build must stop inside the template step, before any other step starts.
        EXPECT_EQ(steps_, QList<TPublishStep>{ps_Template});
        EXPECT_EQ(stagingFolders(), QStringList());
    }
}

TEST_F(PublishApplication, CancelStopsAtTheNextStepAndLeavesNoStagingFolderNorPackage) {
    // At the start of a step; and inside the zipping, which stops the archiver itself.
    for (const TPublishStep cancelAt : {ps_Template, ps_Pictures, ps_Package}) {
        // Labels any failure in this pass with the step's name.
        SCOPED_TRACE(PublishStepName(cancelAt).toStdString());
        TWallpaperPublish publisher(&info_);
        steps_.clear();
        // The step is recorded before the cancel is requested, so steps_.last() is the step during
        // which the cancel came.
        publisher.SetProgress([&](TPublishStep step, int done, int) {
            if (done == 0)
                steps_.append(step);
            if (step == cancelAt)
                publisher.RequestCancel();
        });
        request_.destPath = dest_;
        // PublishApplication must report the cancel by throwing EBuildCancelled.
        EXPECT_THROW(publisher.PublishApplication(request_), EBuildCancelled);
        EXPECT_EQ(steps_.last(), cancelAt) << "no step starts after the cancel";
        EXPECT_EQ(stagingFolders(), QStringList());
        // No package may be written at the destination after a cancel.
        EXPECT_FALSE(QFileInfo::exists(dest_));
    }
}
