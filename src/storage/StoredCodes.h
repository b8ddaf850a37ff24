#pragma once

#include "storage/CaseTable.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// Enumerations whose cases are kept in the database as short texts. Each one
// specialises StoredCodes<E> with `table`: its cases in order, each with its
// code. The order is the order pickers list.
template <typename E>
struct StoredCodes;

template <typename E>
QString storedCode(E value)
{
    return caseText(StoredCodes<E>::table, value);
}

// Exact, case-sensitive: any text that is not a code gives no value, so the
// reader of a column decides the fallback.
template <typename E>
std::optional<E> fromStoredCode(const QString& code)
{
    return caseWithText(StoredCodes<E>::table, code);
}

template <typename E>
QList<E> allCases()
{
    QList<E> cases;
    for (const auto& entry : StoredCodes<E>::table) {
        cases.append(entry.first);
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
