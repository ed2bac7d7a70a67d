// The command states of the main window: empty, background loaded, one and two objects selected,
// and the Preview page.

#include "MainWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

QStringList visibleTabs(const QTabWidget* tabs) {
    // Tabs hidden with setTabVisible are left out, in tab order, and each name is its page
    // widget's objectName.
    QStringList names;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            names << tabs->widget(i)->objectName();
    return names;
}

// Every enabled widget inside the settings tabs.
QStringList enabledSettingControls(const TObjectPanels& panels) {
    // findChildren searches the whole tree and widgets without an object name are skipped.
    // isEnabled is false under a disabled parent, so a disabled page hides all its controls from
    // this list.
    QStringList names;
    for (const QWidget* widget : panels.pgcSetting->findChildren<QWidget*>())
        if (widget->isEnabled() && !widget->objectName().isEmpty())
            names << widget->objectName();
    return names;
}

QList<QAction*> frameCommands(const TfrmMain& w) {
    return {w.actAddFrame,    w.actDeleteFrame,   w.actMoveFrameFirst,
            w.actMoveupFrame, w.actMovedownFrame, w.actMoveFrameLast};
}

bool anyVisible(const QList<QAction*>& actions) {
    for (const QAction* action : actions)
        if (action->isVisible())
            return true;
    return false;
}

// visibleTabs is compared against this list, so it has to be in tab order.
const QStringList kAllTabs{"tsBasic", "tsAnimation", "tsRotate", "tsMove", "tsResize", "tsFade"};

} // namespace

TEST_F(MainWindowTest, EmptyWindowOffersOnlyTheProjectAndHelpCommands) {
    TfrmMain& w = *window;
    for (QAction* action : {w.actAddObject, w.actBringToFront, w.actSendToBack, w.actDeleteObject,
                            w.actBuild, w.actSaveProject, w.actExportProject, w.actScreenshot,
                            w.actSelectBasicImage, w.actSelectGifImage})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    for (QAction* action : {w.actSetBackground, w.actLoadProject, w.actImportProject, w.actHelp,
                            w.actAbout, w.actContact, w.actExit, w.actSetAndroidSDK})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    // Only the Basic tab is shown and none of its controls is enabled.
    EXPECT_EQ(visibleTabs(window->panels().pgcSetting), QStringList{"tsBasic"});
    EXPECT_TRUE(enabledSettingControls(window->panels()).isEmpty());
    EXPECT_FALSE(w.pgcDesign->isEnabled());
    EXPECT_FALSE(anyVisible(frameCommands(w)));
}

TEST_F(MainWindowTest, DemoLinkStaysCentredOverTheDesignArea) {
    // Two sizes show the link is re-centred on resize. processEvents lets the layout run first.
    for (const QSize size : {QSize(1264, 808), QSize(900, 600)}) {
        window->resize(size);
        QCoreApplication::processEvents();
        const QWidget* area = window->pnlDesign;
        const QWidget* demo = window->pnlOpenDemo;
        EXPECT_TRUE(demo->isVisible());
        EXPECT_TRUE(window->lblOpenDemo2->isEnabled());
        EXPECT_EQ(demo->size(), QSize(105, 31));
        // The expected corner uses integer halves: an area 700 wide puts the link at x = (700 -
        // 105) / 2 = 297. Both points are mapped into the window, so different parents do not
        // matter.
        EXPECT_EQ(demo->mapTo(window.get(), QPoint(0, 0)),
                  area->mapTo(window.get(),
                              QPoint((area->width() - 105) / 2, (area->height() - 31) / 2)));
    }
}

