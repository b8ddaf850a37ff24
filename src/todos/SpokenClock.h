#pragma once

#include "todos/SpokenPeriod.h"

#include <QList>
#include <QString>
#include <optional>

// One clock time as spoken: "下午3点半", "8:30", "十点一刻".
struct SpokenClock {
    // As spoken, 0–23, before the period moves it.
    int hour = 0;
    int minute = 0;
    // The period word right before the hour.
    std::optional<SpokenPeriod> period;
    // A minute was said (a number, 半, 一刻 or 三刻); 整 and a bare 点 do not count.
    bool hasExplicitMinute = false;
    bool usesColon = false;
};

// A clock found in a text, with its span in UTF-16 code units.
struct SpokenClockHit {
    qsizetype location = 0;
    qsizetype length = 0;
    SpokenClock clock;

    qsizetype end() const { return location + length; }
};

namespace SpokenClocks {

// The credible clocks of a text in text order; a colon clock wins over a 点
// clock it overlaps. "三点开会", "八点开始" and "下午三点开…" are clocks, and
// "周五四点" is 四点 on Friday; "三点开门", "点名" and a lone "一点" are not.
QList<SpokenClockHit> find(const QString& text);

} // namespace SpokenClocks
