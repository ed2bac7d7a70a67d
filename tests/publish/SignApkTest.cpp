/*
 * Exercises TJarSigner's align-then-sign of a staged package and FindZipalign's choice of zipalign
 * inside an SDK folder. One keystore is generated once with KeyTool.jar through RunJavaTool. Each
 * test writes a three-entry ZIP from a UTF-16 manifest in the test data into a fresh work folder,
 * then calls signApkFile with a chosen SDK folder and key password. Successful runs are checked
 * with apksigner and zipalign; failures must throw EAppError with the expected text, keep the
 * staged package and write nothing at the destination. SDK folders whose zipalign is a shell
 * script drive the old-spelling and failing cases.
 */
#include "publish/uFindJre.h"
#include "publish/uKeyTool.h"
#include "core/uLanguage.h"

#include "PublishTestSupport.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cerrno>

using namespace PublishTest;

namespace {

// Store and key passwords differ, so a call that mixes them up fails; the quotes and space must
// pass through the tool command line intact.
const QString kStorePassword = QStringLiteral("store \"pw\"");
const QString kKeyPassword = QStringLiteral("key pw");
const QString kAlias = QStringLiteral("signer");

class SignApk : public ::testing::Test {
protected:
    // One keystore for all signing tests: key generation is the slow part.
    static void SetUpTestSuite() {
        LoadMessageTable(ProgramFolder() + kMessageFile);
        store_ = freshFolder(QStringLiteral("signing keys")) + QStringLiteral("signer.key");
        // Only the output is checked: a KeyTool failure shows as a Java exception in it.
        const QString output =
            RunJavaTool(toolsFolder(), QStringLiteral("KeyTool.jar"),
                        {"-genkey", "-keystore", store_, "-alias", kAlias, "-validity", "100",
                         "-keypass", kKeyPassword, "-storepass", kStorePassword, "-dname",
                         "CN = Signer OU =  O =  L =  ST =  C =  "})
                .output;
        ASSERT_FALSE(output.contains(QStringLiteral("Exception"))) << output.toStdString();
    }

    void SetUp() override {
        folder_ = freshFolder(QStringLiteral("sign work"));
        apk_ = folder_ + QStringLiteral("staged app.apk");
        // The quotes and spaces in the destination name must reach the tools intact.
        dest_ = folder_ + QStringLiteral("out/final \"app\".apk");
        QDir().mkpath(folder_ + QStringLiteral("out"));
        // assets/0.png is 1001 bytes, an odd size, so the entry after it lands unaligned unless
        // zipalign pads it.
        ASSERT_TRUE(writeZip(
            apk_, {{"AndroidManifest.xml", readFile(dataFolder() + "utf16/AndroidManifest.xml")},
                   {"assets/0.png", QByteArray(1001, 'p')},
                   {"assets/wallpaper.xml", "<wallpaper/>"}}));
    }

    void sign(const QString& sdk, const QString& keyPassword = kKeyPassword) {
        // Argument order: store, store password, alias, key password, staged package, SDK folder,
        // destination.
        TJarSigner(toolsFolder())
            .signApkFile(store_, kStorePassword, kAlias, keyPassword, apk_, sdk, dest_);
    }

    // An SDK-shaped folder whose build-tools hold the system's zipalign.
    QString sdkWithZipalign() {
        // Kept inside folder_, so each SetUp clears it with the rest of the work folder.
        const QString sdk = folder_ + QStringLiteral("sdk/");
        QDir().mkpath(sdk + QStringLiteral("build-tools/29.0.0"));
        QFile::link(QStandardPaths::findExecutable(QStringLiteral("zipalign")),
                    sdk + QStringLiteral("build-tools/29.0.0/zipalign"));
        return sdk;
    }

