#pragma once

#include <QString>

// Turns a raw error text into the short Chinese message the teacher sees.
namespace KivoraErrorMessage {

QString sanitize(const QString& raw);

} // namespace KivoraErrorMessage
