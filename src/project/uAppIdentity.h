#pragma once

// The values of a project that name and number the application built from it. They travel with
// the project file, so every build of one wallpaper carries the same package name and a version
// code that only grows.

#include <QString>

struct TAppIdentity {
    QString applicationName;
    QString packageName;
    qint32 versionCode = 1;
    QString versionName;

    bool operator==(const TAppIdentity&) const = default;
};
