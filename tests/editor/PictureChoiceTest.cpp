// Files that are no usable picture, chosen as background, object picture, GIF or frame: the user
// is told why and the design stays as it was.

#include "PanelsFixture.h"
#include "support/HugePng.h"

// Fixture whose SetUp adds two unusable files to the picture folder: a text file under a .png name
// and a PNG of 8000 by 8000 pixels, which is refused as too large.
class PictureChoiceTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        // Both writes are asserted in SetUp, so a test body is skipped rather than run with a bad
        // file missing.
        QFile file(pictureFolder() + "notes.png");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain text, not a picture");
        textFile = file.fileName();
        hugeFile = pictureFolder() + "huge.png";
        ASSERT_TRUE(HugePng::write(hugeFile, 8000, 8000));
    }

    // Requires exactly one Error dialog whose text contains reason, then clears the recorded calls
    // so the next choice in the same test starts from none.
    void expectOneError(const char* reason) {
        const QStringList errors = dialogs->textsOf("Error");
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.first().contains(QLatin1String(reason))) << errors.first().toStdString();
        dialogs->calls.clear();
    }

    QString textFile;
    QString hugeFile;
};

TEST_F(PictureChoiceTest, BackgroundObjectPictureAndGifStayAsTheyWere) {
    const QString background = canvas().BackgroundFile();
    for (const QString& bad : {textFile, hugeFile}) {
        dialogs->files.enqueue(bad);
        window->actSetBackground->trigger();
        // Each bad file has its own reason: the text file is no picture, the huge one is too
        // large.
        expectOneError(bad == textFile ? "is not a picture" : "too large");
        EXPECT_EQ(canvas().BackgroundFile(), background);
    }
    // The refused file must not be stored as the user's background setting either.
    EXPECT_NE(user->backgroundFile(), hugeFile);

    const TObjectData* object = selectedObject();
    dialogs->files.enqueue(hugeFile);
    window->actSelectBasicImage->trigger();
    expectOneError("too large");
    EXPECT_TRUE(object->basicInfo().image().isEmpty());
    EXPECT_TRUE(p().mmoBasicImage->toPlainText().isEmpty());

    activate(sp_Animation, p().animation.active);
    dialogs->files.enqueue(textFile);
    window->actSelectGifImage->trigger();
    expectOneError("is not a picture");
    EXPECT_TRUE(object->animationEffect().gifFile().isEmpty());
}

TEST_F(PictureChoiceTest, ABadFrameAddsNoneOfTheChosenFrames) {
    selectedObject();
    activate(sp_Animation, p().animation.active);
    click(p().rbImagesForFrames);
    // A good picture followed by the huge one: the whole batch is refused, so the frame list stays
    // empty rather than keeping A.png.
    dialogs->fileLists.enqueue({writePicture("A.png"), hugeFile});
    window->actAddFrame->trigger();
    expectOneError("too large");
    EXPECT_EQ(p().iemFrames->count(), 0);
}
