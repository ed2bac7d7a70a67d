// The command-state refresh: after every change of the design, the selection, the page or the
// project, one routine decides which commands and property controls are usable.

#include "core/gui/uControlUtils.h"
#include "editor/uDesignCanvas.h"
#include "editor/uFramesList.h"
#include "editor/uMain.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// Sets every widget in the list to the same state; an empty list does nothing.
void enableAll(const QList<QWidget*>& widgets, bool enabled) {
    for (QWidget* widget : widgets)
        widget->setEnabled(enabled);
}

} // namespace

// page is an index of pgcSetting's tabs (the sp_ values).
void TfrmMain::SetTabVisible(int page, bool visible) {
    FPanels.pgcSetting->setTabVisible(page, visible);
}

// Hiding these actions also hides the buttons and menu items bound to them. It also stops the
// frames list's keys, which trigger an action only while it is visible and enabled.
void TfrmMain::SetFrameCommandsVisible(bool visible) {
    for (QAction* action : {actAddFrame, actDeleteFrame, actMoveFrameFirst, actMoveFrameLast,
                            actMoveupFrame, actMovedownFrame})
        action->setVisible(visible);
}

// Works in layers. Without a background almost everything is switched off and the routine returns
// early. With a background the project commands are switched on, and the rest depends on the
// selection count. Save is usable only while the document is modified. Add object, z-order and
// delete also need the design page to be shown.
void TfrmMain::RefreshCommandStates() {
    const bool design = designPageShown();
    QTabWidget* settings = FPanels.pgcSetting;
    // The demo panel is shown and raised above the canvas. The early return means none of the
    // selection rules below apply.
    if (!ievMain->HasBackground()) {
        pnlOpenDemo->show();
        pnlOpenDemo->raise();
        for (QAction* action : {actAddObject, actBringToFront, actSendToBack, actDeleteObject,
                                actBuild, actSaveProject, actExportProject, actScreenshot,
                                actSelectBasicImage, actSelectGifImage})
            action->setEnabled(false);
        // The Basic tab is made current before the other tabs are hidden, so the current page is
        // always one that stays visible.
        settings->setCurrentIndex(sp_Basic);
        EnableControlTree(settings, false);
        pgcDesign->setEnabled(false);
        SetTabVisible(sp_Animation, false);
        SetFrameCommandsVisible(false);
        for (int page : {sp_Rotate, sp_Move, sp_Resize, sp_Fade})
            SetTabVisible(page, false);
        return;
    }
    pnlOpenDemo->hide();
    actSaveProject->setEnabled(isModified());
    pgcDesign->setEnabled(true);
    actBuild->setEnabled(true);
    actExportProject->setEnabled(true);
    actScreenshot->setEnabled(true);
    actAddObject->setEnabled(design);

    const int selected = ievMain->SelectedCount();
    // With nothing selected, the tabs keep whatever visibility the previous selection gave them,
    // and only their controls are disabled.
    if (selected == 0) {
        ClearObjectPanels();
        EnableControlTree(settings, false);
        for (QAction* action :
             {actSelectBasicImage, actSelectGifImage, actBringToFront, actSendToBack})
            action->setEnabled(false);
    } else if (selected == 1) {
        // EnableControlTree switches on every control in the panels. ApplyEffectControlRules must
        // run after it to narrow them back down according to the checked options.
        EnableControlTree(settings, true);
        actSelectBasicImage->setEnabled(true);
        for (int page : {sp_Animation, sp_Rotate, sp_Move, sp_Resize, sp_Fade})
            SetTabVisible(page, true);
        actBringToFront->setEnabled(design);
        actSendToBack->setEnabled(design);
        ApplyEffectControlRules();
    } else {
        EnableControlTree(settings, true);
        actSelectBasicImage->setEnabled(true);
        settings->setCurrentIndex(sp_Basic);
        SetTabVisible(sp_Animation, false);
        SetFrameCommandsVisible(false);
        for (int page : {sp_Rotate, sp_Move, sp_Resize, sp_Fade})
            SetTabVisible(page, false);
        actBringToFront->setEnabled(false);
        actSendToBack->setEnabled(false);
    }
    actDeleteObject->setEnabled(design && selected > 0);
    // Enabling the panels above reaches the browse buttons too: they follow their commands.
    FPanels.btnSelectBasicImage->setEnabled(actSelectBasicImage->isEnabled());
    FPanels.btnSelectGifImage->setEnabled(actSelectGifImage->isEnabled());
}

// The appear-time fields are enabled only for "on time", and Maintain position only for "by
// click". With the animation active, the GIF file command and memo serve the GIF choice, and the
// frame commands, list and toolbar serve "images for frames". Example: animation checked and
// frames unchecked gives an enabled GIF memo and hidden frame commands. Each other effect's
// controls follow its own active box.
void TfrmMain::ApplyEffectControlRules() {
    const TObjectPanels& p = FPanels;
    const bool onTime = p.rbAppearOnTime->isChecked();
    enableAll({p.edtAppearTime, p.lblAppearTimeUnit, p.lblAppearFromStart}, onTime);
    p.chkMaintainPosition->setEnabled(p.rbAppearByClick->isChecked());

    const bool animated = p.animation.active->isChecked();
    const bool frames = p.rbImagesForFrames->isChecked();
    enableAll(p.animation.controls, animated);
    actSelectGifImage->setEnabled(animated && !frames);
    p.mmoGifAnimation->setEnabled(animated && !frames);
    SetFrameCommandsVisible(animated && frames);
    p.iemFrames->setEnabled(animated && frames);
    p.tlbFrames->setEnabled(animated && frames);

    for (const TEffectControls* effect : {&p.rotate, &p.move, &p.resize, &p.fade})
        enableAll(effect->controls, effect->active->isChecked());
    // The target button needs both an active move effect and the design page.
    p.btnSelectTarget->setVisible(p.move.active->isChecked() && designPageShown());
}
