#pragma once

#include "storage/CaseTable.h"

#include <QList>
#include <QString>
#include <optional>
#include <type_traits>

// One case of an enumeration with its stored code and its title (UTF-8).
template <typename E>
struct CodedCase {
    E value;
    const char* code;
    const char* title;
};

// The lookups of an enumeration described by one table of CodedCase rows, in
// picker order. The enumeration's helper derives from CodedCases<table>.
template <const auto& Rows>
struct CodedCases {
    using Row = std::remove_cvref_t<decltype(Rows[0])>;
    using Case = decltype(Row::value);

    // Every case in picker order.
    static inline const QList<Case> all = casesOf(Rows);
    static QString rawValue(Case value) { return QString::fromUtf8(rowOf(Rows, value).code); }
    // Nothing for any text that is not a code.
    static std::optional<Case> fromRawValue(const QString& code) { return caseWhere(Rows, &Row::code, code); }
    static QString title(Case value) { return QString::fromUtf8(rowOf(Rows, value).title); }
    // The case whose title is exactly `title`.
    static std::optional<Case> fromTitle(const QString& title) { return caseWhere(Rows, &Row::title, title); }
};
