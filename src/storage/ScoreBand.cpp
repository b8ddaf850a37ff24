/*
 * Sorts a percentage into one of four bands and words each band's range.
 */
#include "storage/ScoreBand.h"

ScoreBand ScoreBands::of(double percent)
{
    // NaN fails every comparison and so lands in the last band.
    if (percent >= 90) {
        return ScoreBand::Excellent;
    }
    // Testing from the top down leaves only values below 90 here: 89.9 is Good, although its label
    // ends at 89.
    if (percent >= 80) {
        return ScoreBand::Good;
    }
    if (percent >= 60) {
        return ScoreBand::Pass;
    }
    return ScoreBand::Fail;
}

QString ScoreBands::rangeLabel(ScoreBand band)
{
    static constexpr std::pair<ScoreBand, const char*> ranges[] = {
        {ScoreBand::Excellent, "≥90"}, {ScoreBand::Good, "80–89"}, {ScoreBand::Pass, "60–79"}, {ScoreBand::Fail, "<60"}};
    return caseText(ranges, band);
}