TEST_F(MainWindowTest, LoadedBackgroundEnablesBuildExportAndScreenshotButNotSave) {
    loadBackground();
    TfrmMain& w = *window;
    for (QAction* action : {w.actBuild, w.actExportProject, w.actScreenshot, w.actAddObject})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    // With only a background loaded, Save stays off while Build, Export and Screenshot are on.
    EXPECT_FALSE(w.actSaveProject->isEnabled());
    EXPECT_FALSE(w.actDeleteObject->isEnabled());
    EXPECT_FALSE(w.actBringToFront->isEnabled());
    EXPECT_TRUE(w.pgcDesign->isEnabled());
    EXPECT_FALSE(w.pnlOpenDemo->isVisible());
    EXPECT_TRUE(enabledSettingControls(window->panels()).isEmpty());
}

TEST_F(MainWindowTest, OneObjectShowsEveryTabAndTwoShowOnlyBasic) {
    loadBackground();
    const TObjectData* first = addObject(10, 10);
    const TObjectData* second = addObject(100, 80);
    TfrmMain& w = *window;

    // The test refreshes command states after each selection change, before checking them.
    canvas().SelectObject(first);
    w.RefreshCommandStates();
    EXPECT_EQ(visibleTabs(window->panels().pgcSetting), kAllTabs);
    EXPECT_TRUE(w.actBringToFront->isEnabled());
    EXPECT_TRUE(w.actSendToBack->isEnabled());
    EXPECT_TRUE(w.actDeleteObject->isEnabled());
    EXPECT_TRUE(w.actSelectBasicImage->isEnabled());

    // Fade is made current first, so that when two objects hide it, the current tab falls back to
    // Basic.
    window->panels().pgcSetting->setCurrentIndex(sp_Fade);
    canvas().SelectObject(second, true);
    w.RefreshCommandStates();
    EXPECT_EQ(visibleTabs(window->panels().pgcSetting), QStringList{"tsBasic"});
    EXPECT_EQ(window->panels().pgcSetting->currentIndex(), sp_Basic);
    EXPECT_FALSE(w.actBringToFront->isEnabled());
    EXPECT_FALSE(w.actSendToBack->isEnabled());
    EXPECT_TRUE(w.actDeleteObject->isEnabled());
    EXPECT_FALSE(anyVisible(frameCommands(w)));
    // The position field stays enabled for several objects.
    EXPECT_TRUE(window->panels().edtObjLeft->isEnabled());
}

TEST_F(MainWindowTest, EffectControlsFollowTheirActiveBoxes) {
    loadBackground();
    canvas().SelectObject(addObject(10, 10));
    TfrmMain& w = *window;
    const TObjectPanels& p = window->panels();
    w.RefreshCommandStates();

    // With no effect active, the frame commands are hidden and the effect fields are off, but the
    // active box itself is enabled.
    EXPECT_FALSE(anyVisible(frameCommands(w)));
    EXPECT_FALSE(p.iemFrames->isEnabled());
    EXPECT_FALSE(p.edtRotateStep->isEnabled());
    EXPECT_TRUE(p.btnSelectTarget->isHidden());
    EXPECT_FALSE(p.edtAppearTime->isEnabled());
    EXPECT_FALSE(p.chkMaintainPosition->isEnabled());
    EXPECT_TRUE(p.animation.active->isEnabled());

    p.animation.active->setChecked(true);
    p.rbImagesForFrames->setChecked(true);
    p.rotate.active->setChecked(true);
    p.move.active->setChecked(true);
    p.rbAppearByClick->setChecked(true);
    w.RefreshCommandStates();
    for (QAction* action : frameCommands(w))
        EXPECT_TRUE(action->isVisible()) << action->objectName().toStdString();
    EXPECT_TRUE(p.iemFrames->isEnabled());
    // In frames mode the GIF picker and GIF text box are off.
    EXPECT_FALSE(w.actSelectGifImage->isEnabled());
    EXPECT_FALSE(p.mmoGifAnimation->isEnabled());
    EXPECT_TRUE(p.edtRotateStep->isEnabled());
    // Fade was not activated, so its step stays off.
    EXPECT_FALSE(p.edtFadeStep->isEnabled());
    EXPECT_FALSE(p.btnSelectTarget->isHidden());
    EXPECT_TRUE(p.chkMaintainPosition->isEnabled());
    // Appearing by click turns the appear time off.
    EXPECT_FALSE(p.edtAppearTime->isEnabled());

    p.rbGifAnimation->setChecked(true);
    w.RefreshCommandStates();
    EXPECT_FALSE(anyVisible(frameCommands(w)));
    EXPECT_TRUE(w.actSelectGifImage->isEnabled());
    EXPECT_TRUE(p.mmoGifAnimation->isEnabled());
}

