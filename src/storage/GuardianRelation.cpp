/*
 * Trims guardian relation texts and lists the built-in relations. For blank text the constructor
 * falls back to "father", while fromRawValue() returns no value, so callers can tell blank input
 * apart.
 */
#include "storage/GuardianRelation.h"

GuardianRelation::GuardianRelation(const QString& rawValue)
    : rawValue_(rawValue.trimmed())
{
    if (rawValue_.isEmpty()) {
        rawValue_ = QStringLiteral("father");
    }
}

std::optional<GuardianRelation> GuardianRelation::fromRawValue(const QString& rawValue)
{
    if (rawValue.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return GuardianRelation(rawValue);
}

QList<GuardianRelation> GuardianRelation::builtins()
{
    return {father(), mother(), grandfather(), grandmother(), maternalGrandfather(), maternalGrandmother(), other()};
}
