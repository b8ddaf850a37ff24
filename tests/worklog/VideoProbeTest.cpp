/*
 * Runs the real probe over two fixture clips and one text file, checking the length, the shape of
 * the frame and how long a failure may take.
 */
#include "KivoraTest.h"
#include "platform/MultimediaVideoProbe.h"

#include <QElapsedTimer>
#include <QFile>
#include <future>

// The real probe on tiny clips: 1.5 s, 64 × 48, one of them carrying a
// rotation of 90° so that it shows upright as 48 × 64.
class VideoProbeTest : public KivoraTest {
protected:
    static QString fixture(const char* name) { return fixturePath(QStringLiteral("worklog/") + QString::fromUtf8(name)); }
};

TEST_F(VideoProbeTest, ReadsLengthAndAnUprightFrameFromAnyThread)
{
    MultimediaVideoProbe probe;
    const std::optional<qint64> length = probe.lengthMs(fixture("landscape.mp4"));
    ASSERT_TRUE(length.has_value());
    // Anything from 1400 to 1600 ms passes.
    EXPECT_NEAR(double(*length), 1500.0, 100.0);

    const std::optional<QImage> landscape = probe.frame(fixture("landscape.mp4"), 500);
    ASSERT_TRUE(landscape.has_value());
    EXPECT_GT(landscape->width(), landscape->height());

    // The launch policy forces a thread of its own; a deferred task would run inside get(), on the
    // test's thread, and prove nothing about other threads.
    const std::optional<QImage> portrait =
        std::async(std::launch::async, [&] { return probe.frame(fixture("portrait.mov"), 500); }).get();
    ASSERT_TRUE(portrait.has_value());
    EXPECT_GT(portrait->height(), portrait->width());
}

TEST_F(VideoProbeTest, ANonVideoGivesNothingWithinTheLimit)
{
    const QString path = homePath() + "/not-a-video.mp4";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("hello, this is text");
    file.close();
    MultimediaVideoProbe probe(3000);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(probe.lengthMs(path), std::nullopt);
    EXPECT_EQ(probe.frame(path, 500), std::nullopt);
    // Two calls that each use up the 3000 ms make 6000, which leaves 500 ms for overhead.
    EXPECT_LT(timer.elapsed(), 6500);
}
