#pragma once

#include "storage/CodedCases.h"

#include <QString>
#include <QStringList>
#include <array>

// The band of a score given as a percentage of the full mark: 优秀 from 90,
// 良好 from 80, 及格 from 60, else 待及格 (a percentage that is not a number
// included). Seating, comments and grades share it.
enum class ScoreBand { Excellent, Good, Pass, Fail };

// Best first.
inline constexpr std::array<CodedCase<ScoreBand>, 4> scoreBandCases{{
    {ScoreBand::Excellent, "excellent", "优秀"},
    {ScoreBand::Good, "good", "良好"},
    {ScoreBand::Pass, "pass", "及格"},
    {ScoreBand::Fail, "fail", "待及格"},
}};

struct ScoreBands : CodedCases<scoreBandCases> {
    static ScoreBand of(double percent);
    // "≥90", "80–89", "60–79", "<60".
    static QString rangeLabel(ScoreBand band);
};
