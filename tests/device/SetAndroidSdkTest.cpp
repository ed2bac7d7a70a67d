/*
 * Checks the dialog that sets the Android SDK path, both on its own and through the tool window's
 * Set android SDK path action. The picture beside the edit follows whether the typed folder holds
 * zipalign, and showing the dialog translates it and fills the edit from the configuration. OK
 * stores the path with a trailing separator and updates the Tool menu, Cancel keeps the stored
 * path, and the first stored path of a run starts the adb server through the window's TAdbTool.
 * Modal runs are worked by a timer that finds the active modal dialog and acts on it.
 */
#include "DeviceFixture.h"

#include "device/gui/uFrmSetAndroidSDK.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace DeviceTest;

namespace {

class SetAndroidSdkTest : public ToolWindowFixture {
protected:
    // Runs the Set android SDK path command; act works the modal dialog, which must close.
    void runCommand(const std::function<void(TfrmSetAndroidSDK&)>& act) {
        // The trigger blocks while the dialog is modal, so a 10 ms timer looks for it. acted makes
        // act run only once, even though the timer keeps firing until the dialog closes.
        bool acted = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<TfrmSetAndroidSDK*>(QApplication::activeModalWidget());
            if (!dialog || acted)
                return;
            acted = true;
            act(*dialog);
        });
        poll.start();
        items.actSetAndroidSDK->trigger();
        // This shows that the dialog appeared; if act left it open, the trigger would not have
        // returned.
        EXPECT_TRUE(acted);
    }

    static void typeAndPress(TfrmSetAndroidSDK& dialog, const QString& path, QPushButton* button) {
        dialog.edtAsPath->setText(path);
        button->click();
    }

    bool toolMenuVisible() const { return items.miTool->menuAction()->isVisible(); }
};

} // namespace

// Picture 0 shows when zipalign lies in tools/ or in build-tools/<version>/ under the typed
// folder, with or without a trailing separator; otherwise it is 1. Typing tools+"tools/" gives 1,
// because zipalign would then be looked for one level too deep.
TEST_F(SetAndroidSdkTest, PictureFollowsTheTypedPathAtOnce) {
    const QString tools = freshFolder("sdk-tools");
    writeFile(tools + "tools/zipalign", "", true);
    const QString buildTools = freshFolder("sdk-build-tools");
    writeFile(buildTools + "build-tools/30.0.3/zipalign", "", true);
    const QString without = freshFolder("sdk-without-zipalign");

    TfrmSetAndroidSDK dialog;
    dialog.show();
    EXPECT_EQ(dialog.pathPicture(), 1);
    const struct {
        QString text;
        int picture;
    } steps[] = {
        {tools, 0},   {QString(), 1},        {ExcludeBackslash(buildTools), 0},
        {without, 1}, {tools + "tools/", 1},
    };
    for (const auto& step : steps) {
        dialog.edtAsPath->setText(step.text);
        EXPECT_EQ(dialog.pathPicture(), step.picture) << step.text.toStdString();
        // The shown pixmap must be the ilOkNot entry at that index, not only the index.
        EXPECT_EQ(dialog.imgPathOK->pixmap().toImage(), dialog.ilOkNot.at(step.picture).toImage());
    }
}

TEST_F(SetAndroidSdkTest, ShowingTranslatesAndFillsTheEdit) {
    const QString sdk = freshFolder("valid-sdk");
    writeFile(sdk + "tools/zipalign", "", true);
    user->SetandroidSdk(sdk);
    TfrmSetAndroidSDK dialog;
    // Clearing the tip first shows that show() sets the text again.
    dialog.lblTips->clear();
    dialog.show();
    EXPECT_EQ(dialog.edtAsPath->text(), sdk);
    EXPECT_EQ(dialog.pathPicture(), 0);
    EXPECT_EQ(dialog.windowTitle(), "Android SDK root path");
    EXPECT_EQ(dialog.pgcSetPath->tabText(0), "Set android sdk root path");
    EXPECT_EQ(dialog.lblTips->text(), "If you hava installed \"Android SDK\", we can do zip-align "
                                      "for your android application.");
    EXPECT_EQ(dialog.size(), QSize(571, 288));
}

// The path is typed without a trailing separator and stored with one. Since the stub SDK has adb,
// the Tool menu appears. An empty path confirmed with OK clears the setting and hides the menu.
TEST_F(SetAndroidSdkTest, OkStoresThePathWithTrailingSeparatorAndCancelKeepsIt) {
    const QString sdk = stubSdk();
    runCommand([&](TfrmSetAndroidSDK& d) { typeAndPress(d, ExcludeBackslash(sdk), d.btnOK); });
    EXPECT_EQ(user->androidSdk(), sdk);
    EXPECT_TRUE(toolMenuVisible());

    runCommand([&](TfrmSetAndroidSDK& d) { typeAndPress(d, "/elsewhere", d.btnCancel); });
    EXPECT_EQ(user->androidSdk(), sdk);

    runCommand([&](TfrmSetAndroidSDK& d) { typeAndPress(d, QString(), d.btnOK); });
    EXPECT_EQ(user->androidSdk(), QString());
    EXPECT_FALSE(toolMenuVisible());
}

// Cancel starts nothing. The first OK starts the server once, which the stub logs as one "devices"
// call. A second OK with the same path adds no call, even after half a second.
TEST_F(SetAndroidSdkTest, FirstPathOfTheRunStartsTheAdbServerOnce) {
    EXPECT_FALSE(adb->initFlag());
    runCommand([&](TfrmSetAndroidSDK& d) { d.btnCancel->click(); });
    EXPECT_FALSE(adb->initFlag());

    const QString sdk = stubSdk();
    runCommand([&](TfrmSetAndroidSDK& d) { typeAndPress(d, sdk, d.btnOK); });
    EXPECT_TRUE(adb->initFlag());
    ASSERT_TRUE(waitFor([&] { return stubCalls(sdk).size() == 1; }));
    runCommand([&](TfrmSetAndroidSDK& d) { typeAndPress(d, sdk, d.btnOK); });
    QTest::qWait(500);
    EXPECT_EQ(stubCalls(sdk), QStringList{"devices"});
}

// The folder is picked without a trailing separator and shown with one. A cancelled pick leaves
// the edit alone, and the next picker opens at the folder picked before.
TEST_F(SetAndroidSdkTest, FolderPickerFillsTheEditAndRemembersThePick) {
    const QString picked = ExcludeBackslash(freshFolder("picked"));
    TfrmSetAndroidSDK dialog;
    dialog.show();
    dialogs->files.enqueue(picked);
    dialog.btnBroswer->click();
    EXPECT_EQ(dialog.edtAsPath->text(), picked + "/");

    dialogs->files.enqueue(QString());
    dialog.btnBroswer->click();
    EXPECT_EQ(dialog.edtAsPath->text(), picked + "/");
    const QList<TDialogCall> picks = dialogs->callsOf("PickFolder");
    ASSERT_EQ(picks.size(), 2);
    EXPECT_EQ(picks[0].text, "Choose the Android SDK folder");
    EXPECT_EQ(picks[1].request.folder, picked);
}
