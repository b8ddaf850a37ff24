/*
 * Makes new lessons and derives what the timetable shows and compares from a lesson's fields: its
 * teaching weeks, subtitle, week badge and colour. The derived values are computed on each call
 * and never stored, so they follow any change to the fields.
 */
#include "timetable/TimetableLesson.h"

#include "storage/FreshRecord.h"
#include "storage/SubjectCatalog.h"
#include "storage/TextCleanup.h"
#include "timetable/TimetableWeekCustom.h"

#include <QStringList>

TimetableLesson TimetableLesson::blank(const QString& ownerUserId, const QString& boardLocalId,
                                       TimetableWeekday weekday, const QString& periodLocalId,
                                       TimetableWeekRule rule)
{
    // Fields not set below keep the defaults of the record, among them colour 0, which follows the
    // subject.
    auto lesson = freshRecord<TimetableLesson>();
    lesson.ownerUserId = ownerUserId;
    lesson.boardLocalId = boardLocalId;
    lesson.weekday = weekday;
    lesson.periodLocalId = periodLocalId;
    lesson.weekRule = rule;
    return lesson;
}

QSet<int> TimetableLesson::coveredWeeks(int totalWeeks) const
{
    const int span = TimetableWeekCustom::lessonSpan(totalWeeks);
    QSet<int> weeks;
    switch (weekRule) {
    case TimetableWeekRule::Every:
        for (int week = 1; week <= span; ++week) {
            weeks.insert(week);
        }
        break;
    case TimetableWeekRule::Odd:
    case TimetableWeekRule::Even:
        // Odd weeks start at 1 and even weeks at 2, both in steps of two. With a span of 5 that
        // gives 1, 3, 5 or 2, 4.
        for (int week = weekRule == TimetableWeekRule::Odd ? 1 : 2; week <= span; week += 2) {
            weeks.insert(week);
        }
        break;
    case TimetableWeekRule::Custom:
        weeks = TimetableWeekCustom::parse(weekCustom, span);
        break;
    }
    return weeks;
}

QString TimetableLesson::subtitle() const
{
    return TextCleanup::joinedNonblank({classroom.value_or(QString()), teacher.value_or(QString())},
                                       QStringLiteral(" · "));
}

QString TimetableLesson::weekBadge() const
{
    switch (weekRule) {
    case TimetableWeekRule::Every:
        return QString();
    case TimetableWeekRule::Odd:
        return QStringLiteral("单");
    case TimetableWeekRule::Even:
        return QStringLiteral("双");
    case TimetableWeekRule::Custom:
        // Only the custom rule gets past the switch, since the others return their badge at once.
        break;
    }
    const QString weeks = TimetableWeekCustom::display(weekCustom);
    return weeks.isEmpty() ? QStringLiteral("自") : weeks;
}

QColor TimetableLesson::tintColor() const
{
    // Because 0 means the subject's colour, pure black cannot be stored as a colour of its own.
    return TimetableColorChoice::color(colorHex != 0 ? colorHex : SubjectCatalog::colorHex(subject.code()));
}

QList<TimetableColorChoice> TimetableLesson::colorPalette()
{
    return TimetableColorChoice::palette(QStringLiteral("跟科目"));
}
