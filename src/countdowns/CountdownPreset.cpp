/*
 * Holds the fixed table of presets and turns one into a record for the editor, dated by today's
 * date at the moment of the call.
 */
#include "countdowns/CountdownPreset.h"

#include "platform/Clock.h"
#include "storage/StudentDateFormat.h"

const QList<CountdownPreset>& CountdownPreset::all()
{
    // The columns are title, kind, month, day, offsetDays and yearly. A row sets either month and
    // day or offsetDays; if both were set, makeRecord would use the month and day.
    static const QList<CountdownPreset> presets{
        {QStringLiteral("期末考试"), CountdownKind::Exam, std::nullopt, std::nullopt, 30, false},
        {QStringLiteral("中考"), CountdownKind::Exam, 6, 15, std::nullopt, true},
        {QStringLiteral("高考"), CountdownKind::Exam, 6, 7, std::nullopt, true},
        {QStringLiteral("开学"), CountdownKind::School, 9, 1, std::nullopt, true},
        {QStringLiteral("暑假"), CountdownKind::School, 7, 1, std::nullopt, true},
        {QStringLiteral("寒假"), CountdownKind::School, 1, 15, std::nullopt, true},
        {QStringLiteral("元旦"), CountdownKind::Holiday, 1, 1, std::nullopt, true},
        {QStringLiteral("劳动节"), CountdownKind::Holiday, 5, 1, std::nullopt, true},
        {QStringLiteral("儿童节"), CountdownKind::Holiday, 6, 1, std::nullopt, true},
        {QStringLiteral("国庆"), CountdownKind::Holiday, 10, 1, std::nullopt, true},
    };
    return presets;
}

CountdownRecord CountdownPreset::makeRecord(const QString& ownerUserId) const
{
    CountdownRecord record = CountdownRecord::blank(ownerUserId, kind);
    record.title = title;
    // Replaces the default that blank chose from the kind: 高考 is an exam, yet repeats yearly.
    record.repeatsYearly = yearly;
    const QDate today = Clock::today();
    if (month && day) {
        const QString thisYear = QStringLiteral("%1-%2-%3")
                                     .arg(today.year(), 4, 10, QLatin1Char('0'))
                                     .arg(*month, 2, 10, QLatin1Char('0'))
                                     .arg(*day, 2, 10, QLatin1Char('0'));
        // Passing true always looks for the next such day. On 2025-06-10, 中考 (6/15) gives
        // 2025-06-15, while 高考 (6/7) has passed and gives 2026-06-07.
        const std::optional<QDate> next = CountdownRecord::occurrence(thisYear, true, today);
        record.targetDate = next ? StudentDateFormat::day(*next) : thisYear;
    } else if (offsetDays) {
        record.targetDate = StudentDateFormat::day(today.addDays(*offsetDays));
    }
    return record;
}
