/*
 * Drives the publish wizard TfrmPublish through its pages by setting widget texts and clicking its
 * buttons, then checks the message in lblInformation, whether Next is enabled, and what ends up in
 * the TUser settings. The fixture loads the message table once, gives each test an empty user data
 * folder and a fresh TUser whose package name is "wall", and scripts message and file dialogs
 * through TScriptedDialogsGuard so tests can queue answers and read what was shown. Key creation
 * runs the Java key tool for real unless a TJavaStub replaces the launch prefix. Builds run on a
 * worker and are waited for through the buildEnded signal.
 */
#include "core/uAppGlobals.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "model/uWallpaperInfo.h"
#include "publish/gui/uApplicationIcon.h"
#include "publish/gui/uFrmPublish.h"
#include "publish/uWallpaperPublish.h"

#include "PublishTestSupport.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace PublishTest;

namespace {

// Six characters; a five-character prefix of it is refused on the existing-keystore page.
const QString kWizardPassword = QStringLiteral("907531");

// Stands in for the desktop's handler of local files.
class TOpenedFiles : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;
    // Registered through QDesktopServices::setUrlHandler, which calls this slot by its name; each
    // URL is recorded instead of opened.
    Q_INVOKABLE void open(const QUrl& url) { urls << url; }
};

// Java tools that print text instead of running, for one test.
class TJavaStub {
public:
    // sh binds the first argument after the script to $0, so printf prints output exactly as
    // given; any further arguments land in $1 onward and are never printed.
    explicit TJavaStub(const QString& output) : FPrevious(JavaLaunchPrefix()) {
        SetJavaLaunchPrefix({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                             QStringLiteral("printf '%s' \"$0\""), output});
    }
    // Restores the earlier prefix when the stub's scope ends, so only the clicks inside that block
    // see the stub.
    ~TJavaStub() { SetJavaLaunchPrefix(FPrevious); }

private:
    QStringList FPrevious;
};

// The folder where the wizard proposes and looks for keystores.
QString keysFolder() {
    return userDataPath() + kKeysFolder;
}

class FrmPublish : public ::testing::Test {
protected:
    // Loaded once for the suite so Msg and FormatMsg return the same texts the wizard shows.
    static void SetUpTestSuite() { LoadMessageTable(ProgramFolder() + kMessageFile); }

    void SetUp() override {
        // Removes keystores and packages left by an earlier test, so each wizard starts with no
        // known keystore.
        QDir(userDataPath()).removeRecursively();
        user_ = std::make_unique<TUser>(TestEnv::sandbox() + QStringLiteral("UserConfig"));
        // "wall" is also the file name the destination falls back to when the application name has
        // no usable letters.
        user_->SetpackageName(QStringLiteral("wall"));
        SetUser(user_.get());
    }

    void TearDown() override {
        // The wizard is destroyed before the user is detached.
        wizard_.reset();
        SetUser(nullptr);
    }

    // Replaces any earlier wizard; the publisher may be null for tests that never build.
    TfrmPublish& openWizard(TPublish* publisher = nullptr) {
        wizard_ = std::make_unique<TfrmPublish>();
        wizard_->setPublisher(publisher);
        wizard_->show();
        return *wizard_;
    }

    QString information() const { return wizard_->lblInformation->text(); }
    bool nextEnabled() const { return wizard_->btnNext->isEnabled(); }

    // A fatal failure here returns only from this helper, not from the test; the message names the
    // page and the text that blocks Next.
    void clickNext() {
        ASSERT_TRUE(nextEnabled())
            << "page " << wizard_->currentPage() << ": " << information().toStdString();
        wizard_->btnNext->click();
    }

    // Next on the application page: the build runs on its worker while the window answers.
    void buildAndWait() {
        // The spy is attached before the click, so an early end of the build is not missed.
        QSignalSpy ended(wizard_.get(), &TfrmPublish::buildEnded);
        clickNext();
        EXPECT_TRUE(wizard_->isBuilding());
        // Waits up to two minutes while the event loop keeps running.
        ASSERT_TRUE(ended.wait(120000)) << "the build did not end";
        EXPECT_FALSE(wizard_->isBuilding());
    }

