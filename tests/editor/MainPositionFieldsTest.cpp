// The Basic tab's position fields and the canvas follow each other.

#include "MainWindowFixture.h"

#include <QLineEdit>
#include <QTest>

// The object starts 40 wide at left 10. Typed text applies only on Return.
TEST_F(MainWindowTest, TypedWidthResizesTheSelectedObjectFromItsLeftEdge) {
    loadBackground();
    const TObjectData* object = addObject(10, 20);
    canvas().SelectObject(object);
    QLineEdit* width = window->panels().edtObjWidth;
    width->setFocus();

    QTest::keyClicks(width, "1x00"); // the point filter drops the letter
    EXPECT_EQ(width->text(), "100");
    EXPECT_FALSE(window->isModified()) << "nothing applied yet";
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_TRUE(window->isModified());

    EXPECT_EQ(object->basicInfo().width(), 100);
    const QRect rect = canvas().ObjectRect(object);
    // The last column is left + width - 1. With width 100 and left 10 that gives 109, which shows
    // the left edge stayed at 10.
    EXPECT_EQ(rect.left() + rect.width() - 1, 10 + 99);
    EXPECT_TRUE(dialogs->calls.isEmpty());
}

// Each pass empties the field, types a text that is not a number and presses Return. Each must
// leave no dialog, a marked field with a tooltip, the old left value and an unchanged undo stack.
TEST_F(MainWindowTest, PositionTextThatIsNoNumberIsMarkedInTheFieldAndNotApplied) {
    loadBackground();
    const TObjectData* object = addObject(10, 20);
    canvas().SelectObject(object);
    QLineEdit* left = window->panels().edtObjLeft;
    const int steps = window->document()->undoStack()->count();
    for (const QString typed : {"", "-"}) {
        left->setFocus();
        left->selectAll();
        QTest::keyClick(left, Qt::Key_Backspace);
        QTest::keyClicks(left, typed);
        // A lone minus is checked while typing. The empty text is checked only after Return below.
        if (!typed.isEmpty()) {
            EXPECT_TRUE(left->property("invalid").toBool()) << "marked while typing";
        }
        QTest::keyClick(left, Qt::Key_Return);

        EXPECT_TRUE(dialogs->calls.isEmpty()) << typed.toStdString();
        EXPECT_TRUE(left->property("invalid").toBool());
        EXPECT_FALSE(left->toolTip().isEmpty());
        EXPECT_EQ(object->basicInfo().left(), 10);
        EXPECT_EQ(window->document()->undoStack()->count(), steps);
    }
    // The field still holds the minus from the last pass, so this makes "-5". It is applied on
    // Return as exactly one undo step.
    QTest::keyClicks(left, "5");
    EXPECT_FALSE(left->property("invalid").toBool());
    QTest::keyClick(left, Qt::Key_Return);
    EXPECT_EQ(object->basicInfo().left(), -5);
    EXPECT_EQ(window->document()->undoStack()->count(), steps + 1);
}

TEST_F(MainWindowTest, MoveTargetPointsAppearInTheMoveFields) {
    loadBackground();
    canvas().SelectObject(addObject(10, 20));
    // The flag picks the field pair: false fills From, and true fills To.
    emit canvas().MoveTargetPointShown(false, QPoint(10, 20));
    emit canvas().MoveTargetPointShown(true, QPoint(200, 300));
    const TObjectPanels& p = window->panels();
    EXPECT_EQ(
        QStringList({p.edtFromX->text(), p.edtFromY->text(), p.edtToX->text(), p.edtToY->text()}),
        QStringList({"10", "20", "200", "300"}));
}
