/*
 * Drives KeyTool.jar, JarSigner.jar and zipalign to make keystores and sign packages. TKeyTool
 * collects the distinguished-name fields, a validity in years and a password, and turns them into
 * KeyTool.jar runs; it treats the word Exception in the output as failure. TJarSigner::signApkFile
 * aligns the staged package into a ".aligned" file beside it, calls the optional callback, signs
 * that file in place and copies it to the destination. The aligned file is deleted on every path,
 * and the staged package only on success. FindAligner and FindZipalign choose zipalign from the
 * SDK or from the search path.
 */
#include "publish/uKeyTool.h"

#include "core/AppUtils.h"
#include "core/uErrors.h"
#include "core/uFolders.h"
#include "core/uLanguage.h"
#include "publish/uFindJre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVersionNumber>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

const QString kKeyToolJar = QStringLiteral("KeyTool.jar");
const QString kJarSignerJar = QStringLiteral("JarSigner.jar");
const QString kFailureMarker = QStringLiteral("Exception");
const QString kSignerFailureMarker = QStringLiteral("jarsigner");
// Older zipalign builds print the misspelled "succesful", newer ones "successful".
const QStringList kAlignedMarkers = {QStringLiteral("succesful"), QStringLiteral("successful")};
// The aligned package lies beside the staged one until it is signed and copied out.
const QString kAlignedSuffix = QStringLiteral(".aligned");
// GetKeyList splits the tool's output on this separator, so output whose lines are separated any
// other way arrives as a single line.
const QString kListSeparator = QStringLiteral("\r\n");
// Validity is held in years and passed to -validity in days, so the default of 25 becomes 9125.
constexpr int kDaysPerYear = 365;

// Keys made here are named after their keystore file.
QString aliasOf(const QString& keyPath) {
    // For example, a keystore file MyStore.keystore gives the alias mystore.
    return FileNameWithoutExt(keyPath).toLower();
}

// Copies source over destination; returns the system's error code, 0 on success.
int copyReplacing(const QString& source, const QString& destination) {
    // The error is returned as a code rather than thrown, so signApkFile can put the number into
    // its message; overwrite_existing replaces an earlier output file.
    std::error_code error;
    std::filesystem::copy_file(QFile::encodeName(source).toStdString(),
                               QFile::encodeName(destination).toStdString(),
                               std::filesystem::copy_options::overwrite_existing, error);
    return error.value();
}

QString newestBuildToolsZipalign(const QString& sdk) {
    const QDir buildTools(sdk + QStringLiteral("build-tools"));
    QVersionNumber newest;
    QString found;
    // Entries are compared as version numbers, not as strings, so 30.0.3 beats 4.0.0; entries
    // without a zipalign are skipped, and the first one found wins even when its name does not
    // parse as a version.
    for (const QString& entry : buildTools.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString candidate = buildTools.filePath(entry) + QStringLiteral("/zipalign");
        const QVersionNumber version = QVersionNumber::fromString(entry);
        if (QFileInfo(candidate).isFile() && (found.isEmpty() || version > newest)) {
            newest = version;
            found = candidate;
        }
    }
    return found;
}

} // namespace

// ---- TKeyTool ---------------------------------------------------------------------------------

TKeyTool::TKeyTool() : TKeyTool(userDataPath() + kKeysFolder, ProgramFolder() + kToolsFolder) {}

TKeyTool::TKeyTool(const QString& keyRootPath, const QString& toolPath)
    : fKeyRootPath(IncludeBackslash(keyRootPath)), fToolPath(IncludeBackslash(toolPath)) {
    // The key folder is created up front, and mkpath also succeeds when it already exists.
    QDir().mkpath(fKeyRootPath);
}