    // From page 0 to the new-key page, with the password and a name filled in when fill.
    void openNewKeyPage(bool fill = true) {
        wizard_->rbNewKey->setChecked(true);
        clickNext();
        ASSERT_EQ(wizard_->currentPage(), pp_NewKey);
        if (!fill)
            return;
        wizard_->edtNewPassword->setText(kWizardPassword);
        wizard_->edtConfirm->setText(kWizardPassword);
        wizard_->edtName->setText(QStringLiteral("Ann Example"));
    }

    TScriptedDialogsGuard dialogs_;
    std::unique_ptr<TUser> user_;
    std::unique_ptr<TfrmPublish> wizard_;
};

} // namespace

TEST_F(FrmPublish, NewKeystoreIsMadeAndThenOpensStraightToTheApplicationPage) {
    openWizard();
    // With no keystore known, the new-key choice is preselected and the existing-location field is
    // disabled.
    EXPECT_TRUE(wizard_->rbNewKey->isChecked()) << "no keystore is known yet";
    EXPECT_FALSE(wizard_->edtLocation->isEnabled());
    openNewKeyPage(false);
    EXPECT_EQ(wizard_->edtNewLocation->text(), keysFolder() + kDefaultKeyStore);
    for (QLineEdit* empty :
         {wizard_->edtNewPassword, wizard_->edtConfirm, wizard_->edtName, wizard_->edtUnit,
          wizard_->edtOrganization, wizard_->edtCity, wizard_->edtState, wizard_->edtCountry})
        EXPECT_TRUE(empty->text().isEmpty()) << empty->objectName().toStdString();
    EXPECT_FALSE(nextEnabled());
    EXPECT_EQ(wizard_->keyTool().KeyPath(), keysFolder() + kDefaultKeyStore);
    // Typed key by key so the key tool is updated by the text edits, as its CreatorName shows.
    QTest::keyClicks(wizard_->edtNewPassword, kWizardPassword);
    QTest::keyClicks(wizard_->edtConfirm, kWizardPassword);
    QTest::keyClicks(wizard_->edtName, QStringLiteral("Ann Example"));
    EXPECT_EQ(wizard_->keyTool().CreatorName(), QStringLiteral("Ann Example"));

    // While the key is made the window answers, but its buttons and close box do nothing.
    bool sawBusy = false;
    // Fires 150 ms into the key creation that clickNext starts; closing while busy must leave the
    // window open.
    QTimer::singleShot(150, wizard_.get(), [&] {
        sawBusy = wizard_->isBusy();
        for (QPushButton* button :
             {wizard_->btnBack, wizard_->btnNext, wizard_->btnOK, wizard_->btnCancel})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_TRUE(wizard_->pbProgress->isVisible());
        wizard_->close();
        EXPECT_TRUE(wizard_->isVisible());
    });
    clickNext();
    // clickNext returns only after the key is made; sawBusy proves the timer ran during it.
    EXPECT_TRUE(sawBusy);
    EXPECT_FALSE(wizard_->pbProgress->isVisible());
    ASSERT_EQ(wizard_->currentPage(), pp_CreateAndSign) << dialogs_->calls.size();
    EXPECT_FALSE(wizard_->isBusy());
    // Both the keystore in use and the proposed new one are stored in the user settings.
    EXPECT_EQ(user_->keyStorePath(), keysFolder() + kDefaultKeyStore);
    EXPECT_EQ(user_->newKeyStorePath(), keysFolder() + kDefaultKeyStore);

    // Back from the application page offers the new keystore as the existing one.
    wizard_->btnBack->click();
    EXPECT_EQ(wizard_->currentPage(), pp_SelectKeystore);
    EXPECT_TRUE(wizard_->rbExistingKey->isChecked());
    EXPECT_EQ(wizard_->edtLocation->text(), keysFolder() + kDefaultKeyStore);

    // A new wizard finds the keystore; its key follows the naming convention.
    openWizard();
    EXPECT_TRUE(wizard_->rbExistingKey->isChecked());
    EXPECT_EQ(wizard_->edtLocation->text(), keysFolder() + kDefaultKeyStore);
    EXPECT_EQ(information(), Msg(39));
    wizard_->edtPassword->setText(QStringLiteral("90753"));
    EXPECT_FALSE(nextEnabled()) << "a password needs six characters";
    wizard_->edtPassword->setText(kWizardPassword);
    clickNext();
    EXPECT_EQ(wizard_->currentPage(), pp_CreateAndSign);
    // Opening an existing keystore selects the key named "default".
    EXPECT_EQ(wizard_->keyName(), QStringLiteral("default"));
    EXPECT_EQ(user_->keyStorePassword(), kWizardPassword);
    // Opening the keystore with the right password shows no dialog.
    EXPECT_TRUE(dialogs_->calls.isEmpty());

    // The proposed new keystore now exists: it must get another name.
    wizard_->ShowPage(pp_SelectKeystore);
    openNewKeyPage();
    EXPECT_EQ(information(), Msg(38));
    EXPECT_FALSE(nextEnabled());
    wizard_->edtNewLocation->setText(keysFolder() + QStringLiteral("second.key"));
    EXPECT_EQ(information(), QString());
    EXPECT_TRUE(nextEnabled());
}

