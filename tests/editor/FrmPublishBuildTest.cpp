// Build from the main window: the demo goes through the publish wizard, with a new keystore, to a
// signed package that Android's tools accept. With LUMIVANE_SCREENSHOT_DIR set, the wizard's
// pages are also saved as publish-*.png.

#include "MainWindowFixture.h"

#include "publish/gui/uFrmPublish.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

namespace {

void saveShot(QWidget* window, const QString& name) {
    // A shot is saved only when the variable names a folder; otherwise saveShot does nothing.
    const QString folder = qEnvironmentVariable("LUMIVANE_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window->grab().save(IncludeBackslash(folder) + name);
}

TRunResult runTool(const QString& program, const QStringList& arguments) {
    // findExecutable searches PATH. A missing tool gives exit code 1 with a message, so the later
    // checks fail with a readable reason.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return {1, program + QStringLiteral(" is not installed")};
    return RunAndCapture(path, arguments);
}

TfrmPublish* shownWizard() {
    // The wizard is looked up among top-level widgets because the test has no pointer to it: the
    // Build command creates it and does not return while it is open.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* wizard = qobject_cast<TfrmPublish*>(widget);
        if (wizard != nullptr && wizard->isVisible())
            return wizard;
    }
    return nullptr;
}

void clickNext(TfrmPublish* wizard, int expectedPage) {
    // lblInformation's text is added to the failure to show why the page did not move on.
    ASSERT_TRUE(wizard->btnNext->isEnabled()) << wizard->lblInformation->text().toStdString();
    wizard->btnNext->click();
    ASSERT_EQ(wizard->currentPage(), expectedPage) << wizard->lblInformation->text().toStdString();
}

// Goes through the wizard as a user would; returns the destination it built.
void makeKeyAndBuild(TfrmPublish* wizard, QString* destination) {
    saveShot(wizard, QStringLiteral("publish-0.png"));
    // A new key is the route chosen when the wizard opens.
    ASSERT_TRUE(wizard->rbNewKey->isChecked());
    EXPECT_FALSE(wizard->chkEmbedAd->isVisible()) << "Build hides the advertising controls";
    clickNext(wizard, pp_NewKey);
    wizard->edtNewPassword->setText(QStringLiteral("s3cret-pass"));
    wizard->edtConfirm->setText(QStringLiteral("s3cret-pass"));
    wizard->edtCountry->setText(QStringLiteral("DE"));
    saveShot(wizard, QStringLiteral("publish-2.png"));
    clickNext(wizard, pp_CreateAndSign);

    wizard->edtMagazineName->setText(QStringLiteral("Night Sky"));
    wizard->edtPackagePrefix->setText(QStringLiteral("com.example.walls"));
    wizard->edtPackageName->setText(QStringLiteral("nightsky"));
    wizard->edtVersionCode->setValue(7);
    wizard->edtVersionName->setText(QStringLiteral("2.1"));
    saveShot(wizard, QStringLiteral("publish-3.png"));
    *destination = wizard->edtDestPath->text();
    EXPECT_TRUE(destination->endsWith(QStringLiteral("/Night Sky.apk")));
    // The shot fires 150 ms later, during the build, to catch the page in progress. Passing the
    // wizard as context drops the timer if the wizard is destroyed first.
    QTimer::singleShot(150, wizard,
                       [wizard] { saveShot(wizard, QStringLiteral("publish-build.png")); });
    // The spy is made before the click so an end signal sent during the click is not missed. wait
    // runs the event loop for up to 120 seconds.
    QSignalSpy ended(wizard, &TfrmPublish::buildEnded);
    clickNext(wizard, pp_CreateAndSign); // the build runs on its worker
    ASSERT_TRUE(ended.wait(120000)) << "the build did not end";
    ASSERT_EQ(wizard->currentPage(), pp_SignResult) << wizard->lblInformation->text().toStdString();
    saveShot(wizard, QStringLiteral("publish-4.png"));
    // The success text is the formatted message with the package file name.
    EXPECT_EQ(wizard->lblSuccess->text(), FormatMsg(55, QStringLiteral("Night Sky.apk")));
    // After building with code 7, the wizard offers 8.
    EXPECT_EQ(wizard->edtVersionCode->value(), 8) << "the next build's code";
    ASSERT_TRUE(wizard->btnOK->isEnabled());
    // OK closes the wizard, so runBuild finds it hidden and does not reject it.
    wizard->btnOK->click();
}

// Runs the Build command with drive working the wizard once it shows; false when none showed.
bool runBuild(TfrmMain* window, const std::function<void(TfrmPublish*)>& drive) {
    // The timer fires inside the event loop the wizard runs, since trigger only returns once it
    // closes. driven makes drive run once, even though the timer keeps firing while drive waits on
    // events.
    bool driven = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        TfrmPublish* wizard = shownWizard();
        if (wizard == nullptr || driven)
            return;
        driven = true;
        drive(wizard);
        // A wizard that drive left open, such as after only reading its fields, is rejected so
        // trigger can return.
        if (wizard->isVisible())
            wizard->done(QDialog::Rejected);
    });
    driver.start();
    window->actBuild->trigger();
    // driven stays false when no wizard showed during the command.
    driver.stop();
    return driven;
}

} // namespace

