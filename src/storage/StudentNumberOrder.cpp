#include "storage/StudentNumberOrder.h"

#include <QCollator>
#include <QLocale>

namespace {

// Collators are costly to build and not shared between threads, so each thread
// keeps its own pair.
const QCollator& numberCollator()
{
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QStringLiteral("zh_CN")));
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

const QCollator& nameCollator()
{
    thread_local const QCollator collator{QLocale(QStringLiteral("zh_CN"))};
    return collator;
}

} // namespace

namespace StudentNumberOrder {

int compareNumbers(const QString& a, const QString& b)
{
    return numberCollator().compare(a, b);
}

int compareNames(const QString& a, const QString& b)
{
    return nameCollator().compare(a, b);
}

bool lessByNumberThenName(const QString& aNumber, const QString& aName, const QString& bNumber,
                          const QString& bName)
{
    const int byNumber = compareNumbers(aNumber, bNumber);
    if (byNumber != 0) {
        return byNumber < 0;
    }
    return compareNames(aName, bName) < 0;
}

} // namespace StudentNumberOrder
