/*
 * Tests the adb wrapper in two layers: ParseDeviceList is checked against a table of raw adb
 * outputs, and TAdbTool is driven against the fixture's stub adb script or the linked Debian adb.
 * The stub appends every call to calls.log, so tests count server starts and read the exact
 * install arguments from it. A file named hold keeps the stub's install looping, which lets a test
 * watch the busy state before the output arrives. Install results reach the test through
 * TInstallRun, whose callback records whether it ran and what text it was given.
 */
#include "DeviceFixture.h"

#include "core/AppUtils.h"
#include "device/uADB.h"
#include "device/uSdkTools.h"

#include <QElapsedTimer>

using namespace DeviceTest;

namespace {

// One parsing case: name labels a failure, output is the raw text adb would print, and devices
// holds the serials expected, in order.
struct TDeviceListCase {
    const char* name;
    const char* output;
    QStringList devices;
};

class AdbToolTest : public DeviceFixture {};

// Runs one install and collects what the callback hands over.
struct TInstallRun {
    // Kept apart from messages because an empty text cannot show whether the callback ran at all.
    bool done = false;
    QString messages;
    // The lambda captures this, so the TInstallRun must outlive the install; each test keeps it on
    // the stack until its waits are over.
    TAdbTool::TInstallFinished callback() {
        return [this](const QString& text) {
            done = true;
            messages = text;
        };
    }
};

} // namespace

// Every line after the first yields the text before its first tab. Lines without a tab or with an
// empty serial yield nothing, and text after the tab is ignored. For example, "0123\tunauthorized
// usb:1-1" gives "0123", and "x\ty\nserial\tdevice" gives only "serial".
TEST(DeviceListTest, SerialsAreTheTextBeforeTheFirstTabAfterTheHeader) {
    const TDeviceListCase cases[] = {
        {"header only", "List of devices attached\r\n\r\n", {}},
        {"states after the tab",
         "List of devices attached\r\nemulator-5554\tdevice\r\nR58M20\toffline\r\n"
         "0123\tunauthorized usb:1-1\r\n",
         {"emulator-5554", "R58M20", "0123"}},
        {"lines without a tab", "List of devices attached\nno tab here\nabc\tdevice\n\n", {"abc"}},
        {"first line is skipped even with a tab", "x\ty\nserial\tdevice", {"serial"}},
        {"server start notes before the header",
         "* daemon not running; starting now at tcp:5037\r\n* daemon started successfully\r\n"
         "List of devices attached\r\nemulator-5556\tdevice\r\n",
         {"emulator-5556"}},
        {"empty serial dropped", "List of devices attached\n\tdevice\n", {}},
    };
    // The case name is streamed into the failure message, so a failing row can be told apart from
    // the others.
    for (const TDeviceListCase& c : cases)
        EXPECT_EQ(ParseDeviceList(QString::fromUtf8(c.output)), c.devices) << c.name;
}

// The real adb reaches a server on the fixture's private port, which sees no devices, so the list
// holds the single Msg(109) entry.
TEST_F(AdbToolTest, RealAdbWithoutDevicesGivesTheNoDeviceEntry) {
    useDebianAdb();
    TAdbTool adb;
    EXPECT_EQ(adb.listVirtualDevices(), QStringList{Msg(109)});
}

// "plain line" has no tab and is dropped; the two serials keep the order of devices.txt.
TEST_F(AdbToolTest, StubDevicesAreListedInAdbsOrder) {
    const QString sdk = stubSdk();
    writeFile(sdk + "platform-tools/devices.txt",
              "emulator-5554\tdevice\r\nplain line\r\nR58M20\toffline\r\n");
    user->SetandroidSdk(sdk);
    TAdbTool adb;
    EXPECT_EQ(adb.listVirtualDevices(), QStringList({"emulator-5554", "R58M20"}));
    EXPECT_TRUE(stubCalls(sdk).contains("devices"));
}

// A fresh configuration has no SDK path, so the server is not started, no devices are listed and
// an install never becomes busy.
TEST_F(AdbToolTest, WithoutSdkNothingRuns) {
    TAdbTool adb;
    EXPECT_FALSE(adb.initFlag());
    EXPECT_TRUE(adb.listVirtualDevices().isEmpty());
    TInstallRun run;
    adb.installToDevices("emulator-5554", "/tmp/x.apk", run.callback(), nullptr);
    EXPECT_FALSE(adb.isBusy());
}

