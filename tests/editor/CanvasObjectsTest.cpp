// Objects on the design canvas: drawing them, selecting, dragging, typing their position,
// ordering, deleting, and the round trip through a snapshot.

#include "CanvasFixture.h"

#include "core/uErrors.h"
#include "model/uWallpaperInfo.h"

#include <QSignalSpy>

namespace {

// Walks the snapshot's copies in their stored order and, for each one, appends every given canvas
// object with the same left edge, so the result lists the canvas objects in snapshot order. A
// canvas object with no matching copy is left out, so a result shorter than the input also fails
// the comparisons below.
QList<const TObjectData*> SnapshotOrderOf(TDesignCanvas& canvas,
                                          const QList<const TObjectData*>& objects) {
    // Snapshot copies are matched to the canvas objects by their left edge (all distinct here).
    const auto snapshot = canvas.TakeDesignSnapshot();
    QList<const TObjectData*> order;
    for (int i = 0; i < snapshot->objectCount(); ++i)
        for (const TObjectData* object : objects)
            if (object->basicInfo().left() == snapshot->wallpaperObject(i).basicInfo().left())
                order.append(object);
    return order;
}

} // namespace

// The press and release pixels are both inside the object: 149 - 50 + 1 = 100 wide and 99 - 60 + 1
// = 40 high. The intermediate DragTo point plays no part in the final rectangle.
TEST_F(CanvasTest, DraggingOutARectangleAddsASelectedObjectWithInclusiveCorners) {
    const int stepsBefore = Steps();
    QSignalSpy modes(canvas.get(), &TDesignCanvas::MouseModeChanged);
    // The command only arms the canvas: no object exists until the mouse goes down and up.
    canvas->AddObjectCommand();
    EXPECT_EQ(canvas->MouseMode(), mm_PutImage);
    Press(50, 60);
    DragTo(100, 80);
    Release(149, 99);

    ASSERT_EQ(canvas->ObjectCount(), 1);
    const TObjectData* added = canvas->ObjectAt(0);
    EXPECT_EQ(canvas->ObjectRect(added), QRect(50, 60, 100, 40));
    const TBasicInfo& info = added->basicInfo();
    EXPECT_EQ(QRect(info.left(), info.top(), info.width(), info.height()), QRect(50, 60, 100, 40));
    EXPECT_TRUE(info.image().isEmpty());
    EXPECT_EQ(canvas->SelectedObject(), added);
    EXPECT_EQ(canvas->MouseMode(), mm_Select);
    // Checks the last emitted mode, not only the current one, so the switch back to selection must
    // have been announced after the object was placed.
    EXPECT_EQ(modes.last().at(0).value<TMouseMode>(), mm_Select);
    // Placing the object, selecting it and switching the mode back together count as a single undo
    // step.
    EXPECT_EQ(Steps() - stepsBefore, 1);
}

TEST_F(CanvasTest, DraggingUpAndLeftOrAtHighZoomStillGivesInclusiveCorners) {
    canvas->AddObjectCommand();
    // Pressing at the bottom-right corner and releasing at the top-left gives the same rectangle
    // as the first drag, so the corners are put in order before the size is worked out.
    Press(149, 99);
    DragTo(60, 70);
    Release(50, 60);
    EXPECT_EQ(canvas->ObjectRect(canvas->ObjectAt(0)), QRect(50, 60, 100, 40));

    canvas->SetZoom(2000); // a drag of 20 screen pixels ends on the neighbouring pixel
    canvas->centerOn(300, 300);
    canvas->AddObjectCommand();
    // The press lands on pixel 301 and the release on pixel 300, about 20 screen pixels apart.
    // With inclusive corners the object covers 300 and 301, so it is 2 wide, and it is not treated
    // as a plain click of the default size.
    Press(301, 301);
    Release(300, 300);
    const TObjectData* added = canvas->ObjectAt(1);
    EXPECT_EQ(canvas->ObjectRect(added), QRect(300, 300, 2, 2));
    EXPECT_EQ(added->basicInfo().width(), 2);
}

TEST_F(CanvasTest, APlainClickAddsAnObjectOfTheDefaultPicturesSize) {
    // Reads the size of the default picture itself. The assertion stops the test if that picture
    // does not load, since an empty size would make the last expectation meaningless.
    const QSize pictureSize = QImage(defaultObjectImage()).size();
    ASSERT_FALSE(pictureSize.isEmpty());
    canvas->AddObjectCommand();
    Press(30, 40);
    Release(30, 40);
    ASSERT_EQ(canvas->ObjectCount(), 1);
    EXPECT_EQ(canvas->ObjectRect(canvas->ObjectAt(0)), QRect(QPoint(30, 40), pictureSize));
}

