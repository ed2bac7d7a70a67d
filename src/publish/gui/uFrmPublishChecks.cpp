// The publish wizard's checks: which page is complete, the information line and the buttons.

#include "publish/gui/uFrmPublish.h"

#include "core/AppUtils.h"
#include "core/uLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <algorithm>

namespace {

constexpr int kMinimumPasswordLength = 6;
constexpr int kMinimumValidityYears = 25;
constexpr int kPackagePrefixDots = 2;

// An empty path fails before QFileInfo is built, and a directory with that name is not a file, so
// it counts as missing.
bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool hasBlank(const QString& text) {
    // Only the space character counts; tabs and other whitespace pass this test.
    return text.contains(QLatin1Char(' '));
}

// The validity typed on the new-key page; anything but a whole number counts as 0.
int validityYears(const QLineEdit* edit) {
    bool ok = false;
    const int years = edit->text().toInt(&ok);
    return ok ? years : 0;
}

// An empty list gives true. The callers pass the six certificate name fields, so "not all empty"
// means at least one of them has text.
bool allEmpty(std::initializer_list<const QLineEdit*> edits) {
    return std::all_of(edits.begin(), edits.end(),
                       [](const QLineEdit* edit) { return edit->text().isEmpty(); });
}

// One row of an information table: the message applies when its condition holds; an "always"
// row replaces an earlier message, the others only fill an empty line.
struct TInformationRule {
    bool condition;
    // Passed to Msg, which is called only when this row is the one that sets the line.
    int message;
    bool always;
};

QString firstInformation(std::initializer_list<TInformationRule> rules) {
    QString text;
    // The result is the last matching "always" row, or, if none matches, the first matching other
    // row. For example, on the keystore page an empty location and an empty password give message
    // 36, because the later non-always row 39 finds the line already filled.
    for (const TInformationRule& rule : rules) {
        if (rule.condition && (rule.always || text.isEmpty()))
            text = Msg(rule.message);
    }
    return text;
}

} // namespace

// Exactly two dots, none at either end and none adjacent, so all three segments are nonempty.
// "a.b.c" passes; "a.b" (one dot), ".a.b" (leading dot) and "a..b" (adjacent dots) fail.
bool TfrmPublish::IsValidPackagePrefix(const QString& text) {
    return text.count(QLatin1Char('.')) == kPackagePrefixDots &&
           !text.startsWith(QLatin1Char('.')) && !text.endsWith(QLatin1Char('.')) &&
           !text.contains(QStringLiteral(".."));
}

