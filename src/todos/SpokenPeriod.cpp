/*
 * Translates between spoken words for parts of the day, the periods they name and the hours those
 * cover. One table leads from words to periods, the other from periods to hours and a standard
 * word.
 */
#include "todos/SpokenPeriod.h"

#include <QStringList>
#include <array>

namespace {

struct PeriodWord {
    const char* word;
    SpokenPeriod period;
};

// In the order the words are looked for in a text.
constexpr std::array<PeriodWord, 11> searchOrder{{
    {"凌晨", SpokenPeriod::Dawn},
    {"中午", SpokenPeriod::Noon},
    {"下午", SpokenPeriod::Afternoon},
    {"清早", SpokenPeriod::Morning},
    {"早上", SpokenPeriod::Morning},
    {"早晨", SpokenPeriod::Morning},
    {"上午", SpokenPeriod::Morning},
    {"晚上", SpokenPeriod::Evening},
    {"晚间", SpokenPeriod::Evening},
    {"夜里", SpokenPeriod::Evening},
    {"夜晚", SpokenPeriod::Evening},
}};

struct PeriodFacts {
    int defaultHour;
    int startHour;
    int endHour;
    const char* canonical;
};

// Indexed by the enum's value, so the rows must keep the order in which SpokenPeriod declares its
// cases. Windows may overlap: 12 lies in the noon window, and 13 in both noon and afternoon.
constexpr std::array<PeriodFacts, 5> facts{{
    {5, 0, 6, "凌晨"},
    {9, 6, 12, "上午"},
    {12, 11, 14, "中午"},
    {15, 13, 18, "下午"},
    {20, 18, 24, "晚上"},
}};

const PeriodFacts& factsOf(SpokenPeriod period)
{
    return facts[static_cast<std::size_t>(period)];
}

} // namespace

namespace SpokenPeriods {

std::optional<SpokenPeriod> fromWord(const QString& word)
{
    // Compares whole words, so the empty capture of a clock without a period word gives none.
    for (const PeriodWord& entry : searchOrder) {
        if (word == QString::fromUtf8(entry.word)) {
            return entry.period;
        }
    }
    return std::nullopt;
}

std::optional<std::pair<SpokenPeriod, QString>> firstIn(const QString& text)
{
    // The table order decides, not the position: a text with 早上 before 下午 gives the afternoon.
    for (const PeriodWord& entry : searchOrder) {
        const QString word = QString::fromUtf8(entry.word);
        if (text.contains(word)) {
            return std::make_pair(entry.period, word);
        }
    }
    return std::nullopt;
}

int defaultHour(SpokenPeriod period)
{
    return factsOf(period).defaultHour;
}

std::pair<int, int> window(SpokenPeriod period)
{
    return {factsOf(period).startHour, factsOf(period).endHour};
}

QString canonicalWord(SpokenPeriod period)
{
    return QString::fromUtf8(factsOf(period).canonical);
}

QString wordPattern()
{
    // Must hold the same words as the search table, as a word captured here but absent there would
    // read as no period.
    return QStringLiteral("凌晨|清早|早上|早晨|上午|中午|下午|晚上|晚间|夜里|夜晚");
}

} // namespace SpokenPeriods
