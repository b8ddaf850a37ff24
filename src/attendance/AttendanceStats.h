#pragma once

#include "storage/AttendanceKind.h"
#include "storage/AttendanceRecord.h"
#include "storage/StatsRange.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

struct StudentListItem;

// The figures of the attendance statistics over one period: the summary, the
// trend of marks per day or per week, the marks per kind and the students
// with the most marks. Pure arithmetic over the marks the screen read.
namespace AttendanceStats {

using RangeKind = StatsRange;

// The days the period covers, today included, at least 1; for All from the
// earliest of `records` (sorted, earliest first).
int daySpan(RangeKind range, const QDate& today, const QList<AttendanceRecord>& records);

// Below 10 with one decimal, else rounded to a whole number.
QString formatCount(double value);

// The two-line summary, or the no-marks sentence.
QString summary(const QList<AttendanceRecord>& records, int span, int rosterCount);

struct TrendPoint {
    QString label;
    double value = 0;
};
// Marks per day, or per Sunday-started week once the period reaches 91 days back.
QList<TrendPoint> trendPoints(RangeKind range, const QDate& today, const QList<AttendanceRecord>& records);

struct KindCount {
    AttendanceKind kind;
    int count = 0;
};
// One entry per kind of `order`, kinds without marks included.
QList<KindCount> kindCounts(const QList<AttendanceKind>& order, const QList<AttendanceRecord>& records);

struct RankRow {
    QString studentLocalId;
    QString title;
    QString subtitle;
};
// The ten students with the most marks, most first (ties by first mark).
QList<RankRow> ranking(const QList<AttendanceRecord>& records, const QHash<QString, StudentListItem>& students,
                       const QList<AttendanceKind>& order);

} // namespace AttendanceStats