QStringList TKeyTool::CreateKeyArguments() const {
    // The fields are joined into one -dname argument; a creator name of Sam and country code DE,
    // for example, give "CN = Sam OU = ... C = DE ".
    const QString name = QStringLiteral("CN = ") + FCreatorName + QStringLiteral(" OU = ") +
                         FOrganizationalUnit + QStringLiteral(" O = ") + FOrganizational +
                         QStringLiteral(" L = ") + FCityOrLocality + QStringLiteral(" ST = ") +
                         FStateOrProvince + QStringLiteral(" C = ") + FCountryCode +
                         QStringLiteral(" ");
    // clang-format off
    return {QStringLiteral("-genkey"), QStringLiteral("-v"),
            QStringLiteral("-keystore"), FKeyPath,
            QStringLiteral("-alias"), aliasOf(FKeyPath),
            QStringLiteral("-keyalg"), QStringLiteral("RSA"),
            QStringLiteral("-keysize"), QStringLiteral("2048"),
            QStringLiteral("-validity"), QString::number(FValidity * kDaysPerYear),
            QStringLiteral("-keypass"), FKeyPassword,
            QStringLiteral("-storepass"), FKeyPassword,
            QStringLiteral("-dname"), name};
    // clang-format on
}

void TKeyTool::CreateKey() {
    // KeyName is set before the tool runs, so it holds the alias even when the tool then fails.
    FKeyName = aliasOf(FKeyPath);
    const QString output = runKeyTool(CreateKeyArguments());
    // Output without the failure marker counts as success, even when the tool printed something
    // else.
    if (output.contains(kFailureMarker)) {
        throw EAppError(output);
    }
}

bool TKeyTool::ValidateStorePassword(const QString& name, const QString& password) const {
    const QString output = runKeyTool({QStringLiteral("-list"), QStringLiteral("-keystore"), name,
                                       QStringLiteral("-storepass"), password});
    // Listing the keystore succeeds only with the right store password, so a failure marker in the
    // output means a wrong password or an unreadable store.
    return !output.contains(kFailureMarker);
}

bool TKeyTool::ValidateKeyPassword(const QString& name, const QString& password, const QString& key,
                                   const QString& keypass) const {
    // Setting the key password to itself (-new equals -keypass) checks keypass without changing
    // the keystore; a wrong password shows up as the failure marker.
    const QString output =
        runKeyTool({QStringLiteral("-keypasswd"), QStringLiteral("-alias"), key,
                    QStringLiteral("-keypass"), keypass, QStringLiteral("-new"), keypass,
                    QStringLiteral("-storepass"), password, QStringLiteral("-keystore"), name});
    return !output.contains(kFailureMarker);
}

void TKeyTool::GetKeyList(const QString& name, const QString& password, QStringList* keys) const {
    if (keys == nullptr) {
        return;
    }
    const QString output = runKeyTool({QStringLiteral("-list"), QStringLiteral("-keystore"), name,
                                       QStringLiteral("-storepass"), password});
    QStringList lines;
    SplitText(output, kListSeparator, &lines);
    // Only lines containing a comma count, and the text before the first comma is taken as an
    // alias; the line "abc, xyz" gives abc.
    for (const QString& line : lines) {
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (comma >= 0) {
            keys->append(line.left(comma));
        }
    }
}

QString TKeyTool::runKeyTool(const QStringList& arguments) const {
    // Failures show only in the returned text; an EAppError from RunJavaTool, raised when the
    // runtime cannot start, passes through to the caller.
    return RunJavaTool(fToolPath, kKeyToolJar, arguments).output;
}

// ---- TJarSigner -------------------------------------------------------------------------------

TJarSigner::TJarSigner() : TJarSigner(ProgramFolder() + kToolsFolder) {}

TJarSigner::TJarSigner(const QString& toolPath) : fToolPath(IncludeBackslash(toolPath)) {}

