// Project commands of the main window: save, open, the demo, export and import of archives, and
// the unsaved-changes question.

#include "core/AppUtils.h"
#include "core/gui/uDialogs.h"
#include "core/uAppGlobals.h"
#include "core/uFolders.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "document/uDesignDocument.h"
#include "editor/uDesignCanvas.h"
#include "editor/uMain.h"
#include "model/uWallpaperInfo.h"
#include "project/uProjectArchive.h"
#include "project/uProjectExport.h"
#include "project/uProjectFile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

const QString kProjectFilter = QStringLiteral("XML Documents (*.xml)");
const QString kArchiveFilter = QStringLiteral("Android live wallpaper files (*.alp)");
const QString kNewProjectName = QStringLiteral("New live wallpaper");

// Paths are compared after being made absolute and having "." and ".." parts removed, so
// "a/../demo.xml" and "demo.xml" match when both are relative to the same working folder. Symbolic
// links are not followed. An empty path matches nothing, so a project that has never been saved is
// never taken for the demo.
bool SameFile(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() &&
           QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
               QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// The demo is never written over: SaveProject sends a demo path to SaveProjectAs, SaveProjectAs
// rejects the demo as a target, and ExportProject refuses it.
bool IsDemoFile(const QString& path) {
    return SameFile(path, demoProjectPath());
}

// An empty file name gives an empty folder, not a folder worked out from an empty path.
QString FolderOf(const QString& file) {
    return file.isEmpty() ? QString() : IncludeBackslash(QFileInfo(file).absolutePath());
}

// This is the starting folder for the project dialogs when no earlier choice is remembered, or
// when the remembered one is the demo.
QString ProjectsFolder() {
    return userDataPath() + kProjectsFolder;
}

// Progress of a long archive operation: appears when the work takes a moment, keeps the window
// responsive, and lets the user cancel.
class TArchiveProgressDialog {
public:
    // The range runs from 0 to kSteps, so any work shows as a fraction of 1000 whatever its units.
    // The dialog appears only after 500 ms. With autoClose off it does not hide when it reaches
    // the maximum; it goes away when this object is destroyed at the end of the caller's scope.
    TArchiveProgressDialog(QWidget* parent, const QString& label)
        : FDialog(label, QStringLiteral("Cancel"), 0, kSteps, parent) {
        FDialog.setWindowTitle(kApplicationTitle);
        FDialog.setWindowModality(Qt::WindowModal);
        FDialog.setMinimumDuration(500);
        FDialog.setAutoClose(false);
        FDialog.setValue(0);
    }
    // The counts are scaled to 0..1000 in 64-bit arithmetic: 3 done of 4 gives 3*1000/4 = 750. A
    // total of 0 shows 0. The lambda returns false once Cancel has been pressed. It captures this,
    // so it must not be called after the dialog object is gone.
    TArchiveProgress callback() {
        return [this](qint64 done, qint64 total) {
            FDialog.setValue(total > 0 ? int(done * kSteps / total) : 0);
            return !FDialog.wasCanceled();
        };
    }

private:
    static constexpr int kSteps = 1000;
    QProgressDialog FDialog;
};

} // namespace

// The title shown in questions is the file name without its folder, or kNewProjectName when the
// path is blank or only spaces.
QString TfrmMain::ProjectDisplayName() const {
    return fProjectPath.trimmed().isEmpty() ? kNewProjectName : QFileInfo(fProjectPath).fileName();
}

