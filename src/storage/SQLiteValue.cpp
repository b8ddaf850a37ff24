/*
 * Builds the typed values that are bound to SQL parameters. text and opt turn an empty string into
 * NULL, while exactText keeps it as text.
 */
#include "storage/SQLiteValue.h"

#include "storage/TextCleanup.h"

SQLiteValue SQLiteValue::text(const QString& value)
{
    if (value.isEmpty()) {
        return null();
    }
    SQLiteValue v;
    v.kind_ = Kind::Text;
    v.text_ = value;
    return v;
}

SQLiteValue SQLiteValue::text(const std::optional<QString>& value)
{
    return value ? text(*value) : null();
}

SQLiteValue SQLiteValue::exactText(const QString& value)
{
    SQLiteValue v;
    v.kind_ = Kind::ExactText;
    // A null QString is replaced by an empty one, so the value never holds a null string.
    v.text_ = value.isNull() ? QStringLiteral("") : value;
    return v;
}

SQLiteValue SQLiteValue::integer(qint64 value)
{
    SQLiteValue v;
    v.kind_ = Kind::Int;
    v.int_ = value;
    return v;
}

SQLiteValue SQLiteValue::integer(const std::optional<qint64>& value)
{
    return value ? integer(*value) : null();
}

SQLiteValue SQLiteValue::real(double value)
{
    SQLiteValue v;
    v.kind_ = Kind::Real;
    v.real_ = value;
    return v;
}

SQLiteValue SQLiteValue::null()
{
    return SQLiteValue();
}

SQLiteValue SQLiteValue::opt(const QString& value)
{
    // The string goes through TextCleanup first; a result that is null or empty becomes NULL in
    // text.
    return text(TextCleanup::nonemptyOrNull(value));
}

SQLiteValue SQLiteValue::opt(const std::optional<QString>& value)
{
    return value ? opt(*value) : null();
}
