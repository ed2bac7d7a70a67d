/*
 * Tests how TWallpaperInfo writes a wallpaper description as XML and reads it back. Reading finds
 * pictures in a moved project folder, leaves out objects whose files are missing, and stops at an
 * invalid value. It also parses numbers and booleans, and gets GIF frames back by extracting them
 * again. The helpers write real image files into a temporary folder for each test and build the
 * description text from ObjectXml, FramesAnimationXml and WallpaperXml. Load parses that text
 * through TXmlHelper::FromText and loadFromNode. A TLoadReport, when given, collects one problem
 * sentence per object and carries a progress callback that can cancel the reading.
 */
#include "model/uWallpaperInfo.h"

#include "core/uFolders.h"

#include "ObjectCompare.h"
#include "support/GifWriter.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Writes a small real picture and returns its path.
QString MakePicture(const QString& path, const char* format = "PNG") {
    // mkpath makes any missing parent folders, so nested paths such as f/b.png or
    // moved/frames/walk0.png can be written.
    QDir().mkpath(QFileInfo(path).path());
    // At 4 by 3 pixels, a picture made here can later be told apart from a 2 by 2 GIF frame by its
    // width.
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(qRgba(200, 30, 30, 255));
    EXPECT_TRUE(image.save(path, format)) << path.toStdString();
    return path;
}

// A GIF of frameCount small full-screen frames, each in its own colour.
QString MakeGif(const QString& path, int frameCount) {
    // Every pixel of frame i holds the value i % 4, so up to four frames differ from each other;
    // for example, frame 2 is all 2s.
    std::vector<GifWriter::TFrame> frames;
    for (int i = 0; i < frameCount; ++i)
        frames.push_back(
            {QRect(0, 0, 2, 2), std::vector<uchar>(4, uchar(i % 4)), {}, -1, 1, false});
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The four colours line up with the four pixel values that the frames use.
    file.write(GifWriter::encode(
        2, 2, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(9, 9, 9)}, frames));
    return path;
}

// Returns the wallpaper even when loadFromNode fails, so the test can still look at how many
// objects were read.
std::unique_ptr<TWallpaperInfo> Load(const QString& xml, const QString& projectRoot) {
    auto helper = TXmlHelper::FromText(xml.toUtf8());
    auto wallpaper = std::make_unique<TWallpaperInfo>();
    EXPECT_TRUE(wallpaper->loadFromNode(helper.get(), helper->RootNode(), projectRoot));
    return wallpaper;
}

// One "object" element with every attribute present; tests cut or change attributes of it.
QString ObjectXml(const QString& image, const QString& animation = QString()) {
    // Used when no animation text is given. It includes an empty frames element, because a later
    // test shows that leaving frames out stops the reading.
    const QString defaultAnimation =
        QStringLiteral(R"(<animation activity="False" animationType="1" afterEnd="1" )"
                       R"(gifFile="" interval="4"><frames/></animation>)");
    // The two-argument arg fills %1 and %2 in a single pass, so a percent sign inside the image
    // path is never replaced itself.
    return QStringLiteral(
               R"(<object><basic left="1" top="2" width="3" height="4" basicImage="%1" )"
               R"(transparency="50" appearType="1" appearTime="2500" maintainPosition="False" )"
               R"(disappearAfterAllEnd="True"/>%2)"
               R"(<rotate activity="False" interval="4" step="1" afterEnd="0" direction="0"/>)"
               R"(<move activity="False" interval="4" step="1" afterEnd="0" fromX="0" fromY="0" )"
               R"(toX="0" toY="0"/>)"
               R"(<resize activity="False" interval="4" step="1" afterEnd="0" fromMulti="1" )"
               R"(toMulti="2"/>)"
               R"(<fade activity="False" interval="4" step="1" afterEnd="0" fromTrans="0" )"
               R"(toTrans="100"/></object>)")
        .arg(image, animation.isEmpty() ? defaultAnimation : animation);
}

QString WallpaperXml(const QString& background, const QStringList& objects) {
    // The background sits in CDATA so any characters in the path pass through unescaped. The
    // objects are joined with no separator.
    return QStringLiteral("<wallpapers><background><![CDATA[%1]]></background><objects>%2"
                          "</objects></wallpapers>")
        .arg(background, objects.join(QString()));
}

