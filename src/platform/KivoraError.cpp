/*
 * Holds an error's text twice, as a QString and as the UTF-8 bytes that what() points into.
 */
#include "platform/KivoraError.h"

KivoraError::KivoraError(QString message)
    : message_(std::move(message))
    , utf8_(message_.toUtf8())
{
}

QString KivoraError::userMessageOf(const std::exception& error)
{
    if (const auto* known = dynamic_cast<const KivoraError*>(&error)) {
        return known->userMessage();
    }
    return QString::fromUtf8(error.what());
}
