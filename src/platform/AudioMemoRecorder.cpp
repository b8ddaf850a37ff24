/*
 * Chooses which recorder the program gets and names the files for it. make() asks the installed
 * factory first and falls back to the Qt Multimedia recorder when that factory is empty.
 */
#include "platform/AudioMemoRecorder.h"

#include "platform/AppPaths.h"
#include "platform/MultimediaAudioMemoRecorder.h"

#include <QUuid>

namespace {

// A function-local static is built on first use, so a factory can be installed at any point of
// start-up.
AudioMemoRecorder::Factory& installedFactory()
{
    static AudioMemoRecorder::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<AudioMemoRecorder> AudioMemoRecorder::make()
{
    if (const Factory& factory = installedFactory()) {
        return factory();
    }
    return std::make_unique<MultimediaAudioMemoRecorder>();
}

void AudioMemoRecorder::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

QString AudioMemoRecorder::newTemporaryPath()
{
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return AppPaths::temporaryDirectory() + QStringLiteral("/worklog_audio_") + uuid + QStringLiteral(".m4a");
}
