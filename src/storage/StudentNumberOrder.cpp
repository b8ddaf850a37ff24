/*
 * Compares student numbers and names for sorting rosters. One pair of functions relies on zh_CN
 * collators, and compareNumbersPlain walks both texts itself without them. lessByNumberThenName
 * joins the collator comparisons into a single ordering for sorts.
 */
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
        // Numeric mode compares digit runs by value, which puts 2 before 10.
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

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The digit run starting at `pos`, without its leading zeros; `pos` moves past it.
QStringView digitRun(const QString& text, qsizetype& pos)
{
    // Stops at the last digit of the run, so "00" yields "0" and a run is never empty.
    while (pos < text.size() && text.at(pos) == u'0' && pos + 1 < text.size() && isAsciiDigit(text.at(pos + 1))) {
        ++pos;
    }
    const qsizetype start = pos;
    while (pos < text.size() && isAsciiDigit(text.at(pos))) {
        ++pos;
    }
    return QStringView(text).mid(start, pos - start);
}

// Reduces a length difference to -1, 0 or 1, because narrowing a qsizetype to int could change its
// sign.
int sign(qsizetype value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

namespace StudentNumberOrder {

// Walks both texts with separate positions, since equal digit runs may differ in length: "a01" and
// "a1" end at 3 and 2 and still compare equal.
int compareNumbersPlain(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a.at(i)) && isAsciiDigit(b.at(j))) {
            const QStringView left = digitRun(a, i);
            const QStringView right = digitRun(b, j);
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // order as text. Nothing is converted to an integer, so long numbers cannot overflow.
            if (left.size() != right.size()) {
                return sign(left.size() - right.size());
            }
            if (const int byDigits = left.compare(right); byDigits != 0) {
                return sign(byDigits);
            }
            continue;
        }
        const char32_t left = QChar::toCaseFolded(a.at(i).unicode());
        const char32_t right = QChar::toCaseFolded(b.at(j).unicode());
        if (left != right) {
            return left < right ? -1 : 1;
        }
        ++i;
        ++j;
    }
    // At least one text is used up here, so the one with characters left comes later: "1a" follows
    // "1".
    return sign((a.size() - i) - (b.size() - j));
}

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
