#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The band of a score given as a percentage of the full mark: 优秀 from 90,
// 良好 from 80, 及格 from 60, else 待及格 (a percentage that is not a number
// included). Seating, comments and grades share it.
enum class ScoreBand { Excellent, Good, Pass, Fail };

namespace ScoreBands {

ScoreBand of(double percent);
// "优秀", "良好", "及格", "待及格".
QString title(ScoreBand band);
// "≥90", "80–89", "60–79", "<60".
QString rangeLabel(ScoreBand band);
// "excellent", "good", "pass", "fail".
QString rawValue(ScoreBand band);
std::optional<ScoreBand> fromRawValue(const QString& raw);
// Every band, best first.
inline constexpr ScoreBand all[] = {ScoreBand::Excellent, ScoreBand::Good, ScoreBand::Pass, ScoreBand::Fail};

} // namespace ScoreBands
