/*
 * Tests the Java runtime lookup: FindJavaInFolder looking for bin/java in a folder or its
 * subfolders, CheckJavaRuntime running the FindJava.jar probe and falling back to the listed
 * folders when java is not on PATH, and JavaRuntimeUnusable sorting the results. Tests that change
 * the global launch prefix or PATH hold a JavaSetupGuard and set the default prefix first.
 * Runtimes are made by linking bin/java to the real java on the search path, so these tests need
 * one installed.
 */
#include "publish/uFindJre.h"

#include "PublishTestSupport.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace PublishTest;

namespace {

// The prefix CheckJavaRuntime is expected to leave alone when the runtime on the search path works
// or when no usable runtime is found.
const QStringList kDefaultPrefix{QStringLiteral("java"), QStringLiteral("-jar")};

// Puts back the launch prefix and the search path that a test changes.
class JavaSetupGuard {
public:
    // Captures both at construction; the destructor puts them back even when a failed assertion
    // ends the test early, so later tests see the original PATH and prefix.
    JavaSetupGuard() : prefix_(JavaLaunchPrefix()), path_(qgetenv("PATH")) {}
    ~JavaSetupGuard() {
        SetJavaLaunchPrefix(prefix_);
        qputenv("PATH", path_);
    }

private:
    QStringList prefix_;
    QByteArray path_;
};

// Resolves the java found on PATH to its canonical file, so the links point at the real binary and
// not at another link; gives an empty string when no java is found.
QString realJava() {
    return QFileInfo(QStandardPaths::findExecutable(QStringLiteral("java"))).canonicalFilePath();
}

// A runtime folder whose bin/java is the real runtime.
void placeJava(const QString& home) {
    // home must end with a slash, because the paths are joined by plain concatenation.
    QDir().mkpath(home + QStringLiteral("bin"));
    QFile::link(realJava(), home + QStringLiteral("bin/java"));
}

// Found runtimes are returned wrapped in double quotes, so expected values are built the same way.
QString quoted(const QString& path) {
    return QLatin1Char('"') + path + QLatin1Char('"');
}

} // namespace

// A missing folder and an empty folder both give an empty string.
TEST(FindJavaInFolder, FindsTheRuntimeOfTheFolderOrOfItsFirstSubfolder) {
    const QString base = freshFolder(QStringLiteral("jvm"));
    EXPECT_EQ(FindJavaInFolder(base + QStringLiteral("missing")), QString());
    EXPECT_EQ(FindJavaInFolder(base), QString());

    // a has no java, b has a text file named java, and d is made before c; the expected c shows
    // that the first usable subfolder in name order wins, not the first one made.
    QDir().mkpath(base + QStringLiteral("a-jdk-without-java/bin"));
    QDir().mkpath(base + QStringLiteral("b-not-executable/bin"));
    writeFile(base + QStringLiteral("b-not-executable/bin/java"), "text");
    placeJava(base + QStringLiteral("d-java-17/"));
    placeJava(base + QStringLiteral("c-java-11/"));
    EXPECT_EQ(FindJavaInFolder(ExcludeBackslash(base)),
              quoted(base + QStringLiteral("c-java-11/bin/java")));

    // A runtime's own folder, as JAVA_HOME names it.
    EXPECT_EQ(FindJavaInFolder(base + QStringLiteral("d-java-17")),
              quoted(base + QStringLiteral("d-java-17/bin/java")));
}

TEST(CheckJavaRuntime, RuntimeOnTheSearchPathPasses) {
    const JavaSetupGuard guard;
    SetJavaLaunchPrefix(kDefaultPrefix);
    // toolsFolder holds the real FindJava.jar, which runs on the installed java, so the check
    // returns an empty string.
    EXPECT_EQ(CheckJavaRuntime(toolsFolder(), {}), QString());
    EXPECT_EQ(JavaLaunchPrefix(), kDefaultPrefix);
}

