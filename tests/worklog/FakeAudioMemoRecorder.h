#pragma once

#include "platform/AudioMemoRecorder.h"

#include <QFile>
#include <memory>

// A recorder that writes a few bytes on start and more on stop, or fails
// where the test says.
class FakeAudioMemoRecorder : public AudioMemoRecorder {
public:
    struct Script {
        bool startFails = false;
        bool stopFails = false;
        QString path;
        int started = 0;
        int cancelled = 0;
    };

    explicit FakeAudioMemoRecorder(std::shared_ptr<Script> script)
        : script_(std::move(script))
    {
    }

    bool start(const QString& filePath) override
    {
        if (script_->startFails) {
            return false;
        }
        ++script_->started;
        script_->path = filePath;
        QFile file(filePath);
        return file.open(QIODevice::WriteOnly) && file.write("memo") == 4;
    }
    bool stop() override
    {
        if (script_->stopFails) {
            return false;
        }
        QFile file(script_->path);
        return file.open(QIODevice::Append) && file.write("-end") == 4;
    }
    void cancel() override
    {
        // The file is left for the caller to remove.
        ++script_->cancelled;
    }
    QString errorText() const override { return QStringLiteral("录音设备出错"); }

    // Installs fakes following `script` as the recorders the program makes.
    static void install(const std::shared_ptr<Script>& script)
    {
        AudioMemoRecorder::setFactory([script] { return std::make_unique<FakeAudioMemoRecorder>(script); });
    }

private:
    std::shared_ptr<Script> script_;
};
