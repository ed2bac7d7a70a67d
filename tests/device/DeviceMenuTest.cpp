/*
 * Drives the install submenu of a tool window against the stub adb. Emitting aboutToShow on the
 * Tool menu rebuilds the submenu from the serials adb reports. Triggering a device item asks the
 * scripted dialogs for an apk, shows the install panel and starts an install whose lines are added
 * to the memo. Helpers find items by the serial stored in their data, because captions escape '&'.
 * The tests also check the menu and manager items that depend on which programs the configured SDK
 * folder holds.
 */
#include "DeviceFixture.h"

#include "device/uSdkTools.h"

using namespace DeviceTest;

namespace {

class DeviceMenuTest : public ToolWindowFixture {
protected:
    // Emitting the signal directly runs the rebuild without popping the menu up.
    void openToolMenu() { emit items.miTool->aboutToShow(); }
    QStringList captions() const {
        QStringList result;
        for (const QAction* item : items.miRunAppIn->actions())
            result << item->text();
        return result;
    }
    QList<bool> enabledStates() const {
        QList<bool> result;
        for (const QAction* item : items.miRunAppIn->actions())
            result << item->isEnabled();
        return result;
    }
    QString memoText() const { return items.mmoInstallMessage->toPlainText(); }
    // Items are matched by their data, because the caption differs from the serial when it
    // contains '&' (for example "R58&M20" is shown as "R58&&M20"). The no-device entry is also
    // found this way, by its message text.
    QAction* deviceItem(const QString& serial) const {
        for (QAction* item : items.miRunAppIn->actions()) {
            if (item->data().toString() == serial)
                return item;
        }
        return nullptr;
    }

    // Chooses apk from the device's submenu item and waits for adb's output in the memo.
    void install(const QString& serial, const QString& apk, const QString& output) {
        // The apk is queued before the trigger, so the file dialog that the item opens answers
        // with it.
        dialogs->files.enqueue(apk);
        openToolMenu();
        ASSERT_NE(deviceItem(serial), nullptr);
        deviceItem(serial)->trigger();
        // adb's output reaches the memo on a later poll, so the test waits for it.
        ASSERT_TRUE(waitFor([&] { return memoText().contains(output); }));
    }

    // Two device lines surround one line without a tab. The '&' in the second serial exercises
    // caption escaping.
    QString devicesSdk() {
        const QString sdk = stubSdk();
        writeFile(sdk + "platform-tools/devices.txt",
                  "emulator-5554\tdevice\r\nnot a device line\r\nR58&M20\tunauthorized\r\n");
        user->SetandroidSdk(sdk);
        return sdk;
    }

    // The stub only echoes the path and never reads the file, so any content serves.
    QString apkFile(const QString& name) {
        const QString path = TestEnv::sandbox() + "apks/" + name;
        writeFile(path, "PK");
        return path;
    }
};

} // namespace

// With no devices, the submenu offers one entry with the no-device text, and it is disabled.
TEST_F(DeviceMenuTest, RealAdbWithoutDevicesOffersOneDisabledItem) {
    useDebianAdb();
    openToolMenu();
    EXPECT_EQ(captions(), QStringList{Msg(109)});
    EXPECT_EQ(enabledStates(), QList<bool>{false});
}

TEST_F(DeviceMenuTest, SubmenuIsRebuiltFromTheSerialsOnEachOpening) {
    openToolMenu(); // no SDK: the submenu stays as it was
    EXPECT_TRUE(captions().isEmpty());

    const QString sdk = devicesSdk();
    openToolMenu();
    // The '&' is doubled in the caption, while the item's data keeps the raw serial.
    EXPECT_EQ(captions(), QStringList({"emulator-5554", "R58&&M20"}));
    EXPECT_EQ(enabledStates(), QList<bool>({true, true}));
    EXPECT_NE(deviceItem("R58&M20"), nullptr);

    // An empty devices.txt leaves only the header, which gives the single no-device entry.
    writeFile(sdk + "platform-tools/devices.txt", "");
    openToolMenu();
    EXPECT_EQ(captions(), QStringList{Msg(109)});
    deviceItem(Msg(109))->trigger(); // even if reached, it asks for nothing
    // Triggering the no-device entry opens no dialog.
    EXPECT_TRUE(dialogs->calls.isEmpty());
}

// hold keeps the first install running. The panel becomes visible, and the memo starts with
// message 110 formatted with the apk path and the serial.
TEST_F(DeviceMenuTest, ItemsAreDisabledWhileAnInstallRuns) {
    const QString sdk = devicesSdk();
    writeFile(sdk + "platform-tools/hold", "");
    dialogs->files.enqueue(apkFile("first.apk"));
    openToolMenu();
    deviceItem("emulator-5554")->trigger();
    EXPECT_TRUE(items.pnlInstallApk->isVisibleTo(&window));
    EXPECT_EQ(memoText(), FormatMsg(110, apkFile("first.apk"), "emulator-5554"));

    openToolMenu();
    EXPECT_EQ(enabledStates(), QList<bool>({false, false}));
    QFile::remove(sdk + "platform-tools/hold");
    // adb has ended but its output waits for the next poll: a new install would be lost.
    QTest::qWait(400);
    // If a poll has already delivered the output, this check is skipped, so the test does not
    // depend on timing either way.
    if (!memoText().contains("Success")) {
        openToolMenu();
        EXPECT_EQ(enabledStates(), QList<bool>({false, false}));
    }
    // Once the output is in the memo, the items are enabled again.
    ASSERT_TRUE(waitFor([&] { return memoText().contains("Success"); }));
    openToolMenu();
    EXPECT_EQ(enabledStates(), QList<bool>({true, true}));
}

