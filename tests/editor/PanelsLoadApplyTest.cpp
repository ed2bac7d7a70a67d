// The property panels: loading the selected object fires nothing, user edits reach the objects,
// and the keyboard and range rules of the fields hold.

#include "PanelsFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

// The object is built with values on several tabs, and another object is selected on the Fade tab.
// MarkSaved then sets a clean baseline, so any write made while loading would show as a
// modification.
TEST_F(PanelsTest, SelectingAnObjectLoadsItWithoutMarkingAnythingModified) {
    auto data = std::make_unique<TObjectData>();
    data->basicInfo().SetLeft(30);
    data->basicInfo().SetTop(40);
    data->basicInfo().SetWidth(50);
    data->basicInfo().SetHeight(20);
    data->basicInfo().SetTransparency(70);
    data->basicInfo().SetAppearType(pt_AfterStart);
    data->basicInfo().SetAppearTime(1234.6);
    data->rotateEffect().SetActivity(true);
    data->rotateEffect().SetStep(45);
    data->rotateEffect().SetDirection(rd_Clockwise);
    data->rotateEffect().SetAfterEnd(ee_BackAndForth);
    data->moveEffect().SetMoveFromX(-7);
    const TObjectData* object = canvas().AddImageObject(std::move(data));
    clickObject(addObject(150, 20));
    p().pgcSetting->setCurrentIndex(sp_Fade); // the user is on another object's Fade tab
    window->document()->MarkSaved();

    clickObject(object);

    EXPECT_FALSE(window->isModified());
    EXPECT_EQ(p().edtObjLeft->text(), "30");
    EXPECT_EQ(p().edtObjWidth->text(), "50");
    EXPECT_EQ(p().edtTransparency->value(), 70);
    EXPECT_TRUE(p().rbAppearOnTime->isChecked());
    // The spin box shows the rounded 1235, while the check at the end proves the stored 1234.6 was
    // not overwritten by the loaded panel.
    EXPECT_EQ(p().edtAppearTime->value(), 1235);
    EXPECT_EQ(p().edtRotateStep->value(), 45);
    // Index 1 is the entry the panel shows for rd_Clockwise.
    EXPECT_EQ(p().cbbRotateDirection->currentIndex(), 1);
    EXPECT_TRUE(p().rotate.afterEndButtons[ee_BackAndForth]->isChecked());
    EXPECT_EQ(p().edtFromX->text(), "-7");
    EXPECT_EQ(p().pgcSetting->currentIndex(), sp_Fade) << "the tab the user is on stays";
    EXPECT_EQ(object->basicInfo().appearTime(), 1234.6);
}

