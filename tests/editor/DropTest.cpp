// Files dragged from the desktop onto the main window: pictures onto the canvas and the frames
// list, a project file anywhere.

#include "PanelsFixture.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>

namespace {

// Drags files over target and drops them at, as the desktop does; false when target refused.
bool dropFiles(QWidget* target, const QStringList& files, const QPoint& at) {
    // The QMimeData lives on the stack and both events only point to it, so it has to outlive the
    // two sendEvent calls. It carries nothing but local file URLs, as a file manager's drag does.
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    mime.setUrls(urls);
    // The enter event is sent first and the drop only follows when the target accepted it. A
    // refused enter returns false with no drop sent, which is how the tests see a file type being
    // turned away.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

} // namespace

class DropTest : public PanelsTest {
protected:
    // Drag events go to the canvas viewport, the widget inside the scroll view that receives them.
    QWidget* canvasArea() { return canvas().viewport(); }
    // The 0.5 offset aims at the middle of the picture pixel, so mapping the view point back with
    // ViewToPicture lands on that pixel rather than on the edge between two.
    QPoint viewOf(const QPoint& picturePixel) {
        return canvas().mapFromScene(QPointF(picturePixel) + QPointF(0.5, 0.5));
    }
};

TEST_F(DropTest, PicturesOnTheCanvasBecomeObjectsAtTheDropPoint) {
    const QString star = writePicture("star.png");
    const QString gif = writeGif("walk.gif", 3);
    const QPoint at = viewOf(QPoint(100, 80));
    // Both files arrive in one drop, star first, so star becomes object 0 and the GIF object 1.
    ASSERT_TRUE(dropFiles(canvasArea(), {star, gif}, at));

    ASSERT_EQ(canvas().ObjectCount(), 2);
    const TObjectData* still = canvas().ObjectAt(0);
    EXPECT_EQ(still->basicInfo().image(), star);
    const QPoint centre = canvas().ViewToPicture(at);
    // The object is centred on the drop point: for a 24 by 16 picture dropped on picture pixel
    // (100, 80) the rectangle starts at (88, 72). The centre comes from ViewToPicture(at), so any
    // rounding in the mapping is shared by both sides.
    EXPECT_EQ(canvas().ObjectRect(still), QRect(centre - QPoint(12, 8), QSize(24, 16)));
    const TObjectData* animated = canvas().ObjectAt(1);
    // Of the objects one drop adds, the last one ends up selected.
    EXPECT_EQ(canvas().SelectedObject(), animated);
    // A GIF becomes an object with an active animation that keeps the GIF file and one frame per
    // GIF frame, here 3.
    EXPECT_TRUE(animated->animationEffect().activity());
    EXPECT_EQ(animated->animationEffect().gifFile(), gif);
    EXPECT_EQ(animated->animationEffect().frames().size(), 3);
    EXPECT_TRUE(window->isModified());
    keepScreenshot("drop-on-canvas");

    // The whole drop is one step of the history.
    QUndoStack* history = window->document()->undoStack();
    // After the undo the window counts as unmodified again, and the redo brings back both objects
    // with the same picture and frames.
    history->undo();
    EXPECT_EQ(canvas().ObjectCount(), 0);
    EXPECT_FALSE(window->isModified());
    history->redo();
    ASSERT_EQ(canvas().ObjectCount(), 2);
    EXPECT_EQ(canvas().ObjectAt(0)->basicInfo().image(), star);
    EXPECT_EQ(canvas().ObjectAt(1)->animationEffect().frames().size(), 3);

    // Files that are no picture are not taken; a broken picture is reported and adds nothing.
    EXPECT_FALSE(dropFiles(canvasArea(), {pictureFolder() + "notes.txt"}, viewOf(QPoint(5, 5))));
    // The file has a .png name but text content, so it looks like a picture by name and only fails
    // when it is read.
    QFile broken(pictureFolder() + "broken.png");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    broken.close();
    // The result is not asserted because this drop mixes a good and a bad picture. One Error
    // dialog is recorded and the count stays at 2, so moon.png is not added either when another
    // file of the same drop fails.
    dropFiles(canvasArea(), {writePicture("moon.png"), broken.fileName()}, viewOf(QPoint(5, 5)));
    EXPECT_EQ(dialogs->textsOf("Error").size(), 1);
    EXPECT_EQ(canvas().ObjectCount(), 2);
}

TEST_F(DropTest, TheFirstPictureOnAnEmptyDesignBecomesTheBackground) {
    // A fresh window with no background at all.
    window = std::make_unique<TfrmMain>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_FALSE(canvas().HasBackground());
    QImage sky(200, 150, QImage::Format_RGB32);
    sky.fill(qRgb(10, 20, 60));
    const QString background = pictureFolder() + "sky.jpg";
    ASSERT_TRUE(sky.save(background));
    const QString star = writePicture("star.png");

    // On a design with no background, the first picture of the drop, sky.jpg, becomes the
    // background, and only star becomes an object.
    ASSERT_TRUE(dropFiles(canvasArea(), {background, star}, QPoint(30, 30)));
    EXPECT_EQ(canvas().BackgroundFile(), background);
    EXPECT_EQ(user->backgroundFile(), background);
    ASSERT_EQ(canvas().ObjectCount(), 1);
    EXPECT_EQ(canvas().ObjectAt(0)->basicInfo().image(), star);
    // Build becomes available once a background is set.
    EXPECT_TRUE(window->actBuild->isEnabled());
    keepScreenshot("drop-on-empty-design");
    // The background and the objects are a step each.
    window->document()->undoStack()->undo();
    // The first undo takes back only the objects and keeps the background. The second undo removes
    // the background.
    EXPECT_EQ(canvas().ObjectCount(), 0);
    EXPECT_EQ(canvas().BackgroundFile(), background);
    window->document()->undoStack()->undo();
    EXPECT_FALSE(canvas().HasBackground());
}

TEST_F(DropTest, FramePicturesOnTheListAndAProjectOnTheWindow) {
    const TObjectData* object = selectedObject();
    QWidget* list = p().iemFrames->viewport();
    const QString a = writePicture("A.png");
    // Before frames mode is chosen, the list refuses the drop, so this is checked first.
    EXPECT_FALSE(dropFiles(list, {a}, QPoint(10, 10))) << "the list takes frames in frames mode";
    activate(sp_Animation, p().animation.active);
    click(p().rbImagesForFrames);
    // A picture plus a two-frame GIF gives three frames: one for A and one for each GIF frame.
    ASSERT_TRUE(dropFiles(list, {a, writeGif("two.gif", 2)}, QPoint(10, 10)));
    EXPECT_EQ(p().iemFrames->count(), 3);
    EXPECT_EQ(object->animationEffect().frames().size(), 3);
    window->document()->undoStack()->undo();
    EXPECT_TRUE(object->animationEffect().frames().isEmpty()) << "one step undoes the drop";
    window->document()->undoStack()->redo();
    EXPECT_EQ(object->animationEffect().frames().size(), 3);

    // A project dropped on the panels opens after the unsaved-changes question, as Load does.
    const QString project = TestEnv::sandbox() + "dropped.xml";
    // The project is written while the design holds one object. The object added next, and the
    // modified mark, make the load visible: after opening, the count is back to 1 and nothing is
    // modified.
    ASSERT_TRUE(window->WriteProjectFile(project));
    addObject(200, 100);
    markModified();
    // The queued No answers the unsaved-changes question without saving, so the drop goes on to
    // open the project.
    dialogs->answers.enqueue(QMessageBox::No);
    // The target is the settings tab widget rather than the canvas, showing that a project is
    // taken on other parts of the window too.
    ASSERT_TRUE(dropFiles(p().pgcSetting, {project}, QPoint(20, 20)));
    EXPECT_EQ(dialogs->callsOf("Question").size(), 1);
    EXPECT_EQ(window->projectPath(), project);
    EXPECT_EQ(canvas().ObjectCount(), 1);
    EXPECT_FALSE(window->isModified());
}
