#pragma once

#include "platform/VideoProbe.h"

// The VideoProbe of the running program, over Qt Multimedia (QMediaPlayer
// decoding into a QVideoSink, without sound). Each call plays the file in an
// event loop of the calling thread.
class MultimediaVideoProbe : public VideoProbe {
public:
    explicit MultimediaVideoProbe(int timeoutMs = 5000);

    std::optional<qint64> lengthMs(const QString& path) override;
    std::optional<QImage> frame(const QString& path, qint64 atMs) override;

private:
    int timeoutMs_;
};
