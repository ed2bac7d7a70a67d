// Every test process runs in a sandbox of its own: HOME (and so the documents folder), the
// temporary folder and the runtime folder point into a fresh folder that is removed at exit.

#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

QString sandboxRoot;

void setEnv(const char* name, const QString& value) {
    qputenv(name, value.toLocal8Bit());
}

void prepareSandbox() {
    // QTemporaryDir cannot be used before the application object exists; use mkdtemp directly.
    QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/lumivane-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    sandboxRoot = QString::fromLocal8Bit(pattern);
    for (const char* sub : {"home", "home/Documents", "tmp", "run"})
        QDir().mkpath(sandboxRoot + "/" + sub);
    setEnv("HOME", sandboxRoot + "/home");
    setEnv("XDG_DOCUMENTS_DIR", sandboxRoot + "/home/Documents");
    setEnv("XDG_CONFIG_HOME", sandboxRoot + "/home/.config");
    setEnv("TMPDIR", sandboxRoot + "/tmp");
    setEnv("XDG_RUNTIME_DIR", sandboxRoot + "/run");
    chmod((sandboxRoot + "/run").toLocal8Bit().constData(), 0700);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        setEnv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

QString TestEnv::sandbox() {
    return sandboxRoot + "/";
}

int main(int argc, char** argv) {
    prepareSandbox();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    QDir(sandboxRoot).removeRecursively();
    return result;
}