// The dragged object has only its animation effect on, not rotate. The Move tab must still stay
// current, and the Left field must follow the dragged position.
TEST_F(PanelsTest, DraggingAnotherObjectKeepsTheTabTheUserIsOn) {
    const TObjectData* rotating =
        addObject(20, 20, [](TObjectData& data) { data.rotateEffect().SetActivity(true); });
    const TObjectData* moving =
        addObject(150, 20, [](TObjectData& data) { data.animationEffect().SetActivity(true); });
    clickObject(rotating);
    p().pgcSetting->setCurrentIndex(sp_Move);

    const QRect rect = canvas().ObjectRect(moving);
    const QPoint from = canvas().mapFromScene(QPointF(rect.center()));
    const QPoint to = from + QPoint(30, 40);
    QTest::mousePress(canvas().viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // The move event is built by hand so that it carries the held left button, which makes the
    // canvas treat it as a drag.
    QMouseEvent move(QEvent::MouseMove, to, canvas().viewport()->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas().viewport(), &move);
    QTest::mouseRelease(canvas().viewport(), Qt::LeftButton, Qt::NoModifier, to);

    ASSERT_EQ(canvas().SelectedObject(), moving);
    ASSERT_NE(moving->basicInfo().left(), 150) << "the object was dragged";
    EXPECT_EQ(p().pgcSetting->currentIndex(), sp_Move);
    EXPECT_EQ(p().edtObjLeft->text(), QString::number(moving->basicInfo().left()));
}

// The old object has transparency 70 and rotate step 45. The new object, placed by clicking an
// empty spot in Add object mode, must show only its own values. Switching tabs afterwards must
// copy nothing into it.
TEST_F(PanelsTest, ANewObjectShowsItsOwnValuesAndTakesNothingFromThePreviousOne) {
    const TObjectData* old = addObject(20, 20, [](TObjectData& data) {
        data.basicInfo().SetTransparency(70);
        data.rotateEffect().SetActivity(true);
        data.rotateEffect().SetStep(45);
    });
    clickObject(old);
    ASSERT_EQ(p().edtRotateStep->value(), 45);

    window->actAddObject->trigger();
    // The old object covers scene x 20 to 59 and y 20 to 49, so the point (200, 150) is empty.
    const QPoint empty = canvas().mapFromScene(QPointF(200, 150));
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    ASSERT_EQ(canvas().ObjectCount(), 2);
    const TObjectData* added = canvas().ObjectAt(1);
    EXPECT_EQ(canvas().SelectedObject(), added);
    EXPECT_EQ(p().edtTransparency->value(), added->basicInfo().transparency());
    EXPECT_EQ(p().edtObjLeft->text(), QString::number(added->basicInfo().left()));
    EXPECT_FALSE(p().rotate.active->isChecked());
    EXPECT_EQ(p().edtRotateStep->value(), added->rotateEffect().step());

    p().pgcSetting->setCurrentIndex(sp_Rotate);
    // A default TObjectData gives the untouched rotate settings to compare against.
    EXPECT_EQ(added->rotateEffect(), TObjectData().rotateEffect()) << "a tab click copies nothing";
    EXPECT_EQ(old->rotateEffect().step(), 45);
}

// The object has an image, transparency 70 and two frames. Clicking an empty background point
// clears the selection, which must empty or default every panel while leaving the object and the
// modified state alone.
TEST_F(PanelsTest, WithNothingSelectedThePanelsShowNoObject) {
    const QString frame = writePicture("frame.png");
    const TObjectData* object = addObject(20, 20, [&frame](TObjectData& data) {
        data.basicInfo().SetImage(frame);
        data.basicInfo().SetTransparency(70);
        data.animationEffect().SetActivity(true);
        data.animationEffect().SetAnimationType(at_Frames);
        data.animationEffect().setFrames({frame, frame});
    });
    clickObject(object);
    ASSERT_EQ(p().iemFrames->count(), 2);

    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, Qt::NoModifier,
                      canvas().mapFromScene(QPointF(250, 200)));
    ASSERT_EQ(canvas().SelectedCount(), 0);
    EXPECT_EQ(p().iemFrames->count(), 0);
    EXPECT_TRUE(p().mmoBasicImage->toPlainText().isEmpty());
    EXPECT_TRUE(p().edtObjLeft->text().isEmpty());
    EXPECT_EQ(p().edtTransparency->value(), TObjectData().basicInfo().transparency());
    EXPECT_FALSE(p().animation.active->isChecked());
    EXPECT_EQ(object->basicInfo().transparency(), 70) << "clearing the panels changes no object";
    EXPECT_FALSE(window->isModified());
}

// GIF mode enables the Select GIF command and its button. Switching to single frames must disable
// both but keep the three extracted frames. Add frame then appends a fourth.
TEST_F(PanelsTest, AGifSwitchedToSingleFramesKeepsItsFramesAndItsButtonFollowsTheCommand) {
    const QString gif = writeGif("walk.gif", 3);
    const TObjectData* object = addObject(20, 20);
    clickObject(object);
    activate(sp_Animation, p().animation.active);
    click(p().rbGifAnimation);
    EXPECT_TRUE(window->actSelectGifImage->isEnabled());
    EXPECT_TRUE(p().btnSelectGifImage->isEnabled());
    dialogs->files.enqueue(gif);
    window->actSelectGifImage->trigger();
    ASSERT_EQ(object->animationEffect().frames().size(), 3);

    click(p().rbImagesForFrames);
    EXPECT_FALSE(window->actSelectGifImage->isEnabled());
    EXPECT_FALSE(p().btnSelectGifImage->isEnabled());
    EXPECT_EQ(p().iemFrames->count(), 3);
    dialogs->fileLists.enqueue({writePicture("extra.png")});
    window->actAddFrame->trigger();
    EXPECT_EQ(object->animationEffect().frames().size(), 4) << "Add frame appends";

    // Another object selected and this one again: the button still follows the command.
    clickObject(addObject(200, 150));
    clickObject(object);
    // Reselecting reloads the panels, and this check shows the reload does not leave the button
    // out of step with the action.
    EXPECT_EQ(p().btnSelectGifImage->isEnabled(), window->actSelectGifImage->isEnabled());
}

