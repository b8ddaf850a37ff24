// The 节次 cell of an imported lesson: which of the board's periods it names,
// written as the board titles them, by number ("1", "第一节"), within a part
// of the day ("下午第2节") or as a double period ("1-2", "第1、2节").
#include "storage/ChineseNumber.h"
#include "storage/TextCleanup.h"
#include "timetable/TimetableDayPart.h"
#include "timetable/TimetableExcelService.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

using Periods = QList<TimetablePeriod>;

std::optional<TimetablePeriod> firstWhere(const Periods& periods, const auto& test)
{
    const auto found = std::find_if(periods.begin(), periods.end(), test);
    return found == periods.end() ? std::nullopt : std::optional(*found);
}

// "3", "+3", "三", "十二"; pandas writes a column of whole numbers that has a
// blank in it as 1.0, 2.0 …
std::optional<qint64> periodNumber(QString text)
{
    static const QRegularExpression zeroFraction(QStringLiteral("\\.0+$"));
    text.remove(zeroFraction);
    return ChineseNumber::parse(text);
}

// The cell with 第 and 节 taken out and full-width digits made plain.
QString numberPart(const QString& text)
{
    QString number = TextCleanup::asciiDigits(text);
    number.remove(QStringLiteral("第"));
    number.remove(QStringLiteral("节"));
    return number;
}

struct DayPartWord {
    QString word;
    QList<TimetableDayPart> parts;
};

// 晚上 holds the evening self-study as well as the evening.
const QList<DayPartWord>& dayPartWords()
{
    static const QList<DayPartWord> words{
        {QStringLiteral("上午"), {TimetableDayPart::Morning}},
        {QStringLiteral("下午"), {TimetableDayPart::Afternoon}},
        {QStringLiteral("晚上"), {TimetableDayPart::Evening, TimetableDayPart::NightStudy}},
    };
    return words;
}

// The day part a cell begins with, and the rest of the cell.
std::optional<std::pair<DayPartWord, QString>> splitDayPart(const QString& compact)
{
    for (const DayPartWord& dayPart : dayPartWords()) {
        if (compact.startsWith(dayPart.word)) {
            return std::make_pair(dayPart, compact.mid(dayPart.word.size()));
        }
    }
    return std::nullopt;
}

// A period that counts as a lesson of its part of the day: its title holds a
// number ("第3节", "晚自习一"); 早读, 午休 or 课后延时 do not count.
bool isNumbered(const TimetablePeriod& period)
{
    static const QRegularExpression number(QStringLiteral("[0-9一二三四五六七八九十]"));
    return TextCleanup::asciiDigits(period.title).contains(number);
}

// "下午第2节": the second lesson of the afternoon. Without numbered periods
// in that part, every period of it counts.
std::optional<TimetablePeriod> nthOfDayPart(const Periods& periods, const DayPartWord& dayPart, qint64 n)
{
    Periods inPart;
    for (const TimetablePeriod& period : periods) {
        if (dayPart.parts.contains(TimetableDayParts::infer(period.title, period.startTime))) {
            inPart.append(period);
        }
    }
    Periods numbered;
    std::copy_if(inPart.cbegin(), inPart.cend(), std::back_inserter(numbered), isNumbered);
    const Periods& counted = numbered.isEmpty() ? inPart : numbered;
    return n >= 1 && n <= counted.size() ? std::optional(counted.at(n - 1)) : std::nullopt;
}

// "1-2", "1、2", "1,2", "第1-2节", "下午第1-2节": the texts of each period
// named, as single cells ("下午第1节", "下午第2节"); none for any other cell.
QStringList periodsInOneCell(const QString& text)
{
    static const QRegularExpression separator(QStringLiteral("[-–—~～、,，]"));
    static const QRegularExpression range(QStringLiteral("^[^-–—~～]+[-–—~～][^-–—~～]+$"));
    QString rest = TextCleanup::compacted(text);
    QString dayPart;
    if (const auto split = splitDayPart(rest)) {
        dayPart = split->first.word;
        rest = split->second;
    }
    rest = numberPart(rest);
    const QStringList pieces = rest.split(separator);
    if (pieces.size() < 2) {
        return {};
    }
    QList<qint64> numbers;
    for (const QString& piece : pieces) {
        const std::optional<qint64> number = periodNumber(piece);
        if (!number) {
            return {};
        }
        numbers.append(*number);
    }
    if (range.match(rest).hasMatch()) {
        const qint64 first = numbers.first();
        const qint64 last = numbers.last();
        numbers.clear();
        for (qint64 n = first; n <= last; ++n) {
            numbers.append(n);
        }
    }
    QStringList cells;
    for (const qint64 n : numbers) {
        cells.append(dayPart + QStringLiteral("第%1节").arg(n));
    }
    return cells;
}

} // namespace

namespace TimetableExcelService {

std::optional<TimetablePeriod> matchPeriod(const QString& text, const QList<TimetablePeriod>& periods)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    if (auto exact = firstWhere(periods, [&](const TimetablePeriod& p) { return p.title == trimmed; })) {
        return exact;
    }
    if (auto prefix = firstWhere(periods, [&](const TimetablePeriod& p) {
            return !p.title.isEmpty() && trimmed.startsWith(p.title);
        })) {
        return prefix;
    }
    const QString compact = TextCleanup::compacted(trimmed);
    if (auto loose = firstWhere(
            periods, [&](const TimetablePeriod& p) { return TextCleanup::compacted(p.title) == compact; })) {
        return loose;
    }
    if (const auto split = splitDayPart(compact)) {
        const std::optional<qint64> n = periodNumber(numberPart(split->second));
        return n ? nthOfDayPart(periods, split->first, *n) : std::nullopt;
    }
    const std::optional<qint64> n = periodNumber(numberPart(trimmed));
    if (!n) {
        return std::nullopt;
    }
    const QString title = QStringLiteral("第%1节").arg(*n);
    return firstWhere(periods, [&](const TimetablePeriod& p) { return p.title.contains(title); });
}

QList<TimetablePeriod> matchPeriods(const QString& text, const QList<TimetablePeriod>& periods)
{
    const QString trimmed = text.trimmed();
    const QStringList cells = periodsInOneCell(trimmed);
    const bool titled = std::any_of(periods.cbegin(), periods.cend(),
                                    [&](const TimetablePeriod& p) { return p.title == trimmed; });
    if (cells.isEmpty() || titled) {
        const std::optional<TimetablePeriod> one = matchPeriod(trimmed, periods);
        return one ? Periods{*one} : Periods{};
    }
    Periods matched;
    for (const QString& cell : cells) {
        const std::optional<TimetablePeriod> period = matchPeriod(cell, periods);
        if (!period) {
            return {};
        }
        if (std::none_of(matched.cbegin(), matched.cend(),
                         [&](const TimetablePeriod& p) { return p.localId == period->localId; })) {
            matched.append(*period);
        }
    }
    return matched;
}

} // namespace TimetableExcelService
