// Zoom commands with their label, and picking an object's move target by drawing a line.

#include "CanvasFixture.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

// Each case starts from the zoom in from, runs one command, and checks the resulting zoom and its
// label. Zooming out from 20 or from 10 leaves the zoom where it was, since a step of 20 would
// reach zero or below. The label drops the fraction rather than rounding: 66.67 gives "66%".
TEST_F(CanvasTest, ZoomCommandsStepByTwentyAndNeverReachZero) {
    struct Case {
        double from;
        void (TDesignCanvas::*command)();
        double zoom;
        const char* label;
    } cases[] = {
        {30, &TDesignCanvas::ZoomOut, 10, "10%"},
        {20, &TDesignCanvas::ZoomOut, 20, "20%"},
        {10, &TDesignCanvas::ZoomOut, 10, "10%"},
        {10, &TDesignCanvas::ZoomIn, 30, "30%"},
        {86.67, &TDesignCanvas::ZoomOut, 66.67, "66%"},
        {250, &TDesignCanvas::Reduction, 100, "100%"},
    };
    for (const Case& c : cases) {
        canvas->SetZoom(c.from);
        QSignalSpy label(canvas.get(), &TDesignCanvas::ZoomLabelChanged);
        (canvas.get()->*c.command)();
        EXPECT_NEAR(canvas->Zoom(), c.zoom, 1e-9) << c.from;
        EXPECT_EQ(canvas->ZoomLabelText(), c.label) << c.from;
        // Exactly one label signal is sent, even when the zoom does not change, as in the 20 and
        // 10 cases.
        ASSERT_EQ(label.count(), 1);
        EXPECT_EQ(label.at(0).at(0).toString(), c.label);
    }
}

TEST_F(CanvasTest, ZoomScalesTheViewAndFitsTheBackground) {
    canvas->SetZoom(50);
    const QPoint a = canvas->mapFromScene(QPointF(0, 0));
    const QPoint b = canvas->mapFromScene(QPointF(200, 0));
    // At 50% the 200 scene pixels between the two points cover 100 view pixels.
    EXPECT_EQ(b.x() - a.x(), 100);

    // Whichever way the fitted side's neighbour fits, the fitted side gets no scroll bar and
    // fills the view to the pixel.
    const struct {
        // Wide and tall pictures are fitted along both sides. The other side may then need a
        // scroll bar or may fit without one.
        QSize picture;
        void (TDesignCanvas::*fit)();
        Qt::Orientation across;
    } cases[] = {
        {{640, 480}, &TDesignCanvas::FitWidth, Qt::Horizontal},
        {{300, 900}, &TDesignCanvas::FitWidth, Qt::Horizontal},
        {{640, 480}, &TDesignCanvas::FitHeight, Qt::Vertical},
        {{1500, 400}, &TDesignCanvas::FitHeight, Qt::Vertical},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(canvas->LoadBackground(MakeBackground(c.picture.width(), c.picture.height())));
        // Starting each case at 400% makes sure the fit really changes the zoom, not a view that
        // already fits.
        canvas->SetZoom(400);
        (canvas.get()->*c.fit)();
        // Lets the scroll bars update to the new zoom before their ranges are read.
        QApplication::processEvents();
        const bool horizontal = c.across == Qt::Horizontal;
        QScrollBar* bar = horizontal ? canvas->horizontalScrollBar() : canvas->verticalScrollBar();
        EXPECT_EQ(bar->maximum(), 0) << c.picture.width() << "x" << c.picture.height();
        // The shown length is the picture's side times the zoom, over 100, rounded.
        const int shown =
            qRound((horizontal ? c.picture.width() : c.picture.height()) * canvas->Zoom() / 100);
        // It fills the view, short of a scroll bar's width when the other side only fits
        // without the bar that it would otherwise need.
        const int room = horizontal ? canvas->viewport()->width() : canvas->viewport()->height();
        const int barWidth = canvas->verticalScrollBar()->sizeHint().width();
        EXPECT_LE(shown, room) << c.picture.width() << "x" << c.picture.height();
        // A tolerance of one scroll bar plus one pixel covers the case where the other side fits
        // only once the bar is left out. The label shows the whole part of the zoom.
        EXPECT_GE(shown, room - barWidth - 1) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(canvas->ZoomLabelText(), QString::number(int(canvas->Zoom())) + "%");
    }
}