QString FramesAnimationXml(TAnimationType type, const QString& gifFile, const QStringList& frames) {
    // The first arg fills %1 with the numeric type, and the second then fills %2 with the GIF
    // path.
    QString xml = QStringLiteral(R"(<animation activity="True" animationType="%1" afterEnd="1" )"
                                 R"(gifFile="%2" interval="4"><frames>)")
                      .arg(type)
                      .arg(gifFile);
    for (const QString& frame : frames)
        xml += QStringLiteral("<frame><![CDATA[%1]]></frame>").arg(frame);
    return xml + QStringLiteral("</frames></animation>");
}

class WallpaperInfoTest : public ::testing::Test {
protected:
    // Members are set up in the order they are declared: the folder first, then FRoot from its
    // path, then FBackground inside FRoot. QTemporaryDir fills in the XXXXXX part and removes the
    // folder when the fixture is destroyed.
    QTemporaryDir FDir{TestEnv::sandbox() + QStringLiteral("wallpaper-XXXXXX")};
    // The trailing slash lets file names be appended directly.
    QString FRoot = FDir.path() + QLatin1Char('/');
    // A real background file is needed, because reading loads no objects when the background is
    // missing.
    QString FBackground = MakePicture(FRoot + QStringLiteral("back.png"));
};

TEST_F(WallpaperInfoTest, DescriptionRoundTripKeepsEveryStoredValue) {
    TWallpaperInfo wallpaper;
    wallpaper.SetBackground(FBackground);

    auto framed = std::make_unique<TObjectData>();
    FillObject(*framed);
    // The picture must exist, because reading leaves out an object whose picture cannot be found.
    framed->basicInfo().SetImage(MakePicture(FRoot + QStringLiteral("star.png")));
    framed->basicInfo().SetAppearTime(1500); // files hold whole milliseconds
    TAnimationEffect& frames = framed->animationEffect();
    frames.SetStep(1); // the animation's step is not stored
    frames.SetGifFile(QString());
    // One frame is a JPEG, so a frame file that is not a PNG must also come back.
    frames.setFrames({MakePicture(FRoot + QStringLiteral("f/b.png")),
                      MakePicture(FRoot + QStringLiteral("f/a.jpg"), "JPEG")});

    auto gif = std::make_unique<TObjectData>();
    gif->basicInfo().SetImage(FRoot + QStringLiteral("walk0.png"));
    // The file is made after its path is stored, at that same path.
    MakePicture(gif->basicInfo().image());
    gif->basicInfo().SetAppearType(pt_AfterStart);
    // A negative transparency is written and read back unchanged, as ExpectSameValues then checks.
    gif->basicInfo().SetTransparency(-3);
    gif->animationEffect().SetActivity(true);
    // This GIF path holds PNG data. The object's one frame already exists in the project folder,
    // so reading keeps that frame without extracting anything from this file.
    gif->animationEffect().SetGifFile(MakePicture(FRoot + QStringLiteral("walk.gif"), "PNG"));
    gif->animationEffect().setFrames({gif->basicInfo().image()});
    gif->rotateEffect().SetAfterEnd(ee_BackAndForth);
    // A fade step of 100 must survive the save and the reload.
    gif->fadeEffect().SetStep(100);

    wallpaper.addWallpaperObject(std::move(framed));
    wallpaper.addWallpaperObject(std::make_unique<TObjectData>()); // empty picture stays
    wallpaper.addWallpaperObject(std::move(gif));
    const QString file = FRoot + QStringLiteral("wallpaper.xml");
    wallpaper.saveToFile(file);

    // saveToFile names its root "wallpaper". The layout test below builds its own root called
    // "wallpapers".
    TXmlHelper reader(file, xhm_read_file);
    EXPECT_EQ(reader.RootNode().name(), QStringLiteral("wallpaper"));
    TWallpaperInfo loaded;
    // Every file is still at its stored place under FRoot, so each path must come back unchanged.
    loaded.loadFromNode(&reader, reader.RootNode(), FRoot);
    EXPECT_EQ(loaded.background(), FBackground);
    ASSERT_EQ(loaded.objectCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Each failure report names the index of the object that failed.
        SCOPED_TRACE(i);
        ExpectSameValues(loaded.wallpaperObject(i), wallpaper.wallpaperObject(i));
    }
}

