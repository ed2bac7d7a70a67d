// The window's commands: every action with its caption, hint and shortcut, the main menu and the
// top command bar.

#include "editor/uMain.h"
#include "editor/uMainGlyphs.h"

#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// One row describes one command. The action field is a pointer to the TfrmMain member that
// receives the created QAction, which lets a single loop fill all thirty-three command fields.
// Those fields are plain pointers with no initialiser, so a command gets its value only from a row
// here. An empty shortcut string gives an empty key sequence, meaning no shortcut.
struct TActionRow {
    QAction* TfrmMain::*action;
    const char* name;
    const char* caption;
    const char* hint;
    const char* shortcut;
    TGlyph glyph;
};

// Captions and hints are the English defaults; the language file replaces them at show.
const TActionRow kActions[] = {
    {&TfrmMain::actSetBackground, "actSetBackground", "Set background", "Set background", "",
     gl_Background},
    {&TfrmMain::actAddObject, "actAddObject", "Add object", "Add an object to background", "Ins",
     gl_AddObject},
    {&TfrmMain::actSaveProject, "actSaveProject", "Save project", "Save project as config file",
     "Ctrl+S", gl_Save},
    {&TfrmMain::actLoadProject, "actLoadProject", "Load project", "Load project from config file",
     "Ctrl+O", gl_Open},
    {&TfrmMain::actHelp, "actHelp", "Help", "Help", "F1", gl_Help},
    {&TfrmMain::actAbout, "actAbout", "About", "", "", gl_None},
    {&TfrmMain::actContact, "actContact", "Contact", "", "", gl_None},
    {&TfrmMain::actBuild, "actBuild", "Build", "Build as live wallpaper", "Ctrl+B", gl_Build},
    {&TfrmMain::actFitWidth, "actFitWidth", "Fit width", "", "", gl_FitWidth},
    {&TfrmMain::actFitHeight, "actFitHeight", "Fit height", "", "", gl_FitHeight},
    {&TfrmMain::actReduction, "actReduction", "Reduction", "", "Ctrl+0", gl_ActualSize},
    {&TfrmMain::actZoomout, "actZoomout", "Zoom out", "", "Ctrl+-", gl_ZoomOut},
    {&TfrmMain::actZoomin, "actZoomin", "Zoom in", "", "Ctrl++", gl_ZoomIn},
    {&TfrmMain::actExportProject, "actExportProject", "Export project",
     "Export project and resource files as a package", "", gl_None},
    {&TfrmMain::actImportProject, "actImportProject", "Import project",
     "Import project and resource files from package", "", gl_None},
    {&TfrmMain::actAddFrame, "actAddFrame", "Add frame", "Add frame", "", gl_AddFrame},
    {&TfrmMain::actDeleteFrame, "actDeleteFrame", "Delete frame", "Delete frame", "",
     gl_DeleteFrame},
    {&TfrmMain::actMoveFrameFirst, "actMoveFrameFirst", "Move first", "Move first", "",
     gl_MoveFirst},
    {&TfrmMain::actMoveupFrame, "actMoveupFrame", "Move up", "Move up", "", gl_MoveUp},
    {&TfrmMain::actMovedownFrame, "actMovedownFrame", "Move down", "Move down", "", gl_MoveDown},
    {&TfrmMain::actMoveFrameLast, "actMoveFrameLast", "Move last", "Move last", "", gl_MoveLast},
    {&TfrmMain::actExit, "actExit", "Exit", "", "Ctrl+Q", gl_None},
    {&TfrmMain::actDeleteObject, "actDeleteObject", "Delete objects", "", "", gl_Delete},
    {&TfrmMain::actSetAndroidSDK, "actSetAndroidSDK", "Set android SDK path", "", "", gl_None},
    {&TfrmMain::actScreenshot, "actScreenshot", "Screenshot", "", "", gl_Screenshot},
    {&TfrmMain::actSelectBasicImage, "actSelectBasicImage", "Select basic image", "", "", gl_None},
    {&TfrmMain::actSelectGifImage, "actSelectGifImage", "Select gif file", "", "", gl_None},
    {&TfrmMain::actRefreshPreview, "actRefreshPreview", "", "Refresh preview", "F5", gl_Refresh},
    {&TfrmMain::actFitPreview, "actFitPreview", "Fit to window",
     "Fit the preview to the window (otherwise it plays at 100 %)", "", gl_FitHeight},
    {&TfrmMain::actManageSDK, "actManageSDK", "Manage android SDK", "", "", gl_None},
    {&TfrmMain::actManageAVD, "actManageAVD", "actManageAVD", "", "", gl_None},
    {&TfrmMain::actBringToFront, "actBringToFront", "Bring to front",
     "Bring selected object to front", "", gl_BringToFront},
    {&TfrmMain::actSendToBack, "actSendToBack", "Send to back", "Send selected object to back", "",
     gl_SendToBack},
};

// A null entry in the list stands for a separator. Example: {a, nullptr, b} gives a, then a
// separator, then b.
void addMenuActions(QMenu* menu, const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        if (action)
            menu->addAction(action);
        else
            menu->addSeparator();
    }
}

