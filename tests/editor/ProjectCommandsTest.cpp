// Save, load, the demo, export and import through the main window's commands.

#include "MainWindowFixture.h"

#include "core/AppUtils.h"
#include "project/uProjectArchive.h"

#include <QCloseEvent>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// MD5 of a file's contents, used to notice whether the file changed; a file that cannot be opened
// reads as empty bytes.
QByteArray digest(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5);
}

} // namespace

// On first show the window fills in the new-project identity and writes the user configuration
// file.
TEST_F(MainWindowTest, FirstShowAppliesTheNewProjectDefaults) {
    EXPECT_EQ(window->appIdentity().applicationName, "New live wallpaper");
    EXPECT_EQ(User().PackagePrefix(), "com.quorl.livewallpaper");
    EXPECT_FALSE(window->appIdentity().packageName.isEmpty());
    EXPECT_EQ(window->appIdentity().versionCode, 1);
    EXPECT_EQ(window->appIdentity().versionName, "1.0");
    EXPECT_TRUE(QFileInfo::exists(user->UserConfigFilePath()));
    EXPECT_EQ(window->actSaveProject->text(), "Save project"); // translated from uMain.lng
}

// A design that was never saved goes through the Save dialog, which proposes the default project
// name in the Projects folder; that folder must exist by the time the dialog opens.
TEST_F(MainWindowTest, SavingANewDesignSuggestsTheDefaultNameInTheProjectsFolder) {
    loadBackground();
    addObject(5, 6);
    markModified();
    const QString chosen = userDataPath() + "Projects/Evening.xml";
    dialogs->files.enqueue(chosen);

    window->actSaveProject->trigger();

    const auto saves = dialogs->callsOf("SaveFile");
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves[0].request.fileName, "New live wallpaper");
    EXPECT_EQ(saves[0].request.folder, userDataPath() + "Projects/");
    EXPECT_TRUE(QFileInfo(userDataPath() + "Projects/").isDir());
    EXPECT_TRUE(QFileInfo::exists(chosen));
    // The chosen path becomes the project path and the design counts as saved.
    EXPECT_EQ(window->projectPath(), chosen);
    EXPECT_FALSE(window->isModified());

    // A second save writes to the same file without asking.
    markModified();
    window->actSaveProject->trigger();
    // The SaveFile count staying at one shows the second save asked nothing.
    EXPECT_EQ(dialogs->callsOf("SaveFile").size(), 1);
    EXPECT_FALSE(window->isModified());
}

// The demo link is a label clicked with the mouse; it loads the demo's 13 objects without any
// dialog, and export becomes available.
TEST_F(MainWindowTest, TheDemoLinkFillsTheCanvasWithEveryObject) {
    QTest::mouseClick(window->lblOpenDemo2, Qt::LeftButton);
    EXPECT_TRUE(canvas().HasBackground());
    EXPECT_EQ(canvas().ObjectCount(), 13);
    EXPECT_EQ(window->projectPath(), demoProjectPath());
    EXPECT_FALSE(window->isModified());
    EXPECT_TRUE(window->actExportProject->isEnabled());
    EXPECT_TRUE(dialogs->calls.isEmpty());
}

TEST_F(MainWindowTest, TheDemoFileIsNeverOverwritten) {
    // Digest taken before opening, so any write to the demo file during the save shows as a
    // change.
    const QByteArray before = digest(demoProjectPath());
    window->OpenDemo();
    markModified();
    // The Save As dialog answers with the demo path itself; the file must still keep its bytes and
    // the design must stay modified.
    dialogs->files.enqueue(demoProjectPath());

    window->actSaveProject->trigger();

    EXPECT_EQ(dialogs->callsOf("SaveFile").size(), 1); // always through Save as
    EXPECT_EQ(digest(demoProjectPath()), before);
    EXPECT_TRUE(window->isModified());
    // No Question dialog is shown about replacing the file.
    EXPECT_TRUE(dialogs->callsOf("Question").isEmpty());
}

TEST_F(MainWindowTest, CancelledLoadKeepsTheDesignAndItsUnsavedChanges) {
    loadBackground();
    markModified();
    // No to the unsaved-changes question lets the load go on; the empty file name then cancels the
    // Open dialog, so nothing is replaced.
    dialogs->answers.enqueue(QMessageBox::No);
    dialogs->files.enqueue(QString());

    window->actLoadProject->trigger();

    EXPECT_EQ(dialogs->textsOf("Question"), QStringList{FormatMsg(72, "New live wallpaper")});
    // Nothing was replaced, so the changes are still there to be saved.
    EXPECT_TRUE(window->isModified());
    EXPECT_TRUE(window->actSaveProject->isEnabled());
    EXPECT_TRUE(canvas().HasBackground());
}

