/*
 * Runs the Tools menu's Android device actions through the adb tool and the user's SDK folder.
 * Opening the menu shows the SDK and AVD manager items only when those tools are found, then fills
 * the run-app submenu from adb's device list. Choosing a device asks for an APK, remembers it and
 * installs it, writing adb's output into the install panel. Setting the SDK reinitialises adb and
 * decides again whether the Tools menu is shown. The menu widgets come in from the items struct,
 * and the object is a child of the window.
 */
#include "device/gui/uDeviceMenu.h"

#include "core/gui/uDialogs.h"
#include "core/uAppGlobals.h"
#include "core/uErrors.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "device/gui/uFrmSetAndroidSDK.h"
#include "device/uADB.h"
#include "device/uSdkTools.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

const QString kApkFilter = QStringLiteral("Android Application files(*.apk)");

// The folder that holds file, with its trailing "/"; empty for an empty name.
QString folderOf(const QString& file) {
    // Example: "/x/y/app.apk" gives "/x/y/", so the file dialog opens in the folder of the last
    // file. A relative name is resolved against the current folder.
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath() + QLatin1Char('/');
}

} // namespace

TDeviceMenu::TDeviceMenu(QWidget* window, TAdbTool& adb, const TDeviceMenuItems& items)
    : QObject(window), FWindow(window), FAdb(adb), FItems(items) {
    // The items are updated as the menu opens, so they match the SDK folder and the devices at
    // that moment.
    connect(FItems.miTool, &QMenu::aboutToShow, this, &TDeviceMenu::miToolClick);
    connect(FItems.actSetAndroidSDK, &QAction::triggered, this,
            &TDeviceMenu::actSetAndroidSDKExecute);
    connect(FItems.actManageSDK, &QAction::triggered, this, &TDeviceMenu::actManageSDKExecute);
    connect(FItems.actManageAVD, &QAction::triggered, this, &TDeviceMenu::actManageAVDExecute);
    // Both menu items forward to their actions, so they run the same handlers.
    connect(FItems.miManageSDK, &QAction::triggered, FItems.actManageSDK, &QAction::trigger);
    connect(FItems.miManageAVD, &QAction::triggered, FItems.actManageAVD, &QAction::trigger);
}

void TDeviceMenu::UpdateToolMenuVisibility() {
    FItems.miTool->menuAction()->setVisible(HasAdb(User().androidSdk()));
}

void TDeviceMenu::miToolClick() {
    const QString sdk = User().androidSdk();
    FItems.miManageAVD->setVisible(FindAvdManager(sdk).found());
    FItems.miManageSDK->setVisible(FindSdkManager(sdk).found());
    // Without an SDK folder adb is not asked, and the submenu keeps the entries it already had.
    if (sdk.isEmpty())
        return;
    // A failure while listing devices is shown to the user instead of leaving the slot.
    try {
        RebuildDeviceSubmenu();
    } catch (const EAppError& error) {
        Dialogs().Error(FWindow, error.message());
    }
}

void TDeviceMenu::RebuildDeviceSubmenu() {
    const QStringList devices = FAdb.listVirtualDevices();
    const bool busy = FAdb.isBusy();
    FItems.miRunAppIn->clear();
    for (const QString& device : devices) {
        // "&" in a caption would mark an accelerator; the serial itself travels as the data.
        QAction* item = FItems.miRunAppIn->addAction(QString(device).replace("&", "&&"));
        item->setData(device);
        // While adb is busy, devices are still listed but cannot be chosen. An entry equal to
        // Msg(109) is never enabled.
        item->setEnabled(!busy && device != Msg(109));
        // device is captured by value, so each entry installs to its own device.
        connect(item, &QAction::triggered, this, [this, device] { miRunAppInClick(device); });
    }
}

void TDeviceMenu::miRunAppInClick(const QString& deviceName) {
    // This guard repeats the disabled entry's rule for calls that reach here anyway.
    if (deviceName == Msg(109))
        return;
    TFileRequest request;
    request.title = QStringLiteral("Choose the application package to install");
    request.filter = kApkFilter;
    // The dialog starts in the folder of the APK run last, then falls back to apkPath's folder,
    // then to the dialog's default.
    request.folder = folderOf(User().runAppPath());
    if (request.folder.isEmpty())
        request.folder = folderOf(User().apkPath());
    const QString apkFile = Dialogs().OpenFile(FWindow, request);
    // A cancelled dialog or a path that is not a file leaves the panel and the setting unchanged.
    if (apkFile.isEmpty() || !QFileInfo(apkFile).isFile())
        return;

    // The path is stored before installing, so the next dialog starts there even if the install
    // fails.
    User().SetrunAppPath(apkFile);
    FItems.pnlInstallApk->show();
    FItems.pnlInstallApk->raise();
    QPlainTextEdit* memo = FItems.mmoInstallMessage;
    AppendInstallText(memo, FormatMsg(110, apkFile, deviceName));
    // adb can take a while; show the line before it starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FAdb.installToDevices(
        deviceName, apkFile, [memo](const QString& messages) { AppendInstallText(memo, messages); },
        memo);
}

void TDeviceMenu::actSetAndroidSDKExecute() {
    {
        TfrmSetAndroidSDK dialog(FWindow);
        dialog.exec();
    }
    FAdb.initADB();
    UpdateToolMenuVisibility();
}

void TDeviceMenu::actManageSDKExecute() {
    OpenManager(FindSdkManager(User().androidSdk()));
}

void TDeviceMenu::actManageAVDExecute() {
    OpenManager(FindAvdManager(User().androidSdk()));
}

void AppendInstallText(QPlainTextEdit* memo, const QString& text) {
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Example: "ok\r\n" becomes "ok". appendPlainText starts a new paragraph by itself, so a
    // trailing newline would add an empty line.
    if (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    memo->appendPlainText(lines);
    // The newest output is what the user waits for.
    memo->moveCursor(QTextCursor::End);
    memo->ensureCursorVisible();
}