// Each install adds a message 110 line followed by adb's lines, below what is already there. adb's
// CR LF endings leave no '\r' in the memo lines.
TEST_F(DeviceMenuTest, TwoInstallsKeepTheFirstLinesAboveTheSecond) {
    devicesSdk();
    install("emulator-5554", apkFile("one.apk"), "one.apk on emulator-5554");
    install("R58&M20", apkFile("two.apk"), "two.apk on R58&M20");
    EXPECT_EQ(
        memoText().split('\n'),
        QStringList({FormatMsg(110, apkFile("one.apk"), "emulator-5554"),
                     "Performing Streamed Install",
                     "Success: " + apkFile("one.apk") + " on emulator-5554",
                     FormatMsg(110, apkFile("two.apk"), "R58&M20"), "Performing Streamed Install",
                     "Success: " + apkFile("two.apk") + " on R58&M20"}));
}

// The apk dialog opens in the folder of the stored apkPath with the apk filter. A cancel stores no
// runAppPath and starts nothing. After an install, the chosen file is stored as runAppPath, and
// the next dialog opens in that file's folder instead of apkPath's.
TEST_F(DeviceMenuTest, ApkDialogStartsInTheRememberedFolders) {
    devicesSdk();
    user->SetapkPath(TestEnv::sandbox() + "built/wallpaper.apk");
    openToolMenu();
    dialogs->files.enqueue(QString()); // cancelled: nothing is remembered or installed
    deviceItem("emulator-5554")->trigger();
    ASSERT_EQ(dialogs->calls.size(), 1);
    EXPECT_EQ(dialogs->calls[0].request.folder, TestEnv::sandbox() + "built/");
    EXPECT_EQ(dialogs->calls[0].request.filter, "Android Application files(*.apk)");
    EXPECT_TRUE(user->runAppPath().isEmpty());
    EXPECT_FALSE(adb->isBusy());

    install("emulator-5554", apkFile("chosen.apk"), "Success");
    EXPECT_EQ(user->runAppPath(), apkFile("chosen.apk"));
    dialogs->files.enqueue(QString());
    deviceItem("emulator-5554")->trigger();
    EXPECT_EQ(dialogs->calls.last().request.folder, TestEnv::sandbox() + "apks/");
}

// The Tool menu is visible only when the SDK path is set and its platform-tools holds adb.
TEST_F(DeviceMenuTest, ToolMenuIsOfferedWhenTheSdkHasAdb) {
    const struct {
        const char* name;
        QString sdk;
        bool visible;
    } cases[] = {
        {"no SDK", QString(), false},
        {"SDK without adb", freshFolder("empty-sdk"), false},
        {"SDK with adb", stubSdk(), true},
    };
    for (const auto& c : cases) {
        user->SetandroidSdk(c.sdk);
        menu->UpdateToolMenuVisibility();
        EXPECT_EQ(items.miTool->menuAction()->isVisible(), c.visible) << c.name;
    }
}

// The marker script writes "$0 $*", so its content shows both which program started and with what
// arguments. With tools/android, both manager items are shown and the SDK manager runs with "sdk".
// With an "SDK Manager" file in the folder above the SDK, only the SDK item is shown, and it runs
// with no arguments, which leaves a trailing space that trim removes.
TEST_F(DeviceMenuTest, ManagerItemsFollowTheSdksOwnPrograms) {
    const QString marker = TestEnv::sandbox() + "manager-started.txt";
    const QByteArray script = "#!/bin/sh\necho \"$0 $*\" > \"" + marker.toUtf8() + "\"\n";
    const QString legacy = stubSdk("legacy");
    writeFile(legacy + "tools/android", script, true);
    const QString parent = freshFolder("parent");
    writeFile(parent + "SDK Manager", script, true);
    QDir().mkpath(parent + "sdk");

    const struct {
        const char* name;
        QString sdk;
        bool sdkManager, avdManager;
        QString startedSdkManager;
    } cases[] = {
        {"none", stubSdk("bare"), false, false, QString()},
        {"tools/android", legacy, true, true, legacy + "tools/android sdk"},
        {"SDK Manager in the parent folder", parent + "sdk/", true, false, parent + "SDK Manager "},
    };
    for (const auto& c : cases) {
        user->SetandroidSdk(c.sdk);
        openToolMenu();
        EXPECT_EQ(items.miManageSDK->isVisible(), c.sdkManager) << c.name;
        EXPECT_EQ(items.miManageAVD->isVisible(), c.avdManager) << c.name;
        // Removing the marker first keeps the previous case's file from passing this one.
        QFile::remove(marker);
        items.miManageSDK->trigger();
        // Where no manager is expected, the trigger still runs, but no marker is awaited.
        if (c.startedSdkManager.isEmpty())
            continue;
        EXPECT_TRUE(waitFor([&] { return QFile::exists(marker); })) << c.name;
        EXPECT_EQ(readFile(marker).trimmed(), c.startedSdkManager.trimmed().toUtf8()) << c.name;
    }
}
