/*
 * The main editor window. The constructor creates the design document, the actions, menus, layout
 * and panels, then wires the commands, installs the drop handler, adds device commands when an ADB
 * tool exists and checks the Java runtime. Canvas commands go to ievMain; project, help and build
 * commands go to the window's own slots. The preview page runs a TWallpaperPreview built from a
 * canvas snapshot. It is recreated on each change of page, and it is stopped on close and in the
 * destructor. Closing asks to save changes first, then saves the user configuration.
 */
#include "editor/uMain.h"

#include "core/AppUtils.h"
#include "core/gui/uDialogs.h"
#include "core/uAppGlobals.h"
#include "core/uFolders.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "device/gui/uDeviceMenu.h"
#include "device/uADB.h"
#include "document/uDesignDocument.h"
#include "editor/uDesignCanvas.h"
#include "editor/uDropHandler.h"
#include "editor/uMainGlyphs.h"
#include "preview/gui/uPreviewView.h"
#include "preview/uWallpaperPreview.h"
#include "publish/gui/uFrmPublish.h"
#include "publish/uFindJre.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString kContactPage = QStringLiteral("https://quorl.example.com/lumivane/contact");

// A path from the message table that names a document beside the program, or a web address.
QString ProgramDocument(const QString& name) {
    // Web addresses and absolute paths are returned unchanged; any other name is appended to
    // ProgramFolder().
    if (name.contains(QLatin1String("://")) || QFileInfo(name).isAbsolute())
        return name;
    return ProgramFolder() + name;
}

} // namespace

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setProperty(kUnitNameProperty, QStringLiteral("uMain"));
    setWindowTitle(QStringLiteral("Lumivane"));
    setWindowIcon(Glyph(gl_Background));
    // The document exists and holds an empty wallpaper and a fresh identity before the actions,
    // panels and connections are built.
    FDocument = new TDesignDocument(this);
    TWallpaperInfo empty;
    FDocument->Reset(empty, NewAppIdentity());
    CreateActions();
    CreateMenus();
    CreateCommandBar();
    BuildLayout();
    CreateEditHistory();
    BuildFloatingPanels();
    ConnectCommands();
    ConnectCanvas();
    ConnectPositionFields();
    ConnectObjectPanels();
    // Parented to the window, so no pointer is kept. It must come after the layout and panels,
    // because its constructor reads the canvas and frames-list viewports.
    new TDropHandler(this);
    // A window made without the process's device installer (as in tests) has no device commands.
    if (HasAdbTool()) {
        FDeviceMenu = new TDeviceMenu(
            this, AdbTool(),
            {miTool, miRunAppIn, miTool->findChild<QAction*>(QStringLiteral("miManageSDK")),
             miTool->findChild<QAction*>(QStringLiteral("miManageAVD")), actSetAndroidSDK,
             actManageSDK, actManageAVD, pnlInstallApk, mmoInstallMessage});
    }

    // An unusable runtime shows a message, opens the named document and schedules a quit. The zero
    // timer makes the quit happen once the event loop runs, after the constructor finishes.
    const QString verdict = CheckJavaRuntime();
    if (JavaRuntimeUnusable(verdict)) {
        Dialogs().Information(this, Msg(59));
        ShellOpen(ProgramDocument(Msg(60)));
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    QDir().mkpath(userDataPath());
    ievMain->ResetDesignMode();
    resize(1264, 758 + 50);
}

TfrmMain::~TfrmMain() {
    // The preview is stopped before the window's children go away.
    StopPreview();
}

