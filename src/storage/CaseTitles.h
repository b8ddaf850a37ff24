#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The titles a picker lists for an enumeration's `cases`, in their order, as
// `title` gives them.
template <typename E, typename Title> QStringList titlesOf(const QList<E>& cases, Title title)
{
    QStringList titles;
    for (const E value : cases) {
        titles << title(value);
    }
    return titles;
}

// The case among `cases` whose title is `shown`; `fallback` for any other text.
template <typename E, typename Title>
E caseShownAs(const QString& shown, const QList<E>& cases, Title title, E fallback)
{
    for (const E value : cases) {
        if (title(value) == shown) {
            return value;
        }
    }
    return fallback;
}