TEST_F(MainWindowTest, CancelOnTheUnsavedChangesQuestionKeepsEverything) {
    loadBackground();
    markModified();
    // Cancel on the question stops the load before the Open dialog is shown.
    dialogs->answers.enqueue(QMessageBox::Cancel);
    window->actLoadProject->trigger();
    EXPECT_TRUE(dialogs->callsOf("OpenFile").isEmpty());
    EXPECT_TRUE(window->isModified());

    // The same Cancel while closing the window refuses the close event.
    dialogs->answers.enqueue(QMessageBox::Cancel);
    QCloseEvent close;
    QCoreApplication::sendEvent(window.get(), &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(dialogs->textsOf("Question").last(), FormatMsg(74, "New live wallpaper"));
}

TEST_F(MainWindowTest, ExportThenImportTwiceAsksBeforeReplacingTheImport) {
    window->OpenDemo();
    // The archive name contains a space; export also leaves demo.xml beside the archive.
    const QString archive = TestEnv::sandbox() + "exports/Night sky.alp";
    QDir().mkpath(TestEnv::sandbox() + "exports");
    dialogs->files.enqueue(archive);
    EXPECT_TRUE(window->ExportProject());
    EXPECT_TRUE(QFileInfo::exists(archive));
    EXPECT_TRUE(QFileInfo::exists(TestEnv::sandbox() + "exports/demo.xml"));
    EXPECT_EQ(dialogs->textsOf("Information"), QStringList{FormatMsg(75, archive)});

    // ImportFolder gives the folder this archive unpacks into; the first import finds it free and
    // asks nothing, the second finds the earlier import and asks before replacing it.
    const QString folder = ImportFolder(archive);
    dialogs->files.enqueue(archive);
    EXPECT_TRUE(window->ImportProject());
    EXPECT_TRUE(dialogs->callsOf("Question").isEmpty());
    EXPECT_EQ(window->projectPath(), folder + "demo.xml");

    dialogs->files.enqueue(archive);
    // Yes allows the earlier import to be replaced.
    dialogs->answers.enqueue(QMessageBox::Yes);
    EXPECT_TRUE(window->ImportProject());
    EXPECT_EQ(dialogs->textsOf("Question"), QStringList{FormatMsg(92, folder)});
    EXPECT_EQ(window->projectPath(), folder + "demo.xml");
    EXPECT_EQ(canvas().ObjectCount(), 13);
}

TEST_F(MainWindowTest, ExportFailureIsReportedAsFailure) {
    // The background is deleted after loading, so export cannot pack it: one Error, no
    // Information, and no archive left behind.
    const QString background = loadBackground("gone.png");
    QFile::remove(background);
    const QString archive = TestEnv::sandbox() + "failed.alp";
    dialogs->files.enqueue(archive);

    EXPECT_FALSE(window->ExportProject());

    EXPECT_EQ(dialogs->callsOf("Error").size(), 1);
    EXPECT_TRUE(dialogs->callsOf("Information").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(archive));
}

TEST_F(MainWindowTest, ExitClosesTheNormalWayAndSavesTheConfiguration) {
    loadBackground();
    markModified();
    // A setting changed just before exit must reach the configuration file, checked by reading
    // that file into a fresh TUser.
    User().SetscreenshotFile("/shots/last.png");
    // No to the unsaved-changes question lets the window close without saving the design.
    dialogs->answers.enqueue(QMessageBox::No);

    window->actExit->trigger();

    EXPECT_EQ(dialogs->textsOf("Question"), QStringList{FormatMsg(74, "New live wallpaper")});
    EXPECT_FALSE(window->isVisible());
    TUser reread(userDataPath() + kUserConfigName);
    reread.LoadConfigs();
    EXPECT_EQ(reread.screenshotFile(), "/shots/last.png");
}

TEST_F(MainWindowTest, AnInvalidProjectFileIsReportedAndTheDesignStays) {
    const QString background = loadBackground();
    addObject(1, 2);
    const QString broken = userDataPath() + "Projects/broken.xml";
    QDir().mkpath(userDataPath() + "Projects");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An XML fragment that is never closed, so the project reader fails on it.
    file.write("<project><config>");
    file.close();
    dialogs->files.enqueue(broken);

    window->actLoadProject->trigger();

    EXPECT_EQ(dialogs->callsOf("Error").size(), 1);
    EXPECT_EQ(canvas().BackgroundFile(), background);
    EXPECT_EQ(canvas().ObjectCount(), 1);
    EXPECT_TRUE(window->projectPath().isEmpty());
    // The failed file is still recorded as the last project load, while the window keeps no
    // project path.
    EXPECT_EQ(User().loadProjectFile(), broken);
}