TEST_F(FrmPublish, KeystoreWithOtherAliasesOpensTheKeyList) {
    TKeyTool keys;
    keys.SetKeyPassword(kWizardPassword);
    keys.SetCreatorName(QStringLiteral("Ann"));
    keys.SetKeyPath(keysFolder() + QStringLiteral("alpha.key"));
    // The aliases follow the file names at creation: alpha first, then beta added to the renamed
    // file, so the store finally named Gamma holds two keys, neither named after it.
    keys.CreateKey();
    QFile::rename(keys.KeyPath(), keysFolder() + QStringLiteral("beta.key"));
    keys.SetKeyPath(keysFolder() + QStringLiteral("beta.key"));
    keys.CreateKey();
    const QString store = keysFolder() + QStringLiteral("Gamma.key");
    QFile::rename(keys.KeyPath(), store);

    user_->SetkeyStorePath(store);
    // A wrong stored password gives one error and keeps the wizard on the keystore page.
    user_->SetkeyStorePassword(QStringLiteral("wrong!"));
    openWizard();
    clickNext();
    EXPECT_EQ(dialogs_->textsOf(QStringLiteral("Error")), QStringList{Msg(52)});
    EXPECT_EQ(wizard_->currentPage(), pp_SelectKeystore);

    wizard_->edtPassword->setText(kWizardPassword);
    clickNext();
    ASSERT_EQ(wizard_->currentPage(), pp_SelectKey);
    QStringList aliases;
    for (int i = 0; i < wizard_->cbbKeyList->count(); ++i)
        aliases << wizard_->cbbKeyList->itemText(i);
    // Sorted because the order of the list is not fixed.
    aliases.sort();
    EXPECT_EQ(aliases, (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    EXPECT_EQ(wizard_->cbbKeyList->currentIndex(), 0);
    EXPECT_EQ(information(), Msg(42));
    EXPECT_EQ(user_->keyStorePath(), store);

    wizard_->edtKeyPass->setText(QStringLiteral("nope!!"));
    clickNext();
    // A wrong key password adds a second error and stays on the key list.
    EXPECT_EQ(dialogs_->textsOf(QStringLiteral("Error")).size(), 2);
    EXPECT_EQ(wizard_->currentPage(), pp_SelectKey);
    // Types the first letter of the second item; the selection must stay on the first.
    QTest::keyClicks(wizard_->cbbKeyList, wizard_->cbbKeyList->itemText(1).left(1));
    EXPECT_EQ(wizard_->cbbKeyList->currentIndex(), 0) << "typing does not pick a key";
    wizard_->edtKeyPass->setText(kWizardPassword);
    QTest::keyClick(wizard_->edtKeyPass, Qt::Key_Return);
    EXPECT_EQ(wizard_->currentPage(), pp_CreateAndSign) << "Enter clicks Next";
    EXPECT_EQ(wizard_->keyName(), wizard_->cbbKeyList->currentText());
}

TEST_F(FrmPublish, NewKeyPageNeedsTwentyFiveYearsAndANewFile) {
    openWizard();
    openNewKeyPage();
    EXPECT_EQ(information(), QString());
    struct Case {
        const char* validity;
        int message; // 0: accepted
    };
    // An empty field gives one message, less than 25 or not a number another; 25 and above pass,
    // and the last row leaves 99 in the key tool.
    const Case cases[] = {{"", 46}, {"24", 47}, {"2x", 47}, {"25", 0}, {"99", 0}};
    for (const Case& c : cases) {
        wizard_->edtVaidity->setText(QString::fromLatin1(c.validity));
        EXPECT_EQ(information(), c.message ? Msg(c.message) : QString()) << c.validity;
        EXPECT_EQ(nextEnabled(), c.message == 0) << c.validity;
    }
    EXPECT_EQ(wizard_->keyTool().Validity(), 99);

    wizard_->edtConfirm->setText(QStringLiteral("907532"));
    // A confirmation that differs from the password blocks the page.
    EXPECT_EQ(information(), Msg(41));
    wizard_->edtConfirm->setText(kWizardPassword);
    wizard_->edtName->clear();
    EXPECT_EQ(information(), Msg(48));
    EXPECT_FALSE(nextEnabled());
    // One identity field is enough: with the name still empty, a country makes the page valid.
    wizard_->edtCountry->setText(QStringLiteral("DE"));
    EXPECT_TRUE(nextEnabled());
    EXPECT_EQ(wizard_->keyTool().CountryCode(), QStringLiteral("DE"));
}

TEST_F(FrmPublish, ApplicationPageRefusesBadPackagesAndPaths) {
    openWizard();
    wizard_->ShowPage(pp_CreateAndSign);
    // A valid prefix first, so the table starts from a page with no message.
    wizard_->edtPackagePrefix->setText(QStringLiteral("com.quorl.livewallpaper"));
    ASSERT_EQ(information(), QString());
    struct Case {
        QLineEdit* edit;
        QString text;
        int message; // 0: accepted
    };
    const QString destination = wizard_->edtDestPath->text();
    // Rows are applied in order and each field keeps its last text; every field's accepted row
    // makes the page valid again before the next field is tried. Two parts, an empty part, or a
    // leading or trailing dot all give the same message.
    const Case cases[] = {
        {wizard_->edtPackagePrefix, QStringLiteral("com.quorl"), 68},
        {wizard_->edtPackagePrefix, QStringLiteral("com..quorl"), 68},
        {wizard_->edtPackagePrefix, QStringLiteral(".com.quorl"), 68},
        {wizard_->edtPackagePrefix, QStringLiteral("com.quorl."), 68},
        {wizard_->edtPackagePrefix, QStringLiteral("com.quorl2.x"), 83},
        {wizard_->edtPackagePrefix, QStringLiteral("com.qu orl.x"), 67},
        {wizard_->edtPackagePrefix, QStringLiteral("com.night-sky.x"), 143},
        {wizard_->edtPackagePrefix, QString(), 69},
        {wizard_->edtPackagePrefix, QStringLiteral("com.example.walls"), 0},
        {wizard_->edtPackageName, QStringLiteral("2wall"), 94},
        {wizard_->edtPackageName, QString(), 91},
        {wizard_->edtPackageName, QStringLiteral("night-sky"), 143},
        {wizard_->edtPackageName, QStringLiteral("caf\u00e9"), 143},
        {wizard_->edtPackageName, QStringLiteral("night_sky2"), 0},
        {wizard_->edtPackageName, QStringLiteral("wall2"), 0},
        {wizard_->edtVersionName, QString(), 65},
        {wizard_->edtVersionName, QStringLiteral("1.1"), 0},
        {wizard_->edtDestPath, TestEnv::sandbox() + QStringLiteral("caf\u00e9/w.apk"), 105},
        {wizard_->edtDestPath, TestEnv::sandbox() + QStringLiteral("a?.apk"), 105},
        {wizard_->edtDestPath, QString(), 44},
        {wizard_->edtDestPath, destination, 0},
    };
    for (const Case& c : cases) {
        c.edit->setText(c.text);
        EXPECT_EQ(information(), c.message ? Msg(c.message) : QString()) << c.text.toStdString();
        EXPECT_EQ(nextEnabled(), c.message == 0) << c.text.toStdString();
    }

    // Ads need a publisher id, whether or not their controls are shown.
    wizard_->chkEmbedAd->setChecked(true);
    wizard_->rbAdmob->setChecked(true);
    EXPECT_EQ(information(), Msg(63));
    EXPECT_TRUE(wizard_->edtPublish->isEnabled());
    wizard_->edtPublish->setText(QStringLiteral("pub-1"));
    EXPECT_TRUE(nextEnabled());
    wizard_->chkEmbedAd->setChecked(false);
    // Unchecking ads disables the field again.
    EXPECT_FALSE(wizard_->edtPublish->isEnabled());
}

TEST_F(FrmPublish, AppNameRenamesTheDestinationOnlyWhileThePageIsValid) {
    openWizard();
    wizard_->ShowPage(pp_CreateAndSign);
    // Showing the page proposes a file in the applications folder and creates that folder.
    const QString folder = userDataPath() + kApplicationsFolder;
    EXPECT_EQ(wizard_->edtDestPath->text(), folder + QStringLiteral("New livewallpaper.apk"));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    wizard_->edtMagazineName->clear();
    // "Night: Sky?" loses the colon and the question mark, giving "Night Sky.apk".
    QTest::keyClicks(wizard_->edtMagazineName, QStringLiteral("Night: Sky?"));
    EXPECT_EQ(wizard_->edtDestPath->text(), folder + QStringLiteral("Night Sky.apk"));

    // A name in another script still gives a destination the page accepts.
    const struct {
        QString name;
        QString file;
    } names[] = {{QStringLiteral("\u00c9t\u00e9 \u00e0 Paris"), QStringLiteral("Ete a Paris.apk")},
                 {QStringLiteral("\u591c\u7a7a"), QStringLiteral("wall.apk")}};
    for (const auto& c : names) {
        wizard_->edtMagazineName->setText(c.name);
        EXPECT_EQ(wizard_->edtDestPath->text(), folder + c.file);
        EXPECT_TRUE(nextEnabled()) << information().toStdString();
    }
    wizard_->edtMagazineName->setText(QStringLiteral("Night: Sky?"));

    // An invalid package name makes the page invalid, so the new application name no longer
    // renames the destination.
    wizard_->edtPackageName->setText(QStringLiteral("9lives"));
    wizard_->edtMagazineName->setText(QStringLiteral("Other"));
    EXPECT_EQ(wizard_->edtDestPath->text(), folder + QStringLiteral("Night Sky.apk"));
}

TEST_F(FrmPublish, DecliningTheOverwriteQuestionChangesNothing) {
    TWallpaperInfo info;
    TWallpaperPublish publisher(&info);
    openWizard(&publisher);
    wizard_->ShowPage(pp_CreateAndSign);
    const QString destination = wizard_->edtDestPath->text();
    // An existing file makes Next ask before overwriting; the queued No answers that question.
    writeFile(destination, "old");
    dialogs_->answers.enqueue(QMessageBox::No);
    clickNext();
    EXPECT_EQ(dialogs_->textsOf(QStringLiteral("Question")),
              QStringList{FormatMsg(45, destination)});
    EXPECT_TRUE(dialogs_->textsOf(QStringLiteral("Error")).isEmpty());
    EXPECT_EQ(wizard_->currentPage(), pp_CreateAndSign);
    EXPECT_TRUE(nextEnabled());
    EXPECT_EQ(readFile(destination), QByteArray("old"));
    // A declined overwrite stores no package path.
    EXPECT_EQ(user_->apkPath(), QString());

    // A relative destination is asked about, and would be built, as the file it names now.
    const QString previous = QDir::currentPath();
    // Working folder set to the destination's folder and only the file name typed; the question
    // must still name the absolute path.
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(destination).path()));
    wizard_->edtDestPath->setText(QFileInfo(destination).fileName());
    dialogs_->answers.enqueue(QMessageBox::No);
    clickNext();
    // Restores the working folder before the check, so a failure does not leave it changed.
    QDir::setCurrent(previous);
    EXPECT_EQ(dialogs_->textsOf(QStringLiteral("Question")).last(), FormatMsg(45, destination));
}