void TfrmMain::ConnectCommands() {
    connect(actSetBackground, &QAction::triggered, ievMain, &TDesignCanvas::SetBackgroundCommand);
    connect(actAddObject, &QAction::triggered, ievMain, &TDesignCanvas::AddObjectCommand);
    connect(actDeleteObject, &QAction::triggered, ievMain, &TDesignCanvas::DeleteObjectsCommand);
    connect(actBringToFront, &QAction::triggered, ievMain, &TDesignCanvas::BringToFront);
    connect(actSendToBack, &QAction::triggered, ievMain, &TDesignCanvas::SendToBack);
    connect(actScreenshot, &QAction::triggered, ievMain, &TDesignCanvas::ScreenshotCommand);
    connect(actFitWidth, &QAction::triggered, ievMain, &TDesignCanvas::FitWidth);
    connect(actFitHeight, &QAction::triggered, ievMain, &TDesignCanvas::FitHeight);
    connect(actReduction, &QAction::triggered, ievMain, &TDesignCanvas::Reduction);
    connect(actZoomin, &QAction::triggered, ievMain, &TDesignCanvas::ZoomIn);
    connect(actZoomout, &QAction::triggered, ievMain, &TDesignCanvas::ZoomOut);

    connect(actSaveProject, &QAction::triggered, this, &TfrmMain::SaveProject);
    connect(actLoadProject, &QAction::triggered, this, &TfrmMain::LoadProject);
    connect(actExportProject, &QAction::triggered, this, &TfrmMain::ExportProject);
    connect(actImportProject, &QAction::triggered, this, &TfrmMain::ImportProject);
    connect(actRefreshPreview, &QAction::triggered, this, &TfrmMain::RefreshPreview);
    connect(actHelp, &QAction::triggered, this, &TfrmMain::Help);
    connect(actContact, &QAction::triggered, this, &TfrmMain::Contact);
    connect(actAbout, &QAction::triggered, this, &TfrmMain::About);
    connect(actBuild, &QAction::triggered, this, &TfrmMain::BuildApplication);
    connect(actExit, &QAction::triggered, this, &QWidget::close);
    connect(pgcDesign, &QTabWidget::currentChanged, this, &TfrmMain::DesignPageChanged);
    connect(iePreview, &TPreviewView::pictureReleased, this, &TfrmMain::PreviewReleased);
    connect(btnCloseInstall, &QToolButton::clicked, pnlInstallApk, &QWidget::hide);
}

void TfrmMain::ConnectCanvas() {
    connect(ievMain, &TDesignCanvas::CommandStatesChanged, this, &TfrmMain::RefreshCommandStates);
    // The canvas's Delete key acts only while the delete command is enabled.
    connect(ievMain, &TDesignCanvas::DeleteKeyPressed, this, [this] {
        if (actDeleteObject->isEnabled())
            actDeleteObject->trigger();
    });
    connect(ievMain, &TDesignCanvas::ObjectDoubleClicked, actSelectBasicImage, &QAction::trigger);
    // The two buttons act as a pair: the add-object button is checked only in put-image mode.
    connect(ievMain, &TDesignCanvas::MouseModeChanged, this, [this](TMouseMode mode) {
        btnDefault->setChecked(mode != mm_PutImage);
        btnAddObject->setChecked(mode == mm_PutImage);
    });
    connect(ievMain, &TDesignCanvas::ZoomLabelChanged, lblZoom, &QLabel::setText);
    connect(ievMain, &TDesignCanvas::MoveTabRequested, this,
            [this] { FPanels.pgcSetting->setCurrentIndex(sp_Move); });
    connect(ievMain, &TDesignCanvas::TargetPickingEnded, this,
            [this] { FPanels.btnSelectTarget->setChecked(false); });
    connect(FPanels.btnSelectTarget, &QToolButton::clicked, ievMain,
            &TDesignCanvas::SetTargetPicking);
    connect(btnDefault, &QToolButton::clicked, this, [this] { ievMain->SetMouseMode(mm_Select); });
}

const TAppIdentity& TfrmMain::appIdentity() const {
    return FDocument->appIdentity();
}

TAppIdentity TfrmMain::NewAppIdentity() {
    // A new design's identity, with a package name from NewPackageName and the first version
    // values.
    return {QStringLiteral("New live wallpaper"), NewPackageName(), 1, QStringLiteral("1.0")};
}

void TfrmMain::BuildApplication() {
    // ExecuteBuild gets a copy of the identity, and the possibly changed copy is written back to
    // the document afterwards.
    TAppIdentity identity = appIdentity();
    ExecuteBuild(this, ievMain->TakeDesignSnapshot(), identity);
    FDocument->SetAppIdentity(identity);
    RefreshCommandStates();
}

// ---- window events ------------------------------------------------------------------------

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The one-time setup (translation, configuration, starting pages and panel placement) runs
    // only on the first show.
    if (!FShownOnce) {
        FShownOnce = true;
        FirstShow();
    }
}

