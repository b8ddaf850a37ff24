/*
 * Turns a list of attendance marks into the figures and texts of a statistics screen. The first
 * day of the period comes from the range or, when the range has no start of its own, from the
 * first record; day span and trend are both built on that day, so they cover the same dates. The
 * summary, kind counts and ranking take the marks as given and don't filter by date. Nothing is
 * kept between calls, so figures agree only if the caller passes the same day and records to each.
 */
#include "attendance/AttendanceStats.h"

#include "storage/StudentDateFormat.h"
#include "storage/StudentListItem.h"
#include "storage/StudentShownName.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace AttendanceStats {

namespace {

constexpr int kWeeklyFromDays = 91;
constexpr int kRankedStudents = 10;

// Reads only the first record when the range has no start, so the records must be sorted earliest
// first. Gives nullopt if there is none or its day doesn't parse to a valid date.
std::optional<QDate> periodStart(RangeKind range, const QDate& today, const QList<AttendanceRecord>& records)
{
    if (const auto start = StatsRanges::startDateString(range, today)) {
        return StudentDateFormat::parseDay(*start);
    }
    if (records.isEmpty()) {
        return std::nullopt;
    }
    const QDate earliest = StudentDateFormat::parseDay(records.first().occurDate);
    return earliest.isValid() ? std::optional(earliest) : std::nullopt;
}

// The Sunday that starts the week holding `day`.
QDate weekStart(const QDate& day)
{
    // Qt numbers Monday 1 to Sunday 7, so the remainder is 0 on a Sunday, which stays put, and 3
    // on a Wednesday, which goes back three days.
    return day.addDays(-(day.dayOfWeek() % 7));
}

QList<TrendPoint> dailyPoints(const QDate& from, const QDate& to, const QList<AttendanceRecord>& records)
{
    QHash<QString, int> perDay;
    for (const AttendanceRecord& record : records) {
        ++perDay[record.occurDate];
    }
    QList<TrendPoint> points;
    // Days without marks get a point of 0. The lookup needs day() to write dates in the same text
    // form as occurDate.
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        points.append({StudentDateFormat::shortDay(day), double(perDay.value(StudentDateFormat::day(day)))});
    }
    return points;
}

QList<TrendPoint> weeklyPoints(const QDate& from, const QDate& to, const QList<AttendanceRecord>& records)
{
    QHash<QDate, int> perWeek;
    for (const AttendanceRecord& record : records) {
        const QDate day = StudentDateFormat::parseDay(record.occurDate);
        if (day.isValid()) {
            ++perWeek[weekStart(day)];
        }
    }
    QList<TrendPoint> points;
    // The first label can lie before the period: from Wednesday the 10th it is Sunday the 7th.
    for (QDate week = weekStart(from); week <= to; week = week.addDays(7)) {
        points.append({StudentDateFormat::shortDay(week), double(perWeek.value(week))});
    }
    return points;
}

} // namespace

int daySpan(RangeKind range, const QDate& today, const QList<AttendanceRecord>& records)
{
    const auto start = periodStart(range, today, records);
    if (!start) {
        return 1;
    }
    // Both ends count: a start 6 days ago gives 7. A start after today is raised to 1.
    return int(std::max<qint64>(1, start->daysTo(today) + 1));
}

QString formatCount(double value)
{
    // The unrounded value decides, so 9.96 shows as 10.0 and 10.4 as 10.
    if (value < 10) {
        return QString::asprintf("%.1f", value);
    }
    return QString::number(qint64(std::round(value)));
}

QString summary(const QList<AttendanceRecord>& records, int span, int rosterCount)
{
    if (records.isEmpty()) {
        return QStringLiteral("这段时间没有异常记录。未点名视为正常到校，不写入档案。");
    }
    QSet<QString> students;
    for (const AttendanceRecord& record : records) {
        students.insert(record.studentLocalId);
    }
    const double marks = double(records.size());
    const double days = double(std::max(1, span));
    const double roster = double(std::max(1, rosterCount));
    // The rate is marks per student and day: 12 marks over 30 days in a class of 40 give 12 / 1200
    // * 100 = 1.0%. Two marks of one student on one day count twice.
    return QStringLiteral("异常 %1 人次  ·  涉及 %2 人  ·  覆盖 %3 天\n日均 %4 人次  ·  异常率 %5%")
        .arg(records.size())
        .arg(students.size())
        .arg(span)
        .arg(formatCount(marks / days), formatCount(marks / (days * roster) * 100));
}

QList<TrendPoint> trendPoints(RangeKind range, const QDate& today, const QList<AttendanceRecord>& records)
{
    const auto from = periodStart(range, today, records);
    if (!from) {
        return {};
    }
    if (from->daysTo(today) < kWeeklyFromDays) {
        return dailyPoints(*from, today, records);
    }
    return weeklyPoints(*from, today, records);
}

QList<KindCount> kindCounts(const QList<AttendanceKind>& order, const QList<AttendanceRecord>& records)
{
    QHash<QString, int> perKind;
    for (const AttendanceRecord& record : records) {
        ++perKind[record.kind.rawValue];
    }
    QList<KindCount> counts;
    // A mark whose kind isn't in `order` is left out of the counts.
    for (const AttendanceKind& kind : order) {
        counts.append({kind, perKind.value(kind.rawValue)});
    }
    return counts;
}

QList<RankRow> ranking(const QList<AttendanceRecord>& records, const QHash<QString, StudentListItem>& students,
                       const QList<AttendanceKind>& order)
{
    QList<QString> ids;
    QHash<QString, QHash<QString, int>> perStudent;
    QHash<QString, int> totals;
    for (const AttendanceRecord& record : records) {
        // Must run before the total is raised, which creates the entry; each id is so listed once,
        // by first mark.
        if (!totals.contains(record.studentLocalId)) {
            ids.append(record.studentLocalId);
        }
        ++totals[record.studentLocalId];
        ++perStudent[record.studentLocalId][record.kind.rawValue];
    }
    // Stable, so equal totals keep the order of the first mark.
    std::stable_sort(ids.begin(), ids.end(),
                     [&](const QString& a, const QString& b) { return totals.value(a) > totals.value(b); });
    const StudentShownName shown(students.values());
    QList<RankRow> rows;
    for (const QString& id : ids.mid(0, kRankedStudents)) {
        const QString name = shown.of(id, QStringLiteral("学生"));
        QStringList parts;
        for (const AttendanceKind& kind : order) {
            // The title's total counts all the student's marks, so these parts can add up to less,
            // or be missing altogether, when a kind isn't in `order`.
            if (const int count = perStudent[id].value(kind.rawValue); count > 0) {
                parts.append(kind.displayTitle() + QString::number(count));
            }
        }
        rows.append({id, QStringLiteral("%1  ·  %2 次").arg(name).arg(totals.value(id)),
                     parts.join(QStringLiteral("  "))});
    }
    return rows;
}

} // namespace AttendanceStats