TEST_F(WallpaperInfoTest, WritesTheDescriptionLayoutExactly) {
    TWallpaperInfo wallpaper;
    wallpaper.SetBackground(QStringLiteral("/p/back.png"));
    wallpaper.SetThumbnail(QStringLiteral("/p/thumb.png")); // thumbnail and icon are not stored
    wallpaper.SetIcon(QStringLiteral("/p/icon.png"));
    auto data = std::make_unique<TObjectData>();
    data->basicInfo().SetImage(QStringLiteral("/p/a.png"));
    data->basicInfo().SetMaintainPosition(true);
    // Frames can also be added straight to the list that frames() returns.
    data->animationEffect().frames() << QStringLiteral("/p/f0.png") << QStringLiteral("/p/f1.png");
    wallpaper.addWallpaperObject(std::move(data));

    TXmlHelper xml(FRoot + QStringLiteral("unused.xml"), xhm_write_file);
    const TXmlNode root = xml.CreateRoot(QStringLiteral("wallpapers"));
    // saveToNode writes the background and the objects as children of the root the caller passes
    // in.
    EXPECT_TRUE(wallpaper.saveToNode(&xml, root));

    // Everything not set shows its initial value. Booleans are written as True or False,
    // appearTime as a whole number, and each frame as its own CDATA element. Attributes must
    // appear in exactly this order.
    const QString expected = QStringLiteral(
        R"(<?xml version="1.0" encoding="utf-8"?><wallpapers>)"
        R"(<background><![CDATA[/p/back.png]]></background><objects><object>)"
        R"(<basic left="0" top="0" width="0" height="0" basicImage="/p/a.png" transparency="100" )"
        R"(appearType="0" appearTime="0" maintainPosition="True" disappearAfterAllEnd="False"/>)"
        R"(<animation activity="False" animationType="0" afterEnd="1" gifFile="" interval="4">)"
        R"(<frames><frame><![CDATA[/p/f0.png]]></frame><frame><![CDATA[/p/f1.png]]></frame>)"
        R"(</frames></animation>)"
        R"(<rotate activity="False" interval="4" step="1" afterEnd="0" direction="0"/>)"
        R"(<move activity="False" interval="4" step="1" afterEnd="0" fromX="0" fromY="0" toX="0" )"
        R"(toY="0"/>)"
        R"(<resize activity="False" interval="4" step="1" afterEnd="0" fromMulti="1" )"
        R"(toMulti="2"/>)"
        R"(<fade activity="False" interval="4" step="1" afterEnd="0" fromTrans="0" )"
        R"(toTrans="100"/></object></objects></wallpapers>)");
    // The text is trimmed so whitespace around it does not count. Converting to std::string makes
    // a mismatch print as readable text.
    EXPECT_EQ(xml.ToText().trimmed().toStdString(), expected.toStdString());
}

