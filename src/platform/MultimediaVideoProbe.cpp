#include "platform/MultimediaVideoProbe.h"

#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>

namespace {

// Frames arrive from the nearest key frame on; one this close to the asked
// time is taken as the frame at that time.
constexpr qint64 kFrameToleranceMs = 100;

struct Probed {
    std::optional<qint64> lengthMs;
    std::optional<QImage> frame;
};

Probed play(const QString& path, std::optional<qint64> frameAtMs, int timeoutMs)
{
    Probed probed;
    // The loop comes first: it gives a thread Qt did not start its event
    // dispatcher, which the player's message watch must attach to.
    QEventLoop loop;
    // The sink outlives the player: a player going away can still hand its
    // sink a frame from the decoder's thread.
    QVideoSink sink;
    QMediaPlayer player;
    player.setVideoOutput(&sink);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    qint64 target = 0;
    QImage latest;

    QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia) {
            loop.quit();
        } else if (status == QMediaPlayer::LoadedMedia) {
            if (player.duration() > 0) {
                probed.lengthMs = player.duration();
            }
            if (!frameAtMs) {
                loop.quit();
                return;
            }
            target = std::clamp<qint64>(*frameAtMs, 0, std::max<qint64>(0, player.duration() - 1));
            player.play();
            player.setPosition(target);
        } else if (status == QMediaPlayer::EndOfMedia) {
            loop.quit();
        }
    });
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &loop, [&](const QVideoFrame& frame) {
        if (!frame.isValid()) {
            return;
        }
        // toImage() turns the frame by the rotation the file carries.
        latest = frame.toImage();
        if (frame.startTime() / 1000 >= target - kFrameToleranceMs) {
            loop.quit();
        }
    });

    player.setSource(QUrl::fromLocalFile(path));
    timeout.start(timeoutMs);
    loop.exec();
    player.stop();
    player.setVideoOutput(nullptr);
    if (!latest.isNull()) {
        probed.frame = latest;
    }
    return probed;
}

} // namespace

MultimediaVideoProbe::MultimediaVideoProbe(int timeoutMs)
    : timeoutMs_(timeoutMs)
{
}

std::optional<qint64> MultimediaVideoProbe::lengthMs(const QString& path)
{
    return play(path, std::nullopt, timeoutMs_).lengthMs;
}

std::optional<QImage> MultimediaVideoProbe::frame(const QString& path, qint64 atMs)
{
    return play(path, atMs, timeoutMs_).frame;
}
