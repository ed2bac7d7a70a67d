// The property panels and the selected objects: loading the first selected object into the
// controls, and wiring every control's user events to the routine that writes it back. Loading
// runs with the controls' signals blocked, so only what the user does reaches the objects.

#include "editor/uDesignCanvas.h"
#include "editor/uFramesList.h"
#include "editor/uMain.h"
#include "model/uObjectData.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace {

// Blocks the signals of every input control of the settings tabs for its lifetime. The tab
// widget's own parts keep theirs: its pages follow its tab bar by signal.
class TPanelSignalBlocker {
public:
    explicit TPanelSignalBlocker(QTabWidget* settings) {
        for (QWidget* widget : settings->findChildren<QWidget*>())
            if (IsInput(widget) && !widget->signalsBlocked()) {
                widget->blockSignals(true);
                FBlocked << widget;
            }
    }
    ~TPanelSignalBlocker() {
        for (QWidget* widget : FBlocked)
            widget->blockSignals(false);
    }
    TPanelSignalBlocker(const TPanelSignalBlocker&) = delete;
    TPanelSignalBlocker& operator=(const TPanelSignalBlocker&) = delete;

private:
    static bool IsInput(QWidget* widget) {
        return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
               qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
               qobject_cast<QComboBox*>(widget);
    }

    QList<QWidget*> FBlocked;
};

// A value outside the arrows' range shows the nearest value of the range.
void SetArrows(QSpinBox* arrows, double value) {
    arrows->setValue(
        int(std::lround(std::clamp<double>(value, arrows->minimum(), arrows->maximum()))));
}

void LoadTiming(QSpinBox* interval, QSpinBox* step, const TEffect& effect) {
    SetArrows(interval, effect.interval());
    if (step)
        SetArrows(step, effect.step());
}

} // namespace

