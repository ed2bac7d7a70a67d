/*
 * Tests TUser, the user configuration kept as an XML file, and its generic base TConfigUtil.
 * Construction creates the parent folder and sets defaults. SaveConfigs writes each property as a
 * CDATA child of the root, in a fixed order and with owner-only rights, and LoadConfigs reads them
 * back. The LV_USER_PROPERTIES macro expands a check for every listed property, so the round-trip
 * and broken-file tests cover them all. Loading is also checked for its conversion rules per kind
 * of value, and for leaving values unchanged when the file cannot be parsed.
 */
#include "core/uUserConfig.h"
#include "core/uXmlHelper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

// Expected order of the root's children in a saved file, compared as a whole by
// SavedFileHoldsEveryPropertyInOrder.
const QStringList kElementOrder = {
    "loadProjectFile",  "saveProjectFile", "loadPackageFile", "savePackageFile", "keyStorePath",
    "keyStorePassword", "newKeyStorePath", "apkPath",         "admobPublishId",  "packageName",
    "PackagePrefix",    "ApplicationName", "VersionCode",     "VersionName",     "applicationIcon",
    "androidSdk",       "applicationType", "backgroundFile",  "frameFile",       "screenshotFile",
    "basicImage",       "gifImage",        "runAppPath"};

// Each test gets its own temporary folder. base() is the extension-less path TUser takes, and the
// store appends .xml to it.
class UserConfigTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString base() const { return dir.filePath("UserConfig"); }
    QString file() const { return base() + ".xml"; }

    // ASSERT_TRUE inside a void helper ends only this helper, not the calling test.
    void writeFile(const QByteArray& bytes) const {
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // A missing file reads as empty bytes, so later contains and startsWith checks simply fail.
    QByteArray readFile() const {
        QFile in(file());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
};

// A user whose every property differs from the value at construction.
void fillAll(TUser& user) {
    user.SetloadProjectFile("/p/load.xml");
    user.SetsaveProjectFile("/p/save.xml");
    user.SetloadPackageFile("/p/in.alp");
    user.SetsavePackageFile("/p/out.alp");
    user.SetkeyStorePath("/k/my.key");
    // Markup characters, quotes and a trailing space check that the password passes through CDATA
    // unchanged.
    user.SetkeyStorePassword("s3cret <&> \"pw\" ");
    user.SetnewKeyStorePath("/k/new.key");
    user.SetapkPath("/a/app.apk");
    user.SetadmobPublishId("pub-123");
    user.SetpackageName("abcdef");
    user.SetPackagePrefix("org.example.walls");
    user.SetApplicationName("Sea Wäves");
    // A negative number checks that integers are written and read with their sign.
    user.SetVersionCode(-7);
    user.SetVersionName("2.5b");
    user.SetapplicationIcon("/i/icon.png");
    user.SetandroidSdk("/opt/android-sdk/");
    user.SetapplicationType(3);
    user.SetbackgroundFile("/b/bg.jpg");
    user.SetframeFile("/f/f1.png");
    user.SetscreenshotFile("/s/shot.png");
    user.SetbasicImage("/o/obj.png");
    user.SetgifImage("/g/anim.gif");
    user.SetrunAppPath("/r/run.apk");
}

// A subset of the construction values; the loading test with no file relies on them being
// unchanged.
void expectConstructionValues(const TUser& user) {
    EXPECT_EQ(user.ApplicationName(), "New livewallpaper");
    EXPECT_EQ(user.PackagePrefix(), "com.quorl.livewallpaper");
    EXPECT_EQ(user.VersionCode(), 1);
    EXPECT_EQ(user.VersionName(), "1.0");
    EXPECT_EQ(user.applicationType(), 0);
    EXPECT_EQ(user.packageName(), "");
    EXPECT_EQ(user.keyStorePassword(), "");
    EXPECT_EQ(user.androidSdk(), "");
    EXPECT_EQ(user.runAppPath(), "");
}

// Names of the root's child elements, read without the program's XML helper.
QStringList elementNames(const QByteArray& text) {
    QXmlStreamReader reader(text);
    QStringList names;
    reader.readNextStartElement(); // the root
    while (reader.readNextStartElement()) {
        names << reader.name().toString();
        // Skipping the whole element keeps nested content out, so only direct children of the root
        // are listed.
        reader.skipCurrentElement();
    }
    return names;
}

} // namespace