// A stored fade target of 150 is above the field's range, so the field shows 100. The model keeps
// 150 until the Fade tab itself is written by activating it.
TEST_F(PanelsTest, OutOfRangeValueIsShownClampedAndKeptUntilItsTabIsEdited) {
    const TObjectData* object =
        addObject(20, 20, [](TObjectData& data) { data.fadeEffect().SetFadeTo(150); });
    clickObject(object);
    EXPECT_EQ(p().edtFadeTo->value(), 100);
    EXPECT_EQ(object->fadeEffect().fadeTo(), 150);

    activate(sp_Rotate, p().rotate.active);
    EXPECT_TRUE(object->rotateEffect().activity());
    EXPECT_EQ(object->fadeEffect().fadeTo(), 150); // another tab leaves the fade alone

    activate(sp_Fade, p().fade.active);
    EXPECT_TRUE(object->fadeEffect().activity());
    EXPECT_EQ(object->fadeEffect().fadeTo(), 100);
    EXPECT_TRUE(window->isModified());
}

// Types keys into an emptied field and reports the arrow position after each key.
QList<int> TypeIntoEmptied(QSpinBox* field, const QString& keys, QList<int>* written,
                           const std::function<int()>& stored) {
    // Select-all plus Backspace empties the field. Each key is then typed alone so that both the
    // field's value and the model's stored value can be sampled after every key.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QList<int> positions;
    for (const QChar key : keys) {
        QTest::keyClicks(field, QString(key));
        positions << field->value();
        *written << stored();
    }
    return positions;
}

// The written list traces the model after each key. For the interval, the fifth key would make
// 20000, which the field's range refuses, so the value stays 2000. For the step, "361" is refused
// after "36" in the same way.
TEST_F(PanelsTest, ArrowFieldsFollowTheTextOnlyWithinTheirRange) {
    const TObjectData* object = selectedObject();
    activate(sp_Rotate, p().rotate.active);

    QList<int> written;
    TypeIntoEmptied(p().edtRotateInterval, "20000", &written,
                    [object] { return object->rotateEffect().interval(); });
    EXPECT_EQ(written, QList<int>({2, 20, 200, 2000, 2000}));
    EXPECT_EQ(p().edtRotateInterval->value(), 2000);

    written.clear();
    TypeIntoEmptied(p().edtRotateStep, "361", &written,
                    [object] { return object->rotateEffect().step(); });
    EXPECT_EQ(written, QList<int>({3, 36, 36}));

    // Leaving the field shows the arrows' own text with its thousands separator.
    p().edtRotateStep->setFocus();
    // Once the field loses focus it shows its own formatted text, with the current locale's
    // grouping of 2000.
    EXPECT_EQ(p().edtRotateInterval->text(), QLocale().toString(2000));
}

// A zero typed into the empty field is refused, so the text stays empty. A zero that replaces "7"
// is shown, but the field's value and the model both keep 7.
TEST_F(PanelsTest, LeadingZeroIsRefusedButReplacingTheTextWithZeroKeepsTheLastValue) {
    const TObjectData* object = selectedObject();
    activate(sp_Fade, p().fade.active);
    QSpinBox* interval = p().edtFadeInterval;
    QList<int> written;
    TypeIntoEmptied(interval, "0", &written, [object] { return object->fadeEffect().interval(); });
    EXPECT_EQ(interval->text(), "");

    QTest::keyClicks(interval, "7");
    interval->selectAll();
    QTest::keyClicks(interval, "0");
    EXPECT_EQ(interval->text(), "0");
    EXPECT_EQ(interval->value(), 7);
    EXPECT_EQ(object->fadeEffect().interval(), 7);
}

// A field counts as marked only when it has both the invalid property and a non-empty tooltip.
static bool markedInvalid(const QLineEdit* field) {
    return field->property("invalid").toBool() && !field->toolTip().isEmpty();
}

