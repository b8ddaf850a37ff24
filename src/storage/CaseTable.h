#pragma once

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

// Lookups in a table that pairs an enumeration's cases with a value each (a
// stored code, a title, a colour), in place of a switch per value.

// The value paired with `value`; null when the table lacks the case.
template <typename E, typename V, std::size_t N>
const V* caseEntry(const std::pair<E, V> (&table)[N], E value)
{
    for (const auto& entry : table) {
        if (entry.first == value) {
            return &entry.second;
        }
    }
    return nullptr;
}

// The value paired with `value`; `fallback` when the table lacks the case.
template <typename E, typename V, std::size_t N>
V caseValue(const std::pair<E, V> (&table)[N], E value, const V& fallback = V())
{
    const V* entry = caseEntry(table, value);
    return entry ? *entry : fallback;
}

// The text (UTF-8) paired with `value`; empty when the table lacks the case.
template <typename E, std::size_t N>
QString caseText(const std::pair<E, const char*> (&table)[N], E value)
{
    const char* const* text = caseEntry(table, value);
    return text ? QString::fromUtf8(*text) : QString();
}

// The case whose text is exactly `text`.
template <typename E, std::size_t N>
std::optional<E> caseWithText(const std::pair<E, const char*> (&table)[N], const QString& text)
{
    for (const auto& [candidate, known] : table) {
        if (QAnyStringView::equal(text, QUtf8StringView(known))) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Tables whose rows carry several values of a case, the case itself as
// `value`: struct { E value; const char* code; const char* title; … }.

// Every case of `rows`, in table order.
template <typename Row, std::size_t N>
QList<decltype(Row::value)> casesOf(const std::array<Row, N>& rows)
{
    QList<decltype(Row::value)> cases;
    for (const Row& row : rows) {
        cases.append(row.value);
    }
    return cases;
}

// The row of `value`; the last row for a value the table lacks.
template <typename Row, std::size_t N>
const Row& rowOf(const std::array<Row, N>& rows, decltype(Row::value) value)
{
    for (const Row& row : rows) {
        if (row.value == value) {
            return row;
        }
    }
    return rows.back();
}

// The first case whose text `member` (UTF-8, a member of the row or of its
// base) is exactly `text`.
template <typename Row, std::size_t N>
std::optional<decltype(Row::value)>
caseWhere(const std::array<Row, N>& rows, const char* std::type_identity_t<Row>::*member, const QString& text)
{
    for (const Row& row : rows) {
        if (QAnyStringView::equal(text, QUtf8StringView(row.*member))) {
            return row.value;
        }
    }
    return std::nullopt;
}
