#pragma once

// The main window's device commands: the Tool menu (its visibility, the SDK manager items and the
// device submenu rebuilt on each opening), installing an APK on a chosen device with adb's output
// in the install panel, and the SDK path dialog.

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QPlainTextEdit;
class QWidget;
class TAdbTool;

// The window's items that the device commands drive; the window keeps ownership.
struct TDeviceMenuItems {
    QMenu* miTool = nullptr;
    QMenu* miRunAppIn = nullptr;
    QAction* miManageSDK = nullptr;
    QAction* miManageAVD = nullptr;
    QAction* actSetAndroidSDK = nullptr;
    QAction* actManageSDK = nullptr;
    QAction* actManageAVD = nullptr;
    QWidget* pnlInstallApk = nullptr;
    QPlainTextEdit* mmoInstallMessage = nullptr;
};

class TDeviceMenu : public QObject {
    Q_OBJECT

public:
    // Connects the items' signals; window is the parent of the dialogs.
    TDeviceMenu(QWidget* window, TAdbTool& adb, const TDeviceMenuItems& items);

    // The Tool menu is offered exactly when the SDK's adb exists.
    void UpdateToolMenuVisibility();
    // On each opening of the Tool menu: the manager items and the device submenu.
    void miToolClick();
    // Asks for an APK and installs it on the device.
    void miRunAppInClick(const QString& deviceName);
    void actSetAndroidSDKExecute();
    void actManageSDKExecute();
    void actManageAVDExecute();

private:
    void RebuildDeviceSubmenu();

    QWidget* FWindow;
    TAdbTool& FAdb;
    TDeviceMenuItems FItems;
};

// Adds adb's output (or any text) below the memo's earlier lines, which are always kept.
void AppendInstallText(QPlainTextEdit* memo, const QString& text);