void TfrmMain::FirstShow() {
    TranslateWindow(this);
    iePreview->setDragMode(QGraphicsView::ScrollHandDrag);
    // The package prefix is set and the configuration saved on every launch.
    User().SetPackagePrefix(QStringLiteral("com.quorl.livewallpaper"));
    User().SaveConfigs();
    FPanels.pgcSetting->setCurrentIndex(sp_Basic);
    pgcDesign->setCurrentIndex(dp_Design);
    ievMain->SetMouseMode(mm_Select);
    RefreshCommandStates();
    if (FDeviceMenu)
        FDeviceMenu->UpdateToolMenuVisibility();
    PlaceInstallPanel();
    CenterDemoPanel();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // When AskSaveChanges returns false the close is cancelled and the window stays open.
    if (!AskSaveChanges(74)) {
        event->ignore();
        return;
    }
    // The preview stops before the configuration is saved. A save error is reported, but the
    // window still closes.
    StopPreview();
    QString error;
    if (!User().SaveConfigs(&error))
        Dialogs().Error(this, error);
    event->accept();
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    PlaceInstallPanel();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    // The demo panel is centred again whenever the design panel is resized or moved. The event
    // always goes on to the base class as well.
    if (watched == pnlDesign && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        CenterDemoPanel();
    if (watched == lblOpenDemo2 && event->type() == QEvent::MouseButtonRelease)
        OpenDemo();
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::CenterDemoPanel() {
    // Centred in pnlDesign's coordinates, then mapped into the demo panel's parent. A 800x600
    // design panel and a 200x100 demo panel give (300, 250).
    const QPoint centred((pnlDesign->width() - pnlOpenDemo->width()) / 2,
                         (pnlDesign->height() - pnlOpenDemo->height()) / 2);
    pnlOpenDemo->move(pnlDesign->mapTo(pnlOpenDemo->parentWidget(), centred));
}

void TfrmMain::PlaceInstallPanel() {
    QWidget* main = centralWidget();
    // Sits flush with the bottom of the central widget and is as wide as the command toolbar less
    // 1 px. The close button is kept 5 px from its right edge, and the panel is raised above its
    // siblings.
    const int bottom = main->geometry().bottom() + 1;
    pnlInstallApk->setGeometry(0, bottom - pnlInstallApk->height(), tlbCommands->width() - 1,
                               pnlInstallApk->height());
    btnCloseInstall->move(pnlInstallApk->width() - btnCloseInstall->width() - 5,
                          btnCloseInstall->y());
    pnlInstallApk->raise();
}

void TfrmMain::AppendInstallMessage(const QString& text) {
    AppendInstallText(mmoInstallMessage, text);
}

// ---- Help, Contact, About -------------------------------------------------------------------

void TfrmMain::Help() {
    ShellOpen(ProgramDocument(Msg(61)));
}

void TfrmMain::Contact() {
    ShellOpen(kContactPage);
}

void TfrmMain::About() {
    Dialogs().Information(this, QStringLiteral("Lumivane %1\n\nLive wallpapers for Android, "
                                               "designed on your desktop.")
                                    .arg(VersionText().trimmed()));
}

// ---- the preview page -----------------------------------------------------------------------

bool TfrmMain::designPageShown() const {
    return pgcDesign->currentIndex() == dp_Design;
}

void TfrmMain::ShowDesignPage(TDesignPage page) {
    pgcDesign->setCurrentIndex(page);
}

void TfrmMain::DesignPageChanged(int page) {
    // The preview stops on any change of page and restarts only for the preview page, so leaving
    // that page halts it.
    StopPreview();
    if (page == dp_Preview)
        StartPreview();
    RefreshCommandStates();
}

void TfrmMain::StartPreview() {
    // Built from a snapshot of the design, so edits made afterwards show only after RefreshPreview
    // or a change of page.
    FPreview = std::make_unique<TWallpaperPreview>(ievMain->TakeDesignSnapshot(), *iePreview);
    FPreview->Start();
}

void TfrmMain::StopPreview() {
    // Stop runs before the preview object is destroyed.
    if (FPreview)
        FPreview->Stop();
    FPreview.reset();
}

void TfrmMain::RefreshPreview() {
    // Has no effect while the design page is shown.
    if (designPageShown())
        return;
    StopPreview();
    StartPreview();
}

void TfrmMain::PreviewReleased(const QPoint& point) {
    // A click is forwarded only while a preview exists.
    if (FPreview)
        FPreview->Click(point.x(), point.y());
}