TEST_F(UserConfigTest, ConstructionCreatesTheFolderAndSetsDefaults) {
    const QString nested = dir.filePath("a/b/c/UserConfig");
    TUser user(nested);
    // The store appends .xml to the path it was given.
    EXPECT_EQ(user.UserConfigFilePath(), nested + ".xml");
    EXPECT_TRUE(QDir(dir.filePath("a/b/c")).exists());
    user.LoadConfigs(); // no file: nothing changes
    expectConstructionValues(user);
}

TEST_F(UserConfigTest, SavedFileHoldsEveryPropertyInOrder) {
    TUser user(base());
    ASSERT_TRUE(user.SaveConfigs());
    const QByteArray text = readFile();
    // Nothing separates the declaration from the root, so the writer adds no indentation.
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?><Configs>"));
    EXPECT_TRUE(text.contains("<loadProjectFile><![CDATA[]]></loadProjectFile>"));
    EXPECT_TRUE(text.contains("<VersionCode><![CDATA[1]]></VersionCode>"));
    EXPECT_TRUE(text.contains("<applicationType><![CDATA[0]]></applicationType>"));

    // Comparing the full list fails on any reordered, missing or extra element.
    EXPECT_EQ(elementNames(text), kElementOrder);
}

TEST_F(UserConfigTest, AllValuesRoundTrip) {
    TUser written(base());
    fillAll(written);
    QString error;
    ASSERT_TRUE(written.SaveConfigs(&error)) << error.toStdString();
    EXPECT_TRUE(readFile().contains("<VersionCode><![CDATA[-7]]></VersionCode>"));

    TUser read(base());
    read.LoadConfigs();
    EXPECT_EQ(read.keyStorePassword(), "s3cret <&> \"pw\" ");
    EXPECT_TRUE(readFile().contains("<keyStorePassword><![CDATA[s3cret <&> \"pw\" ]]>"));
    // fresh holds construction values, so the first check proves fillAll changed each property.
    // Without it, an unchanged default would round-trip unnoticed.
    const TUser fresh(base());
#define EXPECT_ROUND_TRIP(Type, Name, Initial)                                                     \
    EXPECT_NE(written.Name(), fresh.Name()) << #Name " was not filled";                            \
    EXPECT_EQ(read.Name(), written.Name()) << #Name;
    // Calls the given macro with the type, name and initial value of each user property.
    LV_USER_PROPERTIES(EXPECT_ROUND_TRIP)
#undef EXPECT_ROUND_TRIP
}

TEST_F(UserConfigTest, LoadingTakesWhatEachKindAccepts) {
    struct Case {
        const char* what;
        QByteArray xml;
        std::function<void(const TUser&)> check;
    };
    // Integers that fail to convert, including empty text, keep their current value, while a
    // missing string element empties its property. The root's name is not checked, element names
    // match exactly with case, and the first of duplicate elements wins. Unknown elements are
    // ignored.
    const Case cases[] = {
        {"letters in an integer keep it",
         "<Configs><VersionCode>abc</VersionCode><applicationType>12x</applicationType></Configs>",
         [](const TUser& u) {
             EXPECT_EQ(u.VersionCode(), 1);
             EXPECT_EQ(u.applicationType(), 0);
         }},
        {"an empty integer keeps it",
         "<Configs><VersionCode><![CDATA[]]></VersionCode><applicationType/></Configs>",
         [](const TUser& u) { EXPECT_EQ(u.VersionCode(), 1); }},
        {"missing string elements empty their properties",
         "<Configs><VersionCode><![CDATA[42]]></VersionCode></Configs>",
         [](const TUser& u) {
             EXPECT_EQ(u.ApplicationName(), "");
             EXPECT_EQ(u.PackagePrefix(), "");
             EXPECT_EQ(u.VersionCode(), 42);
         }},
        {"a root of another name is read",
         "<Settings><apkPath><![CDATA[/x.apk]]></apkPath><VersionName>3</VersionName></Settings>",
         [](const TUser& u) {
             EXPECT_EQ(u.apkPath(), "/x.apk");
             EXPECT_EQ(u.VersionName(), "3");
         }},
        {"names are exact and the first element counts",
         "<Configs><APKPATH>no</APKPATH><apkPath>first</apkPath><apkPath>second</apkPath>"
         "<unknown>1</unknown></Configs>",
         [](const TUser& u) { EXPECT_EQ(u.apkPath(), "first"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file and reads it with a new TUser, so no state passes
        // between cases.
        writeFile(c.xml);
        TUser user(base());
        user.LoadConfigs();
        c.check(user);
    }
}

TEST_F(UserConfigTest, BrokenFilesKeepEveryValue) {
    TUser expected(base());
    fillAll(expected);
    // Truncated XML, binary bytes, an empty file, plain text and very deep nesting must each leave
    // every value as fillAll set it. That includes apkPath, which appears before the point where
    // parsing fails.
    const QByteArray contents[] = {
        "<?xml version=\"1.0\"?><Configs><apkPath><![CDATA[/new.apk]]></apkPath><VersionCode>",
        QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe<Configs>", 24),
        "",
        "just text",
        // Nested far deeper than any configuration: not valid, not a crash.
        "<Configs><apkPath><![CDATA[/new.apk]]></apkPath>" + QByteArray("<a>").repeated(50000) +
            QByteArray("</a>").repeated(50000) + "</Configs>",
    };
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.left(80).toStdString());
        writeFile(content);
        TUser user(base());
        fillAll(user);
        // A failed parse must change nothing, so each value is compared with a user filled the
        // same way.
        user.LoadConfigs();
#define EXPECT_KEPT(Type, Name, Initial) EXPECT_EQ(user.Name(), expected.Name()) << #Name;
        LV_USER_PROPERTIES(EXPECT_KEPT)
#undef EXPECT_KEPT
    }
}

// The file exists beforehand with group and other read rights, and saving must still leave it at
// mode 0600.
TEST_F(UserConfigTest, FileIsOwnerOnlyAlsoWhenItWasReadableBefore) {
    writeFile("<Configs/>");
    QFile::setPermissions(file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ReadOther);
    TUser user(base());
    user.SetkeyStorePassword("secret");
    ASSERT_TRUE(user.SaveConfigs());
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(file()).constData(), &status), 0);
    // Only the permission bits are compared; 0600 is read and write for the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(UserConfigTest, FailedSaveIsReported) {
    TUser user(dir.filePath("cfg/UserConfig"));
    user.SetapkPath("/first.apk");
    ASSERT_TRUE(user.SaveConfigs());
    // The file's place taken by a folder: no user, not even root, can write it.
    const QString path = user.UserConfigFilePath();
    // The saved file is moved aside so that a folder can take its exact path.
    ASSERT_TRUE(QFile::rename(path, path + ".kept"));
    ASSERT_TRUE(QDir().mkpath(path + "/inside"));
    QString error;
    EXPECT_FALSE(user.SaveConfigs(&error));
    // The error text must name the path that failed.
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    // The failed save must leave the blocking folder and its contents in place.
    EXPECT_TRUE(QDir(path + "/inside").exists());
}

