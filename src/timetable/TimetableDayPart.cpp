/*
 * Sorts a period into a part of the school day and gives each part its tint. infer() looks for
 * known words in the title first and falls back to the start time when none is found; the tint
 * functions then turn the part into a colour number or a QColor.
 */
#include "timetable/TimetableDayPart.h"

#include "storage/CaseTable.h"
#include "timetable/TimetableColorChoice.h"

#include <utility>

namespace TimetableDayParts {

TimetableDayPart infer(const QString& title, const QString& startTime)
{
    // Order matters: "晚自习" before "晚", "课后延时" is afternoon, not evening.
    static const std::pair<const char*, TimetableDayPart> words[] = {
        {"晚自习", TimetableDayPart::NightStudy}, {"中午", TimetableDayPart::Noon},
        {"午休", TimetableDayPart::Noon},         {"午餐", TimetableDayPart::Noon},
        {"早读", TimetableDayPart::Morning},      {"上午", TimetableDayPart::Morning},
        {"课后", TimetableDayPart::Afternoon},    {"延时", TimetableDayPart::Afternoon},
        {"下午", TimetableDayPart::Afternoon},    {"晚上", TimetableDayPart::Evening},
        {"晚间", TimetableDayPart::Evening},      {"晚", TimetableDayPart::NightStudy},
    };
    const QString trimmed = title.trimmed();
    // The first word found in table order decides, wherever it stands in the title: "课后晚托" meets
    // "课后" before the bare "晚" and is afternoon.
    for (const auto& [word, part] : words) {
        if (trimmed.contains(QString::fromUtf8(word))) {
            return part;
        }
    }
    // Comparing as text needs two-digit hours: "08:00" is morning, but "9:00" sorts after "20:00"
    // and ends as night study. A limit belongs to the later part, so "12:00" is noon. An empty
    // time sorts first and gives morning.
    if (startTime < QLatin1String("12:00")) {
        return TimetableDayPart::Morning;
    }
    if (startTime < QLatin1String("14:00")) {
        return TimetableDayPart::Noon;
    }
    if (startTime < QLatin1String("18:00")) {
        return TimetableDayPart::Afternoon;
    }
    if (startTime < QLatin1String("20:00")) {
        return TimetableDayPart::Evening;
    }
    return TimetableDayPart::NightStudy;
}

quint32 tintHex(TimetableDayPart part)
{
    static constexpr std::pair<TimetableDayPart, quint32> tints[] = {
        {TimetableDayPart::Morning, 0xF59E0B},    {TimetableDayPart::Noon, 0x14B8A6},
        {TimetableDayPart::Afternoon, 0x3B82F6},  {TimetableDayPart::Evening, 0xA855F7},
        {TimetableDayPart::NightStudy, 0x6366F1},
    };
    return caseValue(tints, part);
}

QColor tintColor(TimetableDayPart part)
{
    return TimetableColorChoice::color(tintHex(part));
}

} // namespace TimetableDayParts
