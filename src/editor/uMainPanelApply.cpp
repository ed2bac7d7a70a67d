// The apply routines of the property panels: each reads its controls and turns them into one
// document command for the selected objects. Also the two commands that choose
// an object's picture or GIF file.

#include "core/gui/uDialogs.h"
#include "core/uPictureCheck.h"
#include "core/uAppGlobals.h"
#include "core/uUserConfig.h"
#include "document/uDesignDocument.h"
#include "editor/uDesignCanvas.h"
#include "editor/uFramesList.h"
#include "editor/uMain.h"
#include "model/uGifFrames.h"
#include "model/uObjectData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

namespace {

bool IsExistingFile(const QString& file) {
    // An empty name is rejected before any file lookup. Folders and missing paths also give false.
    return !file.isEmpty() && QFileInfo(file).isFile();
}

// Typing in one field folds into one undo step; clicks and choices are steps of their own.
TMergeKey TypingMerge(const QObject* source) {
    // The key holds the control's address, so typing in two different fields never merges. Sources
    // that are not typing controls get an empty key and make steps of their own.
    const bool typed = qobject_cast<const QAbstractSpinBox*>(source) ||
                       qobject_cast<const QLineEdit*>(source) ||
                       qobject_cast<const QPlainTextEdit*>(source);
    return typed ? TMergeKey{mk_Typing, reinterpret_cast<quintptr>(source)} : TMergeKey{};
}

// One part of each of objects, changed by edit, as one undoable step.
template <class TPart, class TEdit>
void EditParts(TDesignDocument& document, const QList<const TObjectData*>& objects, TEdit edit,
               const QString& text, TMergeKey merge = {}) {
    // Each object's current part is copied and edited, and the pairs go to the document in a
    // single ChangePart call, so a multiple selection changes in one step.
    QList<std::pair<const TObjectData*, TPart>> changes;
    for (const TObjectData* object : objects) {
        TPart value = PartValue<TPart>(*object);
        edit(value);
        changes.append({object, value});
    }
    document.ChangePart(changes, text, merge);
}

void ApplyActivity(TEffect& effect, const QCheckBox* active) {
    effect.SetActivity(active->isChecked());
}

void ApplyTiming(TEffect& effect, const QSpinBox* interval, const QSpinBox* step) {
    effect.SetInterval(interval->value());
    effect.SetStep(step->value());
}

void ApplyAfterEnd(TEffect& effect, const TEffectControls& controls) {
    const int checked = CheckedAfterEnd(controls);
    // A negative value means that no after-end button is checked, and then the effect keeps the
    // setting it had.
    if (checked >= 0)
        effect.SetAfterEnd(TAfterEffectEnd(checked));
}

} // namespace

// ---- Basic tab --------------------------------------------------------------------------------

void TfrmMain::ApplyAppearType(QRadioButton* button) {
    // Any other button, which is rbAppearFromStart, gives pt_Start.
    const TAppearType type = button == FPanels.rbAppearOnTime    ? pt_AfterStart
                             : button == FPanels.rbAppearByClick ? pt_ByClick
                                                                 : pt_Start;
    const QList<const TObjectData*> selected = ievMain->SelectedObjects();
    // With nothing selected it returns before making a command and before refreshing the command
    // states.
    if (selected.isEmpty())
        return;
    EditParts<TBasicInfo>(
        *FDocument, selected, [type](TBasicInfo& basic) { basic.SetAppearType(type); },
        tr("Change appearance"));
    RefreshCommandStates();
}

void TfrmMain::ApplyAppearTime() {
    // The selection is not checked here. EditParts receives whatever list the canvas gives, even
    // an empty one.
    const int time = FPanels.edtAppearTime->value();
    EditParts<TBasicInfo>(
        *FDocument, ievMain->SelectedObjects(),
        [time](TBasicInfo& basic) { basic.SetAppearTime(time); }, tr("Change appear time"),
        TypingMerge(FPanels.edtAppearTime));
}

void TfrmMain::ApplyMaintainPosition() {
    const bool maintain = FPanels.chkMaintainPosition->isChecked();
    EditParts<TBasicInfo>(
        *FDocument, ievMain->SelectedObjects(),
        [maintain](TBasicInfo& basic) { basic.SetMaintainPosition(maintain); },
        tr("Change appearance"));
}

void TfrmMain::ApplyDisappearOnEnd() {
    const bool disappear = FPanels.chkDisappearAfterAllEnd->isChecked();
    EditParts<TBasicInfo>(
        *FDocument, ievMain->SelectedObjects(),
        [disappear](TBasicInfo& basic) { basic.SetDisappearOnEnd(disappear); },
        tr("Change appearance"));
}

void TfrmMain::ApplyTransparency() {
    const int transparency = FPanels.edtTransparency->value();
    EditParts<TBasicInfo>(
        *FDocument, ievMain->SelectedObjects(),
        [transparency](TBasicInfo& basic) { basic.SetTransparency(transparency); },
        tr("Change opacity"), TypingMerge(FPanels.edtTransparency));
    RefreshCommandStates();
}

