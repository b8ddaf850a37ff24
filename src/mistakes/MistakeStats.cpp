/*
 * Turns a list of mistake records into the texts, chart points, bars and ranking rows of the
 * statistics screen. The caller first cuts the full list down with applyRange and passes the
 * result on; trendPoints also takes the full list, because a range without a start begins at its
 * earliest record. countedByFrequency underlies the most frequent texts, the subject bars and the
 * subject ranking, so ties fall alike in all three. Days are compared as stored text in applyRange
 * and dailyPoints but parsed in weeklyPoints, which decides what happens to an unreadable day.
 */
#include "mistakes/MistakeStats.h"

#include "storage/LinkedStudentIds.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentListItem.h"
#include "storage/StudentShownName.h"
#include "storage/SubjectCatalog.h"

#include <algorithm>
#include <cmath>

namespace MistakeStats {

namespace {

const QColor kOtherGrey(107, 114, 128);

// Takes 0xRRGGBB and ignores higher bits: 0x2563EB gives 37, 99, 235.
QColor colorOfHex(quint32 hex)
{
    return QColor((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF);
}

QString countText(double value)
{
    return QString::number(qint64(value));
}

// Keys in order of first appearance with their counts, largest first (ties keep that order).
template <typename Key> QList<std::pair<Key, int>> countedByFrequency(const QList<Key>& keys)
{
    // A list instead of a hash, because the order of first appearance must survive until the sort;
    // each key costs a search through the distinct keys so far.
    QList<std::pair<Key, int>> counted;
    for (const Key& key : keys) {
        auto found = std::find_if(counted.begin(), counted.end(), [&](const auto& entry) { return entry.first == key; });
        if (found == counted.end()) {
            counted.append({key, 1});
        } else {
            ++found->second;
        }
    }
    // The sort has to be stable to keep ties in order: B, A, A, C gives A 2, B 1, C 1.
    std::stable_sort(counted.begin(), counted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return counted;
}

// Qt numbers Monday 1 to Sunday 7, so a Monday stays put and a Sunday moves back six days. An
// invalid day stays invalid.
QDate mondayOf(const QDate& day)
{
    return day.addDays(1 - day.dayOfWeek());
}

} // namespace

RangeKind rangeFromNumber(int number)
{
    return number >= 0 && number <= 3 ? RangeKind(number) : RangeKind::Days30;
}

QList<MistakeRecord> applyRange(const QList<MistakeRecord>& all, RangeKind range, const QDate& today)
{
    const std::optional<QString> start = StatsRanges::startDateString(range, today);
    if (!start) {
        return all;
    }
    QList<MistakeRecord> kept;
    for (const MistakeRecord& record : all) {
        // Text order is date order only while both sides are written in the same zero-padded,
        // year-first form. An empty day sorts before the start and drops out.
        if (record.occurDate >= *start) {
            kept.append(record);
        }
    }
    return kept;
}

Counts counts(const QList<MistakeRecord>& records)
{
    Counts result;
    // The student lists are gathered first and counted together; adding up a count per record
    // would count a student with two mistakes twice.
    QList<std::optional<QString>> lists;
    for (const MistakeRecord& record : records) {
        ++result.total;
        record.isPending() ? ++result.pending : ++result.mastered;
        result.wholeClass += record.isWholeClass() ? 1 : 0;
        lists.append(record.studentLocalId);
    }
    result.involvedStudents = LinkedStudentIds::uniqueCount(lists);
    return result;
}

// The zero check also avoids dividing by zero. Rounding can reach 100 with work left: 299 of 300
// is 99.67 and shows as 100.
int masteryPercent(int mastered, int total)
{
    return total < 1 ? 0 : int(std::lround(double(mastered) / double(total) * 100.0));
}

std::optional<QString> mostFrequent(const QStringList& texts)
{
    const auto counted = countedByFrequency(QList<QString>(texts.begin(), texts.end()));
    return counted.isEmpty() ? std::nullopt : std::optional<QString>(counted.first().first);
}

QString overviewText(const QList<MistakeRecord>& records, bool classScope)
{
    if (records.isEmpty()) {
        return QStringLiteral("这段时间还没有错题。拍试卷入库后，这里会按科目、错因和掌握情况汇总。");
    }
    // Each arg call fills the lowest-numbered marker still there, so the calls must follow the
    // order of the markers; the percent sign after %4 is literal.
    const Counts c = counts(records);
    QString text = QStringLiteral("共 %1 题  ·  待订正 %2  ·  已掌握 %3  ·  掌握率 %4%")
                       .arg(c.total)
                       .arg(c.pending)
                       .arg(c.mastered)
                       .arg(masteryPercent(c.mastered, c.total));
    if (classScope) {
        text += QStringLiteral("\n涉及 %1 人  ·  全班共性 %2 题").arg(c.involvedStudents).arg(c.wholeClass);
    }
    QStringList subjects;
    QStringList causes;
    for (const MistakeRecord& record : records) {
        // Titles are counted here, not codes, so two codes with one title would add up in this
        // line while subjectBars keeps them apart.
        subjects.append(SubjectCatalog::title(record.subject.code()));
        causes.append(mistakeWrongTypeTitle(record.wrongType));
    }
    if (const auto subject = mostFrequent(subjects)) {
        text += QStringLiteral("\n高频科目 ") + *subject;
        if (const auto cause = mostFrequent(causes)) {
            text += QStringLiteral("  ·  高频错因 ") + *cause;
        }
    }
    return text;
}

QColor trendColor()
{
    return QColor(220, 38, 38);
}

// Gives one point per day from `from` to `to`, both included, with 0 for days without records.
// Records outside that span are counted in the hash but never looked up, and an invalid `from` or
// one after `to` gives no points.
QList<TrendPoint> dailyPoints(const QList<MistakeRecord>& records, const QDate& from, const QDate& to)
{
    QHash<QString, int> perDay;
    for (const MistakeRecord& record : records) {
        ++perDay[record.occurDate];
    }
    QList<TrendPoint> points;
    for (QDate day = from; day.isValid() && day <= to; day = day.addDays(1)) {
        const QString key = StudentDateFormat::day(day);
        points.append({StudentDateFormat::shortDay(day), double(perDay.value(key))});
    }
    return points;
}

// Weeks are keyed by their Monday, so the first label can lie up to six days before `from`, and a
// record dated after `to` but in the same week still counts in the last point. Records whose day
// can't be parsed are left out.
QList<TrendPoint> weeklyPoints(const QList<MistakeRecord>& records, const QDate& from, const QDate& to)
{
    QHash<QDate, int> perWeek;
    for (const MistakeRecord& record : records) {
        const QDate day = StudentDateFormat::parseDay(record.occurDate);
        if (day.isValid()) {
            ++perWeek[mondayOf(day)];
        }
    }
    QList<TrendPoint> points;
    for (QDate week = mondayOf(from); week.isValid() && week <= to; week = week.addDays(7)) {
        points.append({StudentDateFormat::shortDay(week), double(perWeek.value(week))});
    }
    return points;
}

QList<TrendPoint> trendPoints(const QList<MistakeRecord>& records, const QList<MistakeRecord>& allRecords,
                              RangeKind range, const QDate& today)
{
    QDate first;
    if (const std::optional<QString> start = StatsRanges::startDateString(range, today)) {
        first = StudentDateFormat::parseDay(*start);
    }
    // Reached when the range has no start, or when its start can't be parsed. The earliest day
    // comes from the full list, and if that text can't be parsed either, the chart stays empty.
    if (!first.isValid()) {
        if (allRecords.isEmpty()) {
            return {};
        }
        QString earliest = allRecords.first().occurDate;
        for (const MistakeRecord& record : allRecords) {
            earliest = std::min(earliest, record.occurDate);
        }
        first = StudentDateFormat::parseDay(earliest);
        if (!first.isValid()) {
            return {};
        }
        // A damaged day far in the past must not make a chart of a hundred thousand points.
        first = std::max(first, today.addYears(-10));
    }
    // A first day 90 days back still gives 91 daily points, today included; 91 days back switches
    // to weeks and gives 14 points. A first day after today takes the daily branch and gives none.
    if (first.daysTo(today) < 91) {
        return dailyPoints(records, first, today);
    }
    return weeklyPoints(records, first, today);
}

QList<Bar> subjectBars(const QList<MistakeRecord>& records)
{
    QList<QString> codes;
    for (const MistakeRecord& record : records) {
        codes.append(record.subject.code());
    }
    const auto counted = countedByFrequency(codes);
    QList<Bar> bars;
    int rest = 0;
    for (qsizetype i = 0; i < counted.size(); ++i) {
        const auto& [code, count] = counted.at(i);
        // The counts are sorted, so the six largest get their own bar: 9, 7, 5, 4, 3, 2, 1, 1
        // gives six bars and a last one of 2.
        if (i < 6) {
            bars.append({SubjectCatalog::title(code), double(count), colorOfHex(SubjectCatalog::colorHex(code)),
                         countText(count)});
        } else {
            rest += count;
        }
    }
    if (rest > 0) {
        bars.append({QStringLiteral("其他"), double(rest), kOtherGrey, countText(rest)});
    }
    return bars;
}

QList<Bar> causeBars(const QList<MistakeRecord>& records)
{
    QList<Bar> bars;
    for (const MistakeWrongType type : allCases<MistakeWrongType>()) {
        const auto n = std::count_if(records.begin(), records.end(),
                                     [type](const MistakeRecord& r) { return r.wrongType == type; });
        bars.append({mistakeWrongTypeTitle(type), double(n), mistakeWrongTypeTint(type), countText(n)});
    }
    return bars;
}

QList<Bar> sourceBars(const QList<MistakeRecord>& records)
{
    QList<Bar> bars;
    for (const MistakeSource source : allCases<MistakeSource>()) {
        const auto n = std::count_if(records.begin(), records.end(),
                                     [source](const MistakeRecord& r) { return r.source == source; });
        bars.append({mistakeSourceTitle(source), double(n), mistakeSourceTint(source), countText(n)});
    }
    return bars;
}

namespace {

// Counts only pending records, so a subject whose mistakes are all mastered has no row. The tag -1
// marks rows that lead nowhere, and rankedIds stays empty.
Ranking subjectRanking(const QList<MistakeRecord>& records)
{
    QList<QString> pendingCodes;
    for (const MistakeRecord& record : records) {
        if (record.isPending()) {
            pendingCodes.append(record.subject.code());
        }
    }
    Ranking ranking;
    const auto counted = countedByFrequency(pendingCodes);
    if (counted.isEmpty()) {
        ranking.emptyText = QStringLiteral("这段时间没有待订正的错题。");
    }
    for (qsizetype i = 0; i < counted.size(); ++i) {
        ranking.rows.append({int(i + 1),
                             SubjectCatalog::title(counted.at(i).first) + QStringLiteral("  ·  待订正 ") +
                                 QString::number(counted.at(i).second),
                             QStringLiteral("点返回列表可按科目筛选"), -1});
    }
    return ranking;
}

// Tallies total and pending per linked student; a record linked to three students counts once for
// each of them. Students with nothing pending are tallied too and can fill the last places.
Ranking studentRanking(const QList<MistakeRecord>& records, const QHash<QString, StudentListItem>& students)
{
    struct Tally {
        QString id;
        int total = 0;
        int pending = 0;
    };
    QList<Tally> tallies;
    for (const MistakeRecord& record : records) {
        for (const QString& id : LinkedStudentIds::parse(record.studentLocalId)) {
            auto found = std::find_if(tallies.begin(), tallies.end(), [&](const Tally& t) { return t.id == id; });
            if (found == tallies.end()) {
                tallies.append({id, 0, 0});
                // Appending can move the list's storage and leaves the old iterator invalid, so it
                // is set again before the counts below use it.
                found = tallies.end() - 1;
            }
            ++found->total;
            found->pending += record.isPending() ? 1 : 0;
        }
    }
    std::stable_sort(tallies.begin(), tallies.end(), [](const Tally& a, const Tally& b) {
        // Pending decides and total breaks the tie: 2 of 5 comes before 2 of 2, and both before 1
        // of 9.
        return a.pending != b.pending ? a.pending > b.pending : a.total > b.total;
    });
    const StudentShownName shown(students.values());
    Ranking ranking;
    if (tallies.isEmpty()) {
        ranking.emptyText = QStringLiteral("还没有记到具体学生的错题。拍照入库时选学生后，这里会排出待订正最多的人。");
    }
    // The id and the row are appended in the same pass, so tag i is the id's position in
    // rankedIds, while the shown index starts at 1.
    for (qsizetype i = 0; i < std::min<qsizetype>(tallies.size(), 10); ++i) {
        const Tally& tally = tallies.at(i);
        ranking.rankedIds.append(tally.id);
        const QString name = shown.of(tally.id, QStringLiteral("学生"));
        ranking.rows.append({int(i + 1), name + QStringLiteral("  ·  待订正 ") + QString::number(tally.pending),
                             QStringLiteral("共 %1 题，点进去看这个学生的错题本").arg(tally.total), int(i)});
    }
    return ranking;
}

} // namespace

Ranking ranking(const QList<MistakeRecord>& records, const QHash<QString, StudentListItem>& students, bool classScope)
{
    return classScope ? studentRanking(records, students) : subjectRanking(records);
}

} // namespace MistakeStats
