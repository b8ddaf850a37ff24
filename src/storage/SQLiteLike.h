#pragma once

#include <QString>

// Patterns for LIKE searches on text the teacher typed. "%" and "_" in the
// text match themselves: use the pattern with `ESCAPE '\'` (escapeClause()).
namespace SQLiteLike {

// "%" + the text with "\", "%" and "_" escaped + "%".
QString containsPattern(const QString& text);
// The clause to put after each LIKE using such a pattern.
inline QString escapeClause()
{
    return QStringLiteral(" ESCAPE '\\'");
}

} // namespace SQLiteLike