TEST_F(FrmPublish, FailedBuildShowsItsMessageAndStaysOnTheApplicationPage) {
    TWallpaperInfo info;
    TPublishFolders folders = TPublishFolders::Default();
    // An empty resource root makes the build fail with one error.
    folders.resourceRoot = freshFolder(QStringLiteral("no template"));
    TWallpaperPublish publisher(&info, folders);
    openWizard(&publisher);
    wizard_->ShowPage(pp_CreateAndSign);
    wizard_->edtVersionName->setText(QStringLiteral("3.0"));
    buildAndWait();
    const QStringList errors = dialogs_->textsOf(QStringLiteral("Error"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors.front().isEmpty());
    EXPECT_EQ(wizard_->currentPage(), pp_CreateAndSign);
    EXPECT_FALSE(wizard_->isBusy());
    EXPECT_TRUE(nextEnabled());
    EXPECT_TRUE(wizard_->btnCancel->isEnabled());
    EXPECT_EQ(user_->VersionName(), QStringLiteral("3.0")) << "settings are kept before a build";
}

// A background that is not a picture stops the build at the pictures with a message naming it;
// no package is written.
TEST_F(FrmPublish, UnreadablePictureStopsTheBuildWithItsMessage) {
    const QString background = freshFolder(QStringLiteral("design")) + QStringLiteral("sky.png");
    writeFile(background, "<html>not a picture</html>");
    TWallpaperInfo info;
    info.SetBackground(background);
    TWallpaperPublish publisher(&info);
    openWizard(&publisher);
    wizard_->ShowPage(pp_CreateAndSign);
    const QString destination = wizard_->edtDestPath->text();
    buildAndWait();
    // The expected text uses QImageReader's own error for this file, so the test does not depend
    // on its wording.
    QImageReader reader(background);
    reader.read();
    EXPECT_EQ(dialogs_->textsOf(QStringLiteral("Error")),
              QStringList{FormatMsg(141, background, reader.errorString())});
    EXPECT_EQ(wizard_->currentPage(), pp_CreateAndSign);
    EXPECT_FALSE(QFileInfo::exists(destination));
}

TEST_F(FrmPublish, CancelDuringABuildLeavesNoStagingFolderNorPackage) {
    TWallpaperInfo info;
    info.SetBackground(TestEnv::sandbox() + QStringLiteral("background.png"));
    // A real small picture serves as background, thumbnail and icon, so the build gets past the
    // pictures.
    QImage background(64, 96, QImage::Format_RGB32);
    background.fill(Qt::darkBlue);
    ASSERT_TRUE(background.save(info.background()));
    info.SetThumbnail(info.background());
    info.SetIcon(info.background());
    TWallpaperPublish publisher(&info);
    openWizard(&publisher);
    wizard_->ShowPage(pp_CreateAndSign);
    const QString destination = wizard_->edtDestPath->text();
    // Staging folders are made in WorkFolder with names starting LiveWallpaper.
    const auto stagingFolders = [] {
        return QDir(WorkFolder()).entryList({QStringLiteral("LiveWallpaper*")}, QDir::Dirs);
    };
    ASSERT_EQ(stagingFolders(), QStringList());
    const int versionCode = wizard_->edtVersionCode->value();

    // The window answers while the build runs: Cancel is the one button that works, and the
    // close box cancels as well without closing.
    bool cancelled = false;
    // Polls every 5 ms; the first tick during the build clicks Cancel and the close box once,
    // guarded by cancelled.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (cancelled || !wizard_->isBuilding())
            return;
        EXPECT_FALSE(wizard_->btnNext->isEnabled());
        EXPECT_FALSE(wizard_->btnBack->isEnabled());
        // A fatal failure here returns from the lambda only.
        ASSERT_TRUE(wizard_->btnCancel->isEnabled());
        wizard_->btnCancel->click();
        wizard_->close();
        cancelled = true;
    });
    poll.start(5);
    buildAndWait();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(wizard_->isVisible());
    EXPECT_EQ(wizard_->currentPage(), pp_CreateAndSign);
    EXPECT_TRUE(dialogs_->textsOf(QStringLiteral("Error")).isEmpty()) << "a cancel is no error";
    EXPECT_EQ(stagingFolders(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(destination));
    // A cancelled build leaves the version code as it was.
    EXPECT_EQ(wizard_->edtVersionCode->value(), versionCode) << "only a built package counts";
    EXPECT_TRUE(nextEnabled()) << "the user can build again";
    EXPECT_TRUE(wizard_->btnCancel->isEnabled());
}