// The field starts with 12. Emptying it and pressing Return marks it but changes nothing. A lone
// minus still writes nothing. The digit then applies -5 at once, without Return, and the whole
// edit becomes a single undo step.
TEST_F(PanelsTest, LoneMinusWritesNothingUntilTheDigitFollows) {
    const TObjectData* object =
        addObject(20, 20, [](TObjectData& data) { data.moveEffect().SetMoveFromX(12); });
    clickObject(object);
    activate(sp_Move, p().move.active);
    const int steps = window->document()->undoStack()->count();
    QLineEdit* fromX = p().edtFromX;
    fromX->setFocus();
    fromX->selectAll();
    QTest::keyClick(fromX, Qt::Key_Backspace);
    QTest::keyClick(fromX, Qt::Key_Return);
    // An emptied field pops no message: it is marked and the design keeps its value.
    EXPECT_TRUE(dialogs->calls.isEmpty());
    EXPECT_TRUE(markedInvalid(fromX));
    EXPECT_EQ(object->moveEffect().moveFromX(), 12);
    EXPECT_EQ(window->document()->undoStack()->count(), steps);
    QTest::keyClicks(fromX, "-");
    EXPECT_EQ(object->moveEffect().moveFromX(), 12);
    EXPECT_TRUE(dialogs->calls.isEmpty());
    QTest::keyClicks(fromX, "5");
    EXPECT_EQ(object->moveEffect().moveFromX(), -5);
    EXPECT_FALSE(markedInvalid(fromX));
    EXPECT_EQ(window->document()->undoStack()->count(), steps + 1) << "one step for the field";
}

// Emptying To X marks only that field. Typing in From Y still applies at once, while To X keeps
// its last valid value of 40 and To Y stays 0.
TEST_F(PanelsTest, PointFieldThatIsNoNumberIsMarkedAndTheOtherFieldsStillApply) {
    const TObjectData* object =
        addObject(20, 20, [](TObjectData& data) { data.moveEffect().SetMoveToX(40); });
    clickObject(object);
    activate(sp_Move, p().move.active);
    p().edtToX->setFocus();
    p().edtToX->selectAll();
    QTest::keyClick(p().edtToX, Qt::Key_Delete);
    QTest::keyClicks(p().edtFromY, "3");
    EXPECT_TRUE(dialogs->calls.isEmpty());
    EXPECT_TRUE(markedInvalid(p().edtToX));
    EXPECT_FALSE(markedInvalid(p().edtFromY));
    EXPECT_EQ(object->moveEffect().moveToX(), 40); // the last valid value stays
    EXPECT_EQ(object->moveEffect().moveFromY(), 3);
    EXPECT_EQ(object->moveEffect().moveToY(), 0);

    // Another object's values replace the text and with it the mark.
    selectedObject(150, 20);
    EXPECT_FALSE(markedInvalid(p().edtToX));
}

// Three objects are selected with Ctrl-clicks, which hides every effect tab. Each Basic edit must
// then reach all three objects.
TEST_F(PanelsTest, BasicTabChangesEverySelectedObjectAndHidesTheEffectTabs) {
    const TObjectData* first = addObject(10, 10);
    const TObjectData* second = addObject(80, 10);
    const TObjectData* third = addObject(150, 10);
    clickObject(first);
    clickObject(second, Qt::ControlModifier);
    clickObject(third, Qt::ControlModifier);
    ASSERT_EQ(canvas().SelectedCount(), 3);
    for (int page : {sp_Animation, sp_Rotate, sp_Move, sp_Resize, sp_Fade})
        EXPECT_FALSE(p().pgcSetting->isTabVisible(page)) << page;

    p().edtTransparency->setFocus();
    p().edtTransparency->selectAll();
    QTest::keyClicks(p().edtTransparency, "55");
    click(p().rbAppearOnTime);
    p().edtAppearTime->setFocus();
    p().edtAppearTime->selectAll();
    QTest::keyClicks(p().edtAppearTime, "800");
    click(p().chkDisappearAfterAllEnd);
    // Switching to appear-by-click keeps the 800 typed while appear-on-time was chosen, as the
    // loop below expects.
    click(p().rbAppearByClick);
    click(p().chkMaintainPosition);

    for (const TObjectData* object : {first, second, third}) {
        const TBasicInfo& basic = object->basicInfo();
        EXPECT_EQ(basic.transparency(), 55);
        EXPECT_EQ(basic.appearType(), pt_ByClick);
        EXPECT_EQ(basic.appearTime(), 800);
        EXPECT_TRUE(basic.disappearOnEnd());
        EXPECT_TRUE(basic.maintainPosition());
    }
}