TEST_F(WallpaperInfoTest, AppearTimeIsWrittenRoundedHalfToEven) {
    const struct {
        double time;
        const char* written;
    } cases[] = {{2500.5, "2500"}, {2501.5, "2502"}, {2500.4, "2500"},
                 {2500.6, "2501"}, {0.5, "0"},       {-1.5, "-2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        TWallpaperInfo wallpaper;
        auto data = std::make_unique<TObjectData>();
        data->basicInfo().SetAppearTime(c.time);
        wallpaper.addWallpaperObject(std::move(data));
        TXmlHelper xml(FRoot + QStringLiteral("unused.xml"), xhm_write_file);
        wallpaper.saveToNode(&xml, xml.CreateRoot(QStringLiteral("wallpaper")));
        // The path through the tree is objects, then the first object, then its basic element.
        const TXmlNode objects = xml.getChildOfRoot(QStringLiteral("objects"), 0);
        const TXmlNode basic = xml.getChild(xml.getChild(objects, QStringLiteral("object"), 0),
                                            QStringLiteral("basic"), 0);
        EXPECT_EQ(xml.getAttribute(basic, QStringLiteral("appearTime")), QString(c.written));
    }
}

TEST_F(WallpaperInfoTest, SavingToAnUnwritablePlaceRaisesAndLeavesNoFile) {
    TWallpaperInfo wallpaper;
    const QString file = FRoot + QStringLiteral("missing/folder/wallpaper.xml");
    // saveToFile must throw EXmlError and must not create the file.
    EXPECT_THROW(wallpaper.saveToFile(file), EXmlError);
    EXPECT_FALSE(QFileInfo::exists(file));
}

// replaceFile rewrites its argument in place and returns whether a file was found. An empty path
// or a file that exists is left as it is. For a missing file, it tries the trailing parts of the
// stored path under the new folder; Windows backslashes split the path too. When nothing is found
// it returns false but still leaves the path rewritten, to moved/other/b.png, the file name under
// its old parent folder's name.
TEST_F(WallpaperInfoTest, ReplaceFileFindsMovedPictures) {
    const QString moved = FRoot + QStringLiteral("moved/");
    MakePicture(moved + QStringLiteral("a.png"));
    MakePicture(moved + QStringLiteral("frames/walk0.png"));
    const struct {
        QString stored;
        bool found;
        QString result;
    } cases[] = {
        {QString(), true, QString()},
        {FBackground, true, FBackground},
        {QStringLiteral("/gone/project/a.png"), true, moved + QStringLiteral("a.png")},
        {QStringLiteral("/gone/project/frames/walk0.png"), true,
         moved + QStringLiteral("frames/walk0.png")},
        {QStringLiteral("C:\\Users\\me\\project\\frames\\walk0.png"), true,
         moved + QStringLiteral("frames/walk0.png")},
        {QStringLiteral("/gone/project/other/b.png"), false, moved + QStringLiteral("other/b.png")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        QString path = c.stored;
        EXPECT_EQ(TWallpaperInfo::replaceFile(path, moved), c.found);
        EXPECT_EQ(path, c.result);
    }
}

TEST_F(WallpaperInfoTest, MovedProjectFolderLoadsFromItsNewPlace) {
    const QString moved = FRoot + QStringLiteral("moved/");
    MakePicture(moved + QStringLiteral("back.png"));
    MakePicture(moved + QStringLiteral("star.png"));
    MakePicture(moved + QStringLiteral("frames/walk0.png"));
    const QString xml = WallpaperXml(
        QStringLiteral("/old/project/back.png"),
        {ObjectXml(QStringLiteral("/old/project/star.png"),
                   FramesAnimationXml(at_Frames, QString(),
                                      {QStringLiteral("/old/project/frames/walk0.png")}))});

    // The moved folder is passed as the project root, so each stored path under /old/project is
    // looked up there: the background, the picture and the frame.
    const auto wallpaper = Load(xml, moved);
    EXPECT_EQ(wallpaper->background(), moved + QStringLiteral("back.png"));
    ASSERT_EQ(wallpaper->objectCount(), 1);
    EXPECT_EQ(wallpaper->wallpaperObject(0).basicInfo().image(),
              moved + QStringLiteral("star.png"));
    EXPECT_EQ(wallpaper->wallpaperObject(0).animationEffect().frames(),
              QStringList{moved + QStringLiteral("frames/walk0.png")});
}

TEST_F(WallpaperInfoTest, MissingBackgroundLoadsNoObjects) {
    // The object's picture is empty, which is allowed, so it is the missing background alone that
    // leaves the wallpaper with no objects.
    const auto wallpaper =
        Load(WallpaperXml(QStringLiteral("/old/gone.png"), {ObjectXml(QString())}), FRoot);
    EXPECT_EQ(wallpaper->objectCount(), 0);
    // The last place tried: the old parent folder's name inside the project folder.
    EXPECT_EQ(wallpaper->background(), FRoot + QStringLiteral("old/gone.png"));
}

TEST_F(WallpaperInfoTest, MissingPictureDropsOnlyItsObject) {
    const QString star = MakePicture(FRoot + QStringLiteral("star.png"));
    // Of the five objects, the second (missing picture) and the fourth (missing GIF, no frames)
    // are left out. The empty picture and both stars remain, in their original order.
    const QString xml = WallpaperXml(
        FBackground,
        {ObjectXml(star), ObjectXml(QStringLiteral("/nowhere/lost.png")), ObjectXml(QString()),
         ObjectXml(star, FramesAnimationXml(at_Gif, QStringLiteral("/nowhere/lost.gif"), {})),
         ObjectXml(star)});

    const auto wallpaper = Load(xml, FRoot);
    ASSERT_EQ(wallpaper->objectCount(), 3);
    EXPECT_EQ(wallpaper->wallpaperObject(0).basicInfo().image(), star);
    EXPECT_TRUE(wallpaper->wallpaperObject(1).basicInfo().image().isEmpty());
    EXPECT_EQ(wallpaper->wallpaperObject(2).basicInfo().image(), star);
}

// Every case puts a valid object on each side of the invalid one. A count of 1 shows that reading
// stops there, so the third object is never read either.
TEST_F(WallpaperInfoTest, InvalidRequiredValueStopsReadingAtThatObject) {
    const QString first = ObjectXml(QString());
    const struct {
        const char* what;
        QString second;
    } cases[] = {
        {"maintainPosition missing",
         ObjectXml(QString()).remove(QStringLiteral(R"(maintainPosition="False" )"))},
        {"left not a number", ObjectXml(QString()).replace(QStringLiteral(R"(left="1")"),
                                                           QStringLiteral(R"(left="x")"))},
        {"transparency present but empty",
         ObjectXml(QString()).replace(QStringLiteral(R"(transparency="50")"),
                                      QStringLiteral(R"(transparency="")"))},
        {"boolean neither word nor number",
         ObjectXml(QString()).replace(QStringLiteral(R"(disappearAfterAllEnd="True")"),
                                      QStringLiteral(R"(disappearAfterAllEnd="yes")"))},
        {"fade element missing",
         ObjectXml(QString()).remove(QRegularExpression(QStringLiteral("<fade[^>]*>")))},
        {"frames element missing", ObjectXml(QString()).remove(QStringLiteral("<frames/>"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto wallpaper = Load(WallpaperXml(FBackground, {first, c.second, first}), FRoot);
        EXPECT_EQ(wallpaper->objectCount(), 1);
    }
}

TEST_F(WallpaperInfoTest, MissingOptionalAttributesReadTheirDefaults) {
    // The trailing space in afterEnd="1" makes it match only the animation's attribute, since the
    // effects all carry afterEnd="0". remove drops every match of each pattern.
    QString object = ObjectXml(QString());
    for (const char* attribute :
         {R"(transparency="50" )", R"( fromTrans="0")", R"( toTrans="100")", R"( fromMulti="1")",
          R"( toMulti="2")", R"( direction="0")", R"( fromX="0")", R"(afterEnd="1" )"})
        object.remove(QString::fromLatin1(attribute));
    // Effect integers that are not numbers read as their defaults too.
    object.replace(QStringLiteral(R"(<rotate activity="False" interval="4")"),
                   QStringLiteral(R"(<rotate activity="False" interval="four")"));

    const auto wallpaper = Load(WallpaperXml(FBackground, {object}), FRoot);
    ASSERT_EQ(wallpaper->objectCount(), 1);
    const TObjectData& data = wallpaper->wallpaperObject(0);
    // Read defaults can differ from a new object's values. Here fade reads 1 to 1 rather than 0 to
    // 100, resize reads 1 to 1 rather than 1 to 2, and the animation reads ee_Stop rather than
    // ee_Cycle.
    EXPECT_EQ(data.basicInfo().transparency(), 100);
    EXPECT_EQ(data.fadeEffect().fadeFrom(), 1);
    EXPECT_EQ(data.fadeEffect().fadeTo(), 1);
    EXPECT_EQ(data.resizeEffect().resizeFrom(), 1);
    EXPECT_EQ(data.resizeEffect().resizeTo(), 1);
    // An interval that is not a number reads as 0, not as the initial 4.
    EXPECT_EQ(data.rotateEffect().interval(), 0);
    EXPECT_EQ(data.rotateEffect().direction(), rd_Counterclockwise);
    EXPECT_EQ(data.moveEffect().moveFromX(), 0);
    EXPECT_EQ(data.animationEffect().afterEnd(), ee_Stop);
}

TEST_F(WallpaperInfoTest, BooleansReadAsWordsInAnyCaseOrAsNumbers) {
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"True", true}, {"FALSE", false}, {"tRuE", true}, {"0", false},
                 {"2", true},    {"-1", true},     {"0.0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString object =
            ObjectXml(QString()).replace(QStringLiteral(R"(maintainPosition="False")"),
                                         QStringLiteral(R"(maintainPosition="%1")").arg(c.text));
        const auto wallpaper = Load(WallpaperXml(FBackground, {object}), FRoot);
        ASSERT_EQ(wallpaper->objectCount(), 1);
        EXPECT_EQ(wallpaper->wallpaperObject(0).basicInfo().maintainPosition(), c.value);
    }
}

// Numbers in forms the program does not write read as the text they are; one out of range stops
// reading like any other invalid value.
TEST_F(WallpaperInfoTest, NumbersInEveryFormReadAsTheirValue) {
    const struct {
        const char* text;
        std::optional<int> left; // none: reading stops at the object
    } cases[] = {{"-3", -3},
                 {"007", 7},
                 {"+5", 5},
                 {"2147483647", 2147483647},
                 {"-2147483648", -2147483647 - 1},
                 {"2147483648", {}},
                 {"1e3", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString object = ObjectXml(QString()).replace(
            QStringLiteral(R"(left="1")"), QStringLiteral(R"(left="%1")").arg(c.text));
        const auto wallpaper = Load(WallpaperXml(FBackground, {object}), FRoot);
        // The description holds only this one object, so a stopped read leaves none.
        ASSERT_EQ(wallpaper->objectCount(), c.left ? 1 : 0);
        if (c.left) {
            EXPECT_EQ(wallpaper->wallpaperObject(0).basicInfo().left(), *c.left);
        }
    }
}

TEST_F(WallpaperInfoTest, FramesStopAtTheFirstMissingFile) {
    const QString walk0 = MakePicture(FRoot + QStringLiteral("walk0.png"));
    const QString walk2 = MakePicture(FRoot + QStringLiteral("walk2.png"));
    const QString object = ObjectXml(
        QString(), FramesAnimationXml(at_Frames, QString(),
                                      {walk0, FRoot + QStringLiteral("walk1.png"), walk2}));

    const auto wallpaper = Load(WallpaperXml(FBackground, {object}), FRoot);
    ASSERT_EQ(wallpaper->objectCount(), 1);
    // walk1.png is missing. Only walk0 is kept, even though walk2 exists, because the list ends at
    // the first gap.
    EXPECT_EQ(wallpaper->wallpaperObject(0).animationEffect().frames(), QStringList{walk0});
}

// A GIF animation's frames are looked for in the project folder, then in the GIF's extraction
// folder, and written afresh from the GIF when neither holds them all.
TEST_F(WallpaperInfoTest, GifAnimationFramesFallBackToExtractionFolderThenToTheGif) {
    const QString gif = MakeGif(FRoot + QStringLiteral("stroll.gif"), 3);
    const QString extractFolder = gifExtractPath(gif);
    // Emptying the extraction folder first means the first load finds the frames nowhere. The
    // stale paths under /old never exist.
    QDir(extractFolder).removeRecursively();
    const QStringList stale{QStringLiteral("/old/stroll0.png"), QStringLiteral("/old/stroll1.png"),
                            QStringLiteral("/old/stroll2.png")};
    // Loads the same description each time. It returns an empty list if the object was left out,
    // so the comparisons after it fail instead of indexing an empty list.
    const auto framesAfterLoad = [&] {
        const QString object = ObjectXml(QString(), FramesAnimationXml(at_Gif, gif, stale));
        const auto wallpaper = Load(WallpaperXml(FBackground, {object}), FRoot);
        EXPECT_EQ(wallpaper->objectCount(), 1);
        return wallpaper->objectCount() == 1
                   ? wallpaper->wallpaperObject(0).animationEffect().frames()
                   : QStringList();
    };

    // Gone everywhere: extracted again, one frame per frame of the GIF.
    const QStringList extracted = framesAfterLoad();
    ASSERT_EQ(extracted.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Extracted frames are named after the GIF's base name and the frame index; for example,
        // frame 1 is stroll1.png in the extraction folder.
        EXPECT_EQ(extracted[i], extractFolder + QStringLiteral("stroll%1.png").arg(i));
        EXPECT_TRUE(QFileInfo(extracted[i]).isFile());
    }

    // All present in the extraction folder: taken from there as they are.
    MakePicture(extracted[2]); // 4 x 3, unlike the GIF's frames
    EXPECT_EQ(framesAfterLoad(), extracted);
    // A width of 4 shows the replaced frame was kept as it was, not rewritten from the 2 by 2 GIF.
    EXPECT_EQ(QImage(extracted[2]).width(), 4);

    // One missing there: the GIF is extracted again and the missing frame is back.
    QFile::remove(extracted[1]);
    EXPECT_EQ(framesAfterLoad(), extracted);
    // Frame 1 exists on disk again, rebuilt from the GIF.
    EXPECT_TRUE(QFileInfo(extracted[1]).isFile());
}

TEST_F(WallpaperInfoTest, GifAnimationWithoutGifFileKeepsWhatTheExtractionFolderHolds) {
    // With no GIF file, the extraction path given is the shared folder for an empty name.
    const QString shared = gifExtractPath(QString());
    const QString kept = MakePicture(shared + QStringLiteral("loose0.png"));
    const QString other = MakePicture(shared + QStringLiteral("other/frame0.png"));
    const QString object = ObjectXml(
        QString(),
        FramesAnimationXml(at_Gif, QString(),
                           {QStringLiteral("/old/loose0.png"), QStringLiteral("/old/loose1.png")}));

    const auto wallpaper = Load(WallpaperXml(FBackground, {object}), FRoot);
    ASSERT_EQ(wallpaper->objectCount(), 1);
    // loose0 is found in the shared folder and loose1 is not, so the list ends at loose0. Neither
    // loose0 nor the unrelated file in a subfolder is deleted.
    EXPECT_EQ(wallpaper->wallpaperObject(0).animationEffect().frames(), QStringList{kept});
    EXPECT_TRUE(QFileInfo(kept).isFile());
    EXPECT_TRUE(QFileInfo(other).isFile());
}

// What reading could not take is listed for the caller, one sentence per object, in order.
TEST_F(WallpaperInfoTest, ReportListsWhatCouldNotBeTaken) {
    const QString star = MakePicture(FRoot + QStringLiteral("star.png"));
    const QString walk0 = MakePicture(FRoot + QStringLiteral("walk0.png"));
    QString badValue = ObjectXml(star);
    badValue.replace(QStringLiteral("maintainPosition=\"False\""),
                     QStringLiteral("maintainPosition=\"maybe\""));
    // Expected outcome: object 1 is read and object 2 is left out for its missing picture. Object
    // 3 is kept with only its first frame. Object 4 stops the reading, so object 5 goes unread and
    // is counted as "1 after it". That leaves two objects and three problems.
    const QStringList objects = {
        ObjectXml(star),
        ObjectXml(QStringLiteral("/gone/tree.png")),
        ObjectXml(star, FramesAnimationXml(at_Frames, QString(),
                                           {walk0, QStringLiteral("/gone/walk1.png"), walk0})),
        badValue,
        ObjectXml(star),
    };
    auto helper = TXmlHelper::FromText(WallpaperXml(FBackground, objects).toUtf8());
    TWallpaperInfo wallpaper;
    TLoadReport report;
    // Problems in single objects do not make loadFromNode return false.
    EXPECT_TRUE(wallpaper.loadFromNode(helper.get(), helper->RootNode(), FRoot, &report));
    EXPECT_EQ(wallpaper.objectCount(), 2);
    // On failure, the message prints every problem, one per line.
    ASSERT_EQ(report.problems.size(), 3) << report.problems.join('\n').toStdString();
    const std::vector<QStringList> expected = {
        {"Object 2", "left out", "/gone/tree.png"},
        {"Object 3", "only 1 of its 3 frames", "/gone/walk1.png"},
        {"Object 4", "reading stopped", "maintainPosition", "1 after it"},
    };
    for (size_t i = 0; i < expected.size(); ++i)
        for (const QString& part : expected[i])
            EXPECT_TRUE(report.problems[qsizetype(i)].contains(part))
                << report.problems[qsizetype(i)].toStdString();

    TLoadReport noBackground;
    auto gone = TXmlHelper::FromText(WallpaperXml(FRoot + "gone.png", objects).toUtf8());
    TWallpaperInfo empty;
    empty.loadFromNode(gone.get(), gone->RootNode(), FRoot, &noBackground);
    // A missing background gives exactly one problem, about the background, and no sentences about
    // the objects.
    ASSERT_EQ(noBackground.problems.size(), 1);
    EXPECT_TRUE(noBackground.problems[0].contains("background"))
        << noBackground.problems[0].toStdString();
}

// An object whose picture is a frame extracted from its GIF keeps it when the extraction folder
// is gone: the GIF is extracted again (once for picture and frames), with progress that can
// cancel the reading.
TEST_F(WallpaperInfoTest, GifPictureIsExtractedAgainWhenItsFolderIsGone) {
    const QString gif = MakeGif(FRoot + QStringLiteral("walk.gif"), 3);
    // The stored picture is stored[1], the second frame under an old extraction folder. With the
    // current extraction folder removed, both the picture and the frames must be rebuilt from the
    // GIF.
    const QStringList stored{QStringLiteral("/old/gifExtract/walk/walk0.png"),
                             QStringLiteral("/old/gifExtract/walk/walk1.png"),
                             QStringLiteral("/old/gifExtract/walk/walk2.png")};
    const QString object = ObjectXml(stored[1], FramesAnimationXml(at_Gif, gif, stored));
    const QString xml = WallpaperXml(FBackground, {object});
    QDir(gifExtractPath(gif)).removeRecursively();

    auto helper = TXmlHelper::FromText(xml.toUtf8());
    TWallpaperInfo wallpaper;
    TLoadReport report;
    int reported = 0;
    // Each call must name the GIF and a total of 3. Keeping the last done value lets the test
    // check that the count reached 3. Returning true lets the reading go on.
    report.progress = [&](const QString& file, int done, int total) {
        EXPECT_EQ(file, gif);
        EXPECT_EQ(total, 3);
        reported = done;
        return true;
    };
    ASSERT_TRUE(wallpaper.loadFromNode(helper.get(), helper->RootNode(), FRoot, &report));
    ASSERT_EQ(wallpaper.objectCount(), 1);
    EXPECT_TRUE(report.problems.isEmpty()) << report.problems.join('\n').toStdString();
    EXPECT_EQ(reported, 3);
    const TObjectData& read = wallpaper.wallpaperObject(0);
    EXPECT_EQ(read.basicInfo().image(), gifExtractPath(gif) + QStringLiteral("walk1.png"));
    EXPECT_TRUE(QFileInfo(read.basicInfo().image()).isFile());
    ASSERT_EQ(read.animationEffect().frames().size(), 3);
    for (const QString& frame : read.animationEffect().frames())
        EXPECT_TRUE(QFileInfo(frame).isFile()) << frame.toStdString();

    // Removing the folder again forces a fresh extraction, so the progress callback runs.
    // Returning false from it makes loadFromNode return false and set cancelled.
    QDir(gifExtractPath(gif)).removeRecursively();
    TWallpaperInfo cancelled;
    TLoadReport cancelling;
    cancelling.progress = [](const QString&, int, int) { return false; };
    EXPECT_FALSE(cancelled.loadFromNode(helper.get(), helper->RootNode(), FRoot, &cancelling));
    EXPECT_TRUE(cancelling.cancelled);

    // A picture that is no frame of the GIF is not made up from it.
    QDir(gifExtractPath(gif)).removeRecursively();
    auto other = TXmlHelper::FromText(
        WallpaperXml(FBackground, {ObjectXml(QStringLiteral("/old/run0.png"),
                                             FramesAnimationXml(at_Gif, gif, stored))})
            .toUtf8());
    TWallpaperInfo dropped;
    dropped.loadFromNode(other.get(), other->RootNode(), FRoot);
    // A count of 0 shows the object was left out, as with any other missing picture.
    EXPECT_EQ(dropped.objectCount(), 0);
}

} // namespace
