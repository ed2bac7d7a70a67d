// The design as a document in the main window: Undo and Redo with the undo history, the window
// title with its modified mark, File > New project and File > Recent projects, and showing what
// an undo or a redo changed.

#include "core/gui/uDialogs.h"
#include "core/uAppGlobals.h"
#include "core/uFolders.h"
#include "core/uRecentProjects.h"
#include "document/uDesignDocument.h"
#include "editor/uDesignCanvas.h"
#include "editor/uMain.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUndoView>

namespace {

// The settings tab that shows a part of an object.
int TabOf(int part) {
    // The part number indexes this table directly, so it must lie between 0 and 5. Part 3, for
    // example, gives sp_Move, and part 0 gives sp_Basic.
    const int tabs[] = {sp_Basic, sp_Animation, sp_Rotate, sp_Move, sp_Resize, sp_Fade};
    return tabs[part];
}

// Through setDefaultAction the icon-only button takes its icon, enabled state and tooltip from the
// action and triggers it when clicked.
QToolButton* HistoryButton(QToolBar* bar, QAction* action) {
    auto* button = new QToolButton(bar);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setFixedSize(40, 40);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

} // namespace

void TfrmMain::CreateEditHistory() {
    QUndoStack* history = FDocument->undoStack();
    // An action made by the undo stack enables itself only while there is a step to undo, and it
    // adds the next command's text to its label.
    actUndo = history->createUndoAction(this, QStringLiteral("Undo"));
    actUndo->setObjectName(QStringLiteral("actUndo"));
    actUndo->setShortcut(QKeySequence::Undo);
    actUndo->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    actRedo = history->createRedoAction(this, QStringLiteral("Redo"));
    actRedo->setObjectName(QStringLiteral("actRedo"));
    actRedo->setShortcut(QKeySequence::Redo);
    actRedo->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));

    dckHistory = new QDockWidget(QStringLiteral("Undo history"), this);
    dckHistory->setObjectName(QStringLiteral("dckHistory"));
    dckHistory->setWidget(new QUndoView(history, dckHistory));
    addDockWidget(Qt::RightDockWidgetArea, dckHistory);
    // The dock starts hidden. Its toggle view action shows and hides it and keeps its check mark
    // in step.
    dckHistory->hide();
    actShowHistory = dckHistory->toggleViewAction();
    actShowHistory->setObjectName(QStringLiteral("actShowHistory"));

    // On an empty menu, value(0) gives a null pointer, so the three actions are appended.
    // Otherwise they and a separator go before the old first item.
    QAction* first = miEdit->actions().value(0);
    miEdit->insertActions(first, {actUndo, actRedo, actShowHistory});
    miEdit->insertSeparator(first);
    tlbCommands->addSeparator();
    tlbCommands->addWidget(HistoryButton(tlbCommands, actUndo));
    tlbCommands->addWidget(HistoryButton(tlbCommands, actRedo));

    actNewProject = new QAction(QStringLiteral("New project"), this);
    actNewProject->setObjectName(QStringLiteral("actNewProject"));
    miFile->insertAction(miFile->actions().value(0), actNewProject);
    connect(actNewProject, &QAction::triggered, this, &TfrmMain::NewProject);
    miRecent = new QMenu(QStringLiteral("Recent projects"), miFile);
    miRecent->setObjectName(QStringLiteral("miRecent"));
    const QList<QAction*> fileActions = miFile->actions();
    // If actLoadProject is missing, indexOf gives -1 and the submenu goes before the first item.
    // If it is the last item, value gives null and the submenu is appended.
    const qsizetype load = fileActions.indexOf(actLoadProject);
    miFile->insertMenu(fileActions.value(load + 1), miRecent);
    // This must follow the creation of miRecent, because UpdateRecentMenu does nothing while
    // miRecent is null.
    UpdateRecentMenu();

    // Undoing back to the saved state clears the flag, so the title's mark and the command states
    // follow both directions.
    connect(FDocument, &TDesignDocument::ModifiedChanged, this, [this] {
        UpdateTitle();
        RefreshCommandStates();
    });
    connect(FDocument, &TDesignDocument::ChangeShown, this, &TfrmMain::ShowChange);
    UpdateTitle();
}

bool TfrmMain::isModified() const {
    return FDocument->isModified();
}

void TfrmMain::UpdateTitle() {
    // Qt shows "[*]" as an asterisk only while windowModified is true, and otherwise hides it.
    setWindowTitle(ProjectDisplayName() + QStringLiteral("[*] - ") + kApplicationTitle);
    setWindowModified(FDocument->isModified());
}

void TfrmMain::SetProjectPath(const QString& path) {
    fProjectPath = path;
    // Paths are compared in absolute form, so a relative spelling of the demo project is also kept
    // out of the recent list. An empty path, as for a new project, is never remembered.
    if (!path.isEmpty() &&
        QFileInfo(path).absoluteFilePath() != QFileInfo(demoProjectPath()).absoluteFilePath())
        RememberRecent(QFileInfo(path).absoluteFilePath());
    UpdateTitle();
}

// The objects that an undo or redo touched become the selection. The tab switches only for a
// single object, whose effect tabs are the ones loaded.
void TfrmMain::ShowChange(const QList<const TObjectData*>& objects, int part) {
    ievMain->SetSelection(objects);
    LoadObjectPanels();
    if (objects.size() == 1)
        FPanels.pgcSetting->setCurrentIndex(TabOf(part));
    RefreshCommandStates();
}

bool TfrmMain::NewProject() {
    // If the user cancels the question about saving, it returns false and leaves the design as it
    // is.
    if (!AskSaveChanges(72))
        return false;
    TWallpaperInfo empty;
    FDocument->Reset(empty, NewAppIdentity());
    SetProjectPath(QString());
    RefreshCommandStates();
    return true;
}

bool TfrmMain::OpenRecentProject(const QString& path) {
    if (!AskSaveChanges(72))
        return false;
    return OpenProjectFile(path);
}

void TfrmMain::RememberRecent(const QString& path) {
    QDir().mkpath(userDataPath());
    // The list is read again from the file each time, and WithRecentProject puts path into it
    // before the list is saved. The folder is created first so that the save has somewhere to
    // write.
    SaveRecentProjects(RecentProjectsFile(),
                       WithRecentProject(LoadRecentProjects(RecentProjectsFile()), path));
    UpdateRecentMenu();
}

void TfrmMain::UpdateRecentMenu() {
    if (!miRecent)
        return;
    // The menu is rebuilt from the file. Each lambda holds its own copy of path, so every item
    // opens the project it shows.
    miRecent->clear();
    const QStringList recent = LoadRecentProjects(RecentProjectsFile());
    for (const QString& path : recent)
        connect(miRecent->addAction(path), &QAction::triggered, this,
                [this, path] { OpenRecentProject(path); });
    miRecent->setEnabled(!recent.isEmpty());
}

void TfrmMain::ShowReadProblems(const QStringList& problems) {
    if (problems.isEmpty())
        return;
    // Each problem goes on its own line of a single dialog. An empty list shows nothing.
    Dialogs().Information(this, QStringLiteral("Some parts of the project could not be read:\n\n") +
                                    problems.join(QLatin1Char('\n')));
}