// The object name is set next to the visible title, so the menu can still be identified by name
// when its title text changes.
QMenu* addMenu(QMenuBar* bar, const char* name, const QString& title) {
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

// Each action is created with the window as its parent. The tooltip falls back to the caption when
// the hint is empty, while the status tip keeps the hint as it is. Example: actAbout has no hint,
// so its tooltip is "About" and its status tip is empty. actRefreshPreview has no caption, so its
// tooltip is "Refresh preview" and its text stays empty.
void TfrmMain::CreateActions() {
    for (const TActionRow& row : kActions) {
        auto* action = new QAction(QString::fromUtf8(row.caption), this);
        action->setObjectName(QLatin1String(row.name));
        // A caption-less action still needs a tooltip for its button; the hint serves both.
        const QString hint = QString::fromUtf8(row.hint);
        action->setToolTip(hint.isEmpty() ? action->text() : hint);
        action->setStatusTip(hint);
        action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        // gl_None rows get no icon at all instead of a blank drawn one.
        if (row.glyph != gl_None)
            action->setIcon(Glyph(row.glyph));
        // Stores the action in the member that the row names.
        this->*row.action = action;
    }
    // These two commands get rows and objects like the others but start hidden.
    actManageSDK->setVisible(false);
    actManageAVD->setVisible(false);
}

// Null entries in each list become separators.
void TfrmMain::CreateMenus() {
    QMenuBar* bar = menuBar();
    miFile = addMenu(bar, "miFile", QStringLiteral("File"));
    addMenuActions(miFile, {actSetBackground, nullptr, actSaveProject, actLoadProject, nullptr,
                            actImportProject, actExportProject, nullptr, actExit});
    miEdit = addMenu(bar, "miEdit", QStringLiteral("Edit"));
    addMenuActions(miEdit, {actAddObject, nullptr, actBringToFront, actSendToBack, nullptr,
                            actDeleteObject, nullptr, actSelectBasicImage, actSelectGifImage,
                            nullptr, actAddFrame, actDeleteFrame, nullptr, actMoveFrameFirst,
                            actMoveupFrame, actMovedownFrame, actMoveFrameLast});
    miTool = addMenu(bar, "miTool", QStringLiteral("Tool"));
    // The Tool menu's entries are plain actions created by text here, not the actManageSDK and
    // actManageAVD commands.
    miTool->addAction(QStringLiteral("Manage android SDK"))
        ->setObjectName(QStringLiteral("miManageSDK"));
    miTool->addAction(QStringLiteral("Manage android virtual device"))
        ->setObjectName(QStringLiteral("miManageAVD"));
    miRunAppIn = miTool->addMenu(QStringLiteral("Install application package file to"));
    miRunAppIn->setObjectName(QStringLiteral("miRunAppIn"));
    // Hiding the Tool menu's own action removes it, together with its submenu, from the menu bar.
    miTool->menuAction()->setVisible(false);
    miBuild = addMenu(bar, "miBuild", QStringLiteral("Build"));
    addMenuActions(miBuild, {actBuild, actSetAndroidSDK});
    miHelp = addMenu(bar, "miHelp", QStringLiteral("Help"));
    addMenuActions(miHelp, {actHelp, actAbout, actContact});
}

// Builds a fixed bar at the top of the window from a table of buttons. Each button is 40 units
// tall with a width taken from the table: the buttons that show text are wider (130 for Set
// background), and the icon-only ones are 40.
void TfrmMain::CreateCommandBar() {
    tlbCommands = new QToolBar(this);
    tlbCommands->setObjectName(QStringLiteral("tlbCommands"));
    // A bar that cannot be moved or floated, with its right-click menu blocked, stays in the top
    // area where addToolBar puts it.
    tlbCommands->setMovable(false);
    tlbCommands->setFloatable(false);
    tlbCommands->setFixedHeight(50);
    tlbCommands->setIconSize(QSize(24, 24));
    tlbCommands->setContextMenuPolicy(Qt::PreventContextMenu);
    const struct {
        QAction* action;
        int width;
        bool withText;
        bool separatorBefore;
    } buttons[] = {
        {actSetBackground, 130, true, false}, {actLoadProject, 40, false, true},
        {actSaveProject, 40, false, false},   {actScreenshot, 115, true, true},
        {actBuild, 80, true, true},           {actHelp, 40, false, true},
    };
    for (const auto& entry : buttons) {
        if (entry.separatorBefore)
            tlbCommands->addSeparator();
        auto* button = new QToolButton(tlbCommands);
        // With the action as its default action, the button follows that action's text, icon,
        // tooltip, enabled state and visibility, and clicking the button triggers the action.
        button->setDefaultAction(entry.action);
        button->setAutoRaise(true);
        button->setFixedSize(entry.width, 40);
        button->setToolButtonStyle(entry.withText ? Qt::ToolButtonTextBesideIcon
                                                  : Qt::ToolButtonIconOnly);
        tlbCommands->addWidget(button);
    }
    addToolBar(Qt::TopToolBarArea, tlbCommands);
}