void TJarSigner::signApkFile(const QString& storeFile, const QString& storePassword,
                             const QString& keyName, const QString& keyPassword,
                             const QString& apkFile, const QString& sdkRoot, const QString& destApk,
                             const std::function<void()>& signing) const {
    // The tools run in the Tools folder: a relative path would point there.
    const QString package = QFileInfo(apkFile).absoluteFilePath();
    if (!QFileInfo::exists(package)) {
        throw EAppError(QStringLiteral("File \"%1\" not exists.").arg(apkFile));
    }
    // The v2 and v3 signatures cover every byte, so the package is aligned first and the signed
    // file is never changed again: it is only copied to the destination.
    const QString aligned = package + kAlignedSuffix;
    // On any failure the aligned file is removed and the exception is rethrown, so the staged
    // package stays and the destination is not written. On success both the aligned file and the
    // staged package are removed, which leaves only the destination copy.
    try {
        alignApkFile(package, sdkRoot, aligned);
        if (signing) {
            // The callback runs only after alignment has succeeded and before the signer starts.
            signing();
        }
        // The keystore path is made absolute because the jar runs in the Tools folder.
        signInPlace(QFileInfo(storeFile).absoluteFilePath(), storePassword, keyName, keyPassword,
                    aligned);
        const QString destination = QFileInfo(destApk).absoluteFilePath();
        // The system error code from the copy goes into message 101 together with both paths.
        if (const int error = copyReplacing(aligned, destination); error != 0) {
            throw EAppError(FormatMsg(101, apkFile, destApk, error));
        }
    } catch (...) {
        QFile::remove(aligned);
        throw;
    }
    QFile::remove(aligned);
    QFile::remove(package);
}

void TJarSigner::alignApkFile(const QString& apkFile, const QString& sdkRoot,
                              const QString& alignedApk) const {
    const QString zipalign = FindAligner(sdkRoot);
    if (zipalign.isEmpty()) {
        throw EAppError(FormatMsg(142, apkFile));
    }
    // -f overwrites an existing output, -v makes zipalign report its work so that the success text
    // can be found, and 4 is the alignment in bytes.
    const QString aligning = RunAndCapture(zipalign,
                                           {QStringLiteral("-f"), QStringLiteral("-v"),
                                            QStringLiteral("4"), apkFile, alignedApk},
                                           fToolPath)
                                 .output;
    const bool aligned = std::any_of(kAlignedMarkers.begin(), kAlignedMarkers.end(),
                                     [&](const QString& m) { return aligning.contains(m); });
    // Both the success text and the output file are required, so a matching text with no file
    // still fails.
    if (!aligned || !QFileInfo(alignedApk).isFile()) {
        throw EAppError(FormatMsg(102, apkFile, aligning));
    }
}

void TJarSigner::signInPlace(const QString& storeFile, const QString& storePassword,
                             const QString& keyName, const QString& keyPassword,
                             const QString& apkFile) const {
    const QString signing = RunJavaTool(fToolPath, kJarSignerJar,
                                        {QStringLiteral("-verbose"), QStringLiteral("-keystore"),
                                         storeFile, QStringLiteral("-storepass"), storePassword,
                                         QStringLiteral("-keypass"), keyPassword, apkFile, keyName})
                                .output;
    // Output mentioning "jarsigner" also counts as failure, alongside the Exception marker.
    if (signing.contains(kFailureMarker) || signing.contains(kSignerFailureMarker)) {
        throw EAppError(signing);
    }
}

QString FindAligner(const QString& sdkRoot) {
    const QString sdk = FindZipalign(sdkRoot);
    // The SDK's zipalign wins; the search path is used only when sdkRoot is empty or holds no
    // zipalign.
    return sdk.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("zipalign")) : sdk;
}

QString FindZipalign(const QString& sdkRoot) {
    if (sdkRoot.isEmpty()) {
        return QString();
    }
    const QString sdk = IncludeBackslash(sdkRoot);
    // tools/zipalign is taken before any build-tools version, however new those versions are.
    const QString tools = sdk + QStringLiteral("tools/zipalign");
    if (QFileInfo(tools).isFile()) {
        return tools;
    }
    return newestBuildToolsZipalign(sdk);
}
