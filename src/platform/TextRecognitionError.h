#pragma once

#include "platform/KivoraError.h"

// The text recogniser could not start (its language data is missing).
class TextRecognitionError : public KivoraError {
public:
    explicit TextRecognitionError(const QString& message)
        : KivoraError(message)
    {
    }
};
