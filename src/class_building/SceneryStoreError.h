/*
 * Gives class building its own exception type, with invalid() as the way to build one from a
 * message.
 */
#pragma once

#include "platform/KivoraError.h"

// Refusals of class building.
class SceneryStoreError : public KivoraError {
public:
    static SceneryStoreError invalid(const QString& message) { return SceneryStoreError(message); }

private:
    explicit SceneryStoreError(const QString& message)
        : KivoraError(message)
    {
    }
};
