/*
 * Builds regular expressions whose character classes follow Unicode properties.
 */
#include "todos/SpokenText.h"

namespace SpokenText {

QRegularExpression pattern(const QString& source)
{
    return QRegularExpression(source, QRegularExpression::UseUnicodePropertiesOption);
}

} // namespace SpokenText
