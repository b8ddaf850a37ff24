#pragma once

#include <QImage>
#include <QString>
#include <optional>

// Reads what the work log shows of a video file: its length and one frame.
// Implementations may be called from any thread and give up on a file they
// cannot read within a few seconds.
class VideoProbe {
public:
    virtual ~VideoProbe() = default;

    // The length in whole milliseconds; none when the file is no readable video.
    virtual std::optional<qint64> lengthMs(const QString& path) = 0;
    // The frame shown near `atMs` (or the last one of a shorter clip), upright
    // as the file says it is to be shown; none when no frame can be made.
    virtual std::optional<QImage> frame(const QString& path, qint64 atMs) = 0;
};
