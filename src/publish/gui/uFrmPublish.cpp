/*
 * Drives the publish wizard. The key pages pick or create a signing key through TKeyTool, and the
 * application page writes its fields into the user configuration and the shared identity. A
 * TBuildJob then builds the package on a worker thread while the dialog shows its progress. Each
 * Next runs between SetBusy(true) and SetBusy(false), except that a build that has started keeps
 * the wizard busy until BuildEnded. FormShow fills the fields once, at the first show, so
 * setAppIdentity and setAdAds, which are called after construction, are already in effect by then.
 */
#include "publish/gui/uFrmPublish.h"

#include "core/AppUtils.h"
#include "core/gui/uDialogs.h"
#include "core/uAppGlobals.h"
#include "core/uErrors.h"
#include "core/uFolders.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "model/uWallpaperInfo.h"
#include "publish/gui/uApplicationIcon.h"
#include "publish/uWallpaperPublish.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace {

// The package prefix proposed when the user configuration holds none.
const QString kDefaultPackagePrefix = QStringLiteral("com.quorl.livewallpaper");
const QString kApkExtension = QStringLiteral(".apk");
// Text in a keytool error that ReportKeyError treats as a Java runtime too old for the tool; it
// then points the user to a document instead of showing the raw error.
const QString kJavaTooOldMarker = QStringLiteral("UnsupportedClassVersionError");

// The folder part of a path, with its trailing "/"; empty when the path names no folder.
QString folderOf(const QString& path) {
    // "/keys/my.key" gives "/keys/"; "my.key" has no "/", so lastIndexOf returns -1, left(0) is
    // taken and the result is empty.
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The destination file name for an application: its name as plain ASCII, else the package name,
// so that a name in another script still gives a file the destination check accepts.
QString ApkFileName(const QString& appName, const QString& packageName) {
    QString name = PlainFileName(appName);
    if (name.isEmpty())
        name = PlainFileName(packageName);
    // The last fallback gives "livewallpaper.apk" when neither name yields a usable file name.
    if (name.isEmpty())
        name = QStringLiteral("livewallpaper");
    return name + kApkExtension;
}

QString keysFolder() {
    return userDataPath() + kKeysFolder;
}

// A document named by the message table: relative names lie in the program folder.
QString programDocument(const QString& name) {
    // URLs and absolute paths pass through unchanged; any other name is appended to the program
    // folder.
    if (name.contains(QLatin1String("://")) || QFileInfo(name).isAbsolute())
        return name;
    return ProgramFolder() + name;
}

// Values outside the listed steps give an empty label.
QString buildStepText(TPublishStep step) {
    switch (step) {
    case ps_Template:
        return QStringLiteral("Copying the application template...");
    case ps_Manifest:
        return QStringLiteral("Writing the application manifest...");
    case ps_Pictures:
        return QStringLiteral("Packaging the pictures...");
    case ps_Description:
        return QStringLiteral("Writing the wallpaper description...");
    case ps_Package:
        return QStringLiteral("Compressing the package...");
    case ps_Align:
        return QStringLiteral("Aligning the package...");
    case ps_Sign:
        return QStringLiteral("Signing the package...");
    case ps_Cleanup:
        return QStringLiteral("Cleaning up...");
    }
    return QString();
}

// The progress bar covers every step up to and including ps_Cleanup, and each step is split into
// kStepScale units so its sub-progress moves the bar within it.
constexpr int kBuildSteps = ps_Cleanup + 1;
constexpr int kStepScale = 100;

} // namespace

TfrmPublish::TfrmPublish(QWidget* parent) : QDialog(parent) {
    FormCreate();
    fKeytool = std::make_unique<TKeyTool>();
    // The fields stay empty until FormShow runs at the first show.
    ShowPage(pp_SelectKeystore);
}

TfrmPublish::~TfrmPublish() = default;

int TfrmPublish::currentPage() const {
    return pgcWizard->currentIndex();
}

