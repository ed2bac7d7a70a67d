#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The lock that lets one instance of the program run per desktop login.
class TSingleInstance {
public:
    TSingleInstance();
    ~TSingleInstance();
    // True when this process holds the lock; a lock left by a crashed instance is taken over.
    bool acquire();
    static QString lockFilePath();

private:
    std::unique_ptr<QLockFile> FLock;
};
