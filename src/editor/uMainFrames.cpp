// The frames list's commands: add, delete and reorder the frame pictures of the selected object's
// animation. After every command the list is written back into the object.

#include "core/gui/uDialogs.h"
#include "core/uAppGlobals.h"
#include "core/uUserConfig.h"
#include "document/uDesignDocument.h"
#include "editor/uDesignCanvas.h"
#include "editor/uFramesList.h"
#include "editor/uMain.h"
#include "model/uGifFrames.h"
#include "model/uObjectData.h"

#include <QAction>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace {

// Runs action from a key in the list while the action is offered.
void TriggerIfOffered(QAction* action) {
    // Key presses go through the same action as the menu and buttons. A key therefore does nothing
    // while its command is hidden or disabled.
    if (action->isVisible() && action->isEnabled())
        action->trigger();
}

} // namespace

// Delete finishes without a refresh, while the moves refresh the command states before storing.
// Each move lambda keeps its own copy of the list member function it calls.
void TfrmMain::ConnectFramesList() {
    TFramesList* list = FPanels.iemFrames;
    connect(actAddFrame, &QAction::triggered, this, &TfrmMain::AddFrame);
    connect(actDeleteFrame, &QAction::triggered, this, [this] {
        FPanels.iemFrames->DeleteSelected();
        FinishFrameCommand(false, tr("Delete frame"));
    });
    const std::pair<QAction*, void (TFramesList::*)()> moves[] = {
        {actMoveupFrame, &TFramesList::MoveUp},
        {actMovedownFrame, &TFramesList::MoveDown},
        {actMoveFrameFirst, &TFramesList::MoveFirst},
        {actMoveFrameLast, &TFramesList::MoveLast}};
    for (const auto& entry : moves)
        connect(entry.first, &QAction::triggered, this, [this, move = entry.second] {
            (FPanels.iemFrames->*move)();
            FinishFrameCommand(true, tr("Move frame"));
        });
    connect(list, &TFramesList::DeleteKeyPressed, this,
            [this] { TriggerIfOffered(actDeleteFrame); });
    connect(list, &TFramesList::MoveUpKeyPressed, this,
            [this] { TriggerIfOffered(actMoveupFrame); });
    connect(list, &TFramesList::MoveDownKeyPressed, this,
            [this] { TriggerIfOffered(actMovedownFrame); });
}

// The refresh runs before StoreFrameList, so the command states are updated before the list is
// written into the object.
void TfrmMain::FinishFrameCommand(bool refresh, const QString& text) {
    if (refresh)
        RefreshCommandStates();
    StoreFrameList(text);
}

void TfrmMain::AddFrame() {
    AddFrameFiles(Dialogs().OpenFiles(
        this, PictureRequest(actAddFrame->text(), User().frameFile(), kImageFilter)));
}

void TfrmMain::AddFrameFiles(const QStringList& files) {
    // CheckChosenPictures looks at the whole list before anything is appended, so one unusable
    // picture adds no frames. The first file is remembered as the start of the next frame dialog.
    if (!files.isEmpty() && CheckChosenPictures(this, files)) {
        User().SetframeFile(files.first());
        TFramesList* list = FPanels.iemFrames;
        for (const QString& file : files) {
            // The suffix is compared in lower case, so "B.GIF" counts as a GIF. Non-GIF files and
            // single-frame GIFs are appended as they are, and a GIF with more frames is replaced
            // by its extracted frames. Example: a.png plus a three-frame b.gif gives four entries.
            if (QFileInfo(file).suffix().toLower() != QLatin1String("gif") ||
                GifFrameCount(file) == 1) {
                list->AppendFrame(file);
                continue;
            }
            for (const QString& frame : ExtractGifFramesWithProgress(this, file))
                list->AppendFrame(frame);
        }
    }
    StoreFrameList(tr("Add frame"));
}

// Only a single selected object takes the list. Its animation frames are replaced by the list, and
// the first frame also becomes its basic picture. Both parts change in one undoable step named
// text. With an empty list the picture is left as it was and the memo is not touched.
void TfrmMain::StoreFrameList(const QString& text) {
    if (ievMain->SelectedCount() != 1)
        return;
    const TObjectData* data = FirstSelected();
    const QStringList frames = FPanels.iemFrames->FramePaths();
    TAnimationEffect animation = data->animationEffect();
    animation.setFrames(frames);
    TBasicInfo basic = data->basicInfo();
    if (!frames.isEmpty())
        basic.SetImage(frames.first());
    FDocument->ChangeParts(data, basic, animation, text);
    if (frames.isEmpty())
        return;
    // Blocks the memo's signals while its text is set, so nothing connected to them runs for this
    // update.
    const QSignalBlocker blocker(FPanels.mmoBasicImage);
    FPanels.mmoBasicImage->setPlainText(frames.first());
}
