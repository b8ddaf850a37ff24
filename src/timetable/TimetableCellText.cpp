/*
 * Builds the text of one timetable cell from the lessons in it. Both forms take the subject and
 * week mark from markedSubject(); a lone lesson also gets its subtitle.
 */
#include "timetable/TimetableCellText.h"

#include "storage/SubjectCatalog.h"

#include <QStringList>

namespace TimetableCellText {

QString markedSubject(const TimetableLesson& lesson)
{
    const QString title = SubjectCatalog::title(lesson.subject.code());
    const QString badge = lesson.weekBadge();
    return badge.isEmpty() ? title : title + QStringLiteral("·") + badge;
}

QString of(const QList<TimetableLesson>& lessons)
{
    if (lessons.size() == 1) {
        const QString subtitle = lessons.first().subtitle();
        return subtitle.isEmpty() ? markedSubject(lessons.first())
                                  : markedSubject(lessons.first()) + QStringLiteral("\n") + subtitle;
    }
    QStringList lines;
    // A fourth lesson is dropped without a sign of it, and an empty list joins to an empty string.
    for (const TimetableLesson& lesson : lessons.mid(0, 3)) {
        lines.append(markedSubject(lesson));
    }
    return lines.join(QChar(u'\n'));
}

} // namespace TimetableCellText
