/*
 * Stands in for the platform's recogniser with no audio and no background work: a result or an
 * error arrives only when the test sends one. Settings and records sit in a State shared by
 * pointer, so the test sets the answers beforehand and reads the traces afterwards. Each started
 * task adds a handler and a cancelled flag at the same index, and the test addresses the task by
 * that index.
 */
#pragma once

#include "platform/SpeechRecognizer.h"

#include <vector>

// A recogniser driven by the test: it records what the service asks of it and
// delivers the results and errors the test hands it.
class FakeSpeechRecognizer : public SpeechRecognizer {
public:
    struct Request : SpeechRecognitionRequest {
        bool audioEnded = false;
        void endAudio() override { audioEnded = true; }
    };
    // What the test can see of the service's use of the recogniser; outlives the recogniser.
    struct State {
        bool available = true;
        PlatformAuthorization speech = PlatformAuthorization::Authorized;
        PlatformAuthorization microphone = PlatformAuthorization::Authorized;
        bool sessionActivates = true;
        bool formatUsable = true;
        bool audioStarts = true;
        bool audioRunning = false;
        bool sessionActive = false;
        int speechRequests = 0;
        // Stays unanswered until the test calls it, so a test can act while the permission is
        // still open; a second request replaces it.
        std::function<void(PlatformAuthorization)> pendingSpeechAnswer;
        std::vector<std::shared_ptr<Request>> requests;
        // One handler and one cancelled flag per started task, in order.
        std::vector<ResultHandler> handlers;
        std::vector<std::shared_ptr<bool>> cancelledFlags;

        // `task` counts from 0 in starting order, and an index not yet started throws
        // std::out_of_range. The cancelled flag isn't consulted, so a test can deliver a late
        // result to a cancelled task.
        void deliver(std::size_t task, const QString& text, bool final = false)
        {
            handlers.at(task)(SpeechRecognitionResult{text, final}, std::nullopt);
        }
        void fail(std::size_t task, SpeechRecognitionError::Kind kind)
        {
            handlers.at(task)(std::nullopt, SpeechRecognitionError{kind, QString()});
        }
    };

    explicit FakeSpeechRecognizer(std::shared_ptr<State> state)
        : state_(std::move(state))
    {
    }

    bool isAvailable() const override { return state_->available; }
    PlatformAuthorization speechAuthorization() const override { return state_->speech; }
    void requestSpeechAuthorization(std::function<void(PlatformAuthorization)> answer) override
    {
        ++state_->speechRequests;
        state_->pendingSpeechAnswer = std::move(answer);
    }
    PlatformAuthorization microphoneAuthorization() const override { return state_->microphone; }
    // Answers before returning, and with true whatever `microphone` holds.
    void requestMicrophoneAccess(std::function<void(bool)> answer) override { answer(true); }
    std::shared_ptr<SpeechRecognitionRequest> makeRequest() override
    {
        state_->requests.push_back(std::make_shared<Request>());
        return state_->requests.back();
    }
    // Assigns and returns in one step: with `sessionActivates` false the call fails and
    // `sessionActive` ends up false, even if it was true before.
    bool activateAudioSession() override { return state_->sessionActive = state_->sessionActivates; }
    void deactivateAudioSession() override { state_->sessionActive = false; }
    bool hasUsableInputFormat() const override { return state_->formatUsable; }
    bool startAudioInput(std::shared_ptr<SpeechRecognitionRequest>) override
    {
        return state_->audioRunning = state_->audioStarts;
    }
    void stopAudioInput() override { state_->audioRunning = false; }
    bool isAudioInputRunning() const override { return state_->audioRunning; }
    std::unique_ptr<SpeechRecognitionTask> startTask(std::shared_ptr<SpeechRecognitionRequest>,
                                                     ResultHandler handler) override
    {
        // State and task share the flag, so the test can still read it after the service has
        // dropped the task.
        auto cancelled = std::make_shared<bool>(false);
        state_->cancelledFlags.push_back(cancelled);
        state_->handlers.push_back(handler);
        return std::make_unique<FlaggedTask>(cancelled);
    }

private:
    struct FlaggedTask : SpeechRecognitionTask {
        explicit FlaggedTask(std::shared_ptr<bool> flag)
            : cancelled(std::move(flag))
        {
        }
        std::shared_ptr<bool> cancelled;
        void cancel() override { *cancelled = true; }
    };

    std::shared_ptr<State> state_;
};