TEST_F(FrmPublish, KeyToolFailuresAreReportedAndTooOldJavaClosesTheWizard) {
    TOpenedFiles opened;
    // File URLs now go to opened instead of the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    openWizard();
    openNewKeyPage();
    {
        const TJavaStub java(QStringLiteral("java.io.IOException: disk full"));
        // The stubbed tool prints a generic exception; the wizard reports it in an error and stays
        // on the new-key page.
        clickNext();
    }
    EXPECT_EQ(dialogs_->textsOf(QStringLiteral("Error")),
              QStringList{FormatMsg(103, QStringLiteral("java.io.IOException: disk full"))});
    EXPECT_EQ(wizard_->currentPage(), pp_NewKey);
    EXPECT_TRUE(wizard_->isVisible());
    EXPECT_TRUE(opened.urls.isEmpty());

    {
        const TJavaStub java(QStringLiteral("Exception in thread \"main\" "
                                            "java.lang.UnsupportedClassVersionError: KeyTool"));
        // An UnsupportedClassVersionError in the output instead shows an information message,
        // opens a file in the program folder named by another message, and rejects the wizard.
        clickNext();
    }
    // Unset before the checks so a failure does not leave the handler installed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(dialogs_->textsOf(QStringLiteral("Information")), QStringList{Msg(59)});
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(ProgramFolder() + Msg(60))});
    EXPECT_FALSE(wizard_->isVisible());
    EXPECT_EQ(wizard_->result(), QDialog::Rejected);
}

