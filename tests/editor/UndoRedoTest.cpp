// Undo and redo in the window: the Edit commands name the step, a drag and a run of typing are
// one step each, undo brings back the design exactly (the written project file) and shows what
// it changed; and the ways work used to get lost: a cancelled save stops close, load and import.

#include "PanelsFixture.h"

#include "document/uDesignDocument.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Fixture whose helpers compare whole designs by their written project file and drive the canvas
// with mouse events.
class UndoRedoTest : public PanelsTest {
protected:
    // Writes the current design to one sandbox file and returns its bytes, so comparing two
    // results compares everything the project file holds; a file that cannot be read gives empty
    // bytes.
    QByteArray Written() {
        const QString path = TestEnv::sandbox() + "written.xml";
        EXPECT_TRUE(window->WriteProjectFile(path));
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Maps the centre of a picture pixel into the viewport and floors it, so the point lands on
    // that pixel; for example picture point (100, 100) is mapped from (100.5, 100.5).
    QPoint At(int x, int y) {
        const QPointF view = canvas().viewportTransform().map(QPointF(x + 0.5, y + 0.5));
        return QPoint(int(std::floor(view.x())), int(std::floor(view.y())));
    }

    // A drag with the left button through the given picture points.
    void Drag(const QList<QPoint>& points) {
        QWidget* view = canvas().viewport();
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, At(points[0].x(), points[0].y()));
        for (const QPoint& point : points.mid(1)) {
            const QPoint at = At(point.x(), point.y());
            // Each move reports the left button as held in buttons while no button changes, as
            // during a real drag, so the canvas sees one continuous drag.
            QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        }
        const QPoint last = points.last();
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, At(last.x(), last.y()));
    }

    // Answers Yes to the unsaved-changes question and cancels the Save As dialog.
    void AnswerYesThenCancelTheSave() {
        dialogs->answers.enqueue(QMessageBox::Yes);
        dialogs->files.enqueue(QString());
    }
};

