// Start-up: the process-wide objects in their fixed order, the single-instance guard, then the
// main window's event loop.

#include "app/uStartup.h"
#include "core/AppUtils.h"
#include "core/uAppGlobals.h"
#include "core/uFolders.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "core/gui/uWindowTranslation.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

namespace {

// Stands in for the main window until the editor provides it: it owns the close step that saves
// the configuration.
class TBareMainWindow : public QMainWindow {
public:
    TBareMainWindow() {
        setWindowTitle(QStringLiteral("Lumivane"));
        QDir().mkpath(userDataPath());
        resize(1024, 720);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        User().SaveConfigs();
        QMainWindow::closeEvent(event);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivane"));

    SetJavaLaunchPrefix({QStringLiteral("java"), QStringLiteral("-jar")});
    TUser user(userDataPath() + kUserConfigName);
    user.LoadConfigs();
    SetUser(&user);
    LoadMessageTable(kMessageFile, QStringLiteral("Strings"), 255);
    RegisterWidgetTranslators();

    TSingleInstance instance;
    if (!instance.acquire())
        return 0;

    TBareMainWindow window;
    window.show();
    const int result = app.exec();
    SetUser(nullptr);
    return result;
}
