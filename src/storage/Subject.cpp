/*
 * Normalises codes on construction, so equality and hashing compare trimmed text.
 */
#include "storage/Subject.h"

Subject::Subject(const QString& code)
    : code_(code.trimmed())
{
    if (code_.isEmpty()) {
        code_ = QStringLiteral("other");
    }
}