void TfrmMain::ApplyBasicImage(const QString& file) {
    // The memo's textChanged calls this on every keystroke. Until the text names an existing
    // picture, each call does nothing.
    if (!IsExistingFile(file) || !CheckPicture(file, nullptr))
        return;
    const QList<const TObjectData*> selected = ievMain->SelectedObjects();
    if (selected.isEmpty())
        return;
    // A GIF becomes an animation only for a single selected object. With several objects selected,
    // it is set on each as a plain picture.
    const bool gif = selected.size() == 1 && file.endsWith(QLatin1String(".gif"));
    // A GIF with just one frame takes the still-picture path.
    const bool animated = gif && GifFrameCount(file) > 1;
    if (!animated) {
        EditParts<TBasicInfo>(
            *FDocument, selected, [&file](TBasicInfo& basic) { basic.SetImage(file); },
            tr("Change picture"), TypingMerge(FPanels.mmoBasicImage));
    } else {
        // The GIF's frames become the animation and the first frame the picture: one step.
        const QStringList frames = ExtractGifFramesWithProgress(this, file);
        const TObjectData* data = selected.first();
        TBasicInfo basic = data->basicInfo();
        // If no frames come back, the GIF file itself stays the picture.
        basic.SetImage(frames.isEmpty() ? file : frames.first());
        TAnimationEffect animation = data->animationEffect();
        animation.SetActivity(true);
        animation.SetGifFile(file);
        animation.setFrames(frames);
        // Both parts go into the single "Apply GIF" command, so one undo restores the picture and
        // the animation together.
        FDocument->ChangeParts(data, basic, animation, tr("Apply GIF"));
    }
    // Only a GIF can change more than the picture text, so only then are the panels reloaded.
    if (gif) {
        LoadObjectPanels();
        if (animated) // the GIF became the animation: show it
            FPanels.pgcSetting->setCurrentIndex(sp_Animation);
        RefreshCommandStates();
    }
}

void TfrmMain::SelectBasicImage() {
    const QString file = Dialogs().OpenFile(
        this, PictureRequest(actSelectBasicImage->text(), User().basicImage(),
                             ievMain->SelectedCount() < 2 ? kImageFilter : kStillImageFilter));
    if (!file.isEmpty())
        ChooseBasicImage(file);
}

bool TfrmMain::ChooseBasicImage(const QString& file) {
    if (!CheckChosenPictures(this, {file}))
        return false;
    {
        // Blocking stops textChanged from calling ApplyBasicImage here, so the call below is the
        // only one.
        const QSignalBlocker blocker(FPanels.mmoBasicImage);
        FPanels.mmoBasicImage->setPlainText(file);
    }
    // The file is stored so that the next picture dialog is given it as its starting point.
    User().SetbasicImage(file);
    ApplyBasicImage(file);
    return true;
}

// ---- Animation tab -----------------------------------------------------------------------------

void TfrmMain::SelectGifImage() {
    const QString file = Dialogs().OpenFile(
        this, PictureRequest(actSelectGifImage->text(), User().gifImage(), kImageFilter));
    // A cancelled dialog or a rejected picture leaves the panel and the design unchanged.
    if (file.isEmpty() || !CheckChosenPictures(this, {file}))
        return;
    {
        const QSignalBlocker blocker(FPanels.mmoGifAnimation);
        FPanels.mmoGifAnimation->setPlainText(file);
    }
    User().SetgifImage(file);
    ApplyGifFile(file);
}

void TfrmMain::ApplyGifFile(const QString& file) {
    // A GIF applies only when exactly one object is selected.
    if (!IsExistingFile(file) || ievMain->SelectedCount() != 1 || !CheckPicture(file, nullptr))
        return;
    const TObjectData* data = FirstSelected();
    TAnimationEffect animation = data->animationEffect();
    TBasicInfo basic = data->basicInfo();
    animation.SetGifFile(file);
    // If neither button is checked, the after-end setting stays as it was.
    if (FPanels.rbAnimationStop->isChecked())
        animation.SetAfterEnd(ee_Stop);
    else if (FPanels.rbAnimationRecycle->isChecked())
        animation.SetAfterEnd(ee_Cycle);
    // With one frame, the GIF file itself is the only frame and also the picture.
    if (GifFrameCount(file) == 1) {
        animation.setFrames({file});
        basic.SetImage(file);
    } else {
        animation.setFrames(ExtractGifFramesWithProgress(this, file));
        if (!animation.frames().isEmpty())
            basic.SetImage(animation.frames().first());
    }
    FDocument->ChangeParts(data, basic, animation, tr("Apply GIF"));
    {
        const QSignalBlocker blocker(FPanels.mmoBasicImage);
        // The memo shows the picture now held by the object, with its signals blocked so that
        // ApplyBasicImage does not run again.
        FPanels.mmoBasicImage->setPlainText(data->basicInfo().image());
    }
    RefreshCommandStates();
}

