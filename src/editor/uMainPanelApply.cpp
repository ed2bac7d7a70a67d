// The apply routines of the property panels: each reads its controls and writes them into the
// selected objects at once, then marks the project modified. Also the two commands that choose
// an object's picture or GIF file.

#include "core/gui/uDialogs.h"
#include "core/uPictureCheck.h"
#include "core/uAppGlobals.h"
#include "core/uErrors.h"
#include "core/uUserConfig.h"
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
    return !file.isEmpty() && QFileInfo(file).isFile();
}

// Writes value through setter when it differs from the current one.
template <typename TOwner, typename TValue>
void WriteIfDiffers(TOwner& owner, TValue (TOwner::*getter)() const, void (TOwner::*setter)(TValue),
                    TValue value) {
    if ((owner.*getter)() != value)
        (owner.*setter)(value);
}

void ApplyActivity(TEffect& effect, const QCheckBox* active) {
    WriteIfDiffers(effect, &TEffect::activity, &TEffect::SetActivity, active->isChecked());
}

void ApplyTiming(TEffect& effect, const QSpinBox* interval, const QSpinBox* step) {
    WriteIfDiffers(effect, &TEffect::interval, &TEffect::SetInterval, interval->value());
    WriteIfDiffers(effect, &TEffect::step, &TEffect::SetStep, step->value());
}

void ApplyAfterEnd(TEffect& effect, const TEffectControls& controls) {
    const int checked = CheckedAfterEnd(controls);
    if (checked >= 0)
        effect.SetAfterEnd(TAfterEffectEnd(checked));
}

// Runs write on the TBasicInfo of every selected object; false when none is selected.
template <typename TWrite> bool WriteSelected(const TDesignCanvas& canvas, TWrite write) {
    const QList<TObjectData*> selected = canvas.SelectedObjects();
    for (TObjectData* data : selected)
        write(data->basicInfo());
    return !selected.isEmpty();
}

// A point field's text as a decimal integer; raises the conversion error otherwise.
int PointValue(const QLineEdit* field) {
    bool ok = false;
    const int value = field->text().toInt(&ok, 10);
    if (!ok)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value").arg(field->text()));
    return value;
}

} // namespace

// ---- Basic tab --------------------------------------------------------------------------------

void TfrmMain::ApplyAppearType(QRadioButton* button) {
    const TAppearType type = button == FPanels.rbAppearOnTime    ? pt_AfterStart
                             : button == FPanels.rbAppearByClick ? pt_ByClick
                                                                 : pt_Start;
    if (!WriteSelected(*ievMain, [type](TBasicInfo& basic) { basic.SetAppearType(type); }))
        return;
    RefreshCommandStates();
    SetModified();
}

void TfrmMain::ApplyAppearTime() {
    const int time = FPanels.edtAppearTime->value();
    if (WriteSelected(*ievMain, [time](TBasicInfo& basic) { basic.SetAppearTime(time); }))
        SetModified();
}

void TfrmMain::ApplyMaintainPosition() {
    const bool maintain = FPanels.chkMaintainPosition->isChecked();
    if (WriteSelected(*ievMain,
                      [maintain](TBasicInfo& basic) { basic.SetMaintainPosition(maintain); }))
        SetModified();
}

void TfrmMain::ApplyDisappearOnEnd() {
    const bool disappear = FPanels.chkDisappearAfterAllEnd->isChecked();
    if (WriteSelected(*ievMain,
                      [disappear](TBasicInfo& basic) { basic.SetDisappearOnEnd(disappear); }))
        SetModified();
}

void TfrmMain::ApplyTransparency() {
    for (TObjectData* data : ievMain->SelectedObjects())
        WriteIfDiffers(data->basicInfo(), &TBasicInfo::transparency, &TBasicInfo::SetTransparency,
                       FPanels.edtTransparency->value());
    RefreshCommandStates();
    SetModified();
}

void TfrmMain::ApplyBasicImage(const QString& file) {
    if (!IsExistingFile(file) || !CheckPicture(file, nullptr))
        return;
    const QList<TObjectData*> selected = ievMain->SelectedObjects();
    if (selected.isEmpty())
        return;
    for (TObjectData* data : selected) {
        data->basicInfo().SetImage(file);
        ievMain->SetObjectPicture(data, file);
    }
    SetModified();
    if (selected.size() != 1 || !file.endsWith(QLatin1String(".gif")))
        return;
    if (GifFrameCount(file) > 1) {
        TObjectData* data = selected.first();
        const QStringList frames = ExtractGifFramesWithProgress(this, file);
        TAnimationEffect& animation = data->animationEffect();
        animation.SetActivity(true);
        animation.SetGifFile(file);
        if (!frames.isEmpty()) {
            data->basicInfo().SetImage(frames.first());
            ievMain->SetObjectPicture(data, frames.first());
        }
        animation.setFrames(frames);
    }
    LoadObjectPanels();
    RefreshCommandStates();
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
        const QSignalBlocker blocker(FPanels.mmoBasicImage);
        FPanels.mmoBasicImage->setPlainText(file);
    }
    User().SetbasicImage(file);
    ApplyBasicImage(file);
    return true;
}

// ---- Animation tab -----------------------------------------------------------------------------

