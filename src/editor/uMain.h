#pragma once

// The main window: command bar and menu, the settings tabs on the left, and on the right the
// design canvas and the preview. Its commands are actions shared by menu items and buttons; one
// routine, RefreshCommandStates, decides after every change which of them are usable.

#include "editor/uDesignCanvas.h"
#include "editor/uObjectPanels.h"
#include "project/uAppIdentity.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QToolBar;
class QToolButton;
class QDockWidget;
class TDesignCanvas;
class TDesignDocument;
class TDeviceMenu;
class TObjectData;
class TPreviewView;
class TWallpaperInfo;
class TWallpaperPreview;

// Page indices of pgcDesign.
enum TDesignPage { dp_Design, dp_Preview };

class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    // Runs the Java check (which may ask the application to quit) and prepares the user data
    // folder; the window is translated and its states set when it is first shown.
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    void RefreshCommandStates();
    // Adds a line at the end of the install message panel's memo.
    void AppendInstallMessage(const QString& text);

    // --- project commands --------------------------------------------------------------------
    bool SaveProject();
    bool SaveProjectAs();
    // File > New project: an empty design, after the unsaved-changes question.
    bool NewProject();
    void LoadProject();
    // Opens a project file given without a dialog (dropped on the window), asking about unsaved
    // changes as Load project does.
    void OpenDroppedProject(const QString& file);
    // Opens a project from File > Recent projects, after the unsaved-changes question.
    bool OpenRecentProject(const QString& path);
    void OpenDemo();
    bool ExportProject();
    bool ImportProject();
    // Writes the settings and a fresh snapshot to path; reports a failure and returns false.
    bool WriteProjectFile(const QString& path);
    // Reads a project and fills the canvas; reports a failure and returns false (the design
    // stays as it was).
    bool OpenProjectFile(const QString& path);
    const QString& projectPath() const { return fProjectPath; }
    // The application name, package name and version of the project.
    const TAppIdentity& appIdentity() const;
    // The Build command: the wizard over a fresh snapshot; what it changes in the identity (its
    // values, the version code raised by a build) is one undoable step of the document.
    void BuildApplication();
    bool isModified() const;
    // What reading a project could not take, shown in one message; nothing for an empty list.
    void ShowReadProblems(const QStringList& problems);
    TDesignDocument* document() const { return FDocument; }

    // --- preview -----------------------------------------------------------------------------
    bool designPageShown() const;
    void ShowDesignPage(TDesignPage page);
    void RefreshPreview();
    TWallpaperPreview* currentPreview() const { return FPreview.get(); }

    TDesignCanvas* canvas() const { return ievMain; }
    const TObjectPanels& panels() const { return FPanels; }

    // --- property panels and frames list -------------------------------------------------------
    // Fills the panels from the first selected object; fires none of the apply routines.
    void LoadObjectPanels();
    void ApplyBasicImage(const QString& file);
    // The selected objects take file as their picture, as Select basic image does once a file is
    // chosen; an unusable picture is reported and changes nothing.
    bool ChooseBasicImage(const QString& file);
    // Appends the pictures (a GIF's frames) to the frames list, as Add frame does once the files
    // are chosen; one unusable picture is reported and none is added.
    void AddFrameFiles(const QStringList& files);
    void ApplyGifFile(const QString& file);
    // Writes the frames list into the selected object's animation as one undoable step named
    // text; the first frame becomes its picture.
    void StoreFrameList(const QString& text = QStringLiteral("Change frames"));

    // Commands (names as in the language file).
    QAction *actSetBackground, *actAddObject, *actSaveProject, *actLoadProject, *actHelp, *actAbout,
        *actContact, *actBuild, *actFitWidth, *actFitHeight, *actReduction, *actZoomout, *actZoomin,
        *actExportProject, *actImportProject, *actAddFrame, *actDeleteFrame, *actMoveFrameFirst,
        *actMoveupFrame, *actMovedownFrame, *actMoveFrameLast, *actExit, *actDeleteObject,
        *actSetAndroidSDK, *actScreenshot, *actSelectBasicImage, *actSelectGifImage,
        *actRefreshPreview, *actFitPreview, *actManageSDK, *actManageAVD, *actBringToFront,
        *actSendToBack;
    // Made by the undo history: their texts name the step ("Undo Move").
    QAction* actUndo = nullptr;
    QAction* actRedo = nullptr;
    QAction* actNewProject = nullptr;
    QAction* actShowHistory = nullptr;

    QMenu *miFile, *miEdit, *miTool, *miBuild, *miHelp, *miRunAppIn;
    QMenu* miRecent = nullptr;
    QDockWidget* dckHistory = nullptr;
    QToolBar* tlbCommands = nullptr;
    QTabWidget* pgcDesign = nullptr;
    QWidget* tsDesign = nullptr;
    QWidget* tsPreview = nullptr;
    QWidget* pnlDesign = nullptr; // the design page's canvas area; the demo panel floats over it
    TDesignCanvas* ievMain = nullptr;
    TPreviewView* iePreview = nullptr;
    QToolButton* btnDefault = nullptr;
    QToolButton* btnAddObject = nullptr;
    QLabel* lblZoom = nullptr;
    QWidget* pnlOpenDemo = nullptr;
    QLabel* lblOpenDemo2 = nullptr;
    QWidget* pnlInstallApk = nullptr;
    QToolButton* btnCloseInstall = nullptr;
    QPlainTextEdit* mmoInstallMessage = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateCommandBar();
    void BuildLayout();
    QWidget* BuildDesignPage();
    QWidget* BuildPreviewPage();
    void BuildFloatingPanels();
    void BindButton(QToolButton* button, QAction* action);
    void ConnectCanvas();
    void ConnectCommands();
    void ConnectPositionFields();
    void ApplyPositionField(TPositionField field);
    void ClearPointFieldMarks();
    void ConnectObjectPanels();
    void ConnectBasicTab();
    void ConnectEffectTabs();
    void ConnectFramesList();

    const TObjectData* FirstSelected() const;
    // After an undo or redo: select what it changed and show it in the panels.
    void ShowChange(const QList<const TObjectData*>& objects, int part);
    void UpdateTitle();
    void UpdateRecentMenu();
    void RememberRecent(const QString& path);
    void CreateEditHistory();
    // With nothing selected: the panels show no object's values and no frames.
    void ClearObjectPanels();
    void LoadBasicTab(const TObjectData& data);
    void LoadEffectTabs(const TObjectData& data);
    void LoadFramesList(const TAnimationEffect& animation);
    void ApplyAppearType(QRadioButton* button);
    void ApplyAppearTime();
    void ApplyMaintainPosition();
    void ApplyDisappearOnEnd();
    void ApplyTransparency();
    void ApplyAnimationPanel();
    void ApplyRotatePanel();
    void ApplyMovePanel();
    void ApplyResizePanel();
    void ApplyFadePanel();
    void SelectBasicImage();
    void SelectGifImage();
    void AddFrame();
    // The closing steps of a frames command: the refresh (moves only), StoreFrameList.
    void FinishFrameCommand(bool refresh, const QString& text);

    void FirstShow();
    void CenterDemoPanel();
    void PlaceInstallPanel();
    void ApplyEffectControlRules();
    void SetFrameCommandsVisible(bool visible);
    void SetTabVisible(int page, bool visible);

    void Help();
    void Contact();
    void About();
    void DesignPageChanged(int page);
    void PreviewReleased(const QPoint& point);
    void StopPreview();
    void StartPreview();

    // The unsaved-changes question (messageIndex 72 or 74): false when the user cancelled.
    bool AskSaveChanges(int messageIndex);
    QString ProjectDisplayName() const;
    bool PopulateFrom(std::unique_ptr<TWallpaperInfo> wallpaper, const TAppIdentity& identity,
                      const QStringList& problems);
    // A new project's application: a default name and version, a package name of its own.
    static TAppIdentity NewAppIdentity();
    void SetProjectPath(const QString& path);

    TDesignDocument* FDocument = nullptr; // owned as a child of the window
    TObjectPanels FPanels;
    QString fProjectPath;
    std::unique_ptr<TWallpaperPreview> FPreview;
    bool FShownOnce = false;
    TDeviceMenu* FDeviceMenu = nullptr; // owned as a child of the window
};
