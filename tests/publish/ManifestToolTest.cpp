/*
 * Runs Manifest.jar from the tools folder as a separate Java process on compiled
 * AndroidManifest.xml fixtures, then checks both its printed output and the file it writes. The
 * arguments are a source folder and a target folder, then pairs of a new string and the
 * string-pool index it replaces, and then an optional tail. A run counts as failed when its output
 * contains "Exception". Written manifests are compared through aapt: dumpTree returns aapt's
 * printed element tree. The expected tree is therefore the source's tree with the template strings
 * swapped as text.
 */
#include "publish/uFindJre.h"

#include "PublishTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace PublishTest;

namespace {

const QString kManifest = QStringLiteral("AndroidManifest.xml");

TRunResult runManifestTool(const QStringList& arguments) {
    return RunJavaTool(toolsFolder(), QStringLiteral("Manifest.jar"), arguments);
}

// The element tree of a compiled manifest as aapt prints it.
QString dumpTree(const QString& manifestFile) {
    // Every call writes the same sandbox archive, so each dump replaces the one before.
    const QString apk = TestEnv::sandbox() + QStringLiteral("dump.apk");
    // A failed archive yields a text that can never equal a real tree.
    if (!writeZip(apk, {{kManifest, readFile(manifestFile)}})) {
        return QStringLiteral("<no archive>");
    }
    return RunAndCapture(QStandardPaths::findExecutable(QStringLiteral("aapt")),
                         {"dump", "xmltree", apk, kManifest})
        .output;
}

// Quotes a value the way aapt prints a string attribute, with inner quotes backslash-escaped; the
// closing quote also keeps a replacement from hitting a longer string that merely starts with the
// template text.
QString aaptQuoted(const QString& value) {
    return QLatin1Char('"') + QString(value).replace("\"", "\\\"") + QLatin1Char('"');
}

} // namespace

// Both kinds of string pool; the replaced strings appear in place of the old ones and every
// other line of the tree stays as it was.
TEST(ManifestTool, ReplacesStringsOfCompiledManifests) {
    struct Case {
        QString fixture;
        int package, appName, serviceName, versionName;
        QStringList tail; // publisher id and service index as the publisher passes them
    };
    // Each number is that string's index in the fixture's own pool, which is why the two fixtures
    // differ. The UTF-16 case passes an empty publisher id before the service index, while the
    // UTF-8 case leaves it out, so both forms must be accepted.
    const Case cases[] = {
        {QStringLiteral("utf16"), 18, 26, 29, 19, {QString(), QStringLiteral("0")}},
        {QStringLiteral("utf8"), 21, 11, 10, 9, {QStringLiteral("0")}},
    };
    const QString package = QStringLiteral("com.example.neu");
    // A quote plus CJK characters exercise escaping and non-ASCII text in both pool encodings.
    const QString appName = QStringLiteral("Say \"hi\" \u58c1\u7d19");
    // 70 copies of U+00DC and 100 'x' make 170 characters, or 240 bytes in UTF-8, far longer than
    // the template string it replaces.
    const QString serviceName = QString(70, QChar(0x00dc)) + QString(100, QLatin1Char('x'));
    const QString versionName = QStringLiteral("2.5 beta");
    for (const Case& c : cases) {
        const QString source = dataFolder() + c.fixture + QLatin1Char('/');
        // The marker in a folder name must not make a success look like a failure.
        const QString target = freshFolder(QStringLiteral("Exception ") + c.fixture);
        const TRunResult run = runManifestTool(
            QStringList{source, target, package, QString::number(c.package), appName,
                        QString::number(c.appName), serviceName, QString::number(c.serviceName),
                        versionName, QString::number(c.versionName)} +
            c.tail);
        ASSERT_FALSE(run.output.contains(QStringLiteral("Exception"))) << run.output.toStdString();

        QString expected = dumpTree(source + kManifest);
        // Guards against a failed or empty dump; two failed dumps would otherwise compare equal
        // and pass.
        ASSERT_TRUE(expected.contains(QStringLiteral("E: service"))) << expected.toStdString();
        expected.replace(aaptQuoted(QStringLiteral("com.quorl.livewallpaper.template")),
                         aaptQuoted(package));
        expected.replace(aaptQuoted(QStringLiteral("Template Wallpaper")), aaptQuoted(appName));
        expected.replace(aaptQuoted(QStringLiteral("Template Service")), aaptQuoted(serviceName));
        expected.replace(aaptQuoted(QStringLiteral("1.0")), aaptQuoted(versionName));
        EXPECT_EQ(dumpTree(target + kManifest), expected) << c.fixture.toStdString();
    }
}

