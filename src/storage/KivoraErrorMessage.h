#pragma once

#include <QString>

// Turns a raw error text into the short Chinese message the teacher sees.
namespace KivoraErrorMessage {

QString sanitize(const QString& raw);
// sanitize() for a message of the database engine, whose own English words
// ("integer overflow") are never shown: what stays without Chinese becomes
// the general "操作失败，请稍后重试。".
QString sanitizeDatabaseMessage(const QString& raw);

} // namespace KivoraErrorMessage