// FindJava.jar with its class marked as made for a far newer Java: the real runtime refuses it
// as it would refuse our tools if it were older than they need.
TEST(CheckJavaRuntime, TooOldRuntimeNeedsAnUpdate) {
    const JavaSetupGuard guard;
    SetJavaLaunchPrefix(kDefaultPrefix);
    const QString entry = QStringLiteral("lumivane/tools/FindJava.class");
    QByteArray probe = readZipEntry(toolsFolder() + QStringLiteral("FindJava.jar"), entry);
    // Guards the two index writes below against a missing or short entry.
    ASSERT_GT(probe.size(), 8);
    // Bytes 6 and 7 of a class file hold its major version, big-endian; 0x00FF gives 255.
    probe[6] = char(0x00);
    probe[7] = char(0xFF);
    const QString tools = freshFolder(QStringLiteral("future tools"));
    // The jar is rebuilt with only a manifest whose Main-Class matches the patched entry.
    ASSERT_TRUE(writeZip(tools + QStringLiteral("FindJava.jar"),
                         {{"META-INF/MANIFEST.MF",
                           "Manifest-Version: 1.0\r\nMain-Class: lumivane.tools.FindJava\r\n\r\n"},
                          {entry, probe}}));

    const QString jvm = freshFolder(QStringLiteral("unused jvm"));
    placeJava(jvm + QStringLiteral("jdk/"));
    // The folder's runtime is the same real java and would refuse the class as well; the prefix
    // still ends as the default.
    EXPECT_EQ(CheckJavaRuntime(tools, {jvm}), kNeedJre6Up);
    EXPECT_EQ(JavaLaunchPrefix(), kDefaultPrefix);
}

TEST(CheckJavaRuntime, WithoutJavaOnTheSearchPathTheFoldersAreSearched) {
    const JavaSetupGuard guard;
    SetJavaLaunchPrefix(kDefaultPrefix);
    const QString jvm = freshFolder(QStringLiteral("search jvm"));
    placeJava(jvm + QStringLiteral("java-17/"));
    const QString empty = freshFolder(QStringLiteral("no java here"));
    // PATH names a bin folder that does not exist, so "java" cannot be found on it.
    qputenv("PATH", QFile::encodeName(empty + QStringLiteral("bin")));

    const QString found = jvm + QStringLiteral("java-17/bin/java");
    // The empty folder comes first and holds nothing, so the search goes on to jvm; the result is
    // the quoted path, and the prefix becomes that absolute path followed by -jar.
    EXPECT_EQ(CheckJavaRuntime(toolsFolder(), {empty, jvm}), quoted(found));
    EXPECT_EQ(JavaLaunchPrefix(), (QStringList{found, QStringLiteral("-jar")}));
    // Later tool runs start the runtime found, though "java" is still not on the search path.
    const TRunResult run = RunJavaTool(toolsFolder(), QStringLiteral("FindJava.jar"), {});
    EXPECT_TRUE(run.output.startsWith(QStringLiteral("Java "))) << run.output.toStdString();

    SetJavaLaunchPrefix(kDefaultPrefix);
    // With only an empty folder to search, the result is kJavaNotExists and the prefix is not
    // touched.
    EXPECT_EQ(CheckJavaRuntime(toolsFolder(), {empty}), kJavaNotExists);
    EXPECT_EQ(JavaLaunchPrefix(), kDefaultPrefix);
}

TEST(CheckJavaRuntime, OnlyMissingOrTooOldRuntimesEndTheProgram) {
    // Only the two failure constants count as unusable; success (empty) and a quoted path found in
    // a folder do not.
    EXPECT_TRUE(JavaRuntimeUnusable(kJavaNotExists));
    EXPECT_TRUE(JavaRuntimeUnusable(kNeedJre6Up));
    EXPECT_FALSE(JavaRuntimeUnusable(QString()));
    EXPECT_FALSE(JavaRuntimeUnusable(QStringLiteral("\"/usr/lib/jvm/x/bin/java\"")));
}
