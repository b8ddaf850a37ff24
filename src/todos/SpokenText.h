#pragma once

#include <QRegularExpression>
#include <QString>

// Shared reading rules of spoken to-do texts.
namespace SpokenText {

// A pattern read the way the spoken parsers expect: \s also matches the
// ideographic space and \d every decimal digit.
QRegularExpression pattern(const QString& source);

} // namespace SpokenText