// The name holds quotes, a colon, angle brackets, a bar, a question mark and an asterisk. These
// are all allowed in Linux file names. The memo must keep the name verbatim and apply it without
// an error dialog.
TEST_F(PanelsTest, PathMemoTakesNamesWithAnyCharacterLinuxAllows) {
    const TObjectData* object = selectedObject();
    const QString png = writePicture(QStringLiteral("sky: \"night\" <1|2>?*.png"));
    QPlainTextEdit* memo = p().mmoBasicImage;
    memo->setFocus();
    memo->selectAll();
    QTest::keyClicks(memo, png);
    EXPECT_EQ(memo->toPlainText(), png);
    EXPECT_EQ(object->basicInfo().image(), png);
    EXPECT_TRUE(dialogs->textsOf("Error").isEmpty());
}

// Every prefix of the path names no existing file, so the image stays empty until the last
// character completes the path.
TEST_F(PanelsTest, TypedPathAppliesOnceItNamesAnExistingFile) {
    const TObjectData* object = selectedObject();
    const QString png = writePicture("red.png");
    p().mmoBasicImage->setFocus();
    p().mmoBasicImage->selectAll();
    QTest::keyClicks(p().mmoBasicImage, png.chopped(1));
    EXPECT_TRUE(object->basicInfo().image().isEmpty());
    QTest::keyClicks(p().mmoBasicImage, png.right(1));
    EXPECT_EQ(object->basicInfo().image(), png);
}

// With one object selected, the file filter offers GIFs. A four-frame GIF turns the animation on
// in GIF mode, becomes frames named after it, sets frame 0 as the basic image, moves to the
// Animation tab and is remembered as the user's basic image.
TEST_F(PanelsTest, AnimatedGifAsBasicImageOfOneObjectSwitchesItsAnimationOn) {
    const TObjectData* object = selectedObject();
    const QString gif = writeGif("walk.gif", 4);
    dialogs->files.enqueue(gif);
    window->actSelectBasicImage->trigger();

    // value(0) yields an empty call when the dialog never opened, so the check fails instead of
    // crashing.
    const QStringList request = {dialogs->callsOf("OpenFile").value(0).request.filter};
    EXPECT_TRUE(request.first().contains("*.gif"));
    const TAnimationEffect& animation = object->animationEffect();
    EXPECT_TRUE(animation.activity());
    EXPECT_EQ(animation.gifFile(), gif);
    ASSERT_EQ(animation.frameCount(), 4);
    EXPECT_TRUE(animation.getFrame(3).endsWith("walk3.png"));
    EXPECT_EQ(object->basicInfo().image(), animation.getFrame(0));
    EXPECT_EQ(animation.animationType(), at_Gif);
    EXPECT_EQ(p().pgcSetting->currentIndex(), sp_Animation);
    EXPECT_EQ(p().pgcSetting->currentWidget(), p().animation.page);
    EXPECT_EQ(p().mmoBasicImage->toPlainText(), animation.getFrame(0));
    EXPECT_EQ(User().basicImage(), gif);
    EXPECT_TRUE(window->isModified());
}

// With two objects selected, GIFs are not offered in the filter. The chosen file becomes only the
// plain image of each object, with no animation and no frames.
TEST_F(PanelsTest, GifAsBasicImageOfTwoObjectsOnlySetsTheirPicture) {
    const TObjectData* first = addObject(10, 10);
    const TObjectData* second = addObject(80, 10);
    clickObject(first);
    clickObject(second, Qt::ControlModifier);
    const QString gif = writeGif("walk.gif", 4);
    dialogs->files.enqueue(gif);
    window->actSelectBasicImage->trigger();

    EXPECT_FALSE(dialogs->callsOf("OpenFile").value(0).request.filter.contains("*.gif"));
    for (const TObjectData* object : {first, second}) {
        EXPECT_EQ(object->basicInfo().image(), gif);
        EXPECT_FALSE(object->animationEffect().activity());
        EXPECT_EQ(object->animationEffect().frameCount(), 0);
    }
}