void TfrmPublish::ConnectEvents() {
    // The key-page fields feed TextChanged, which copies them into the key tool; the
    // application-page fields only re-check the wizard. The event filter on the listed edits makes
    // Return or Enter act as Next.
    connect(rbExistingKey, &QRadioButton::toggled, this, &TfrmPublish::KeyTypeClick);
    for (QLineEdit* edit :
         {edtLocation, edtPassword, edtNewLocation, edtNewPassword, edtConfirm, edtVaidity, edtName,
          edtUnit, edtOrganization, edtCity, edtState, edtCountry})
        connect(edit, &QLineEdit::textChanged, this, &TfrmPublish::TextChanged);
    for (QLineEdit* edit :
         {edtKeyPass, edtPublish, edtDestPath, edtPackagePrefix, edtPackageName, edtVersionName})
        connect(edit, &QLineEdit::textChanged, this, &TfrmPublish::RefreshWizard);
    connect(cbbKeyList, &QComboBox::currentIndexChanged, this, &TfrmPublish::RefreshWizard);
    connect(chkEmbedAd, &QCheckBox::toggled, this, &TfrmPublish::RefreshWizard);
    connect(rbAdmob, &QRadioButton::toggled, this, &TfrmPublish::RefreshWizard);
    connect(chkShowPswd, &QCheckBox::toggled, this, &TfrmPublish::chkShowPswdClick);
    connect(edtMagazineName, &QLineEdit::textChanged, this, &TfrmPublish::edtMagazineNameChange);
    for (QLineEdit* edit : {edtPassword, edtKeyPass, edtVaidity, edtName, edtUnit, edtOrganization,
                            edtCity, edtState, edtCountry, edtDestPath})
        edit->installEventFilter(this);

    connect(btnNext, &QPushButton::clicked, this, &TfrmPublish::btnNextClick);
    connect(btnBack, &QPushButton::clicked, this, &TfrmPublish::btnBackClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPublish::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmPublish::reject);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmPublish::btnBrowseClick);
    connect(btnSelNewLocation, &QPushButton::clicked, this, &TfrmPublish::btnSelNewLocationClick);
    connect(btnSelLocation, &QPushButton::clicked, this, &TfrmPublish::btnSelLocationClick);
}