// c is selected by a click at x 420 (inside 400..449), a is added with a Shift-click, and b is
// added in code. The list keeps that order, not the order of creation, and only the two mouse
// clicks emit ObjectClicked.
TEST_F(CanvasTest, SelectionKeepsTheOrderOfSelectingAndShiftAddsByMouse) {
    const TObjectData* a = Add(10, 10, 50, 50);
    const TObjectData* b = Add(200, 10, 50, 50);
    const TObjectData* c = Add(400, 10, 50, 50);
    QSignalSpy clicked(canvas.get(), &TDesignCanvas::ObjectClicked);
    Press(420, 30);
    Release(420, 30);
    Press(30, 30, Qt::ShiftModifier);
    Release(30, 30, Qt::ShiftModifier);
    canvas->SelectObject(b, true);
    EXPECT_EQ(canvas->SelectedObjects(), (QList<const TObjectData*>{c, a, b}));
    EXPECT_EQ(canvas->SelectedObject(), nullptr); // only when exactly one
    EXPECT_EQ(clicked.count(), 2);

    // Removing a from the middle of the selection keeps the others in their order.
    canvas->DeselectObject(a);
    EXPECT_EQ(canvas->SelectedObjects(), (QList<const TObjectData*>{c, b}));
}

TEST_F(CanvasTest, DraggingOneObjectFeedsTheFieldsLiveAndTwoObjectsFollowWithoutThem) {
    const TObjectData* a = Add(100, 100, 40, 40);
    const TObjectData* b = Add(300, 100, 40, 40);
    QSignalSpy fields(canvas.get(), &TDesignCanvas::PositionFieldChanged);
    const int stepsBefore = Steps();
    // The drag moves the mouse by (+20, +5), so a goes from (100, 100) to (120, 105). Each move
    // reports the left field first and then the top field, with the new values.
    Press(110, 110);
    DragTo(130, 115);
    EXPECT_EQ(a->basicInfo().left(), 120); // while the mouse is still down
    ASSERT_EQ(fields.count(), 2);
    EXPECT_EQ(fields.at(0).at(0).value<TPositionField>(), pf_Left);
    EXPECT_EQ(fields.at(0).at(1).toInt(), 120);
    EXPECT_EQ(fields.at(1).at(0).value<TPositionField>(), pf_Top);
    EXPECT_EQ(fields.at(1).at(1).toInt(), 105);
    Release(130, 115);
    // Only a lower bound is checked, so the drag must leave at least one undo step but the exact
    // count is not fixed.
    EXPECT_GE(Steps() - stepsBefore, 1);

    canvas->SelectObject(b, true);
    fields.clear();
    // With a and b both selected, the drag on b moves the mouse by (-10, +20). a goes from (120,
    // 105) to (110, 125) and b from (300, 100) to (290, 120). No field signal is sent while two
    // objects are selected.
    Press(310, 110);
    DragTo(300, 130);
    Release(300, 130);
    EXPECT_EQ(a->basicInfo().left(), 110);
    EXPECT_EQ(a->basicInfo().top(), 125);
    EXPECT_EQ(b->basicInfo().left(), 290);
    EXPECT_EQ(b->basicInfo().top(), 120);
    EXPECT_EQ(fields.count(), 0);
}

TEST_F(CanvasTest, DraggingACornerHandleResizesAndSyncsTheSize) {
    const TObjectData* a = Add(100, 100, 40, 40);
    canvas->SelectObject(a);
    // The bottom-right handle sits on the edge between pixels 139 and 140.
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, canvas->mapFromScene(140, 140));
    // The move event is built by hand so that it carries the left button as held. The handle
    // follows it to the edge at 160, 170, so the object covers 100..159 by 100..169, which is 60
    // by 70.
    const QPoint target = canvas->mapFromScene(160, 170);
    QMouseEvent move(QEvent::MouseMove, target, View()->mapToGlobal(target), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(View(), &move);
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, target);
    EXPECT_EQ(canvas->ObjectRect(a), QRect(100, 100, 60, 70));
    EXPECT_EQ(a->basicInfo().width(), 60);
    EXPECT_EQ(a->basicInfo().height(), 70);
}