TEST(ManifestTool, UnreadableInputIsReportedAndNothingIsWritten) {
    const QByteArray good = readFile(dataFolder() + QStringLiteral("utf16/") + kManifest);
    struct Case {
        const char* name;
        QByteArray content; // null: no file at all
        QString index;
    };
    // Covers a missing file, XML that is not compiled, a file cut in half, an index beyond the
    // pool and an index that is not a number.
    const Case cases[] = {
        {"missing", QByteArray(), QStringLiteral("18")},
        {"not compiled", QByteArray("<manifest package=\"a.b\"/>"), QStringLiteral("18")},
        {"cut short", good.left(good.size() / 2), QStringLiteral("18")},
        {"index past the pool", good, QStringLiteral("999")},
        {"index not a number", good, QStringLiteral("x")},
    };
    for (const Case& c : cases) {
        const QString source = freshFolder(QStringLiteral("bad source"));
        const QString target = freshFolder(QStringLiteral("bad target"));
        if (!c.content.isNull()) {
            writeFile(source + kManifest, c.content);
        }
        // Only one replacement pair is passed, so the checks reach the file reading and the index
        // handling without any tail.
        const TRunResult run = runManifestTool({source, target, "a.b", c.index});
        EXPECT_TRUE(run.output.contains(QStringLiteral("Exception"))) << c.name;
        // No manifest may appear in the target, not even a partial one.
        EXPECT_FALSE(QFileInfo::exists(target + kManifest)) << c.name;
    }
}

// Damaged compiled manifests (the fuzz loop's findings among them) are refused with the tool's
// own message, never a raw runtime exception, and nothing is written.
TEST(ManifestTool, DamagedManifestsAreRefusedWithTheToolsOwnMessage) {
    const QByteArray good = readFile(dataFolder() + QStringLiteral("utf8/") + kManifest);
    // First the opening 36 bytes of a good manifest, as its label says, then every saved
    // regression file, in name order.
    QList<QPair<QString, QByteArray>> inputs = {{"pool header only", good.left(36)}};
    const QString kept =
        QStringLiteral(LUMIVANE_FUZZ_DATA) + QStringLiteral("regressions/manifest/");
    for (const QString& name : QDir(kept).entryList(QDir::Files, QDir::Name))
        inputs.append({name, readFile(kept + name)});
    for (const auto& [name, content] : inputs) {
        const QString source = freshFolder(QStringLiteral("damaged source"));
        const QString target = freshFolder(QStringLiteral("damaged target"));
        writeFile(source + kManifest, content);
        // Each input must produce the tool's own refusal text; a generic "Exception" would not
        // match.
        const TRunResult run = runManifestTool({source, target, "a.b", "0"});
        EXPECT_TRUE(run.output.contains(QStringLiteral("Not a valid compiled XML file")))
            << name.toStdString() << ": " << run.output.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target + kManifest)) << name.toStdString();
    }
}

// Java reads arguments and file names in the locale's character set; a session under the plain
// "C" locale must not turn them into "?".
TEST(ManifestTool, NonAsciiValuesAndFoldersSurviveAPlainLocale) {
    const QByteArray savedAll = qgetenv("LC_ALL");
    // The locale is changed in this process, from which the run below is started.
    qputenv("LC_ALL", "C");
    const QString source = freshFolder(QStringLiteral("quelle \u00e4"));
    QFile::copy(dataFolder() + QStringLiteral("utf16/") + kManifest, source + kManifest);
    const QString target = freshFolder(QStringLiteral("ziel \u58c1\u7d19"));
    const QString name = QStringLiteral("Gr\u00fc\u00dfe \u58c1\u7d19");
    // Index 26 is the application name in the UTF-16 fixture copied above.
    const TRunResult run = runManifestTool({source, target, name, "26"});
    // The old value is restored before any assertion can end the test. An LC_ALL that was set but
    // empty is removed rather than restored.
    if (savedAll.isEmpty()) {
        qunsetenv("LC_ALL");
    } else {
        qputenv("LC_ALL", savedAll);
    }
    ASSERT_FALSE(run.output.contains(QStringLiteral("Exception"))) << run.output.toStdString();
    EXPECT_TRUE(dumpTree(target + kManifest).contains(aaptQuoted(name)));
}
