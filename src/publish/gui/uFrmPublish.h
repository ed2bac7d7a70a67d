#pragma once

// The publish wizard: a signing key (an existing keystore, a key inside it, or a new keystore),
// the application's settings, the build, and a result page. Every field is checked as it is
// typed; the first problem shows in the information line and Next stays disabled until the page
// is complete. What the user enters is kept in the user configuration; the application's name,
// package name and version also go into the project's identity.

#include "project/uAppIdentity.h"
#include "publish/uBuildJob.h"
#include "publish/uKeyTool.h"
#include "publish/uPublish.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TIconField;
class TWallpaperInfo;

// The wizard's pages, in the order of its page control.
enum TPublishPage : int {
    pp_SelectKeystore,
    pp_SelectKey,
    pp_NewKey,
    pp_CreateAndSign,
    pp_SignResult
};

class TfrmPublish : public QDialog {
    Q_OBJECT

public:
    explicit TfrmPublish(QWidget* parent = nullptr);
    ~TfrmPublish() override;

    // The publisher to run; not owned.
    void setPublisher(TPublish* value);
    // Whether the advertising controls are shown.
    void setAdAds(bool value) { FadAds = value; }
    // The project's application identity, shown on the application page, set from it when a
    // build starts and given the next version code after a successful build; not owned. Without
    // one the wizard keeps its own, read from the user configuration.
    void setAppIdentity(TAppIdentity* value) { Fidentity = value ? value : &FownIdentity; }

    int currentPage() const;
    // Opens a page the way Next and Back do, without their tools, and re-checks it.
    void ShowPage(int page);
    TKeyTool& keyTool() { return *fKeytool; }
    // The signing identity chosen on the key pages.
    QString storeName() const { return fKey.storeFile; }
    QString keyName() const { return fKey.keyName; }
    // Whether the wizard is running a tool or a build (buttons disabled, progress shown).
    bool isBusy() const { return FBusy; }
    // Whether a build runs on its worker; only Cancel answers then.
    bool isBuilding() const { return FbuildJob && FbuildJob->running(); }

signals:
    // A build has ended: with its package, after a failure, or cancelled.
    void buildEnded();

public:
    static bool IsValidPackagePrefix(const QString& text);
    static bool ContainsDigit(const QString& text);
    static bool StartsWithDigit(const QString& text);

