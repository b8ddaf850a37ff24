#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// A day of the timetable week, stored as 1 = Monday … 7 = Sunday (the same
// counting as QDate::dayOfWeek()).
class TimetableWeekday {
public:
    enum Value { Monday = 1, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

    constexpr TimetableWeekday(Value value)
        : value_(value)
    {
    }

    // 1 … 7; anything else gives none.
    static std::optional<TimetableWeekday> fromRawValue(int raw);
    // The weekday of a "yyyy-MM-dd" day; none when the text is no day.
    static std::optional<TimetableWeekday> from(const QString& ymd);
    static std::optional<TimetableWeekday> of(const QDate& date);
    // The weekday of the current date.
    static std::optional<TimetableWeekday> today();
    // A weekday as a spreadsheet cell writes it: "周一", "星期天", "日", "7" …
    static std::optional<TimetableWeekday> parse(const QString& text);
    // Monday to Sunday.
    static QList<TimetableWeekday> allCases();
    // The first `count` days from Monday, `count` held within 5 … 7.
    static QList<TimetableWeekday> firstDays(int count);

    Value value() const { return value_; }
    int rawValue() const { return int(value_); }
    // "一" … "日".
    QString shortTitle() const;
    // "周一" … "周日".
    QString label() const { return QStringLiteral("周") + shortTitle(); }

    bool operator==(const TimetableWeekday&) const = default;

private:
    Value value_;
};
