#pragma once

// Signing keys: keystores made, listed and checked with KeyTool.jar, and packages aligned with
// zipalign and then signed with JarSigner.jar.

#include <QString>
#include <QStringList>

#include <functional>

// Keystores with one key whose alias is the keystore's file name without extension, in lower
// case, and whose password is the keystore's password.
class TKeyTool {
public:
    // Keys under the user data folder (created when missing), tools in the program's Tools folder.
    TKeyTool();
    // The same with the two folders given.
    TKeyTool(const QString& keyRootPath, const QString& toolPath);

    // Creates keystore KeyPath with one key from the properties; raises EAppError with the
    // tool's output when the tool reports a failure.
    void CreateKey();
    // The arguments CreateKey gives to KeyTool.jar.
    QStringList CreateKeyArguments() const;

    bool ValidateStorePassword(const QString& name, const QString& password) const;
    bool ValidateKeyPassword(const QString& name, const QString& password, const QString& key,
                             const QString& keypass) const;
    // Appends the aliases of keystore name to keys (not cleared); a null list does nothing.
    void GetKeyList(const QString& name, const QString& password, QStringList* keys) const;

    const QString& KeyRootPath() const { return fKeyRootPath; }
    const QString& ToolPath() const { return fToolPath; }

    const QString& KeyPath() const { return FKeyPath; }
    void SetKeyPath(const QString& value) { FKeyPath = value; }
    const QString& Organizational() const { return FOrganizational; }
    void SetOrganizational(const QString& value) { FOrganizational = value; }
    const QString& OrganizationalUnit() const { return FOrganizationalUnit; }
    void SetOrganizationalUnit(const QString& value) { FOrganizationalUnit = value; }
    const QString& CityOrLocality() const { return FCityOrLocality; }
    void SetCityOrLocality(const QString& value) { FCityOrLocality = value; }
    int Validity() const { return FValidity; }
    void SetValidity(int value) { FValidity = value; }
    const QString& StateOrProvince() const { return FStateOrProvince; }
    void SetStateOrProvince(const QString& value) { FStateOrProvince = value; }
    const QString& CreatorName() const { return FCreatorName; }
    void SetCreatorName(const QString& value) { FCreatorName = value; }
    const QString& KeyPassword() const { return FKeyPassword; }
    void SetKeyPassword(const QString& value) { FKeyPassword = value; }
    const QString& CountryCode() const { return FCountryCode; }
    void SetCountryCode(const QString& value) { FCountryCode = value; }
    const QString& KeyName() const { return FKeyName; }
    void SetKeyName(const QString& value) { FKeyName = value; }

private:
    QString runKeyTool(const QStringList& arguments) const;

    QString fKeyRootPath;
    QString fToolPath;
    QString FKeyPath;
    QString FOrganizational;
    QString FOrganizationalUnit;
    QString FCityOrLocality;
    int FValidity = 25;
    QString FStateOrProvince;
    QString FCreatorName;
    QString FKeyPassword;
    QString FCountryCode;
    QString FKeyName;
};

// Signs finished packages.
class TJarSigner {
public:
    TJarSigner(); // tools in the program's Tools folder
    explicit TJarSigner(const QString& toolPath);

    // Aligns apkFile (FindAligner), signs the aligned copy with key keyName of storeFile (JAR
    // signature and APK Signature Schemes v2 and v3), copies it to destApk unchanged and deletes
    // apkFile; signing is called between alignment and signing. Raises EAppError on failure (no
    // zipalign at all is a failure too); apkFile then stays and destApk is untouched.
    void signApkFile(const QString& storeFile, const QString& storePassword, const QString& keyName,
                     const QString& keyPassword, const QString& apkFile, const QString& sdkRoot,
                     const QString& destApk, const std::function<void()>& signing = {}) const;

    // The two steps of signApkFile.
    void alignApkFile(const QString& apkFile, const QString& sdkRoot,
                      const QString& alignedApk) const;
    void signInPlace(const QString& storeFile, const QString& storePassword, const QString& keyName,
                     const QString& keyPassword, const QString& apkFile) const;

private:
    QString fToolPath;
};

// The SDK's zipalign: "tools/zipalign", else the one of the newest "build-tools/<version>/".
// Empty when sdkRoot is empty or holds none.
QString FindZipalign(const QString& sdkRoot);
// The zipalign a build uses: the SDK's (FindZipalign), else the one on the system's search path.
// Empty when there is none.
QString FindAligner(const QString& sdkRoot);
