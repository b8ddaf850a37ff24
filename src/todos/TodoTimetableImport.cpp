/*
 * Turns the lessons of the personal timetable into to-dos that fall due when the lesson starts.
 * The scope is resolved into dated weekdays, and each lesson on them is then skipped as started,
 * skipped as already imported, or saved. The saves run in one batch, whose body shares the counts
 * and a caught failure with `importLessons()`. An import that creates nothing ends in an error
 * whose text is chosen from those counts.
 */
#include "todos/TodoTimetableImport.h"

#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "storage/StudentDateFormat.h"
#include "storage/SubjectCatalog.h"
#include "storage/TextCleanup.h"
#include "timetable/TimetableSnapshot.h"
#include "timetable/TimetableStore.h"
#include "todos/TeacherTodo.h"
#include "todos/TodoDateTime.h"
#include "todos/TodoStore.h"
#include "todos/TodoStoreError.h"

#include <exception>

namespace {

using TodoTimetableImport::Scope;

// The word of each scope in the messages: 今天, 本周, 明天.
QString scopeWord(Scope scope)
{
    switch (scope) {
    case Scope::Today:
        return QStringLiteral("今天");
    case Scope::Week:
        return QStringLiteral("本周");
    case Scope::Tomorrow:
        return QStringLiteral("明天");
    }
    return QString();
}

// The days to import, each with its date.
QList<std::pair<TimetableWeekday, QDate>> daysOf(Scope scope, const TimetableSnapshot& snapshot, const QDate& today)
{
    const QList<TimetableWeekday> schoolDays = TimetableWeekday::firstDays(snapshot.settings.weekdayCount);
    const QDate tomorrow = today.addDays(1);
    if (scope == Scope::Week) {
        QList<std::pair<TimetableWeekday, QDate>> days;
        // Qt counts Monday as 1 and Sunday as 7. On a Wednesday this adds 1 - 3 = -2 days; on a
        // Sunday it goes back six, so the week is the one ending that day. Past days stay in the
        // list, and their lessons are skipped later as started.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        for (const TimetableWeekday day : schoolDays) {
            days.append({day, monday.addDays(day.rawValue() - 1)});
        }
        return days;
    }
    const QDate date = scope == Scope::Today ? today : tomorrow;
    const TimetableWeekday day = *TimetableWeekday::of(date);
    // Depends on the timetable's number of weekdays, so a Saturday passes when the school week
    // includes it. This throws before any to-do is written.
    if (!schoolDays.contains(day)) {
        throw TodoStoreError::invalid(scopeWord(scope) + QStringLiteral("是周末，个人课表没有排课。"));
    }
    return {{day, date}};
}

// The title is also part of how an earlier import is recognised; with another format, lessons
// already imported would no longer match and would be added again.
QString lessonTitle(const TimetablePeriod& period, const TimetableLesson& lesson)
{
    QString title = period.title + QLatin1Char(' ') + SubjectCatalog::title(lesson.subject.code());
    if (const QString subtitle = lesson.subtitle(); !subtitle.isEmpty()) {
        title += QStringLiteral(" · ") + subtitle;
    }
    return title;
}

// The to-do store keeps titles cleaned, so a lesson's title is compared so.
bool alreadyImported(const QString& title, const QDateTime& due, const QList<TeacherTodo>& existing)
{
    const QString cleaned = TextCleanup::cleanedName(title);
    for (const TeacherTodo& todo : existing) {
        // Note, cleaned title and date must agree, but the time is not compared. A lesson moved
        // from 8:00 to 8:10 on the same day still counts as imported, while one whose note was
        // changed does not.
        if (todo.note == TodoTimetableImport::importNote && TextCleanup::cleanedName(todo.title) == cleaned &&
            todo.dueDateTime() && todo.dueDateTime()->date() == due.date()) {
            return true;
        }
    }
    return false;
}