void TfrmMain::ApplyAnimationPanel() {
    const TObjectData* data = FirstSelected();
    if (!data)
        return;
    const TObjectPanels& p = FPanels;
    TAnimationEffect animation = data->animationEffect();
    // Any state other than Stop checked means Cycle.
    animation.SetAfterEnd(p.rbAnimationStop->isChecked() ? ee_Stop : ee_Cycle);
    ApplyActivity(animation, p.animation.active);
    animation.SetAnimationType(p.rbGifAnimation->isChecked() ? at_Gif : at_Frames);
    animation.SetGifFile(p.mmoGifAnimation->toPlainText());
    animation.SetInterval(p.edtFrameInterval->value());
    // This must be compared before ChangePart, because afterwards data may already hold the new
    // type.
    const bool typeChanges = animation.animationType() != data->animationEffect().animationType();
    FDocument->ChangePart(data, animation, tr("Change animation"), TypingMerge(sender()));
    // The frame list is rebuilt only when the type changes, so that edits to the timing do not
    // reload it.
    if (typeChanges)
        LoadFramesList(animation);
    RefreshCommandStates();
}

// ---- Rotate, Move, Resize and Fade tabs --------------------------------------------------------

void TfrmMain::ApplyRotatePanel() {
    const TObjectData* data = FirstSelected();
    if (!data)
        return;
    const TObjectPanels& p = FPanels;
    TRotateEffect rotate = data->rotateEffect();
    ApplyActivity(rotate, p.rotate.active);
    ApplyTiming(rotate, p.edtRotateInterval, p.edtRotateStep);
    // The combo index is turned straight into a direction. LoadEffectTabs shows rd_Clockwise as
    // index 1 and any other direction as 0.
    rotate.SetDirection(TRotateDirection(p.cbbRotateDirection->currentIndex()));
    ApplyAfterEnd(rotate, p.rotate);
    FDocument->ChangePart(data, rotate, tr("Change rotation"), TypingMerge(sender()));
    RefreshCommandStates();
}

void TfrmMain::ApplyMovePanel() {
    const TObjectData* data = FirstSelected();
    if (!data)
        return;
    const TObjectPanels& p = FPanels;
    // Each point field is paired with the setter it feeds, so that one loop reads all four.
    const std::pair<QLineEdit*, void (TMoveEffect::*)(int)> points[] = {
        {p.edtFromX, &TMoveEffect::SetMoveFromX},
        {p.edtFromY, &TMoveEffect::SetMoveFromY},
        {p.edtToX, &TMoveEffect::SetMoveToX},
        {p.edtToY, &TMoveEffect::SetMoveToY}};
    TMoveEffect move = data->moveEffect();
    ApplyActivity(move, p.move.active);
    // A field that holds no number yet (empty, a lone "-") is marked and keeps the value the
    // design has; the other fields apply.
    for (const auto& [field, setter] : points) {
        // For example, the texts "12", "-", "30" and "" set From X to 12 and To X to 30, while
        // From Y and To Y keep their values and are marked.
        const std::optional<int> value = PointFieldValue(field);
        ShowFieldValidity(field, value.has_value());
        if (value)
            (move.*setter)(*value);
    }
    ApplyTiming(move, p.edtMoveInterval, p.edtMoveStep);
    ApplyAfterEnd(move, p.move);
    FDocument->ChangePart(data, move, tr("Change movement"), TypingMerge(sender()));
    RefreshCommandStates();
}

void TfrmMain::ApplyResizePanel() {
    const TObjectData* data = FirstSelected();
    if (!data)
        return;
    const TObjectPanels& p = FPanels;
    TResizeEffect resize = data->resizeEffect();
    ApplyActivity(resize, p.resize.active);
    // The spin boxes give whole numbers, so the from and to multiples are set as integers.
    resize.SetResizeFrom(p.edtResizeFromMultiple->value());
    resize.SetResizeTo(p.edtResizeToMultiple->value());
    ApplyTiming(resize, p.edtResizeInterval, p.edtResizeStep);
    ApplyAfterEnd(resize, p.resize);
    FDocument->ChangePart(data, resize, tr("Change resize"), TypingMerge(sender()));
    RefreshCommandStates();
}

void TfrmMain::ApplyFadePanel() {
    const TObjectData* data = FirstSelected();
    if (!data)
        return;
    const TObjectPanels& p = FPanels;
    TFadeEffect fade = data->fadeEffect();
    ApplyActivity(fade, p.fade.active);
    fade.SetFadeFrom(p.edtFadeFrom->value());
    fade.SetFadeTo(p.edtFadeTo->value());
    ApplyTiming(fade, p.edtFadeInterval, p.edtFadeStep);
    ApplyAfterEnd(fade, p.fade);
    // Like the other effect tabs, it sends the whole tab as one part, merged while the user types
    // in a single field.
    FDocument->ChangePart(data, fade, tr("Change fade"), TypingMerge(sender()));
    RefreshCommandStates();
}
