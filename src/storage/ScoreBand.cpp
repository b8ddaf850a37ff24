#include "storage/ScoreBand.h"

#include "storage/CaseTable.h"

namespace {

constexpr std::pair<ScoreBand, const char*> kScoreBandTitles[] = {{ScoreBand::Excellent, "优秀"},
                                                                  {ScoreBand::Good, "良好"},
                                                                  {ScoreBand::Pass, "及格"},
                                                                  {ScoreBand::Fail, "待及格"}};
constexpr std::pair<ScoreBand, const char*> kScoreBandRanges[] = {{ScoreBand::Excellent, "≥90"},
                                                                  {ScoreBand::Good, "80–89"},
                                                                  {ScoreBand::Pass, "60–79"},
                                                                  {ScoreBand::Fail, "<60"}};
constexpr std::pair<ScoreBand, const char*> kScoreBandCodes[] = {{ScoreBand::Excellent, "excellent"},
                                                                 {ScoreBand::Good, "good"},
                                                                 {ScoreBand::Pass, "pass"},
                                                                 {ScoreBand::Fail, "fail"}};

} // namespace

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
    return caseText(kScoreBandTitles, band);
}

QString rangeLabel(ScoreBand band)
{
    return caseText(kScoreBandRanges, band);
}

QString rawValue(ScoreBand band)
{
    return caseText(kScoreBandCodes, band);
}

std::optional<ScoreBand> fromRawValue(const QString& raw)
{
    return caseWithText(kScoreBandCodes, raw);
}

} // namespace ScoreBands
