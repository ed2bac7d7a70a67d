#pragma once

// The user's configuration: the last publish settings, the Android SDK folder and the last files
// chosen in the file dialogs. One instance lives for the whole run.

#include "core/uConfigUtil.h"

// type, property, value at construction; in the order of the file's elements.
#define LV_USER_PROPERTIES(X)                                                                      \
    X(QString, loadProjectFile, )                                                                  \
    X(QString, saveProjectFile, )                                                                  \
    X(QString, loadPackageFile, )                                                                  \
    X(QString, savePackageFile, )                                                                  \
    X(QString, keyStorePath, )                                                                     \
    X(QString, keyStorePassword, ) /* clear text: the file is owner-only */                        \
    X(QString, newKeyStorePath, )                                                                  \
    X(QString, apkPath, )                                                                          \
    X(QString, admobPublishId, )                                                                   \
    X(QString, packageName, )                                                                      \
    X(QString, PackagePrefix, QStringLiteral("com.quorl.livewallpaper"))                           \
    X(QString, ApplicationName, QStringLiteral("New livewallpaper"))                               \
    X(qint32, VersionCode, 1)                                                                      \
    X(QString, VersionName, QStringLiteral("1.0"))                                                 \
    X(QString, applicationIcon, )                                                                  \
    X(QString, androidSdk, ) /* with trailing "/" */                                               \
    X(qint32, applicationType, 0)                                                                  \
    X(QString, backgroundFile, )                                                                   \
    X(QString, frameFile, )                                                                        \
    X(QString, screenshotFile, )                                                                   \
    X(QString, basicImage, )                                                                       \
    X(QString, gifImage, )                                                                         \
    X(QString, runAppPath, )

// Each property has a field F<name>, a getter <name>() and a plain setter Set<name>().
#define LV_USER_PROPERTY(Type, Name, Initial)                                                      \
public:                                                                                            \
    Type Name() const {                                                                            \
        return F##Name;                                                                            \
    }                                                                                              \
    void Set##Name(const Type& value) {                                                            \
        F##Name = value;                                                                           \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    Type F##Name{Initial};

class TUser : public TConfigUtil {
public:
    // path: the file's full path without ".xml" (user data folder + "UserConfig").
    explicit TUser(const QString& path);

    LV_USER_PROPERTIES(LV_USER_PROPERTY)

protected:
    QList<TConfigProperty> Properties() override;
};

#undef LV_USER_PROPERTY