TeacherTodo lessonTodo(const QString& ownerUserId, const QString& title, const QDateTime& due)
{
    TeacherTodo todo = TeacherTodo::blank(ownerUserId);
    todo.title = title;
    todo.kindRaw = QStringLiteral("other");
    todo.note = TodoTimetableImport::importNote;
    // The reminder and the calendar mark set below both need a due time, or the store refuses the
    // to-do.
    todo.setDueDateTime(due);
    todo.remind = TodoRemind::Min15;
    todo.calendarSync = true;
    return todo;
}

QString nothingCreatedMessage(Scope scope, bool anyLesson, const TodoTimetableImport::Outcome& outcome)
{
    const QString word = scopeWord(scope);
    if (!anyLesson) {
        return word + QStringLiteral("个人课表没有课。请先在「课程表」里排个人课表。");
    }
    // Comes before the started test, so a mix of imported and started lessons is reported as
    // already imported.
    if (outcome.skippedExisting > 0) {
        return word + QStringLiteral("的课已经在待办里了。");
    }
    if (outcome.skippedStarted > 0) {
        return word + QStringLiteral("剩下的课都已经开始了。");
    }
    return QStringLiteral("没有可写入的课。");
}

} // namespace

namespace TodoTimetableImport {

QString scopeTitle(Scope scope)
{
    switch (scope) {
    case Scope::Today:
        return QStringLiteral("今日课表");
    case Scope::Week:
        return QStringLiteral("本周课表");
    case Scope::Tomorrow:
        return QStringLiteral("明日课表");
    }
    return QString();
}

Outcome importLessons(const QString& ownerUserId, Scope scope)
{
    const TimetableSnapshot snapshot = TimetableStore::shared().loadPersonalSnapshot();
    // Read once, so the choice of days and the test for started lessons agree even if midnight
    // passes meanwhile.
    const QDateTime now = Clock::now();
    const QList<std::pair<TimetableWeekday, QDate>> days = daysOf(scope, snapshot, now.date());
    // Done to-dos are included, so a finished lesson is not imported again; deleted ones are not
    // listed and can be. The list is read before the batch, so lessons saved in this run are not
    // compared with each other.
    const QList<TeacherTodo> existing = TodoStore::shared().list(true);
    Outcome outcome;
    bool anyLesson = false;
    std::exception_ptr failure;
    TodoStore::shared().batch([&] {
        for (const auto& [day, date] : days) {
            // Each day in the teaching week it falls in, so tomorrow may be in the next one.
            const auto lessons = snapshot.lessons(day, snapshot.settings.resolvedWeekNumber(date));
            anyLesson = anyLesson || !lessons.isEmpty();
            for (const auto& [period, lesson] : lessons) {
                const QString title = lessonTitle(period, lesson);
                const std::optional<QDateTime> due = TodoDateTime::combine(StudentDateFormat::day(date), period.startTime);
                // A lesson starting exactly now counts as started, and so does one whose start
                // time gives no due.
                if (!due || *due <= now) {
                    ++outcome.skippedStarted;
                    continue;
                }
                if (alreadyImported(title, *due, existing)) {
                    ++outcome.skippedExisting;
                    continue;
                }
                try {
                    TodoStore::shared().save(lessonTodo(ownerUserId, title, *due));
                } catch (...) {
                    // The lessons saved before stay; the failure is reported after the batch.
                    failure = std::current_exception();
                    // Leaving the body normally lets the transaction commit; an exception passing
                    // out of it would undo the earlier saves.
                    return;
                }
                ++outcome.created;
                outcome.titles << title;
            }
        }
    });
    // Comes before the check for an empty result, so a failure on the first lesson is reported as
    // itself and not as nothing to import.
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (outcome.created == 0) {
        throw TodoStoreError::invalid(nothingCreatedMessage(scope, anyLesson, outcome));
    }
    // Reached only when at least one to-do was created, all of them marked for the calendar.
    UserDefaults::standard().setValue(TeacherTodo::calendarDefaultKey, true);
    return outcome;
}

} // namespace TodoTimetableImport
