// The first impression: the demo opened on the Design page, then played on the Preview page.
// With LUMIVANE_SCREENSHOT_DIR set, the window is also saved as design.png, preview.png and
// preview-fit.png.

#include "MainWindowFixture.h"

#include <QElapsedTimer>
#include <QTabWidget>
#include <QToolButton>

namespace {

void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void saveShot(QWidget* window, const char* name) {
    const QString folder = qEnvironmentVariable("LUMIVANE_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window->grab().save(IncludeBackslash(folder) + QLatin1String(name));
}

} // namespace

TEST_F(MainWindowTest, DemoPlaysOnThePreviewPage) {
    window->resize(1280, 860);
    window->OpenDemo();
    settle(300);
    saveShot(window.get(), "design.png");

    window->ShowDesignPage(dp_Preview);
    // A saved picture waits for the comet, which appears after 2.5 s.
    settle(qEnvironmentVariableIsEmpty("LUMIVANE_SCREENSHOT_DIR") ? 300 : 3000);
    ASSERT_NE(window->currentPreview(), nullptr);
    emit window->iePreview->pictureReleased(QPoint(360, 700));
    settle(400);
    // One tap brings in the burst and the lantern; with the ten objects shown from the start
    // and the background that makes thirteen layers at least.
    EXPECT_EQ(window->currentPreview()->objectCount(), canvas().ObjectCount() + 2);
    EXPECT_GE(window->iePreview->layerCount(), 13);
    const QImage shown = window->iePreview->RenderPicture();
    EXPECT_EQ(shown.size(), QSize(720, 1280));
    saveShot(window.get(), "preview.png");

    // Fit to window shows the whole 720 x 1280 wallpaper in the page, still playing.
    window->findChild<QToolButton*>(QStringLiteral("btnFitPreview"))->click();
    settle(100);
    const QRect whole = window->iePreview->mapFromScene(QRectF(0, 0, 720, 1280)).boundingRect();
    EXPECT_TRUE(window->iePreview->viewport()->rect().adjusted(-1, -1, 1, 1).contains(whole));
    EXPECT_NE(window->currentPreview(), nullptr);
    saveShot(window.get(), "preview-fit.png");
}
