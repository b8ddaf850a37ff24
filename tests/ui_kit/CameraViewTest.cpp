/*
 * Feeds made-up video frames into the view's sinks, so that the path from a frame to the handler's
 * image can be tested without a camera. In the usual mode frames enter through the preview's sink;
 * when the view paints frames itself they enter through its own sink and are also drawn by a child
 * widget. The placeholder test needs a machine with no camera and is skipped elsewhere.
 */
#include "ui_kit/CameraView.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"

#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <QVideoWidget>
#include <cstring>

namespace {

// A camera frame holding `image`, as the capture session delivers it.
QVideoFrame frameOf(const QImage& image)
{
    // On a little-endian machine ARGB32 pixels lie in memory as blue, green, red, alpha, the byte
    // order of the frame format below, so rows can be copied unchanged.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QVideoFrame frame(QVideoFrameFormat(argb.size(), QVideoFrameFormat::Format_BGRA8888));
    // The frame's bytes can be reached only between map and unmap.
    frame.map(QVideoFrame::WriteOnly);
    // Copied row by row because the frame may pad its lines: a 64-pixel row holds 64 * 4 = 256
    // bytes, but the next may start further on.
    for (int y = 0; y < argb.height(); ++y) {
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), argb.constScanLine(y),
                    size_t(argb.width()) * 4);
    }
    frame.unmap();
    return frame;
}

} // namespace

class CameraViewTest : public UiKitTest {
protected:
    // Meant for one call per test, as a widget accepts only one layout.
    CameraView* addCamera()
    {
        auto* layout = new QVBoxLayout(window());
        auto* camera = new CameraView(window());
        layout->addWidget(camera);
        return camera;
    }
};

TEST_F(CameraViewTest, WithoutACameraThePlaceholderTextIsShown)
{
    if (CameraView::hasCamera()) {
        GTEST_SKIP() << "this machine has a camera";
    }
    CameraView* camera = addCamera();
    camera->setPlaceholderText(QStringLiteral("当前设备没有摄像头。请点右上角「相册」，识别打印出来的码。"));
    showWindow();

    EXPECT_FALSE(camera->start());
    EXPECT_FALSE(camera->isActive());
    EXPECT_TRUE(camera->showsPlaceholder());
    auto* placeholder = camera->findChild<QLabel*>(QStringLiteral("cameraPlaceholder"));
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(placeholder->text(),
              QStringLiteral("当前设备没有摄像头。请点右上角「相册」，识别打印出来的码。"));
    EXPECT_FALSE(camera->startRecording(homePath() + QStringLiteral("/clip.mp4")));
    camera->stop();
}

TEST_F(CameraViewTest, FramesOfThePreviewReachTheHandlerAsImagesAtTheChosenPace)
{
    CameraView* camera = addCamera();
    showWindow();
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(QColor(220, 30, 30));

    // With no pace limit every frame arrives, as an image of the frame
    QList<QImage> frames;
    camera->setFrameHandler([&](const QImage& frame) { frames.append(frame); }, 0);
    camera->preview()->videoSink()->setVideoFrame(frameOf(red));
    camera->preview()->videoSink()->setVideoFrame(frameOf(red));
    // Waiting for exactly two images shows that the second frame was not dropped, although it came
    // right after the first.
    ASSERT_TRUE(UiTest::waitUntil([&] { return frames.size() == 2; }));
    EXPECT_EQ(frames.at(0).size(), QSize(64, 48));
    const QColor centre = frames.at(0).pixelColor(32, 24);
    // A few steps of tolerance allow for rounding in the colour conversion.
    EXPECT_NEAR(centre.red(), 220, 3);
    EXPECT_NEAR(centre.green(), 30, 3);

    // With a pace of one frame a minute, a burst gives one frame
    frames.clear();
    // The pace is in milliseconds. The three frames below arrive well within 60000 of each other,
    // so only one gets through.
    camera->setFrameHandler([&](const QImage& frame) { frames.append(frame); }, 60000);
    for (int index = 0; index < 3; ++index) {
        camera->preview()->videoSink()->setVideoFrame(frameOf(red));
    }
    QApplication::processEvents();
    EXPECT_EQ(frames.size(), 1);
}

TEST_F(CameraViewTest, PaintedFramesComeThroughTheViewsOwnSink)
{
    CameraView* camera = addCamera();
    camera->setPaintsFrames(true);
    showWindow();
    EXPECT_NE(camera->videoSink(), camera->preview()->videoSink());
    EXPECT_FALSE(camera->preview()->isVisible()) << "the native surface would cover widgets laid over the view";

    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(QColor(220, 30, 30));
    QList<QImage> frames;
    camera->setFrameHandler([&](const QImage& frame) { frames.append(frame); }, 0);
    camera->videoSink()->setVideoFrame(frameOf(red));
    ASSERT_TRUE(UiTest::waitUntil([&] { return frames.size() == 1; }));

    // The frame fills the painted preview.
    auto* painted = camera->findChild<QWidget*>(QStringLiteral("cameraPaintedPreview"));
    ASSERT_NE(painted, nullptr);
    // A square view tells filling from fitting: a 64 x 48 frame fitted into 120 x 120 would be 90
    // high with 15 empty pixels above it, and the pixel at (2, 2) would not be red.
    painted->resize(120, 120);
    const QImage shown = painted->grab().toImage();
    EXPECT_NEAR(shown.pixelColor(60, 60).red(), 220, 3);
    EXPECT_NEAR(shown.pixelColor(2, 2).red(), 220, 3);
}