TEST_F(CanvasTest, TypedPositionsApplyToEverySelectedObject) {
    const TObjectData* a = Add(10, 20, 30, 30);
    const TObjectData* b = Add(100, 20, 30, 30);
    canvas->SelectObject(a);
    // A width of 100 from left 10 puts the inclusive right edge at 109. The canvas rectangle and
    // the stored width must agree.
    canvas->ApplyPosition(pf_Width, 100);
    EXPECT_EQ(canvas->ObjectRect(a).right(), 10 + 99);
    EXPECT_EQ(a->basicInfo().width(), 100);

    canvas->SelectObject(b, true);
    // A negative top is accepted. Both values go to every selected object.
    canvas->ApplyPosition(pf_Top, -5);
    canvas->ApplyPosition(pf_Height, 7);
    // A height of 7 from top -5 gives an inclusive bottom of -5 + 6 = 1 for each object.
    for (const TObjectData* object : {a, b}) {
        EXPECT_EQ(canvas->ObjectRect(object).top(), -5);
        EXPECT_EQ(canvas->ObjectRect(object).bottom(), -5 + 6);
        EXPECT_EQ(object->basicInfo().top(), -5);
        EXPECT_EQ(object->basicInfo().height(), 7);
    }
    EXPECT_EQ(canvas->ObjectRect(b).left(), 100); // width and height grow from the top-left
}

TEST_F(CanvasTest, AWidthBelowOneIsShownAndStoredAsOne) {
    const TObjectData* a = Add(10, 20, 30, 30);
    canvas->SelectObject(a);
    QSignalSpy fields(canvas.get(), &TDesignCanvas::PositionFieldChanged);
    // A width of 0 is clamped to 1 on the canvas and in the model. One field signal sends the 1
    // back so the typed field matches.
    canvas->ApplyPosition(pf_Width, 0);
    EXPECT_EQ(canvas->ObjectRect(a).width(), 1);
    EXPECT_EQ(a->basicInfo().width(), 1);
    ASSERT_EQ(fields.count(), 1); // the field is corrected to what the canvas shows
    EXPECT_EQ(fields.at(0).at(1).toInt(), 1);
}

TEST_F(CanvasTest, ZOrderIsTheSnapshotOrderAndSurvivesPopulation) {
    const TObjectData* a = Add(10, 10, 20, 20);
    // NewObject's picture path is not checked here: only c's file is named, and that file does not
    // exist.
    const TObjectData* b = Add(50, 10, 20, 20); // no picture: shown with the default one
    auto missing = NewObject(90, 10, 20, 20);
    // The picture path names a file that does not exist, yet the object is still added and keeps
    // that path.
    missing->basicInfo().SetImage(TestEnv::sandbox() + "missing.png");
    const TObjectData* c = canvas->AddImageObject(std::move(missing));
    // Snapshot order runs from back to front, so BringToFront moves a to the end of the list and
    // SendToBack moves c to the start.
    EXPECT_EQ(SnapshotOrderOf(*canvas, {a, b, c}), (QList<const TObjectData*>{a, b, c}));

    canvas->SelectObject(a);
    canvas->BringToFront();
    EXPECT_EQ(SnapshotOrderOf(*canvas, {a, b, c}), (QList<const TObjectData*>{b, c, a}));
    canvas->SelectObject(c);
    canvas->SendToBack();
    EXPECT_EQ(SnapshotOrderOf(*canvas, {a, b, c}), (QList<const TObjectData*>{c, b, a}));

    auto snapshot = canvas->TakeDesignSnapshot();
    TDesignCanvas other;
    QSignalSpy refresh(&other, &TDesignCanvas::CommandStatesChanged);
    // PopulateCanvas takes the objects out of the snapshot, so the snapshot is left with none. The
    // canvas order c, b, a shows up as the left edges 90, 50, 10.
    other.PopulateCanvas(*snapshot);
    EXPECT_EQ(snapshot->objectCount(), 0); // the objects passed to the canvas
    ASSERT_EQ(other.ObjectCount(), 3);
    EXPECT_EQ(other.BackgroundFile(), canvas->BackgroundFile());
    const int lefts[] = {90, 50, 10};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(other.ObjectRect(other.ObjectAt(i)).left(), lefts[i]);
    // b, now at index 1, still has no picture path. The unreadable path of c survives the round
    // trip.
    EXPECT_TRUE(other.ObjectAt(1)->basicInfo().image().isEmpty());
    EXPECT_EQ(other.ObjectAt(0)->basicInfo().image(), TestEnv::sandbox() + "missing.png");
    EXPECT_EQ(other.MouseMode(), mm_Select);
    // Populating sends exactly one refresh request, and the new canvas is in selection mode.
    EXPECT_EQ(refresh.count(), 1);
}

TEST_F(CanvasTest, OrderingNeedsExactlyOneSelectedObject) {
    const TObjectData* a = Add(10, 10, 20, 20);
    const TObjectData* b = Add(50, 10, 20, 20);
    canvas->SelectObject(a);
    canvas->SelectObject(b, true);
    // With two objects selected, SendToBack changes nothing and the creation order stays.
    canvas->SendToBack();
    EXPECT_EQ(canvas->ObjectAt(0), a);
    EXPECT_EQ(canvas->ObjectAt(1), b);
}

