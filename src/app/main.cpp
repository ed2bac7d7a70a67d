// Start-up: the process-wide objects in their fixed order, the single-instance guard, then the
// main window's event loop.

#include "app/uStartup.h"
#include "core/AppUtils.h"
#include "core/uAppGlobals.h"
#include "core/uFolders.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "core/gui/uWindowTranslation.h"
#include "device/uADB.h"
#include "editor/uMain.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivane"));
    QApplication::setDesktopFileName(QStringLiteral("lumivane"));
    QApplication::setWindowIcon(QIcon(ProgramFolder() + QStringLiteral("lumivane.png")));

    SetJavaLaunchPrefix({QStringLiteral("java"), QStringLiteral("-jar")});
    TUser user(userDataPath() + kUserConfigName);
    user.LoadConfigs();
    SetUser(&user);
    TAdbTool adb;
    SetAdbTool(&adb);
    LoadMessageTable(kMessageFile, QStringLiteral("Strings"), 255);
    RegisterWidgetTranslators();

    TSingleInstance instance;
    if (!instance.acquire()) {
        // The running instance comes to the front instead; this start ends quietly.
        TSingleInstance::AskRunningToRaise();
        return 0;
    }

    TfrmMain window;
    window.showMaximized();
    instance.ListenForRaise([&window] { BringWindowToFront(&window); });
    const int result = app.exec();
    SetAdbTool(nullptr);
    SetUser(nullptr);
    return result;
}
