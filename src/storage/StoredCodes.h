#pragma once

#include "storage/CaseTable.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// Enumerations whose cases are kept in the database as short texts. Each one
// specialises StoredCodes<E> with `table`: its cases in order, each with its
// code. The order is the order pickers list. A table is either {case, code}
// pairs or, where an enumeration has more to say about each case (its title,
// tint, description), rows {value, code, title, …}, so that all of it stands
// in one place.
template <typename E>
struct StoredCodes;

template <typename E, typename V>
constexpr E storedCase(const std::pair<E, V>& entry)
{
    return entry.first;
}

template <typename Row>
constexpr auto storedCase(const Row& row)
{
    return row.value;
}

template <typename E>
constexpr const char* storedCodeText(const std::pair<E, const char*>& entry)
{
    return entry.second;
}

template <typename Row>
constexpr const char* storedCodeText(const Row& row)
{
    return row.code;
}

template <typename E>
QString storedCode(E value)
{
    for (const auto& row : StoredCodes<E>::table) {
        if (storedCase(row) == value) {
            return QString::fromUtf8(storedCodeText(row));
        }
    }
    return QString();
}

// Exact, case-sensitive: any text that is not a code gives no value, so the
// reader of a column decides the fallback.
template <typename E>
std::optional<E> fromStoredCode(const QString& code)
{
    for (const auto& row : StoredCodes<E>::table) {
        if (QAnyStringView::equal(code, QUtf8StringView(storedCodeText(row)))) {
            return storedCase(row);
        }
    }
    return std::nullopt;
}

template <typename E>
QList<E> allCases()
{
    QList<E> cases;
    for (const auto& row : StoredCodes<E>::table) {
        cases.append(storedCase(row));
    }
    return cases;
}

template <typename E>
QJsonValue codeToJson(E value)
{
    return QJsonValue(storedCode(value));
}

template <typename E>
std::optional<E> codeFromJson(const QJsonValue& json)
{
    if (!json.isString()) {
        return std::nullopt;
    }
    return fromStoredCode<E>(json.toString());
}
