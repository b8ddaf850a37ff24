/*
 * Turns a swap record and a timetable snapshot into display text. notice() and summary() both get
 * their slots from fromLabel() and targetLabel(), which prefer the labels kept in the record and
 * otherwise have slotLabel() build them, and then pick the wording by kind. Details that cannot be
 * found are replaced by general words, so the sentence still reads.
 */
#include "timetable/SwapAssist.h"

#include "storage/ClassStore.h"
#include "storage/StudentDateFormat.h"
#include "storage/SubjectCatalog.h"
#include "timetable/SwapChange.h"
#include "timetable/TimetableSnapshot.h"

namespace {

QString className()
{
    try {
        if (const std::optional<SchoolClass> schoolClass =
                ClassStore::shared().load(ClassStore::shared().currentClassId())) {
            return schoolClass->displayName();
        }
    } catch (const std::exception&) {
        // The notice then speaks of the class in general.
    }
    return QStringLiteral("本班");
}

// The slots as the record's labels keep them, else as the snapshot shows them.
QString fromLabel(const SwapChange& change, const TimetableSnapshot& snapshot)
{
    // A kept label wins because the snapshot may already contain the swap, and would then name the
    // new lesson instead of the original one.
    return change.fromLabel ? *change.fromLabel
                            : SwapAssist::slotLabel(change.fromDate, change.fromPeriodId, snapshot);
}

QString targetLabel(const SwapChange& change, const TimetableSnapshot& snapshot)
{
    if (change.toLabel) {
        return *change.toLabel;
    }
    // A missing target day or period falls back to the original one, so a record with only a new
    // day means the same period on that day.
    return SwapAssist::slotLabel(change.toDate.value_or(change.fromDate),
                                 change.toPeriodId.value_or(change.fromPeriodId), snapshot);
}

// "李" and "李老师" both come out as "李老师".
QString teacherTitle(const QString& teacher)
{
    return teacher.endsWith(QStringLiteral("老师")) ? teacher : teacher + QStringLiteral("老师");
}

// Without a subject the general word 代课 stands in, so the sentence keeps its object.
QString coverSubjectText(const SwapChange& change)
{
    return change.coverSubject ? SubjectCatalog::title(change.coverSubject->code()) : QStringLiteral("代课");
}

} // namespace

namespace SwapAssist {

QString displayDay(const QString& date)
{
    const QString shortDay = StudentDateFormat::shortForm(date);
    const std::optional<TimetableWeekday> weekday = TimetableWeekday::from(date);
    // The weekday is added only when the date can be read as a day.
    return weekday ? shortDay + QStringLiteral(" ") + weekday->label() : shortDay;
}

QString slotLabel(const QString& date, const QString& periodId, const TimetableSnapshot& snapshot)
{
    // Stays in place when no period has this id, for instance after the period was removed from
    // the timetable.
    QString periodText = QStringLiteral("节次");
    for (const TimetablePeriod& period : snapshot.periods) {
        if (period.localId == periodId) {
            periodText =
                period.title + QStringLiteral(" ") + period.startTime + QStringLiteral("–") + period.endTime;
            break;
        }
    }
    QString subjectText = QStringLiteral("空堂");
    if (const std::optional<TimetableWeekday> weekday = TimetableWeekday::from(date)) {
        // The slot's own date goes into the lookup along with its weekday, and a slot without an
        // active lesson keeps 空堂.
        if (const auto lesson =
                snapshot.activeLesson(*weekday, periodId, StudentDateFormat::parseDay(date))) {
            subjectText = SubjectCatalog::title(lesson->subject.code());
        }
    }
    return displayDay(date) + QStringLiteral(" ") + periodText + QStringLiteral(" ") + subjectText;
}

QString notice(const SwapChange& change, const TimetableSnapshot& snapshot)
{
    const QString from = fromLabel(change, snapshot);
    const QString reason = change.reason.value_or(QString()).trimmed();
    // A reason of blanks counts as none; \"开会\" gives the opening \"因开会，\", and without a reason
    // the line begins with the slot.
    QString line = reason.isEmpty() ? QString() : QStringLiteral("因") + reason + QStringLiteral("，");
    switch (change.kind) {
    case SwapKind::Swap:
        line += from + QStringLiteral(" 与 ") + targetLabel(change, snapshot) +
                QStringLiteral(" 对调。请带好对应课本。");
        break;
    case SwapKind::Cover: {
        const QString teacher = change.coverTeacher.value_or(QString()).trimmed();
        // With teacher \"李\" and subject 数学 the line ends in \"改由李老师代上数学。\"; with a blank teacher
        // it ends in \"改为数学。\".
        line += teacher.isEmpty()
                    ? from + QStringLiteral(" 改为") + coverSubjectText(change) + QStringLiteral("。")
                    : from + QStringLiteral(" 改由") + teacherTitle(teacher) + QStringLiteral("代上") +
                          coverSubjectText(change) + QStringLiteral("。");
        break;
    }
    case SwapKind::Move:
        line += from + QStringLiteral(" 改到 ") + targetLabel(change, snapshot) +
                QStringLiteral("。原时间变为空堂。");
        break;
    case SwapKind::Cancel:
        line += from + QStringLiteral(" 停课一次，请自习或按老师安排。");
        break;
    }
    return QStringLiteral("【调课通知】") + className() + QStringLiteral("\n") + line;
}

QString summary(const SwapChange& change, const TimetableSnapshot& snapshot)
{
    const QString from = fromLabel(change, snapshot);
    switch (change.kind) {
    case SwapKind::Swap:
        return from + QStringLiteral(" ↔ ") + targetLabel(change, snapshot);
    case SwapKind::Move:
        return from + QStringLiteral(" → ") + targetLabel(change, snapshot);
    case SwapKind::Cover: {
        // The summary uses the teacher's name as entered, without the added 老师: \"李\" and 数学 give
        // \"李代数学\".
        const QString teacher = change.coverTeacher ? *change.coverTeacher + QStringLiteral("代") : QString();
        return from + QStringLiteral(" → ") + teacher + coverSubjectText(change);
    }
    case SwapKind::Cancel:
        break;
    }
    // A cancelled lesson has no target, so its slot alone is the summary; the list's badge tells
    // the kind.
    return from;
}

} // namespace SwapAssist
