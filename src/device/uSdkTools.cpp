/*
 * Builds the fixed paths of adb and the platform tools under an SDK root, and finds the SDK's
 * manager programs by testing candidate paths in order, the first existing executable file
 * winning. Each search turns an empty root into an empty result, which OpenManager then ignores.
 */
#include "device/uSdkTools.h"

#include "core/AppUtils.h"

#include <QFileInfo>

namespace {

// A candidate counts only when it is a file that may be run; a folder of that name does not.
bool isProgram(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// The first candidate that exists as a program.
TManagerProgram firstProgram(const QList<TManagerProgram>& candidates) {
    for (const TManagerProgram& candidate : candidates) {
        if (isProgram(candidate.program))
            return candidate;
    }
    // No candidate exists: the empty program makes found() false.
    return {};
}

QString parentFolder(const QString& sdk) {
    // The trailing separator is dropped first so that QFileInfo::path gives the folder above the
    // SDK rather than the SDK itself, for "/opt/sdk" that is "/opt".
    const QString parent = QFileInfo(ExcludeBackslash(sdk)).path();
    return IncludeBackslash(parent);
}

} // namespace

QString PlatformToolsFolder(const QString& sdk) {
    return IncludeBackslash(sdk) + QStringLiteral("platform-tools/");
}

QString AdbProgram(const QString& sdk) {
    return PlatformToolsFolder(sdk) + QStringLiteral("adb");
}

bool HasAdb(const QString& sdk) {
    // Only tests that adb is a file, not that it can be run, unlike the manager search.
    return !sdk.isEmpty() && QFileInfo(AdbProgram(sdk)).isFile();
}

TManagerProgram FindSdkManager(const QString& sdk) {
    if (sdk.isEmpty())
        return {};
    const QString root = IncludeBackslash(sdk);
    return firstProgram({
        {root + QStringLiteral("SDK Manager"), {}},
        {parentFolder(root) + QStringLiteral("SDK Manager"), {}},
        {root + QStringLiteral("tools/android"), {QStringLiteral("sdk")}},
    });
}

TManagerProgram FindAvdManager(const QString& sdk) {
    if (sdk.isEmpty())
        return {};
    const QString root = IncludeBackslash(sdk);
    return firstProgram({
        {root + QStringLiteral("AVD Manager"), {}},
        {root + QStringLiteral("tools/android"), {QStringLiteral("avd")}},
    });
}

void OpenManager(const TManagerProgram& manager) {
    if (manager.found())
        StartProcess(manager.program, manager.arguments);
}
