/*
 * Runs the built program as child processes to check single-instance startup. A second start ends
 * at once with exit code 0 while the first keeps running. A second start makes a running holder
 * raise its window. A lock file left by a killed process does not stop a new start. The fixture
 * owns both processes and kills any that are still running after each test, so a failed assertion
 * leaves no program behind.
 */
#include "app/uStartup.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QThread>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The lock lives in the runtime folder; its existence, and later its size, tell a test that the
// first instance holds it.
QString lockFile() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/Lumivane.lock";
}

// Polls every 20 ms and checks once more after the time is spent, so a condition that turns true
// during the last sleep still counts; with ms 0 the condition is checked exactly once.
bool waitFor(const std::function<bool()>& condition, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (condition())
            return true;
        QThread::msleep(20);
    }
    return condition();
}

class StartupTest : public ::testing::Test {
protected:
    void start(QProcess& process) {
        process.setProgram(QCoreApplication::applicationDirPath() + "/lumivane");
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start();
        ASSERT_TRUE(process.waitForStarted(10000));
    }
    void TearDown() override {
        for (QProcess* p : {&first, &second})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
    }
    QProcess first;
    QProcess second;
};

TEST_F(StartupTest, SecondInstanceEndsAtOnceAndFirstKeepsRunning) {
    start(first);
    ASSERT_TRUE(waitFor([] { return QFile::exists(lockFile()); }, 15000));
    EXPECT_TRUE(QDir(QDir::homePath() + "/Documents/quorl/Lumivane").exists());

    start(second);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(StartupTest, SecondStartBringsTheRunningInstanceForward) {
    TSingleInstance running;
    ASSERT_TRUE(running.acquire());
    QWidget window;
    window.showMinimized();
    int raised = 0;
    running.ListenForRaise([&] {
        ++raised;
        BringWindowToFront(&window);
    });

    start(second);
    // qWaitFor keeps processing events while it waits, which the in-process listener needs to
    // receive the raise request; waitFor only sleeps.
    ASSERT_TRUE(QTest::qWaitFor([this] { return second.state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&raised] { return raised == 1; }, 5000));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(StartupTest, LockLeftByACrashDoesNotBlock) {
    start(first);
    // Killed once the lock names its holder: a lock file still empty is one being written.
    ASSERT_TRUE(waitFor([] { return QFileInfo(lockFile()).size() > 0; }, 15000));
    first.kill(); // no chance to release the lock
    first.waitForFinished();
    ASSERT_TRUE(QFile::exists(lockFile()));

    start(second);
    EXPECT_FALSE(second.waitForFinished(1500)) << "a stale lock stopped the start";
}

} // namespace
