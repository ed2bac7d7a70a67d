#include "app/uStartup.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

TSingleInstance::TSingleInstance() = default;
TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::lockFilePath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/Lumivane.lock");
}

bool TSingleInstance::acquire() {
    FLock = std::make_unique<QLockFile>(lockFilePath());
    // A running instance may hold the lock for days: only a dead owner makes it stale.
    FLock->setStaleLockTime(0);
    if (FLock->tryLock(0))
        return true;
    FLock.reset();
    return false;
}