TEST_F(PanelsTest, ChosenGifFileBecomesTheAnimationsFrames) {
    const TObjectData* object = selectedObject();
    activate(sp_Animation, p().animation.active);
    ASSERT_TRUE(window->actSelectGifImage->isEnabled());

    // Each case gives a GIF's name, the number of frames written into it and the frame count
    // expected after choosing it.
    const struct {
        const char* name;
        int frames;
        int expected;
    } cases[] = {{"one.gif", 1, 1}, {"run.gif", 3, 3}};
    for (const auto& c : cases) {
        const QString gif = writeGif(c.name, c.frames);
        dialogs->files.enqueue(gif);
        window->actSelectGifImage->trigger();
        const TAnimationEffect& animation = object->animationEffect();
        EXPECT_EQ(animation.gifFile(), gif);
        ASSERT_EQ(animation.frameCount(), c.expected) << c.name;
        // A one-frame GIF is its own frame; others play their extracted pictures.
        EXPECT_EQ(animation.getFrame(0) == gif, c.frames == 1) << c.name;
        EXPECT_EQ(object->basicInfo().image(), animation.getFrame(0));
        EXPECT_EQ(p().mmoGifAnimation->toPlainText(), gif);
        EXPECT_EQ(User().gifImage(), gif);
    }
    // The second dialog starts where the first file was chosen.
    const QList<TDialogCall> opened = dialogs->callsOf("OpenFile");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].request.folder.isEmpty());
    // The first dialog has no folder to start in. The second starts in the folder of the first
    // chosen file. Comparing as QDir ignores a trailing separator.
    EXPECT_EQ(QDir(opened[1].request.folder), QDir(pictureFolder()));
}

// Choosing frame images shows Add frame and enables the frames list, besides writing both choices.
TEST_F(PanelsTest, AnimationTabWritesItsSettings) {
    const TObjectData* object = selectedObject();
    activate(sp_Animation, p().animation.active);
    click(p().rbAnimationStop);
    click(p().rbImagesForFrames);

    const TAnimationEffect& animation = object->animationEffect();
    EXPECT_TRUE(animation.activity());
    EXPECT_EQ(animation.afterEnd(), ee_Stop);
    EXPECT_EQ(animation.animationType(), at_Frames);
    EXPECT_TRUE(window->actAddFrame->isVisible());
    EXPECT_TRUE(p().iemFrames->isEnabled());
}

// Each tab's controls write into their own effect only. Move is never activated, so it must stay
// off.
TEST_F(PanelsTest, EffectTabsWriteTheirChoicesAndRanges) {
    const TObjectData* object = selectedObject();
    activate(sp_Rotate, p().rotate.active);
    p().cbbRotateDirection->setFocus();
    // A Down key moves to the second item, which maps to rd_Clockwise.
    QTest::keyClick(p().cbbRotateDirection, Qt::Key_Down); // a user's choice of the second item
    click(p().rotate.afterEndButtons[ee_BackAndForth]);
    EXPECT_EQ(object->rotateEffect().direction(), rd_Clockwise);
    EXPECT_EQ(object->rotateEffect().afterEnd(), ee_BackAndForth);

    activate(sp_Resize, p().resize.active);
    QSpinBox* to = p().edtResizeToMultiple;
    to->setFocus();
    to->selectAll();
    QTest::keyClicks(to, "5");
    click(p().resize.afterEndButtons[ee_Cycle]);
    EXPECT_EQ(object->resizeEffect().resizeTo(), 5);
    EXPECT_EQ(object->resizeEffect().afterEnd(), ee_Cycle);

    // The arrows write as typing does.
    activate(sp_Fade, p().fade.active);
    // A single arrow step starts from the field's current value and ends at a stored step of 2.
    p().edtFadeStep->stepUp();
    EXPECT_EQ(object->fadeEffect().step(), 2);
    EXPECT_FALSE(object->moveEffect().activity());
}
