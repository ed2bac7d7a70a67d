#pragma once

// The build pipeline: from a wallpaper snapshot and the application template to a signed,
// aligned APK. TPublish runs the steps; a descendant supplies the template and the files that go
// into it.

#include "publish/uAppResource.h"

#include "project/uAppIdentity.h"

#include "core/uErrors.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class TWallpaperInfo;

// The steps of a build, in the order they run.
enum TPublishStep : int {
    ps_Template,    // checking the template and copying it into the staging folder
    ps_Manifest,    // the version code patched in and the manifest rewritten
    ps_Pictures,    // background, thumbnail, icon and every object's pictures and files
    ps_Description, // the packaged wallpaper description
    ps_Package,     // zipping the staging folder
    ps_Align,       // aligning the package
    ps_Sign,        // signing the aligned package and copying it to the destination
    ps_Cleanup      // deleting the staging folder
};

// A stable name for each step ("template", "manifest", ...).
QString PublishStepName(TPublishStep step);

// Called as a build goes: once when a step starts (done 0) and, for steps with several parts,
// after each part. A window can show it and process its events there.
using TPublishProgress = std::function<void(TPublishStep step, int done, int total)>;

// The application's package name: prefix without blanks, ".", name.
QString PackageNameOf(const QString& prefix, const QString& name);
// Whether Android accepts name as a package name: at least two parts separated by dots, each
// starting with an ASCII letter and holding only ASCII letters, digits and "_".
bool IsValidAndroidPackageName(const QString& name);

// Where a build finds the template and the Java helpers, and where it works.
struct TPublishFolders {
    QString resourceRoot; // the folder holding the template folders, with trailing "/"
    QString toolPath;     // the Java helper tools, with trailing "/"
    QString workFolder;   // staging folders and the manifest work copy, with trailing "/"

    // The program's Resources/ and Tools/, and the work folder.
    static TPublishFolders Default();
};

// The keystore and the key inside it that sign a package; the passwords travel only here.
struct TSigningKey {
    QString storeFile;
    QString storePassword;
    QString keyName;
    QString keyPassword;
};

// Everything one build needs besides the design and the program's own folders.
struct TBuildRequest {
    TSigningKey key;
    TAppIdentity identity; // application name, package name (without prefix) and version
    QString packagePrefix; // blanks are removed before the package name is formed
    int appType = 0;       // 1 embeds advertising
    QString publishId;     // the advertising publisher id, possibly empty
    QString destPath;      // the APK to produce; a relative path is taken from the current folder
    QString sdkFolder;     // the Android SDK whose zipalign aligns the package; may be empty
};

// Raised out of a build that was cancelled; the staging folder is gone by then.
class EBuildCancelled : public EAppError {
public:
    EBuildCancelled() : EAppError(QString()) {}
};

class TPublish {
public:
    // userData is not owned and must outlive the publisher.
    explicit TPublish(TWallpaperInfo* userData,
                      TPublishFolders folders = TPublishFolders::Default());
    virtual ~TPublish();
    TPublish(const TPublish&) = delete;
    TPublish& operator=(const TPublish&) = delete;

    // Builds the APK request.destPath, signed with request.key. Raises EAppError with the
    // failure's text, or EBuildCancelled; the staging folder is deleted in every case. May run
    // on a worker thread: it reads nothing of the user configuration.
    void PublishApplication(const TBuildRequest& request);
    // Asks a running build, from any thread, to stop at its next step or picture. A build that
    // has begun signing finishes: the package is whole by then.
    void RequestCancel() { Fcancelled = true; }

    void SetProgress(TPublishProgress progress) { Fprogress = std::move(progress); }
    // The request the steps read when they are called on their own.
    void SetRequest(const TBuildRequest& request) { Frequest = request; }
    const TPublishFolders& folders() const { return Ffolders; }
    TAppResource* appResource() const { return FappResource.get(); }
    TWallpaperInfo* wallpaper() const { return FuserData; }

    // The arguments given to Manifest.jar. An empty publisher id is left out, so the tool sees
    // eleven arguments.
    static QStringList ManifestArguments(const QString& manifestFolder,
                                         const QString& stagingFolder, const QString& packageName,
                                         const TAppResource& resource,
                                         const QString& applicationName, const QString& versionName,
                                         const QString& publishId);

    // The steps of a build, each usable on its own.

    // Writes source into destination as PNG, or JPEG for a ".jpg"/".jpeg" destination; a PNG
    // source going to PNG is copied as it is once it has been decoded. Raises string 70 when
    // source is missing and string 141 when it is not a picture the codecs can decode (too large
    // for the reader's limit, damaged, another kind of file). False when nothing could be
    // written; the system's error code is then in LastError().
    bool ConvertImageFile(const QString& source, const QString& destination);
    // Copies source over destination byte for byte: 0, or the system's error code. Raises string
    // 70 when source is missing.
    int CopyPlainFile(const QString& source, const QString& destination);
    // The template's compiled manifest copied into the work folder with the request's version
    // code patched in. The work folder, or the empty text when that failed.
    QString PrepareManifest(const QString& templateFolder);
    // Has Manifest.jar write the finished manifest into stagingFolder. Raises string 144 when the
    // request's package name is not one Android accepts.
    void EditManifest(const QString& templateFolder, const QString& stagingFolder,
                      const QString& publishId);
    // Zips stagingFolder into stagingFolder + destPath's file name: "assets" and
    // "resources.arsc" stored, the rest deflated, folders recorded. Creates destPath's folder.
    // The archive's path, or empty.
    QString ZipPackage(const QString& stagingFolder, const QString& destPath);
    // Aligns packageFile, signs it and copies it to destPath (TJarSigner::signApkFile).
    void SignPackage(const QString& storeFile, const QString& storePassword, const QString& keyName,
                     const QString& keyPassword, const QString& packageFile,
                     const QString& sdkFolder, const QString& destPath);

    int LastError() const { return FlastError; }

protected:
    // Creates FappResource.
    virtual void InitAppSource(int appType);
    // Adds the product's files to the staging folder appTempPath; here only "assets/".
    virtual void copyResources(const QString& appTempPath, const QString& publishId);

    // Reports progress; raises EBuildCancelled when a cancel has been asked for.
    void reportProgress(TPublishStep step, int done = 0, int total = 0) const;

    TWallpaperInfo* FuserData;
    std::unique_ptr<TAppResource> FappResource;

private:
    void buildInStaging(const QString& stagingFolder);

    TPublishFolders Ffolders;
    TPublishProgress Fprogress;
    TBuildRequest Frequest;
    std::atomic<bool> Fcancelled = false;
    int FlastError = 0;
};