    // Header
    QLabel* imgHeader = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* imgError = nullptr;
    QLabel* lblInformation = nullptr;
    QLabel* lblHowToBuild = nullptr;
    QStackedWidget* pgcWizard = nullptr;
    // Page 0: SelectKeystore
    QRadioButton* rbExistingKey = nullptr;
    QLabel* lblLocation = nullptr;
    QLineEdit* edtLocation = nullptr;
    QPushButton* btnBrowse = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* edtPassword = nullptr;
    QRadioButton* rbNewKey = nullptr;
    QLabel* imgKeystore = nullptr;
    // Page 1: SelectKey
    QLabel* lblSelectKeyFrom = nullptr;
    QLabel* lblKeyList = nullptr;
    QComboBox* cbbKeyList = nullptr;
    QLabel* lblKeyPass = nullptr;
    QLineEdit* edtKeyPass = nullptr;
    // Page 2: NewKey
    QLabel* lblNewLocation = nullptr;
    QLineEdit* edtNewLocation = nullptr;
    QPushButton* btnSelNewLocation = nullptr;
    QLabel* lblNewPassword = nullptr;
    QLineEdit* edtNewPassword = nullptr;
    QLabel* lblConfirm = nullptr;
    QLineEdit* edtConfirm = nullptr;
    QCheckBox* chkShowPswd = nullptr;
    QLabel* lblVaidity = nullptr;
    QLineEdit* edtVaidity = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* edtName = nullptr;
    QLabel* lblUnit = nullptr;
    QLineEdit* edtUnit = nullptr;
    QLabel* lblOrganization = nullptr;
    QLineEdit* edtOrganization = nullptr;
    QLabel* lblCity = nullptr;
    QLineEdit* edtCity = nullptr;
    QLabel* lblState = nullptr;
    QLineEdit* edtState = nullptr;
    QLabel* lblCountry = nullptr;
    QLineEdit* edtCountry = nullptr;
    // Page 3: CreateAndSign
    QLabel* lblMagazineName = nullptr;
    QLineEdit* edtMagazineName = nullptr;
    QLabel* imgNameTips = nullptr;
    QLabel* lblDestPath = nullptr;
    QLineEdit* edtDestPath = nullptr;
    QPushButton* btnSelLocation = nullptr;
    QLabel* lblPackagePrefix = nullptr;
    QLineEdit* edtPackagePrefix = nullptr;
    QLabel* imgPackageTips = nullptr;
    QLabel* lblPackageName = nullptr;
    QLineEdit* edtPackageName = nullptr;
    QLabel* imgPackageNameTips = nullptr;
    QLabel* lblVersionCode = nullptr;
    QSpinBox* edtVersionCode = nullptr;
    QLabel* lblVersionName = nullptr;
    QLineEdit* edtVersionName = nullptr;
    QLabel* lblIcon = nullptr;
    TIconField* edtIcon = nullptr;
    QCheckBox* chkEmbedAd = nullptr;
    QGroupBox* grpAdType = nullptr;
    QRadioButton* rbAdmob = nullptr;
    QLabel* lblPublishId = nullptr;
    QLineEdit* edtPublish = nullptr;
    QLabel* pnlTips = nullptr;
    // Page 4: SignResult
    QLabel* imgResult = nullptr;
    QLabel* lblSuccess = nullptr;
    QLabel* lblOpenFolder = nullptr;
    QLabel* lblOpenMarket = nullptr;
    QLabel* lblTestSuggest = nullptr;
    // Progress of a running step, and the buttons
    QLabel* lblProgress = nullptr;
    QProgressBar* pbProgress = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

public slots:
    void btnNextClick();
    void btnBackClick();
    void btnOKClick();
    void btnBrowseClick();
    void btnSelLocationClick();
    void btnSelNewLocationClick();

public:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction of the window, one routine per part.
    QWidget* BuildHeader();
    QWidget* BuildSelectKeystorePage();
    QWidget* BuildSelectKeyPage();
    QWidget* BuildNewKeyPage();
    QWidget* BuildCreateAndSignPage();
    QWidget* BuildSignResultPage();
    QWidget* BuildButtonBar();
    void ConnectEvents();
    QLineEdit* NewEdit(const char* name, QWidget* page);
    QLabel* NewTipIcon(const char* name, QWidget* page);
    void ShowTips(QLabel* icon);

    void FormCreate();
    void FormShow();

    void RefreshWizard();
    void ShowInformation();
    bool PageComplete(int page) const;
    bool KeystorePageComplete() const;
    bool NewKeyPageComplete() const;
    bool CreateAndSignPageComplete() const;
    QString KeystoreInformation() const;
    QString SelectKeyInformation() const;
    QString NewKeyInformation();
    QString CreateAndSignInformation() const;
    void ShowAdControls();

    // The work of Next on each page; the caller disables the buttons around it.
    void NextFromKeystore();
    void PrefillNewKey();
    void NextFromSelectKey();
    void NextFromNewKey();
    // Starts the build on its worker; false when the user declined to overwrite.
    bool NextFromCreateAndSign();
    TBuildRequest BuildRequest(const QString& destination, int appType,
                               const QString& publishId) const;
    void BuildEnded(const TBuildError& error);
    void SetSigningIdentity(const QString& store, const QString& storePass, const QString& key,
                            const QString& keyPass);
    void ReportKeyError(const QString& message);
    void SetBusy(bool busy, const QString& step = QString());
    void ShowBuildProgress(TPublishStep step, int done, int total);

    // Field events
    void KeyTypeClick();
    void TextChanged();
    void chkShowPswdClick();
    void edtMagazineNameChange();
    void NextKeyUp();

    void lblHowToBuildClick();
    void lblOpenFolderClick();
    void lblOpenMarketClick();
    void lblTestSuggestClick();

    std::unique_ptr<TKeyTool> fKeytool;
    TSigningKey fKey; // the chosen signing identity
    TPublish* Fpublisher = nullptr;
    TAppIdentity FownIdentity;
    TAppIdentity* Fidentity = &FownIdentity;
    std::unique_ptr<TBuildJob> FbuildJob; // runs Fpublisher's builds
    bool FadAds = true;
    bool FBusy = false;
    bool FShownOnce = false;
    QString FSelectKeyCaption; // the translated caption that the keystore's name follows
};

// The Build command: hands snapshot to a new wallpaper publisher, runs the wizard modally over
// owner with the project's identity and frees the wizard, then the publisher and the snapshot
// when it closes.
void ExecuteBuild(QWidget* owner, std::unique_ptr<TWallpaperInfo> snapshot, TAppIdentity& identity);
