/*
 * Builds and runs the SDK root dialog: one tab page with a tip, a download link, the path field
 * with its browse button and a validity badge, then OK and Cancel below. The badge follows every
 * change of the path text through edtAsPathChange, which tests the text with IsValidSdkPath and
 * shows picture 0 (valid) or 1 (not valid) from ilOkNot. The first showing translates the window
 * and loads the configured path. OK stores the field's text through IncludeBackslash whatever the
 * badge says, and Cancel stores nothing.
 */
#include "device/gui/uFrmSetAndroidSDK.h"

#include "core/AppUtils.h"
#include "core/gui/uDialogs.h"
#include "core/uAppGlobals.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "publish/uKeyTool.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace {

// Side of the badge in device-independent pixels; the label that shows it takes the same fixed
// size.
constexpr int kPictureSize = 20;

// The folder of the previous pick in this run, offered again by the next one.
QString previousFolderPick;

// A round badge with a tick (valid) or a cross (not valid).
QPixmap validityPicture(bool valid) {
    // The pixmap is made ratio times larger in device pixels and tagged with that ratio, so it
    // draws as 20 by 20 logical pixels yet stays sharp: at a ratio of 2 it holds 40 by 40 pixels.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap picture(QSize(kPictureSize, kPictureSize) * ratio);
    picture.setDevicePixelRatio(ratio);
    // Starts transparent so that only the disc shows, not the corners of its square.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(valid ? QColor(0x2e, 0x9d, 0x44) : QColor(0xd9, 0x3a, 0x30));
    // The disc leaves a one-pixel margin on each side, 18 units across inside the 20-unit square,
    // so its antialiased edge is not clipped.
    painter.drawEllipse(QRectF(1, 1, kPictureSize - 2, kPictureSize - 2));
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (valid) {
        // The tick and cross points are in the same 20-unit square; the painter scales them by the
        // pixmap's ratio.
        painter.drawPolyline(QPolygonF({{5.5, 10.5}, {8.8, 13.8}, {14.5, 6.8}}));
    } else {
        painter.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
        painter.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    }
    return picture;
}

// Gives the label an object name as well, so it can be found by name like the other widgets.
QLabel* namedLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// An empty path is refused before any lookup; otherwise the root gets its trailing separator
// through IncludeBackslash, and the path is valid when FindZipalign returns a non-empty result.
bool IsValidSdkPath(const QString& path) {
    return !path.isEmpty() && !FindZipalign(IncludeBackslash(path)).isEmpty();
}

TfrmSetAndroidSDK::TfrmSetAndroidSDK(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSetAndroidSDK"));
    setProperty(kUnitNameProperty, QStringLiteral("uFrmSetAndroidSDK"));
    setWindowTitle(QStringLiteral("Android SDK root path"));
    setFixedSize(571, 288);
    // ilOkNot must be filled before BuildPage runs, since BuildPage shows picture 1 at once.
    ilOkNot = {validityPicture(true), validityPicture(false)};

    pgcSetPath = new QTabWidget(this);
    pgcSetPath->setObjectName(QStringLiteral("pgcSetPath"));
    pgcSetPath->addTab(BuildPage(), QStringLiteral("Set android sdk root path"));

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // As the default button, OK is pressed by Enter in the path field.
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, &TfrmSetAndroidSDK::btnOKClick);
    // Cancel closes the dialog without touching the user configuration.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgcSetPath);
    layout->addLayout(buttons);
}

