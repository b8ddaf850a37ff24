#pragma once

#include <QString>
#include <optional>
#include <utility>

// A part of the day as spoken: 凌晨, 上午, 中午, 下午, 晚上 and their synonyms.
enum class SpokenPeriod { Dawn, Morning, Noon, Afternoon, Evening };

namespace SpokenPeriods {

// The period an exact period word names ("早上" is Morning); nothing for any other text.
std::optional<SpokenPeriod> fromWord(const QString& word);
// The first period word the text contains, in the order 凌晨, 中午, 下午,
// 清早, 早上, 早晨, 上午, 晚上, 晚间, 夜里, 夜晚; with the word found.
std::optional<std::pair<SpokenPeriod, QString>> firstIn(const QString& text);
// The hour a period alone means (上午 9, 晚上 20 …).
int defaultHour(SpokenPeriod period);
// The window the period covers: start hour and end hour (24 for the evening).
std::pair<int, int> window(SpokenPeriod period);
// The word used in messages: 凌晨, 上午, 中午, 下午, 晚上.
QString canonicalWord(SpokenPeriod period);
// The eleven words joined with "|", for the clock patterns.
QString wordPattern();

} // namespace SpokenPeriods