bool TfrmPublish::ContainsDigit(const QString& text) {
    // Only the ASCII digits 0 to 9 count; other Unicode digits do not.
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool TfrmPublish::StartsWithDigit(const QString& text) {
    // Empty text gives false, so an empty name is left to its own empty check.
    return !text.isEmpty() && ContainsDigit(text.left(1));
}

bool TfrmPublish::KeystorePageComplete() const {
    // With "create new" chosen, the existing-keystore fields are ignored. Otherwise the file must
    // exist and the password must reach the minimum length.
    return rbNewKey->isChecked() || (fileExists(edtLocation->text()) &&
                                     edtPassword->text().size() >= kMinimumPasswordLength);
}

bool TfrmPublish::NewKeyPageComplete() const {
    const QString password = edtNewPassword->text();
    const bool named =
        !allEmpty({edtName, edtUnit, edtOrganization, edtCity, edtState, edtCountry});
    // The new location must not name an existing file, so this page never points at a keystore
    // that is already on disk.
    return !edtNewLocation->text().isEmpty() && !fileExists(edtNewLocation->text()) &&
           password.size() >= kMinimumPasswordLength && edtConfirm->text() == password &&
           validityYears(edtVaidity) >= kMinimumValidityYears && named;
}

bool TfrmPublish::CreateAndSignPageComplete() const {
    const QString destination = edtDestPath->text();
    const QString prefix = edtPackagePrefix->text();
    const QString name = edtPackageName->text();
    // Ads matter only when embedding is checked. Then the ad radio button must be selected and a
    // publish ID typed.
    const bool adsComplete =
        !chkEmbedAd->isChecked() || (rbAdmob->isChecked() && !edtPublish->text().isEmpty());
    // Most tests here have a matching row in CreateAndSignInformation, which names the first one
    // that fails.
    return !destination.isEmpty() && IsPlainPathText(destination) && !prefix.isEmpty() &&
           !hasBlank(prefix) && IsValidPackagePrefix(prefix) && !ContainsDigit(prefix) &&
           !name.isEmpty() && !hasBlank(name) && !StartsWithDigit(name) &&
           IsValidAndroidPackageName(PackageNameOf(prefix, name)) &&
           !edtMagazineName->text().isEmpty() && !edtVersionName->text().isEmpty() && adsComplete;
}

bool TfrmPublish::PageComplete(int page) const {
    switch (page) {
    case pp_SelectKeystore:
        return KeystorePageComplete();
    case pp_SelectKey:
        return !edtKeyPass->text().isEmpty();
    case pp_NewKey:
        return NewKeyPageComplete();
    case pp_CreateAndSign:
        return CreateAndSignPageComplete();
    // The result page and any other index count as incomplete, which keeps Next disabled there.
    default:
        return false;
    }
}

QString TfrmPublish::KeystoreInformation() const {
    // With "create new" chosen, this page shows no message at all.
    if (!rbExistingKey->isChecked())
        return QString();
    const QString location = edtLocation->text();
    return firstInformation({
        {location.isEmpty(), 36, true},
        {!location.isEmpty() && !fileExists(location), 37, true},
        {edtPassword->text().isEmpty(), 39, false},
    });
}

QString TfrmPublish::SelectKeyInformation() const {
    return firstInformation({
        {cbbKeyList->currentIndex() < 0, 49, true},
        {edtKeyPass->text().isEmpty(), 42, true},
    });
}

// Not const because it may move keyboard focus.
QString TfrmPublish::NewKeyInformation() {
    const QString location = edtNewLocation->text();
    const QString password = edtNewPassword->text();
    const bool unnamed =
        allEmpty({edtName, edtUnit, edtOrganization, edtCity, edtState, edtCountry});
    const QString text = firstInformation({
        {location.isEmpty(), 36, true},
        {fileExists(location), 38, true},
        {password.isEmpty(), 39, false},
        {password.size() < kMinimumPasswordLength, 40, false},
        {password != edtConfirm->text(), 41, false},
        {edtVaidity->text().isEmpty(), 46, false},
        {validityYears(edtVaidity) < kMinimumValidityYears, 47, false},
        {unnamed, 48, false},
    });
    // Focus goes to the first name field only when the missing-name message is the one shown, that
    // is, when every earlier check on the page passed.
    if (unnamed && text == Msg(48))
        edtName->setFocus();
    return text;
}

QString TfrmPublish::CreateAndSignInformation() const {
    const QString destination = edtDestPath->text();
    const QString prefix = edtPackagePrefix->text();
    const QString name = edtPackageName->text();
    return firstInformation({
        {destination.isEmpty(), 44, true},
        {!IsPlainPathText(destination), 105, false},
        {edtMagazineName->text().isEmpty(), 90, false},
        {prefix.isEmpty(), 69, false},
        {hasBlank(prefix), 67, false},
        {!IsValidPackagePrefix(prefix), 68, false},
        {ContainsDigit(prefix), 83, false},
        {name.isEmpty(), 91, false},
        {hasBlank(name), 67, false},
        {StartsWithDigit(name), 94, false},
        {!IsValidAndroidPackageName(PackageNameOf(prefix, name)), 143, false},
        {edtVersionName->text().isEmpty(), 65, false},
        {chkEmbedAd->isChecked() && rbAdmob->isChecked() && edtPublish->text().isEmpty(), 63,
         false},
    });
}

void TfrmPublish::ShowInformation() {
    QString text;
    switch (currentPage()) {
    case pp_SelectKeystore:
        text = KeystoreInformation();
        break;
    case pp_SelectKey:
        text = SelectKeyInformation();
        break;
    case pp_NewKey:
        text = NewKeyInformation();
        break;
    case pp_CreateAndSign:
        text = CreateAndSignInformation();
        break;
    default:
        break;
    }
    lblInformation->setText(text);
    // The error icon is visible exactly when there is a message; a page without checks clears
    // both.
    imgError->setVisible(!text.isEmpty());
}

void TfrmPublish::ShowAdControls() {
    const bool admob = chkEmbedAd->isChecked() && rbAdmob->isChecked();
    lblPublishId->setEnabled(admob);
    edtPublish->setEnabled(admob);
}

void TfrmPublish::RefreshWizard() {
    ShowInformation();
    const int page = currentPage();
    // While FBusy is set, all four buttons are disabled.
    const bool idle = !FBusy;
    // Back is off on the first page and on the result page. Cancel is off only on the result page,
    // and Finish is on only there.
    btnBack->setEnabled(idle && page != pp_SelectKeystore && page != pp_SignResult);
    btnCancel->setEnabled(idle && page != pp_SignResult);
    btnNext->setEnabled(idle && PageComplete(page));
    btnOK->setEnabled(idle && page == pp_SignResult);
    if (page == pp_CreateAndSign) {
        // The ad radio button follows the embed checkbox. ShowAdControls then enables the publish
        // ID only when both are checked.
        rbAdmob->setEnabled(chkEmbedAd->isChecked());
        ShowAdControls();
    }
}
