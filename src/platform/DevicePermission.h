#pragma once

#include "platform/SpeechRecognizer.h"

#include <functional>

class QObject;

// Whether the microphone may be used.
class DevicePermission {
public:
    using Completion = std::function<void(bool granted)>;
    using Ask = std::function<void(Completion answer)>;

    // The desktop grants every program the microphone, so this answers true at once.
    static void microphone(Completion completion);

    // The rule every microphone check follows: authorised answers true at once,
    // denied or restricted false at once; not determined asks, and the answer
    // (from any thread) reaches `completion` on `context`'s thread, or not at
    // all once `context` is gone.
    static void microphone(PlatformAuthorization status, const Ask& ask, QObject* context,
                           Completion completion);
};
