// Construction of the publish wizard's window: header, the five pages and the button bar.

#include "publish/gui/uFrmPublish.h"

#include "core/gui/uKeyFilters.h"
#include "core/uLanguage.h"
#include "publish/gui/uApplicationIcon.h"
#include "publish/gui/uPublishPictures.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>

namespace {

// Fixed client size passed to setFixedSize, so the dialog cannot be resized.
constexpr int kClientWidth = 671;
constexpr int kClientHeight = 497;
constexpr int kHeaderHeight = 70;
constexpr int kEditWidth = 300;
// The highest version code Android accepts.
constexpr int kMaxVersionCode = 2100000000;
constexpr int kWideEditWidth = 380;
constexpr int kTipSize = 16;

// Pairs of tip-icon object name and tip text. ShowTips matches on the name, so each key must equal
// the name given to NewTipIcon for that icon.
const char* const kTipTexts[][2] = {
    {"imgNameTips", "Application name \nshown in android \nsystem."},
    {"imgPackageTips", "Package prefix and \npackage name is the \nunique id of android\n"
                       "application."},
    {"imgPackageNameTips", "We create a new random \npackage name when \ncreating a new \n"
                           "application, when you \nsave or export \napplication, we save \n"
                           "package name for it"},
};

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression. ShowTips relies on these names.
template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* newLabel(const char* name, const QString& text, QWidget* parent) {
    return named(new QLabel(text, parent), name);
}

// Only looks like a link and handles no clicks itself; callers install the dialog's event filter
// on each link they create.
QLabel* newLink(const char* name, const QString& text, QWidget* parent) {
    QLabel* link = newLabel(name, text, parent);
    link->setStyleSheet(QStringLiteral("QLabel { color: #0645ad; text-decoration: underline; }"));
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

// Red star placed in a form row's extra column, beside a field the new-key checks require.
QLabel* requiredMark(QWidget* parent) {
    QLabel* mark = new QLabel(QStringLiteral("*"), parent);
    mark->setStyleSheet(QStringLiteral("QLabel { color: #d00000; font-weight: bold; }"));
    return mark;
}

QPushButton* newButton(const char* name, const QString& text, QWidget* parent) {
    return named(new QPushButton(text, parent), name);
}

QFrame* horizontalLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Text-less label showing a pixmap, kept at the top of its cell so it does not drift as rows grow.
QLabel* pictureLabel(const char* name, const QPixmap& picture, QWidget* parent) {
    QLabel* label = newLabel(name, QString(), parent);
    label->setPixmap(picture);
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return label;
}

// A page with the usual margins and a vertical layout.
QVBoxLayout* pageLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    // Margins and spacing shared by every page body.
    layout->setContentsMargins(24, 18, 24, 12);
    layout->setSpacing(10);
    return layout;
}

// Adds label, field and an optional extra widget as one row of a form grid.
void addRow(QGridLayout* grid, QLabel* label, QWidget* field, QWidget* extra = nullptr) {
    // rowCount gives the next free row, so each call appends below the rows already in the grid.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    if (extra != nullptr)
        grid->addWidget(extra, row, 2, Qt::AlignLeft);
    // With a buddy, the label's & mnemonic moves focus to the field, e.g. Alt+P on "&Password:".
    label->setBuddy(field);
}

QGridLayout* formGrid() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // Column 3 takes all spare width, which keeps the label, field and extra columns packed to the
    // left.
    grid->setColumnStretch(3, 1);
    return grid;
}

} // namespace

QLineEdit* TfrmPublish::NewEdit(const char* name, QWidget* page) {
    auto* edit = named(new QLineEdit(page), name);
    // Every edit starts at this width; callers widen or narrow some of them afterwards.
    edit->setFixedWidth(kEditWidth);
    return edit;
}

QLabel* TfrmPublish::NewTipIcon(const char* name, QWidget* page) {
    QLabel* icon = pictureLabel(name, TipPicture(kTipSize), page);
    icon->setFixedSize(kTipSize, kTipSize);
    // The dialog's eventFilter receives this icon's events.
    icon->installEventFilter(this);
    return icon;
}

void TfrmPublish::ShowTips(QLabel* icon) {
    // Lookup by object name. An icon without an entry leaves pnlTips with whatever text it held
    // before.
    for (const auto& tip : kTipTexts) {
        if (icon->objectName() == QLatin1String(tip[0]))
            pnlTips->setText(QString::fromUtf8(tip[1]));
    }
    // Resizes to the new text before placing it, so the frame fits the message.
    pnlTips->adjustSize();
    // Places the tip 6 pixels right of the icon's top edge. The point is mapped into dialog
    // coordinates because pnlTips is a direct child of the dialog.
    pnlTips->move(icon->mapTo(this, QPoint(icon->width() + 6, 0)));
    // raise stacks it above the pages, which were created before it.
    pnlTips->raise();
    pnlTips->show();
}

