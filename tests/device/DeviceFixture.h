#pragma once

// A configuration, the message table and SDK-shaped folders for the device tests. A stub adb of
// ours stands in for a device; Debian's adb is linked in where the real peer is wanted.

#include "core/AppUtils.h"
#include "core/uAppGlobals.h"
#include "core/uFolders.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "device/gui/uDeviceMenu.h"
#include "device/uADB.h"
#include "device/uSdkTools.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace DeviceTest {

// Answers "devices" with a header and the lines of devices.txt; "-s <serial> install -r <apk>"
// with two lines naming both, waiting while a file "hold" lies beside it. Every call is logged.
inline const char kStubAdb[] = R"(#!/bin/sh
dir=$(dirname "$0")
echo "$*" >> "$dir/calls.log"
case "$1" in
devices)
    printf 'List of devices attached\r\n'
    cat "$dir/devices.txt" 2>/dev/null ;;
-s)
    while [ -e "$dir/hold" ]; do sleep 0.05; done
    printf 'Performing Streamed Install\r\nSuccess: %s on %s\r\n' "$5" "$2" ;;
esac
)";

inline QString freshFolder(const QString& name) {
    const QString folder = TestEnv::sandbox() + name + QLatin1Char('/');
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

inline void writeFile(const QString& path, const QByteArray& bytes, bool executable = false) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An SDK folder whose platform-tools/adb is our stub, with its trailing "/". Named after the
// test, so that a server start left running by an earlier test cannot write into it.
inline QString stubSdk(const QString& name = QStringLiteral("sdk")) {
    const QString sdk = freshFolder(
        QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
        name);
    writeFile(sdk + "platform-tools/adb", kStubAdb, true);
    return sdk;
}

inline QStringList stubCalls(const QString& sdk) {
    return QString::fromUtf8(readFile(sdk + "platform-tools/calls.log"))
        .split('\n', Qt::SkipEmptyParts);
}

// Fresh configuration and message table for each test. The adb server port is private to the
// test process, so that neither a developer's own server nor a test running beside is touched.
class DeviceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("ANDROID_ADB_SERVER_PORT",
                QByteArray::number(20000 + QCoreApplication::applicationPid() % 10000));
        QFile::remove(TestEnv::sandbox() + kUserConfigName + ".xml");
        user = std::make_unique<TUser>(TestEnv::sandbox() + kUserConfigName);
        SetUser(user.get());
        ClearMessageTable();
        ASSERT_TRUE(LoadMessageTable(kMessageFile));
        ASSERT_FALSE(Msg(109).isEmpty());
    }
    void TearDown() override {
        // Stops the server that the real adb started, whatever the outcome.
        if (!linkedSdk.isEmpty())
            RunAndCapture(AdbProgram(linkedSdk), QStringList{"kill-server"}, QString());
        SetUser(nullptr);
    }

    // Makes an SDK folder whose adb is a link to Debian's and sets it as the SDK path.
    void useDebianAdb() {
        linkedSdk = freshFolder("linked-sdk");
        QDir().mkpath(linkedSdk + "platform-tools");
        ASSERT_TRUE(QFile::link("/usr/bin/adb", AdbProgram(linkedSdk)));
        user->SetandroidSdk(linkedSdk);
    }

    // Processes events until done() holds or the time is up.
    static bool waitFor(const std::function<bool()>& done, int milliseconds = 10000) {
        return QTest::qWaitFor(done, milliseconds);
    }

    std::unique_ptr<TUser> user;
    QString linkedSdk;
};

// A window holding the items that the device commands drive, as the main window holds them.
class ToolWindowFixture : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        items.miTool = window.menuBar()->addMenu("Tool");
        items.miManageSDK = items.miTool->addAction("Manage android SDK");
        items.miManageAVD = items.miTool->addAction("Manage android virtual device");
        items.miRunAppIn = items.miTool->addMenu("Install application package file to");
        items.actSetAndroidSDK = new QAction("Set android SDK path", &window);
        items.actManageSDK = new QAction("Manage android SDK", &window);
        items.actManageAVD = new QAction("actManageAVD", &window);
        items.pnlInstallApk = new QWidget(&window);
        items.pnlInstallApk->hide();
        items.mmoInstallMessage = new QPlainTextEdit(items.pnlInstallApk);
        adb = std::make_unique<TAdbTool>();
        menu = std::make_unique<TDeviceMenu>(&window, *adb, items);
    }

    TScriptedDialogsGuard dialogs;
    QMainWindow window;
    TDeviceMenuItems items;
    std::unique_ptr<TAdbTool> adb;
    std::unique_ptr<TDeviceMenu> menu;
};

} // namespace DeviceTest