TEST_F(MainWindowTest, PreviewPageDisablesTheCanvasCommandsAndPlaysASnapshot) {
    loadBackground();
    canvas().SelectObject(addObject(10, 10));
    TfrmMain& w = *window;
    const TObjectPanels& p = window->panels();
    p.move.active->setChecked(true);

    w.ShowDesignPage(dp_Preview);
    ASSERT_NE(w.currentPreview(), nullptr);
    // The preview holds one object.
    EXPECT_EQ(w.currentPreview()->wallpaper().objectCount(), 1);
    for (QAction* action : {w.actAddObject, w.actBringToFront, w.actSendToBack, w.actDeleteObject})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_TRUE(w.actBuild->isEnabled());
    EXPECT_TRUE(p.btnSelectTarget->isHidden());

    w.ShowDesignPage(dp_Design);
    // Leaving the Preview page drops the preview.
    EXPECT_EQ(w.currentPreview(), nullptr);
    for (QAction* action : {w.actAddObject, w.actBringToFront, w.actSendToBack, w.actDeleteObject})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_FALSE(p.btnSelectTarget->isHidden());
}

TEST_F(MainWindowTest, RefreshAndTapsReachOnlyThePreviewPage) {
    loadBackground();
    addObject(10, 10, [](TObjectData& data) { data.basicInfo().SetAppearType(pt_ByClick); });
    TfrmMain& w = *window;

    // On the design page, Refresh makes no preview.
    w.actRefreshPreview->trigger();
    EXPECT_EQ(w.currentPreview(), nullptr);

    w.ShowDesignPage(dp_Preview);
    addObject(50, 50);
    // An object added while the preview shows does not appear until Refresh rebuilds it.
    EXPECT_EQ(w.currentPreview()->wallpaper().objectCount(), 1);
    w.actRefreshPreview->trigger();
    ASSERT_NE(w.currentPreview(), nullptr);
    EXPECT_EQ(w.currentPreview()->wallpaper().objectCount(), 2);

    // The tap lands on the preview. The object set to appear by click gets a copy centred on it: a
    // 40 by 30 copy at (200, 100) has its corner at (180, 85).
    emit w.iePreview->pictureReleased(QPoint(200, 100));
    ASSERT_EQ(w.currentPreview()->objectCount(), 3);
    const TBasicInfo& copy = w.currentPreview()->object(2).object->basicInfo();
    EXPECT_EQ(copy.left(), 200 - 40 / 2);
    EXPECT_EQ(copy.top(), 100 - 30 / 2);
}

TEST_F(MainWindowTest, InstallPanelSitsAtTheBottomOfTheMainArea) {
    // A fixed size, with the layout run, lets the hidden panel get its geometry.
    window->resize(1100, 700);
    QCoreApplication::processEvents();
    const QWidget* panel = window->pnlInstallApk;
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->x(), 0);
    EXPECT_EQ(panel->geometry().bottom(), window->centralWidget()->geometry().bottom());
    // The panel is one pixel narrower than the toolbar, and its close button sits 5 pixels from
    // its right edge.
    EXPECT_EQ(panel->width(), window->tlbCommands->width() - 1);
    EXPECT_EQ(window->btnCloseInstall->x(), panel->width() - window->btnCloseInstall->width() - 5);
    window->AppendInstallMessage("first");
    window->AppendInstallMessage("second");
    // Messages are joined line by line.
    EXPECT_EQ(window->mmoInstallMessage->toPlainText(), "first\nsecond");
}