void TfrmPublish::FormCreate() {
    setObjectName(QStringLiteral("frmPublish"));
    setProperty(kUnitNameProperty, QStringLiteral("uFrmPublish"));
    setWindowTitle(QStringLiteral("Create as android application.."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);

    // The order of these addWidget calls fixes each page's index in the stack.
    pgcWizard = named(new QStackedWidget(this), "pgcWizard");
    pgcWizard->addWidget(BuildSelectKeystorePage());
    pgcWizard->addWidget(BuildSelectKeyPage());
    pgcWizard->addWidget(BuildNewKeyPage());
    pgcWizard->addWidget(BuildCreateAndSignPage());
    pgcWizard->addWidget(BuildSignResultPage());

    // From top to bottom: header, rule, pages, rule, button bar. Only the pages get stretch factor
    // 1, so they take all remaining height.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildHeader());
    layout->addWidget(horizontalLine(this));
    layout->addWidget(pgcWizard, 1);
    layout->addWidget(horizontalLine(this));
    layout->addWidget(BuildButtonBar());

    // A child of the dialog but in no layout, so it floats over the pages and only ShowTips
    // positions it.
    pnlTips = named(new QLabel(this), "pnlTips");
    pnlTips->setAutoFillBackground(true);
    pnlTips->setBackgroundRole(QPalette::ToolTipBase);
    pnlTips->setForegroundRole(QPalette::ToolTipText);
    pnlTips->setFrameShape(QFrame::Box);
    pnlTips->setMargin(6);
    pnlTips->hide();
    // Runs last, once every widget the builders create exists.
    ConnectEvents();
}

QWidget* TfrmPublish::BuildHeader() {
    auto* header = named(new QWidget(this), "pnlHeader");
    header->setFixedHeight(kHeaderHeight);
    // Without autoFillBackground, the white Window colour set below would not be painted.
    header->setAutoFillBackground(true);
    QPalette white = header->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    header->setPalette(white);

    imgHeader = pictureLabel("imgHeader", PhonePicture(56), header);
    lblTitle = newLabel("lblTitle", QStringLiteral("Create as android application.."), header);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    lblTitle->setFont(bold);
    // Shown and hidden by ShowInformation together with the message text.
    imgError = named(new QLabel(header), "imgError");
    imgError->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(16, 16));
    imgError->setFixedSize(16, 16);
    lblInformation = newLabel("lblInformation", QString(), header);
    lblInformation->setStyleSheet(QStringLiteral("QLabel { color: #d00000; }"));
    lblInformation->setWordWrap(true);
    lblInformation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Messages of two lines and more must fit the band.
    QFont small = lblInformation->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    lblInformation->setFont(small);
    lblHowToBuild = newLink("lblHowToBuild", QStringLiteral("How to build?"), header);
    // The dialog's eventFilter receives this link's events.
    lblHowToBuild->installEventFilter(this);

    auto* title = new QHBoxLayout;
    title->addWidget(lblTitle, 1);
    title->addWidget(lblHowToBuild, 0, Qt::AlignTop);
    auto* information = new QHBoxLayout;
    information->setSpacing(6);
    information->addWidget(imgError, 0, Qt::AlignTop);
    information->addWidget(lblInformation, 1);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addLayout(title);
    texts->addLayout(information, 1);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(14, 6, 16, 4);
    row->setSpacing(12);
    row->addWidget(imgHeader, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    return header;
}

QWidget* TfrmPublish::BuildSelectKeystorePage() {
    auto* page = named(new QWidget, "tsSelectKeystore");
    rbExistingKey =
        named(new QRadioButton(QStringLiteral("&Use existing keystore"), page), "rbExistingKey");
    // Existing keystore is the default, so KeystorePageComplete initially needs a real file and a
    // password.
    rbExistingKey->setChecked(true);
    lblLocation = newLabel("lblLocation", QStringLiteral("Location:"), page);
    edtLocation = NewEdit("edtLocation", page);
    btnBrowse = newButton("btnBrowse", QStringLiteral("Browse..."), page);
    lblPassword = newLabel("lblPassword", QStringLiteral("&Password:"), page);
    edtPassword = NewEdit("edtPassword", page);
    edtPassword->setEchoMode(QLineEdit::Password);
    // Both radio buttons have the page as parent, so Qt's auto-exclusivity lets only one be
    // checked at a time.
    rbNewKey = named(new QRadioButton(QStringLiteral("C&reate new keystore"), page), "rbNewKey");
    imgKeystore = pictureLabel("imgKeystore", KeyPicture(112), page);

    auto* grid = formGrid();
    // The left margin indents the location and password rows under the existing-keystore choice.
    grid->setContentsMargins(22, 0, 0, 0);
    addRow(grid, lblLocation, edtLocation, btnBrowse);
    addRow(grid, lblPassword, edtPassword);
    auto* choices = new QVBoxLayout;
    choices->setSpacing(10);
    choices->addWidget(rbExistingKey);
    choices->addLayout(grid);
    choices->addSpacing(14);
    choices->addWidget(rbNewKey);
    choices->addStretch();
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    row->addWidget(imgKeystore, 0, Qt::AlignTop);
    row->addLayout(choices, 1);
    pageLayout(page)->addLayout(row);
    return page;
}

QWidget* TfrmPublish::BuildSelectKeyPage() {
    auto* page = named(new QWidget, "tsSelectKey");
    lblSelectKeyFrom =
        newLabel("lblSelectKeyFrom", QStringLiteral("Select key from the keystore "), page);
    lblKeyList = newLabel("lblKeyList", QStringLiteral("Select key:"), page);
    cbbKeyList = named(new QComboBox(page), "cbbKeyList");
    cbbKeyList->setFixedWidth(kEditWidth);
    // The dialog's eventFilter receives the key list's events.
    cbbKeyList->installEventFilter(this);
    lblKeyPass = newLabel("lblKeyPass", QStringLiteral("Password:"), page);
    edtKeyPass = NewEdit("edtKeyPass", page);
    edtKeyPass->setEchoMode(QLineEdit::Password);

    auto* grid = formGrid();
    addRow(grid, lblKeyList, cbbKeyList);
    addRow(grid, lblKeyPass, edtKeyPass);
    QVBoxLayout* layout = pageLayout(page);
    layout->addWidget(lblSelectKeyFrom);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

QWidget* TfrmPublish::BuildNewKeyPage() {
    auto* page = named(new QWidget, "tsNewKey");
    lblNewLocation = newLabel("lblNewLocation", QStringLiteral("Location:"), page);
    edtNewLocation = NewEdit("edtNewLocation", page);
    edtNewLocation->setFixedWidth(kWideEditWidth);
    btnSelNewLocation = newButton("btnSelNewLocation", QStringLiteral("..."), page);
    btnSelNewLocation->setFixedWidth(32);
    lblNewPassword = newLabel("lblNewPassword", QStringLiteral("Password:"), page);
    edtNewPassword = NewEdit("edtNewPassword", page);
    lblConfirm = newLabel("lblConfirm", QStringLiteral("Confirm:"), page);
    edtConfirm = NewEdit("edtConfirm", page);
    chkShowPswd = named(new QCheckBox(QStringLiteral("Show password"), page), "chkShowPswd");
    // Starts checked, matching the two password edits, which keep the normal echo mode and so show
    // their text.
    chkShowPswd->setChecked(true);
    lblVaidity = newLabel("lblVaidity", QStringLiteral("&Validity(Years):"), page);
    edtVaidity = NewEdit("edtVaidity", page);
    edtVaidity->setFixedWidth(80);
    // Starts at the minimum validity the new-key checks accept, so that check passes until the
    // value is lowered.
    edtVaidity->setText(QStringLiteral("25"));
    InstallKeyFilter(edtVaidity, kf_Number);

    auto* keyGrid = formGrid();
    addRow(keyGrid, lblNewLocation, edtNewLocation, btnSelNewLocation);
    addRow(keyGrid, lblNewPassword, edtNewPassword, requiredMark(page));
    addRow(keyGrid, lblConfirm, edtConfirm, requiredMark(page));
    // The checkbox gets a row of its own under the password fields, in column 1 and with no label.
    keyGrid->addWidget(chkShowPswd, keyGrid->rowCount(), 1);
    addRow(keyGrid, lblVaidity, edtVaidity, requiredMark(page));

    auto* certificate = named(new QGroupBox(page), "grpCertificate");
    // Each entry holds the addresses of two member pointers, so the loop below stores every
    // created label and edit in its member.
    const struct {
        QLabel** label;
        QLineEdit** edit;
        const char* labelName;
        const char* editName;
        const char* caption;
    } names[] = {
        {&lblName, &edtName, "lblName", "edtName", "F&irst and Last Name:"},
        {&lblUnit, &edtUnit, "lblUnit", "edtUnit", "Organizational &Unit:"},
        {&lblOrganization, &edtOrganization, "lblOrganization", "edtOrganization",
         "&Organizational:"},
        {&lblCity, &edtCity, "lblCity", "edtCity", "City or &Locality:"},
        {&lblState, &edtState, "lblState", "edtState", "&State or Province:"},
        {&lblCountry, &edtCountry, "lblCountry", "edtCountry", "Coun&try Code(XX):"},
    };
    auto* nameGrid = formGrid();
    nameGrid->setVerticalSpacing(6);
    for (const auto& field : names) {
        *field.label = newLabel(field.labelName, QString::fromUtf8(field.caption), certificate);
        *field.edit = NewEdit(field.editName, certificate);
        addRow(nameGrid, *field.label, *field.edit);
    }
    // The country code field is narrowed after the loop gave it the common width.
    edtCountry->setFixedWidth(80);
    certificate->setLayout(nameGrid);

    QVBoxLayout* layout = pageLayout(page);
    layout->setSpacing(8);
    layout->addLayout(keyGrid);
    layout->addWidget(certificate);
    layout->addStretch();
    // The name grid lines up with the key grid above it.
    nameGrid->setColumnMinimumWidth(0, lblName->sizeHint().width() + 40);
    keyGrid->setColumnMinimumWidth(0, lblName->sizeHint().width() + 50);
    return page;
}

QWidget* TfrmPublish::BuildCreateAndSignPage() {
    auto* page = named(new QWidget, "tsCreateAndSign");
    lblMagazineName = newLabel("lblMagazineName", QStringLiteral("App name:"), page);
    edtMagazineName = NewEdit("edtMagazineName", page);
    imgNameTips = NewTipIcon("imgNameTips", page);
    lblDestPath = newLabel("lblDestPath", QStringLiteral("&Destination APK file:"), page);
    edtDestPath = NewEdit("edtDestPath", page);
    edtDestPath->setFixedWidth(kWideEditWidth);
    InstallKeyFilter(edtDestPath, kf_Path);
    btnSelLocation = newButton("btnSelLocation", QStringLiteral("..."), page);
    btnSelLocation->setFixedWidth(32);
    lblPackagePrefix = newLabel("lblPackagePrefix", QStringLiteral("Package prefix:"), page);
    edtPackagePrefix = NewEdit("edtPackagePrefix", page);
    imgPackageTips = NewTipIcon("imgPackageTips", page);
    lblPackageName = newLabel("lblPackageName", QStringLiteral("Package name:"), page);
    edtPackageName = NewEdit("edtPackageName", page);
    imgPackageNameTips = NewTipIcon("imgPackageNameTips", page);
    lblVersionCode = newLabel("lblVersionCode", QStringLiteral("Version code:"), page);
    edtVersionCode = named(new QSpinBox(page), "edtVersionCode");
    // Up to Android's ceiling: a code read from a project is never cut down to a lower one.
    edtVersionCode->setRange(1, kMaxVersionCode);
    edtVersionCode->setFixedWidth(100);
    lblVersionName = newLabel("lblVersionName", QStringLiteral("Version name:"), page);
    edtVersionName = NewEdit("edtVersionName", page);
    edtVersionName->setFixedWidth(80);
    lblIcon = newLabel("lblIcon", QStringLiteral("Application &icon:"), page);
    edtIcon = new TIconField(page);
    edtIcon->setFixedWidth(kWideEditWidth + 36);
    // The buddy is the line edit inside the icon field, so the mnemonic focuses the text rather
    // than the compound widget.
    lblIcon->setBuddy(edtIcon->edit());

    chkEmbedAd =
        named(new QCheckBox(QStringLiteral("&Embedding ads in application"), page), "chkEmbedAd");
    grpAdType = named(new QGroupBox(page), "grpAdType");
    rbAdmob = named(new QRadioButton(QStringLiteral("Admob"), grpAdType), "rbAdmob");
    lblPublishId = newLabel("lblPublishId", QStringLiteral("&Publish ID:"), grpAdType);
    edtPublish = NewEdit("edtPublish", grpAdType);
    // Set by hand because this row lives in the group box's own layout, not in a form grid.
    lblPublishId->setBuddy(edtPublish);
    auto* ads = new QHBoxLayout(grpAdType);
    ads->addWidget(rbAdmob);
    ads->addSpacing(16);
    ads->addWidget(lblPublishId);
    ads->addWidget(edtPublish);
    ads->addStretch();

    auto* grid = formGrid();
    addRow(grid, lblMagazineName, edtMagazineName, imgNameTips);
    auto* destination = new QHBoxLayout;
    destination->setSpacing(4);
    destination->addWidget(edtDestPath);
    destination->addWidget(btnSelLocation);
    destination->addStretch();
    // The destination row is not built with addRow: the edit and its button share a nested layout
    // spanning columns 1 to 3. Because of that, the label's buddy is also set by hand.
    const int destinationRow = grid->rowCount();
    grid->addWidget(lblDestPath, destinationRow, 0);
    grid->addLayout(destination, destinationRow, 1, 1, 3);
    lblDestPath->setBuddy(edtDestPath);
    addRow(grid, lblPackagePrefix, edtPackagePrefix, imgPackageTips);
    addRow(grid, lblPackageName, edtPackageName, imgPackageNameTips);
    addRow(grid, lblVersionCode, edtVersionCode);
    addRow(grid, lblVersionName, edtVersionName);
    const int iconRow = grid->rowCount();
    grid->addWidget(lblIcon, iconRow, 0);
    // The icon field spans columns 1 to 3 and is left aligned, because its width exceeds that of
    // the other fields.
    grid->addWidget(edtIcon, iconRow, 1, 1, 3, Qt::AlignLeft);

    QVBoxLayout* layout = pageLayout(page);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(chkEmbedAd);
    layout->addWidget(grpAdType);
    layout->addStretch();
    return page;
}

QWidget* TfrmPublish::BuildSignResultPage() {
    auto* page = named(new QWidget, "tsSignResult");
    imgResult = pictureLabel("imgResult", SuccessPicture(64), page);
    // Empty here; bold and word-wrapped for the signing result text set later.
    lblSuccess = newLabel("lblSuccess", QString(), page);
    QFont bold = lblSuccess->font();
    bold.setBold(true);
    lblSuccess->setFont(bold);
    lblSuccess->setWordWrap(true);
    lblOpenFolder = newLink("lblOpenFolder", QStringLiteral("Open folder"), page);
    lblOpenMarket =
        newLink("lblOpenMarket", QStringLiteral("How to publish android application."), page);
    lblTestSuggest = newLink(
        "lblTestSuggest",
        QStringLiteral("How to test android application on a real device or emulator."), page);
    // Each of the three links gets word wrap and the dialog's event filter.
    for (QLabel* link : {lblOpenFolder, lblOpenMarket, lblTestSuggest}) {
        link->setWordWrap(true);
        link->installEventFilter(this);
    }

    auto* texts = new QVBoxLayout;
    texts->setSpacing(12);
    texts->addWidget(lblSuccess);
    texts->addSpacing(8);
    texts->addWidget(lblOpenFolder);
    texts->addWidget(lblOpenMarket);
    texts->addWidget(lblTestSuggest);
    texts->addStretch();
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    row->addWidget(imgResult, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    pageLayout(page)->addLayout(row);
    return page;
}

QWidget* TfrmPublish::BuildButtonBar() {
    auto* bar = named(new QWidget(this), "pnlButtons");
    lblProgress = newLabel("lblProgress", QString(), bar);
    pbProgress = named(new QProgressBar(bar), "pbProgress");
    pbProgress->setFixedHeight(10);
    pbProgress->setTextVisible(false);
    // The Ignored horizontal policy keeps long progress text from widening the bar or pushing the
    // buttons aside.
    lblProgress->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    btnBack = newButton("btnBack", QStringLiteral("&Back"), bar);
    btnNext = newButton("btnNext", QStringLiteral("&Next"), bar);
    btnOK = newButton("btnOK", QStringLiteral("&Finish"), bar);
    btnCancel = newButton("btnCancel", QStringLiteral("&Cancel"), bar);
    for (QPushButton* button : {btnBack, btnNext, btnOK, btnCancel}) {
        // With autoDefault off, a focused button does not become the default, so Enter goes to
        // Finish (btnOK), the only default button.
        button->setAutoDefault(false);
        button->setFixedWidth(88);
    }
    btnOK->setDefault(true);

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(6);
    auto* progress = new QVBoxLayout;
    progress->setSpacing(3);
    progress->addWidget(lblProgress);
    progress->addWidget(pbProgress);
    row->addLayout(progress, 1);
    row->addSpacing(12);
    row->addWidget(btnBack);
    row->addWidget(btnNext);
    row->addSpacing(10);
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    // The explicit list type is needed because a braced list of a QLabel* and a QProgressBar*
    // cannot deduce one element type.
    for (QWidget* part : std::initializer_list<QWidget*>{lblProgress, pbProgress}) {
        QSizePolicy policy = part->sizePolicy();
        // Keeping their size while hidden stops the buttons from shifting when the progress label
        // and bar appear.
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
        part->hide();
    }
    return bar;
}