QWidget* TfrmSetAndroidSDK::BuildPage() {
    tsSetPath = new QWidget;
    tsSetPath->setObjectName(QStringLiteral("tsSetPath"));

    imgTips = namedLabel("imgTips", QString(), tsSetPath);
    imgTips->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    imgTips->setAlignment(Qt::AlignTop);
    lblTips = namedLabel("lblTips",
                         QStringLiteral("If you hava installed \"Android SDK\", we can do "
                                        "zip-align for your android application."),
                         tsSetPath);
    lblTips->setWordWrap(true);
    lblCanDownload = namedLabel(
        "lblCanDownload", QStringLiteral("You can download \"Android SDK\" from "), tsSetPath);
    lblDownloadSDK = namedLabel("lblDownloadSDK", kAndroidSdkDownloadUrl, tsSetPath);
    lblDownloadSDK->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblDownloadSDK->setCursor(Qt::PointingHandCursor);
    // The link is a plain label; the dialog's eventFilter turns a left-button release on it into
    // opening the address.
    lblDownloadSDK->installEventFilter(this);

    lblAsPath = namedLabel("lblAsPath", QStringLiteral("Path:"), tsSetPath);
    edtAsPath = new QLineEdit(tsSetPath);
    edtAsPath->setObjectName(QStringLiteral("edtAsPath"));
    edtAsPath->setFixedWidth(400);
    lblAsPath->setBuddy(edtAsPath);
    btnBroswer = new QPushButton(QStringLiteral("..."), tsSetPath);
    btnBroswer->setObjectName(QStringLiteral("btnBroswer"));
    btnBroswer->setFixedWidth(30);
    imgPathOK = namedLabel("imgPathOK", QString(), tsSetPath);
    imgPathOK->setFixedSize(kPictureSize, kPictureSize);
    // Starts with the not-valid badge; showEvent rechecks once the saved path has been loaded.
    ShowPathPicture(1);
    // Every text change, typed or set by the browse button, rechecks the path.
    connect(edtAsPath, &QLineEdit::textChanged, this, &TfrmSetAndroidSDK::edtAsPathChange);
    connect(btnBroswer, &QPushButton::clicked, this, &TfrmSetAndroidSDK::btnBroswerClick);

    auto* download = new QHBoxLayout;
    download->setSpacing(0);
    download->addWidget(lblCanDownload);
    download->addWidget(lblDownloadSDK);
    download->addStretch();
    auto* tips = new QVBoxLayout;
    tips->addWidget(lblTips);
    tips->addLayout(download);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(imgTips);
    // Stretch factor 1 lets the tip text take the width beside the icon.
    top->addLayout(tips, 1);
    auto* path = new QHBoxLayout;
    path->addWidget(lblAsPath);
    path->addWidget(edtAsPath);
    path->addWidget(btnBroswer);
    path->addWidget(imgPathOK);
    path->addStretch();
    auto* page = new QVBoxLayout(tsSetPath);
    page->setContentsMargins(16, 16, 16, 16);
    page->addLayout(top);
    // The stretches above and below keep the path row in the middle of the space under the tips.
    page->addStretch();
    page->addLayout(path);
    page->addStretch();
    return tsSetPath;
}

void TfrmSetAndroidSDK::showEvent(QShowEvent* event) {
    // FshownOnce limits this setup to the first showing, so showing the dialog again keeps what
    // was typed.
    if (!FshownOnce) {
        FshownOnce = true;
        TranslateWindow(this);
        edtAsPath->setText(User().androidSdk());
        // setText signals no change when the text stays empty.
        edtAsPathChange(edtAsPath->text());
        edtAsPath->setFocus();
    }
    QDialog::showEvent(event);
}

bool TfrmSetAndroidSDK::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the link label counts; returning true keeps the label from
    // handling it further, and every other event or widget goes on to QDialog's filter.
    if (watched == lblDownloadSDK && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        ShellOpen(kAndroidSdkDownloadUrl);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSetAndroidSDK::ShowPathPicture(int index) {
    // FpathPicture records the shown index for pathPicture(); the index must be 0 or 1, the two
    // entries of ilOkNot.
    FpathPicture = index;
    imgPathOK->setPixmap(ilOkNot.at(index));
}

void TfrmSetAndroidSDK::edtAsPathChange(const QString& text) {
    ShowPathPicture(IsValidSdkPath(text) ? 0 : 1);
}

void TfrmSetAndroidSDK::btnBroswerClick() {
    // The first browse starts at the typed path; later ones start at the last folder picked, even
    // in another instance of the dialog in this run, since previousFolderPick lives at file level.
    const QString start = previousFolderPick.isEmpty() ? edtAsPath->text() : previousFolderPick;
    const QString folder =
        Dialogs().PickFolder(nullptr, QStringLiteral("Choose the Android SDK folder"), start);
    // An empty result leaves the field and the remembered folder as they were.
    if (folder.isEmpty())
        return;
    previousFolderPick = folder;
    // Setting the text fires textChanged, so the badge updates without a direct call.
    edtAsPath->setText(IncludeBackslash(folder));
}

void TfrmSetAndroidSDK::btnOKClick() {
    // The path is saved even when the badge shows not valid.
    User().SetandroidSdk(IncludeBackslash(edtAsPath->text()));
    accept();
}
