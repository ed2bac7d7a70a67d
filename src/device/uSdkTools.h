#pragma once

// Where the program finds the Android SDK's tools and which of them an SDK folder holds. Every
// function takes the SDK root as configured (with or without its trailing "/").

#include <QString>
#include <QStringList>

QString PlatformToolsFolder(const QString& sdk); // SDK + "platform-tools/"
QString AdbProgram(const QString& sdk);          // SDK + "platform-tools/adb"
// True when the SDK path is set and its adb exists: the Tool menu is offered only then.
bool HasAdb(const QString& sdk);

// One of the SDK's own manager programs and the arguments that open it.
struct TManagerProgram {
    QString program; // empty when the SDK has none
    QStringList arguments;
    bool found() const { return !program.isEmpty(); }
};

// The SDK manager: "SDK Manager" in the SDK or in its parent folder, else the SDK's
// "tools/android sdk".
TManagerProgram FindSdkManager(const QString& sdk);
// The virtual device manager: "AVD Manager" in the SDK, else the SDK's "tools/android avd".
TManagerProgram FindAvdManager(const QString& sdk);
// Starts the manager without waiting; nothing happens when it is not found or cannot start.
void OpenManager(const TManagerProgram& manager);