    // An SDK-shaped folder whose tools/zipalign is the given shell script.
    static QString sdkWithScript(const QString& name, const QByteArray& script) {
        const QString sdk = freshFolder(name);
        QDir().mkpath(sdk + QStringLiteral("tools"));
        // In the scripts below, $4 and $5 are the input package and the apk_ + ".aligned" output,
        // as the expected texts show.
        writeFile(sdk + QStringLiteral("tools/zipalign"), "#!/bin/sh\n" + script);
        // The owner must be able to execute the script for it to run as zipalign.
        QFile::setPermissions(sdk + QStringLiteral("tools/zipalign"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return sdk;
    }

    static TRunResult run(const QString& program, const QStringList& arguments) {
        // Finds the program on the current PATH.
        return RunAndCapture(QStandardPaths::findExecutable(program), arguments);
    }

    static inline QString store_;
    QString folder_;
    QString apk_;
    QString dest_;
};

} // namespace

TEST_F(SignApk, AlignedThenSignedPackageVerifiesAndTheStagedOneIsGone) {
    sign(sdkWithZipalign());
    // Both the staged input and the intermediate .aligned file must be gone after a successful
    // run.
    EXPECT_FALSE(QFileInfo::exists(apk_));
    EXPECT_FALSE(QFileInfo::exists(apk_ + QStringLiteral(".aligned")));
    const TRunResult verified =
        run(QStringLiteral("apksigner"), {"verify", "-v", "--min-sdk-version", "19", dest_});
    EXPECT_EQ(verified.exitCode, 0u) << verified.output.toStdString();
    for (const char* scheme :
         {"v1 scheme (JAR signing): true", "v2 scheme (APK Signature Scheme v2): true",
          "v3 scheme (APK Signature Scheme v3): true"})
        EXPECT_TRUE(verified.output.contains(QLatin1String(scheme)))
            << scheme << "\n"
            << verified.output.toStdString();
    // Signing came last: the signed file is still aligned.
    const TRunResult aligned = run(QStringLiteral("zipalign"), {"-c", "-p", "4", dest_});
    EXPECT_EQ(aligned.exitCode, 0u) << aligned.output.toStdString();
    // The package content survives aligning and signing unchanged.
    EXPECT_EQ(readZipEntry(dest_, QStringLiteral("assets/wallpaper.xml")), "<wallpaper/>");
}

// Without an SDK the system's zipalign aligns; a relative destination lands where it names
// from the current folder, not in the tools' working folder.
TEST_F(SignApk, WithoutAnSdkTheSystemZipalignAlignsIntoARelativeDestination) {
    // The working folder is changed below and restored at the end.
    const QString previous = QDir::currentPath();
    // Two passes: no SDK path at all, and an SDK folder with no zipalign in it.
    for (const QString& sdk : {QString(), freshFolder(QStringLiteral("empty sdk"))}) {
        // Calling SetUp again gives each pass a fresh work folder and staged package.
        SetUp();
        EXPECT_TRUE(QDir::setCurrent(folder_));
        dest_ = QStringLiteral("out/relative.apk");
        sign(sdk);
        EXPECT_FALSE(QFileInfo::exists(apk_));
        // The relative destination must resolve against folder_, the current folder set above.
        const QString written = folder_ + dest_;
        EXPECT_EQ(run(QStringLiteral("zipalign"), {"-c", "4", written}).exitCode, 0u);
        const TRunResult verified = run(QStringLiteral("apksigner"), {"verify", written});
        EXPECT_EQ(verified.exitCode, 0u) << verified.output.toStdString();
    }
    QDir::setCurrent(previous);
}

TEST_F(SignApk, WithoutAnyZipalignNothingIsSignedOrCopied) {
    const QByteArray path = qgetenv("PATH");
    // PATH points at an empty folder, so no system zipalign can be found.
    qputenv("PATH", QFile::encodeName(freshFolder(QStringLiteral("no tools"))));
    try {
        sign(QString());
        ADD_FAILURE() << "an unaligned package passed";
    } catch (const EAppError& e) {
        // The error must be FormatMsg(142) with the staged package's path.
        EXPECT_EQ(e.message(), FormatMsg(142, apk_));
        EXPECT_TRUE(e.message().contains(QStringLiteral("zipalign")));
    }
    // PATH is restored before the file checks so later tools still resolve.
    qputenv("PATH", path);
    EXPECT_TRUE(QFileInfo::exists(apk_));
    EXPECT_FALSE(QFileInfo::exists(dest_));
}

// Older zipalign builds report success misspelled as "succesful".
TEST_F(SignApk, OldZipalignSpellingCountsAsSuccess) {
    const QString sdk = sdkWithScript(QStringLiteral("old sdk"),
                                      "cp \"$4\" \"$5\" && echo 'Verification succesful'\n");
    sign(sdk);
    EXPECT_FALSE(QFileInfo::exists(apk_));
    EXPECT_EQ(run(QStringLiteral("apksigner"), {"verify", dest_}).exitCode, 0u);
}

TEST_F(SignApk, FailuresRaiseTheirTextAndKeepTheStagedPackage) {
    try {
        // With the wrong key password the signing tool fails after aligning.
        sign(QString(), QStringLiteral("wrong"));
        ADD_FAILURE() << "a wrong key password signed";
    } catch (const EAppError& e) {
        // The message carries the Java tool's exception text.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Exception")));
    }
    EXPECT_TRUE(QFileInfo::exists(apk_));
    EXPECT_FALSE(QFileInfo::exists(dest_));

    // A zipalign that does not report success: nothing is signed.
    const QString sdk =
        sdkWithScript(QStringLiteral("failing sdk"), "echo 'Unable to open' \"$5\"\n");
    try {
        sign(sdk);
        ADD_FAILURE() << "a failed alignment passed";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.message(),
                  FormatMsg(102, apk_, QStringLiteral("Unable to open %1.aligned\n").arg(apk_)));
    }
    EXPECT_TRUE(QFileInfo::exists(apk_));
    EXPECT_FALSE(QFileInfo::exists(dest_));

