#pragma once

#include "seating/SeatingArrange.h"
#include "seating/SeatingShift.h"

#include <QString>

// The words the seating screen uses for its arrangements and shifts, and the
// sentences that report their outcome.
namespace SeatingActionText {

QString modeTitle(SeatingArrange::Mode mode);
QString modeDescription(SeatingArrange::Mode mode);
QString shiftTitle(SeatingShift::Direction direction);
QString shiftDescription(SeatingShift::Direction direction);

// "已按「…」排好。…", then the grown room, the unseated and the pairs.
QString arrangeMessage(SeatingArrange::Mode mode, const SeatingRandom::Result& result, bool grew, bool hasAvoid);
// "已整体右移（列循环）。每排 A B C D → D A B C".
QString shiftMessage(SeatingShift::Direction direction);
// "已完成随机排座。", then the unseated and the pairs.
QString randomMessage(const SeatingRandom::Result& result, bool hasAvoid);
// What the arrange list says above its rows.
QString arrangeListMessage(int studentCount, int openSeats);

} // namespace SeatingActionText
