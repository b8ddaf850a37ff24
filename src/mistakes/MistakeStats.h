#pragma once

#include "mistakes/MistakeRecord.h"
#include "storage/StatsRange.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>

struct StudentListItem;

// The figures of the statistics screen, computed from the records it loaded:
// the period filter, the overview, the trend, the subject, cause and source
// bars and the ranking. Pure functions of their inputs; today is passed in.
namespace MistakeStats {

using RangeKind = StatsRange;

// A chip's number; anything outside 0–3 is 近 30 天.
RangeKind rangeFromNumber(int number);
// The records on or after the first day (text order; later days stay in).
QList<MistakeRecord> applyRange(const QList<MistakeRecord>& all, RangeKind range, const QDate& today);

struct Counts {
    int total = 0;
    int pending = 0;
    int mastered = 0;
    int involvedStudents = 0;
    int wholeClass = 0;
};
Counts counts(const QList<MistakeRecord>& records);
// mastered ÷ total × 100, rounded half away from zero; 0 without records.
int masteryPercent(int mastered, int total);
// The most frequent text; none for an empty list.
std::optional<QString> mostFrequent(const QStringList& texts);

// The overview card's text; the 涉及 line only for the class.
QString overviewText(const QList<MistakeRecord>& records, bool classScope);

struct TrendPoint {
    QString label;
    double value = 0;
};
// Daily points up to 90 days, weekly (weeks from Monday) from 91 days on; 全部
// starts at the earliest record of `allRecords`, never more than ten years back.
QList<TrendPoint> trendPoints(const QList<MistakeRecord>& records, const QList<MistakeRecord>& allRecords,
                              RangeKind range, const QDate& today);
QList<TrendPoint> dailyPoints(const QList<MistakeRecord>& records, const QDate& from, const QDate& to);
QList<TrendPoint> weeklyPoints(const QList<MistakeRecord>& records, const QDate& from, const QDate& to);
// Every trend point is drawn in this colour.
QColor trendColor();

struct Bar {
    QString label;
    double value = 0;
    QColor color;
    QString detail;
};
// At most six subjects by count, then "其他" with the rest.
QList<Bar> subjectBars(const QList<MistakeRecord>& records);
// Every cause / source in its order, zeros included.
QList<Bar> causeBars(const QList<MistakeRecord>& records);
QList<Bar> sourceBars(const QList<MistakeRecord>& records);

struct RankRow {
    int index = 0;
    QString title;
    QString subtitle;
    // The position in `rankedIds`, or -1 for a row that opens nothing.
    int tag = -1;
};
struct Ranking {
    QList<RankRow> rows;
    // Shown instead of rows when there are none.
    QString emptyText;
    QStringList rankedIds;
};
// For the class: the ten students with the most pending mistakes; for one
// student (classScope false): every subject with pending mistakes.
Ranking ranking(const QList<MistakeRecord>& records, const QHash<QString, StudentListItem>& students, bool classScope);

} // namespace MistakeStats
