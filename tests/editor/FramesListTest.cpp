// The frames list of the Animation tab: adding pictures and GIF files, deleting, reordering by
// command and key, and the object's frames and picture after every command.

#include "PanelsFixture.h"

#include <QRadioButton>
#include <QTabWidget>

class FramesListTest : public PanelsTest {
protected:
    // One selected object whose animation is active and plays a list of frames.
    const TObjectData* framesObject() {
        // The order matters: the animation has to be active before the frames radio button is
        // clicked. The visibility check fails early if frames mode did not take, because Add frame
        // is only shown in that mode.
        const TObjectData* data = selectedObject();
        activate(sp_Animation, p().animation.active);
        click(p().rbImagesForFrames);
        EXPECT_TRUE(window->actAddFrame->isVisible());
        return data;
    }

    void addFrames(const QStringList& files) {
        // The queued list is what the next multi-file open dialog returns, so it is queued before
        // the command is triggered.
        dialogs->fileLists.enqueue(files);
        window->actAddFrame->trigger();
    }

    TFramesList* list() { return p().iemFrames; }

    // Entries A B C D, each a picture of its own.
    QStringList addABCD() {
        // One-letter file names let names() show the list order as a short string such as "ABCD".
        const QStringList files = {writePicture("A.png"), writePicture("B.png"),
                                   writePicture("C.png"), writePicture("D.png")};
        addFrames(files);
        return files;
    }

    QString names() {
        // completeBaseName drops the folder and the last extension, so "/x/A.png" gives "A", and
        // the joined names spell the order.
        QString text;
        for (const QString& path : list()->FramePaths())
            text += QFileInfo(path).completeBaseName();
        return text;
    }

    // Selects entries one by one, in the given order, as Ctrl-clicks do.
    void select(const QList<int>& rows) {
        // Selecting rows one at a time keeps the order of selection, which can differ from row
        // order, e.g. {3, 1}.
        list()->clearSelection();
        for (int row : rows)
            list()->item(row)->setSelected(true);
    }
};

TEST_F(FramesListTest, PictureGifAndJpegAddSixFramesInOrderWithThePngAsPicture) {
    const TObjectData* object = framesObject();
    const QString png = writePicture("first.png");
    const QString gif = writeGif("walk.gif", 4);
    const QString jpeg = writePicture("last.jpg");
    addFrames({png, gif, jpeg});

    const QStringList frames = object->animationEffect().frames();
    // Six frames: one for the PNG, four from the GIF and one for the JPEG.
    ASSERT_EQ(frames.size(), 6);
    EXPECT_EQ(frames.first(), png);
    // The GIF is split into files ending walk0.png to walk3.png, in frame order. Only the ending
    // is checked, since the test does not fix the folder they are written to.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(frames[1 + i].endsWith(QStringLiteral("walk%1.png").arg(i)))
            << frames[1 + i].toStdString();
    EXPECT_EQ(frames.last(), jpeg);
    EXPECT_EQ(list()->FramePaths(), frames);
    // The first frame also becomes the object's basic picture and shows in the picture text box.
    EXPECT_EQ(object->basicInfo().image(), png);
    EXPECT_EQ(p().mmoBasicImage->toPlainText(), png);
    EXPECT_EQ(list()->item(0)->text(), "first.png"); // the text under a thumbnail
    // The remembered frame file is the first of the chosen files.
    EXPECT_EQ(User().frameFile(), png);
    EXPECT_TRUE(window->isModified());
}

TEST_F(FramesListTest, OneFrameGifIsAddedItself) {
    const TObjectData* object = framesObject();
    const QString gif = writeGif("still.gif", 1);
    addFrames({gif});
    // A GIF with a single frame is not split; its own path becomes the only frame.
    EXPECT_EQ(object->animationEffect().frames(), QStringList({gif}));
}

TEST_F(FramesListTest, ThumbnailsArriveWithoutBlockingTheList) {
    framesObject();
    const QString png = writePicture("thumb.png", qRgb(0, 0, 255));
    addFrames({png});
    // A frame whose file has gone, as a project may name one.
    list()->AppendFrame(pictureFolder() + "missing.png");
    // Repainting draws the entries, which asks for thumbnails. They do not come back during the
    // paint, so the test waits with qWaitFor instead of expecting them at once.
    list()->viewport()->repaint();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list()->Thumbnail(png).isNull(); }));
    // The blue fill at (0, 0) shows that the thumbnail is this file's picture.
    EXPECT_EQ(list()->Thumbnail(png).pixel(0, 0), qRgb(0, 0, 255));
    const QString missing = pictureFolder() + "missing.png";
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // Thumbnail is also asked for on every poll, so the missing file gets a request even if
        // painting made none. The wait ends when nothing is pending; its thumbnail then stays null
        // and the entry stays in the list.
        list()->Thumbnail(missing);
        return !list()->ThumbnailPending(missing);
    }));
    EXPECT_TRUE(list()->Thumbnail(missing).isNull()); // an entry without a picture
    EXPECT_EQ(list()->count(), 2);
}