const TObjectData* TfrmMain::FirstSelected() const {
    const QList<const TObjectData*> selected = ievMain->SelectedObjects();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TfrmMain::LoadObjectPanels() {
    const TObjectData* data = FirstSelected();
    if (!data) {
        ClearObjectPanels();
        return;
    }
    {
        TPanelSignalBlocker blocker(FPanels.pgcSetting);
        ClearPointFieldMarks(); // the object's own values are valid
        LoadBasicTab(*data);
        if (ievMain->SelectedCount() == 1)
            LoadEffectTabs(*data);
    }
    // The tab the user is on stays: the command states show or hide the effect tabs.
    RefreshCommandStates();
}

void TfrmMain::ClearObjectPanels() {
    // A fresh object's values, no position and no frames: nothing of an object no longer
    // selected stays in view.
    const TObjectData blank;
    TPanelSignalBlocker blocker(FPanels.pgcSetting);
    LoadBasicTab(blank);
    LoadEffectTabs(blank);
    for (QLineEdit* field :
         {FPanels.edtObjLeft, FPanels.edtObjTop, FPanels.edtObjWidth, FPanels.edtObjHeight})
        field->clear();
    ClearPointFieldMarks();
}

void TfrmMain::LoadBasicTab(const TObjectData& data) {
    const TObjectPanels& p = FPanels;
    const QRect rect = ievMain->ObjectRect(&data);
    p.edtObjLeft->setText(QString::number(rect.left()));
    p.edtObjTop->setText(QString::number(rect.top()));
    p.edtObjWidth->setText(QString::number(rect.width()));
    p.edtObjHeight->setText(QString::number(rect.height()));

    const TBasicInfo& basic = data.basicInfo();
    SetArrows(p.edtTransparency, basic.transparency());
    p.mmoBasicImage->setPlainText(basic.image());
    CheckOneOf({p.rbAppearFromStart, p.rbAppearOnTime, p.rbAppearByClick}, basic.appearType());
    SetArrows(p.edtAppearTime, basic.appearTime());
    p.chkMaintainPosition->setChecked(basic.maintainPosition());
    p.chkDisappearAfterAllEnd->setChecked(basic.disappearOnEnd());
}

void TfrmMain::LoadEffectTabs(const TObjectData& data) {
    const TObjectPanels& p = FPanels;
    const TAnimationEffect& animation = data.animationEffect();
    (animation.afterEnd() != ee_Stop ? p.rbAnimationRecycle : p.rbAnimationStop)->setChecked(true);
    p.animation.active->setChecked(animation.activity());
    (animation.animationType() != at_Gif ? p.rbImagesForFrames : p.rbGifAnimation)
        ->setChecked(true);
    p.mmoGifAnimation->setPlainText(animation.gifFile());
    LoadTiming(p.edtFrameInterval, nullptr, animation);
    LoadFramesList(animation);

    const TRotateEffect& rotate = data.rotateEffect();
    p.rotate.active->setChecked(rotate.activity());
    LoadTiming(p.edtRotateInterval, p.edtRotateStep, rotate);
    p.cbbRotateDirection->setCurrentIndex(rotate.direction() == rd_Clockwise ? 1 : 0);
    SetAfterEndButton(p.rotate, rotate.afterEnd());

    const TMoveEffect& move = data.moveEffect();
    p.move.active->setChecked(move.activity());
    LoadTiming(p.edtMoveInterval, p.edtMoveStep, move);
    p.edtFromX->setText(QString::number(move.moveFromX()));
    p.edtFromY->setText(QString::number(move.moveFromY()));
    p.edtToX->setText(QString::number(move.moveToX()));
    p.edtToY->setText(QString::number(move.moveToY()));
    SetAfterEndButton(p.move, move.afterEnd());

    const TResizeEffect& resize = data.resizeEffect();
    p.resize.active->setChecked(resize.activity());
    LoadTiming(p.edtResizeInterval, p.edtResizeStep, resize);
    SetArrows(p.edtResizeFromMultiple, resize.resizeFrom());
    SetArrows(p.edtResizeToMultiple, resize.resizeTo());
    SetAfterEndButton(p.resize, resize.afterEnd());

    const TFadeEffect& fade = data.fadeEffect();
    p.fade.active->setChecked(fade.activity());
    LoadTiming(p.edtFadeInterval, p.edtFadeStep, fade);
    SetArrows(p.edtFadeFrom, fade.fadeFrom());
    SetArrows(p.edtFadeTo, fade.fadeTo());
    SetAfterEndButton(p.fade, fade.afterEnd());
}

void TfrmMain::LoadFramesList(const TAnimationEffect& animation) {
    TFramesList* list = FPanels.iemFrames;
    const QSignalBlocker blocker(list);
    list->ClearFrames();
    // A GIF's frames stay in the animation: switched to single frames, they are the list.
    if (animation.animationType() == at_Frames)
        for (const QString& frame : animation.frames())
            list->AppendFrame(frame);
}

// ---- wiring ---------------------------------------------------------------------------------

void TfrmMain::ConnectObjectPanels() {
    connect(ievMain, &TDesignCanvas::ObjectClicked, this, &TfrmMain::LoadObjectPanels);
    // The panels show a new object's own values at once, never the previous selection's.
    connect(ievMain, &TDesignCanvas::ObjectAdded, this, &TfrmMain::LoadObjectPanels);
    connect(actSelectBasicImage, &QAction::triggered, this, &TfrmMain::SelectBasicImage);
    connect(actSelectGifImage, &QAction::triggered, this, &TfrmMain::SelectGifImage);
    ConnectBasicTab();
    ConnectEffectTabs();
    ConnectFramesList();
}

void TfrmMain::ConnectBasicTab() {
    const TObjectPanels& p = FPanels;
    for (QRadioButton* button : {p.rbAppearFromStart, p.rbAppearOnTime, p.rbAppearByClick})
        connect(button, &QRadioButton::clicked, this, [this, button] { ApplyAppearType(button); });
    connect(p.edtAppearTime, &QSpinBox::valueChanged, this, &TfrmMain::ApplyAppearTime);
    connect(p.chkMaintainPosition, &QCheckBox::clicked, this, &TfrmMain::ApplyMaintainPosition);
    connect(p.chkDisappearAfterAllEnd, &QCheckBox::clicked, this, &TfrmMain::ApplyDisappearOnEnd);
    connect(p.edtTransparency, &QSpinBox::valueChanged, this, &TfrmMain::ApplyTransparency);
    connect(p.mmoBasicImage, &QPlainTextEdit::textChanged, this,
            [this] { ApplyBasicImage(FPanels.mmoBasicImage->toPlainText()); });
}

void TfrmMain::ConnectEffectTabs() {
    const TObjectPanels& p = FPanels;
    const std::pair<const TEffectControls*, void (TfrmMain::*)()> tabs[] = {
        {&p.animation, &TfrmMain::ApplyAnimationPanel},
        {&p.rotate, &TfrmMain::ApplyRotatePanel},
        {&p.move, &TfrmMain::ApplyMovePanel},
        {&p.resize, &TfrmMain::ApplyResizePanel},
        {&p.fade, &TfrmMain::ApplyFadePanel}};
    for (const auto& [effect, apply] : tabs) {
        QList<QWidget*> controls = effect->controls;
        controls << effect->active;
        for (QWidget* control : controls) {
            // The target-picking button is no setting: the canvas handles it.
            if (qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control))
                connect(static_cast<QAbstractButton*>(control), &QAbstractButton::clicked, this,
                        apply);
            else if (auto* arrows = qobject_cast<QSpinBox*>(control))
                connect(arrows, &QSpinBox::valueChanged, this, apply);
            else if (auto* field = qobject_cast<QLineEdit*>(control))
                connect(field, &QLineEdit::textEdited, this, apply);
            else if (auto* list = qobject_cast<QComboBox*>(control))
                connect(list, &QComboBox::activated, this, apply);
        }
    }
    connect(p.mmoGifAnimation, &QPlainTextEdit::textChanged, this,
            [this] { ApplyGifFile(FPanels.mmoGifAnimation->toPlainText()); });
}
