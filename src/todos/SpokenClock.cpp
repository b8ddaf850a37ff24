#include "todos/SpokenClock.h"

#include "storage/ChineseNumber.h"
#include "todos/SpokenDay.h"
#include "todos/SpokenText.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Characters right after 点 that make it a word (点名, 点评 …) rather than a
// clock. After a minute they are the next word: "八点一刻开会" is 08:15.
const QString notClockFollowers = QStringLiteral("名评击开滴头心燃亮");

// What a teacher holds or starts at a clock time: a meeting of any name
// ("三点开会", "两点开教研会", "三点开个会"), or a start ("八点开始考试",
// "九点开考"). "点开链接" and "三点开门" are no clock.
const QRegularExpression& openedAtAClock()
{
    static const QRegularExpression pattern =
        SpokenText::pattern(QStringLiteral("开(?:始|学|课|考|[^，。；！？,.;!?]{0,6}?会)"));
    return pattern;
}

// The hour never begins right after 周 (星期 and 礼拜 read as 周 by now): in
// "周五四点" and "下周一八点" the first numeral is the day, not the hour.
const QString hourStart = QStringLiteral("(?<!周)");

const QRegularExpression& colonForm()
{
    static const QRegularExpression pattern = SpokenText::pattern(
        QStringLiteral("(?:(") + SpokenPeriods::wordPattern() + QStringLiteral("))?") + hourStart +
        QStringLiteral("([01]?\\d|2[0-3]|[零〇一二三四五六七八九十两]{1,3})"
                       ":([0-5]?\\d|[零〇一二三四五六七八九十]{1,3})"));
    return pattern;
}

const QRegularExpression& dotForm()
{
    static const QRegularExpression pattern = SpokenText::pattern(
        QStringLiteral("(?:(") + SpokenPeriods::wordPattern() + QStringLiteral("))?") + hourStart +
        QStringLiteral("([01]?\\d|2[0-3]|[零〇一二三四五六七八九十两]{1,3})(?:点钟|点)"
                       "(?!名|评|击|滴|头|心|燃|亮)"
                       "(半|一刻|三刻|整|([0-5]?\\d|[零〇一二三四五六七八九十]{1,3})分?)?"));
    return pattern;
}

// The minute and whether it was said; nothing when the minute part does not read.
std::optional<std::pair<int, bool>> minuteOf(const QString& part)
{
    if (part.isEmpty() || part == QStringLiteral("整")) {
        return std::make_pair(0, false);
    }
    if (part == QStringLiteral("半")) {
        return std::make_pair(30, true);
    }
    if (part == QStringLiteral("一刻")) {
        return std::make_pair(15, true);
    }
    if (part == QStringLiteral("三刻")) {
        return std::make_pair(45, true);
    }
    QString digits = part;
    digits.remove(QStringLiteral("分"));
    const auto minute = ChineseNumber::parse(digits);
    if (!minute || *minute < 0 || *minute > 59) {
        return std::nullopt;
    }
    return std::make_pair(int(*minute), true);
}

std::optional<SpokenClock> clockFrom(const QRegularExpressionMatch& match)
{
    SpokenClock clock;
    clock.period = SpokenPeriods::fromWord(match.captured(1));
    const auto hour = ChineseNumber::parse(match.captured(2));
    if (!hour || *hour < 0 || *hour >= 24) {
        return std::nullopt;
    }
    clock.hour = int(*hour);
    const auto minute = minuteOf(match.captured(3));
    if (!minute) {
        return std::nullopt;
    }
    clock.minute = minute->first;
    clock.hasExplicitMinute = minute->second;
    return clock;
}

// Whether the 点 that ends a clock at `end` begins a word instead (点名,
// 点开链接). A period word before the hour, or a meeting or a start after 开,
// makes it the clock of what follows.
bool startsAWord(const SpokenClock& clock, const QString& text, qsizetype end)
{
    if (end >= text.size() || !notClockFollowers.contains(text.at(end))) {
        return false;
    }
    if (text.at(end) != QChar(u'开')) {
        return true;
    }
    if (clock.period) {
        return false;
    }
    const QRegularExpressionMatch opened = openedAtAClock().match(
        text, end, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    return !opened.hasMatch();
}

bool isCredible(const SpokenClock& clock, const QRegularExpressionMatch& match, const QString& text)
{
    const bool endsAtTheHour = match.captured(3).isEmpty();
    if (endsAtTheHour && startsAWord(clock, text, match.capturedEnd(0))) {
        return false;
    }
    if (clock.period || clock.hasExplicitMinute || clock.hour >= 13) {
        return true;
    }
    return SpokenDays::wordPresent(text) || clock.hour >= 3;
}

bool overlapsAny(const QList<SpokenClockHit>& hits, qsizetype start, qsizetype end)
{
    return std::any_of(hits.begin(), hits.end(),
                       [&](const SpokenClockHit& hit) { return start < hit.end() && hit.location < end; });
}

} // namespace

namespace SpokenClocks {

QList<SpokenClockHit> find(const QString& text)
{
    QList<SpokenClockHit> hits;
    for (const QRegularExpression* form : {&colonForm(), &dotForm()}) {
        const bool colon = form == &colonForm();
        QRegularExpressionMatchIterator matches = form->globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            std::optional<SpokenClock> clock = clockFrom(match);
            if (!clock) {
                continue;
            }
            clock->usesColon = colon;
            const qsizetype start = match.capturedStart(0);
            const qsizetype end = match.capturedEnd(0);
            if (!isCredible(*clock, match, text) || overlapsAny(hits, start, end)) {
                continue;
            }
            hits.append({start, end - start, *clock});
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const SpokenClockHit& a, const SpokenClockHit& b) { return a.location < b.location; });
    return hits;
}

} // namespace SpokenClocks