TEST_F(CanvasTest, DraggingWithTheMiddleButtonScrollsInEveryMode) {
    canvas->SetZoom(400);
    canvas->AddObjectCommand();
    QScrollBar* bar = canvas->horizontalScrollBar();
    const int before = bar->value();
    QTest::mousePress(View(), Qt::MiddleButton, Qt::NoModifier, QPoint(300, 300));
    // Moving the middle button 50 pixels to the left scrolls the view 50 pixels to the right.
    QMouseEvent move(QEvent::MouseMove, QPoint(250, 300), View()->mapToGlobal(QPoint(250, 300)),
                     Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(View(), &move);
    QTest::mouseRelease(View(), Qt::MiddleButton, Qt::NoModifier, QPoint(250, 300));
    // Middle dragging only scrolls the view. The add-object mode neither places an object nor is
    // cancelled by it.
    EXPECT_EQ(bar->value(), before + 50);
    EXPECT_EQ(canvas->ObjectCount(), 0);
    EXPECT_EQ(canvas->MouseMode(), mm_PutImage);
}

TEST_F(CanvasTest, ControlWheelZoomsAndTheTimerShowsTheWholeZoom) {
    EXPECT_EQ(canvas->ZoomTimer()->objectName(), "tmrGetZoom");
    EXPECT_EQ(canvas->ZoomTimer()->interval(), 50);

    QSignalSpy label(canvas.get(), &TDesignCanvas::ZoomLabelChanged);
    // One wheel notch (120) with Ctrl held multiplies the zoom by 1.25: 100 becomes 125, and a
    // second notch gives 156.25.
    QWheelEvent wheel(At(100, 100), canvas->viewport()->mapToGlobal(At(100, 100)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas->viewport(), &wheel);
    EXPECT_NEAR(canvas->Zoom(), 125, 1e-9);
    EXPECT_TRUE(canvas->ZoomTimer()->isActive());
    // The label is not sent at once: it comes when the 50 ms timer fires, which is why the test
    // waits. The label shows only the whole part, "156%".
    ASSERT_TRUE(label.wait(1000));
    EXPECT_EQ(label.at(0).at(0).toString(), "125%");
    QApplication::sendEvent(canvas->viewport(), &wheel);
    EXPECT_NEAR(canvas->Zoom(), 156.25, 1e-9);
    ASSERT_TRUE(label.wait(1000));
    EXPECT_EQ(label.at(1).at(0).toString(), "156%");
}

TEST_F(CanvasTest, PickingAMoveTargetStoresBothPointsAndKeepsTheObjectSelected) {
    const TObjectData* object = Add(300, 300, 50, 50);
    canvas->SelectObject(object);
    QSignalSpy shown(canvas.get(), &TDesignCanvas::MoveTargetPointShown);
    QSignalSpy ended(canvas.get(), &TDesignCanvas::TargetPickingEnded);
    QSignalSpy moveTab(canvas.get(), &TDesignCanvas::MoveTabRequested);
    const int stepsBefore = Steps();

    // Picking starts at stage 0 in line mode. The press moves it to stage 1, and the release ends
    // it at -1.
    canvas->SetTargetPicking(true);
    EXPECT_EQ(canvas->SelectFromTo(), 0);
    EXPECT_EQ(canvas->MouseMode(), mm_PutLine);
    // Hovering before the press already shows the start point.
    QTest::mouseMove(View(), At(5, 6)); // hovering shows the start point to be
    Press(10, 20);
    EXPECT_EQ(canvas->SelectFromTo(), 1);
    DragTo(120, 150);
    EXPECT_TRUE(canvas->TargetLineShown());
    Release(200, 300);

    const TMoveEffect& move = object->moveEffect();
    EXPECT_EQ(QPoint(move.moveFromX(), move.moveFromY()), QPoint(10, 20));
    EXPECT_EQ(QPoint(move.moveToX(), move.moveToY()), QPoint(200, 300));
    // From while hovering and at the press, To while dragging and at the release.
    const QList<std::pair<bool, QPoint>> expected = {{false, QPoint(5, 6)},
                                                     {false, QPoint(10, 20)},
                                                     {true, QPoint(120, 150)},
                                                     {true, QPoint(200, 300)}};
    // Four point signals are expected: two for From (hover and press) and two for To (drag and
    // release). The first argument is true only for To.
    ASSERT_EQ(shown.count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown.at(i).at(0).toBool(), expected[i].first) << i;
        EXPECT_EQ(shown.at(i).at(1).toPoint(), expected[i].second) << i;
    }

    // After the release the line is hidden, the canvas returns to selection, the Move tab is
    // requested once, and one undo step records both points.
    EXPECT_FALSE(canvas->TargetLineShown());
    EXPECT_EQ(canvas->ObjectCount(), 1);
    EXPECT_EQ(canvas->SelectedObject(), object);
    EXPECT_EQ(canvas->SelectFromTo(), -1);
    EXPECT_EQ(canvas->MouseMode(), mm_Select);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(moveTab.count(), 1);
    EXPECT_EQ(Steps() - stepsBefore, 1);
    // The picked points are no drag: the object stayed where it was.
    EXPECT_EQ(canvas->ObjectRect(object), QRect(300, 300, 50, 50));
}

TEST_F(CanvasTest, AddObjectOrRaisingTheButtonCancelsPicking) {
    const TObjectData* object = Add(300, 300, 50, 50);
    canvas->SelectObject(object);
    QSignalSpy ended(canvas.get(), &TDesignCanvas::TargetPickingEnded);
    canvas->SetTargetPicking(true);
    // Switching to adding an object ends picking and announces it once. The add-object mode stays.
    canvas->AddObjectCommand();
    EXPECT_EQ(canvas->SelectFromTo(), -1);
    EXPECT_EQ(canvas->MouseMode(), mm_PutImage);
    EXPECT_EQ(ended.count(), 1);

    canvas->SetTargetPicking(true);
    Press(10, 20);
    // Turning picking off between press and release drops the pending line. Neither the move
    // target nor the object count changes.
    canvas->SetTargetPicking(false); // a second click on the button mid-drag
    Release(40, 50);
    EXPECT_EQ(canvas->SelectFromTo(), -1);
    EXPECT_EQ(canvas->MouseMode(), mm_Select);
    EXPECT_FALSE(canvas->TargetLineShown());
    EXPECT_EQ(object->moveEffect().moveToX(), 0);
    EXPECT_EQ(canvas->ObjectCount(), 1);

    ended.clear();
    canvas->SetTargetPicking(true);
    // A zoom command also ends picking and sends TargetPickingEnded once.
    canvas->ZoomIn(); // a zoom command returns to plain selection
    EXPECT_EQ(canvas->SelectFromTo(), -1);
    EXPECT_EQ(canvas->MouseMode(), mm_Select);
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(CanvasTest, EverySelectionChangeAsksForARefresh) {
    const TObjectData* object = Add(10, 10, 50, 50);
    QSignalSpy refresh(canvas.get(), &TDesignCanvas::CommandStatesChanged);
    Press(20, 20);
    Release(20, 20);
    EXPECT_EQ(canvas->SelectedObject(), object);
    // Clicking the empty background clears the selection. Both clicks change the selection, so
    // exactly two refresh requests are counted.
    Press(300, 300); // empty background: nothing selected any more
    Release(300, 300);
    EXPECT_EQ(canvas->SelectedCount(), 0);
    EXPECT_EQ(refresh.count(), 2);
}
