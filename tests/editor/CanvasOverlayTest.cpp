// What the design canvas shows beyond the pictures: an object's opacity, and the move path of the
// selected object, readable on dark and on light backgrounds.

#include "PanelsFixture.h"

#include <QSpinBox>
#include <QTabWidget>

namespace {

// qGray gives a weighted brightness from 0 to 255, which the test uses to tell light strokes from
// dark outlines on any background.
int Luminance(QRgb pixel) {
    return qGray(pixel);
}

} // namespace

class CanvasOverlayTest : public PanelsTest {
protected:
    // Writes a solid 320 by 240 picture named after the colour in hex, so each colour gets its own
    // file. It then loads that picture as the background and refreshes the window's command
    // states.
    void useBackground(QRgb colour) {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = pictureFolder() + QString::number(colour, 16) + ".png";
        ASSERT_TRUE(picture.save(path));
        ASSERT_TRUE(canvas().LoadBackground(path));
        window->RefreshCommandStates();
    }

    QImage shown() {
        // Processing events first lets pending repaints reach the viewport before it is grabbed.
        QApplication::processEvents();
        return canvas().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QPoint viewOf(const QPointF& picture) { return canvas().mapFromScene(picture); }

    // Focuses the field and selects its text so that the typed keys replace the old value instead
    // of being added to it.
    static void type(QWidget* field, const QString& text) {
        field->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->selectAll();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
            spin->selectAll();
        QTest::keyClicks(field, text);
    }
};

TEST_F(CanvasOverlayTest, ObjectsShowTheirOpacity) {
    useBackground(qRgb(0, 0, 0));
    selectedObject(20, 20);
    const QString red = writePicture("red.png", qRgb(255, 0, 0));
    dialogs->files.enqueue(red);
    window->actSelectBasicImage->trigger();
    const QPoint centre = viewOf(QPointF(40, 35));
    // At full opacity on a black background the picture's own red shows unchanged.
    EXPECT_EQ(shown().pixel(centre), qRgb(255, 0, 0));

    type(p().edtTransparency, "40");
    // A transparency of 40 on black leaves about 255 × 40 / 100 = 102 in the red channel, within a
    // tolerance of 3.
    EXPECT_NEAR(qRed(shown().pixel(centre)), 102, 3);
}

TEST_F(CanvasOverlayTest, SelectedObjectShowsItsMovePathOnDarkAndLightPictures) {
    const struct {
        QRgb background;
        const char* name;
    } backgrounds[] = {{qRgb(12, 16, 40), "dark"}, {qRgb(245, 245, 235), "light"}};
    for (const auto& b : backgrounds) {
        useBackground(b.background);
        const TObjectData* object = selectedObject(20, 20);
        ASSERT_TRUE(window->ChooseBasicImage(writePicture("half.png", qRgb(255, 60, 0))));
        type(p().edtTransparency, "50");
        activate(sp_Move, p().move.active);
        type(p().edtFromX, "60");
        type(p().edtFromY, "150");
        type(p().edtToX, "260");
        type(p().edtToY, "150");
        ASSERT_EQ(object->moveEffect().moveToX(), 260);
        keepScreenshot(QStringLiteral("move-path-%1").arg(b.name));

        // Across the middle of the path there is a light stroke and a dark outline.
        QImage picture = shown();
        // The .5 offsets aim at pixel centres. The 9 pixels straight across the middle of the
        // horizontal path must include both a light stroke (at least 220) and a dark outline (at
        // most 70) on either background.
        const QPoint middle = viewOf(QPointF(160.5, 150.5));
        int lightest = 0;
        int darkest = 255;
        for (int dy = -4; dy <= 4; ++dy) {
            lightest = std::max(lightest, Luminance(picture.pixel(middle + QPoint(0, dy))));
            darkest = std::min(darkest, Luminance(picture.pixel(middle + QPoint(0, dy))));
        }
        EXPECT_GE(lightest, 220) << b.name;
        EXPECT_LE(darkest, 70) << b.name;
        // Both ends are marked.
        for (const QPointF end : {QPointF(60.5, 150.5), QPointF(260.5, 150.5)}) {
            const QPoint at = viewOf(end);
            int marked = 0;
            // Counts the pixels in a 17 by 17 square around each end that differ from the
            // background. More than 20 means a marker is drawn there.
            for (int dx = -8; dx <= 8; ++dx)
                for (int dy = -8; dy <= 8; ++dy)
                    marked += picture.pixel(at + QPoint(dx, dy)) != b.background;
            EXPECT_GT(marked, 20) << b.name << " end " << end.x();
        }

        // Without a selection no path is drawn.
        canvas().ClearSelection();
        picture = shown();
        EXPECT_EQ(picture.pixel(middle), b.background) << b.name;
        // The object is removed so that the next background starts without it.
        window->document()->DeleteObjects({object});
    }
}
