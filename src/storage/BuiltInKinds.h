#pragma once

#include "storage/CodedCases.h"
#include "storage/StoredKind.h"

#include <QList>
#include <QString>
#include <optional>
#include <type_traits>

// One built-in kind of a teacher's kind list: its case, stored id and title
// (UTF-8), and its colour as 0xRRGGBB.
template <typename E>
struct BuiltInKind : CodedCase<E> {
    quint32 colorHex;
};

// The built-in kinds of a kind list described by one table of BuiltInKind
// rows, in list order. A kind's shown title is the catalogue's, which the
// teacher may rename, so the table's titles are the built-in ones.
template <const auto& Rows>
struct BuiltInKinds {
    using Row = std::remove_cvref_t<decltype(Rows[0])>;
    using Case = decltype(Row::value);

    static const QList<Case>& allCases() { return Coded::all; }
    static QString rawValue(Case kind) { return Coded::rawValue(kind); }
    // Nothing for any text that is not one of the built-in ids.
    static std::optional<Case> fromRawValue(const QString& id) { return Coded::fromRawValue(id); }
    static QString builtInTitle(Case kind) { return Coded::title(kind); }
    static quint32 builtInColorHex(Case kind) { return rowOf(Rows, kind).colorHex; }

    // The built-in list as the catalogue keeps it.
    static QList<StoredKind> storedKinds()
    {
        QList<StoredKind> kinds;
        for (const Row& row : Rows) {
            kinds.append({QString::fromUtf8(row.code), QString::fromUtf8(row.title), row.colorHex});
        }
        return kinds;
    }

private:
    using Coded = CodedCases<Rows>;
};
