/*
 * Keeps one running instance per user: a lock file in the runtime folder decides which start runs,
 * and the winner then serves a local socket beside it. A later start that fails acquire connects
 * to that socket and writes a raise request, and the winner's listener passes it to the stored
 * callback. ListenForRaise must follow a successful acquire, since it clears whatever socket was
 * left at the path.
 */
#include "app/uStartup.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

namespace {

const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");

QString RuntimeFolder() {
    // Falls back to the temporary folder when the platform has no runtime location, so the lock
    // and socket paths always have a base.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

} // namespace

TSingleInstance::TSingleInstance() = default;

TSingleInstance::~TSingleInstance() {
    if (FServer)
        FServer->close();
}

QString TSingleInstance::lockFilePath() {
    return RuntimeFolder() + QStringLiteral("/Lumivane.lock");
}

QString TSingleInstance::serverPath() {
    return RuntimeFolder() + QStringLiteral("/Lumivane.socket");
}

bool TSingleInstance::acquire() {
    FLock = std::make_unique<QLockFile>(lockFilePath());
    // A running instance may hold the lock for days: only a dead owner makes it stale.
    FLock->setStaleLockTime(0);
    // tryLock(0) does not wait; on failure the lock object is dropped so that this instance holds
    // nothing.
    if (FLock->tryLock(0))
        return true;
    FLock.reset();
    return false;
}

void TSingleInstance::ListenForRaise(std::function<void()> request) {
    FRequest = std::move(request);
    FServer = std::make_unique<QLocalServer>();
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours, so a socket left there was left by a crashed instance.
    QLocalServer::removeServer(serverPath());
    if (!FServer->listen(serverPath()))
        return; // the program still runs; later starts just cannot reach it
    QObject::connect(FServer.get(), &QLocalServer::newConnection, FServer.get(), [this] {
        while (QLocalSocket* socket = FServer->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                // The request is matched without its newline anywhere in the bytes read, and each
                // socket is deleted later once the peer disconnects.
                if (socket->readAll().contains(kRaiseRequest.trimmed()) && FRequest)
                    FRequest();
            });
        }
    });
}

bool TSingleInstance::AskRunningToRaise(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverPath());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRaiseRequest);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void BringWindowToFront(QWidget* window) {
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}