TEST_F(CanvasTest, DeletingFreesTheSelectedObjectsOnly) {
    QList<const TObjectData*> objects;
    // Left edges are 10, 70, 130, 190 and 250. Objects 0, 2 and 4 are selected, so 1 and 3 should
    // remain, in that order.
    for (int i = 0; i < 5; ++i)
        objects.append(Add(10 + 60 * i, 10, 50, 50));
    canvas->SelectObject(objects[0]);
    canvas->SelectObject(objects[2], true);
    canvas->SelectObject(objects[4], true);
    const int stepsBefore = Steps();
    canvas->DeleteObjectsCommand();
    ASSERT_EQ(canvas->ObjectCount(), 2);
    EXPECT_EQ(canvas->ObjectAt(0), objects[1]);
    EXPECT_EQ(canvas->ObjectAt(1), objects[3]);
    // Deleting also empties the selection, so no removed object stays selected.
    EXPECT_EQ(canvas->SelectedCount(), 0);
    EXPECT_EQ(Steps() - stepsBefore, 1) << "one step for the whole selection";
    EXPECT_EQ(canvas->TakeDesignSnapshot()->objectCount(), 2);
}

TEST_F(CanvasTest, DeleteKeyAsksForTheCommandAndDoubleClickForThePicture) {
    Add(10, 10, 50, 50);
    QSignalSpy deleteKey(canvas.get(), &TDesignCanvas::DeleteKeyPressed);
    QSignalSpy doubleClick(canvas.get(), &TDesignCanvas::ObjectDoubleClicked);
    // Shift+Delete does not count as the Delete key. Only the plain press emits the signal.
    QTest::keyClick(canvas.get(), Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(canvas.get(), Qt::Key_Delete);
    EXPECT_EQ(deleteKey.count(), 1);
    EXPECT_EQ(canvas->ObjectCount(), 1); // the window runs Delete objects if it is enabled
    // The double-click at (20, 20) falls inside the object at 10..59, so one ObjectDoubleClicked
    // is expected.
    QTest::mouseDClick(View(), Qt::LeftButton, Qt::NoModifier, At(20, 20));
    EXPECT_EQ(doubleClick.count(), 1);
}

TEST_F(CanvasTest, APopulationWithAnUnreadableBackgroundKeepsItsName) {
    TWallpaperInfo info;
    info.SetBackground(TestEnv::sandbox() + "gone.png");
    info.addWallpaperObject(NewObject(1, 2, 3, 4));
    Add(10, 10, 50, 50);
    // Populating replaces the object added just before it. Only the object from info, at (1, 2)
    // with size 3 by 4, remains.
    canvas->PopulateCanvas(info);
    EXPECT_EQ(canvas->BackgroundFile(), TestEnv::sandbox() + "gone.png");
    ASSERT_EQ(canvas->ObjectCount(), 1);
    EXPECT_EQ(canvas->ObjectRect(canvas->ObjectAt(0)), QRect(1, 2, 3, 4));
    // The background file does not exist, so no design can be rendered, even though its name is
    // kept.
    EXPECT_FALSE(canvas->RenderDesignToPng(TestEnv::sandbox() + "out.png", 10, 10));
}

TEST_F(CanvasTest, ArrowKeysNudgeTheSelectionOneStepPerKeyRun) {
    const TObjectData* a = Add(100, 100, 40, 40);
    const TObjectData* b = Add(300, 100, 40, 40);
    canvas->SelectObject(a);
    canvas->SelectObject(b, true);
    canvas->setFocus();
    const int stepsBefore = Steps();
    // Right moves the selection by 1 and Shift+Down by 10. Each separate key press is its own undo
    // step, and every selected object moves.
    QTest::keyClick(canvas.get(), Qt::Key_Right);
    QTest::keyClick(canvas.get(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(canvas->ObjectRect(a).topLeft(), QPoint(101, 110));
    EXPECT_EQ(b->basicInfo().left(), 301);
    EXPECT_EQ(b->basicInfo().top(), 110);
    EXPECT_EQ(Steps() - stepsBefore, 2) << "two presses, two steps";

    // A held key repeats: one step for the whole run.
    for (int i = 0; i < 3; ++i) {
        // The last argument marks auto-repeat. The first press (false) starts a run and the two
        // repeats continue it, so three moves of 1 (101 to 98) make one undo step.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(canvas.get(), &press);
    }
    EXPECT_EQ(a->basicInfo().left(), 98);
    EXPECT_EQ(Steps() - stepsBefore, 3);
    // Undo puts back the whole run at once. Both the model and the shown rectangle return to 101.
    canvas->Document().undoStack()->undo();
    EXPECT_EQ(a->basicInfo().left(), 101);
    EXPECT_EQ(canvas->ObjectRect(a).left(), 101);

    QTest::keyClick(canvas.get(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(a->basicInfo().left(), 101) << "with Ctrl the key is not a nudge";
}