#include "FrmPublishTest.moc"

TEST_F(FrmPublish, ChosenIconIsCroppedToASquareAndKeptForTheNextBuild) {
    QImage wide(300, 100, QImage::Format_RGB32);
    // Red thirds on both sides and a blue middle; the centred 100 by 100 square spans x 100 to
    // 199, all blue, and is scaled to 192 by 192.
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 100; ++y)
            wide.setPixel(x, y, x < 100 || x >= 200 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    const QString picture = freshFolder(QStringLiteral("icons")) + QStringLiteral("wide.png");
    ASSERT_TRUE(wide.save(picture));
    const QString notAPicture = freshFolder(QStringLiteral("icons2")) + QStringLiteral("x.png");
    writeFile(notAPicture, "text");

    TWallpaperInfo info;
    info.SetIcon(QStringLiteral("design-icon.png"));
    TPublishFolders folders = TPublishFolders::Default();
    // No template, so builds fail after the icon is prepared.
    folders.resourceRoot = freshFolder(QStringLiteral("no template"));
    TWallpaperPublish publisher(&info, folders);
    openWizard(&publisher);
    wizard_->ShowPage(pp_CreateAndSign);
    auto* browse = wizard_->findChild<QPushButton*>(QStringLiteral("btnSelIcon"));
    ASSERT_NE(browse, nullptr);

    dialogs_->files.enqueue(notAPicture);
    browse->click();
    // A file that is no picture gives an error and leaves the icon field empty.
    EXPECT_EQ(dialogs_->textsOf(QStringLiteral("Error")).size(), 1);
    EXPECT_TRUE(wizard_->edtIcon->file().isEmpty());
    dialogs_->files.enqueue(picture);
    browse->click();
    EXPECT_FALSE(dialogs_->callsOf(QStringLiteral("OpenFile")).last().request.title.isEmpty());
    EXPECT_EQ(wizard_->edtIcon->file(), picture);

    dialogs_->calls.clear();
    // Even a failed build stores the icon choice and writes the cropped icon to info.icon().
    buildAndWait(); // the build itself fails: no template
    EXPECT_EQ(dialogs_->textsOf(QStringLiteral("Error")).size(), 1);
    EXPECT_EQ(user_->applicationIcon(), picture);
    const QImage icon(info.icon());
    ASSERT_EQ(icon.size(), QSize(192, 192));
    for (QPoint p : {QPoint(0, 0), QPoint(96, 96), QPoint(191, 191)})
        EXPECT_EQ(icon.pixel(p), qRgb(0, 0, 255)) << "only the centre of the picture";

    // An icon that is no picture stops the build with the reason.
    wizard_->edtIcon->setFile(notAPicture);
    info.SetIcon(QStringLiteral("design-icon.png"));
    dialogs_->calls.clear();
    clickNext();
    ASSERT_EQ(dialogs_->textsOf(QStringLiteral("Error")).size(), 1);
    EXPECT_TRUE(dialogs_->textsOf(QStringLiteral("Error")).first().contains("not a picture"));
    EXPECT_EQ(info.icon(), QStringLiteral("design-icon.png"));

    wizard_.reset();
    openWizard(&publisher);
    // A new wizard offers the last stored choice, even one the build refused.
    EXPECT_EQ(wizard_->edtIcon->file(), notAPicture) << "the last choice is offered again";
}
