#include "storage/StudentDateFormat.h"

#include "platform/Clock.h"

#include <QLocale>
#include <QRegularExpression>

namespace StudentDateFormat {

namespace {

const QLocale& chineseLocale()
{
    static const QLocale locale(QLocale::Chinese, QLocale::China);
    return locale;
}

} // namespace

QString day(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate parseDay(const QString& text)
{
    // Qt's parser takes one-digit months and days and stray padding; the stored
    // form is exact, so the shape is checked first.
    static const QRegularExpression shape(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (!shape.match(text).hasMatch()) {
        return {};
    }
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

bool isBirthDay(const QDate& date)
{
    return date.isValid() && date.year() >= 1900 && date.year() <= Clock::today().year();
}

QString displayDay(const QDate& date)
{
    return chineseLocale().toString(date, QStringLiteral("yyyy年M月d日 dddd"));
}

QString shortDay(const QDate& date)
{
    return chineseLocale().toString(date, QStringLiteral("M/d"));
}

QString shortForm(const QString& storedDay)
{
    const QDate date = parseDay(storedDay);
    return date.isValid() ? shortDay(date) : storedDay;
}

} // namespace StudentDateFormat