// Returns true when the caller may go on and replace the design: nothing changed, the user chose
// No, or the user chose Yes and the save succeeded. Cancel, or closing the question, gives false.
// messageIndex picks the text, which is filled in with the display name.
bool TfrmMain::AskSaveChanges(int messageIndex) {
    if (!isModified())
        return true;
    const auto answer =
        Dialogs().Question(this, FormatMsg(messageIndex, ProjectDisplayName()),
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // A save that fails or is cancelled keeps everything as it is.
    if (answer == QMessageBox::Yes)
        return SaveProject();
    return answer == QMessageBox::No;
}

// The design is taken from ievMain before writing. Only EAppError is caught, shown and turned into
// false. The document is not marked saved here; SaveProject does that.
bool TfrmMain::WriteProjectFile(const QString& path) {
    const std::unique_ptr<TWallpaperInfo> snapshot = ievMain->TakeDesignSnapshot();
    try {
        ::WriteProjectFile(path, User(), appIdentity(), *snapshot);
    } catch (const EAppError& error) {
        Dialogs().Error(this, error.message());
        return false;
    }
    return true;
}

// Returns false after an error or a cancel without changing the project path. The path is set
// before PopulateFrom, so the document already names the new file when it resets.
bool TfrmMain::OpenProjectFile(const QString& path) {
    std::unique_ptr<TWallpaperInfo> wallpaper;
    // Frames extracted again while the project is read show progress and can cancel the opening.
    TArchiveProgressDialog progress(this, QStringLiteral("Extracting the frames of GIF pictures"));
    TLoadReport report;
    // The reader reports a name and counts; the name is dropped and the counts go to the dialog.
    // report is declared after progress, so it is destroyed first.
    report.progress = [step = progress.callback()](const QString&, int done, int total) {
        return step(done, total);
    };
    // Values the file does not name stay as they are.
    TAppIdentity identity = appIdentity();
    try {
        wallpaper = ::ReadProjectFile(path, User(), identity, &report);
    } catch (const EAppError& error) {
        Dialogs().Error(this, error.message());
        return false;
    }
    if (!wallpaper)
        return false; // cancelled: the design stays as it was
    // The reader keeps what it could read; what it had to leave out is listed here.
    SetProjectPath(path);
    return PopulateFrom(std::move(wallpaper), identity, report.problems);
}

// A null design returns false and leaves the document, command states and messages untouched.
bool TfrmMain::PopulateFrom(std::unique_ptr<TWallpaperInfo> wallpaper, const TAppIdentity& identity,
                            const QStringList& problems) {
    if (!wallpaper)
        return false;
    // A design read with losses differs from its file: saving it is a change to keep.
    FDocument->Reset(*wallpaper, identity, !problems.isEmpty());
    RefreshCommandStates();
    ShowReadProblems(problems);
    return true;
}

// An unsaved or demo project is saved through SaveProjectAs, which asks for a name. The document
// is marked saved and export enabled only when the write succeeded.
bool TfrmMain::SaveProject() {
    const bool saved = !fProjectPath.isEmpty() && !IsDemoFile(fProjectPath)
                           ? WriteProjectFile(fProjectPath)
                           : SaveProjectAs();
    if (saved) {
        FDocument->MarkSaved();
        actExportProject->setEnabled(true);
        RefreshCommandStates();
    }
    return saved;
}

bool TfrmMain::SaveProjectAs() {
    const QString last = User().saveProjectFile();
    TFileRequest request;
    request.title = actSaveProject->text();
    // The last saved folder is used unless there is none or it held the demo. The folder is
    // created so the dialog can open there.
    request.folder = !last.isEmpty() && !IsDemoFile(last) ? FolderOf(last) : ProjectsFolder();
    QDir().mkpath(request.folder);
    request.fileName =
        FileNameWithoutExt(fProjectPath.isEmpty() ? appIdentity().applicationName : fProjectPath);
    request.filter = kProjectFilter;
    request.defaultSuffix = QStringLiteral("xml");
    const QString chosen = Dialogs().SaveFile(this, request);
    // Picking the demo file ends the command silently with false.
    if (chosen.isEmpty() || IsDemoFile(chosen))
        return false;
    // The choice is remembered even if the user then declines to overwrite.
    User().SetsaveProjectFile(chosen);
    if (QFileInfo::exists(chosen) &&
        Dialogs().Question(this, FormatMsg(77, chosen), QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
        return false;
    if (!WriteProjectFile(chosen))
        return false;
    // The project path changes only after the file was written.
    SetProjectPath(chosen);
    return true;
}

void TfrmMain::LoadProject() {
    if (!AskSaveChanges(72))
        return;
    const QString last = User().loadProjectFile();
    TFileRequest request;
    request.title = actLoadProject->text();
    // The starting folder is the folder of the last loaded project, or ProjectsFolder when none is
    // remembered.
    request.folder = last.isEmpty() ? ProjectsFolder() : FolderOf(last);
    request.filter = kProjectFilter;
    const QString chosen = Dialogs().OpenFile(this, request);
    if (!chosen.isEmpty()) {
        User().SetloadProjectFile(chosen);
        OpenProjectFile(chosen);
    }
    actExportProject->setEnabled(true);
    RefreshCommandStates();
}

void TfrmMain::OpenDroppedProject(const QString& file) {
    if (!AskSaveChanges(72))
        return;
    // The file is remembered as the last loaded even when opening it fails.
    User().SetloadProjectFile(file);
    if (OpenProjectFile(file)) {
        actSaveProject->setEnabled(false);
        actExportProject->setEnabled(true);
    }
    RefreshCommandStates();
}

void TfrmMain::OpenDemo() {
    // The demo replaces the design too: unsaved changes are asked about first.
    if (!AskSaveChanges(72))
        return;
    // The demo keeps its own path as the project path, so a later Save goes through SaveProjectAs.
    OpenProjectFile(demoProjectPath());
    actExportProject->setEnabled(true);
    RefreshCommandStates();
}

// The name of the project file stored with the archive comes from ExportProjectFilePath. An export
// that targets the demo is refused before anything is written.
bool TfrmMain::ExportProject() {
    const QString last = User().savePackageFile();
    TFileRequest request;
    request.title = actExportProject->text();
    request.folder = FolderOf(last);
    request.fileName =
        FileNameWithoutExt(fProjectPath.isEmpty() ? appIdentity().applicationName : fProjectPath);
    request.filter = kArchiveFilter;
    request.defaultSuffix = QStringLiteral("alp");
    const QString archive = Dialogs().SaveFile(this, request);
    if (archive.isEmpty())
        return false;
    User().SetsavePackageFile(archive);
    const QString projectFile =
        ExportProjectFilePath(archive, fProjectPath, appIdentity().applicationName);
    if (IsDemoFile(projectFile)) {
        Dialogs().Error(this, QStringLiteral("The demo project cannot be replaced. Please export "
                                             "into another folder."));
        return false;
    }
    // Confirmation is asked only when the archive itself already exists.
    if (QFileInfo::exists(archive) &&
        Dialogs().Question(this, FormatMsg(76, projectFile), QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
        return false;

    // The snapshot is taken only after all questions are answered, so it matches the design at the
    // moment of export.
    const std::unique_ptr<TWallpaperInfo> snapshot = ievMain->TakeDesignSnapshot();
    bool built = false;
    try {
        // The progress dialog lives inside the try block, so it is gone before an error message is
        // shown.
        TArchiveProgressDialog progress(this, actExportProject->text());
        built = ::ExportProject(archive, projectFile, User(), appIdentity(), *snapshot,
                                progress.callback());
    } catch (const EAppError& error) {
        Dialogs().Error(this, error.message());
        return false;
    }
    // A false result without an exception shows no message.
    if (built)
        Dialogs().Information(this, FormatMsg(75, archive));
    return built;
}

bool TfrmMain::ImportProject() {
    if (!AskSaveChanges(72))
        return false;
    TFileRequest request;
    request.title = actImportProject->text();
    request.folder = FolderOf(User().loadPackageFile());
    request.filter = kArchiveFilter;
    request.defaultSuffix = QStringLiteral("alp");
    const QString archive = Dialogs().OpenFile(this, request);
    if (archive.isEmpty())
        return false;
    User().SetloadPackageFile(archive);
    // ImportFolder decides where the archive is extracted. The question about replacing it comes
    // after the archive has been chosen.
    const QString folder = ImportFolder(archive);
    // The earlier import is replaced only once the new one has been extracted completely.
    if (QFileInfo::exists(folder) &&
        Dialogs().Question(this, FormatMsg(92, folder), QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
        return false;

    QString projectFile;
    try {
        TArchiveProgressDialog progress(this, actImportProject->text());
        projectFile = ImportProjectArchive(archive, progress.callback());
    } catch (const EAppError& error) {
        Dialogs().Error(this, error.message());
        return false;
    }
    // An empty project file name means there is nothing to open, and it gives false without a
    // message.
    if (projectFile.isEmpty())
        return false;
    Dialogs().Information(this, FormatMsg(93, folder));
    return OpenProjectFile(projectFile);
}
