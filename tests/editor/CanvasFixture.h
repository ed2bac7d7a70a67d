#pragma once

// A shown design canvas over a background picture in the test sandbox, with helpers to place
// objects and to reach picture pixels with the mouse.

#include "core/uAppGlobals.h"
#include "core/uFolders.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "document/uDesignDocument.h"
#include "editor/uDesignCanvas.h"
#include "model/uObjectData.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// A background picture of the given size: a horizontal gradient, saved as PNG in the sandbox.
inline QString MakeBackground(int width, int height, const QString& name = "background.png") {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, 120, 255 - y * 255 / height));
    const QString path = TestEnv::sandbox() + name;
    image.save(path);
    return path;
}

inline std::unique_ptr<TObjectData> NewObject(int left, int top, int width, int height) {
    auto data = std::make_unique<TObjectData>();
    data->basicInfo().SetLeft(left);
    data->basicInfo().SetTop(top);
    data->basicInfo().SetWidth(width);
    data->basicInfo().SetHeight(height);
    return data;
}

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        user = std::make_unique<TUser>(TestEnv::sandbox() + kUserConfigName);
        SetUser(user.get());
        LoadMessageTable(ProgramFolder() + kMessageFile);
        canvas = std::make_unique<TDesignCanvas>();
        canvas->resize(800, 600);
        canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
        ASSERT_TRUE(canvas->LoadBackground(MakeBackground(640, 480)));
    }

    void TearDown() override {
        canvas.reset();
        SetUser(nullptr);
    }

    // Undoable steps in the canvas's document so far.
    int Steps() const { return canvas->Document().undoStack()->count(); }

    const TObjectData* Add(int left, int top, int width, int height) {
        return canvas->AddImageObject(NewObject(left, top, width, height));
    }

    // The viewport position over the middle of a picture pixel.
    QPoint At(int x, int y) const {
        const QPointF view = canvas->viewportTransform().map(QPointF(x + 0.5, y + 0.5));
        return QPoint(int(std::floor(view.x())), int(std::floor(view.y())));
    }

    QWidget* View() const { return canvas->viewport(); }

    void Press(int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mousePress(View(), Qt::LeftButton, mods, At(x, y));
    }
    // Moves with the left button held, as a drag does.
    void DragTo(int x, int y) {
        QMouseEvent move(QEvent::MouseMove, At(x, y), View()->mapToGlobal(At(x, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(View(), &move);
    }
    void Release(int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseRelease(View(), Qt::LeftButton, mods, At(x, y));
    }

    std::unique_ptr<TUser> user;
    std::unique_ptr<TDesignCanvas> canvas;
};