void TfrmMain::SelectGifImage() {
    const QString file = Dialogs().OpenFile(
        this, PictureRequest(actSelectGifImage->text(), User().gifImage(), kImageFilter));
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
    if (!IsExistingFile(file) || ievMain->SelectedCount() != 1 || !CheckPicture(file, nullptr))
        return;
    TObjectData* data = FirstSelected();
    TAnimationEffect& animation = data->animationEffect();
    animation.SetGifFile(file);
    animation.frames().clear();
    if (FPanels.rbAnimationStop->isChecked())
        animation.SetAfterEnd(ee_Stop);
    else if (FPanels.rbAnimationRecycle->isChecked())
        animation.SetAfterEnd(ee_Cycle);
    if (GifFrameCount(file) == 1) {
        animation.frames() = {file};
        data->basicInfo().SetImage(file);
    } else {
        animation.setFrames(ExtractGifFramesWithProgress(this, file));
        if (!animation.frames().isEmpty())
            data->basicInfo().SetImage(animation.frames().first());
    }
    {
        const QSignalBlocker blocker(FPanels.mmoBasicImage);
        FPanels.mmoBasicImage->setPlainText(data->basicInfo().image());
    }
    ievMain->SetObjectPicture(data, data->basicInfo().image());
    RefreshCommandStates();
    SetModified();
}

void TfrmMain::ApplyAnimationPanel() {
    TObjectData* data = FirstSelected();
    if (!data)
        return;
    const TObjectPanels& p = FPanels;
    TAnimationEffect& animation = data->animationEffect();
    animation.SetAfterEnd(p.rbAnimationStop->isChecked() ? ee_Stop : ee_Cycle);
    ApplyActivity(animation, p.animation.active);
    animation.SetAnimationType(p.rbGifAnimation->isChecked() ? at_Gif : at_Frames);
    const QString gif = p.mmoGifAnimation->toPlainText();
    if (animation.gifFile() != gif)
        animation.SetGifFile(gif);
    WriteIfDiffers<TEffect, int>(animation, &TEffect::interval, &TEffect::SetInterval,
                                 p.edtFrameInterval->value());
    RefreshCommandStates();
    SetModified();
}

// ---- Rotate, Move, Resize and Fade tabs
// ----------------------------------------------------------

void TfrmMain::ApplyRotatePanel() {
    TObjectData* data = FirstSelected();
    if (!data)
        return;
    const TObjectPanels& p = FPanels;
    TRotateEffect& rotate = data->rotateEffect();
    ApplyActivity(rotate, p.rotate.active);
    ApplyTiming(rotate, p.edtRotateInterval, p.edtRotateStep);
    rotate.SetDirection(TRotateDirection(p.cbbRotateDirection->currentIndex()));
    ApplyAfterEnd(rotate, p.rotate);
    RefreshCommandStates();
    SetModified();
}

void TfrmMain::ApplyMovePanel() {
    TObjectData* data = FirstSelected();
    if (!data)
        return;
    const TObjectPanels& p = FPanels;
    const std::pair<QLineEdit*, void (TMoveEffect::*)(int)> points[] = {
        {p.edtFromX, &TMoveEffect::SetMoveFromX},
        {p.edtFromY, &TMoveEffect::SetMoveFromY},
        {p.edtToX, &TMoveEffect::SetMoveToX},
        {p.edtToY, &TMoveEffect::SetMoveToY}};
    // A lone "-" is a negative number being typed.
    for (const auto& point : points)
        if (point.first->text() == QLatin1String("-"))
            return;
    TMoveEffect& move = data->moveEffect();
    ApplyActivity(move, p.move.active);
    try {
        for (const auto& [field, setter] : points)
            (move.*setter)(PointValue(field));
    } catch (const EAppError& error) {
        // What was written before the faulty field stays, so the project is still modified.
        SetModified();
        Dialogs().Error(this, error.message());
        return;
    }
    ApplyTiming(move, p.edtMoveInterval, p.edtMoveStep);
    ApplyAfterEnd(move, p.move);
    RefreshCommandStates();
    SetModified();
}

void TfrmMain::ApplyResizePanel() {
    TObjectData* data = FirstSelected();
    if (!data)
        return;
    const TObjectPanels& p = FPanels;
    TResizeEffect& resize = data->resizeEffect();
    ApplyActivity(resize, p.resize.active);
    WriteIfDiffers(resize, &TResizeEffect::resizeFrom, &TResizeEffect::SetResizeFrom,
                   p.edtResizeFromMultiple->value());
    WriteIfDiffers(resize, &TResizeEffect::resizeTo, &TResizeEffect::SetResizeTo,
                   p.edtResizeToMultiple->value());
    ApplyTiming(resize, p.edtResizeInterval, p.edtResizeStep);
    ApplyAfterEnd(resize, p.resize);
    RefreshCommandStates();
    SetModified();
}

void TfrmMain::ApplyFadePanel() {
    TObjectData* data = FirstSelected();
    if (!data)
        return;
    const TObjectPanels& p = FPanels;
    TFadeEffect& fade = data->fadeEffect();
    ApplyActivity(fade, p.fade.active);
    WriteIfDiffers(fade, &TFadeEffect::fadeFrom, &TFadeEffect::SetFadeFrom, p.edtFadeFrom->value());
    WriteIfDiffers(fade, &TFadeEffect::fadeTo, &TFadeEffect::SetFadeTo, p.edtFadeTo->value());
    ApplyTiming(fade, p.edtFadeInterval, p.edtFadeStep);
    ApplyAfterEnd(fade, p.fade);
    RefreshCommandStates();
    SetModified();
}