TEST_F(AdbToolTest, ServerStartIsRequestedOncePerRun) {
    TAdbTool adb;
    EXPECT_FALSE(adb.initFlag());
    const QString sdk = stubSdk();
    user->SetandroidSdk(sdk);
    adb.initADB();
    EXPECT_TRUE(adb.initFlag());
    // The stub may log after initADB returns, so the test waits for the call instead of checking
    // at once.
    ASSERT_TRUE(waitFor([&] { return stubCalls(sdk).size() == 1; }));
    EXPECT_EQ(stubCalls(sdk), QStringList{"devices"});
    adb.initADB();
    // This gives a second start time to reach the log before the count is checked again.
    QTest::qWait(500);
    EXPECT_EQ(stubCalls(sdk).size(), 1);

    // A run that starts with the path already set starts the server at once.
    const QString other = stubSdk("other-sdk");
    user->SetandroidSdk(other);
    TAdbTool started;
    EXPECT_TRUE(started.initFlag());
    EXPECT_TRUE(waitFor([&] { return stubCalls(other) == QStringList{"devices"}; }));
}

// hold makes the stub loop, so the install stays busy and the callback is not called until the
// file goes. The apk path contains a space and quotes, and the stub echoes its fifth argument, so
// the exact path in the output shows that it arrived as one argument.
TEST_F(AdbToolTest, InstallRunsOnTheWorkerAndHandsTheWholeOutputOver) {
    const QString sdk = stubSdk();
    user->SetandroidSdk(sdk);
    TAdbTool adb;
    writeFile(sdk + "platform-tools/hold", "");
    const QString apk = freshFolder("my apps") + "wall \"paper\".apk";
    TInstallRun run;
    adb.installToDevices("emulator-5554", apk, run.callback(), nullptr);
    EXPECT_TRUE(adb.isBusy());
    QTest::qWait(300);
    EXPECT_TRUE(adb.isBusy());
    EXPECT_FALSE(run.done);

    QFile::remove(sdk + "platform-tools/hold");
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitFor([&] { return run.done; }));
    // The output is picked up by polling, so delivery may take up to one missed poll plus the next
    // one.
    EXPECT_LE(clock.elapsed(), 2 * TAdbTool::kPollInterval);
    EXPECT_FALSE(adb.isBusy());
    EXPECT_EQ(run.messages,
              "Performing Streamed Install\r\nSuccess: " + apk + " on emulator-5554\r\n");
    EXPECT_TRUE(stubCalls(sdk).contains("-s emulator-5554 install -r " + apk));
}

// The SDK folder has no platform-tools/adb, so the start fails. The callback still runs with a
// non-empty error text, and busy is cleared.
TEST_F(AdbToolTest, InstallThatCannotStartEndsWithTheErrorText) {
    user->SetandroidSdk(freshFolder("sdk-without-adb"));
    TAdbTool adb;
    TInstallRun run;
    adb.installToDevices("emulator-5554", "/tmp/x.apk", run.callback(), nullptr);
    ASSERT_TRUE(waitFor([&] { return run.done; }));
    EXPECT_FALSE(run.messages.isEmpty());
    EXPECT_FALSE(adb.isBusy());
}

// The owner is destroyed before adb ends. Waiting past a whole poll interval after the tool
// becomes idle leaves time for a late delivery, and the callback must still not have run.
TEST_F(AdbToolTest, OutputIsNotHandedToAnOwnerThatIsGone) {
    const QString sdk = stubSdk();
    user->SetandroidSdk(sdk);
    TAdbTool adb;
    TInstallRun run;
    auto owner = std::make_unique<QObject>();
    adb.installToDevices("emulator-5554", "/tmp/x.apk", run.callback(), owner.get());
    owner.reset();
    ASSERT_TRUE(waitFor([&] { return !adb.isBusy(); }));
    QTest::qWait(TAdbTool::kPollInterval + 200);
    EXPECT_FALSE(run.done);
}
