#pragma once

#include <QString>
#include <QStringList>

// The personal timetable's lessons as to-dos: one per lesson that has not
// started yet, due at its start, reminded 15 minutes before and marked for
// the calendar. Lessons imported before (note "个人课表", same title, same day)
// are not created again.
namespace TodoTimetableImport {

enum class Scope { Today, Week, Tomorrow };

struct Outcome {
    int created = 0;
    int skippedExisting = 0;
    int skippedStarted = 0;
    QStringList titles;
};

inline const QString importNote = QStringLiteral("个人课表");

// "今日课表", "本周课表", "明日课表".
QString scopeTitle(Scope scope);
// Creates the to-dos of the scope; throws TodoStoreError when there is
// nothing to create (with the reason), and the timetable's or the store's
// errors unchanged. A failed save stops the import; those saved stay.
Outcome importLessons(const QString& ownerUserId, Scope scope);

} // namespace TodoTimetableImport
