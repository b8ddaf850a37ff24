#include "storage/ScoreBand.h"

namespace ScoreBands {

ScoreBand of(double percent)
{
    // NaN fails every comparison and so lands in the last band.
    if (percent >= 90) {
        return ScoreBand::Excellent;
    }
    if (percent >= 80) {
        return ScoreBand::Good;
    }
    if (percent >= 60) {
        return ScoreBand::Pass;
    }
    return ScoreBand::Fail;
}

QString title(ScoreBand band)
{
    switch (band) {
    case ScoreBand::Excellent:
        return QStringLiteral("优秀");
    case ScoreBand::Good:
        return QStringLiteral("良好");
    case ScoreBand::Pass:
        return QStringLiteral("及格");
    case ScoreBand::Fail:
        break;
    }
    return QStringLiteral("待及格");
}

QString rangeLabel(ScoreBand band)
{
    switch (band) {
    case ScoreBand::Excellent:
        return QStringLiteral("≥90");
    case ScoreBand::Good:
        return QStringLiteral("80–89");
    case ScoreBand::Pass:
        return QStringLiteral("60–79");
    case ScoreBand::Fail:
        break;
    }
    return QStringLiteral("<60");
}

QString rawValue(ScoreBand band)
{
    switch (band) {
    case ScoreBand::Excellent:
        return QStringLiteral("excellent");
    case ScoreBand::Good:
        return QStringLiteral("good");
    case ScoreBand::Pass:
        return QStringLiteral("pass");
    case ScoreBand::Fail:
        break;
    }
    return QStringLiteral("fail");
}

std::optional<ScoreBand> fromRawValue(const QString& raw)
{
    for (const ScoreBand band : all) {
        if (rawValue(band) == raw) {
            return band;
        }
    }
    return std::nullopt;
}

} // namespace ScoreBands
