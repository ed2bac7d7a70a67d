// The main window hosts the device commands: the Tool menu follows the SDK's adb, its device
// submenu installs through the install panel, and Set android SDK path runs the dialog.

#include "device/DeviceFixture.h"

#include "core/gui/uWindowTranslation.h"
#include "device/gui/uFrmSetAndroidSDK.h"
#include "editor/uMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace DeviceTest;

namespace {

// Fixture for driving the device commands through a real main window. Each test sets the SDK path
// before calling openWindow, so the window is built against that path.
class MainDeviceCommandsTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        RegisterWidgetTranslators();
    }
    // The window is destroyed first, and the global adb tool is cleared before the fixture frees
    // adb, so no global pointer is left to a deleted tool.
    void TearDown() override {
        window.reset();
        SetAdbTool(nullptr);
        DeviceFixture::TearDown();
    }

    // Registers a fresh adb tool as the global one before the window exists. The window is then
    // built and shown with that tool already in place.
    void openWindow() {
        adb = std::make_unique<TAdbTool>();
        SetAdbTool(adb.get());
        window = std::make_unique<TfrmMain>();
        window->show();
    }

    // Finds a Tool menu action by its object name. It returns null when no such action exists, and
    // the tests call through the result unchecked.
    QAction* toolItem(const char* name) const {
        return window->miTool->findChild<QAction*>(QString::fromLatin1(name));
    }

    TScriptedDialogsGuard dialogs;
    std::unique_ptr<TAdbTool> adb;
    std::unique_ptr<TfrmMain> window;
};

} // namespace

// The stub SDK lists one device, and the queued file answers the install's file dialog. The panel
// must then show the formatted message 110 first and adb's success line last.
TEST_F(MainDeviceCommandsTest, InstallFromTheToolMenuShowsAdbsOutputInThePanel) {
    const QString sdk = stubSdk();
    writeFile(sdk + "platform-tools/devices.txt", "emulator-5554\tdevice\r\n");
    writeFile(sdk + "tools/android", "#!/bin/sh\n", true);
    user->SetandroidSdk(sdk);
    openWindow();
    EXPECT_TRUE(window->miTool->menuAction()->isVisible());
    EXPECT_FALSE(window->pnlInstallApk->isVisible());

    // Emitting aboutToShow makes the window refresh the menu's items without popping the menu up.
    // The device submenu then holds one entry, for the single device listed.
    emit window->miTool->aboutToShow();
    EXPECT_TRUE(toolItem("miManageSDK")->isVisible());
    EXPECT_TRUE(toolItem("miManageAVD")->isVisible());
    ASSERT_EQ(window->miRunAppIn->actions().size(), 1);
    const QString apk = TestEnv::sandbox() + "wallpaper.apk";
    writeFile(apk, "PK");
    dialogs->files.enqueue(apk);
    window->miRunAppIn->actions().first()->trigger();
    EXPECT_TRUE(window->pnlInstallApk->isVisible());
    // The install output reaches the panel over time, so the check polls until the success line
    // ends the text.
    ASSERT_TRUE(waitFor([&] {
        return window->mmoInstallMessage->toPlainText().endsWith("Success: " + apk +
                                                                 " on emulator-5554");
    }));
    EXPECT_TRUE(
        window->mmoInstallMessage->toPlainText().startsWith(FormatMsg(110, apk, "emulator-5554")));
}

// The stub android script appends its arguments to the marker file. The file's growing contents
// prove that each item starts the script with its own argument, in order.
TEST_F(MainDeviceCommandsTest, ManagerItemsStartTheSdksManagers) {
    const QString sdk = stubSdk();
    const QString marker = TestEnv::sandbox() + "manager.txt";
    writeFile(sdk + "tools/android", "#!/bin/sh\necho \"$*\" >> \"" + marker.toUtf8() + "\"\n",
              true);
    user->SetandroidSdk(sdk);
    openWindow();
    toolItem("miManageSDK")->trigger();
    ASSERT_TRUE(waitFor([&] { return readFile(marker) == "sdk\n"; }));
    toolItem("miManageAVD")->trigger();
    EXPECT_TRUE(waitFor([&] { return readFile(marker) == "sdk\navd\n"; }));
}

TEST_F(MainDeviceCommandsTest, ClearingTheSdkPathHidesTheToolMenu) {
    user->SetandroidSdk(stubSdk());
    openWindow();
    ASSERT_TRUE(window->miTool->menuAction()->isVisible());
    // The dialog runs modally inside trigger(), so this queued call runs within the dialog's event
    // loop. It clears the path and presses OK. A failed ASSERT here leaves only the lambda.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfrmSetAndroidSDK*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->edtAsPath->clear();
        dialog->btnOK->click();
    });
    window->actSetAndroidSDK->trigger();
    EXPECT_TRUE(user->androidSdk().isEmpty());
    EXPECT_FALSE(window->miTool->menuAction()->isVisible());
}