namespace {

// A store with the kinds TUser does not use.
class TKindsConfig : public TConfigUtil {
public:
    using TConfigUtil::TConfigUtil;
    // Public fields that the accessors below read and write, so the test can set and inspect them
    // directly.
    bool Fflag = false;
    double Fratio = 0.5;

protected:
    // Each entry pairs an element name with a getter and setter lambda bound to this object's
    // fields.
    QList<TConfigProperty> Properties() override {
        return {{"flag", TPropertyAccessor<bool>{[this] { return Fflag; },
                                                 [this](const bool& v) { Fflag = v; }}},
                {"ratio", TPropertyAccessor<double>{[this] { return Fratio; },
                                                    [this](const double& v) { Fratio = v; }}}};
    }
};

} // namespace

TEST_F(UserConfigTest, BooleanAndFloatingPropertiesOfTheGenericStore) {
    TKindsConfig written(base());
    written.Fflag = true;
    written.Fratio = 2.756;
    ASSERT_TRUE(written.SaveConfigs());
    // Booleans are written as "true", and the expected text fixes how a double is written: 2.756
    // becomes 2.75.
    EXPECT_TRUE(readFile().endsWith("<Configs><flag><![CDATA[true]]></flag>"
                                    "<ratio><![CDATA[2.75]]></ratio></Configs>"));

    struct Case {
        QByteArray xml;
        bool flag;
        double ratio;
    };
    // TRUE and False both convert, so booleans are read without regard to case. Each read starts
    // from true and 9.0, so a kept value shows as those.
    const Case cases[] = {
        {"<c><flag>TRUE</flag><ratio>-1.25</ratio></c>", true, -1.25},
        {"<c><flag>False</flag><ratio>3</ratio></c>", false, 3.0},
        {"<c><flag>yes</flag><ratio>1,5</ratio></c>", true, 9.0}, // neither converts: kept
        {"<c><flag/><ratio/></c>", true, 0.0}, // the number check passes empty text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml.toStdString());
        writeFile(c.xml);
        TKindsConfig read(base());
        read.Fflag = true;
        read.Fratio = 9.0;
        read.LoadConfigs();
        EXPECT_EQ(read.Fflag, c.flag);
        EXPECT_DOUBLE_EQ(read.Fratio, c.ratio);
    }
}
