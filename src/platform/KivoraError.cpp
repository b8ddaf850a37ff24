#include "platform/KivoraError.h"

KivoraError::KivoraError(QString message)
    : message_(std::move(message))
    , utf8_(message_.toUtf8())
{
}
