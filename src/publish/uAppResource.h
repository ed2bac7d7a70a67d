#pragma once

// The application template: the prebuilt Android application in the program's
// "Resources/<folder>/" that every build starts from. Its code file is stored RC4-enciphered and is
// checked by its MD5 digest before it is deciphered into a staging folder.

#include <QByteArray>
#include <QList>
#include <QString>

// One code file of a template.
struct TClassesInfo {
    int INFO_INDEX = 0;
    QString INFO_MD5;  // digest of the enciphered file, 32 lower-case hexadecimal digits
    QString INFO_FILE; // file name relative to the template folder
};
using TClassesInfoList = QList<TClassesInfo>;

// The standard RC4 stream cipher (nothing of the keystream discarded); enciphering and
// deciphering are the same operation. Raises EAppError "RC4: Invalid key length" unless the key
// has 1 to 256 bytes.
QByteArray RC4(const QByteArray& key, const QByteArray& data);
// The MD5 digest of data as 32 lower-case hexadecimal digits.
QString MD5Digest(const QByteArray& data);

class TAppResource {
public:
    // A template in the program folder's "Resources/" + folder.
    explicit TAppResource(const QString& folder);
    // The same below another resource root (a folder holding the template folder).
    TAppResource(const QString& folder, const QString& resourceRoot);
    virtual ~TAppResource() = default;

    // The template folder, with a trailing "/".
    QString getRootPath() const;
    // A fresh staging folder name: the template's folder name and ten random digits 1 to 8.
    QString ApplicationFolder() const;

    // Whether the code file of row index exists and has the expected digest.
    bool ValidateClasses(int index) const;
    // Copies the template into destPath and deciphers the code file of row index into
    // "classes.dex" there. Stops with false at the first step that fails.
    bool CopyResources(const QString& destPath, int index) const;
    // The first row with INFO_INDEX index, or an empty row.
    TClassesInfo ClassesInfoByIndex(int index) const;
    // RC4-deciphers source into destination (replaced) with the template key.
    bool DecipherFile(const QString& source, const QString& destination) const;

    int PackageIndex() const { return fPackageIndex; }
    void SetPackageIndex(int value) { fPackageIndex = value; }
    int AppIndex() const { return fAppIndex; }
    void SetAppIndex(int value) { fAppIndex = value; }
    int ShowIndex() const { return fShowIndex; }
    void SetShowIndex(int value) { fShowIndex = value; }
    int VersionNameIndex() const { return fVersionNameIndex; }
    void SetVersionNameIndex(int value) { fVersionNameIndex = value; }
    int VersionCodePosition() const { return fVersionCodePosition; }
    void SetVersionCodePosition(int value) { fVersionCodePosition = value; }
    int ServiceIndex() const { return fServiceIndex; }
    void SetServiceIndex(int value) { fServiceIndex = value; }

protected:
    QString fResourceRoot;
    QString fAppFolder;
    TClassesInfoList fClasses;
    int fPackageIndex = 0;
    int fAppIndex = 0;
    int fShowIndex = 0;
    int fVersionNameIndex = 0;
    int fServiceIndex = 0;
    int fVersionCodePosition = 0;
};

// The live wallpaper player template, "Resources/LiveWallpaper/".
class TLiveWallpaperResource : public TAppResource {
public:
    TLiveWallpaperResource();
    explicit TLiveWallpaperResource(const QString& resourceRoot);

private:
    void fillTemplateFacts();
};
