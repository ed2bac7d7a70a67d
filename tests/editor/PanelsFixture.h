#pragma once

// The main window with a background, plus picture files (PNG, JPEG, animated GIF) made in the
// sandbox and a user-like click that selects an object on the canvas.

#include "MainWindowFixture.h"
#include "editor/uFramesList.h"
#include "support/GifWriter.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QFile>
#include <QTest>

#include <cmath>

class PanelsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        loadBackground();
    }

    const TObjectPanels& p() { return window->panels(); }

    QString pictureFolder() {
        const QString folder = TestEnv::sandbox() + QStringLiteral("pics/");
        QDir().mkpath(folder);
        return folder;
    }

    // A still picture in one colour; the format follows the name's extension.
    QString writePicture(const QString& name, QRgb colour = qRgb(200, 40, 40)) {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = pictureFolder() + name;
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // An animated GIF of frameCount frames, each filled with its own palette colour.
    QString writeGif(const QString& name, int frameCount) {
        const QList<QRgb> palette = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                     qRgb(255, 255, 0)};
        std::vector<GifWriter::TFrame> frames;
        for (int i = 0; i < frameCount; ++i) {
            GifWriter::TFrame frame;
            frame.rect = QRect(0, 0, 8, 6);
            frame.indices.assign(8 * 6, uchar(i % palette.size()));
            frames.push_back(frame);
        }
        const QString path = pictureFolder() + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GifWriter::encode(8, 6, palette, frames));
        return path;
    }

    // Clicks the middle of an object on the canvas as the user does.
    void clickObject(const TObjectData* data, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QRect rect = canvas().ObjectRect(data);
        const QPointF view =
            canvas().viewportTransform().map(QPointF(rect.center()) + QPointF(0.5, 0.5));
        const QPoint at(int(std::floor(view.x())), int(std::floor(view.y())));
        QTest::mouseClick(canvas().viewport(), Qt::LeftButton, modifiers, at);
    }

    // Clicks a check box or radio button on its indicator, as the user does.
    static void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    }

    // Makes page current and switches its effect on.
    void activate(int page, QCheckBox* active) {
        p().pgcSetting->setCurrentIndex(page);
        click(active);
        ASSERT_TRUE(active->isChecked());
    }

    // An object selected by a click, its panels loaded.
    const TObjectData* selectedObject(int left = 20, int top = 20) {
        const TObjectData* data = addObject(left, top);
        clickObject(data);
        EXPECT_EQ(canvas().SelectedObject(), data);
        return data;
    }
};