TEST_F(UndoRedoTest, ADragIsOneStepNamedOnTheEditCommandsAndUndoRestoresTheFile) {
    const TObjectData* object = selectedObject(100, 100);
    window->document()->undoStack()->clear(); // as after opening a project
    const QByteArray before = Written();
    EXPECT_FALSE(window->actUndo->isEnabled());

    // Four points give three moves that must make a single Move step; the drag runs 30 pixels
    // right, from 110 to 140, so left goes from 100 to 130.
    Drag({{110, 110}, {115, 112}, {125, 118}, {140, 130}});
    EXPECT_EQ(object->basicInfo().left(), 130);
    EXPECT_EQ(window->document()->undoStack()->count(), 1);
    EXPECT_EQ(window->actUndo->text(), "Undo Move");
    EXPECT_TRUE(window->actUndo->isEnabled());
    EXPECT_EQ(window->actUndo->shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_TRUE(window->isWindowModified());
    const QByteArray after = Written();

    window->actUndo->trigger();
    EXPECT_EQ(Written(), before);
    // The object is back at 100, 100 with its 40 by 30 size.
    EXPECT_EQ(canvas().ObjectRect(object), QRect(100, 100, 40, 30));
    EXPECT_FALSE(window->isModified()) << "back at the saved state";
    EXPECT_FALSE(window->actSaveProject->isEnabled());
    EXPECT_EQ(window->actRedo->text(), "Redo Move");
    window->actRedo->trigger();
    EXPECT_EQ(Written(), after);
    EXPECT_EQ(p().edtObjLeft->text(), "130");
}

TEST_F(UndoRedoTest, TypingInAFieldIsOneStepAndUndoShowsTheObjectInItsTab) {
    const TObjectData* object = selectedObject();
    const TObjectData* other = addObject(200, 20);
    activate(sp_Fade, p().fade.active);
    // Snapshot taken after activating fade, so undoing the typing must return exactly here and no
    // further.
    const QByteArray activated = Written();
    QSpinBox* step = p().edtFadeStep;
    step->setFocus();
    // Selecting all makes the typed keys replace the value; the two keys 2 and 5 together must
    // form one step.
    step->selectAll();
    QTest::keyClicks(step, "25");
    EXPECT_EQ(object->fadeEffect().step(), 25);
    EXPECT_EQ(window->actUndo->text(), "Undo Change fade");

    // Another object and the Basic tab are shown first, so undo itself must select the changed
    // object and switch to the fade tab.
    clickObject(other);
    p().pgcSetting->setCurrentIndex(sp_Basic);
    window->actUndo->trigger();
    EXPECT_EQ(Written(), activated) << "the whole run of typing in one step";
    EXPECT_EQ(canvas().SelectedObject(), object);
    EXPECT_EQ(p().pgcSetting->currentIndex(), sp_Fade);
    // The step field shows the value it had before typing, 1.
    EXPECT_EQ(step->value(), 1);
    EXPECT_TRUE(p().fade.active->isChecked());
}

TEST_F(UndoRedoTest, DeleteAndItsUndoBringBackTheObjectsSelected) {
    const TObjectData* a = addObject(10, 10);
    const TObjectData* b = addObject(100, 10);
    const QByteArray before = Written();
    canvas().SelectObject(a);
    // The second call, with true, adds b to the selection instead of replacing a.
    canvas().SelectObject(b, true);
    window->actDeleteObject->trigger();
    EXPECT_EQ(canvas().ObjectCount(), 0);
    EXPECT_EQ(window->actUndo->text(), "Undo Delete");

    window->actUndo->trigger();
    EXPECT_EQ(Written(), before);
    // Undo restores both objects and selects them again, in the order a, b.
    EXPECT_EQ(canvas().SelectedObjects(), (QList<const TObjectData*>{a, b}));
    EXPECT_EQ(window->actRedo->text(), "Redo Delete");
    window->actRedo->trigger();
    EXPECT_EQ(canvas().ObjectCount(), 0);
    EXPECT_EQ(canvas().SelectedCount(), 0);
}

TEST_F(UndoRedoTest, FramesEditsAreStepsThatUndoTheListAndThePicture) {
    const TObjectData* object = selectedObject();
    activate(sp_Animation, p().animation.active);
    click(p().rbImagesForFrames);
    const QByteArray before = Written();
    const QString one = writePicture("one.png");
    // Two pictures of different colours; adding frames also makes the first one the object's basic
    // image, and undo must restore both.
    const QString two = writePicture("two.png", qRgb(0, 0, 200));
    dialogs->fileLists.enqueue({one, two});
    window->actAddFrame->trigger();
    EXPECT_EQ(object->animationEffect().frames(), QStringList({one, two}));
    EXPECT_EQ(object->basicInfo().image(), one);

    window->actUndo->trigger();
    EXPECT_EQ(Written(), before);
    EXPECT_EQ(p().iemFrames->count(), 0) << "the list shows the document again";
}

TEST_F(UndoRedoTest, TheTitleNamesTheProjectAndMarksChanges) {
    // [*] is Qt's placeholder where the modified mark appears once isWindowModified is true.
    EXPECT_EQ(window->windowTitle(), "New live wallpaper[*] - Lumivane");
    EXPECT_FALSE(window->isWindowModified());
    selectedObject();
    window->actDeleteObject->trigger();
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(UndoRedoTest, ACancelledSaveAfterYesLosesNothing) {
    // Each command that could close or replace the design is run with Yes to saving and a
    // cancelled Save As; none may go on.
    const std::pair<const char*, std::function<void(TfrmMain&)>> commands[] = {
        {"close",
         [](TfrmMain& w) {
             QCloseEvent close;
             QCoreApplication::sendEvent(&w, &close);
             EXPECT_FALSE(close.isAccepted());
         }},
        {"load", [](TfrmMain& w) { w.actLoadProject->trigger(); }},
        {"import", [](TfrmMain& w) { EXPECT_FALSE(w.ImportProject()); }},
        {"new", [](TfrmMain& w) { EXPECT_FALSE(w.NewProject()); }},
    };
    selectedObject();
    window->actDeleteObject->trigger(); // a change not saved
    const QByteArray unsaved = Written();
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        // Recorded calls are cleared so each command's dialog counts start from zero.
        dialogs->calls.clear();
        AnswerYesThenCancelTheSave();
        command(*window);
        EXPECT_EQ(dialogs->callsOf("SaveFile").size(), 1);
        EXPECT_TRUE(dialogs->callsOf("OpenFile").isEmpty()) << "nothing else was asked";
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isModified());
        // The design must still be the unsaved one, byte for byte.
        EXPECT_EQ(Written(), unsaved);
    }
}

TEST_F(UndoRedoTest, NewProjectEmptiesTheDesignAndRecentProjectsListsWhatWasSaved) {
    selectedObject();
    const QString saved = userDataPath() + "Projects/First.xml";
    dialogs->files.enqueue(saved);
    // Saving through the dialog names the title after the file and puts First.xml in the recent
    // projects list.
    ASSERT_TRUE(window->SaveProject());
    EXPECT_EQ(window->windowTitle(), "First.xml[*] - Lumivane");

    EXPECT_TRUE(window->NewProject());
    EXPECT_TRUE(dialogs->callsOf("Question").isEmpty()) << "nothing unsaved to ask about";
    EXPECT_FALSE(canvas().HasBackground());
    EXPECT_EQ(canvas().ObjectCount(), 0);
    EXPECT_TRUE(window->projectPath().isEmpty());

    // Exactly one recent entry; triggering it loads the saved project back, unmodified.
    ASSERT_EQ(window->miRecent->actions().size(), 1);
    window->miRecent->actions().first()->trigger();
    EXPECT_EQ(window->projectPath(), saved);
    EXPECT_EQ(canvas().ObjectCount(), 1);
    EXPECT_FALSE(window->isModified());
}

} // namespace