    // The destination's folder is missing: the copy fails with the system's code.
    dest_ = folder_ + QStringLiteral("missing/app.apk");
    try {
        sign(QString());
        ADD_FAILURE() << "a failed copy passed";
    } catch (const EAppError& e) {
        // The copy error must carry ENOENT, the code of the missing destination folder.
        EXPECT_EQ(e.message(), FormatMsg(101, apk_, dest_, ENOENT));
        EXPECT_FALSE(Msg(101).isEmpty());
    }
    EXPECT_TRUE(QFileInfo::exists(apk_));

    // With the staged package gone, the signer must fail before running any tool.
    QFile::remove(apk_);
    try {
        sign(QString());
        ADD_FAILURE() << "a missing package passed";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("File \"%1\" not exists.").arg(apk_));
    }
}

TEST(FindZipalign, PrefersToolsThenTheNewestBuildTools) {
    const QString sdk = freshFolder(QStringLiteral("zipalign sdk"));
    const auto place = [&](const QString& relative) {
        QDir().mkpath(QFileInfo(sdk + relative).path());
        writeFile(sdk + relative, "#!/bin/sh\n");
    };
    // An empty SDK path, or an SDK with no zipalign, gives an empty result.
    EXPECT_EQ(FindZipalign(QString()), QString());
    EXPECT_EQ(FindZipalign(sdk), QString());
    place(QStringLiteral("build-tools/9.0.0/zipalign"));
    place(QStringLiteral("build-tools/30.0.3/zipalign"));
    QDir().mkpath(sdk + QStringLiteral("build-tools/31.0.0")); // no zipalign inside
    // 30.0.3 wins over 9.0.0, so versions compare as numbers and not as text, where "9" sorts
    // after "3"; 31.0.0 has no zipalign and is skipped.
    EXPECT_EQ(FindZipalign(ExcludeBackslash(sdk)),
              sdk + QStringLiteral("build-tools/30.0.3/zipalign"));
    place(QStringLiteral("tools/zipalign"));
    // tools/zipalign wins over every build-tools copy once it exists.
    EXPECT_EQ(FindZipalign(sdk), sdk + QStringLiteral("tools/zipalign"));
}
