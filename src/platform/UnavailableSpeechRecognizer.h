/*
 * Implements the speech interface so that every query gets a refusal: a caller that first checks
 * availability, authorisation or the input format learns that there is nothing to start. The
 * methods that hand out objects still return non-null ones, whose calls have no effect.
 */
#pragma once

#include "platform/SpeechRecognizer.h"

// The recogniser of a platform that has no Chinese speech recognition: it
// reports itself unavailable, and nothing it offers records or recognises.
class UnavailableSpeechRecognizer : public SpeechRecognizer {
public:
    bool isAvailable() const override { return false; }
    // Restricted from the start, never NotDetermined, and the same value that
    // requestSpeechAuthorization answers.
    PlatformAuthorization speechAuthorization() const override { return PlatformAuthorization::Restricted; }
    void requestSpeechAuthorization(std::function<void(PlatformAuthorization)> answer) override;
    PlatformAuthorization microphoneAuthorization() const override
    {
        return PlatformAuthorization::Restricted;
    }
    void requestMicrophoneAccess(std::function<void(bool)> answer) override;
    std::shared_ptr<SpeechRecognitionRequest> makeRequest() override;
    bool activateAudioSession() override { return false; }
    void deactivateAudioSession() override {}
    bool hasUsableInputFormat() const override { return false; }
    // The request is let go unused, and isAudioInputRunning stays false to match.
    bool startAudioInput(std::shared_ptr<SpeechRecognitionRequest>) override { return false; }
    void stopAudioInput() override {}
    bool isAudioInputRunning() const override { return false; }
    std::unique_ptr<SpeechRecognitionTask> startTask(std::shared_ptr<SpeechRecognitionRequest> request,
                                                     ResultHandler handler) override;
};