TEST_F(MainWindowTest, BuildTakesTheDemoThroughTheWizardToASignedPackage) {
    window->OpenDemo();
    ASSERT_TRUE(window->actBuild->isEnabled());
    ASSERT_FALSE(window->isModified());

    QString destination;
    ASSERT_TRUE(runBuild(window.get(), [&](TfrmPublish* wizard) {
        makeKeyAndBuild(wizard, &destination);
    })) << "Build opened no wizard";
    EXPECT_EQ(shownWizard(), nullptr);
    ASSERT_TRUE(QFileInfo(destination).isFile()) << destination.toStdString();

    const TRunResult verified =
        runTool(QStringLiteral("apksigner"), {"verify", "--min-sdk-version", "19", destination});
    EXPECT_EQ(verified.exitCode, 0u) << verified.output.toStdString();
    const TRunResult badging = runTool(QStringLiteral("aapt"), {"dump", "badging", destination});
    EXPECT_TRUE(badging.output.contains(QStringLiteral(
        "package: name='com.example.walls.nightsky' versionCode='7' versionName='2.1'")))
        << badging.output.toStdString();
    EXPECT_TRUE(badging.output.contains(QStringLiteral("application-label:'Night Sky'")))
        << badging.output.toStdString();

    // The wizard's values belong to the project: they mark it modified, with the next version
    // code, and come back with the project file.
    const TAppIdentity built{QStringLiteral("Night Sky"), QStringLiteral("nightsky"), 8,
                             QStringLiteral("2.1")};
    EXPECT_EQ(window->appIdentity(), built);
    EXPECT_TRUE(window->isModified());
    window->document()->undoStack()->undo();
    EXPECT_NE(window->appIdentity(), built) << "the build's identity is one step to undo";
    window->document()->undoStack()->redo();
    EXPECT_EQ(window->appIdentity(), built);
    const QString project = userDataPath() + QStringLiteral("Projects/Night Sky.xml");
    // The queued path answers the save dialog.
    dialogs->files.enqueue(project);
    ASSERT_TRUE(window->SaveProject());
    // Opening the demo replaces the identity; reopening the saved project brings it back.
    window->OpenDemo();
    EXPECT_NE(window->appIdentity(), built);
    ASSERT_TRUE(window->OpenProjectFile(project));
    EXPECT_EQ(window->appIdentity(), built);
    // The second build only checks the fields the wizard starts with; runBuild then rejects it.
    EXPECT_TRUE(runBuild(window.get(), [](TfrmPublish* wizard) {
        EXPECT_EQ(wizard->edtMagazineName->text(), QStringLiteral("Night Sky"));
        EXPECT_EQ(wizard->edtVersionCode->value(), 8);
    }));

    // Closing the window writes the settings for the next build.
    window->close();
    // The settings are read again from the file written on close. They hold the built code 7, not
    // the project's 8, and a key store in the keys folder under its default name.
    TUser saved(userDataPath() + kUserConfigName);
    saved.LoadConfigs();
    EXPECT_EQ(saved.apkPath(), destination);
    EXPECT_EQ(saved.ApplicationName(), QStringLiteral("Night Sky"));
    EXPECT_EQ(saved.PackagePrefix(), QStringLiteral("com.example.walls"));
    EXPECT_EQ(saved.packageName(), QStringLiteral("nightsky"));
    EXPECT_EQ(saved.VersionCode(), 7);
    EXPECT_EQ(saved.VersionName(), QStringLiteral("2.1"));
    EXPECT_EQ(saved.keyStorePath(), userDataPath() + kKeysFolder + kDefaultKeyStore);
    EXPECT_EQ(saved.newKeyStorePath(), saved.keyStorePath());
}