void TfrmPublish::showEvent(QShowEvent* event) {
    // FShownOnce limits FormShow to the first show, so hiding and showing the dialog again does
    // not overwrite what the user has typed.
    if (!FShownOnce) {
        FShownOnce = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TfrmPublish::FormShow() {
    TUser& user = User();
    // Only the wizard's own identity is refreshed from the user configuration; an identity given
    // through setAppIdentity is shown as it stands.
    if (Fidentity == &FownIdentity)
        FownIdentity = {user.ApplicationName(), user.packageName(), user.VersionCode(),
                        user.VersionName()};
    const TAppIdentity& identity = *Fidentity;
    TranslateWindow(this);
    // The translated caption is stored so NextFromKeystore can append a keystore name to it each
    // time without the names piling up.
    FSelectKeyCaption = lblSelectKeyFrom->text();
    setWindowTitle(FormatMsg(50, identity.applicationName));

    QString location = user.keyStorePath();
    // A remembered keystore that no longer exists falls back to the default keystore in the keys
    // folder, and otherwise to an empty field, which further down selects a new key.
    if (!QFileInfo(location).isFile()) {
        const QString defaultKey = keysFolder() + kDefaultKeyStore;
        location = QFileInfo(defaultKey).isFile() ? defaultKey : QString();
    }
    edtLocation->setText(location);
    edtPassword->setText(user.keyStorePassword());

    QString apkFolder = folderOf(user.apkPath());
    // The applications folder is created so the proposed destination always points into a folder
    // that exists.
    if (user.apkPath().isEmpty() || !QFileInfo(apkFolder).isDir()) {
        apkFolder = userDataPath() + kApplicationsFolder;
        QDir().mkpath(apkFolder);
    }
    edtPackagePrefix->setText(user.PackagePrefix().isEmpty() ? kDefaultPackagePrefix
                                                             : user.PackagePrefix());
    edtDestPath->setText(apkFolder + ApkFileName(identity.applicationName, identity.packageName));
    edtMagazineName->setText(identity.applicationName);
    edtPackageName->setText(identity.packageName);
    edtVersionCode->setValue(identity.versionCode);
    edtVersionName->setText(identity.versionName);
    edtIcon->setFile(user.applicationIcon());

    // Application type 1 is the value NextFromCreateAndSign stores for an embedded Admob advert.
    chkEmbedAd->setChecked(user.applicationType() == 1);
    if (user.applicationType() == 1)
        rbAdmob->setChecked(true);
    edtPublish->setText(user.admobPublishId());

    if (location.isEmpty())
        rbNewKey->setChecked(true);
    // ExecuteBuild turns these off through setAdAds(false).
    chkEmbedAd->setVisible(FadAds);
    grpAdType->setVisible(FadAds);
    RefreshWizard();
}

void TfrmPublish::ShowPage(int page) {
    // The tips panel is hidden so a tip from the previous page does not stay on screen.
    pnlTips->hide();
    pgcWizard->setCurrentIndex(page);
    RefreshWizard();
}

void TfrmPublish::SetBusy(bool busy, const QString& step) {
    // A call with the state already in effect returns early, so the override cursor, which Qt
    // stacks, is set and restored once per busy spell. The buttons are only disabled here; callers
    // follow SetBusy(false) with RefreshWizard, which decides their state again.
    if (busy == FBusy)
        return;
    FBusy = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        for (QPushButton* button : {btnBack, btnNext, btnOK, btnCancel})
            button->setEnabled(false);
        lblProgress->setText(step);
        // A 0..0 range shows an indefinite busy bar until ShowBuildProgress gives it a real range.
        pbProgress->setRange(0, 0);
    } else {
        QApplication::restoreOverrideCursor();
    }
    // Fields stay as they are while a tool or the build works with them.
    pgcWizard->setEnabled(!busy);
    // An empty step, as when Next only opens the new-key page, hides both the label and the bar.
    lblProgress->setVisible(busy && !step.isEmpty());
    pbProgress->setVisible(busy && !step.isEmpty());
}

void TfrmPublish::ShowBuildProgress(TPublishStep step, int done, int total) {
    QString text = buildStepText(step);
    if (total > 0)
        text += QStringLiteral(" (%1/%2)").arg(done).arg(total);
    lblProgress->setText(text);
    pbProgress->setRange(0, kBuildSteps * kStepScale);
    // Each step fills kStepScale units, and its done/total share adds to that: step 2 with 3 of 4
    // done gives 2*100 + 3*100/4 = 275. A total of 0 leaves the bar at the start of the step.
    pbProgress->setValue(step * kStepScale + (total > 0 ? done * kStepScale / total : 0));
}

void TfrmPublish::reject() {
    // Cancel and the close box stop a running build at its next step; they never end the wizard
    // under a running tool or build.
    if (isBuilding()) {
        FbuildJob->Cancel();
        btnCancel->setEnabled(false);
        lblProgress->setText(QStringLiteral("Cancelling..."));
        return;
    }
    // While busy with a key tool but not building, the request is ignored.
    if (!FBusy)
        QDialog::reject();
}

void TfrmPublish::setPublisher(TPublish* value) {
    // The old job is released, together with its connections, before a new one is made for the new
    // publisher. A null publisher leaves no job, and Next on the application page then raises
    // EAppError.
    FbuildJob.reset();
    Fpublisher = value;
    if (value == nullptr)
        return;
    FbuildJob = std::make_unique<TBuildJob>(*value);
    connect(FbuildJob.get(), &TBuildJob::progressed, this, &TfrmPublish::ShowBuildProgress);
    connect(FbuildJob.get(), &TBuildJob::finished, this, &TfrmPublish::BuildEnded);
}

// ---- Next and Back ----------------------------------------------------------------------------

void TfrmPublish::btnNextClick() {
    // Busy texts indexed by page: pages 0 to 3 have one each, and the page check below keeps the
    // index in that range.
    static const char* const kNextSteps[] = {"Checking the keystore...",
                                             "Checking the key password...",
                                             "Creating the keystore...", "Preparing the build..."};
    const int page = currentPage();
    // This is also reached through the Enter key, so a disabled Next, or a page past the
    // application page, does nothing.
    if (page > pp_CreateAndSign || !btnNext->isEnabled())
        return;
    const bool choosingNewKey = page == pp_SelectKeystore && rbNewKey->isChecked();
    // Choosing a new key only changes the page, so no progress text is shown for it.
    SetBusy(true, choosingNewKey ? QString() : QString::fromUtf8(kNextSteps[page]));
    QString error;
    bool building = false;
    try {
        switch (page) {
        case pp_SelectKeystore:
            NextFromKeystore();
            break;
        case pp_SelectKey:
            NextFromSelectKey();
            break;
        case pp_NewKey:
            NextFromNewKey();
            break;
        default:
            building = NextFromCreateAndSign();
            break;
        }
    } catch (const EAppError& e) {
        error = e.message();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    // The build goes on in its worker; the wizard stays busy and BuildEnded clears that.
    if (building) // BuildEnded finishes the click
        return;
    SetBusy(false);
    RefreshWizard();
    // The error is shown only after busy is cleared, so the message box appears without the wait
    // cursor.
    if (!error.isEmpty())
        Dialogs().Error(this, error);
}

void TfrmPublish::SetSigningIdentity(const QString& store, const QString& storePass,
                                     const QString& key, const QString& keyPass) {
    fKey = {store, storePass, key, keyPass};
}

void TfrmPublish::NextFromKeystore() {
    if (rbNewKey->isChecked()) {
        PrefillNewKey();
        ShowPage(pp_NewKey);
        return;
    }
    const QString location = edtLocation->text();
    const QString password = edtPassword->text();
    // A wrong store password stops here, and the path and password are then not remembered.
    if (!fKeytool->ValidateStorePassword(location, password)) {
        Dialogs().Error(this, Msg(52));
        return;
    }
    // The alias tried first comes from the keystore's file name in lower case, with the store
    // password also used as the key password; when that key opens, the key page is skipped.
    const QString alias = FileNameWithoutExt(location).toLower();
    if (fKeytool->ValidateKeyPassword(location, password, alias, password)) {
        SetSigningIdentity(location, password, alias, password);
        ShowPage(pp_CreateAndSign);
    } else {
        QStringList keys;
        fKeytool->GetKeyList(location, password, &keys);
        cbbKeyList->clear();
        cbbKeyList->addItems(keys);
        // The first key is selected, or none when the store lists no keys.
        cbbKeyList->setCurrentIndex(keys.isEmpty() ? -1 : 0);
        lblSelectKeyFrom->setText(FSelectKeyCaption + QFileInfo(location).fileName());
        ShowPage(pp_SelectKey);
    }
    // These are remembered after either branch, once the store password has been accepted.
    User().SetkeyStorePath(location);
    User().SetkeyStorePassword(password);
}

void TfrmPublish::PrefillNewKey() {
    const QString remembered = User().newKeyStorePath();
    // A remembered location for a new keystore reuses its folder, with the default keystore name
    // appended.
    const QString folder = remembered.isEmpty() ? keysFolder() : folderOf(remembered);
    edtNewLocation->setText(folder + kDefaultKeyStore);
    chkShowPswd->setChecked(true);
    // The password and the names are the user's own: nothing is proposed for them.
}

void TfrmPublish::NextFromSelectKey() {
    const QString location = edtLocation->text();
    const QString password = edtPassword->text();
    const QString alias = cbbKeyList->currentText();
    // On failure the user stays on the key page and can retry with another alias or password.
    if (!fKeytool->ValidateKeyPassword(location, password, alias, edtKeyPass->text())) {
        Dialogs().Error(this, Msg(52));
        return;
    }
    SetSigningIdentity(location, password, alias, edtKeyPass->text());
    ShowPage(pp_CreateAndSign);
}

void TfrmPublish::NextFromNewKey() {
    try {
        // CreateKey works from the values TextChanged copied into the key tool on every keystroke.
        fKeytool->CreateKey();
    } catch (const EAppError& e) {
        ReportKeyError(e.message());
        return;
    }
    TKeyTool& keys = *fKeytool;
    // The new keystore's password serves as both the store password and the key password.
    SetSigningIdentity(keys.KeyPath(), keys.KeyPassword(), keys.KeyName(), keys.KeyPassword());
    User().SetkeyStorePath(keys.KeyPath());
    User().SetnewKeyStorePath(keys.KeyPath());
    ShowPage(pp_CreateAndSign);
}

bool TfrmPublish::NextFromCreateAndSign() {
    // A relative destination is taken from the current folder, once, before any tool runs.
    const QString destination = QFileInfo(edtDestPath->text()).absoluteFilePath();
    // An existing file is replaced only after Yes. The arrow cursor is pushed over the busy wait
    // cursor for the question, and returning false ends the click without a build.
    if (QFileInfo(destination).isFile()) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const auto answer = Dialogs().Question(this, FormatMsg(45, destination),
                                               QMessageBox::Yes | QMessageBox::No);
        QApplication::restoreOverrideCursor();
        if (answer != QMessageBox::Yes)
            return false;
    }
    // The advert counts only when embedding is checked and Admob is chosen; otherwise type 0 and
    // an empty publish id go to the build, while the typed id is still remembered.
    const bool admob = chkEmbedAd->isChecked() && rbAdmob->isChecked();
    const int appType = admob ? 1 : 0;
    const QString publishId = admob ? edtPublish->text() : QString();

    TUser& user = User();
    // The settings are stored before anything can fail, so they are kept even when rendering the
    // icon or starting the build raises an error.
    user.SetPackagePrefix(edtPackagePrefix->text());
    user.SetapkPath(destination);
    user.SetadmobPublishId(edtPublish->text());
    user.SetapplicationType(appType);
    user.SetpackageName(edtPackageName->text());
    user.SetApplicationName(edtMagazineName->text());
    user.SetVersionCode(edtVersionCode->value());
    user.SetVersionName(edtVersionName->text());
    user.SetapplicationIcon(edtIcon->file());
    *Fidentity = {user.ApplicationName(), user.packageName(), user.VersionCode(),
                  user.VersionName()};

    // This reaches btnNextClick's catch, which clears busy and shows the message.
    if (!FbuildJob)
        throw EAppError(Msg(54));
    // The icon is rendered only when a picture is chosen and a wallpaper exists; a failure raises
    // EAppError before the build starts.
    if (!edtIcon->file().isEmpty() && Fpublisher->wallpaper() != nullptr)
        Fpublisher->wallpaper()->SetIcon(RenderApplicationIcon(edtIcon->file()));
    FbuildJob->Start(BuildRequest(user.apkPath(), appType, publishId));
    btnCancel->setEnabled(true);
    return true;
}

TBuildRequest TfrmPublish::BuildRequest(const QString& destination, int appType,
                                        const QString& publishId) const {
    const TUser& user = User();
    TBuildRequest request;
    // The key comes from the key pages and the identity from the values just stored.
    request.key = fKey;
    request.identity = *Fidentity;
    request.packagePrefix = user.PackagePrefix();
    request.appType = appType;
    request.publishId = publishId;
    request.destPath = destination;
    request.sdkFolder = user.androidSdk();
    return request;
}

void TfrmPublish::BuildEnded(const TBuildError& error) {
    SetBusy(false);
    // Only a build that ended without a message and was not cancelled moves on to the result page.
    if (error.message.isEmpty() && !error.cancelled) {
        // The next build of this project must carry a higher code than the one just built.
        if (Fidentity->versionCode < edtVersionCode->maximum())
            ++Fidentity->versionCode;
        edtVersionCode->setValue(Fidentity->versionCode);
        const QString destination = User().apkPath();
        ShowPage(pp_SignResult);
        lblSuccess->setText(FormatMsg(55, QFileInfo(destination).fileName()));
        lblOpenFolder->setText(FormatMsg(56, folderOf(destination)));
        // A long folder wraps the link; lay the page out again before it is painted.
        pgcWizard->currentWidget()->layout()->activate();
    }
    // After a failure or a cancel the wizard stays on the application page and shows the error.
    RefreshWizard();
    if (!error.message.isEmpty())
        Dialogs().Error(this, error.message);
    // This is emitted for every ending: success, failure or cancel.
    emit buildEnded();
}

void TfrmPublish::ReportKeyError(const QString& message) {
    // When Java is too old, the user is told, the document named by the message table is opened
    // and the wizard closes as rejected.
    if (message.contains(kJavaTooOldMarker)) {
        Dialogs().Information(this, Msg(59));
        ShellOpen(programDocument(Msg(60)));
        done(QDialog::Rejected);
        return;
    }
    Dialogs().Error(this, FormatMsg(103, message));
}

void TfrmPublish::btnBackClick() {
    const int page = currentPage();
    // Going back after creating a key switches to the existing-keystore choice with the new
    // keystore's path filled in, so Next on the first page opens it instead of creating another
    // one.
    if (page == pp_CreateAndSign && rbNewKey->isChecked()) {
        rbExistingKey->setChecked(true);
        edtLocation->setText(edtNewLocation->text());
    }
    // Pages 1 to 3 all go back to the keystore page; the result page and the first page stay where
    // they are.
    if (page >= pp_SelectKey && page <= pp_CreateAndSign)
        ShowPage(pp_SelectKeystore);
    RefreshWizard();
}

void TfrmPublish::btnOKClick() {
    accept();
}

// ---- Field events -----------------------------------------------------------------------------

void TfrmPublish::KeyTypeClick() {
    const bool existing = rbExistingKey->isChecked();
    // The location and password controls are usable only while an existing keystore is chosen.
    for (QWidget* control : std::initializer_list<QWidget*>{lblLocation, edtLocation, btnBrowse,
                                                            lblPassword, edtPassword})
        control->setEnabled(existing);
    RefreshWizard();
}

void TfrmPublish::TextChanged() {
    TKeyTool& keys = *fKeytool;
    keys.SetKeyPath(edtNewLocation->text());
    keys.SetKeyPassword(edtNewPassword->text());
    bool ok = false;
    const int years = edtVaidity->text().toInt(&ok);
    // A validity that is empty or not a number is passed on as 0 years.
    keys.SetValidity(ok ? years : 0);
    keys.SetCreatorName(edtName->text());
    keys.SetOrganizationalUnit(edtUnit->text());
    keys.SetOrganizational(edtOrganization->text());
    keys.SetCityOrLocality(edtCity->text());
    keys.SetStateOrProvince(edtState->text());
    keys.SetCountryCode(edtCountry->text());
    RefreshWizard();
}

void TfrmPublish::chkShowPswdClick() {
    const auto mode = chkShowPswd->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
    edtNewPassword->setEchoMode(mode);
    edtConfirm->setEchoMode(mode);
}

void TfrmPublish::edtMagazineNameChange() {
    // The wizard is refreshed first so that Next's state reflects the new name; only a name that
    // leaves the page complete renames the destination file, keeping its folder.
    RefreshWizard();
    if (btnNext->isEnabled())
        edtDestPath->setText(folderOf(edtDestPath->text()) +
                             ApkFileName(edtMagazineName->text(), edtPackageName->text()));
}

void TfrmPublish::NextKeyUp() {
    // Enter acts like a click on Next, and only while Next is enabled.
    if (btnNext->isEnabled())
        btnNext->click();
}

bool TfrmPublish::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A left-button release on one of the four link labels runs that label's handler and consumes
    // the event.
    if (type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const std::pair<QObject*, void (TfrmPublish::*)()> links[] = {
            {lblHowToBuild, &TfrmPublish::lblHowToBuildClick},
            {lblOpenFolder, &TfrmPublish::lblOpenFolderClick},
            {lblOpenMarket, &TfrmPublish::lblOpenMarketClick},
            {lblTestSuggest, &TfrmPublish::lblTestSuggestClick}};
        for (const auto& [link, handler] : links) {
            if (watched == link) {
                (this->*handler)();
                return true;
            }
        }
    }
    // Entering a tip icon shows its tip and leaving hides it; returning false still passes the
    // event on to the icon.
    if ((type == QEvent::Enter || type == QEvent::Leave) &&
        (watched == imgNameTips || watched == imgPackageTips || watched == imgPackageNameTips)) {
        if (type == QEvent::Enter)
            ShowTips(static_cast<QLabel*>(watched));
        else
            pnlTips->hide();
        return false;
    }
    // Printable keys are swallowed so typing in the key list cannot change the chosen key; arrows
    // and other keys pass through.
    if (watched == cbbKeyList && type == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        return !text.isEmpty() && text.front().isPrint();
    }
    // A Return or Enter release in any filtered edit acts as Next; the event still continues to
    // the edit.
    if (type == QEvent::KeyRelease && qobject_cast<QLineEdit*>(watched) != nullptr) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            NextKeyUp();
    }
    return QDialog::eventFilter(watched, event);
}

