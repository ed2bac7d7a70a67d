#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;
class QWidget;

// The lock that lets one instance of the program run per desktop login. The running instance
// also listens beside the lock, so that a later start can ask it to come to the front.
class TSingleInstance {
public:
    TSingleInstance();
    ~TSingleInstance();
    // True when this process holds the lock; a lock left by a crashed instance is taken over.
    bool acquire();
    // After acquire: runs request each time a later start asks this instance to come forward.
    void ListenForRaise(std::function<void()> request);
    // For a start that did not get the lock: asks the running instance to come forward. False
    // when no running instance answered within timeoutMs.
    static bool AskRunningToRaise(int timeoutMs = 2000);

    static QString lockFilePath();
    static QString serverPath();

private:
    std::unique_ptr<QLockFile> FLock;
    std::unique_ptr<QLocalServer> FServer;
    std::function<void()> FRequest;
};

// Shows window unminimized, on top and active.
void BringWindowToFront(QWidget* window);
