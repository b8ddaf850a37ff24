/*
 * Gives every locale a recogniser that does nothing, so system() never returns nullptr here. Both
 * permission requests are answered with a refusal before they return, on the calling thread.
 */
#include "platform/UnavailableSpeechRecognizer.h"

namespace {

class SilentRequest : public SpeechRecognitionRequest {
public:
    void endAudio() override {}
};

class SilentTask : public SpeechRecognitionTask {
public:
    void cancel() override {}
};

} // namespace

std::unique_ptr<SpeechRecognizer> SpeechRecognizer::system(const QString&)
{
    return std::make_unique<UnavailableSpeechRecognizer>();
}

void UnavailableSpeechRecognizer::requestSpeechAuthorization(
    std::function<void(PlatformAuthorization)> answer)
{
    answer(PlatformAuthorization::Restricted);
}

void UnavailableSpeechRecognizer::requestMicrophoneAccess(std::function<void(bool)> answer)
{
    answer(false);
}

std::shared_ptr<SpeechRecognitionRequest> UnavailableSpeechRecognizer::makeRequest()
{
    return std::make_shared<SilentRequest>();
}

std::unique_ptr<SpeechRecognitionTask>
UnavailableSpeechRecognizer::startTask(std::shared_ptr<SpeechRecognitionRequest>, ResultHandler)
{
    // The handler is dropped without being called, so neither a result nor an error follows.
    return std::make_unique<SilentTask>();
}