// ---- File choosers and links ------------------------------------------------------------------

void TfrmPublish::btnBrowseClick() {
    TFileRequest request;
    request.title = QStringLiteral("Choose the keystore to sign with");
    const QString location = edtLocation->text();
    // With no keystore chosen yet, the dialog opens in the keys folder.
    request.folder = location.isEmpty() ? keysFolder() : folderOf(location);
    const QString chosen = Dialogs().OpenFile(this, request);
    if (!chosen.isEmpty())
        edtLocation->setText(chosen);
}

void TfrmPublish::btnSelNewLocationClick() {
    TFileRequest request;
    request.title = QStringLiteral("Choose where to create the new keystore");
    const QString remembered = User().newKeyStorePath();
    request.folder = remembered.isEmpty() ? keysFolder() : folderOf(remembered);
    // The default suffix gives a typed name without an extension the ".key" ending.
    request.filter = QStringLiteral("Key store files(*.key)");
    request.defaultSuffix = QStringLiteral("key");
    const QString chosen = Dialogs().SaveFile(this, request);
    if (!chosen.isEmpty())
        edtNewLocation->setText(chosen);
}

void TfrmPublish::btnSelLocationClick() {
    TFileRequest request;
    request.title = QStringLiteral("Choose where to save the application package");
    // The dialog proposes the current destination's folder and file name.
    request.folder = folderOf(edtDestPath->text());
    request.fileName = QFileInfo(edtDestPath->text()).fileName();
    request.filter = QStringLiteral("Android app file(*.apk)");
    request.defaultSuffix = QStringLiteral("apk");
    const QString chosen = Dialogs().SaveFile(this, request);
    if (!chosen.isEmpty())
        edtDestPath->setText(chosen);
}

void TfrmPublish::lblHowToBuildClick() {
    ShellOpen(programDocument(Msg(62)));
}

void TfrmPublish::lblOpenFolderClick() {
    // This opens the folder of the package that was built, as stored in the user configuration.
    ShellOpen(folderOf(User().apkPath()));
}

void TfrmPublish::lblOpenMarketClick() {
    ShellOpen(programDocument(Msg(57)));
}

void TfrmPublish::lblTestSuggestClick() {
    ShellOpen(programDocument(Msg(58)));
}

// ---- The Build command ------------------------------------------------------------------------

void ExecuteBuild(QWidget* owner, std::unique_ptr<TWallpaperInfo> snapshot,
                  TAppIdentity& identity) {
    // The publisher is declared before the wizard, so the wizard is destroyed first and the
    // snapshot, which is a parameter, outlives both. Changes the wizard makes to identity reach
    // the caller's project.
    TWallpaperPublish publisher(snapshot.get());
    TfrmPublish wizard(owner);
    wizard.setPublisher(&publisher);
    wizard.setAppIdentity(&identity);
    wizard.setAdAds(false);
    wizard.exec();
}