TEST_F(FramesListTest, MovesKeepTheSelectedEntriesTogetherInSelectionOrder) {
    // Each case rebuilds ABCD, selects rows in the given order, runs the command through a member
    // pointer and compares the order. For example, {2, 3} to first gives CDAB, and {1, 2} up moves
    // the pair past A to give BCAD. An entry already at the edge, or an empty selection, leaves
    // ABCD as it is.
    const struct {
        QList<int> selection;
        QAction* TfrmMain::*command;
        const char* expected;
    } cases[] = {
        {{2, 3}, &TfrmMain::actMoveFrameFirst, "CDAB"},
        {{0, 1}, &TfrmMain::actMoveFrameLast, "CDAB"},
        {{0}, &TfrmMain::actMoveupFrame, "ABCD"},
        {{3}, &TfrmMain::actMovedownFrame, "ABCD"},
        {{1, 2}, &TfrmMain::actMoveupFrame, "BCAD"},
        {{1, 2}, &TfrmMain::actMovedownFrame, "ADBC"},
        {{}, &TfrmMain::actMoveFrameFirst, "ABCD"},
        {{}, &TfrmMain::actMoveFrameLast, "ABCD"},
    };
    const TObjectData* object = framesObject();
    const QStringList files = addABCD();
    for (const auto& c : cases) {
        // Rebuilding with ClearFrames and AppendFrame keeps the cases apart. The check after each
        // command shows the object's frames still match the list.
        list()->ClearFrames();
        for (const QString& path : files)
            list()->AppendFrame(path);
        select(c.selection);
        (window.get()->*c.command)->trigger();
        EXPECT_EQ(names(), c.expected) << (window.get()->*c.command)->text().toStdString();
        EXPECT_EQ(object->animationEffect().frames(), list()->FramePaths());
    }
}

TEST_F(FramesListTest, SelectionFollowsMovedEntriesAndTheTopEntryBecomesThePicture) {
    const TObjectData* object = framesObject();
    const QStringList files = addABCD();
    select({2, 3});
    window->actMoveFrameFirst->trigger();
    // The moved entries stay selected at their new rows, 0 and 1.
    EXPECT_EQ(list()->SelectedInOrder(), QList<int>({0, 1}));
    // C is now on top, so it becomes the object's picture.
    EXPECT_EQ(object->basicInfo().image(), files[2]);
    EXPECT_EQ(p().mmoBasicImage->toPlainText(), files[2]);
}

TEST_F(FramesListTest, CtrlArrowsMoveTheSelectionAndOtherModifiersDoNothing) {
    framesObject();
    addABCD();
    list()->setFocus();
    select({1});
    // Ctrl+Up moves B above A, and the selection goes with B to row 0.
    QTest::keyClick(list(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(names(), "BACD");
    // With Shift or Alt added to Ctrl, the arrow keys leave the order alone.
    QTest::keyClick(list(), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(list(), Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(names(), "BACD");
    QTest::keyClick(list(), Qt::Key_Down, Qt::ControlModifier);
    // Two Ctrl+Down presses move B from row 0 to row 2: BACD, then ABCD, then ACBD.
    QTest::keyClick(list(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(names(), "ACBD");
}

TEST_F(FramesListTest, DeletingEveryEntryEmptiesTheFramesAndKeepsThePicture) {
    const TObjectData* object = framesObject();
    const QStringList files = addABCD();
    ASSERT_EQ(object->basicInfo().image(), files[0]);
    list()->setFocus();
    select({3});
    // Delete on the focused list removes the selected entry, here D.
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(names(), "ABC");
    select({0, 1, 2});
    window->actDeleteFrame->trigger();
    EXPECT_EQ(list()->count(), 0);
    EXPECT_TRUE(object->animationEffect().frames().isEmpty());
    // Removing every frame leaves the picture as A.
    EXPECT_EQ(object->basicInfo().image(), files[0]);
}

TEST_F(FramesListTest, SelectingAnObjectShowsItsFramesOnlyForAFramesAnimation) {
    const QStringList twoFrames{writePicture("one.png"), writePicture("two.png")};
    // framed gets the frames animation type; gifOnly gets a frames list but not that type, so its
    // list is not shown.
    const TObjectData* framed = addObject(10, 10, [&](TObjectData& data) {
        data.animationEffect().SetAnimationType(at_Frames);
        data.animationEffect().setFrames(twoFrames);
    });
    const QString three = writePicture("three.png");
    const TObjectData* gifOnly =
        addObject(100, 10, [&](TObjectData& data) { data.animationEffect().setFrames({three}); });

    clickObject(framed);
    EXPECT_EQ(names(), "onetwo");
    clickObject(gifOnly);
    EXPECT_EQ(list()->count(), 0);
    // Only selecting objects to show their frames leaves the project unmodified.
    EXPECT_FALSE(window->isModified());
}
